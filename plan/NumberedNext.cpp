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
