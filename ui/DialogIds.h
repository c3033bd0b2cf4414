#pragma once

// Control ids of the main window, as its layout numbers them.
namespace ids {

inline constexpr int kRun = 1;
inline constexpr int kCancel = 2;
inline constexpr int kDestinationList = 1004;
inline constexpr int kSourceLabel = 1005;
inline constexpr int kSourceList = 1006;
inline constexpr int kDestinationLabel = 1007;
inline constexpr int kDestinationBrowse = 1008;
inline constexpr int kSettings = 1024;
inline constexpr int kSourceBrowse = 1025;
inline constexpr int kFileList = 1027;
inline constexpr int kFullPath = 1028;
inline constexpr int kArrow = 134;

}  // namespace ids
