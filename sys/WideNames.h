#pragma once

#include <string>
#include <string_view>

// Names the system gives in UTF-16, in the bytes of the active code page: declared for every
// platform, defined only in the Windows build (sys/windows/WideNames.cpp), where such names exist.
namespace sys {

struct CodePageName {
    // The name's bytes when exact; otherwise the name with each character the code page cannot
    // hold written <U+XXXX>, to be shown, never to be used as a path.
    std::string bytes;
    // Every character has bytes of its own that read back as this very name: no best fit, which
    // would turn "café.jpg" into the name of another file, "cafe.jpg".
    bool exact = false;
};

CodePageName ToCodePage(std::wstring_view wide);
// Bytes of the active code page in UTF-16.
std::wstring ToWide(std::string_view bytes);

}  // namespace sys
