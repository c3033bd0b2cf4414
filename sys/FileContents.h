#pragma once

#include <string>

namespace sys {

// Whether the files at a and b hold the same bytes: one file under two names, or two files of
// one size whose bytes agree. Reading stops at the first byte that differs. False when either
// cannot be read to its end, so that a doubt never makes two files one. No failure.
bool SameContents(const std::string& a, const std::string& b);

}  // namespace sys
