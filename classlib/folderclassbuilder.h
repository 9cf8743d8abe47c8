// A folder class and its metaclass on WPFolder, described as constexpr data and built by one
// builder: the creation functions XNewClass and M_XNewClass of a class library are each one
// call of NewFolderClass<kX> and NewFolderMetaclass<kX>.
//
//   constexpr IntroducedMethod kMetaclassMethods[] = {
//       {"clsQueryModuleHandle", MethodEntry<&M_X::clsQueryModuleHandle>,
//        &M_XClassData.clsQueryModuleHandle},
//   };
//   constexpr const char* kOverrides[] = {"wpOpen", "wpSetup"};
//   constexpr FolderClassDefinition kX = {
//       .folderClass = {.name = "X", .factory = &NewInstance<X>, .overrides = kOverrides,
//                       .classObject = &XClassData.classObject,
//                       .parentMtab = &XCClassData.parentMtab},
//       .metaclass = {.name = "M_X", .factory = &NewInstance<M_X>, .methods = kMetaclassMethods,
//                     .classObject = &M_XClassData.classObject,
//                     .parentMtab = &M_XCClassData.parentMtab},
//       .majorVersion = 1, .minorVersion = 1,
//   };
//   SOMClass* XNewClass(LONG major, LONG minor) { return NewFolderClass<kX>(major, minor); }
//   SOMClass* M_XNewClass(LONG major, LONG minor) { return NewFolderMetaclass<kX>(major, minor); }
//
// Optional: .instanceData = InstanceData{MemberData<&X::data>, &XCClassData.instanceDataToken}
// in a part, .versionRule (kZeroOrOne unless given) and .onceReady (nothing unless given).
//
// A methods table may be computed from another constexpr table: a constexpr function that
// gives a std::array<IntroducedMethod, N>, e.g. over std::index_sequence with
// MethodEntry<kPages[I].method> and &XClassData.tokens[I]; a part takes any contiguous range.
// A definition with a missing piece (a name, a factory, an entry, a place for a token or for
// class data, the version) does not compile: the creation templates check it with
// static_asserts, and the functions and places it must give have no default.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "platform/dos/os2def.h"
#include "platform/som/som.h"

// Which versions a creation function accepts; any other is reported as a bad version (the
// message names the creation function) and gives null.
enum class VersionRule {
  // Major 0 or 1 and minor 0 or 1.
  kZeroOrOne,
  // Major 0 or 1 and any minor up to 1, a negative one as well.
  kMinorUpToOne,
};

// A function or a place in class data that a definition must give: it has no default and
// takes no null, so that a missing one is a build error rather than a call or a write through
// null. (A place checked against null by a static_assert would not do: a constant expression
// may not compare the address of an object of another file.)
template <class Function>
struct NonNull {
  constexpr NonNull(Function function) : function(function) {}
  NonNull(std::nullptr_t) = delete;
  constexpr operator Function() const { return function; }
  Function function;
};

// The entry point of an introduced method, made when the class is built (a type-erased
// function pointer cannot be made in a constant expression).
using MethodEntryMaker = somMethodPtr (*)();

// One method that a class introduces. A class's table lists them in release order.
struct IntroducedMethod {
  const char* name;
  NonNull<MethodEntryMaker> entry;  // MethodEntry<&Class::method>
  somMToken* token;                 // where the class data keeps the method's token
};

// The instance data that a class declares.
struct InstanceData {
  NonNull<somDataLocator> locate;  // MemberData<&CppClass::member>
  NonNull<somDToken*> token;       // where the class data keeps the instance data token
};

// The class or the metaclass of a folder class.
struct FolderClassPart {
  const char* name;
  NonNull<somInstanceFactory> factory;  // NewInstance<CppClass>
  std::span<const IntroducedMethod> methods = {};
  std::span<const char* const> overrides = {};  // in the order the class installs them
  std::optional<InstanceData> instanceData = std::nullopt;  // none for most classes
  // The class data that the builder fills: the class object once it is ready, and the
  // parent's method table.
  NonNull<SOMClass**> classObject;
  NonNull<somMethodTabs*> parentMtab;
};

inline void NothingOnceReady(SOMClass*) {}

struct FolderClassDefinition {
  FolderClassPart folderClass;  // its parent is WPFolder
  FolderClassPart metaclass;    // its parent is M_WPFolder
  // The version both classes are built in, and the versions their creation functions accept.
  LONG majorVersion;
  LONG minorVersion;
  VersionRule versionRule = VersionRule::kZeroOrOne;
  // Runs on the new class object (never on the metaclass) once it is registered and in the
  // class data, before its creation function returns.
  NonNull<void (*)(SOMClass* classObject)> onceReady = &NothingOnceReady;
};

// The C++ object of an instance (or of a class object, for a metaclass).
template <class CppClass>
SOMObject* NewInstance() {
  return new CppClass;
}

// The entry point of an introduced method: it calls the virtual member function on the
// object, so that overrides are reached through the token as well.
template <auto Method>
struct MemberEntry;
template <class Class, class Result, class... Args, Result (Class::*Method)(Args...)>
struct MemberEntry<Method> {
  static Result Call(SOMObject* self, Args... args) {
    return (static_cast<Class*>(self)->*Method)(args...);
  }
};
template <auto Method>
somMethodPtr MethodEntry() {
  return somMethodEntry(&MemberEntry<Method>::Call);
}

// The locator of instance data kept as a member of the class's C++ object.
template <auto Member>
struct MemberDataOf;
template <class Class, class Data, Data Class::*Member>
struct MemberDataOf<Member> {
  static void* Locate(SOMObject* self) { return &(static_cast<Class*>(self)->*Member); }
};
template <auto Member>
inline constexpr somDataLocator MemberData = &MemberDataOf<Member>::Locate;

namespace folderclass_check {

consteval bool Named(const char* name) { return name != nullptr && name[0] != '\0'; }

consteval bool MethodsComplete(const FolderClassPart& part) {
  for (const IntroducedMethod& method : part.methods)
    if (!Named(method.name) || method.token == nullptr) return false;
  return true;
}

// No two methods of one class share a name (the run time refuses the second) or a token's
// place (one token would be lost).
consteval bool MethodsDistinct(const FolderClassPart& part) {
  for (std::size_t i = 0; i < part.methods.size(); ++i)
    for (std::size_t j = i + 1; j < part.methods.size(); ++j)
      if (std::string_view(part.methods[i].name) == part.methods[j].name ||
          part.methods[i].token == part.methods[j].token)
        return false;
  return true;
}

consteval bool OverridesNamed(const FolderClassPart& part) {
  for (const char* name : part.overrides)
    if (!Named(name)) return false;
  return true;
}

template <const FolderClassDefinition& definition>
consteval bool Complete() {
  for (const FolderClassPart* part : {&definition.folderClass, &definition.metaclass}) {
    if (!Named(part->name)) throw "a class needs its name";
    if (!MethodsComplete(*part)) throw "an introduced method needs its name and its token's place";
    if (!MethodsDistinct(*part)) throw "two introduced methods share a name or a token";
    if (!OverridesNamed(*part)) throw "an override needs its name";
  }
  if (definition.majorVersion < 1) throw "a folder class needs its version";
  return true;
}

}  // namespace folderclass_check

// Builds from a definition that the templates below have checked.
SOMClass* BuildFolderMetaclass(const FolderClassDefinition& definition, LONG majorVersion,
                               LONG minorVersion);
SOMClass* BuildFolderClass(const FolderClassDefinition& definition, LONG majorVersion,
                           LONG minorVersion);

// M_XNewClass: the metaclass, built once. In order: the version check; the class object
// already made, if any; M_WPFolder (made if need be); a new class object of M_WPFolder's
// metaclass; somInitClass; the introduced methods in release order, each token into the class
// data; the overrides; the instance data; the parent's table; somClassReady; the class object
// into the class data.
template <const FolderClassDefinition& definition>
SOMClass* NewFolderMetaclass(LONG majorVersion, LONG minorVersion) {
  static_assert(folderclass_check::Complete<definition>());
  return BuildFolderMetaclass(definition, majorVersion, minorVersion);
}

// XNewClass: the class, built once. In order: the version check; the class object already
// made, if any; WPFolder (made if need be); the metaclass as M_XNewClass(0, 0) builds it, then
// found by name; a new class object of the metaclass; somInitClass; the introduced methods;
// the overrides; the instance data; the parent's table; somClassReady; the class object into
// the class data; onceReady.
template <const FolderClassDefinition& definition>
SOMClass* NewFolderClass(LONG majorVersion, LONG minorVersion) {
  static_assert(folderclass_check::Complete<definition>());
  return BuildFolderClass(definition, majorVersion, minorVersion);
}
