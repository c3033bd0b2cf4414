/*
 * Keeps a progress bar on one terminal line by rewriting it after a carriage return, and writes
 * nothing when drawBar is false. Bars appear only between Open and Close, and until SetTotal is
 * called the counts read 0/0.
 */
#include "cli/TerminalProgress.h"

#include <cstdio>

#include "cli/Interrupt.h"
#include "sys/Console.h"

namespace {

constexpr int kBarWidth = 40;
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

}  // namespace

void TerminalProgress::Open(const std::string& title) {
    open = true;
    if (drawBar) {
        sys::WriteText(stderr, title + "\n");
    }
}

void TerminalProgress::SetProgress(float fraction) {
    if (!drawBar || !open) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // A fraction of 1 or more skips the interval, so the finished bar is drawn however recent the
    // last one was.
    if (fraction < 1.0f && now - lastDrawn < kRedrawInterval) {
        return;
    }
    lastDrawn = now;
    Draw(fraction);
}

void TerminalProgress::Draw(float fraction) {
    const int filled = static_cast<int>(fraction * kBarWidth);
    // Adding 0.5 rounds the count, while the bar above truncates: 0.99 fills 39 of 40.
    const int done = static_cast<int>(fraction * static_cast<float>(total) + 0.5f);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(kBarWidth, '.');
    sys::WriteText(stderr, "\r[" + bar + "] " + std::to_string(done) + "/" + std::to_string(total));
    std::fflush(stderr);
}

bool TerminalProgress::IsAborted() {
    return RunInterrupted();
}

void TerminalProgress::Close() {
    if (!open) {
        return;
    }
    open = false;
    if (drawBar) {
        sys::WriteText(stderr, "\n");
    }
}
