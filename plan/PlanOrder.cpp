/*
 * Orders scan items by time and then by full path, working on the folder and name pieces in place
 * so that sorting a large pass builds no path strings.
 */
#include "plan/PlanOrder.h"

#include <algorithm>
#include <string_view>

int ComparePaths(const PassState& pass, const ScanItem& a, const ScanItem& b) {
    const std::string_view folderA = pass.folders[a.folder];
    const std::string_view folderB = pass.folders[b.folder];
    if (a.folder == b.folder) {
        return std::string_view(a.name).compare(b.name);
    }
    // The paths compare as the folder and the name written one after the other.
    const std::size_t common = std::min(folderA.size(), folderB.size());
    // Only the length both folders share is compared here; a difference within it settles the
    // order whatever the names are.
    if (const int order = folderA.substr(0, common).compare(folderB.substr(0, common))) {
        return order;
    }
    const std::string_view nameA(a.name);
    const std::string_view nameB(b.name);
    // One folder begins with the other, so the shorter one's name runs against the rest of the
    // longer folder: for "a/" + "c.jpg" and "a/b/" + "x.jpg", "c." meets "b/" and the first path
    // sorts later.
    if (folderA.size() < folderB.size()) {
        const std::string_view restB = folderB.substr(common);
        const int order = nameA.substr(0, restB.size()).compare(restB);
        return order != 0 ? order
                          : nameA.substr(std::min(restB.size(), nameA.size())).compare(nameB);
    }
    const std::string_view restA = folderA.substr(common);
    const int order = restA.compare(nameB.substr(0, restA.size()));
    return order != 0 ? order : nameA.compare(nameB.substr(std::min(restA.size(), nameB.size())));
}

bool PlansBefore(const PassState& pass, const ScanItem& a, const ScanItem& b) {
    if (a.time.time != b.time.time) {
        return a.time.time < b.time.time;
    }
    if (a.time.nanoseconds != b.time.nanoseconds) {
        return a.time.nanoseconds < b.time.nanoseconds;
    }
    return ComparePaths(pass, a, b) < 0;
}
