/*
 * Looks sentences up through one process-wide translator and falls back to the program's own text
 * when none is installed or it lacks the key. FillIn is a separate step, run by the caller on the
 * sentence it got back, so a translation can place the arguments in its own order.
 */
#include "sys/Translation.h"

#include <utility>
#include <vector>

namespace sys {

namespace {

Translator& InstalledTranslator() {
    static Translator translator;
    return translator;
}

// The argument number of a "%N$" directive at pattern[i] (after the '%'), advancing i past the
// '$'; 0 when there is none.
std::size_t PositionAt(std::string_view pattern, std::size_t& i) {
    std::size_t end = i;
    std::size_t number = 0;
    while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9') {
        number = number * 10 + static_cast<std::size_t>(pattern[end] - '0');
        ++end;
    }
    // Digits without a '$' leave i where it was, so FillIn then sees a digit instead of 's' or 'd'
    // and keeps "%5d" as written.
    if (end == i || end >= pattern.size() || pattern[end] != '$') {
        return 0;
    }
    i = end + 1;
    return number;
}

}  // namespace

void SetTranslator(Translator translator) {
    InstalledTranslator() = std::move(translator);
}

std::string Translated(std::u8string_view key, std::string_view shown) {
    const Translator& translator = InstalledTranslator();
    if (!translator) {
        return std::string(shown);
    }
    const std::string_view bytes(reinterpret_cast<const char*>(key.data()), key.size());
    std::optional<std::string> translation = translator(bytes, 0);
    // Only a missing translation falls back to shown; an empty string from the translator would be
    // returned as it is.
    return translation ? std::move(*translation) : std::string(shown);
}

std::string TranslatedPlural(std::u8string_view key, std::string_view shown,
                             std::string_view shownPlural, long long count) {
    // Zero and negative counts take the second form. The count only picks the sentence; putting
    // the number into it is left to the caller.
    const std::size_t form = count == 1 ? 0 : 1;
    const Translator& translator = InstalledTranslator();
    const std::string_view bytes(reinterpret_cast<const char*>(key.data()), key.size());
    std::optional<std::string> translation = translator ? translator(bytes, form) : std::nullopt;
    return translation ? std::move(*translation) : std::string(form == 0 ? shown : shownPlural);
}

std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> values(args);
    std::string text;
    std::size_t next = 0;
    // With arguments "a" and "b", "%2$s/%1$s" takes index 1, copies the slash, then takes index 0,
    // giving "b/a".
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 >= pattern.size()) {
            text += pattern[i];
            continue;
        }
        if (pattern[i + 1] == '%') {
            text += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        const std::size_t position = PositionAt(pattern, j);
        const std::size_t index = position > 0 ? position - 1 : next;
        const bool directive = j < pattern.size() && (pattern[j] == 's' || pattern[j] == 'd');
        if (!directive || index >= values.size()) {
            // Only the '%' is copied and next stays put; the following rounds copy the rest as
            // ordinary characters.
            text += pattern[i];
            continue;
        }
        // The argument goes straight to the result and is not scanned again, so a '%' in a file
        // name stays as it is.
        text += values[index];
        // A plain %s after a numbered directive goes on from that number: after "%1$s" it takes
        // the second argument.
        next = index + 1;
        i = j;
    }
    return text;
}

}  // namespace sys
