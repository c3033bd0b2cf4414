#include "sys/NativeDefaults.h"

#include <windows.h>

namespace sys {

// Paths come from the system as bytes of its ANSI code page. Japanese Windows uses 932; the
// other code pages are read byte by byte, which is right for the single-byte ones.
CodePage NativeCodePage() {
    return ::GetACP() == 932 ? CodePage::ShiftJis : CodePage::Utf8;
}

PathSyntax NativePathSyntax() {
    return PathSyntax::Windows;
}

}  // namespace sys
