#include "cli/TerminalProgress.h"

#include <cstdio>

#include "cli/Interrupt.h"

namespace {

constexpr int kBarWidth = 40;
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

}  // namespace

void TerminalProgress::Open(const std::string& title) {
    open = true;
    if (drawBar) {
        std::fprintf(stderr, "%s\n", title.c_str());
    }
}

void TerminalProgress::SetProgress(float fraction) {
    if (!drawBar || !open) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (fraction < 1.0f && now - lastDrawn < kRedrawInterval) {
        return;
    }
    lastDrawn = now;
    Draw(fraction);
}

void TerminalProgress::Draw(float fraction) {
    const int filled = static_cast<int>(fraction * kBarWidth);
    const int done = static_cast<int>(fraction * static_cast<float>(total) + 0.5f);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(kBarWidth, '.');
    std::fprintf(stderr, "\r[%s] %d/%d", bar.c_str(), done, total);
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
        std::fprintf(stderr, "\n");
    }
}
