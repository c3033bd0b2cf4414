#include "sys/NativeDefaults.h"

namespace sys {

// POSIX file names are UTF-8 bytes here, separated by '/' alone.
CodePage NativeCodePage() {
    return CodePage::Utf8;
}

PathSyntax NativePathSyntax() {
    return PathSyntax::Posix;
}

bool NativeIsLeadByte(unsigned char /*byte*/) {
    return false;
}

}  // namespace sys
