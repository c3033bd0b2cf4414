#pragma once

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

// The double-byte character 表 in code page 932: its second byte has the value of '\'.
inline constexpr const char* kHyouShiftJis = "\x95\x5C";

}  // namespace testing_support
