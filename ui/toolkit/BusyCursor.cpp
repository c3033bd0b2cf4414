/*
 * Counts the live BusyCursor objects in one shared depth, so that a watcher hears only the
 * outermost come and go.
 */
#include "ui/toolkit/BusyCursor.h"

#include <utility>

namespace ui {
namespace {

std::function<void(bool)>& Watcher() {
    static std::function<void(bool)> watcher;
    return watcher;
}

int& Depth() {
    static int depth = 0;
    return depth;
}

}  // namespace

BusyCursor::BusyCursor() {
    if (Depth()++ == 0 && Watcher()) {
        Watcher()(true);
    }
}

// This body runs before the cursor member is destroyed, so the watcher's false arrives while this
// cursor still shows.
BusyCursor::~BusyCursor() {
    if (--Depth() == 0 && Watcher()) {
        Watcher()(false);
    }
}

ScopedBusyWatcher::ScopedBusyWatcher(std::function<void(bool)> watcher)
    : previous(std::exchange(Watcher(), std::move(watcher))) {}

ScopedBusyWatcher::~ScopedBusyWatcher() {
    Watcher() = std::move(previous);
}

}  // namespace ui
