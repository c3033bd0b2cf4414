// Text written to a console on Windows: a console of its own, whose code page (chcp) is 932 while
// the program's is UTF-8, read back from its screen.
#include "sys/Console.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/support/ScopedPlatform.h"

namespace {

// The characters of the console's screen from the start of the cursor's line to the cursor.
std::wstring LineBeforeCursor(HANDLE console) {
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    if (!::GetConsoleScreenBufferInfo(console, &info)) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(info.dwCursorPosition.X), L'\0');
    DWORD read = 0;
    ::ReadConsoleOutputCharacterW(console, text.data(), static_cast<DWORD>(text.size()),
                                  {0, info.dwCursorPosition.Y}, &read);
    text.resize(read);
    return text;
}

TEST(WriteText, AConsoleShowsTheCharactersWhateverItsCodePage) {
    ::FreeConsole();
    ASSERT_TRUE(::AllocConsole());
    ::SetConsoleOutputCP(932);
    std::FILE* console = std::fopen("CONOUT$", "w");
    ASSERT_NE(console, nullptr);
    // The stream's handle may only write; the screen is read through one of its own.
    const HANDLE screen = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        0, nullptr);
    ASSERT_NE(screen, INVALID_HANDLE_VALUE);

    sys::WriteText(console, "\r" + testing_support::Utf8(u8"C:\\写真\\café 사진.jpg"));
    std::fflush(console);
    EXPECT_EQ(LineBeforeCursor(screen), L"C:\\\u5199\u771F\\caf\u00E9 \uC0AC\uC9C4.jpg");
    ::CloseHandle(screen);
    std::fclose(console);
    ::FreeConsole();
}

// A file keeps the bytes as they are, whatever reads it later.
TEST(WriteText, AFileTakesTheBytes) {
    char name[MAX_PATH] = {};
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    ::GetTempFileNameA(folder, "vlt", 0, name);
    std::FILE* file = std::fopen(name, "wb");
    ASSERT_NE(file, nullptr);
    const std::string text = testing_support::Utf8(u8"写真\n");
    sys::WriteText(file, text);
    std::fclose(file);
    file = std::fopen(name, "rb");
    char read[64] = {};
    const std::size_t length = std::fread(read, 1, sizeof read, file);
    std::fclose(file);
    ::DeleteFileA(name);
    EXPECT_EQ(std::string(read, length), text);
}

}  // namespace
