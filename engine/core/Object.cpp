/*
 * Numbers objects from 1 upwards in the order they are constructed.
 */
#include "engine/core/Object.h"

namespace eng {

namespace {
int gNextInstanceId = 1;
}

Object::Object() : mInstanceId(gNextInstanceId++) {}
Object::~Object() = default;

}  // namespace eng
