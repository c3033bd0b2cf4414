#include "sys/NativeDefaults.h"

#include <windows.h>

namespace sys {

// Paths come from the system as bytes of its ANSI code page. Japanese Windows uses 932; the
// other double-byte code pages (936, 949, 950) are asked for their lead bytes, and the rest are
// read byte by byte, which is right for the single-byte ones.
CodePage NativeCodePage() {
    const UINT codePage = ::GetACP();
    if (codePage == 932) {
        return CodePage::ShiftJis;
    }
    CPINFO info{};
    if (::GetCPInfo(codePage, &info) && info.MaxCharSize == 2) {
        return CodePage::SystemDoubleByte;
    }
    return CodePage::Utf8;
}

PathSyntax NativePathSyntax() {
    return PathSyntax::Windows;
}

bool NativeIsLeadByte(unsigned char byte) {
    return ::IsDBCSLeadByte(byte) != 0;
}

}  // namespace sys
