#pragma once

#include <string_view>
#include <vector>

// Files that belong together and get one new base name: a photo with its sidecars (IMG_1.xmp,
// IMG_1.THM, IMG_1.AAE, also IMG_1.JPG.xmp) and the RAW and JPEG files of one shot (IMG_1.CR2
// with IMG_1.JPG). Members lie in one folder and share the base name under the path syntax's
// letter-case rule (sys::SamePath).

// Whether extension (with its dot, any letter case) is that of a sidecar file.
bool IsSidecarExtension(std::string_view extension);
// Whether extension (with its dot, any letter case) is that of a camera's RAW file.
bool IsRawExtension(std::string_view extension);

struct ShotUnit {
    // Indexes of the unit's files: its photos in the order given, then its sidecars.
    std::vector<std::size_t> members;
};

struct ShotGrouping {
    std::vector<ShotUnit> units;
    // For each path given, the index of its unit in units, or -1 for a file that stands alone.
    std::vector<int> unitOf;
};

// Groups files into units. paths holds full paths, oldest first; an empty view is no file. A base
// name shared by two photos of which neither is RAW (IMG_1.JPG and IMG_1.PNG) makes no unit: its
// sidecars could belong to either. No failure: what cannot be grouped stands alone.
ShotGrouping GroupShots(const std::vector<std::string_view>& paths);
