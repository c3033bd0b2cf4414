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

// Gives the translation of a UTF-8 key in the code page's bytes; nothing for a key it lacks.
using Translator = std::function<std::optional<std::string>(std::string_view key)>;

// Installed once by a front end before it shows a text; an empty one shows the keys.
void SetTranslator(Translator translator);

// The translation of key, else shown (the key's own text in the code page).
std::string Translated(std::u8string_view key, std::string_view shown);

// pattern with each %s or %d replaced by the next of args and each %N$s or %N$d by the Nth, as
// printf places them (a translation may reorder them); "%%" gives "%". A directive without its
// argument stays as written. No failure.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace sys

// A sentence to translate; text is a plain string literal.
#define TR(text) ::sys::Translated(u8##text, text)
