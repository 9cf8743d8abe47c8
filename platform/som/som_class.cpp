// SOMClass: a class object, built by a creation function and registered when ready.
#include "platform/som/som.h"

// A new class object is neither initialised nor ready; somInitClass and then somClassReady move it
// through these states.
SOMClass::SOMClass() = default;

SOMClass::~SOMClass() {
  // A class that was never ready, or that the manager refused, is not in the manager's list and
  // has nothing to undo.
  if (ready_ && SOMClassMgrObject != nullptr) SOMClassMgrObject->somUnregisterClass(this);
}

// The steps after somInitClass and before somClassReady.
bool SOMClass::checkBuilding() const {
  // SOMError returns when the installed handler does, so callers must test the result and stop.
  if (!initialised_ || ready_) {
    SOMError(SOMERROR_BadClass, __FILE__, __LINE__);
    return false;
  }
  return true;
}

void SOMClass::somInitClass(const char* className, SOMClass* parentClass, LONG majorVersion,
                            LONG minorVersion, somInstanceFactory factory) {
  // Every check comes before the first assignment, so a refused call leaves the object as it was
  // and somInitClass can be called again.
  if (initialised_ || className == nullptr || *className == '\0' || factory == nullptr) {
    SOMError(SOMERROR_BadClass, __FILE__, __LINE__);
    return;
  }
  // A ready parent accepts no further methods, so the duplicate check in somAddStaticMethod cannot
  // be overtaken by a later addition above.
  if (parentClass == nullptr || !parentClass->somIsReady()) {
    SOMError(SOMERROR_NoParentClass, __FILE__, __LINE__);
    return;
  }
  // The class methods inherited from the parent run on this class object, so the metaclass
  // must be the parent's metaclass or derive from it.
  SOMClass* metaclass = somGetClass();
  // A parent without a class object fails here as well, because somDescendedFrom gives FALSE for
  // null.
  if (metaclass == nullptr || !metaclass->somDescendedFrom(parentClass->somGetClass())) {
    SOMError(SOMERROR_NoMetaclass, __FILE__, __LINE__);
    return;
  }
  name_ = className;
  parent_ = parentClass;
  major_ = majorVersion;
  minor_ = minorVersion;
  factory_ = factory;
  initialised_ = true;
}

somMToken SOMClass::somAddStaticMethod(somId methodId, somMethodPtr method) {
  if (!checkBuilding()) return nullptr;
  if (methodId == nullptr) {
    SOMError(SOMERROR_NullId, __FILE__, __LINE__);
    return nullptr;
  }
  // The lookup covers this class's own tokens and those of its ancestors, so an id has one
  // introducing class along any parent chain.
  if (method == nullptr || somGetMethodToken(methodId) != nullptr) {
    SOMError(SOMERROR_BadClass, __FILE__, __LINE__);
    return nullptr;
  }
  // Each record has its own heap allocation, so a token handed out earlier stays valid when the
  // vectors grow. methods_ owns the records; tokens_ lists the same ones in the same order.
  methods_.push_back(std::make_unique<somMethodTokenRecord>(
      somMethodTokenRecord{methodId, method, this}));
  tokens_.push_back(methods_.back().get());
  return tokens_.back();
}

void SOMClass::somOverrideSMethod(somId methodId) {
  if (!checkBuilding()) return;
  if (methodId == nullptr) {
    SOMError(SOMERROR_NullId, __FILE__, __LINE__);
    return;
  }
  // The search starts at the parent, so a method that this class itself introduces cannot be
  // recorded as its override.
  if (parent_->somGetMethodToken(methodId) == nullptr) {
    SOMError(SOMERROR_MethodNotFound, __FILE__, __LINE__);
    return;
  }
  // Repeating an override is harmless and keeps its first position. Ids are interned, so comparing
  // pointers is enough.
  for (somId done : overrides_) {
    if (done == methodId) return;
  }
  overrides_.push_back(methodId);
}

somDToken SOMClass::somSetInstanceData(somDataLocator locate) {
  if (!checkBuilding()) return nullptr;
  // The locator can be set once: replacing the record would destroy the one that an earlier token
  // points to.
  if (locate == nullptr || dataToken_ != nullptr) {
    SOMError(SOMERROR_BadClass, __FILE__, __LINE__);
    return nullptr;
  }
  dataToken_ = std::make_unique<somDataTokenRecord>(somDataTokenRecord{locate, this});
  return dataToken_.get();
}

// Gives null when this class declared no data; ancestors are not searched.
somDToken SOMClass::somGetInstanceToken() const { return dataToken_.get(); }

void SOMClass::somClassReady() {
  if (ready_) return;
  if (!initialised_) {
    SOMError(SOMERROR_BadClass, __FILE__, __LINE__);
    return;
  }
  if (SOMClassMgrObject == nullptr) {
    SOMError(SOMERROR_NoClassMgr, __FILE__, __LINE__);
    return;
  }
  // Set before registering, so the class already reports itself ready while the manager handles
  // it.
  ready_ = true;
  // A class that the manager refuses stays unready: it cannot make instances.
  if (!SOMClassMgrObject->somRegisterClass(this)) ready_ = false;
}

SOMObject* SOMClass::somNew() {
  if (!ready_) {
    SOMError(SOMERROR_BadClass, __FILE__, __LINE__);
    return nullptr;
  }
  SOMObject* object = factory_();
  if (object == nullptr) {
    SOMError(SOMERROR_BadObject, __FILE__, __LINE__);
    return nullptr;
  }
  // The class must be set before somInit, so that initialisation code can ask the object for its
  // class. When the new object is itself a class object, this is the metaclass that somInitClass
  // checks.
  object->classObject_ = this;
  object->somInit();
  return object;
}

const char* SOMClass::somGetName() const { return name_.c_str(); }

void SOMClass::somGetVersionNumbers(LONG* majorVersion, LONG* minorVersion) const {
  if (majorVersion != nullptr) *majorVersion = major_;
  if (minorVersion != nullptr) *minorVersion = minor_;
}

SOMClass* SOMClass::somGetParent() const { return parent_; }

BOOL SOMClass::somDescendedFrom(SOMClass* aClass) const {
  if (aClass == nullptr) return FALSE;
  // The walk starts at the class itself, so a class counts as descended from itself.
  for (const SOMClass* c = this; c != nullptr; c = c->parent_) {
    if (c == aClass) return TRUE;
  }
  return FALSE;
}

somMToken SOMClass::somGetMethodToken(somId methodId) const {
  if (methodId == nullptr) return nullptr;
  // Goes from this class up to the root. For an overridden method the result is still the
  // introducing ancestor's token, since overrides create none.
  for (const SOMClass* c = this; c != nullptr; c = c->parent_) {
    for (somMToken token : c->tokens_) {
      if (token->methodId == methodId) return token;
    }
  }
  return nullptr;
}

// The reference is to the live list, which grows while the class is still being built.
const std::vector<somMToken>& SOMClass::somGetIntroducedMethods() const { return tokens_; }

const std::vector<somId>& SOMClass::somGetOverriddenMethods() const { return overrides_; }

BOOL SOMClass::somIsReady() const { return ready_; }
