// Random classes within the pages' limits for the import's property tests: those that an OIDL
// file can carry, or, with the IDL reach, those that an IDL file can carry as well.
//
// The classes are those that an OIDL file can carry: names of words (so the file spaces them as the
// page does; a class name short enough to title the notebook in its folder), descriptions without a
// line that holds "*/" alone and without "/*", parameter lists without parentheses, passthru lines
// none of which begins with "endpassthru", no prefix text behind a prefix button that is not
// chosen, a release order of the class's own methods and data (no name both a method's and a
// variable's), and the parent class that the notebook's folder gives with its interface file from
// the include table. Within IDL's reach besides: passthru for the .h and .ih files only, no
// public data, parameters that are declarations, types of one word, a named metaclass without a
// file of its own, comment entries of a text alone, and in each table the class items after the
// others.
#pragma once

#include <algorithm>
#include <random>

#include "quillery/import/releasekinds.h"
#include "quillery/records/limits.h"
#include "quillery/records/passthru.h"
#include "tests/quillery/import/import_fixture.h"

inline constexpr std::size_t kRandomTitleLimit = 200;  // with the folder's path, within a DOS path

// What files the random class must go through unchanged.
enum class RandomReach { Oidl, OidlAndIdl };

class RandomClass {
 public:
  explicit RandomClass(unsigned seed, RandomReach reach = RandomReach::Oidl)
      : random_(seed), idl_(reach == RandomReach::OidlAndIdl) {}

  // The class as open pages hold it, in the notebook's (empty) slots.
  void fill(TestNotebook* notebook) {
    NotebookMemory m(notebook);
    RecordSlots& s = notebook->data.slots;
    setup(m, s);
    include(m, s);
    className(m, s);
    SetDataText(notebook->data.classPrefix, chance(50) ? word(255) : "");
    metaclassAndParent(m, s);
    for (int page = 0; page < kPassthruPages; ++page)
      s.passthru[page] = passthru(m, !idl_ || page == kIdlHeaderPage || page == kIdlImplementationPage);
    tables(m, s);
    releaseOrder(m, s);
  }

 private:
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool chance(int percent) { return below(100) < percent; }
  // A size up to `most`, now and then the most itself.
  std::size_t size(std::size_t usual, std::size_t most) {
    if (chance(5)) return most;
    return static_cast<std::size_t>(below(static_cast<int>(usual) + 1));
  }

  std::string word(std::size_t most) {
    static constexpr std::string_view kFirst =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_";
    static constexpr std::string_view kRest =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_0123456789";
    std::size_t n = std::max<std::size_t>(1, size(12, most));
    std::string text(1, kFirst[below(static_cast<int>(kFirst.size()))]);
    while (text.size() < n) text += kRest[below(static_cast<int>(kRest.size()))];
    return text;
  }
  std::string digits() { return std::to_string(below(1000)); }

  // Free text of several lines from a set of characters; `extra` pieces are mixed in.
  std::string text(std::size_t most, std::initializer_list<std::string_view> extra) {
    static constexpr std::string_view kCharacters =
        "abcdefghijklmnopqrstuvwxyz ABCXYZ 0123456789 .,;:-+=<>!?'\"#%&[]{}~\t";
    std::size_t n = size(60, most);
    std::string out;
    while (out.size() < n) {
      int pick = below(20);
      if (pick == 0) {
        out += '\n';
      } else if (pick == 1 && extra.size() > 0) {
        out += *(extra.begin() + below(static_cast<int>(extra.size())));
      } else {
        out += kCharacters[below(static_cast<int>(kCharacters.size()))];
      }
    }
    out.resize(n);
    return out;
  }
  std::string description() {
    std::string d = chance(30) ? "" : text(kDescriptionLimit, {"*/", " */ ", "* /"});
    for (std::size_t at = d.find("/*"); at != std::string::npos; at = d.find("/*", at))
      d[at + 1] = 'x';
    // No line may begin with "*/": it would end the comment there.
    for (std::size_t at = d.find("*/"); at != std::string::npos; at = d.find("*/", at + 1)) {
      std::size_t lineStart = at == 0 ? 0 : d.find_last_of('\n', at - 1) + 1;
      if (d.find_first_not_of(" \t", lineStart) == at) d[at] = 'x';
    }
    return d;
  }
  std::string passthruText() {
    std::string t = text(kPassthruLimit, {"#include <os2.h>", "/* c */", "// c", "\n\n"});
    if (t.empty()) t = "x";
    return t;
  }
  // "TYPE NAME", "TYPE *NAME" or (not for IDL, where a type of two words would give the
  // release order a name of two) "unsigned TYPE NAME", with a name that no other has.
  std::string typeName(const std::string& unique) {
    std::string type = word(8);
    std::string name = word(chance(3) ? 400 : 10) + unique;
    switch (below(idl_ ? 2 : 3)) {
      case 0: return type + " " + name;
      case 1: return type + " *" + name;
      default: return "unsigned " + type + " " + name;
    }
  }

  // A parameter list: free text for OIDL; for IDL declarations, each perhaps OUT or INOUT,
  // now and then on lines of their own and ending in "...".
  std::string parameters() {
    if (!idl_) return text(kDescriptionLimit, {", ", "ULONG ", "*"});
    std::string list;
    int count = 1 + below(4);
    for (int i = 0; i < count; ++i) {
      if (i > 0) list += chance(20) ? ",\n    " : ", ";
      int direction = below(4);
      if (direction == 1) list += "OUT ";
      if (direction == 2) list += "INOUT ";
      list += typeName("p" + std::to_string(i));
    }
    if (chance(10)) list += ", ...";
    return list;
  }

  void setup(NotebookMemory& m, RecordSlots& s) {
    auto* setup = s.compilerSetup = NewRecord<CompilerSetupRecord>(m);
    m.setText(&setup->compilerDirectory, "c:\\");
    setup->v10Flag = 1;
    m.setText(&setup->includePath, "c:\\");
    m.setText(&setup->outputDirectory, "c:\\");
    m.setText(&setup->oidlFileName, "random.csc");
    m.setText(&setup->commentBufferSize, "32767");
    m.setText(&setup->stringSpace, "32767");
  }

  void include(NotebookMemory& m, RecordSlots& s) {
    s.include = NewRecord<IncludeRecord>(m);
    m.setText(&s.include->parentFile, "wpobject.sc");
    m.setText(&s.include->metaclassFile, chance(40) ? word(20) + ".sc" : "");
    int ancestors = below(4);
    for (int i = 0; i < ancestors; ++i)
      SetColumnText(m, s.include->ancestorFiles, i, word(20) + ".sc");
    SetColumnText(m, s.include->ancestorFiles, ancestors, "");
  }

  void className(NotebookMemory& m, RecordSlots& s) {
    auto* name = s.className = NewRecord<ClassNameRecord>(m);
    m.setText(&name->className, word(kRandomTitleLimit));
    m.setText(&name->fileStem, chance(50) ? word(30) : "");
    m.setText(&name->externalStem, chance(50) ? word(30) : "");
    int prefix = below(3);
    m.setText(&name->functionPrefix, prefix == 1 ? word(10) : "");
    m.setText(&name->externalPrefix, prefix == 2 ? word(10) : "");
    name->noPrefixFlag = prefix == 0;
    name->functionPrefixFlag = prefix == 1;
    name->externalPrefixFlag = prefix == 2;
    auto* attributes = s.classAttributes = NewRecord<ClassAttributesRecord>(m);
    m.setText(&attributes->majorVersion, chance(70) ? digits() : "");
    m.setText(&attributes->minorVersion, chance(70) ? digits() : "");
    m.setText(&attributes->classInitFunction, chance(40) ? word(40) : "");
    attributes->globalFlag = chance(50);
    attributes->localFlag = !attributes->globalFlag;
    s.classDescription = NewRecord<ClassDescriptionRecord>(m);
    m.setText(&s.classDescription->description, description());
  }

  void metaclassAndParent(NotebookMemory& m, RecordSlots& s) {
    s.metaclass = NewRecord<MetaclassRecord>(m);
    bool metaclass = chance(40);
    m.setText(&s.metaclass->name, metaclass ? "M_" + word(20) : "");
    // IDL writes a named metaclass that has a file of its own in this file as well when class
    // items or a class prefix need it, which it warns of.
    if (idl_ && metaclass) m.setText(&s.include->metaclassFile, "");
    m.setText(&s.metaclass->description, metaclass ? description() : "");
    s.parentClass = NewRecord<ParentClassRecord>(m);
    m.setText(&s.parentClass->name, "WPObject");
    m.setText(&s.parentClass->description, description());
  }

  PassthruRecord* passthru(NotebookMemory& m, bool carried) {
    auto* record = NewRecord<PassthruRecord>(m);
    bool lines = carried && chance(40);
    record->precedeFlag = lines ? chance(50) : 1;
    record->followFlag = !record->precedeFlag;
    m.setText(&record->text, lines ? passthruText() : "");
    return record;
  }

  void tables(NotebookMemory& m, RecordSlots& s) {
    int unique = 0;
    auto* data = s.dataSection = NewRecord<DataSectionRecord>(m);
    int variables = chance(10) ? 40 : below(6);
    int classFrom = below(variables + 1);
    for (int i = 0; i < variables; ++i) {
      std::string typeName = chance(10) && !idl_ ? "-- " + word(10)
                                                 : this->typeName(std::to_string(unique++));
      SetColumnText(m, data->typeNames, i, typeName);
      for (TableFlagColumn* flags : {&data->privateFlags, &data->publicFlags,
                                     &data->internalFlags, &data->classFlags})
        SetColumnFlag(m, *flags, i, chance(50));
      if (idl_) {
        SetColumnFlag(m, data->publicFlags, i, 0);
        SetColumnFlag(m, data->classFlags, i, i >= classFrom);
      }
      SetColumnText(m, data->descriptions, i, description());
      if (typeName[0] != '-') names_.push_back("(Data) " + std::string(DerivedName(typeName)));
    }
    SetColumnText(m, data->typeNames, variables, "");

    auto* methods = s.newMethods = NewRecord<NewMethodsRecord>(m);
    int count = chance(10) ? 40 : below(6);
    classFrom = below(count + 1);
    for (int i = 0; i < count; ++i) {
      std::string typeName =
          chance(10) ? "-- " + word(10) : this->typeName(std::to_string(unique++));
      SetColumnText(m, methods->typeNames, i, typeName);
      SetColumnText(m, methods->parameters, i, chance(40) ? "" : parameters());
      SetColumnText(m, methods->descriptions, i, description());
      for (TableFlagColumn& flags : methods->flags) SetColumnFlag(m, flags, i, chance(40));
      if (idl_) SetColumnFlag(m, methods->flags[kNewClass], i, i >= classFrom);
      if (idl_ && typeName[0] == '-') {  // IDL keeps a comment entry's text and side alone
        SetColumnText(m, methods->parameters, i, "");
        SetColumnText(m, methods->descriptions, i, "");
        for (int flag = 0; flag < static_cast<int>(std::size(methods->flags)); ++flag)
          if (flag != kNewClass) SetColumnFlag(m, methods->flags[flag], i, 0);
      }
      if (typeName[0] != '-') names_.push_back("(Method) " + std::string(DerivedName(typeName)));
    }
    SetColumnText(m, methods->typeNames, count, "");

    auto* overrides = s.overriddenMethods = NewRecord<OverriddenMethodsRecord>(m);
    int overridden = below(6);
    classFrom = below(overridden + 1);
    for (int i = 0; i < overridden; ++i) {
      SetColumnText(m, overrides->names, i, "wp" + word(30));
      SetColumnText(m, overrides->descriptions, i, description());
      for (TableFlagColumn& flags : overrides->flags) SetColumnFlag(m, flags, i, chance(40));
      if (idl_) SetColumnFlag(m, overrides->flags[kOverrideClass], i, i >= classFrom);
    }
    SetColumnText(m, overrides->names, overridden, "");
  }

  // Some of the class's methods and variables, in an order of their own.
  void releaseOrder(NotebookMemory& m, RecordSlots& s) {
    std::shuffle(names_.begin(), names_.end(), random_);
    names_.resize(static_cast<std::size_t>(below(static_cast<int>(names_.size()) + 1)));
    s.releaseOrder = NewRecord<ReleaseOrderList>(m);
    for (std::size_t i = 0; i < names_.size(); ++i)
      SetColumnText(m, s.releaseOrder->entries, static_cast<ULONG>(i), names_[i]);
    SetColumnText(m, s.releaseOrder->entries, static_cast<ULONG>(names_.size()), "");
  }

  // The passthru pages that IDL carries: the .h and the .ih file's.
  static constexpr int kIdlHeaderPage = 0;
  static constexpr int kIdlImplementationPage = 2;

  std::mt19937 random_;
  bool idl_;
  std::vector<std::string> names_;  // release order entries that the class can have
};
