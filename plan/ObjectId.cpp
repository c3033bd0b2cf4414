#include "plan/ObjectId.h"

namespace {

int lastId = 1000;

}  // namespace

CObjectID::CObjectID() : id(++lastId) {}
