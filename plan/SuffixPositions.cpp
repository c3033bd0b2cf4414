/*
 * Remembers for each stem key the base its walk has reached and the bases passed over for files on
 * disk. Writers go through StemOf, which adds a missing stem; readers go through FoundStem and get
 * a shared empty value instead, so asking adds nothing. A key's number in the table is the index
 * of its stem.
 */
#include "plan/SuffixPositions.h"

namespace {

// Returned by reference for unknown stems, so they must outlive the calls.
const std::string kNoPosition;
const std::vector<std::string> kNoBases;

void AppendFolded(std::string& key, std::string_view name) {
    for (const char c : name) {
        key += c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
    }
}

}  // namespace

std::string SuffixPositions::KeyOf(std::string_view folder, std::string_view base,
                                   const std::vector<std::string_view>& tails) {
    std::string key(folder);
    // The zero byte keeps the parts apart: base "ab" with tail "c" differs from "a" with "bc". The
    // folder goes in as spelled, without folding.
    key += '\0';
    AppendFolded(key, base);
    for (const std::string_view tail : tails) {
        key += '\0';
        AppendFolded(key, tail);
    }
    return key;
}

SuffixPositions::Stem& SuffixPositions::StemOf(const std::string& key) {
    const StringTable::Found found = keys.NumberOf(key);
    if (found.added) {
        // Adding a stem exactly when a key is new keeps both in step. It may also move the array,
        // so a reference to a stem holds only until the next one is added.
        stems.emplace_back();
    }
    return stems[found.number];
}

const SuffixPositions::Stem* SuffixPositions::FoundStem(const std::string& key) const {
    const auto number = keys.Find(key);
    return number ? &stems[*number] : nullptr;
}

const std::string& SuffixPositions::PositionOf(const std::string& key) const {
    const Stem* stem = FoundStem(key);
    return stem == nullptr ? kNoPosition : stem->position;
}

void SuffixPositions::SetPosition(const std::string& key, std::string base) {
    StemOf(key).position = std::move(base);
}

std::uint64_t SuffixPositions::StatusKey(OnDisk status) {
    // Different statuses can share a key, so Earlier's bases are candidates rather than proven
    // matches.
    return static_cast<std::uint64_t>(status.modified) * 0x9E3779B97F4A7C15ull ^ status.size;
}

const std::vector<std::string>& SuffixPositions::Earlier(const std::string& key,
                                                         OnDisk status) const {
    const Stem* stem = FoundStem(key);
    if (stem == nullptr) {
        return kNoBases;
    }
    const auto bases = stem->onDisk.find(StatusKey(status));
    return bases == stem->onDisk.end() ? kNoBases : bases->second;
}

void SuffixPositions::PassedOver(const std::string& key, OnDisk status, std::string base) {
    StemOf(key).onDisk[StatusKey(status)].push_back(std::move(base));
}
