#pragma once

#include <string>
#include <string_view>

#include "sys/PathSyntax.h"
#include "sys/Text.h"

// What the operating system uses; each platform folder supplies these.
namespace sys {

CodePage NativeCodePage();
PathSyntax NativePathSyntax();
// Whether byte begins a double-byte character in the system's own code page.
bool NativeIsLeadByte(unsigned char byte);
// text, bytes of codePage, as UTF-8; U+FFFD for a byte that begins no character. Utf8 stands
// for the system's own single-byte code page where the system has one.
std::string NativeToUtf8(std::string_view text, CodePage codePage);
// The other way: UTF-8 text as bytes of codePage; "?" for a character it lacks.
std::string Utf8ToNative(std::string_view text, CodePage codePage);
// The code page that earlier versions wrote their tables and journals in.
CodePage NativeEarlierCodePage();

}  // namespace sys
