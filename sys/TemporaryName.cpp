/*
 * Builds a temporary's name and takes the process number back out of it, so both functions must
 * keep to one layout.
 */
#include "sys/TemporaryName.h"

#include "sys/Text.h"

namespace sys {

namespace {

constexpr std::string_view kEnding = ".tmp";

}  // namespace

std::string TemporaryName(std::string_view name, unsigned long pid) {
    std::string temporary = ".";
    temporary.append(name);
    temporary.push_back('.');
    temporary.append(std::to_string(pid));
    temporary.append(kEnding);
    return temporary;
}

std::optional<unsigned long> TemporaryWriter(std::string_view entry, std::string_view name) {
    // For the name "a.ini" and the entry ".a.ini.42.tmp", prefix is 7 and the digits are the 13 -
    // 7 - 4 = 2 characters "42".
    const std::size_t prefix = 1 + name.size() + 1;
    // The length test comes first: it keeps the indexes after it in range and leaves at least one
    // digit's place.
    if (entry.size() <= prefix + kEnding.size() || entry[0] != '.' ||
        entry.substr(1, name.size()) != name || entry[prefix - 1] != '.' ||
        entry.substr(entry.size() - kEnding.size()) != kEnding) {
        return std::nullopt;
    }
    const std::string_view digits = entry.substr(prefix, entry.size() - prefix - kEnding.size());
    return DecimalNumber(digits);
}

}  // namespace sys
