#include "capture/TakeoutJson.h"

#include <array>
#include <fstream>

namespace capture {

namespace {

constexpr int kDeepest = 64;
// The last second of year 9999, UTC.
constexpr std::int64_t kLastSecond = 253402300799LL;

// A JSON reader that checks the whole document and keeps one value: the photo's timestamp.
class TakeoutReader {
public:
    explicit TakeoutReader(std::string_view text) : text(text) {}

    std::optional<std::int64_t> Read() {
        SkipBlanks();
        if (!Value(0, Where::Top)) {
            return std::nullopt;
        }
        SkipBlanks();
        if (at != text.size()) {
            return std::nullopt;
        }
        return timestamp;
    }

private:
    // Where a value lies, as far as the timestamp is concerned.
    enum class Where { Top, TakenTime, Timestamp, Elsewhere };

    void SkipBlanks() {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) {
            ++at;
        }
    }

    bool Take(char c) {
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }

    bool Word(std::string_view word) {
        if (text.substr(at, word.size()) != word) {
            return false;
        }
        at += word.size();
        return true;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    static bool IsHex(char c) {
        return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }

    // A string, its bytes (escapes other than \uXXXX kept as the character they stand for; a
    // \u escape as '?', since no name or number of interest holds one) into value.
    bool String(std::string& value) {
        if (!Take('"')) {
            return false;
        }
        while (at < text.size()) {
            const char c = text[at++];
            if (c == '"') {
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                return false;
            }
            if (c != '\\') {
                value += c;
                continue;
            }
            if (at >= text.size()) {
                return false;
            }
            const char escaped = text[at++];
            static constexpr std::string_view kSimple = "\"\\/bfnrt";
            if (kSimple.find(escaped) != std::string_view::npos) {
                value += escaped;
            } else if (escaped == 'u') {
                for (int i = 0; i < 4; ++i) {
                    if (at >= text.size() || !IsHex(text[at++])) {
                        return false;
                    }
                }
                value += '?';
            } else {
                return false;
            }
        }
        return false;
    }

    // A number as JSON writes it; its text into value.
    bool Number(std::string& value) {
        const std::size_t start = at;
        Take('-');
        if (Take('0')) {
        } else if (at < text.size() && IsDigit(text[at])) {
            while (at < text.size() && IsDigit(text[at])) {
                ++at;
            }
        } else {
            return false;
        }
        if (Take('.')) {
            if (at >= text.size() || !IsDigit(text[at])) {
                return false;
            }
            while (at < text.size() && IsDigit(text[at])) {
                ++at;
            }
        }
        if (Take('e') || Take('E')) {
            if (!Take('+')) {
                Take('-');
            }
            if (at >= text.size() || !IsDigit(text[at])) {
                return false;
            }
            while (at < text.size() && IsDigit(text[at])) {
                ++at;
            }
        }
        value.assign(text.substr(start, at - start));
        return true;
    }

    // The timestamp digits, as seconds; a text of anything else (a sign, a fraction) is no time.
    void KeepTimestamp(const std::string& digits) {
        if (digits.empty() || digits.size() > 12) {
            return;
        }
        std::int64_t seconds = 0;
        for (const char c : digits) {
            if (!IsDigit(c)) {
                return;
            }
            seconds = seconds * 10 + (c - '0');
        }
        if (seconds > 0 && seconds <= kLastSecond) {
            timestamp = seconds;
        }
    }

    bool Object(int depth, Where where) {
        ++at;  // the brace
        SkipBlanks();
        if (Take('}')) {
            return true;
        }
        while (true) {
            SkipBlanks();
            std::string name;
            if (!String(name)) {
                return false;
            }
            SkipBlanks();
            if (!Take(':')) {
                return false;
            }
            SkipBlanks();
            Where inner = Where::Elsewhere;
            if (where == Where::Top && name == "photoTakenTime") {
                inner = Where::TakenTime;
            } else if (where == Where::TakenTime && name == "timestamp") {
                inner = Where::Timestamp;
            }
            if (!Value(depth + 1, inner)) {
                return false;
            }
            SkipBlanks();
            if (Take('}')) {
                return true;
            }
            if (!Take(',')) {
                return false;
            }
        }
    }

    bool Array(int depth) {
        ++at;  // the bracket
        SkipBlanks();
        if (Take(']')) {
            return true;
        }
        while (true) {
            SkipBlanks();
            if (!Value(depth + 1, Where::Elsewhere)) {
                return false;
            }
            SkipBlanks();
            if (Take(']')) {
                return true;
            }
            if (!Take(',')) {
                return false;
            }
        }
    }

    bool Value(int depth, Where where) {
        if (depth > kDeepest || at >= text.size()) {
            return false;
        }
        const char c = text[at];
        if (c == '{') {
            // Only an object of the top level, or its photoTakenTime, holds what is looked for.
            return Object(
                depth, where == Where::Top || where == Where::TakenTime ? where : Where::Elsewhere);
        }
        if (c == '[') {
            return Array(depth);
        }
        if (where == Where::Top) {
            return false;  // Takeout's document is an object
        }
        std::string scalar;
        if (c == '"'                 ? String(scalar)
            : c == '-' || IsDigit(c) ? Number(scalar)
                                     : Word("true") || Word("false") || Word("null")) {
            if (where == Where::Timestamp) {
                KeepTimestamp(scalar);
            }
            return true;
        }
        return false;
    }

    std::string_view text;
    std::size_t at = 0;
    std::optional<std::int64_t> timestamp;
};

}  // namespace

std::optional<std::int64_t> TakeoutTakenTime(std::string_view text) {
    return TakeoutReader(text).Read();
}

std::optional<std::int64_t> ReadTakeoutTakenTime(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::string text(kLargestTakeoutJson + 1, '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    const auto read = static_cast<std::size_t>(stream.gcount());
    if (read > kLargestTakeoutJson || stream.bad()) {
        return std::nullopt;
    }
    text.resize(read);
    return TakeoutTakenTime(text);
}

std::optional<std::string_view> TakeoutPhotoName(std::string_view jsonName) {
    // The longest first: each ends in the shorter ".json".
    static constexpr std::array<std::string_view, 3> kEndings{".supplemental-metadata.json",
                                                              ".supplemental-metad.json", ".json"};
    for (const std::string_view ending : kEndings) {
        if (jsonName.size() > ending.size() &&
            jsonName.substr(jsonName.size() - ending.size()) == ending) {
            return jsonName.substr(0, jsonName.size() - ending.size());
        }
    }
    return std::nullopt;
}

}  // namespace capture
