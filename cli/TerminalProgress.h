#pragma once

#include <chrono>
#include <string>

#include "progress/IProgressMessage.h"

// Progress as a bar with counts on standard error when that is a terminal; the run is aborted
// once Ctrl-C asked it to stop (cli/Interrupt.h).
class TerminalProgress final : public ProgressMessage {
public:
    explicit TerminalProgress(bool drawBar) : drawBar(drawBar) {}

    // The number of rows the run walks, for the counts beside the bar.
    void SetTotal(int rows) { total = rows; }

    void SetSubMessage(const std::string&) override {}
    void SetSubProgress(float) override {}
    void SetMessage(const std::string&) override {}
    bool ShowsMessages() const override { return false; }
    void SetProgress(float fraction) override;
    void Open(const std::string& title) override;
    bool IsAborted() override;
    void Close() override;

private:
    void Draw(float fraction);

    bool drawBar;
    bool open = false;
    int total = 0;
    std::chrono::steady_clock::time_point lastDrawn{};
};
