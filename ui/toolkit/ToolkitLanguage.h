#pragma once

#include <string>

// The toolkit's own texts (the message boxes' buttons, the folder chooser) in the program's
// language, from the toolkit's catalogues (wxstd; Debian's wx3.2-i18n, beside the program on
// Windows).
namespace ui {

// language: a code as sys::ChooseLanguage gives it ("ja", "en"). Needs a running toolkit.
void SpeakToolkitLanguage(const std::string& language);

}  // namespace ui
