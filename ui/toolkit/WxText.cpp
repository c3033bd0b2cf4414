#include "ui/toolkit/WxText.h"

namespace ui {

wxString ToWx(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (text.empty()) {
        text = wxString::From8BitData(bytes.data(), bytes.size());
    }
    return text;
}

std::string FromWx(const wxString& text) {
    return text.utf8_string();
}

}  // namespace ui
