#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "run/IRunRecorder.h"

// A recorder that passes everything it is told on to another (or to none), so that a wrapper
// overrides only what it adds and loses none of the hooks of the recorder it wraps (a
// PlannedInPlace not forwarded would copy every operation before the journal saw them).
class ForwardingRecorder : public IRunRecorder {
public:
    // planRecorded: called at PlanRecorded (the front ends save their table there, so that what
    // the run chose is remembered before the first file is touched).
    explicit ForwardingRecorder(IRunRecorder* next, std::function<void()> planRecorded = {})
        : next(next), planRecorded(std::move(planRecorded)) {}

    void InFolders(const std::vector<RunFolder>& folders) override {
        if (next != nullptr) {
            next->InFolders(folders);
        }
    }
    void FoldersFollow(const std::string& pattern) override {
        if (next != nullptr) {
            next->FoldersFollow(pattern);
        }
    }
    void Remembers(const std::vector<std::string>& sources,
                   const std::vector<RememberedFolder>& remembered) override {
        if (next != nullptr) {
            next->Remembers(sources, remembered);
        }
    }
    [[nodiscard]] int Planned(const std::vector<PlannedOperation>& operations) override {
        return Recorded(next != nullptr ? next->Planned(operations) : 0);
    }
    [[nodiscard]] int PlannedInPlace(std::span<const PlannedOperation* const> operations) override {
        return Recorded(next != nullptr ? next->PlannedInPlace(operations) : 0);
    }
    [[nodiscard]] int MakingFolder(const std::string& temporary) override {
        return next != nullptr ? next->MakingFolder(temporary) : 0;
    }
    [[nodiscard]] int MadeFolder(const RunFolder& folder) override {
        return next != nullptr ? next->MadeFolder(folder) : 0;
    }
    [[nodiscard]] int Giving(std::size_t index, const sys::FileIdentity& file, std::int64_t born,
                             const std::string& path, bool planned) override {
        return next != nullptr ? next->Giving(index, file, born, path, planned) : 0;
    }
    void Done(std::size_t index, int error, const std::optional<sys::FileIdentity>& copy) override {
        if (next != nullptr) {
            next->Done(index, error, copy);
        }
    }
    void Ended() override {
        if (next != nullptr) {
            next->Ended();
        }
    }

protected:
    // Once, when the record (none: no record is kept) holds the plan and the run is about to
    // touch its first file: the plan is safely on disk.
    virtual void PlanRecorded() {
        if (planRecorded) {
            planRecorded();
        }
    }

private:
    int Recorded(int error) {
        if (error == 0) {
            PlanRecorded();
        }
        return error;
    }

    IRunRecorder* next;
    std::function<void()> planRecorded;
};
