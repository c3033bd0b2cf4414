#pragma once

#include <memory>

#include <wx/fontenum.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace testing_support {

// Runs in the given language for the life of the object, as the program does under a user's
// locale; the font names the toolkit knows are looked up again, since they follow the locale.
class ScopedLanguage {
public:
    explicit ScopedLanguage(wxLanguage language) {
        wxLogNull quiet;
        locale = std::make_unique<wxLocale>();
        ok = locale->Init(language, wxLOCALE_DONT_LOAD_DEFAULT);
        wxFontEnumerator::InvalidateCache();
    }
    ~ScopedLanguage() {
        locale.reset();
        wxFontEnumerator::InvalidateCache();
    }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

    // False when the system has no such locale.
    bool Ok() const { return ok; }

private:
    std::unique_ptr<wxLocale> locale;
    bool ok = false;
};

}  // namespace testing_support
