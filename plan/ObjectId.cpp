#include "plan/ObjectId.h"

#include <atomic>

namespace {

// The window builds its first plan on a thread of its own while it makes its controls.
std::atomic<int> lastId = 1000;

}  // namespace

CObjectID::CObjectID() : id(++lastId) {}

void SkipIds(int count) {
    lastId += count;
}
