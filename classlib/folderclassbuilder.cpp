/*
 * Turns a class definition into a registered SOM class object, for the class and its metaclass
 * alike. Both public functions go through Build, which calls itself once to make the metaclass
 * before the class. The class data that the definition points to is the only lasting state: a
 * filled classObject ends a later call early.
 */
#include "classlib/folderclassbuilder.h"

#include <string>

#include "classlib/folderclass.h"

namespace {

bool BadVersion(const FolderClassDefinition& definition, const FolderClassPart& part,
                LONG majorVersion, LONG minorVersion) {
  bool majorAccepted = majorVersion == 0 || majorVersion == 1;
  // Version 1, -1 passes under kMinorUpToOne but not under kZeroOrOne; 2, 0 fails under both
  // because of its major number.
  bool minorAccepted = definition.versionRule == VersionRule::kMinorUpToOne
                           ? minorVersion <= 1
                           : minorVersion == 0 || minorVersion == 1;
  if (majorAccepted && minorAccepted) return false;
  ReportBadVersion((std::string(part.name) + "NewClass").c_str());
  return true;
}

SOMClass* Build(const FolderClassDefinition& definition, bool metaclass, LONG majorVersion,
                LONG minorVersion) {
  const FolderClassPart& part = metaclass ? definition.metaclass : definition.folderClass;
  if (BadVersion(definition, part, majorVersion, minorVersion)) return nullptr;
  if (*part.classObject != nullptr) return *part.classObject;
  SOMClass* parent = FolderParent(metaclass);
  if (parent == nullptr) return nullptr;
  // A metaclass's own class is its parent's metaclass; a class's is its own metaclass, made
  // first and found by name.
  SOMClass* classOfClass = parent->somGetClass();
  if (!metaclass) {
    // Version 0, 0 passes either rule. The result can be dropped, since FindMetaclass reports a
    // metaclass that was not made.
    Build(definition, true, 0, 0);
    classOfClass = FindMetaclass(definition.metaclass.name);
    if (classOfClass == nullptr) return nullptr;
  }
  auto* c = static_cast<SOMClass*>(classOfClass->somNew());
  c->somInitClass(part.name, parent, definition.majorVersion, definition.minorVersion,
                  part.factory);
  // Methods, overrides and instance data must be declared between somInitClass and somClassReady,
  // which completes the class.
  for (const IntroducedMethod& method : part.methods)
    *method.token = c->somAddStaticMethod(somIdFromString(method.name), method.entry());
  for (const char* name : part.overrides) c->somOverrideSMethod(somIdFromString(name));
  if (part.instanceData)
    *part.instanceData->token = c->somSetInstanceData(part.instanceData->locate);
  *part.parentMtab = parent;
  c->somClassReady();
  *part.classObject = c;
  // The class object is already stored, so a creation call made from this hook returns it instead
  // of building a second one.
  if (!metaclass) definition.onceReady(c);
  return c;
}

}  // namespace

SOMClass* BuildFolderMetaclass(const FolderClassDefinition& definition, LONG majorVersion,
                               LONG minorVersion) {
  return Build(definition, true, majorVersion, minorVersion);
}

SOMClass* BuildFolderClass(const FolderClassDefinition& definition, LONG majorVersion,
                           LONG minorVersion) {
  return Build(definition, false, majorVersion, minorVersion);
}
