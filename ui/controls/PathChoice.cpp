#include "ui/controls/PathChoice.h"

#include <string>

#include "ui/toolkit/WxText.h"

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

namespace {

#ifdef __WXGTK3__
constexpr const char* kWidgetName = "veltrane-path-choice";

bool InstallStyleSheet() {
    const std::string rules = std::string("#") + kWidgetName +
                              " button { min-height: 0; padding-top: 0; padding-bottom: 0; }";
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, rules.c_str(), -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
    return true;
}

// The theme pads a drop-down's button for a taller line than the window's layout gives it, and
// the path's lower half would be cut off. wx sets no child's padding, so GTK is told directly.
void FitPaddingToTheLayout(wxChoice& choice) {
    [[maybe_unused]] static const bool installed = InstallStyleSheet();
    gtk_widget_set_name(choice.GetHandle(), kWidgetName);
    choice.InvalidateBestSize();
}
#else
void FitPaddingToTheLayout(wxChoice&) {}
#endif

}  // namespace

PathChoice::PathChoice(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxChoice(parent, id, position, size) {
    FitPaddingToTheLayout(*this);
}

void PathChoice::SetItems(const std::vector<ChoiceItem>& items) {
    wxArrayString shown;
    texts.clear();
    values.clear();
    for (const ChoiceItem& item : items) {
        shown.Add(ui::ToWx(item.text));
        texts.push_back(item.text);
        values.push_back(item.value);
    }
    Freeze();
    Set(shown);
    Thaw();
#ifdef __WXMSW__
    MSWUpdateDropDownHeight();
#endif
}

int PathChoice::AddItem(const std::string& text, int value) {
    Append(ui::ToWx(text));
    texts.push_back(text);
    values.push_back(value);
    return ItemCount() - 1;
}

void PathChoice::SelectItem(int index) {
    SetSelection(index >= 0 && index < ItemCount() ? index : wxNOT_FOUND);
}
