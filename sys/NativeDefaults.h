#pragma once

#include "sys/PathSyntax.h"
#include "sys/Text.h"

// What the operating system uses; each platform folder supplies these.
namespace sys {

CodePage NativeCodePage();
PathSyntax NativePathSyntax();
// Whether byte begins a double-byte character in the system's own code page.
bool NativeIsLeadByte(unsigned char byte);

}  // namespace sys
