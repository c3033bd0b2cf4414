#pragma once

#include <string>

#include "plan/ClockShift.h"
#include "plan/DateFolders.h"
#include "plan/NameFormat.h"
#include "plan/NamePattern.h"

// How a plan is made: the user's options, from the window's settings or the tool's command line.

inline constexpr int kAllSubfolders = 255;  // the source folder and 254 levels below it
inline constexpr int kFolderOnly = 1;       // only the files lying directly in the source folder

// Where a file's time comes from.
enum class TimeSource {
    Modified,  // the file's modification time
    Capture,   // the time the photo or video says it was taken, else the modification time
};

// How a video's movie header time is read when it states no local time of its own.
enum class VideoTime {
    Utc,    // as its format says
    Local,  // as the camera's local clock, which many cameras write there
};

// How a new name is made besides its date: the form, the user's texts around it, the digits.
struct NamingOptions {
    NameFormat format = NameFormat::Stamp;
    std::string prefix{};  // before the base name: checked by CheckAffix (NameParts.h)
    std::string suffix{};  // after the base name, before the extension: checked alike
    int digits = 0;        // a number's least width, 2-7; 0: the format's own (DigitsOf)
    DateFolders folders = DateFolders::None;  // the date folders the files are put in
    // The tool's patterns (NamePattern.h), each empty when not given. A name pattern makes the
    // whole base name (format, prefix, suffix and keeping the old name give way to it); a folder
    // pattern takes the date folders' place.
    NamePattern namePattern{};
    NamePattern folderPattern{};
};

struct PlanOptions {
    bool keepName = false;       // the new name keeps the old base name after an underscore
    int depth = kAllSubfolders;  // how deep folders are searched: kAllSubfolders or kFolderOnly
    bool showFullPath = false;   // rows show the new name with its folder, not the name alone
    TimeSource timeSource = TimeSource::Modified;
    bool pairs = true;  // sidecars and RAW+JPEG pairs take their photo's name (ShotUnits.h)
    VideoTime videoTime = VideoTime::Utc;
    NamingOptions naming{};
    ClockShifts shifts{};  // added to the files' times before they are named
};

// The depth that the subfolders option stands for. No failure.
constexpr int SearchDepth(bool subfolders) {
    return subfolders ? kAllSubfolders : kFolderOnly;
}
