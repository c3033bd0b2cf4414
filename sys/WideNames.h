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
// wide in the active code page as the system converts it, never by best fit (a look-alike would
// name another file); replaced tells whether a character had no bytes of its own.
std::string ToActiveCodePage(std::wstring_view wide, bool& replaced);
// Bytes of the active code page in UTF-16.
std::wstring ToWide(std::string_view bytes);
// A path in UTF-16 as the system's wide calls take it. An absolute path long enough to meet the
// system's limit of MAX_PATH (a folder's is 12 less) comes with the prefix \\?\ (\\?\UNC\ for
// a share), which lifts the limit; such a path is taken as it stands, so it is made whole first
// (separators, "." and "..").
std::wstring SystemPath(std::string_view path);

}  // namespace sys
