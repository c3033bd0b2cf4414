/*
 * Turns the wished languages into one language code and makes that language's catalogue the
 * translator. UseUsersLanguage lets ChooseLanguage ask for candidates through a callback that
 * reads each catalogue, and keeps what was read so that the chosen one can be installed without a
 * second read. Installing nothing clears the translator set before.
 */
#include "sys/Language.h"

#include <map>
#include <memory>

#include "sys/MessageCatalogue.h"
#include "sys/Translation.h"

namespace sys {

namespace {

// "ja_JP.UTF-8@x" and "ja-JP" as "ja_JP".
std::string LanguageCode(const std::string& name) {
    std::string code = name.substr(0, name.find_first_of(".@"));
    for (char& c : code) {
        c = c == '-' ? '_' : c;
    }
    return code;
}

}  // namespace

std::string ChooseLanguage(const std::vector<std::string>& wanted,
                           const std::function<bool(const std::string&)>& hasCatalogue) {
    for (const std::string& name : wanted) {
        const std::string code = LanguageCode(name);
        const std::string language = code.substr(0, code.find('_'));
        // "C.UTF-8" is caught here as well, since LanguageCode has already cut it to "C".
        if (language.empty() || code == "C" || code == "POSIX") {
            continue;
        }
        // Decided before hasCatalogue is asked, so "ja_JP" gives "ja" even with no catalogue
        // present.
        if (language == "ja") {
            return language;
        }
        // The fuller code goes first: "pt-BR" asks for "pt_BR" and then for "pt" before the next
        // wish gets its turn.
        if (hasCatalogue(code)) {
            return code;
        }
        if (hasCatalogue(language)) {
            return language;
        }
    }
    return "en";
}

namespace {

bool UseReadCatalogue(std::optional<MessageCatalogue> catalogue) {
    if (!catalogue) {
        SetTranslator({});
        return false;
    }
    // The lambda holds a share of the catalogue, which keeps it alive after this function returns,
    // for as long as the translator is in use.
    auto shared = std::make_shared<const MessageCatalogue>(std::move(*catalogue));
    SetTranslator(
        [shared](std::string_view key, std::size_t form) { return shared->Find(key, form); });
    return true;
}

}  // namespace

bool UseCatalogue(const std::string& path) {
    return UseReadCatalogue(MessageCatalogue::Read(path));
}

std::string UseUsersLanguage(const std::optional<std::string>& option) {
    const std::vector<std::string> wanted = option ? std::vector{*option} : UserLanguages();
    // Each catalogue tried is read once: the one chosen is the one used.
    std::map<std::string, std::optional<MessageCatalogue>> read;
    const auto readOnce = [&read](const std::string& code) -> std::optional<MessageCatalogue>& {
        auto found = read.find(code);
        if (found == read.end()) {
            // A failed read is stored too, as an empty optional, so it is not tried again.
            found = read.emplace(code, MessageCatalogue::Read(CataloguePath(code))).first;
        }
        return found->second;
    };
    const std::string language = ChooseLanguage(
        wanted, [&readOnce](const std::string& code) { return readOnce(code).has_value(); });
    // For "ja", or "en" as the fallback, this may be the first read, and finding no catalogue is
    // then an ordinary result. Moving out of the map is possible because no code is looked up
    // afterwards.
    UseReadCatalogue(std::move(readOnce(language)));
    return language;
}

}  // namespace sys
