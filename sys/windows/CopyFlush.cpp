#include "sys/CopyFlush.h"

namespace sys {

// Flushing a whole volume takes administrator rights under Windows, so each copy is flushed as
// it is made (see FileOps.cpp) and nothing is left to do here.
struct CopyFlush::FileSystems {
    int watched = 0;
};

CopyFlush::CopyFlush() : fileSystems(std::make_unique<FileSystems>()) {}

CopyFlush::~CopyFlush() = default;

int CopyFlush::Watch(const std::string&) {
    fileSystems->watched = 1;
    return 0;
}

std::vector<int> CopyFlush::Flush() {
    return std::vector<int>(static_cast<std::size_t>(fileSystems->watched), 0);
}

}  // namespace sys
