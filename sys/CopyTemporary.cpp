#include "sys/CopyTemporary.h"

#include <atomic>
#include <cstdio>

#include "sys/FileSystem.h"
#include "sys/PathSyntax.h"
#include "sys/Process.h"

namespace sys {

namespace {

constexpr std::string_view kPrefix = ".veltrane-";
constexpr std::string_view kSuffix = ".part";

// Reads the decimal number at the start of text, moving text past it; false without a digit.
bool TakeNumber(std::string_view& text, unsigned long& number) {
    std::size_t digits = 0;
    number = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9' && digits < 19) {
        number = number * 10 + static_cast<unsigned long>(text[digits] - '0');
        ++digits;
    }
    text.remove_prefix(digits);
    return digits > 0;
}

// The writer's process id in a copy temporary's name; false for any other name.
bool WriterOf(std::string_view name, unsigned long& writer) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) {
        return false;
    }
    name.remove_prefix(kPrefix.size());
    name.remove_suffix(kSuffix.size());
    unsigned long serial = 0;
    if (!TakeNumber(name, writer) || name.empty() || name.front() != '-') {
        return false;
    }
    name.remove_prefix(1);
    return TakeNumber(name, serial) && name.empty();
}

}  // namespace

std::string CopyTemporaryName(const std::string& folder) {
    static std::atomic<unsigned> counter{0};
    return folder + std::string(kPrefix) + std::to_string(CurrentProcessId()) + "-" +
           std::to_string(counter++) + std::string(kSuffix);
}

bool IsCopyTemporaryName(std::string_view name) {
    unsigned long writer = 0;
    return WriterOf(name, writer);
}

int RemoveAbandonedCopyTemporaries(const std::string& folder) {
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
