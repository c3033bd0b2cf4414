#include "plan/SuffixPositions.h"

namespace {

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
    key += '\0';
    AppendFolded(key, base);
    for (const std::string_view tail : tails) {
        key += '\0';
        AppendFolded(key, tail);
    }
    return key;
}

const std::string& SuffixPositions::PositionOf(const std::string& key) const {
    const auto found = stems.find(key);
    return found == stems.end() ? kNoPosition : found->second.position;
}

void SuffixPositions::SetPosition(const std::string& key, std::string base) {
    stems[key].position = std::move(base);
}

std::uint64_t SuffixPositions::StatusKey(OnDisk status) {
    return static_cast<std::uint64_t>(status.modified) * 0x9E3779B97F4A7C15ull ^ status.size;
}

const std::vector<std::string>& SuffixPositions::Earlier(const std::string& key,
                                                         OnDisk status) const {
    const auto stem = stems.find(key);
    if (stem == stems.end()) {
        return kNoBases;
    }
    const auto bases = stem->second.onDisk.find(StatusKey(status));
    return bases == stem->second.onDisk.end() ? kNoBases : bases->second;
}

void SuffixPositions::PassedOver(const std::string& key, OnDisk status, std::string base) {
    stems[key].onDisk[StatusKey(status)].push_back(std::move(base));
}
