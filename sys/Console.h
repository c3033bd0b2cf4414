#pragma once

#include <cstdio>
#include <string_view>

namespace sys {

// Writes text, bytes of the code page, to stream. A file or a pipe takes the bytes as they are;
// a Windows console is given the characters themselves (in UTF-16), since it reads bytes in its
// own code page (chcp), which need not be the program's.
void WriteText(std::FILE* stream, std::string_view text);

}  // namespace sys
