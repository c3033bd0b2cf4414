// Names the system gives in UTF-16 and the code page (Windows).
#include "sys/windows/WideNames.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

struct NameCase {
    const wchar_t* wide;
    std::string bytes;
    bool exact;
};

// The programs run in UTF-8 (their manifests say so): every name the file system holds has bytes
// that read back as itself, whatever the system's own code page (932 or 1252), and none becomes a
// best-fit look-alike (e for é) that would name another file. Only a lone surrogate, which
// no UTF-8 holds, is not exact; it is shown written out.
TEST(ToCodePage, TakesEveryNameTheFileSystemHolds) {
    ASSERT_EQ(::GetACP(), static_cast<UINT>(CP_UTF8)) << "the manifest's code page";
    const NameCase cases[] = {
        {L"IMG_1.JPG", "IMG_1.JPG", true},
        {L"", "", true},
        {L"caf\u00E9_\u00FC.jpg", "caf\xC3\xA9_\xC3\xBC.jpg", true},
        {L"\U0001F600.jpg", "\xF0\x9F\x98\x80.jpg", true},
        {L"\uC0AC\uC9C4 \u7167\u7247.jpg", "\xEC\x82\xAC\xEC\xA7\x84 \xE7\x85\xA7\xE7\x89\x87.jpg",
         true},
        {L"\u8868\\\uFF21.jpg", "\xE8\xA1\xA8\\\xEF\xBC\xA1.jpg", true},  // 表\Ａ.jpg
        {L"\xD800.jpg", "<U+D800>.jpg", false},
    };
    for (const NameCase& nameCase : cases) {
        const sys::CodePageName name = sys::ToCodePage(nameCase.wide);
        EXPECT_EQ(name.exact, nameCase.exact) << nameCase.bytes;
        EXPECT_EQ(name.bytes, nameCase.bytes);
        if (nameCase.exact) {
            EXPECT_EQ(sys::ToWide(name.bytes), nameCase.wide);
        }
    }
}

}  // namespace
