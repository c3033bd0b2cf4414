#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// The program's sentences in the user's language. A sentence is written TR("...") where it is
// used: its text is both the key of the message catalogues (xgettext takes it from the sources
// with --keyword=TR) and what is shown while no translator is installed, so a program without a
// catalogue speaks as it always has. Keys are UTF-8 whatever the platform; what is shown is bytes
// of the program's code page, as its paths are.
namespace sys {

// Gives the translation of a UTF-8 key in the code page's bytes, its plural form number form
// (0 for a message without plural forms); nothing for a key it lacks.
using Translator =
    std::function<std::optional<std::string>(std::string_view key, std::size_t form)>;

// Installed once by a front end before it shows a text; an empty one shows the keys.
void SetTranslator(Translator translator);

// The translation of key, else shown (the key's own text in the code page).
std::string Translated(std::u8string_view key, std::string_view shown);

// The same for a sentence about count things: shown while count is 1, else shownPlural, and
// the translation's form for count. The forms are chosen as English and Japanese choose them
// (the first for one, else the second; a language with one form has only its first): a language
// with other rules needs its catalogue's Plural-Forms formula read.
std::string TranslatedPlural(std::u8string_view key, std::string_view shown,
                             std::string_view shownPlural, long long count);

// pattern with each %s or %d replaced by the next of args and each %N$s or %N$d by the Nth, as
// printf places them (a translation may reorder them); "%%" gives "%". A directive without its
// argument stays as written. No failure.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace sys

// A sentence to translate; text is a plain string literal.
#define TR(text) ::sys::Translated(u8##text, text)
// A sentence about count things, with its plural form (xgettext --keyword=TRN:1,2).
#define TRN(text, plural, count) ::sys::TranslatedPlural(u8##text, text, plural, count)
