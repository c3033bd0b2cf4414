/*
 * Builds the names of copy temporaries and reads them back to find the writing process. Cleanup
 * walks a folder and removes a file only when its name parses and ProcessMayRun denies its writer.
 * Builder and parser share the prefix and suffix, so the two must change together.
 */
#include "sys/CopyTemporary.h"

#include <atomic>
#include <cstdio>

#include "sys/FileSystem.h"
#include "sys/PathSyntax.h"
#include "sys/Process.h"
#include "sys/Text.h"

namespace sys {

namespace {

constexpr std::string_view kPrefix = ".veltrane-";
constexpr std::string_view kSuffix = ".part";

// The writer's process id in a copy temporary's name; false for any other name.
bool WriterOf(std::string_view name, unsigned long& writer) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) {
        return false;
    }
    name.remove_prefix(kPrefix.size());
    name.remove_suffix(kSuffix.size());
    // In ".veltrane-412-7.part" the text left is "412-7": the first dash parts writer 412 from
    // counter 7, and both must be decimal.
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || !DecimalNumber(name.substr(dash + 1))) {
        return false;
    }
    const auto process = DecimalNumber(name.substr(0, dash));
    writer = process.value_or(0);
    return process.has_value();
}

}  // namespace

std::string CopyTemporaryName(const std::string& folder) {
    // Atomic, so that threads of one process copying at once get different names.
    static std::atomic<unsigned> counter{0};
    return folder + std::string(kPrefix) + std::to_string(CurrentProcessId()) + "-" +
           std::to_string(counter++) + std::string(kSuffix);
}

bool IsCopyTemporaryName(std::string_view name) {
    unsigned long writer = 0;
    return WriterOf(name, writer);
}

int RemoveAbandonedCopyTemporaries(const std::string& folder) {
    // An empty folder means the working folder, which is opened as ".".
    FolderReader reader(folder.empty() ? std::string(".") : folder);
    int removed = 0;
    FolderEntry entry;
    unsigned long writer = 0;
    while (reader.Next(entry)) {
        if (entry.kind != EntryKind::File || !WriterOf(entry.name, writer) ||
            ProcessMayRun(writer)) {
            continue;
        }
        removed += std::remove(JoinPath(folder, entry.name).c_str()) == 0 ? 1 : 0;
    }
    return removed;
}

}  // namespace sys
