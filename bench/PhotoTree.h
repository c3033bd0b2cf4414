#pragma once

#include <string>

// The photos the capture-time benchmarks plan: 10,000 small JPEGs with 8 KB thumbnails, as
// cameras write them, in 10 folders of 1,000 (f00/IMG_00000.JPG ...), each taken a second after
// the one before and modified a second earlier, so that the two orders differ.
constexpr int kPhotoTreeFiles = 10000;

// Writes the photos into root (an existing, empty folder on POSIX paths: '/' separates).
void WritePhotoTree(const std::string& root);
