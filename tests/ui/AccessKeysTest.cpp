// The access keys of the main window's buttons and of its list menu: each caption marks its key
// ("実行(&R)", "&Run"), no two share one, and Alt with the key presses the button, through the
// system's keyboard.
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <cwctype>
#include <set>

#include "MainDialogFixture.h"
#include "tests/support/ScopedCatalogue.h"
#include "tests/support/ScopedPlatform.h"

#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

namespace {

using namespace testing_support;

// The letter label marks as its access key, in capitals; 0 for none.
wchar_t MarkedKey(const wxString& label) {
    wxString shown;
    const int index = wxControl::FindAccelIndex(label, &shown);
    return index == wxNOT_FOUND ? 0 : static_cast<wchar_t>(std::towupper(shown[index].GetValue()));
}

struct Key {
    int id;
    wchar_t letter;
};

// The same letters in both languages, as a Japanese Windows writes them after the word.
constexpr Key kButtonKeys[] = {{ids::kRun, 'R'},
                               {ids::kSourceBrowse, 'B'},
                               {ids::kDestinationBrowse, 'W'},
                               {ids::kSettings, 'S'}};
constexpr Key kMenuKeys[] = {{ids::kMenuKeepName, 'K'},
                             {ids::kMenuRemoveUnselected, 'A'},
                             {ids::kMenuRemoveSelected, 'R'},
                             {ids::kMenuSettings, 'S'},
                             {ids::kMenuUndoLastRun, 'B'}};

class AccessKeys : public MainDialogTest {
protected:
    void ExpectMarkedKeys(CVeltraneDlg& window) {
        for (const Key& key : kButtonKeys) {
            EXPECT_EQ(MarkedKey(window.FindWindow(key.id)->GetLabel()), key.letter) << key.id;
        }
        std::set<wchar_t> menuKeys;
        for (const wxMenuItem* item : window.ContextMenu().GetMenuItems()) {
            if (!item->IsSeparator()) {
                EXPECT_TRUE(menuKeys.insert(MarkedKey(item->GetItemLabel())).second)
                    << item->GetItemLabel() << ": no key, or a key of another item";
            }
        }
        for (const Key& key : kMenuKeys) {
            EXPECT_EQ(MarkedKey(window.ContextMenu().GetLabel(key.id)), key.letter) << key.id;
        }
    }
};

TEST_F(AccessKeys, TheButtonsAndTheListMenuMarkTheirKeysInBothLanguages) {
    {
        CVeltraneDlg& window = Open({});
        ExpectMarkedKeys(window);
        // Japanese writes the key after the word, and a command that asks more with dots.
        EXPECT_EQ(window.FindWindow(ids::kSourceBrowse)->GetLabel().utf8_string(),
                  Utf8(u8"参照(&B)..."));
        EXPECT_EQ(window.FindWindow(ids::kRun)->GetLabel().utf8_string(), Utf8(u8"実行(&R)"));
        CloseDialog();
    }
    ScopedCatalogue english(kEnglishCatalogue);
    CVeltraneDlg& window = Open({});
    ExpectMarkedKeys(window);
    EXPECT_EQ(window.FindWindow(ids::kSourceBrowse)->GetLabel().utf8_string(), Utf8(u8"&Browse…"));
}

// Alt and each key, pressed on the keyboard while the list has the focus: the browse buttons ask
// for a folder, the settings button opens the settings, the run button runs.
TEST_F(AccessKeys, AltAndTheMarkedKeyPressesTheButton) {
    WriteFile(photos / "a.jpg", "a", kFirst);
    CVeltraneDlg& window = Open({photos.Path()});
    window.Raise();
#ifdef __WXMSW__
    // The system's input goes to the foreground window only.
    ::SetForegroundWindow(static_cast<HWND>(window.GetHWND()));
#endif
    window.FileList().SetFocus();
    SettleInput();
    wxUIActionSimulator keys;
    const auto press = [&](char letter) {
        keys.Char(letter, wxMOD_ALT);
        SettleInput();
    };
    press('b');
    ASSERT_EQ(prompter.folderQuestions.size(), 1u);
    EXPECT_EQ(prompter.folderQuestions[0].startFolder, photos.Path()) << "the source's chooser";
    press('w');
    EXPECT_EQ(prompter.folderQuestions.size(), 2u);
    press('s');
    EXPECT_EQ(prompter.modalCount, 1);
    EXPECT_TRUE(prompter.asked.empty());
    press('x');  // no button's key
    EXPECT_EQ(prompter.folderQuestions.size(), 2u);
    EXPECT_EQ(prompter.modalCount, 1);
    EXPECT_TRUE(prompter.asked.empty());
    press('r');
    ASSERT_EQ(prompter.asked.size(), 1u) << "the run's summary";
    EXPECT_TRUE(Exists(photos / "20040123-102334.jpg"));
}

}  // namespace
