#include "ui/toolkit/ToolkitLanguage.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/translation.h>
#include <wx/utils.h>

namespace ui {

void SpeakToolkitLanguage(const std::string& language) {
    wxLogNull quiet;  // a language without the toolkit's catalogue is no reason to complain
    if (wxTranslations::Get() == nullptr) {
        wxTranslations::Set(new wxTranslations);
    }
    wxTranslations& translations = *wxTranslations::Get();
    translations.SetLanguage(language);
    translations.AddStdCatalog();
    // GTK's own texts come from the C library's catalogues, which follow LANGUAGE (in any locale
    // but "C"), as each text is made.
    wxSetEnv("LANGUAGE", language);
}

}  // namespace ui
