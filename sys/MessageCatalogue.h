#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A compiled message catalogue (a .mo file, as GNU gettext's msgfmt writes it, in UTF-8), read
// whole once: its keys stay UTF-8, its translations are turned into the code page's bytes as they
// are read, so that a translation can be shown beside a path.
namespace sys {

class MessageCatalogue {
public:
    // Nothing when the file is missing, cannot be read or is no catalogue; a catalogue whose
    // tables point outside the file is refused whole. No failure.
    static std::optional<MessageCatalogue> Read(const std::string& path);
    // The same from the bytes of such a file.
    static std::optional<MessageCatalogue> FromBytes(std::string_view bytes);

    // The translation of key; nothing when the catalogue has none (an empty one counts as none,
    // as msgfmt leaves untranslated messages out). A message with plural forms (msgid_plural) is
    // found by its singular key and gives its form number form, or its last where it has fewer.
    std::optional<std::string> Find(std::string_view key, std::size_t form = 0) const;
    std::size_t Size() const { return translations.size(); }

private:
    // Found by a key's view, with no string made for each lookup.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    std::unordered_map<std::string, std::vector<std::string>, KeyHash, std::equal_to<>>
        translations;
};

}  // namespace sys
