/*
 * Writes the OIDL definition of a class notebook section by section, to the file that page 1 names
 * or to one already open. WithOidlRecords loads the records and settles the path, then calls the
 * entry point's lambda, which runs OidlSections over a DosFile. Two kinds of failure are kept
 * apart: missing content clears the writer's result while the text goes on, and disk errors are
 * found by the entry points afterwards. The records live on the stack of WithOidlRecords, so the
 * writer may hold references to them just for the length of that call.
 */
#include "quillery/generate/makeoidl.h"

#include <string>
#include <string_view>

#include "platform/dos/file.h"
#include "quillery/generate/messages.h"
#include "quillery/generate/oidlrecords.h"
#include "quillery/generate/oidltext.h"
#include "quillery/records/pagestore.h"

namespace {

struct PassthruSection {
  OidlBytes title;
  OidlBytes before;  // the precede flag set
  OidlBytes after;
};
// Indexed by the page number that also indexes OidlRecords::passthru, so the rows must stay in the
// order of getpass1 to getpass7. A row moved here would put a page's text under another file's
// heading.
constexpr PassthruSection kPassthruSections[kPassthruPages] = {
    {"# PASSTHRU *.H SECTION.\n"_oidl, "\npassthru: C.H, before;\n\n"_oidl,
     "\npassthru: C.H, after;\n\n"_oidl},
    {"# PASSTHRU *.PH SECTION.\n"_oidl, "\npassthru: C.PH, before;\n\n"_oidl,
     "\npassthru: C.PH, after;\n\n"_oidl},
    {"# PASSTHRU *.IH SECTION.\n"_oidl, "\npassthru: C.IH, before;\n\n"_oidl,
     "\npassthru: C.IH, after;\n\n"_oidl},
    {"# PASSTHRU *.C SECTION.\n"_oidl, "\npassthru: C.C, before;\n\n"_oidl,
     "\npassthru: C.C, after;\n\n"_oidl},
    {"# PASSTHRU *.SC SECTION.\n"_oidl, "\npassthru: C.SC, before;\n\n"_oidl,
     "\npassthru: C.SC, after;\n\n"_oidl},
    {"# PASSTHRU *.PSC SECTION.\n"_oidl, "\npassthru: C.PSC, before;\n\n"_oidl,
     "\npassthru: C.PSC, after;\n\n"_oidl},
    {"# PASSTHRU *.CS2 SECTION.\n"_oidl, "\npassthru: C.CS2, before;\n\n"_oidl,
     "\npassthru: C.CS2, after;\n\n"_oidl},
};

// The modifiers of a variable, in the order of the file (not the order of the page file).
struct DataModifier {
  // A pointer to member, so that one loop in dataSection can read four separately named columns.
  TableFlagColumn DataSectionRecord::*column;
  OidlShortBytes text;
};
constexpr DataModifier kDataModifiers[] = {
    {&DataSectionRecord::internalFlags, ", internal"_oidl},
    {&DataSectionRecord::privateFlags, ", private"_oidl},
    {&DataSectionRecord::publicFlags, ", public"_oidl},
    {&DataSectionRecord::classFlags, ", class"_oidl},
};

// Position is meaning here: entry n is the text for methods->flags[n], so the order has to follow
// the flag columns of the record. The same holds for kOverrideModifiers and overrides->flags.
constexpr OidlShortBytes kNewMethodModifiers[kNewMethodFlags] = {
    ", public"_oidl, ", private"_oidl, ", method"_oidl, ", procedure"_oidl,
    ", offset"_oidl, ", name lookup"_oidl, ", class"_oidl};
constexpr OidlShortBytes kOverrideModifiers[kOverrideFlags] = {", public"_oidl,
                                                               ", private"_oidl, ", class"_oidl};

// Bounds the scan of the ancestor files when no empty entry ends the list earlier.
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
  // At row 0 this asks for the text of row 8. A prefetch is a mere hint and does not fault on a
  // null address, so the entry needs no check.
  __builtin_prefetch(ColumnAt(column, i + kFetchAhead));
}

// Writes the sections in their order. Each content message is shown where its section
// would have been and makes the result a failure; the writing goes on.
class OidlSections {
 public:
  OidlSections(DosFile& file, const OidlRecords& records, const ClassNotebookData& notebook)
      : out_(file), r_(records), notebook_(notebook) {}

  // The order of these calls is the order of the sections in the file. The result speaks of
  // content alone; whether the bytes arrived is for the caller to ask, through commit or through
  // flush and error. The flush comes last so that the caller's check covers the complete text.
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
  // The box is modal, so the writing pauses until it is confirmed. A notebook lacking parent file,
  // class name and parent class shows three boxes in one run.
  void fail(const char* text) {
    ShowCompileMessage(text, kCompilationErrorTitle);
    result_ = FALSE;
  }

  void includeSection() {
    out_.banner("# INCLUDE SECTION.\n"_oidl);
    const IncludeRecord* include = r_.include.get();
    if (include && Filled(include->parentFile)) {
      out_.banner("# Include parent's class interface file.\n"_oidl);
      includeLine("\n"_oidl, include->parentFile);
    } else {
      fail(kNoParentFileText);
    }
    // A metaclass file is optional, so its absence brings no message, unlike that of the parent
    // file above.
    if (include && Filled(include->metaclassFile)) {
      out_.banner("# Include metaclass interface file.\n"_oidl);
      includeLine("\n"_oidl, include->metaclassFile);
    }
    if (include && Filled(ColumnAt(include->ancestorFiles, 0))) {
      out_.banner("# Include ancestor interface file(s).\n"_oidl);
      out_.put("\n"_oidl);
      for (ULONG i = 0; i < kAncestorFileNames; ++i) {
        PSZ name = ColumnAt(include->ancestorFiles, i);
        // The first empty entry ends the list: with names in entries 0, 1 and 3, entry 3 is not
        // written.
        if (!Filled(name)) break;
        includeLine(""_oidl, name);
      }
    }
  }

  // The lead is a line break for a file that stands alone under its banner. The ancestor files
  // pass an empty one, because their shared line break is written once before the loop.
  void includeLine(OidlBytes lead, PCSZ file) {
    out_.put(lead);
    out_.put("include <"_oidl);
    out_.text(file);
    out_.put(">\n\n"_oidl);
  }

  void classSection() {
    out_.banner("# CLASS SECTION.\n"_oidl);
    const ClassNameRecord* name = r_.className.get();
    if (name && Filled(name->className)) {
      out_.put("\nclass:"_oidl);
      out_.text(name->className);
    } else {
      fail(kNoClassNameText);
    }
    if (name) {
      attribute("file stem"_oidl, TextOf(name->fileStem), true);
      attribute("external stem"_oidl, TextOf(name->externalStem), true);
      // A prefix needs both its flag and a text; a text whose flag is off stays in the record but
      // does not reach the file.
      attribute("function prefix"_oidl, TextOf(name->functionPrefix),
                name->functionPrefixFlag != 0);
      attribute("external prefix"_oidl, TextOf(name->externalPrefix),
                name->externalPrefixFlag != 0);
    }
    // The class prefix comes from the notebook data, not from a page record, so it is written even
    // when the class name record is absent.
    attribute("class prefix"_oidl, DataText(notebook_.classPrefix), true);
    const ClassAttributesRecord* attributes = r_.attributes.get();
    if (attributes) {
      attribute("major version"_oidl, TextOf(attributes->majorVersion), true);
      attribute("minor version"_oidl, TextOf(attributes->minorVersion), true);
      attribute("classinit"_oidl, TextOf(attributes->classInitFunction), true);
    }
    // This part is unconditional because it carries the semicolon that ends the class statement.
    // Without an attributes record the class is written as local.
    out_.put(attributes && attributes->globalFlag ? ",\n      global;\n\n"_oidl
                                                  : ",\n      local;\n\n"_oidl);
    if (r_.description) out_.comment(r_.description->description);
  }

  // Each attribute brings its own leading comma and line break, so any of them can be left out
  // without disturbing its neighbours. A file stem of abc adds a comma, a new line and "file stem
  // = abc".
  void attribute(OidlBytes name, std::string_view value, bool chosen) {
    if (!chosen || value.empty()) return;
    out_.put(",\n      "_oidl);
    out_.put(name);
    out_.put(" = "_oidl);
    out_.text(value);
  }

  void metaclassSection() {
    const MetaclassRecord* metaclass = r_.metaclass.get();
    if (!metaclass || !Filled(metaclass->name)) return;
    out_.banner("# METACLASS SECTION.\n"_oidl);
    out_.put("\nmetaclass:"_oidl);
    out_.text(metaclass->name);
    out_.put(";\n\n"_oidl);
    out_.comment(metaclass->description);
  }

  // A missing parent leaves out the banner too, whereas the include and class sections keep theirs
  // when their mandatory item is missing.
  void parentSection() {
    const ParentClassRecord* parent = r_.parentClass.get();
    if (!parent || !Filled(parent->name)) {
      fail(kNoParentClassText);
      return;
    }
    out_.banner("# PARENT CLASS SECTION.\n"_oidl);
    out_.put("\nparent:"_oidl);
    out_.text(parent->name);
    out_.put(";\n\n"_oidl);
    out_.comment(parent->description);
  }

  void releaseOrderSection() {
    const ReleaseOrderList* list = r_.releaseOrder.get();
    if (!list || !Filled(ColumnAt(list->entries, 0))) return;
    out_.banner("# RELEASE ORDER SECTION.\n"_oidl);
    out_.put("\nrelease order: "_oidl);
    // The first entry is written ahead of the loop so that each later one can put its comma in
    // front: entries A, B and C give "release order: A, B, C;".
    out_.text(ReleaseEntryName(ColumnAt(list->entries, 0)));
    for (ULONG i = 1; i < kReleaseOrderSlots; ++i) {
      FetchAhead(list->entries, i);
      PSZ entry = ColumnAt(list->entries, i);
      if (!Filled(entry)) break;
      out_.put(", "_oidl);
      out_.text(ReleaseEntryName(entry));
    }
    out_.put(";\n\n"_oidl);
  }

  void passthruSections() {
    for (int page = 0; page < kPassthruPages; ++page) {
      const PassthruRecord* passthru = r_.passthru[page].get();
      // Pages are independent of each other, so an empty one is skipped and the later ones still
      // follow; the lists in the other sections stop at their first gap.
      if (!passthru || !Filled(passthru->text)) continue;
      const PassthruSection& section = kPassthruSections[page];
      out_.banner(section.title);
      out_.put(passthru->precedeFlag ? section.before : section.after);
      out_.text(passthru->text);
      out_.put("\n\nendpassthru;\n\n"_oidl);
    }
  }

  void dataSection() {
    const DataSectionRecord* data = r_.data.get();
    // Row 0 decides whether the section exists at all, which keeps a "data:" heading from standing
    // over nothing.
    if (!data || !Filled(ColumnAt(data->typeNames, 0))) return;
    out_.banner("# DATA SECTION.\n"_oidl);
    out_.put("\ndata:\n\n"_oidl);
    for (ULONG i = 0; i < kTableSlots; ++i) {
      FetchAhead(data->typeNames, i);
      FetchAhead(data->descriptions, i);
      PSZ typeName = ColumnAt(data->typeNames, i);
      if (!Filled(typeName)) break;
      out_.text(typeName);
      // The flags of row i belong to the type name of row i. A row "long x" with the class and
      // internal flags set becomes "long x, internal, class;", in table order.
      for (const DataModifier& modifier : kDataModifiers)
        if (FlagSet(data->*modifier.column, i)) out_.put(modifier.text);
      out_.put(";\n\n"_oidl);
      out_.comment(ColumnAt(data->descriptions, i));
    }
  }

  void methodsSection() {
    const NewMethodsRecord* methods = r_.newMethods.get();
    const OverriddenMethodsRecord* overrides = r_.overrides.get();
    bool anyNew = methods && Filled(ColumnAt(methods->typeNames, 0));
    bool anyOverride = overrides && Filled(ColumnAt(overrides->names, 0));
    // New and overridden methods share one heading, so either list alone is enough to open the
    // section.
    if (!anyNew && !anyOverride) return;
    out_.banner("# METHODS SECTION.\n"_oidl);
    out_.put("\nmethods:\n\n"_oidl);
    // anyNew in the condition also guards the pointer: it is false when there is no record, and
    // the body is then not entered. The override loop relies on anyOverride in the same way.
    for (ULONG i = 0; anyNew && i < kTableSlots; ++i) {
      FetchAhead(methods->typeNames, i);
      FetchAhead(methods->parameters, i);
      FetchAhead(methods->descriptions, i);
      PSZ typeName = ColumnAt(methods->typeNames, i);
      if (!Filled(typeName)) break;
      out_.text(typeName);
      // The parentheses do not depend on the parameter text, so an empty one gives "()" after the
      // name.
      out_.put("("_oidl);
      out_.text(ColumnAt(methods->parameters, i));
      out_.put(")"_oidl);
      for (int flag = 0; flag < kNewMethodFlags; ++flag)
        if (FlagSet(methods->flags[flag], i)) out_.put(kNewMethodModifiers[flag]);
      out_.put(";\n\n"_oidl);
      out_.comment(ColumnAt(methods->descriptions, i));
    }
    for (ULONG i = 0; anyOverride && i < kTableSlots; ++i) {
      FetchAhead(overrides->names, i);
      FetchAhead(overrides->descriptions, i);
      PSZ name = ColumnAt(overrides->names, i);
      if (!Filled(name)) break;
      out_.put("override "_oidl);
      out_.text(name);
      for (int flag = 0; flag < kOverrideFlags; ++flag)
        if (FlagSet(overrides->flags[flag], i)) out_.put(kOverrideModifiers[flag]);
      out_.put(";\n\n"_oidl);
      out_.comment(ColumnAt(overrides->descriptions, i));
    }
  }

  OidlText out_;
  const OidlRecords& r_;
  const ClassNotebookData& notebook_;
  // Starts as TRUE and is cleared by fail alone; no later section sets it back.
  BOOL result_ = TRUE;
};

// Takes the records and checks page 1's OIDL file name, then hands the records and the
// file's path to write; without a usable name the message is shown and nothing is written.
template <class Write>
BOOL WithOidlRecords(WPObject* somSelf, Write write) {
  ClassNotebookData* notebook = ClassNotebookGetData(somSelf);
  if (!notebook) {
    // No instance data, so no records: as if the compiler setup record were absent.
    ShowCompileMessage(kNoOidlFileNameText, kCompilationErrorTitle);
    return FALSE;
  }
  // Built before the path is known because the path comes from the setup record. The set is
  // released when this function returns, so write must not keep references to it.
  OidlRecords records(somSelf, *notebook);
  std::string path = OidlFilePath(records.setup.get());
  if (path.empty()) {
    ShowCompileMessage(kNoOidlFileNameText, kCompilationErrorTitle);
    return FALSE;
  }
  return write(path, records, *notebook);
}

}  // namespace

std::string OidlFilePath(const CompilerSetupRecord* setup) {
  // The null test has to come first, as the name is read from the record. A name such as "abc"
  // yields an empty path, while "abc.x" is joined to the output directory.
  if (!setup || TextOf(setup->oidlFileName).find('.') == std::string_view::npos) return {};
  return JoinPath(std::string(TextOf(setup->outputDirectory)),
                  std::string(TextOf(setup->oidlFileName)));
}

BOOL makeoidl(WPObject* somSelf) {
  return WithOidlRecords(somSelf, [](const std::string& path, const OidlRecords& records,
                                     const ClassNotebookData& notebook) -> BOOL {
    // Binary: OidlText writes the line ends as CR LF itself.
    DosReplaceFile replace;
    if (replace.open(path.c_str(), DosMode::Binary) != NO_ERROR) {
      ShowCompileMessage(kOidlDiskErrorText, kDiskErrorTitle);
      return FALSE;
    }
    // A FALSE here does not stop the commit below: a file with a mandatory item missing still
    // replaces the old one, and the caller learns of it from the result.
    BOOL result = OidlSections(replace.file(), records, notebook).write();
    // The file takes the place of the old one only when every byte reached the disk.
    if (replace.commit() != NO_ERROR) {
      ShowCompileMessage(kOidlDiskErrorText, kDiskErrorTitle);
      return FALSE;
    }
    return result;
  });
}

BOOL makeoidlTo(WPObject* somSelf, DosFile& out) {
  return WithOidlRecords(somSelf, [&](const std::string&, const OidlRecords& records,
                                      const ClassNotebookData& notebook) -> BOOL {
    BOOL result = OidlSections(out, records, notebook).write();
    // A failed write shows no box here, it just turns the result to FALSE; messages about missing
    // content still appear. error() is asked besides flush so that a failure of an earlier write
    // counts too.
    return out.flush() == NO_ERROR && !out.error() ? result : FALSE;
  });
}
