#pragma once

#include <string>
#include <string_view>

#include "sys/NativeDefaults.h"
#include "sys/PathSyntax.h"
#include "sys/Text.h"

namespace testing_support {

// Sets the process-wide code page and path syntax for one test and restores them afterwards.
class ScopedPlatform {
public:
    ScopedPlatform(sys::CodePage codePage, sys::PathSyntax syntax)
        : oldCodePage(sys::ActiveCodePage()), oldSyntax(sys::ActivePathSyntax()) {
        sys::SetActiveCodePage(codePage);
        sys::SetActivePathSyntax(syntax);
    }
    ~ScopedPlatform() {
        sys::SetActiveCodePage(oldCodePage);
        sys::SetActivePathSyntax(oldSyntax);
    }
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

private:
    sys::CodePage oldCodePage;
    sys::PathSyntax oldSyntax;
};

// The operating system's own code page and path syntax, for tests on real files.
class NativePlatform : public ScopedPlatform {
public:
    NativePlatform() : ScopedPlatform(sys::NativeCodePage(), sys::NativePathSyntax()) {}
};

// UTF-8 bytes, whatever the execution character set of the build (code page 932 on Windows).
inline std::string Utf8(std::u8string_view text) {
    return std::string(text.begin(), text.end());
}

// The double-byte character 表 in code page 932: its second byte has the value of '\'.
inline constexpr const char* kHyouShiftJis = "\x95\x5C";

}  // namespace testing_support
