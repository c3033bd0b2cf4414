#include "ui/DialogFont.h"

#include <wx/fontenum.h>

namespace ui {

wxFont MainDialogFont() {
    static const char* const kFaces[] = {
        "ＭＳ ゴシック",         "MS Gothic", "IPAGothic",  "IPAゴシック",
        "Noto Sans Mono CJK JP", "VL Gothic", "TakaoGothic"};
    for (const char* face : kFaces) {
        const wxString name = wxString::FromUTF8(face);
        if (wxFontEnumerator::IsValidFacename(name)) {
            return wxFont(wxFontInfo(9).FaceName(name));
        }
    }
    return wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE));
}

}  // namespace ui
