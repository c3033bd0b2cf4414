// The program as a user starts it on Windows: its own process, a folder on the command line,
// keys pressed through the system's input queue, as a keyboard presses them.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sys/RegistryProfileStore.h"
#include "sys/Win32Names.h"
#include "sys/windows/ProgramFile.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// 写真表 in code page 932: the second byte of 表 has the value of '\'.
constexpr const char* kPhotoFolderName = "\x8E\xCA\x90\x5E\x95\x5C";
constexpr const char* kProgramName = "veltrane-input-test.exe";
constexpr std::int64_t kFirstTime = 1074853414;

std::vector<HWND> VisibleWindowsOf(DWORD processId) {
    struct Search {
        DWORD processId;
        std::vector<HWND> found;
    } search{processId, {}};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (owner == search.processId && ::IsWindowVisible(window)) {
                search.found.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The first visible window of the process that matches, waited for up to half a minute.
HWND WaitForWindow(DWORD processId, const std::function<bool(HWND)>& matches) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline) {
        for (HWND window : VisibleWindowsOf(processId)) {
            if (matches(window)) {
                return window;
            }
        }
        std::this_thread::sleep_for(50ms);
    }
    return nullptr;
}

// Windows' message boxes are dialogs with an OK button; so are the program's own dialogs, whose
// run button has the same number, so a test tells its own window apart.
bool IsMessageBox(HWND window) {
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    return std::wstring(className) == L"#32770" && ::GetDlgItem(window, IDOK) != nullptr;
}

// The texts of a window and of its children, one after the other.
std::wstring TextsOf(HWND window) {
    std::wstring texts;
    const auto append = [](HWND each, LPARAM data) -> BOOL {
        wchar_t text[512] = {};
        ::GetWindowTextW(each, text, 512);
        *reinterpret_cast<std::wstring*>(data) += std::wstring(text) + L"\n";
        return TRUE;
    };
    append(window, reinterpret_cast<LPARAM>(&texts));
    ::EnumChildWindows(window, append, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// What a failure shows: each visible window of the process, its class and its texts.
std::string DescribeWindows(DWORD processId) {
    std::string described;
    for (HWND window : VisibleWindowsOf(processId)) {
        char className[64] = {};
        ::GetClassNameA(window, className, 64);
        described += std::string(className) + ":";
        for (wchar_t c : TextsOf(window)) {
            described += c < 0x80 ? static_cast<char>(c) : '?';
        }
        described += "\n";
    }
    return described;
}

// Enter through the system's input queue, to the window made the foreground one.
void PressEnter(HWND window) {
    ::SetForegroundWindow(window);
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = VK_RETURN;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, keys, sizeof(INPUT));
}

// The built program, found from this test program's own file.
std::string BuiltProgram() {
    const sys::ProgramFile test = sys::ThisProgramFile();
    std::string relative = VELTRANE_PROGRAM_FROM_TEST;
    for (char& c : relative) {
        if (c == '/') {
            c = '\\';
        }
    }
    return test.path.substr(0, test.nameStart) + relative;
}

// The name the program gives a file of that modification time, taken with the C library's own
// local time.
std::string NameForTime(std::int64_t modified, const std::string& extension) {
    const std::time_t time = static_cast<std::time_t>(modified);
    char name[32] = {};
    std::strftime(name, sizeof name, "%Y%m%d-%H%M%S", std::localtime(&time));
    return name + extension;
}

// A started program, ended by force if a test leaves it running.
class StartedProgram {
public:
    explicit StartedProgram(std::string commandLine) {
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        started = ::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &process) != FALSE;
    }
    ~StartedProgram() {
        if (!started) {
            return;
        }
        if (::WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(process.hProcess, 99);
            ::WaitForSingleObject(process.hProcess, 10000);
        }
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool Started() const { return started; }
    DWORD Id() const { return process.dwProcessId; }
    HANDLE Handle() const { return process.hProcess; }
    // The exit status, or nothing when the program has not ended within the time.
    std::optional<DWORD> WaitForExit(std::chrono::milliseconds time) const {
        if (::WaitForSingleObject(process.hProcess, static_cast<DWORD>(time.count())) !=
            WAIT_OBJECT_0) {
            return std::nullopt;
        }
        DWORD status = 0;
        ::GetExitCodeProcess(process.hProcess, &status);
        return status;
    }

private:
    PROCESS_INFORMATION process = {};
    bool started = false;
};

TEST(RealInput, EnterRunsThePlanAndTheSummarysOkEndsTheProgram) {
    TempFolder work;
    const std::string programFolder = work / "program";
    testing_support::MakeFolder(programFolder);
    const std::string program = programFolder + "\\" + kProgramName;
    ASSERT_TRUE(::CopyFileA(BuiltProgram().c_str(), program.c_str(), TRUE));
    const std::string profileKey = sys::ProfileKeyOfProgram(kProgramName);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, profileKey.c_str());

    const std::string photos = work / kPhotoFolderName;
    WriteFile(photos + "\\a.jpg", "first", kFirstTime);
    WriteFile(photos + "\\b.JPG", "second", kFirstTime + 60);

    StartedProgram veltrane("\"" + program + "\" \"" + photos + "\"");
    ASSERT_TRUE(veltrane.Started());
    const HWND window = WaitForWindow(
        veltrane.Id(), [](HWND w) { return TextsOf(w).rfind(L"Veltrane Version", 0) == 0; });
    ASSERT_NE(window, nullptr) << "no window; running: " << !veltrane.WaitForExit(0ms).has_value()
                               << "\n"
                               << DescribeWindows(veltrane.Id());
    ::WaitForInputIdle(veltrane.Handle(), 30000);

    PressEnter(window);
    const HWND summary =
        WaitForWindow(veltrane.Id(), [window](HWND w) { return w != window && IsMessageBox(w); });
    ASSERT_NE(summary, nullptr) << "no summary box\n" << DescribeWindows(veltrane.Id());
    const std::wstring said = TextsOf(summary);
    EXPECT_NE(said.find(L"終わりました"), std::wstring::npos);
    EXPECT_NE(said.find(L"失敗0個"), std::wstring::npos);
    // The Enter that started the run is not taken a second time by the box.
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(::IsWindowVisible(summary)) << "the summary box closed by itself";

    PressEnter(summary);
    EXPECT_EQ(veltrane.WaitForExit(30s), std::optional<DWORD>(0));

    EXPECT_EQ(ReadFile(photos + "\\" + NameForTime(kFirstTime, ".jpg")), "first");
    EXPECT_EQ(ReadFile(photos + "\\" + NameForTime(kFirstTime + 60, ".JPG")), "second");
    EXPECT_FALSE(Exists(photos + "\\a.jpg"));
    EXPECT_FALSE(Exists(photos + "\\b.JPG"));
    const std::string table = programFolder + "\\veltrane.csv";
    ASSERT_TRUE(Exists(table));
    EXPECT_NE(ReadFile(table).find(photos), std::string::npos) << ReadFile(table);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, profileKey.c_str());
}

}  // namespace
