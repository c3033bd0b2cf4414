#pragma once

#include <mutex>
#include <optional>

// exiv2's process-wide set-up, done once before any thread reads a file with it, and the guard
// its XMP reading needs on several threads.
namespace capture {

// Mutes exiv2's log (a broken file is an answer here, not a message), sets up its XMP parser
// with the lock exiv2 asks for when XMP is read on several threads, and switches HEIF, AVIF and
// CR3 reading on. Safe to call again and from any thread; the first call must come before the
// first reading thread starts, as the XMP toolkit's own set-up is not safe to race.
void PrepareExiv2();

// Held by a thread while exiv2 reads a file's metadata, which parses its XMP: the same lock as
// exiv2's (taken again inside when it registers a namespace). exiv2 takes that lock only around
// its namespace changes, and two XMP packets parsed at once still fail now and then ("Schema
// namespace URI and prefix mismatch" from the toolkit), a file then read as having no XMP: so
// one file that may hold XMP (MayHoldXmp) is read at a time; JPEGs without go side by side.
class Exiv2Reading {
public:
    explicit Exiv2Reading(bool mayHoldXmp);

private:
    std::optional<std::unique_lock<std::recursive_mutex>> lock;
};

}  // namespace capture
