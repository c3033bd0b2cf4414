/*
 * Builds and recognises the temporary names of folders, a fixed start followed by process id,
 * hyphen and count; both functions share that start so that they agree.
 */
#include "sys/MadeFolders.h"

#include "sys/PathSyntax.h"
#include "sys/Process.h"

namespace sys {

namespace {

constexpr std::string_view kTemporaryStart = ".veltrane-folder-";

}  // namespace

std::string FolderTemporaryName(const std::string& parent, unsigned long count) {
    return JoinPath(parent, std::string(kTemporaryStart) + std::to_string(CurrentProcessId()) +
                                "-" + std::to_string(count));
}

// ".veltrane-folder-12-3" passes; the bare start, or any letter after it, does not.
bool IsFolderTemporaryName(std::string_view name) {
    return name.starts_with(kTemporaryStart) && name.size() > kTemporaryStart.size() &&
           name.find_first_not_of("0123456789-", kTemporaryStart.size()) == std::string_view::npos;
}

}  // namespace sys
