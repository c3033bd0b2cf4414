#include "plan/ShotUnits.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "sys/PathSyntax.h"

namespace {

// What an extension makes of a file in a unit.
enum class UnitRole { None, Sidecar, Raw, Video };

// Every listed extension is a dot and three characters: four bytes, compared at once.
using ExtensionKey = std::array<char, 4>;

constexpr ExtensionKey KeyOf(std::string_view extension) {
    return {extension[0], extension[1], extension[2], extension[3]};
}

struct RoleOfExtension {
    ExtensionKey extension;  // lowercase, with its dot
    UnitRole role;
};

// Sorted by extension, so that each file of a plan costs one search.
constexpr std::array<RoleOfExtension, 22> kUnitExtensions = {{
    {KeyOf(".3fr"), UnitRole::Raw},   {KeyOf(".aae"), UnitRole::Sidecar},
    {KeyOf(".arw"), UnitRole::Raw},   {KeyOf(".cr2"), UnitRole::Raw},
    {KeyOf(".cr3"), UnitRole::Raw},   {KeyOf(".dng"), UnitRole::Raw},
    {KeyOf(".erf"), UnitRole::Raw},   {KeyOf(".mov"), UnitRole::Video},
    {KeyOf(".mp4"), UnitRole::Video}, {KeyOf(".mrw"), UnitRole::Raw},
    {KeyOf(".nef"), UnitRole::Raw},   {KeyOf(".nrw"), UnitRole::Raw},
    {KeyOf(".orf"), UnitRole::Raw},   {KeyOf(".pef"), UnitRole::Raw},
    {KeyOf(".raf"), UnitRole::Raw},   {KeyOf(".rw2"), UnitRole::Raw},
    {KeyOf(".sr2"), UnitRole::Raw},   {KeyOf(".srf"), UnitRole::Raw},
    {KeyOf(".srw"), UnitRole::Raw},   {KeyOf(".thm"), UnitRole::Sidecar},
    {KeyOf(".x3f"), UnitRole::Raw},   {KeyOf(".xmp"), UnitRole::Sidecar},
}};
static_assert(std::is_sorted(kUnitExtensions.begin(), kUnitExtensions.end(),
                             [](const RoleOfExtension& a, const RoleOfExtension& b) {
                                 return a.extension < b.extension;
                             }));

// The role of extension in any letter case, folded as sys::FoldCase folds (ASCII letters only).
UnitRole RoleOf(std::string_view extension) {
    ExtensionKey key{};
    if (extension.size() != key.size()) {
        return UnitRole::None;
    }
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = extension[i];
        key[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    const auto found =
        std::lower_bound(kUnitExtensions.begin(), kUnitExtensions.end(), key,
                         [](const RoleOfExtension& listed, const ExtensionKey& wanted) {
                             return listed.extension < wanted;
                         });
    return found != kUnitExtensions.end() && found->extension == key ? found->role : UnitRole::None;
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
    return RoleOf(extension) == UnitRole::Video;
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
    return RoleOf(ExtensionOf(path)) != UnitRole::None;
}

bool IsSidecarExtension(std::string_view extension) {
    return RoleOf(extension) == UnitRole::Sidecar;
}

bool IsRawExtension(std::string_view extension) {
    return RoleOf(extension) == UnitRole::Raw;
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
