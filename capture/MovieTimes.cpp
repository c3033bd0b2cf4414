#include "capture/MovieTimes.h"

#include <algorithm>

#include "capture/IsoBoxes.h"

namespace capture {

namespace {

constexpr std::uint64_t kMetadataLimit = 1
                                         << 20;  // keys and values of a phone: a few hundred bytes
constexpr std::uint32_t kUtf8 = 1;               // the data atom's type of a UTF-8 text
const char* const kCreationKey = "com.apple.quicktime.creationdate";
const char* const kModelKey = "com.apple.quicktime.model";
constexpr std::uint64_t kTextLimit = 4096;  // a user data text: a model's name

std::uint64_t HeaderCreation(BoxFile& file, const BoxSpan& movie) {
    const auto header = file.Find(movie, "mvhd");
    if (!header) {
        return 0;
    }
    const auto bytes = file.Read({header->start, std::min(header->end, header->start + 12)}, 12);
    if (!bytes || bytes->empty()) {
        return 0;
    }
    const bool wide = (*bytes)[0] == 1;  // version 1 holds 64-bit times
    return wide ? ReadBigEndian(*bytes, 4, 8) : ReadBigEndian(*bytes, 4, 4);
}

// The 1-based index of key in a keys atom; 0 when it is not there.
std::uint32_t KeyIndex(const std::string& keys, const std::string& key) {
    const std::uint64_t count = ReadBigEndian(keys, 4, 4);
    std::size_t at = 8;
    for (std::uint32_t index = 1; index <= count && at + 8 <= keys.size(); ++index) {
        const std::uint64_t size = ReadBigEndian(keys, at, 4);
        if (size < 8 || size > keys.size() - at) {
            return 0;
        }
        if (keys.compare(at + 8, size - 8, key) == 0) {
            return index;
        }
        at += size;
    }
    return 0;
}

// The text of the item of index in an ilst atom: its data atom of UTF-8 text.
std::optional<std::string> ItemText(const std::string& list, std::uint32_t index) {
    std::size_t at = 0;
    while (at + 8 <= list.size()) {
        const std::uint64_t size = ReadBigEndian(list, at, 4);
        if (size < 8 || size > list.size() - at) {
            return std::nullopt;
        }
        // An item: its key index as its type, then a data atom (size, "data", type, locale, value).
        if (ReadBigEndian(list, at + 4, 4) == index && size >= 24 &&
            list.compare(at + 12, 4, "data") == 0 && ReadBigEndian(list, at + 16, 4) == kUtf8) {
            const std::uint64_t dataSize = std::min(ReadBigEndian(list, at + 8, 4), size - 8);
            return dataSize >= 16 ? std::optional(list.substr(at + 24, dataSize - 16))
                                  : std::nullopt;
        }
        at += size;
    }
    return std::nullopt;
}

// The text of key among the keyed items of the meta atom directly in within.
std::optional<std::string> KeyedText(BoxFile& file, const BoxSpan& within, const char* key) {
    auto meta = file.Find(within, "meta");
    if (!meta) {
        return std::nullopt;
    }
    // QuickTime's meta atom holds its atoms at once; ISO's begins with a version and flags.
    const auto first = file.Read({meta->start, std::min(meta->end, meta->start + 8)}, 8);
    if (first && first->size() == 8 && first->compare(4, 4, "hdlr") != 0) {
        meta->start += 4;
    }
    const auto keysAt = file.Find(*meta, "keys");
    const auto listAt = file.Find(*meta, "ilst");
    if (!keysAt || !listAt) {
        return std::nullopt;
    }
    const auto keys = file.Read(*keysAt, kMetadataLimit);
    const auto list = file.Read(*listAt, kMetadataLimit);
    if (!keys || !list) {
        return std::nullopt;
    }
    const std::uint32_t index = KeyIndex(*keys, key);
    return index == 0 ? std::nullopt : ItemText(*list, index);
}

// The text of key among the movie's keyed items: Apple's devices put their keys in the movie's
// meta atom; ffmpeg, asked to keep them (-movflags use_metadata_tags), in the meta atom of the
// movie's user data.
std::optional<std::string> MovieKeyText(BoxFile& file, const BoxSpan& movie, const char* key) {
    if (auto text = KeyedText(file, movie, key)) {
        return text;
    }
    const auto userData = file.Find(movie, "udta");
    return userData ? KeyedText(file, *userData, key) : std::nullopt;
}

std::optional<std::string> StatedCreation(BoxFile& file, const BoxSpan& movie) {
    return MovieKeyText(file, movie, kCreationKey);
}

// A QuickTime user data text atom (©mod): its text's 16-bit length and language, then the text.
std::optional<std::string> UserDataText(BoxFile& file, const BoxSpan& userData, const char* type) {
    const auto atom = file.Find(userData, type);
    const auto bytes = atom ? file.Read(*atom, kTextLimit) : std::nullopt;
    if (!bytes || bytes->size() < 4) {
        return std::nullopt;
    }
    const std::uint64_t length =
        std::min<std::uint64_t>(ReadBigEndian(*bytes, 0, 2), bytes->size() - 4);
    return bytes->substr(4, length);
}

std::string WithoutTrailingBlanks(std::string text) {
    text.erase(text.find_last_not_of(std::string(" \0", 2)) + 1);
    return text;
}

// The model Apple's key names, else a QuickTime camera's ©mod atom in the user data.
std::string DeviceModel(BoxFile& file, const BoxSpan& movie) {
    auto model = MovieKeyText(file, movie, kModelKey);
    if (!model) {
        const auto userData = file.Find(movie, "udta");
        model = userData ? UserDataText(file, *userData, "\xa9mod") : std::nullopt;
    }
    return model ? WithoutTrailingBlanks(std::move(*model)) : std::string();
}

}  // namespace

std::optional<MovieTimes> ReadMovieTimes(const std::string& path) {
    BoxFile file(path);
    const auto whole = file.Whole();
    if (!whole) {
        return std::nullopt;
    }
    const auto movie = file.Find(*whole, "moov");
    if (!movie) {
        return std::nullopt;
    }
    return MovieTimes{StatedCreation(file, *movie), HeaderCreation(file, *movie),
                      DeviceModel(file, *movie)};
}

}  // namespace capture
