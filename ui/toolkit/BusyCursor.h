#pragma once

#include <functional>

#include <wx/utils.h>

namespace ui {

// The toolkit's busy cursor over every window of the program while the object lives. Planning,
// taking a run back and redrawing many rows run on the window's own thread, which handles no
// timer meanwhile: the cursor is shown as the work starts, since nothing could show it later.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    wxBusyCursor cursor;
};

// Calls watcher with true as the outermost busy cursor comes and with false as it goes, for the
// life of the object; tests see through it what the work had done at either end.
class ScopedBusyWatcher {
public:
    explicit ScopedBusyWatcher(std::function<void(bool busy)> watcher);
    ~ScopedBusyWatcher();
    ScopedBusyWatcher(const ScopedBusyWatcher&) = delete;
    ScopedBusyWatcher& operator=(const ScopedBusyWatcher&) = delete;

private:
    std::function<void(bool)> previous;
};

}  // namespace ui
