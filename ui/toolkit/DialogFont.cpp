#include "ui/toolkit/DialogFont.h"

#include <initializer_list>

#include <wx/fontenum.h>
#include <wx/settings.h>

#include "ui/toolkit/Texts.h"
#include "ui/toolkit/WxText.h"

namespace ui {
namespace {

constexpr int kPointSize = 9;

// The first installed of faces at 9 points, else the toolkit's font of family.
wxFont FirstInstalled(std::initializer_list<const char*> faces, wxFontFamily family) {
    for (const char* face : faces) {
        const wxString name = ToWx(face);
        if (wxFontEnumerator::IsValidFacename(name)) {
            return wxFont(wxFontInfo(kPointSize).FaceName(name));
        }
    }
    return wxFont(wxFontInfo(kPointSize).Family(family));
}

// Whether the window's texts are written in Japanese: kana or kanji in a label.
bool TextsAreJapanese() {
    const wxString label = ToWx(texts::SourceLabel());
    for (const wxUniChar c : label) {
        const auto code = c.GetValue();
        if ((code >= 0x3000 && code <= 0x9FFF) || (code >= 0xFF00 && code <= 0xFFEF)) {
            return true;
        }
    }
    return false;
}

// The system's proportional font for dialogs, at 9 points.
wxFont SystemDialogFont() {
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetPointSize(kPointSize);
    return font;
}

}  // namespace

wxFont ListFont() {
    // VL Gothic before IPAGothic: at 9 points IPAGothic draws the underscore too faint to see,
    // and IMG_0001 would read as IMG 0001. Under a Japanese locale the toolkit knows the faces
    // by their Japanese names only, so both names are looked for.
    return FirstInstalled({"ＭＳ ゴシック", "MS Gothic", "VL Gothic", "VL ゴシック", "IPAGothic",
                           "IPAゴシック", "Noto Sans Mono CJK JP", "TakaoGothic"},
                          wxFONTFAMILY_TELETYPE);
}

wxFont MainDialogFont() {
    return TextsAreJapanese() ? ListFont() : SystemDialogFont();
}

wxFont AboutDialogFont() {
    if (!TextsAreJapanese()) {
        return SystemDialogFont();
    }
    return FirstInstalled({"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "IPA Pゴシック",
                           "Noto Sans CJK JP", "VL PGothic", "VL Pゴシック", "TakaoPGothic"},
                          wxFONTFAMILY_SWISS);
}

}  // namespace ui
