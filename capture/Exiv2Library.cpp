#include "capture/Exiv2Library.h"

#include <exiv2/exiv2.hpp>

namespace capture {

namespace {

std::recursive_mutex& XmpToolkit() {
    static std::recursive_mutex xmpToolkit;  // lives as long as exiv2 may call the lock
    return xmpToolkit;
}

// exiv2 brackets its changes of the XMP toolkit's namespaces with this function.
void LockXmpToolkit(void* data, bool lock) {
    auto* mutex = static_cast<std::recursive_mutex*>(data);
    if (lock) {
        mutex->lock();
    } else {
        mutex->unlock();
    }
}

}  // namespace

void PrepareExiv2() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::LogMsg::setHandler(nullptr);
        Exiv2::XmpParser::initialize(LockXmpToolkit, &XmpToolkit());
        Exiv2::enableBMFF(true);
    });
}

Exiv2Reading::Exiv2Reading(bool mayHoldXmp) {
    if (mayHoldXmp) {
        lock.emplace(XmpToolkit());
    }
}

}  // namespace capture
