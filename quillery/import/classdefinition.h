// The class that an OIDL file defines, in the terms of the page records that will hold it.
// Texts are views into the file's text (which must outlive the definition) or into the
// definition's own store, for the few that the reader puts together; every item keeps the
// line it begins on.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/os2def.h"
#include "quillery/object/recordslots.h"
#include "quillery/records/methods.h"

struct ImportedPassthru {
  bool present = false;
  LONG precedeFlag = 1;  // "before", the default of a passthru page
  std::string_view text;
  int line = 0;
};

struct ImportedVariable {
  std::string_view typeName;
  std::string_view description;
  LONG privateFlag = 0;
  LONG publicFlag = 0;
  LONG internalFlag = 0;
  LONG classFlag = 0;
  int line = 0;
};

struct ImportedMethod {
  std::string_view typeName;
  std::string_view parameters;
  std::string_view description;
  LONG flags[kNewMethodFlags] = {};
  int line = 0;
};

struct ImportedOverride {
  std::string_view name;
  std::string_view description;
  LONG flags[kOverrideFlags] = {};
  int line = 0;
};

// A release order name; whether it is a method or a data entry is told from the methods and
// variables once the whole file is read (ResolveReleaseOrder).
struct ImportedReleaseName {
  std::string_view name;
  bool method = true;
  int line = 0;
};

struct ImportedFile {
  std::string_view name;
  int line = 0;
};

struct ClassDefinition {
  // The include statements.
  ImportedFile parentFile;
  ImportedFile metaclassFile;
  std::vector<ImportedFile> ancestorFiles;

  // The class statement and its description.
  std::string_view className;
  int classLine = 0;
  std::string_view fileStem;
  std::string_view externalStem;
  std::string_view functionPrefix;  // a prefix given sets its radio button
  std::string_view externalPrefix;
  std::string_view classPrefix;     // kept by the notebook object, not by a record
  std::string_view majorVersion;
  std::string_view minorVersion;
  std::string_view classInit;
  bool global = true;  // the Class page's default when the statement names neither
  std::string_view classDescription;

  std::string_view metaclassName;
  int metaclassLine = 0;
  std::string_view metaclassDescription;
  std::string_view parentName;
  int parentLine = 0;
  std::string_view parentDescription;

  std::vector<ImportedReleaseName> releaseOrder;
  ImportedPassthru passthru[kPassthruPages];
  std::vector<ImportedVariable> variables;
  std::vector<ImportedMethod> methods;
  std::vector<ImportedOverride> overrides;

  // The texts that the reader made: names whose words the file spaced otherwise, passthru
  // blocks joined. A deque, so that their views stay valid as it grows.
  std::deque<std::string> store;
  std::string_view keep(std::string text) { return store.emplace_back(std::move(text)); }
};
