#pragma once

#include <optional>
#include <string>
#include <string_view>

// The names of the temporaries a file's replacement writes beside it. A name says whose it is,
// so that a later writer can tell a temporary whose process has ended from one still written.
namespace sys {

// ".NAME.PID.tmp": the temporary that process pid writes for the file named name.
std::string TemporaryName(std::string_view name, unsigned long pid);

// The process that wrote entry as a temporary for the file named name; nothing when entry is
// not such a temporary.
std::optional<unsigned long> TemporaryWriter(std::string_view entry, std::string_view name);

}  // namespace sys
