#pragma once

#include "progress/IProgressMessage.h"

// Reports to nobody and is never aborted: for runs without a user watching.
class SilentProgress final : public ProgressMessage {
public:
    void SetSubMessage(const std::string&) override {}
    void SetSubProgress(float) override {}
    void SetMessage(const std::string&) override {}
    bool ShowsMessages() const override { return false; }
    void SetProgress(float) override {}
    void Open(const std::string&) override {}
    bool IsAborted() override { return false; }
    void Close() override {}
};

// A silent progress for any run: it keeps no state, so one serves every caller on any thread.
inline SilentProgress& NoProgress() {
    static SilentProgress silent;
    return silent;
}
