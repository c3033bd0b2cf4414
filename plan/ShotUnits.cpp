#include "plan/ShotUnits.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "sys/PathSyntax.h"
#include "sys/Text.h"

namespace {

// Whether extension is in list, which is sorted and in lowercase, in any letter case.
template <std::size_t N>
bool IsOneOf(std::string_view extension, const std::array<std::string_view, N>& list) {
    // Folded once here, as sys::FoldCase folds (ASCII letters only): every file of a plan is asked.
    char folded[8];
    if (extension.size() <= sizeof folded) {
        for (std::size_t i = 0; i < extension.size(); ++i) {
            const char c = extension[i];
            folded[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        return std::binary_search(list.begin(), list.end(),
                                  std::string_view(folded, extension.size()));
    }
    return std::binary_search(
        list.begin(), list.end(), extension,
        [](std::string_view a, std::string_view b) { return sys::CompareIgnoringCase(a, b) < 0; });
}

// Where the extension of the file name at the end of path begins (its dot), or npos when the
// name has none. A dot that begins the name, or is followed by a separator, is no extension's;
// so, conservatively, is one followed by the second byte of a double-byte character of that value.
std::size_t ExtensionStart(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot == 0 ||
        (sys::IsSeparator(path[dot - 1]) && sys::EndsWithSeparator(path.substr(0, dot)))) {
        return std::string_view::npos;
    }
    const std::string_view extension = path.substr(dot);
    return std::any_of(extension.begin(), extension.end(), sys::IsSeparator)
               ? std::string_view::npos
               : dot;
}

std::string_view ExtensionOf(std::string_view path) {
    const std::size_t dot = ExtensionStart(path);
    return dot == std::string_view::npos ? std::string_view() : path.substr(dot);
}

// The path less its extension: the key of the unit a file of that name belongs to.
std::string_view StemOf(std::string_view path) {
    return path.substr(0, std::min(ExtensionStart(path), path.size()));
}

struct Group {
    std::vector<std::size_t> photos;
    std::vector<std::size_t> videos;
    std::vector<std::size_t> sidecars;
    int others = 0;  // photos that are not RAW
};

// A Live Photo's video begins a moment before its photo is taken.
constexpr std::int64_t kLivePhotoSeconds = 2;

bool IsVideoExtension(std::string_view extension) {
    static constexpr std::array<std::string_view, 2> kVideos = {".mov", ".mp4"};
    static_assert(std::is_sorted(kVideos.begin(), kVideos.end()));
    return IsOneOf(extension, kVideos);
}

bool IsStill(const std::vector<std::string_view>& paths, std::size_t i) {
    return !IsRawExtension(ExtensionOf(paths[i]));
}

// Settles the group's videos: beside one photo that is not RAW, the videos taken with it (a Live
// Photo's) join it and the others stand alone; else they count as photos, as any file does.
void SettleVideos(Group& group, const std::vector<std::string_view>& paths,
                  std::span<const std::int64_t> times) {
    const auto still = std::find_if(group.photos.begin(), group.photos.end(),
                                    [&](std::size_t i) { return IsStill(paths, i); });
    if (group.others == 1 && !times.empty()) {
        std::erase_if(group.videos, [&](std::size_t video) {
            return std::llabs(times[video] - times[*still]) > kLivePhotoSeconds;
        });
        return;
    }
    group.photos.insert(group.photos.end(), group.videos.begin(), group.videos.end());
    std::sort(group.photos.begin(), group.photos.end());
    group.others += static_cast<int>(group.videos.size());
    group.videos.clear();
}

using Groups = std::unordered_map<std::string_view, Group, sys::PathHash, sys::PathEqual>;

bool AnySidecarOrRaw(const std::vector<std::string_view>& paths) {
    return std::any_of(paths.begin(), paths.end(), MayJoinUnit);
}

// The group a sidecar belongs to: that of the photo whose whole name it extends (IMG_1.JPG.xmp),
// else that of the photos of its base name (IMG_1.xmp); null when there is none.
Group* GroupOfSidecar(Groups& groups, const std::vector<std::string_view>& paths,
                      std::string_view sidecar) {
    const std::string_view photo = StemOf(sidecar);
    if (ExtensionStart(photo) != std::string_view::npos) {
        const auto found = groups.find(StemOf(photo));
        if (found != groups.end() &&
            std::any_of(found->second.photos.begin(), found->second.photos.end(),
                        [&](std::size_t i) { return sys::SamePath(paths[i], photo); })) {
            return &found->second;
        }
    }
    const auto found = groups.find(photo);
    return found != groups.end() ? &found->second : nullptr;
}

}  // namespace

bool MayJoinUnit(std::string_view path) {
    const std::string_view extension = ExtensionOf(path);
    return IsSidecarExtension(extension) || IsRawExtension(extension) ||
           IsVideoExtension(extension);
}

bool IsSidecarExtension(std::string_view extension) {
    static constexpr std::array<std::string_view, 3> kSidecars = {".aae", ".thm", ".xmp"};
    static_assert(std::is_sorted(kSidecars.begin(), kSidecars.end()));
    return IsOneOf(extension, kSidecars);
}

bool IsRawExtension(std::string_view extension) {
    static constexpr std::array<std::string_view, 17> kRaws = {
        ".3fr", ".arw", ".cr2", ".cr3", ".dng", ".erf", ".mrw", ".nef", ".nrw",
        ".orf", ".pef", ".raf", ".rw2", ".sr2", ".srf", ".srw", ".x3f"};
    static_assert(std::is_sorted(kRaws.begin(), kRaws.end()));
    return IsOneOf(extension, kRaws);
}

ShotGrouping GroupShots(const std::vector<std::string_view>& paths,
                        std::span<const std::int64_t> times) {
    ShotGrouping grouping;
    grouping.unitOf.assign(paths.size(), -1);
    if (!AnySidecarOrRaw(paths)) {
        return grouping;  // the common case costs one look at each extension
    }
    Groups groups;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string_view extension = ExtensionOf(paths[i]);
        if (paths[i].empty() || extension.empty() || IsSidecarExtension(extension)) {
            continue;
        }
        Group& group = groups[StemOf(paths[i])];
        if (IsVideoExtension(extension)) {
            group.videos.push_back(i);
            continue;
        }
        group.photos.push_back(i);
        group.others += IsRawExtension(extension) ? 0 : 1;
    }
    for (auto& [stem, group] : groups) {
        SettleVideos(group, paths, times);
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!IsSidecarExtension(ExtensionOf(paths[i]))) {
            continue;
        }
        if (Group* group = GroupOfSidecar(groups, paths, paths[i])) {
            group->sidecars.push_back(i);
        }
    }
    // Units in the order of their first photos, so that the same folder always groups the same way.
    std::vector<const Group*> units;
    for (const auto& [stem, group] : groups) {
        if (group.others <= 1 &&
            group.photos.size() + group.videos.size() + group.sidecars.size() >= 2) {
            units.push_back(&group);
        }
    }
    std::sort(units.begin(), units.end(),
              [](const Group* a, const Group* b) { return a->photos.front() < b->photos.front(); });
    for (const Group* group : units) {
        ShotUnit& unit = grouping.units.emplace_back();
        unit.members = group->photos;
        unit.photoCount = group->photos.size();
        unit.members.insert(unit.members.end(), group->videos.begin(), group->videos.end());
        unit.members.insert(unit.members.end(), group->sidecars.begin(), group->sidecars.end());
        for (const std::size_t member : unit.members) {
            grouping.unitOf[member] = static_cast<int>(grouping.units.size() - 1);
        }
    }
    return grouping;
}
