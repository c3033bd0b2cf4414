#include "tests/support/window/GtkSettings.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace testing_support {
namespace {

// GTK keeps the resolution in 1024ths of a dot an inch; -1 means its default.
constexpr int kResolutionScale = 1024;

// Where the messages go while a ToolkitWarnings lives; null otherwise.
std::vector<std::string>* collecting = nullptr;

std::string Field(const GLogField* fields, gsize count, const char* key) {
    for (gsize i = 0; i < count; ++i) {
        if (std::string(fields[i].key) == key && fields[i].value != nullptr) {
            return fields[i].length < 0 ? std::string(static_cast<const char*>(fields[i].value))
                                        : std::string(static_cast<const char*>(fields[i].value),
                                                      static_cast<std::size_t>(fields[i].length));
        }
    }
    return {};
}

// GTK logs through GLib's structured log, which only a writer sees; everything but warnings
// and critical messages, and all of them while nobody collects, goes on as before.
GLogWriterOutput Write(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
    const bool serious = (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) != 0;
    if (collecting == nullptr || !serious) {
        return g_log_writer_default(level, fields, count, data);
    }
    const char* kind = (level & G_LOG_LEVEL_CRITICAL) != 0 ? "CRITICAL" : "WARNING";
    collecting->push_back(Field(fields, count, "GLIB_DOMAIN") + "-" + kind + ": " +
                          Field(fields, count, "MESSAGE"));
    return G_LOG_WRITER_HANDLED;
}

}  // namespace

ScopedFontResolution::ScopedFontResolution(int dotsPerInch) : previous(-1) {
    GtkSettings* settings = gtk_settings_get_default();
    g_object_get(settings, "gtk-xft-dpi", &previous, nullptr);
    g_object_set(settings, "gtk-xft-dpi", dotsPerInch * kResolutionScale, nullptr);
}

ScopedFontResolution::~ScopedFontResolution() {
    g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", previous, nullptr);
}

std::string InputMethodModule() {
    gchar* module = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-im-module", &module, nullptr);
    std::string name = module != nullptr ? module : "";
    g_free(module);
    return name;
}

bool StaysInFrontOf(const wxWindow& window, const wxWindow& owner) {
    GtkWindow* transientFor = gtk_window_get_transient_for(GTK_WINDOW(window.GetHandle()));
    return transientFor != nullptr && GTK_WIDGET(transientFor) == owner.GetHandle();
}

ToolkitWarnings::ToolkitWarnings() {
    // GLib takes one writer for the life of the process.
    [[maybe_unused]] static const bool installed = [] {
        g_log_set_writer_func(Write, nullptr, nullptr);
        return true;
    }();
    previous = collecting;
    collecting = &messages;
}

ToolkitWarnings::~ToolkitWarnings() {
    collecting = previous;
}

}  // namespace testing_support
