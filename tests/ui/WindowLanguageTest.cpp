// The window speaks the language of the catalogue installed: every text of the main window, its
// list and menu, the settings dialog, the About box, the progress window and the summary box.
#include <wx/app.h>
#include <wx/utils.h>

#include <algorithm>
#include <filesystem>

#include "MainDialogFixture.h"
#include "run/RunTexts.h"
#include "tests/support/ScopedCatalogue.h"
#include "tests/support/ScopedPlatform.h"
#include "ui/dialogs/AboutDlg.h"
#include "ui/dialogs/ConfigDialog.h"
#include "ui/dialogs/ProgressBar.h"

namespace {

using namespace testing_support;

void Settle() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
}

// The title of window and the label of each window inside it that has one.
void AddLabels(const wxWindow& window, std::vector<std::string>& texts) {
    if (!window.GetLabel().empty()) {
        texts.push_back(window.GetLabel().utf8_string());
    }
    for (const wxWindow* child : window.GetChildren()) {
        if (!child->IsTopLevel()) {
            AddLabels(*child, texts);
        }
    }
}

class WindowLanguage : public MainDialogTest {
protected:
    // Every text that a user of the window reads, from opening it with one photo to the
    // summary box of its run, in the order met.
    // The folder of the photo is written "<folder>", so that two looks can be compared.
    std::vector<std::string> VisibleTexts(const TempFolder& folder) {
        WriteFile(folder / "IMG_1.JPG", "a", kFirst);
        CVeltraneDlg& window = Open({folder.Path()});
        Settle();
        std::vector<std::string> texts;
        AddLabels(window, texts);
        for (const int list : {ids::kSourceList, ids::kDestinationList}) {
            for (const std::string& item :
                 Texts(*static_cast<PathChoice*>(window.FindWindow(list)))) {
                texts.push_back(item);
            }
        }
        for (const ListCell& cell : window.ListView().GetRow(0).cells) {
            texts.push_back(cell.text);
        }
        wxKeyEvent menuKey(wxEVT_KEY_DOWN);
        menuKey.m_keyCode = WXK_F10;
        menuKey.SetShiftDown(true);
        menuKey.SetEventObject(&window.FileList());
        window.FileList().ProcessWindowEvent(menuKey);
        for (const auto& menu : prompter.menus) {
            for (const auto& item : menu.items) {
                texts.push_back(item.label);
            }
        }

        CConfigDialog settings(&window, &window.BackgroundBrush());
        settings.Show();
        Settle();
        AddLabels(settings, texts);
        settings.Hide();

        CAboutDlg about(&window);
        about.Show();
        Settle();
        AddLabels(about, texts);
        about.Hide();

        ProgressBar* progress = &window.Progress();
        progress->Open(texts::RunTitle());
        progress->SetMessage(texts::Renaming(folder / "IMG_1.JPG"));
        Settle();
        AddLabels(*progress->Window(), texts);
        progress->Close();

        Press(ids::kRun);
        for (const auto& question : prompter.asked) {
            texts.push_back(question.text);
        }
        for (std::string& text : texts) {
            for (std::size_t at; (at = text.find(folder.Path())) != std::string::npos;) {
                text.replace(at, folder.Path().size(), "<folder>");
            }
        }
        return texts;
    }
};

TEST_F(WindowLanguage, InEnglishNoJapaneseCharacterIsLeft) {
    ScopedCatalogue english(kEnglishCatalogue);
    const std::vector<std::string> texts = VisibleTexts(photos);
    EXPECT_GT(texts.size(), 30u);
    for (const std::string& text : texts) {
        EXPECT_FALSE(HasJapanese(text)) << text;
    }
    // The summary box, the last text, is the run's own.
    EXPECT_EQ(texts.back(),
              "Done. Succeeded: 1  Failed: 0\nPress [Cancel] to give the files their old names "
              "back.");
}

// The English labels are longer than their places: the lists begin after them, as far from them
// as Windows sets a label from its control (3 dialog units).
TEST_F(WindowLanguage, InEnglishTheListsStandApartFromTheirLongerLabels) {
    ScopedCatalogue english(kEnglishCatalogue);
    CVeltraneDlg& window = Open({});
    const int spacing = window.ConvertDialogToPixels(wxSize(3, 0)).GetWidth();
    for (const auto& [label, list] : {std::pair(ids::kSourceLabel, ids::kSourceList),
                                      std::pair(ids::kDestinationLabel, ids::kDestinationList)}) {
        const wxRect text = window.FindWindow(label)->GetRect();
        EXPECT_GE(window.FindWindow(list)->GetRect().GetLeft() - (text.GetRight() + 1), spacing)
            << window.FindWindow(label)->GetLabel();
    }
}

// The Japanese catalogue changes none of the window's texts: they are its keys.
TEST_F(WindowLanguage, InJapaneseTheTextsAreThoseWithoutACatalogue) {
    std::vector<std::string> withCatalogue;
    {
        ScopedCatalogue japanese(kJapaneseCatalogue);
        withCatalogue = VisibleTexts(photos);
    }
    CloseDialog();
    // The second look starts as the first did, without the destination the run remembered.
    std::filesystem::remove(TablePath());
    prompter.menus.clear();
    prompter.asked.clear();
    TempFolder others;
    const std::vector<std::string> withoutCatalogue = VisibleTexts(others);
    ASSERT_EQ(withCatalogue.size(), withoutCatalogue.size());
    for (std::size_t i = 0; i < withCatalogue.size(); ++i) {
        EXPECT_EQ(withCatalogue[i], withoutCatalogue[i]) << i;
    }
    EXPECT_NE(std::find(withCatalogue.begin(), withCatalogue.end(), Utf8(u8"コピー元のパス")),
              withCatalogue.end());
}

}  // namespace
