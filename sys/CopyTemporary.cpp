#include "sys/CopyTemporary.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>

#include "sys/FileSystem.h"
#include "sys/PathSyntax.h"
#include "sys/Process.h"
#include "sys/Text.h"

namespace sys {

namespace {

constexpr std::string_view kPrefix = ".veltrane-";
constexpr std::string_view kSuffix = ".part";

constexpr std::size_t kTagLength = 16;

bool IsTag(std::string_view tag) {
    return tag.size() == kTagLength &&
           tag.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The writer of a copy temporary's name: its process id, and its owner (process id and tag; the
// process id alone in an earlier version's name). False for any other name.
bool WriterOf(std::string_view name, unsigned long& writer, std::string_view& owner) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) {
        return false;
    }
    name.remove_prefix(kPrefix.size());
    name.remove_suffix(kSuffix.size());
    const std::size_t last = name.rfind('-');
    if (last == std::string_view::npos || !DecimalNumber(name.substr(last + 1))) {
        return false;
    }
    owner = name.substr(0, last);
    const std::size_t dash = owner.find('-');
    if (dash != std::string_view::npos && !IsTag(owner.substr(dash + 1))) {
        return false;
    }
    const auto process = DecimalNumber(owner.substr(0, dash));
    writer = process.value_or(0);
    return process.has_value();
}

// A tag no other process is likely to draw: 64 bits from the system's random source, mixed with
// the clock where that source is a fixed sequence.
std::string DrawTag() {
    std::random_device device;
    std::uint64_t value = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    value ^= static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    char digits[kTagLength + 1] = {};
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
    return digits;
}

template <typename Abandoned>
int RemoveTemporaries(const std::string& folder, Abandoned abandoned) {
    FolderReader reader(folder.empty() ? std::string(".") : folder);
    int removed = 0;
    FolderEntry entry;
    unsigned long writer = 0;
    std::string_view owner;
    while (reader.Next(entry)) {
        if (entry.kind != EntryKind::File || !WriterOf(entry.name, writer, owner) ||
            !abandoned(writer, owner)) {
            continue;
        }
        removed += std::remove(JoinPath(folder, entry.name).c_str()) == 0 ? 1 : 0;
    }
    return removed;
}

}  // namespace

const std::string& CopyTemporaryOwner() {
    static const std::string owner = std::to_string(CurrentProcessId()) + "-" + DrawTag();
    return owner;
}

std::string CopyTemporaryName(const std::string& folder) {
    static std::atomic<unsigned> counter{0};
    return folder + std::string(kPrefix) + CopyTemporaryOwner() + "-" + std::to_string(counter++) +
           std::string(kSuffix);
}

bool IsCopyTemporaryName(std::string_view name) {
    unsigned long writer = 0;
    std::string_view owner;
    return WriterOf(name, writer, owner);
}

int RemoveAbandonedCopyTemporaries(const std::string& folder) {
    return RemoveTemporaries(
        folder, [](unsigned long writer, std::string_view) { return !ProcessMayRun(writer); });
}

int RemoveCopyTemporariesOf(const std::string& folder, std::string_view owner) {
    // An earlier version's owner, the process id alone, is no proof: that number may be taken.
    if (owner.find('-') == std::string_view::npos) {
        return 0;
    }
    return RemoveTemporaries(
        folder, [owner](unsigned long, std::string_view found) { return found == owner; });
}

}  // namespace sys
