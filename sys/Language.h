#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The language the program speaks: chosen once at start-up from the user's wishes, its message
// catalogue read and installed as the translator of every sentence (sys/Translation.h).
namespace sys {

// The languages the user asks for, most wanted first, as the system writes them ("ja_JP.UTF-8",
// "en", "pt-BR"). POSIX: each of LANGUAGE's list, then the first set of LC_ALL, LC_MESSAGES and
// LANG; Windows: the same variables when set, then the user's interface language.
std::vector<std::string> UserLanguages();

// Where the catalogue of language is (its name need not exist). POSIX:
// <program folder>/../share/locale/<language>/LC_MESSAGES/veltrane.mo, which is the installed
// place and the build tree's alike; Windows: <program folder>/<language>/veltrane.mo.
std::string CataloguePath(const std::string& language);

// The first of wanted that the program speaks, as a language code ("ja", "en", "pt_BR"):
// Japanese, its texts' own language, always; another when hasCatalogue says it has one (the
// whole name, then the language alone). English when none is: "C" and "POSIX" name none.
std::string ChooseLanguage(const std::vector<std::string>& wanted,
                           const std::function<bool(const std::string&)>& hasCatalogue);

// The language of the option (--lang), else the user's, as ChooseLanguage picks it, with its
// catalogue installed when it has one. Returns the language.
std::string UseUsersLanguage(const std::optional<std::string>& option);

// Installs the catalogue at path as the translator; false, with none installed, when it cannot
// be read.
[[nodiscard]] bool UseCatalogue(const std::string& path);

}  // namespace sys
