#include "ui/DialogFont.h"

#include <wx/fontenum.h>

namespace ui {

wxFont MainDialogFont() {
    // VL Gothic before IPAGothic: at 9 points IPAGothic draws the underscore too faint to see,
    // and IMG_0001 would read as IMG 0001.
    static const char* const kFaces[] = {"ＭＳ ゴシック", "MS Gothic",   "VL Gothic",
                                         "IPAGothic",    "IPAゴシック", "Noto Sans Mono CJK JP",
                                         "TakaoGothic"};
    for (const char* face : kFaces) {
        const wxString name = wxString::FromUTF8(face);
        if (wxFontEnumerator::IsValidFacename(name)) {
            return wxFont(wxFontInfo(9).FaceName(name));
        }
    }
    return wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE));
}

}  // namespace ui
