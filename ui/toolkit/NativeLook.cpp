/*
 * Settles the platform differences of windows and drop-downs at compile time; where a platform
 * needs nothing, a function does nothing or returns a fixed value. On GTK a drop-down is restyled
 * by naming its widget so that a style sheet matches it, and its opening and closing are heard
 * through a signal. ReportDropDown and StopReportingDropDown are a pair there and must get the
 * same wxChoice, whose address is the handler's data.
 */
#include "ui/toolkit/NativeLook.h"

#include <wx/choice.h>

#include <string>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif
#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

namespace ui {

namespace {

#ifdef __WXGTK3__
constexpr const char* kWidgetName = "veltrane-path-choice";

// The provider serves the whole screen, but the selector matches only buttons inside a widget
// named kWidgetName. The constant result lets a static hold it, so that the sheet is installed
// once.
bool InstallStyleSheet() {
    const std::string rules = std::string("#") + kWidgetName +
                              " button { min-height: 0; padding-top: 0; padding-bottom: 0; }";
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, rules.c_str(), -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The screen keeps its own reference to the provider, so only the one from
    // gtk_css_provider_new is given up.
    g_object_unref(css);
    return true;
}
#endif

#ifdef __WXGTK3__
void OnPopupShown(GObject* widget, GParamSpec*, gpointer data) {
    gboolean shown = FALSE;
    g_object_get(widget, "popup-shown", &shown, nullptr);
    auto* choice = static_cast<wxChoice*>(data);
    wxCommandEvent event(shown ? wxEVT_COMBOBOX_DROPDOWN : wxEVT_COMBOBOX_CLOSEUP, choice->GetId());
    event.SetEventObject(choice);
    choice->HandleWindowEvent(event);
}
#endif

#ifdef __WXMSW__
// wx lets only a drop-down itself ask for its list's height anew.
struct DropDownHeight : wxChoice {
    using wxChoice::MSWUpdateDropDownHeight;
};
#endif

}  // namespace

bool ChildWindowsAreOpaque() {
#ifdef __WXMSW__
    return true;
#else
    return false;
#endif
}

void PaintOverParent([[maybe_unused]] wxWindow& window) {
#ifndef __WXMSW__
    window.SetBackgroundStyle(wxBG_STYLE_PAINT);
#endif
}

void FitDropDownToLayout([[maybe_unused]] wxChoice& choice) {
#ifdef __WXGTK3__
    // wx sets no child's padding, so GTK is told directly.
    [[maybe_unused]] static const bool installed = InstallStyleSheet();
    gtk_widget_set_name(choice.GetHandle(), kWidgetName);
    // The best size wx remembers may have been measured with the padding still there.
    choice.InvalidateBestSize();
#endif
}

void FitDropDownToItems([[maybe_unused]] wxChoice& choice) {
#ifdef __WXMSW__
    (choice.*&DropDownHeight::MSWUpdateDropDownHeight)();
#endif
}

void ReportDropDown([[maybe_unused]] wxChoice& choice) {
#ifdef __WXGTK3__
    g_signal_connect(choice.GetHandle(), "notify::popup-shown", G_CALLBACK(OnPopupShown), &choice);
#endif
}

void StopReportingDropDown([[maybe_unused]] wxChoice& choice) {
#ifdef __WXGTK3__
    g_signal_handlers_disconnect_by_func(choice.GetHandle(), gpointer(OnPopupShown), &choice);
#endif
}

wxEventType DropDownEventOf([[maybe_unused]] unsigned int command) {
#ifdef __WXMSW__
    switch (command) {
        case CBN_DROPDOWN:
            return wxEVT_COMBOBOX_DROPDOWN;
        case CBN_CLOSEUP:
            return wxEVT_COMBOBOX_CLOSEUP;
        default:
            break;
    }
#endif
    return wxEVT_NULL;
}

}  // namespace ui
