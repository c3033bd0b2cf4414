// The program as a user starts it on Windows: its own process, a folder on the command line,
// keys pressed through the system's input queue, as a keyboard presses them.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sys/RegistryProfileStore.h"
#include "sys/Win32Names.h"
#include "sys/windows/ProgramFile.h"
#include "sys/windows/WideNames.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// 写真表, whose last character has the byte of '\' in code page 932, the system's own; the
// programs' is UTF-8.
constexpr const char* kPhotoFolderName = "写真表";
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

// A key through the system's input queue, to the window made the foreground one.
void PressKey(HWND window, WORD key) {
    ::SetForegroundWindow(window);
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = key;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, keys, sizeof(INPUT));
}

// A key pressed while modifier is held, through the system's input queue.
void PressChord(HWND window, WORD modifier, WORD key) {
    ::SetForegroundWindow(window);
    INPUT keys[4] = {};
    for (INPUT& each : keys) {
        each.type = INPUT_KEYBOARD;
    }
    keys[0].ki.wVk = keys[3].ki.wVk = modifier;
    keys[1].ki.wVk = keys[2].ki.wVk = key;
    keys[2].ki.dwFlags = keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(4, keys, sizeof(INPUT));
}

// The pointer moved through the system's input queue to the middle of window, where it stays.
void RestPointerOn(HWND window) {
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    INPUT move = {};
    move.type = INPUT_MOUSE;
    move.mi.dx = ((rect.left + rect.right) / 2 * 65535) / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    move.mi.dy = ((rect.top + rect.bottom) / 2 * 65535) / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &move, sizeof(INPUT));
    std::this_thread::sleep_for(500ms);
}

// An open menu: the system's menu windows all have this class.
bool IsMenu(HWND window) {
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    return std::wstring(className) == L"#32768";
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
    // Takes over a process started elsewhere.
    explicit StartedProgram(const PROCESS_INFORMATION& given) : process(given), started(true) {}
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

// The pointer to a point of the screen, through the system's input queue, as a mouse moves it.
void MovePointerTo(POINT point) {
    INPUT move = {};
    move.type = INPUT_MOUSE;
    move.mi.dx = point.x * 65535 / ::GetSystemMetrics(SM_CXSCREEN);
    move.mi.dy = point.y * 65535 / ::GetSystemMetrics(SM_CYSCREEN);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &move, sizeof(INPUT));
}

void MovePointerOnto(HWND window) {
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    MovePointerTo({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

// The window of the process's user interface thread that holds the mouse capture, or null.
HWND CaptureOf(HWND window) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndCapture;
}

// Each test starts a copy of the built program, under a name of its own, so that its registry key
// is not the user's, on a folder 写真表 of two photos.
class RealInput : public testing::Test {
protected:
    void SetUp() override {
        testing_support::MakeFolder(programFolder);
        ASSERT_TRUE(::CopyFileA(BuiltProgram().c_str(), program.c_str(), TRUE));
        ::RegDeleteTreeA(HKEY_CURRENT_USER, profileKey.c_str());
        WriteFile(photos + "\\a.jpg", "first", kFirstTime);
        WriteFile(photos + "\\b.JPG", "second", kFirstTime + 60);
    }
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, profileKey.c_str()); }

    // Starts the program on the photos and waits until its window takes input; then the pointer
    // leaves the window, which may have opened under it (Wine moves the pointer for a process
    // only once it has a window in front).
    HWND StartOnThePhotos() {
        veltrane = std::make_unique<StartedProgram>("\"" + program + "\" \"" + photos + "\"");
        if (!veltrane->Started()) {
            return nullptr;
        }
        const HWND window = WaitForWindow(
            veltrane->Id(), [](HWND w) { return TextsOf(w).rfind(L"Veltrane Version", 0) == 0; });
        ::WaitForInputIdle(veltrane->Handle(), 30000);
        if (window != nullptr) {
            RECT rect = {};
            ::GetWindowRect(window, &rect);
            MovePointerTo({rect.right + 20, rect.bottom + 20});
        }
        return window;
    }

    // Enter on the main window runs the plan: the summary box says so and stays until its own
    // Enter, which ends the program.
    void ExpectEnterRunsThePlan(HWND window) {
        PressKey(window, VK_RETURN);
        const HWND summary = WaitForWindow(
            veltrane->Id(), [window](HWND w) { return w != window && IsMessageBox(w); });
        ASSERT_NE(summary, nullptr) << "no summary box\n" << DescribeWindows(veltrane->Id());
        const std::wstring said = TextsOf(summary);
        EXPECT_NE(said.find(L"終わりました"), std::wstring::npos);
        EXPECT_NE(said.find(L"失敗0個"), std::wstring::npos);
        // The Enter that started the run is not taken a second time by the box.
        std::this_thread::sleep_for(1s);
        ASSERT_TRUE(::IsWindowVisible(summary)) << "the summary box closed by itself";

        PressKey(summary, VK_RETURN);
        EXPECT_EQ(veltrane->WaitForExit(30s), std::optional<DWORD>(0));
        EXPECT_EQ(ReadFile(photos + "\\" + NameForTime(kFirstTime, ".jpg")), "first");
        EXPECT_EQ(ReadFile(photos + "\\" + NameForTime(kFirstTime + 60, ".JPG")), "second");
        EXPECT_FALSE(Exists(photos + "\\a.jpg"));
        EXPECT_FALSE(Exists(photos + "\\b.JPG"));
    }

    // Rests the pointer on the window's cancel button, which then holds the mouse capture.
    void RestThePointerOnCancel(HWND window) {
        const HWND cancel = ::GetDlgItem(window, IDCANCEL);
        ASSERT_NE(cancel, nullptr);
        ::SetForegroundWindow(window);
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (CaptureOf(window) != cancel && std::chrono::steady_clock::now() < deadline) {
            MovePointerOnto(cancel);
            std::this_thread::sleep_for(100ms);
        }
        ASSERT_EQ(CaptureOf(window), cancel) << "the hovered button holds no capture";
    }

    TempFolder work;
    const std::string programFolder = work / "program";
    const std::string program = programFolder + "\\" + kProgramName;
    const std::string profileKey = sys::ProfileKeyOfProgram(kProgramName);
    const std::string photos = work / kPhotoFolderName;
    std::unique_ptr<StartedProgram> veltrane;
};

TEST_F(RealInput, EnterRunsThePlanAndTheSummarysOkEndsTheProgram) {
    const HWND window = StartOnThePhotos();
    ASSERT_NE(window, nullptr) << DescribeWindows(veltrane->Id());
    ExpectEnterRunsThePlan(window);
    const std::string table = programFolder + "\\veltrane.csv";
    ASSERT_TRUE(Exists(table));
    EXPECT_NE(ReadFile(table).find(photos), std::string::npos) << ReadFile(table);
}

// The name of a file written in UTF-16, as the system holds it.
bool WriteWideFile(const std::wstring& path, const std::string& bytes) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool wrote = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                                   nullptr) != FALSE;
    ::CloseHandle(file);
    return wrote && written == bytes.size();
}

bool WideExists(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A name given on the command line (as Send To gives it) is the file the user chose, never the
// look-alike that the C run-time's byte arguments make of it: café_ü.jpg beside cafe_u.jpg. The
// programs' code page, UTF-8, holds the name, so the file given is renamed.
TEST_F(RealInput, TheFileGivenIsTheOneRenamedNotItsLookAlike) {
    const std::wstring folder = sys::ToWide(photos);
    const std::wstring chosen = folder + L"\\caf\u00e9_\u00fc.jpg";
    const std::wstring lookAlike = folder + L"\\cafe_u.jpg";
    ASSERT_TRUE(WriteWideFile(chosen, "chosen"));
    ASSERT_TRUE(WriteWideFile(lookAlike, "look-alike"));
    std::wstring commandLine = L"\"" + sys::ToWide(program) + L"\" \"" + chosen + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    ASSERT_TRUE(::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 nullptr, &startup, &started));
    veltrane = std::make_unique<StartedProgram>(started);
    const HWND window = WaitForWindow(
        veltrane->Id(), [](HWND w) { return TextsOf(w).rfind(L"Veltrane Version", 0) == 0; });
    ASSERT_NE(window, nullptr) << DescribeWindows(veltrane->Id());
    ::WaitForInputIdle(veltrane->Handle(), 30000);

    PressKey(window, VK_RETURN);
    const HWND summary = WaitForWindow(veltrane->Id(), [window](HWND w) {
        return w != window && TextsOf(w).find(L"終わりました") != std::wstring::npos;
    });
    ASSERT_NE(summary, nullptr) << "no summary box\n" << DescribeWindows(veltrane->Id());
    PressKey(summary, VK_RETURN);
    veltrane->WaitForExit(30s);
    EXPECT_TRUE(WideExists(lookAlike)) << "the look-alike was renamed";
    EXPECT_FALSE(WideExists(chosen)) << "the file given was not renamed";
}

// A hovered textured button holds the mouse capture, and Windows then makes no key-hook event:
// the keys still mean what they mean without the mouse there.
TEST_F(RealInput, EnterRunsThePlanWhileThePointerRestsOnAButton) {
    const HWND window = StartOnThePhotos();
    ASSERT_NE(window, nullptr) << DescribeWindows(veltrane->Id());
    RestThePointerOnCancel(window);
    ExpectEnterRunsThePlan(window);
}

TEST_F(RealInput, EscapeClosesTheWindowWhileThePointerRestsOnAButton) {
    const HWND window = StartOnThePhotos();
    ASSERT_NE(window, nullptr) << DescribeWindows(veltrane->Id());
    RestThePointerOnCancel(window);
    PressKey(window, VK_ESCAPE);
    EXPECT_EQ(veltrane->WaitForExit(30s), std::optional<DWORD>(0))
        << DescribeWindows(veltrane->Id());
    EXPECT_TRUE(Exists(photos + "\\a.jpg"));
    // Closed as by its cancel button, which remembers the folder.
    EXPECT_TRUE(Exists(programFolder + "\\veltrane.csv"));
}

// Alt+Space is the window menu's key whatever has the focus; the run button, focused at
// start-up, would otherwise take the Space and run the plan.
TEST_F(RealInput, AltSpaceOpensTheWindowMenuAndPressesNoButton) {
    const HWND window = StartOnThePhotos();
    ASSERT_NE(window, nullptr) << DescribeWindows(veltrane->Id());
    // The pointer resting on the focused run button, as after a look at it.
    RestPointerOn(::GetDlgItem(window, IDOK));
    PressChord(window, VK_MENU, VK_SPACE);
    EXPECT_NE(WaitForWindow(veltrane->Id(), IsMenu), nullptr) << "no window menu\n"
                                                              << DescribeWindows(veltrane->Id());
    std::this_thread::sleep_for(1s);
    for (HWND each : VisibleWindowsOf(veltrane->Id())) {
        EXPECT_FALSE(each != window && IsMessageBox(each)) << DescribeWindows(veltrane->Id());
    }
    EXPECT_TRUE(Exists(photos + "\\a.jpg"));

    // Escape closes the menu and a second one leaves the menu mode, as on Windows; the third
    // closes the window, as its cancel button does.
    for (int i = 0; i < 3; ++i) {
        PressKey(window, VK_ESCAPE);
        std::this_thread::sleep_for(500ms);
    }
    EXPECT_EQ(veltrane->WaitForExit(30s), std::optional<DWORD>(0))
        << DescribeWindows(veltrane->Id());
    EXPECT_TRUE(Exists(photos + "\\a.jpg"));
    EXPECT_TRUE(Exists(photos + "\\b.JPG"));
}

}  // namespace
