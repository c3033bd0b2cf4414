#pragma once

#include "sys/PathSyntax.h"
#include "sys/Text.h"

// What the operating system uses; each platform folder supplies these.
namespace sys {

CodePage NativeCodePage();
PathSyntax NativePathSyntax();

}  // namespace sys
