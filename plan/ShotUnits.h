#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Files that belong together and get one new base name: a photo with its sidecars (IMG_1.xmp,
// IMG_1.THM, IMG_1.AAE, also IMG_1.JPG.xmp) and the RAW and JPEG files of one shot (IMG_1.CR2
// with IMG_1.JPG), and a Live Photo (IMG_1.HEIC with the IMG_1.MOV taken with it). Members lie in
// one folder and share the base name under the path syntax's letter-case rule (sys::SamePath).

// Whether extension (with its dot, any letter case) is that of a sidecar file.
bool IsSidecarExtension(std::string_view extension);
// Whether extension (with its dot, any letter case) is that of a camera's RAW file.
bool IsRawExtension(std::string_view extension);

// Whether the file at path (or of that bare name) is a sidecar, a RAW file or a video, without
// which GroupShots makes no unit.
bool MayJoinUnit(std::string_view path);

struct ShotUnit {
    // Indexes of the unit's files: its photos in the order given, then a Live Photo's video, then
    // its sidecars.
    std::vector<std::size_t> members;
    // How many of members are photos, whose times name the unit.
    std::size_t photoCount = 0;
};

struct ShotGrouping {
    std::vector<ShotUnit> units;
    // For each path given, the index of its unit in units, or -1 for a file that stands alone.
    std::vector<int> unitOf;
};

// Groups files into units. paths holds full paths, oldest first; an empty view is no file. A base
// name shared by two photos of which neither is RAW (IMG_1.JPG and IMG_1.PNG) makes no unit: its
// sidecars could belong to either. times, when given, holds each file's time (all of one clock):
// a video (.MOV, .MP4) joins the one photo of its base name that is not RAW when their times lie
// at most 2 seconds apart; without times, or farther apart, it is a photo like any other. No
// failure: what cannot be grouped stands alone.
ShotGrouping GroupShots(const std::vector<std::string_view>& paths,
                        std::span<const std::int64_t> times = {});
