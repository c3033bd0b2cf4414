/*
 * Builds a numbered entry's path for a given number, or compares one with a path piece by piece;
 * both apply the same length limit, so they agree.
 */
#include "plan/NumberedNext.h"

#include "plan/NameFormat.h"

namespace {

constexpr std::size_t kLongestFileName = 255;  // bytes, on every file system a run names

}  // namespace

std::optional<std::string> PathWithNumber(const NumberedNext& next, std::int64_t number) {
    std::string name = next.before + NumberedBase(next.key, number, next.digits) + next.after;
    if (name.size() > kLongestFileName) {
        return std::nullopt;
    }
    return next.folder + name;
}

bool GivesPath(const NumberedNext& next, std::int64_t number, std::string_view path) {
    const std::string base = NumberedBase(next.key, number, next.digits);
    const std::size_t nameSize = next.before.size() + base.size() + next.after.size();
    if (nameSize > kLongestFileName || path.size() != next.folder.size() + nameSize) {
        return false;
    }
    // The sizes already match, so four matching pieces in this order use up path exactly: folder
    // "a/" and a 17-byte name need 19 bytes.
    for (const std::string_view part :
         {std::string_view(next.folder), std::string_view(next.before), std::string_view(base),
          std::string_view(next.after)}) {
        if (!path.starts_with(part)) {
            return false;
        }
        path.remove_prefix(part.size());
    }
    return true;
}
