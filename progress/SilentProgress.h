#pragma once

#include "progress/IProgressMessage.h"

namespace ui {

// Reports to nobody and is never aborted: for runs without a user watching.
class SilentProgress final : public ProgressMessage {
public:
    void SetSubMessage(const std::string&) override {}
    void SetSubProgress(float) override {}
    void SetMessage(const std::string&) override {}
    void SetProgress(float) override {}
    void Open(const std::string&) override {}
    bool IsAborted() override { return false; }
    void Close() override {}
};

}  // namespace ui
