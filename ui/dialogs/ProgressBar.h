#pragma once

#include <chrono>
#include <string>

#include "progress/IProgressMessage.h"
#include "sys/Win32Names.h"

class wxDialog;
class wxWindow;
class wxGauge;
class wxStaticText;

// The progress window of a run: a title, one message line, one bar and "中断". The object
// lives as long as its owner; the window shows from Open to Close. It is made at the first Open,
// hidden, not destroyed, by Close, and destroyed with the object: building it anew costs a short
// run more than the run itself, and to the user a hidden window and a destroyed one look the same.
// While it is open, the window's own events (clicks, repainting) are let through at most every
// kRefreshInterval, so that drawing does not slow a long run and a click on "中断" is still
// answered at once.
class ProgressBar final : public ProgressMessage {
public:
    static constexpr std::chrono::milliseconds kRefreshInterval{100};
    static constexpr int kRange = 1000;

    // owner: the window the progress window stays in front of, the main window; may be null.
    explicit ProgressBar(wxWindow* owner = nullptr) : owner(owner) {}
    ~ProgressBar() override;
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void SetSubMessage(const std::string& text) override { subMessage = text; }
    void SetSubProgress(float fraction) override;
    void SetMessage(const std::string& text) override;
    void SetProgress(float fraction) override;
    void Open(const std::string& title) override;
    bool IsAborted() override;
    void Close() override;

    // The number of rows the next run walks, for the count beside the bar ("n / N").
    void SetTotal(int rows) { total = rows; }
    // The position the bar shows, 0 to kRange.
    int Position() const { return position; }
    // The count beside the bar; empty when no total was given.
    std::string CountText() const;
    const std::string& Message() const { return message; }
    bool IsOpen() const;
    // The window, made at the first Open; null before.
    wxDialog* Window() const { return window; }

    // Asks whether to stop the run; a Yes sets the abort flag, a No changes nothing.
    void OnAbortRequested();

private:
    void CreateWindow();
    // Shows the stored state and lets the window's pending events through.
    void Refresh();
    void RefreshWhenDue();

    wxWindow* owner;
    wxDialog* window = nullptr;
    wxGauge* bar = nullptr;
    wxStaticText* label = nullptr;
    wxStaticText* count = nullptr;
    std::string message;
    std::string subMessage;
    int position = 0;
    int total = 0;
    int done = 0;
    bool aborted = false;
    bool asking = false;
    std::chrono::steady_clock::time_point lastRefresh;
};
