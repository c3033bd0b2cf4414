// libFuzzer's entry for the table reader: each input is a table file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/fuzz/TableCheck.h"

namespace {

// One file per fuzzing process, in the temporary folder, removed when the process ends.
const std::string& TablePath() {
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        return std::string(folder != nullptr ? folder : "/tmp") + "/veltrane-table-fuzz-" +
               std::to_string(::getpid()) + ".csv";
    }();
    // Registered after path is made, so it runs before path goes.
    static const bool removedAtExit = std::atexit([] { std::remove(path.c_str()); }) == 0;
    (void)removedAtExit;
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string failure = fuzz_checks::CheckTable(text, TablePath());
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
