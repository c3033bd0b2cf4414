/*
 * Selects GTK's simple input method when the environment names no other; the setting belongs to
 * GTK's default screen, so GTK must be initialised first.
 */
#include "ui/toolkit/InputMethod.h"

#include <cstdlib>
#include <string>

#include <wx/defs.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

namespace ui {

void UseSimpleInputMethodWithoutAServer() {
#ifdef __WXGTK3__
    const char* module = std::getenv("GTK_IM_MODULE");
    const char* modifiers = std::getenv("XMODIFIERS");
    const bool chosen = module != nullptr && *module != '\0';
    // XMODIFIERS of "@im=abc" counts as a server; "@im=none", or a value without "@im=", does not.
    const bool server = modifiers != nullptr &&
                        std::string(modifiers).find("@im=") != std::string::npos &&
                        std::string(modifiers) != "@im=none";
    if (!chosen && !server) {
        g_object_set(gtk_settings_get_default(), "gtk-im-module", "gtk-im-context-simple", nullptr);
    }
#endif
}

}  // namespace ui
