#include "ui/toolkit/DialogFont.h"

#include <initializer_list>

#include <wx/fontenum.h>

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

}  // namespace

wxFont MainDialogFont() {
    // VL Gothic before IPAGothic: at 9 points IPAGothic draws the underscore too faint to see,
    // and IMG_0001 would read as IMG 0001. Under a Japanese locale the toolkit knows the faces
    // by their Japanese names only, so both names are looked for.
    return FirstInstalled({"ＭＳ ゴシック", "MS Gothic", "VL Gothic", "VL ゴシック", "IPAGothic",
                           "IPAゴシック", "Noto Sans Mono CJK JP", "TakaoGothic"},
                          wxFONTFAMILY_TELETYPE);
}

wxFont AboutDialogFont() {
    return FirstInstalled({"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "IPA Pゴシック",
                           "Noto Sans CJK JP", "VL PGothic", "VL Pゴシック", "TakaoPGothic"},
                          wxFONTFAMILY_SWISS);
}

}  // namespace ui
