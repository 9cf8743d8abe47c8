#include "quillery/generate/makeoidl.h"

#include <string>
#include <string_view>

#include "platform/dos/file.h"
#include "quillery/generate/heldrecord.h"
#include "quillery/generate/messages.h"
#include "quillery/generate/oidltext.h"
#include "quillery/object/notebookdata.h"
#include "quillery/records/classsec.h"
#include "quillery/records/compopt.h"
#include "quillery/records/data.h"
#include "quillery/records/include.h"
#include "quillery/records/metapcls.h"
#include "quillery/records/methods.h"
#include "quillery/records/pagestore.h"
#include "quillery/records/passthru.h"
#include "quillery/records/release.h"

namespace {

// The eighteen records in the order in which they are taken (the parent class name that
// getcomp1 derives is what getincl1 looks up); each is held until the call ends.
struct OidlRecords {
  OidlRecords(WPObject* somSelf, RecordSlots& slots)
      : setup(somSelf, slots.compilerSetup, getcomp1),
        include(somSelf, slots.include, getincl1),
        className(somSelf, slots.className, getclas1),
        attributes(somSelf, slots.classAttributes, getclas2),
        description(somSelf, slots.classDescription, getclas3),
        releaseOrder(somSelf, slots.releaseOrder, getrels1),
        metaclass(somSelf, slots.metaclass, getmeta1),
        parentClass(somSelf, slots.parentClass, getpcls1),
        passthru{{somSelf, slots.passthru[0], getpass1}, {somSelf, slots.passthru[1], getpass2},
                 {somSelf, slots.passthru[2], getpass3}, {somSelf, slots.passthru[3], getpass4},
                 {somSelf, slots.passthru[4], getpass5}, {somSelf, slots.passthru[5], getpass6},
                 {somSelf, slots.passthru[6], getpass7}},
        data(somSelf, slots.dataSection, getdata1),
        newMethods(somSelf, slots.newMethods, getmeth1),
        overrides(somSelf, slots.overriddenMethods, getmeth2) {}

  HeldRecord<CompilerSetupRecord> setup;
  HeldRecord<IncludeRecord> include;
  HeldRecord<ClassNameRecord> className;
  HeldRecord<ClassAttributesRecord> attributes;
  HeldRecord<ClassDescriptionRecord> description;
  HeldRecord<ReleaseOrderList> releaseOrder;
  HeldRecord<MetaclassRecord> metaclass;
  HeldRecord<ParentClassRecord> parentClass;
  HeldRecord<PassthruRecord> passthru[kPassthruPages];
  HeldRecord<DataSectionRecord> data;
  HeldRecord<NewMethodsRecord> newMethods;
  HeldRecord<OverriddenMethodsRecord> overrides;
};

struct PassthruSection {
  std::string_view title;
  std::string_view before;  // the precede flag set
  std::string_view after;
};
constexpr PassthruSection kPassthruSections[kPassthruPages] = {
    {"# PASSTHRU *.H SECTION.\n", "\npassthru: C.H, before;\n\n", "\npassthru: C.H, after;\n\n"},
    {"# PASSTHRU *.PH SECTION.\n", "\npassthru: C.PH, before;\n\n",
     "\npassthru: C.PH, after;\n\n"},
    {"# PASSTHRU *.IH SECTION.\n", "\npassthru: C.IH, before;\n\n",
     "\npassthru: C.IH, after;\n\n"},
    {"# PASSTHRU *.C SECTION.\n", "\npassthru: C.C, before;\n\n", "\npassthru: C.C, after;\n\n"},
    {"# PASSTHRU *.SC SECTION.\n", "\npassthru: C.SC, before;\n\n",
     "\npassthru: C.SC, after;\n\n"},
    {"# PASSTHRU *.PSC SECTION.\n", "\npassthru: C.PSC, before;\n\n",
     "\npassthru: C.PSC, after;\n\n"},
    {"# PASSTHRU *.CS2 SECTION.\n", "\npassthru: C.CS2, before;\n\n",
     "\npassthru: C.CS2, after;\n\n"},
};

// The modifiers of a variable, in the order of the file (not the order of the page file).
struct DataModifier {
  TableFlagColumn DataSectionRecord::*column;
  std::string_view text;
};
constexpr DataModifier kDataModifiers[] = {
    {&DataSectionRecord::internalFlags, ", internal"},
    {&DataSectionRecord::privateFlags, ", private"},
    {&DataSectionRecord::publicFlags, ", public"},
    {&DataSectionRecord::classFlags, ", class"},
};

constexpr std::string_view kNewMethodModifiers[kNewMethodFlags] = {
    ", public", ", private", ", method", ", procedure", ", offset", ", name lookup", ", class"};
constexpr std::string_view kOverrideModifiers[kOverrideFlags] = {", public", ", private",
                                                                ", class"};

constexpr ULONG kAncestorFileNames = 1024;

template <ULONG Capacity>
bool FlagSet(const FlagColumn<Capacity>& column, ULONG i) {
  return ColumnAt(column, i) != 0;
}

// Every text of a list is a block of its own in the object's memory: the texts of the
// entries a few places ahead are fetched early, while the file takes the current one.
constexpr ULONG kFetchAhead = 8;
template <ULONG Capacity>
void FetchAhead(const TextColumn<Capacity>& column, ULONG i) {
  __builtin_prefetch(ColumnAt(column, i + kFetchAhead));
}

// A release order entry without its "(Method) " or "(Data) " prefix.
std::string_view ReleaseName(PCSZ entry) {
  std::string_view text = TextOf(entry);
  std::size_t prefix = text.size() > 1 && text[1] == 'M' ? 9 : 7;
  return prefix < text.size() ? text.substr(prefix) : std::string_view();
}

// Writes the sections in their order. Each content message is shown where its section
// would have been and makes the result a failure; the writing goes on.
class OidlSections {
 public:
  OidlSections(DosFile& file, const OidlRecords& records, const ClassNotebookData& notebook)
      : out_(file), r_(records), notebook_(notebook) {}

  BOOL write() {
    includeSection();
    classSection();
    metaclassSection();
    parentSection();
    releaseOrderSection();
    passthruSections();
    dataSection();
    methodsSection();
    out_.flush();
    return result_;
  }

 private:
  void fail(const char* text) {
    ShowCompileMessage(text, kCompilationErrorTitle);
    result_ = FALSE;
  }

  void includeSection() {
    out_.banner("# INCLUDE SECTION.\n");
    const IncludeRecord* include = r_.include.get();
    if (include && Filled(include->parentFile)) {
      out_.banner("# Include parent's class interface file.\n");
      includeLine("\n", include->parentFile);
    } else {
      fail(kNoParentFileText);
    }
    if (include && Filled(include->metaclassFile)) {
      out_.banner("# Include metaclass interface file.\n");
      includeLine("\n", include->metaclassFile);
    }
    if (include && Filled(ColumnAt(include->ancestorFiles, 0))) {
      out_.banner("# Include ancestor interface file(s).\n");
      out_.put("\n");
      for (ULONG i = 0; i < kAncestorFileNames; ++i) {
        PSZ name = ColumnAt(include->ancestorFiles, i);
        if (!Filled(name)) break;
        includeLine("", name);
      }
    }
  }

  void includeLine(std::string_view lead, PCSZ file) {
    out_.put(lead);
    out_.put("include <");
    out_.text(file);
    out_.put(">\n\n");
  }

  void classSection() {
    out_.banner("# CLASS SECTION.\n");
    const ClassNameRecord* name = r_.className.get();
    if (name && Filled(name->className)) {
      out_.put("\nclass:");
      out_.text(name->className);
    } else {
      fail(kNoClassNameText);
    }
    if (name) {
      attribute("file stem", TextOf(name->fileStem), true);
      attribute("external stem", TextOf(name->externalStem), true);
      attribute("function prefix", TextOf(name->functionPrefix), name->functionPrefixFlag != 0);
      attribute("external prefix", TextOf(name->externalPrefix), name->externalPrefixFlag != 0);
    }
    attribute("class prefix", DataText(notebook_.classPrefix), true);
    const ClassAttributesRecord* attributes = r_.attributes.get();
    if (attributes) {
      attribute("major version", TextOf(attributes->majorVersion), true);
      attribute("minor version", TextOf(attributes->minorVersion), true);
      attribute("classinit", TextOf(attributes->classInitFunction), true);
    }
    out_.put(attributes && attributes->globalFlag ? ",\n      global;\n\n"
                                                  : ",\n      local;\n\n");
    if (r_.description) out_.comment(r_.description->description);
  }

  void attribute(std::string_view name, std::string_view value, bool chosen) {
    if (!chosen || value.empty()) return;
    out_.put(",\n      ");
    out_.put(name);
    out_.put(" = ");
    out_.put(value);
  }

  void metaclassSection() {
    const MetaclassRecord* metaclass = r_.metaclass.get();
    if (!metaclass || !Filled(metaclass->name)) return;
    out_.banner("# METACLASS SECTION.\n");
    out_.put("\nmetaclass:");
    out_.text(metaclass->name);
    out_.put(";\n\n");
    out_.comment(metaclass->description);
  }

  void parentSection() {
    const ParentClassRecord* parent = r_.parentClass.get();
    if (!parent || !Filled(parent->name)) {
      fail(kNoParentClassText);
      return;
    }
    out_.banner("# PARENT CLASS SECTION.\n");
    out_.put("\nparent:");
    out_.text(parent->name);
    out_.put(";\n\n");
    out_.comment(parent->description);
  }

  void releaseOrderSection() {
    const ReleaseOrderList* list = r_.releaseOrder.get();
    if (!list || !Filled(ColumnAt(list->entries, 0))) return;
    out_.banner("# RELEASE ORDER SECTION.\n");
    out_.put("\nrelease order: ");
    out_.put(ReleaseName(ColumnAt(list->entries, 0)));
    for (ULONG i = 1; i < kReleaseOrderSlots; ++i) {
      FetchAhead(list->entries, i);
      PSZ entry = ColumnAt(list->entries, i);
      if (!Filled(entry)) break;
      out_.put(", ");
      out_.put(ReleaseName(entry));
    }
    out_.put(";\n\n");
  }

  void passthruSections() {
    for (int page = 0; page < kPassthruPages; ++page) {
      const PassthruRecord* passthru = r_.passthru[page].get();
      if (!passthru || !Filled(passthru->text)) continue;
      const PassthruSection& section = kPassthruSections[page];
      out_.banner(section.title);
      out_.put(passthru->precedeFlag ? section.before : section.after);
      out_.text(passthru->text);
      out_.put("\n\nendpassthru;\n\n");
    }
  }

  void dataSection() {
    const DataSectionRecord* data = r_.data.get();
    if (!data || !Filled(ColumnAt(data->typeNames, 0))) return;
    out_.banner("# DATA SECTION.\n");
    out_.put("\ndata:\n\n");
    for (ULONG i = 0; i < kTableSlots; ++i) {
      FetchAhead(data->typeNames, i);
      FetchAhead(data->descriptions, i);
      PSZ typeName = ColumnAt(data->typeNames, i);
      if (!Filled(typeName)) break;
      out_.text(typeName);
      for (const DataModifier& modifier : kDataModifiers)
        if (FlagSet(data->*modifier.column, i)) out_.put(modifier.text);
      out_.put(";\n\n");
      out_.comment(ColumnAt(data->descriptions, i));
    }
  }

  void methodsSection() {
    const NewMethodsRecord* methods = r_.newMethods.get();
    const OverriddenMethodsRecord* overrides = r_.overrides.get();
    bool anyNew = methods && Filled(ColumnAt(methods->typeNames, 0));
    bool anyOverride = overrides && Filled(ColumnAt(overrides->names, 0));
    if (!anyNew && !anyOverride) return;
    out_.banner("# METHODS SECTION.\n");
    out_.put("\nmethods:\n\n");
    for (ULONG i = 0; anyNew && i < kTableSlots; ++i) {
      FetchAhead(methods->typeNames, i);
      FetchAhead(methods->parameters, i);
      FetchAhead(methods->descriptions, i);
      PSZ typeName = ColumnAt(methods->typeNames, i);
      if (!Filled(typeName)) break;
      out_.text(typeName);
      out_.put("(");
      out_.text(ColumnAt(methods->parameters, i));
      out_.put(")");
      for (int flag = 0; flag < kNewMethodFlags; ++flag)
        if (FlagSet(methods->flags[flag], i)) out_.put(kNewMethodModifiers[flag]);
      out_.put(";\n\n");
      out_.comment(ColumnAt(methods->descriptions, i));
    }
    for (ULONG i = 0; anyOverride && i < kTableSlots; ++i) {
      FetchAhead(overrides->names, i);
      FetchAhead(overrides->descriptions, i);
      PSZ name = ColumnAt(overrides->names, i);
      if (!Filled(name)) break;
      out_.put("override ");
      out_.text(name);
      for (int flag = 0; flag < kOverrideFlags; ++flag)
        if (FlagSet(overrides->flags[flag], i)) out_.put(kOverrideModifiers[flag]);
      out_.put(";\n\n");
      out_.comment(ColumnAt(overrides->descriptions, i));
    }
  }

  OidlText out_;
  const OidlRecords& r_;
  const ClassNotebookData& notebook_;
  BOOL result_ = TRUE;
};

}  // namespace

BOOL makeoidl(WPObject* somSelf) {
  ClassNotebookData* notebook = ClassNotebookGetData(somSelf);
  if (!notebook) {
    // No instance data, so no records: as if the compiler setup record were absent.
    ShowCompileMessage(kNoOidlFileNameText, kCompilationErrorTitle);
    return FALSE;
  }
  OidlRecords records(somSelf, notebook->slots);
  const CompilerSetupRecord* setup = records.setup.get();
  if (!setup || TextOf(setup->oidlFileName).find('.') == std::string_view::npos) {
    ShowCompileMessage(kNoOidlFileNameText, kCompilationErrorTitle);
    return FALSE;
  }
  std::string path = JoinPath(std::string(TextOf(setup->outputDirectory)),
                              std::string(TextOf(setup->oidlFileName)));
  DosReplaceFile replace;
  if (replace.open(path.c_str(), DosMode::Text) != NO_ERROR) {
    ShowCompileMessage(kOidlDiskErrorText, kDiskErrorTitle);
    return FALSE;
  }
  BOOL result = OidlSections(replace.file(), records, *notebook).write();
  // The file takes the place of the old one only when every byte reached the disk.
  if (replace.commit() != NO_ERROR) {
    ShowCompileMessage(kOidlDiskErrorText, kDiskErrorTitle);
    return FALSE;
  }
  return result;
}
