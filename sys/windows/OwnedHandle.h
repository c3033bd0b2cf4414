/*
 * Ties a system handle to an object's lifetime, so that early returns close it too. Ownership
 * moves but is never copied, which keeps two objects from closing one handle.
 */
#pragma once

#include <windows.h>

#include <utility>

namespace sys {

// A handle the object owns and closes; INVALID_HANDLE_VALUE when there is none.
class OwnedHandle {
public:
    OwnedHandle() = default;
    explicit OwnedHandle(HANDLE handle) : handle(handle) {}
    ~OwnedHandle() { Reset(); }
    OwnedHandle(OwnedHandle&& other) noexcept : handle(std::exchange(other.handle, kNone)) {}
    OwnedHandle& operator=(OwnedHandle&& other) noexcept {
        // Without this test a self-move would close the handle it is meant to keep.
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, kNone);
        }
        return *this;
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    explicit operator bool() const { return handle != kNone; }
    HANDLE Get() const { return handle; }
    void Reset() {
        // A null handle counts as held here, since only INVALID_HANDLE_VALUE means none.
        if (handle != kNone) {
            ::CloseHandle(handle);
            handle = kNone;
        }
    }

private:
    static inline const HANDLE kNone = INVALID_HANDLE_VALUE;
    HANDLE handle = kNone;
};

}  // namespace sys
