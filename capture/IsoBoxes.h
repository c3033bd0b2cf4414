#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

// The boxes (atoms) of an ISO base media file: MP4, QuickTime MOV, HEIF and AVIF. Only what is
// asked for is read from the disk; the media data itself never is. Every reading is bounded: a
// file gives up at most kBoxLimit box headers, however its boxes are nested or sized, and the
// callers read payloads up to limits of their own, along paths of fixed depth.
namespace capture {

// Where a box's payload lies in its file: [start, end).
struct BoxSpan {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
};

class BoxFile {
public:
    explicit BoxFile(const std::string& path);

    // The whole file as the span the top-level boxes lie in; nothing when it cannot be read.
    std::optional<BoxSpan> Whole();

    // The payload of the first box of type (four characters) lying directly in within; nothing
    // when there is none, or when a box on the way overruns within.
    std::optional<BoxSpan> Find(const BoxSpan& within, const char* type);

    // The payload of the box that begins at at, inside within, and its type; also where the next
    // box begins. Nothing when no whole box begins there, or when the file has given up
    // kBoxLimit box headers already.
    struct Found {
        std::string type;
        BoxSpan payload;
        std::uint64_t next = 0;
    };
    std::optional<Found> BoxAt(std::uint64_t at, const BoxSpan& within);

    // Up to limit bytes of span; nothing when it is longer, or cannot be read.
    std::optional<std::string> Read(const BoxSpan& span, std::uint64_t limit);

    // More boxes than any camera's file holds on the paths read (a movie's tracks and a few
    // dozen metadata items): a file of tiny boxes stops here rather than keep the plan waiting.
    static constexpr int kBoxLimit = 10000;

private:
    std::ifstream in;
    int boxesLeft = kBoxLimit;
};

// Big-endian numbers in bytes at offset; 0 when they do not fit.
std::uint64_t ReadBigEndian(const std::string& bytes, std::size_t offset, std::size_t length);

}  // namespace capture
