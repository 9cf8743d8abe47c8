// Calls and data access through tokens, for code that does not link to the class.
#include "platform/som/som.h"

namespace {

// The object's class must be the token's class or derive from it.
bool objectHas(SOMObject* object, SOMClass* introducedBy) {
  if (object == nullptr || object->somGetClass() == nullptr) {
    SOMError(SOMERROR_BadObject, __FILE__, __LINE__);
    return false;
  }
  if (!object->somGetClass()->somDescendedFrom(introducedBy)) {
    SOMError(SOMERROR_MethodNotFound, __FILE__, __LINE__);
    return false;
  }
  return true;
}

}  // namespace

somMethodPtr somResolve(SOMObject* object, somMToken token) {
  if (token == nullptr) {
    SOMError(SOMERROR_MethodNotFound, __FILE__, __LINE__);
    return nullptr;
  }
  return objectHas(object, token->introducedBy) ? token->method : nullptr;
}

void* somDataResolve(SOMObject* object, somDToken token) {
  if (token == nullptr) {
    SOMError(SOMERROR_BadObject, __FILE__, __LINE__);
    return nullptr;
  }
  return objectHas(object, token->introducedBy) ? token->locate(object) : nullptr;
}
