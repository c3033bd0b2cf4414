/*
 * Decides whether two paths hold equal bytes, trying the cheap answers first. Status rules out
 * non-files and different sizes, a shared identity proves equality without reading, and only then
 * are both streams compared block by block.
 */
#include "sys/FileContents.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include "sys/FileSystem.h"

namespace sys {

namespace {

struct FileCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using FileStream = std::unique_ptr<std::FILE, FileCloser>;

bool SameBytes(std::FILE* a, std::FILE* b) {
    std::array<char, 1 << 16> bytesOfA{};
    std::array<char, 1 << 16> bytesOfB{};
    for (;;) {
        const std::size_t gotA = std::fread(bytesOfA.data(), 1, bytesOfA.size(), a);
        const std::size_t gotB = std::fread(bytesOfB.data(), 1, bytesOfB.size(), b);
        if (gotA != gotB || std::memcmp(bytesOfA.data(), bytesOfB.data(), gotA) != 0) {
            return false;
        }
        // A short block means the end or an error, so equality needs both streams at their end
        // without error. Files of exactly 65536 bytes take a second round that reads 0.
        if (gotA < bytesOfA.size()) {
            return std::ferror(a) == 0 && std::ferror(b) == 0 && std::feof(a) != 0 &&
                   std::feof(b) != 0;
        }
    }
}

}  // namespace

bool SameContents(const std::string& a, const std::string& b) {
    const auto statusOfA = StatusOf(a);
    const auto statusOfB = StatusOf(b);
    if (!statusOfA || !statusOfB || !statusOfA->isFile || !statusOfB->isFile ||
        statusOfA->size != statusOfB->size) {
        return false;
    }
    const auto identityOfA = IdentityOf(a);
    // Two empty optionals compare equal, so identityOfA must hold a value first.
    if (identityOfA && identityOfA == IdentityOf(b)) {
        return true;
    }
    const FileStream streamOfA(std::fopen(a.c_str(), "rb"));
    const FileStream streamOfB(std::fopen(b.c_str(), "rb"));
    return streamOfA && streamOfB && SameBytes(streamOfA.get(), streamOfB.get());
}

}  // namespace sys
