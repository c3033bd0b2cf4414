#include "ui/toolkit/BoxText.h"

#include <algorithm>

#include "sys/Text.h"
#include "ui/toolkit/WxText.h"

namespace ui {
namespace {

constexpr wchar_t kFullStop = L'\u3002';  // 。

// What may follow a full stop on its line: a closing quote or bracket stays with its sentence.
bool Closes(wxUniChar next) {
    return wxString(L"\u300D\u300F\uFF09)'\"").Find(next) != wxNOT_FOUND;
}

wxString SentencesOnLines(const wxString& line) {
    wxString broken;
    for (std::size_t i = 0; i < line.length(); ++i) {
        broken += line[i];
        if (line[i] == kFullStop && i + 1 < line.length() && !Closes(line[i + 1])) {
            broken += '\n';
        }
    }
    return broken;
}

}  // namespace

wxString BoxText(std::string_view text) {
    wxString shown;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        shown +=
            sys::DisplayWidth(line) > kBoxLineColumns ? SentencesOnLines(ToWx(line)) : ToWx(line);
        if (end < text.size()) {
            shown += '\n';
        }
        start = end + 1;
    }
    return shown;
}

}  // namespace ui
