// SOMObject: the root of every object, which knows its class object.
#include "platform/som/som.h"

// Gives SOM objects their base behaviour: empty init and uninit hooks, and questions about the
// class that go to the class object, or yield null or FALSE when none is set.
SOMObject::~SOMObject() = default;

void SOMObject::somInit() {}

void SOMObject::somUninit() {}

// The object must have been made with new, and no pointer to it may be used afterwards.
void SOMObject::somFree() {
  somUninit();
  delete this;
}

SOMClass* SOMObject::somGetClass() const { return classObject_; }

const char* SOMObject::somGetClassName() const {
  return classObject_ != nullptr ? classObject_->somGetName() : nullptr;
}

BOOL SOMObject::somIsA(SOMClass* aClass) const {
  return classObject_ != nullptr && classObject_->somDescendedFrom(aClass);
}

// Matches the exact class only, whereas somIsA also accepts its ancestors.
BOOL SOMObject::somIsInstanceOf(SOMClass* aClass) const {
  return aClass != nullptr && classObject_ == aClass;
}

BOOL SOMObject::somRespondsTo(somId methodId) const {
  return classObject_ != nullptr && classObject_->somGetMethodToken(methodId) != nullptr;
}
