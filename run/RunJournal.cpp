#include "run/RunJournal.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>

#include "sys/CopyTemporary.h"
#include "sys/FileSystem.h"
#include "sys/Process.h"

namespace {

// Outcomes are handed to the system in batches of this many, or after this much time, and then
// the disk is asked to keep them: a write per outcome cost a third of a run's time
// (bench/JournalBench.cpp). An outcome a kill loses is read from the disk by the undo.
constexpr std::size_t kOutcomesPerBatch = 4096;
constexpr auto kBatchInterval = std::chrono::seconds(1);

constexpr std::string_view kPrefix = "run-";
constexpr std::string_view kSuffix = ".journal";
constexpr int kNumberDigits = 8;

// The number of a journal's file name; nothing for another name.
std::optional<unsigned long> JournalNumber(std::string_view name) {
    if (name.size() != kPrefix.size() + kNumberDigits + kSuffix.size() ||
        !name.starts_with(kPrefix) || !name.ends_with(kSuffix)) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(kPrefix.size(), kNumberDigits);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoul(std::string(digits));
}

std::string JournalName(unsigned long number) {
    char digits[kNumberDigits + 2];
    std::snprintf(digits, sizeof digits, "%08lu", number % 100000000UL);
    return std::string(kPrefix) + digits + std::string(kSuffix);
}

// Appends the journal's line of operation, with the status read when it was planned: a stat
// per file would cost a large part of a run. Whether a copy's name is taken is asked now.
void AppendDescribed(std::string& lines, const PlannedOperation& operation,
                     sys::PathProbe& destinations) {
    const bool taken = operation.copy && destinations.Exists(operation.destination);
    if (operation.statusKnown) {
        AppendOperationLine(lines, operation, taken);
        return;
    }
    PlannedOperation read = operation;
    TakeStatusOf(operation.source, read);
    AppendOperationLine(lines, read, taken);
}

}  // namespace

std::string JournalLockPath(const std::string& journal) {
    return journal + ".lock";
}

std::vector<std::string> JournalPaths(const std::string& folder) {
    std::vector<std::pair<unsigned long, std::string>> found;
    sys::FolderReader reader(folder);
    sys::FolderEntry entry;
    while (reader.IsOpen() && reader.Next(entry)) {
        if (const auto number = JournalNumber(entry.name)) {
            found.emplace_back(*number, folder + entry.name);
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (auto& [number, path] : found) {
        paths.push_back(std::move(path));
    }
    return paths;
}

std::optional<JournalContents> ReadJournal(const std::string& path, bool marksOnly) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    std::string text(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return ParseJournal(text, marksOnly);
}

RunJournal::RunJournal(std::string folder) : folder(std::move(folder)) {}

void RunJournal::InFolders(const std::vector<RunFolder>& folders) {
    runFolders = folders;
}

void RunJournal::FoldersFollow(const std::string& pattern) {
    folderPattern = pattern;
}

void RunJournal::Remembers(const std::vector<std::string>& sources,
                           const std::vector<RememberedFolder>& remembered) {
    runSources = sources;
    runRemembered = remembered;
}

int RunJournal::Planned(const std::vector<PlannedOperation>& planned) {
    std::vector<const PlannedOperation*> inPlace;
    inPlace.reserve(planned.size());
    for (const PlannedOperation& operation : planned) {
        inPlace.push_back(&operation);
    }
    return PlannedInPlace(inPlace);
}

int RunJournal::PlannedInPlace(std::span<const PlannedOperation* const> operations) {
    operationCount = operations.size();
    // A run that does nothing leaves the last run that did something the one to take back.
    if (operations.empty()) {
        return 0;
    }
    if (folder.empty()) {
        return ENOENT;
    }
    if (const int error = Create(); error != 0) {
        return error;
    }
    std::string lines = JournalHeaderLine(sys::CurrentProcessId(), sys::CopyTemporaryOwner(), true);
    for (const RunFolder& runFolder : runFolders) {
        lines += JournalFolderLine(runFolder);
    }
    if (!folderPattern.empty()) {
        lines += JournalPatternLine(folderPattern);
    }
    for (const std::string& source : runSources) {
        lines += JournalSourceLine(source);
    }
    for (const RememberedFolder& remembered : runRemembered) {
        lines += JournalRememberedLine(remembered);
    }
    lines.reserve(operations.size() * 2 * (operations.front()->source.size() + 32));
    sys::PathProbe destinations;
    for (const PlannedOperation* operation : operations) {
        AppendDescribed(lines, *operation, destinations);
    }
    lines += kJournalBegin;
    // The plan must be on the disk before anything is renamed.
    int error = file.Append(lines);
    error = error != 0 ? error : file.Sync();
    if (error != 0) {
        file.Close();
        lock.Unlock();
        std::remove(path.c_str());  // a journal made by this run alone, and naming no step done
        std::remove(JournalLockPath(path).c_str());
        path.clear();
        return error;
    }
    lastSync = std::chrono::steady_clock::now();
    RemoveOldJournals();
    return 0;
}

void RunJournal::Done(std::size_t index, int error, const std::optional<sys::FileIdentity>& copy) {
    if (!file.IsOpen() || index >= operationCount) {
        return;
    }
    AppendOutcomeLine(pending, index, {error, error == 0 ? copy : std::nullopt});
    if (++pendingCount < kOutcomesPerBatch &&
        std::chrono::steady_clock::now() - lastSync < kBatchInterval) {
        return;
    }
    WritePending();
    if (file.IsOpen()) {
        // An outcome line lost at a power loss is no loss of a file: the undo looks at each file
        // before it touches it, whatever the journal says was done.
        (void)file.Sync();
    }
}

int RunJournal::Giving(std::size_t index, const sys::FileIdentity& identity, std::int64_t born,
                       const std::string& path, bool planned) {
    if (!file.IsOpen() || index >= operationCount) {
        return EIO;  // a name no journal holds could not be taken back
    }
    // Written before the name is given, so a kill never leaves the run's file unknown nor
    // another program's taken for it; a name other than the planned one is on the disk too.
    AppendGivenLine(pending, index, identity, born, path, planned);
    WritePending();
    if (!file.IsOpen()) {
        return EIO;
    }
    return planned ? 0 : file.Sync();
}

int RunJournal::MakingFolder(const std::string& temporary) {
    if (!file.IsOpen()) {
        return EIO;
    }
    // Written, not synced: a kill keeps it, and a power loss leaves at most an empty folder of a
    // temporary name.
    pending += JournalMakingLine(temporary);
    WritePending();
    return file.IsOpen() ? 0 : EIO;
}

int RunJournal::MadeFolder(const RunFolder& made) {
    if (!file.IsOpen()) {
        return EIO;  // a folder no journal names could not be taken back
    }
    // The outcomes before it go first, in the order of the run; then the line must be on the disk
    // before a file goes in.
    pending += JournalMadeLine(made);
    WritePending();
    const int error = file.IsOpen() ? file.Sync() : EIO;
    lastSync = std::chrono::steady_clock::now();
    return error;
}

void RunJournal::WritePending() {
    Write(pending);
    pending.clear();
    pendingCount = 0;
    lastSync = std::chrono::steady_clock::now();
}

void RunJournal::Ended() {
    pending += kJournalEnd;
    WritePending();
    if (file.IsOpen()) {
        // As in Done: the run is over either way, and the undo checks every file.
        (void)file.Sync();
    }
    file.Close();
    lock.Unlock();
}

int RunJournal::Create() {
    const std::vector<std::string> existing = JournalPaths(folder);
    unsigned long number = 1;
    if (!existing.empty()) {
        const std::string& newest = existing.back();
        number = JournalNumber(std::string_view(newest).substr(folder.size())).value_or(0) + 1;
    }
    // Another process may take a number at the same moment: the next one is tried.
    for (int attempt = 0; attempt < 100; ++attempt, ++number) {
        const std::string candidate = folder + JournalName(number);
        // The lock comes first: a journal is never seen without its run holding it.
        const int locked = lock.TryLock(JournalLockPath(candidate), true);
        if (locked == EWOULDBLOCK) {
            continue;
        }
        if (locked != 0) {
            return locked;
        }
        const int error = file.Create(candidate);
        if (error == 0) {
            path = candidate;
            return 0;
        }
        lock.Unlock();
        if (error != EEXIST) {
            return error;
        }
    }
    return EEXIST;
}

void RunJournal::Write(std::string_view lines) {
    if (file.IsOpen() && file.Append(lines) != 0) {
        file.Close();  // a journal that stops short is read as far as it goes
    }
}

void RunJournal::RemoveOldJournals() const {
    const std::vector<std::string> existing = JournalPaths(folder);
    if (existing.size() <= kJournalsKept) {
        return;
    }
    for (std::size_t i = 0; i + kJournalsKept < existing.size(); ++i) {
        std::remove(existing[i].c_str());
        std::remove(JournalLockPath(existing[i]).c_str());
    }
}
