/*
 * Turns the records of a class notebook into the text of a SOM IDL file. One IdlSections object
 * does the work: its write method settles the names first, then appends the include guard, the
 * includes, the class interface and, where it belongs here, a metaclass interface. Both interfaces
 * go through the same member and implementation steps, told apart by Side, so the class flag of a
 * table item selects where it lands. Differences from OIDL are told in //# notes or in the problem
 * list. An error makes the result false but does not stop the writing.
 */
#include "quillery/generate/idlfile.h"

#include <string_view>

#include "quillery/generate/idldeclarations.h"
#include "quillery/generate/oidlrecords.h"
#include "quillery/generate/oidltext.h"

namespace {

constexpr std::string_view kMember = "    ";     // inside an interface
constexpr std::string_view kItem = "        ";   // inside an implementation block
constexpr std::size_t kNoteColumn = 43;          // where a //# note starts, as in the examples
constexpr std::size_t kModifierWidth = 14;       // the longest modifier name, "externalprefix"
constexpr std::size_t kReleaseOrderWidth = 100;  // the release order is wrapped beyond it
constexpr std::string_view kNoteLead = "OIDL: ";

// Passthru pages 1 to 7: the IDL target of each, if any.
struct PassthruTarget {
  std::string_view suffix;  // as the OIDL file names it
  std::string_view target;  // C_h, C_ih; empty for none
  bool privateRegion;       // written inside #ifdef __PRIVATE__
};
// Indexed by the passthru page counted from 0, so the order of the rows must stay that of the
// pages. An empty target makes passthrus leave the page out with a warning.
constexpr PassthruTarget kPassthruTargets[kPassthruPages] = {
    {"H", "C_h", false}, {"PH", "C_h", true}, {"IH", "C_ih", false}, {"C", "", false},
    {"SC", "", false},   {"PSC", "", false},  {"CS2", "", false},
};

// The qualified modifiers that a new method's flags give, in flag order.
struct MethodModifier {
  int flag;
  std::string_view name;
};
constexpr MethodModifier kMethodModifiers[] = {{kNewMethod, "method"},
                                               {kNewProcedure, "procedure"},
                                               {kNewOffset, "offset"},
                                               {kNewNameLookup, "namelookup"}};

template <ULONG Capacity>
bool FlagSet(const FlagColumn<Capacity>& column, ULONG i) {
  return ColumnAt(column, i) != 0;
}

// Only the text is folded to lower case, so the tail has to be given in lower case already.
bool EndsWithNoCase(std::string_view text, std::string_view tail) {
  if (text.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    char c = text[text.size() - tail.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != tail[i]) return false;
  }
  return true;
}

// An #ifdef __PRIVATE__ region around the private items of a run, opened and closed as the
// items change.
class PrivateRegion {
 public:
  explicit PrivateRegion(std::string& out) : out_(out) {}
  // Closes a region that is still open. The object must therefore end before anything that follows
  // the run is written to the same string, or that would land inside the #ifdef.
  ~PrivateRegion() { set(false); }
  PrivateRegion(const PrivateRegion&) = delete;
  PrivateRegion& operator=(const PrivateRegion&) = delete;

  void set(bool inside) {
    // Neighbouring private items share one region, because nothing is written while the state
    // stays the same.
    if (inside == open_) return;
    out_.append(inside ? "#ifdef __PRIVATE__\n" : "#endif\n");
    open_ = inside;
  }

 private:
  std::string& out_;
  bool open_ = false;
};

// The interface a table item goes to: the class's own or its metaclass's.
enum class Side { Instance, Class };

// Serves one call of write: the names and flags it settles stay in the members, and the result is
// never set back to true. The records, the notebook data, the output and the problem list are held
// by reference and must outlive it.
class IdlSections {
 public:
  IdlSections(const OidlRecords& records, const ClassNotebookData& notebook, std::string& out,
              IdlProblems& problems)
      : r_(records), notebook_(notebook), out_(out), problems_(problems) {}

  bool write() {
    // The stem comes first because the guard and later the dllname line are made from it.
    stem_ = IdlFileStem(r_);
    // The mandatory items, in the order in which the OIDL writer tells them.
    if (!r_.include || !Filled(r_.include->parentFile))
      error("no parent class file is specified in the Include Section");
    className_ = r_.className ? TextOf(r_.className->className) : std::string_view();
    if (className_.empty()) error("no class name is specified in the Class Section");
    parentName_ = r_.parentClass ? TextOf(r_.parentClass->name) : std::string_view();
    if (parentName_.empty()) error("no parent class is specified in the parent class section");
    // Needs className_ to be set already, since a metaclass without a name of its own is called
    // after the class.
    findMetaclass();
    warnOrder();

    std::string guard = GuardName(stem_.empty() ? className_ : std::string_view(stem_));
    out_.append("#ifndef ").append(guard).append("\n#define ").append(guard).append("\n\n");
    includes();
    // The class interface names its metaclass before that interface appears further down, so the
    // name is declared ahead.
    if (!metaclassName_.empty()) out_.append("interface ").append(metaclassName_).append(";\n\n");
    classInterface();
    if (metaclassHere_) {
      out_.append("\n");
      metaclassInterface();
    }
    out_.append("#endif /* ").append(guard).append(" */\n");
    return result_;
  }

 private:
  void warn(std::string text) { problems_.push_back({false, std::move(text)}); }
  // Records the problem and lets the writing go on, so one run reports all missing items and still
  // leaves a text in the output.
  void error(std::string text) {
    problems_.push_back({true, std::move(text)});
    result_ = false;
  }

  static std::string GuardName(std::string_view stem) {
    // A character that cannot stand in a preprocessor name becomes an underscore: the stem
    // "my-list" gives the guard my_list_idl.
    std::string guard(stem);
    for (char& c : guard)
      if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
        c = '_';
    return guard + "_idl";
  }

  // The metaclass: the one the notebook names, else M_Class when class items or a class
  // prefix need an interface of their own. It is written here unless the notebook names it
  // with an interface file of its own, which defines it.
  void findMetaclass() {
    const DataSectionRecord* data = r_.data.get();
    // Here as in the other loops over the tables, the first empty name ends the table; entries
    // behind a gap are not seen. One class item in one of the three tables is enough to set
    // classItems_.
    for (ULONG i = 0; data && i < kTableSlots && Filled(ColumnAt(data->typeNames, i)); ++i)
      classItems_ = classItems_ || FlagSet(data->classFlags, i);
    const NewMethodsRecord* methods = r_.newMethods.get();
    for (ULONG i = 0; methods && i < kTableSlots && Filled(ColumnAt(methods->typeNames, i)); ++i)
      classItems_ = classItems_ || FlagSet(methods->flags[kNewClass], i);
    const OverriddenMethodsRecord* overrides = r_.overrides.get();
    for (ULONG i = 0; overrides && i < kTableSlots && Filled(ColumnAt(overrides->names, i)); ++i)
      classItems_ = classItems_ || FlagSet(overrides->flags[kOverrideClass], i);
    bool classPrefix = !DataText(notebook_.classPrefix).empty();
    std::string_view named = r_.metaclass ? TextOf(r_.metaclass->name) : std::string_view();
    bool ownFile = r_.include && Filled(r_.include->metaclassFile);
    if (!named.empty()) {
      metaclassName_ = named;
      // A named metaclass is left to its own file only when there is such a file and the notebook
      // adds neither class items nor a class prefix. With both a file and additions the interface
      // is written here too, and the warning tells of it.
      metaclassHere_ = classItems_ || classPrefix || !ownFile;
      if (ownFile && (classItems_ || classPrefix))
        warn("the metaclass " + metaclassName_ + " has its own interface file " +
             std::string(TextOf(r_.include->metaclassFile)) +
             ", but the class methods, class data and class prefix are written in an "
             "interface " +
             metaclassName_ + " here as well");
    } else if (classItems_ || classPrefix) {
      // For a class Counter this gives M_Counter. A metaclass file may still be included in this
      // case; metaclassNote marks that.
      metaclassName_ = "M_" + std::string(className_);
      metaclassHere_ = true;
    }
  }

  // The IDL gives back each table's instance items before its class items.
  void warnOrder() {
    auto check = [&](const char* what, auto filled, auto isClass) {
      bool seenClass = false;
      for (ULONG i = 0; i < kTableSlots && filled(i); ++i) {
        if (isClass(i)) {
          seenClass = true;
        } else if (seenClass) {
          // One warning per table is enough, so the check returns at the first instance item
          // behind a class item. With the sequence instance, class, instance it is the third entry
          // that sets it off.
          warn(std::string("the ") + what +
               " table has a class item before an instance item: the IDL keeps the order "
               "within each interface only");
          return;
        }
      }
    };
    if (const DataSectionRecord* d = r_.data.get())
      check(
          "data", [d](ULONG i) { return Filled(ColumnAt(d->typeNames, i)); },
          [d](ULONG i) { return FlagSet(d->classFlags, i); });
    if (const NewMethodsRecord* m = r_.newMethods.get())
      check(
          "new methods", [m](ULONG i) { return Filled(ColumnAt(m->typeNames, i)); },
          [m](ULONG i) { return FlagSet(m->flags[kNewClass], i); });
    if (const OverriddenMethodsRecord* o = r_.overrides.get())
      check(
          "overridden methods", [o](ULONG i) { return Filled(ColumnAt(o->names, i)); },
          [o](ULONG i) { return FlagSet(o->flags[kOverrideClass], i); });
  }

  // A description as // lines right after its element, at the element's indentation.
  static void Description(std::string& out, std::string_view indent, PCSZ description) {
    if (!Filled(description)) return;
    std::string_view text(description);
    // Runs once per line and leaves after the piece that no line feed ends. The text "a", CR, LF,
    // LF, "b" gives "// a", a bare "//" and "// b"; a text that ends in a line feed gets a bare
    // "//" as its last line.
    for (;;) {
      std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      out.append(indent).append("//");
      if (!line.empty()) out.append(" ").append(line);
      out.append("\n");
      if (end == std::string_view::npos) return;
      text.remove_prefix(end + 1);
    }
  }

  // Ends the line that began at lineStart with a //# note, at the note column.
  static void Note(std::string& out, std::size_t lineStart, std::string_view note) {
    std::size_t width = out.size() - lineStart;
    // Pads to the note column, but keeps at least two blanks. A line of 30 characters gets 13 and
    // the note starts at 43; from 41 characters on it gets two, and beyond 41 the note moves to
    // the right.
    out.append(width + 2 <= kNoteColumn ? kNoteColumn - width : 2, ' ');
    out.append("//# ").append(note);
  }

  // The notebook's parts of an element that its IDL form does not give back: its own
  // declaration text when the IDL changed it, then its flags that IDL does not show.
  static void OidlNote(std::string& out, std::size_t lineStart, std::string_view declaration,
                       std::initializer_list<std::string_view> flags) {
    // Callers pass an empty text for whatever needs no note. When all parts are empty the line
    // stays as it is, without padding.
    bool any = !declaration.empty();
    for (std::string_view flag : flags) any = any || !flag.empty();
    if (!any) return;
    std::size_t width = out.size() - lineStart;
    out.append(width + 2 <= kNoteColumn ? kNoteColumn - width : 2, ' ');
    out.append("//# ").append(kNoteLead);
    bool first = true;
    auto item = [&](std::string_view text) {
      if (text.empty()) return;
      if (!first) out.append(", ");
      out.append(text);
      first = false;
    };
    // A note is one line: a declaration of several lines has its line feeds written as "\n"
    // (and a backslash as "\\"), which the reader turns back.
    if (!declaration.empty()) {
      first = false;
      for (char c : declaration) {
        // Doubling the backslash keeps the two cases apart: a real line feed becomes \n, while a
        // backslash followed by n in the declaration becomes \\n.
        if (c == '\n') out.append("\\n");
        else if (c == '\\') out.append("\\\\");
        else out.push_back(c);
      }
    }
    for (std::string_view flag : flags) item(flag);
  }

  // A reader takes M_CLASS in this file with class items or a class prefix for the metaclass
  // they make, unless a metaclass file is included. Where that would not give back the
  // Metaclass page, a note says what the page holds.
  std::string_view metaclassNote() const {
    bool named = r_.metaclass && Filled(r_.metaclass->name);
    bool ownFile = r_.include && Filled(r_.include->metaclassFile);
    bool classPrefix = !DataText(notebook_.classPrefix).empty();
    bool looksMade = metaclassName_ == "M_" + std::string(className_) && metaclassHere_ &&
                     (classItems_ || classPrefix);
    // The page names exactly the M_ name that would have been made without it, so "named" tells
    // that the name was really given. In the opposite case a metaclass file is included although
    // the page names nothing, and "implicit" keeps the made name from being read as a given one.
    if (named && looksMade && !ownFile) return "OIDL: named";
    if (!named && ownFile) return "OIDL: implicit";
    return {};
  }

  std::string IdlIncludeName(std::string_view file, const char* what) {
    std::string name(file);
    if (EndsWithNoCase(name, ".sc")) {
      // The capital S alone decides the case of the new ending: COUNTER.SC becomes COUNTER.IDL and
      // counter.sc becomes counter.idl. The dot stays, as only the last two characters are
      // replaced.
      bool upper = name[name.size() - 2] == 'S';
      name.replace(name.size() - 2, 2, upper ? "IDL" : "idl");
    } else {
      warn(std::string("the ") + what + "'s interface file " + name +
           " is no .sc file; it is included as it is");
    }
    return name;
  }

  void includes() {
    const IncludeRecord* include = r_.include.get();
    bool any = false;
    if (include && Filled(include->parentFile)) {
      out_.append("#include <").append(IdlIncludeName(include->parentFile, "parent")).append(">\n");
      // The parent's description has its place right behind the parent's include, so it must be
      // written before the next include. Without that include it is dropped with a warning.
      if (r_.parentClass) Description(out_, "", r_.parentClass->description);
      any = true;
    } else if (r_.parentClass && Filled(r_.parentClass->description)) {
      warn(
          "the parent class's description has no place without the parent's interface "
          "file; it is left out");
    }
    if (include && Filled(include->metaclassFile)) {
      std::size_t start = out_.size();
      out_.append("#include <")
          .append(IdlIncludeName(include->metaclassFile, "metaclass"))
          .append(">");
      // The notes tell the metaclass and ancestor includes from the parent's, which carries none.
      Note(out_, start, "metaclass");
      out_.append("\n");
      any = true;
    }
    for (ULONG i = 0; include && i < kAncestorFileSlots; ++i) {
      PSZ name = ColumnAt(include->ancestorFiles, i);
      // As in the tables, an empty slot ends the list of ancestor files.
      if (!Filled(name)) break;
      std::size_t start = out_.size();
      out_.append("#include <").append(IdlIncludeName(name, "ancestor")).append(">");
      Note(out_, start, "ancestor");
      out_.append("\n");
      any = true;
    }
    if (any) out_.append("\n");
  }

  void classInterface() {
    out_.append("interface ").append(className_);
    if (!parentName_.empty()) out_.append(" : ").append(parentName_);
    out_.append("\n");
    if (r_.description) Description(out_, "", r_.description->description);
    out_.append("{\n");
    members(Side::Instance);
    implementation(Side::Instance);
    out_.append("};\n");
  }

  void metaclassInterface() {
    out_.append("interface ").append(metaclassName_).append(" : ");
    // The SOM classes are instances of SOMClass; each shell class WPx of its metaclass M_WPx.
    // For any other parent that naming is a guess.
    if (parentName_ == "SOMObject" || parentName_ == "SOMClass" || parentName_ == "SOMClassMgr") {
      out_.append("SOMClass");
    } else {
      if (!parentName_.starts_with("WP"))
        warn("the metaclass " + metaclassName_ + " is derived from M_" + std::string(parentName_) +
             ", taken to be the metaclass of the parent " + std::string(parentName_) +
             "; change it where the parent's metaclass has another name");
      out_.append("M_").append(parentName_);
    }
    out_.append("\n{\n");
    members(Side::Class);
    implementation(Side::Class);
    out_.append("};\n");
  }

  // Attributes (public data) and method declarations of one interface, then an empty line.
  void members(Side side) {
    std::size_t before = out_.size();
    {
      // The inner block ends the region before the empty line, so the #endif stands with the
      // members. Attributes and methods share the region, so a private attribute followed by a
      // private method needs only one #ifdef.
      PrivateRegion region(out_);
      attributeDeclarations(side, region);
      methodDeclarations(side, region);
    }
    if (out_.size() > before) out_.append("\n");
  }

  void attributeDeclarations(Side side, PrivateRegion& region) {
    const DataSectionRecord* data = r_.data.get();
    for (ULONG i = 0; data && i < kTableSlots; ++i) {
      PSZ typeName = ColumnAt(data->typeNames, i);
      if (!Filled(typeName)) break;
      // Takes the public items of this side. instanceVariables takes the ones that are not public,
      // with the same side test, so an item before the end of the table is written exactly once; a
      // change to one condition needs the matching change in the other.
      if (!FlagSet(data->publicFlags, i) || OnSide(data->classFlags, i) != side) continue;
      warn("the data item '" + std::string(typeName) +
           "' is public: OIDL's get_ macro has no IDL form; it is written as an attribute");
      // The region has to be switched before the line is begun, or the #ifdef would land in the
      // middle of it.
      region.set(FlagSet(data->privateFlags, i));
      dataLine(out_, kMember, "attribute ", data, i);
    }
  }

  template <ULONG Capacity>
  static Side OnSide(const FlagColumn<Capacity>& classFlags, ULONG i) {
    return FlagSet(classFlags, i) ? Side::Class : Side::Instance;
  }

  void dataLine(std::string& out, std::string_view indent, std::string_view lead,
                const DataSectionRecord* data, ULONG i) {
    PSZ typeName = ColumnAt(data->typeNames, i);
    std::string_view text(typeName);
    if (text.starts_with("struct ") || text.starts_with("union ") || text.starts_with("enum "))
      warn("the data item '" + std::string(text) +
           "' has a struct, union or enum type: IDL wants a typedef of it; it is written as "
           "it is");
    // Taken before the indentation, because the note column counts from the start of the line.
    std::size_t start = out.size();
    out.append(indent).append(lead);
    bool changed = AppendIdlType(out, text);
    out.append(";");
    // The notebook's own text is noted only when int was rewritten. "int count" as an attribute
    // gives "attribute long count;" with the note "OIDL: int count", while "long count" needs no
    // note.
    OidlNote(out, start, changed ? text : std::string_view(),
             {FlagSet(data->internalFlags, i) ? "internal" : ""});
    out.append("\n");
    Description(out, indent, ColumnAt(data->descriptions, i));
  }

  void methodDeclarations(Side side, PrivateRegion& region) {
    const NewMethodsRecord* methods = r_.newMethods.get();
    for (ULONG i = 0; methods && i < kTableSlots; ++i) {
      PSZ typeName = ColumnAt(methods->typeNames, i);
      if (!Filled(typeName)) break;
      if (OnSide(methods->flags[kNewClass], i) != side) continue;
      // Set before the test for a comment entry, so that the comment of a private entry also stays
      // inside the region.
      region.set(FlagSet(methods->flags[kNewPrivate], i));
      std::string_view text(typeName);
      PSZ parameters = ColumnAt(methods->parameters, i);
      if (text.starts_with("--")) {
        commentEntry(methods, i);
        continue;
      }
      std::size_t start = out_.size();
      out_.append(kMember);
      bool typeChanged = AppendIdlType(out_, text);
      out_.append("(");
      bool exact = AppendIdlParameters(out_, TextOf(parameters));
      out_.append(");");
      // One changed part is enough to note the whole prototype. "int add" with the parameters "OUT
      // int x" is written as "long add(out long x);" with the note "OIDL: int add(OUT int x)".
      // "long add" with "long x" becomes "long add(in long x);" and needs no declaration in a
      // note.
      std::string declaration;
      if (typeChanged || !exact)
        declaration.append(text).append("(").append(TextOf(parameters)).append(")");
      OidlNote(out_, start, declaration, {FlagSet(methods->flags[kNewPublic], i) ? "public" : ""});
      out_.append("\n");
      Description(out_, kMember, ColumnAt(methods->descriptions, i));
    }
  }

  // A comment entry of the method table is a //# line of its text.
  void commentEntry(const NewMethodsRecord* methods, ULONG i) {
    PSZ typeName = ColumnAt(methods->typeNames, i);
    out_.append(kMember).append("//#").append(typeName).append("\n");
    bool flags = false;
    // The class and private flags are left out of the test because they are not lost: the
    // interface and the region around the line show them.
    for (int flag = 0; flag < kNewMethodFlags; ++flag)
      flags =
          flags || (flag != kNewClass && flag != kNewPrivate && FlagSet(methods->flags[flag], i));
    if (Filled(ColumnAt(methods->parameters, i)) || Filled(ColumnAt(methods->descriptions, i)) ||
        flags)
      warn("the comment entry '" + std::string(typeName) +
           "' keeps only its text: its parameters, flags and description are left out");
  }

  // The implementation block: its groups of statements, an empty line between two.
  void implementation(Side side) {
    out_.append("#ifdef __SOMIDL__\n").append(kMember).append("implementation\n");
    out_.append(kMember).append("{\n");
    std::string group;
    bool any = false;
    // Each step fills group, and flush moves it to the output. An empty group leaves no trace, so
    // the empty line appears only between two groups that have text.
    auto flush = [&] {
      if (group.empty()) return;
      if (any) out_.append("\n");
      out_.append(group);
      group.clear();
      any = true;
    };
    // The release order and the passthrus are kept once for the whole class, so they go only into
    // the class's own interface.
    if (side == Side::Instance) {
      releaseOrder(group);
      flush();
    }
    modifiers(side, group);
    flush();
    if (side == Side::Instance) {
      passthrus(group);
      flush();
    }
    instanceVariables(side, group);
    flush();
    methodModifiers(side, group);
    flush();
    out_.append(kMember).append("};\n#endif /* __SOMIDL__ */\n");
  }

  void releaseOrder(std::string& out) {
    const ReleaseOrderList* list = r_.releaseOrder.get();
    // An empty first slot means there is no release order, and the statement is left out as a
    // whole.
    if (!list || !Filled(ColumnAt(list->entries, 0))) return;
    std::size_t lineStart = out.size();
    out.append(kItem).append("releaseorder: ");
    // The 8 blanks of kItem and the 14 characters of "releaseorder: " make 22; a change to either
    // has to be followed here.
    constexpr std::size_t kContinuation = 22;  // under the first name
    bool first = true;
    for (ULONG i = 0; i < kReleaseOrderSlots; ++i) {
      PSZ entry = ColumnAt(list->entries, i);
      if (!Filled(entry)) break;
      PCSZ name = ReleaseEntryName(entry);
      if (!Filled(name)) {
        warn("the release order entry '" + std::string(entry) + "' names nothing; it is left out");
        // An entry without a name does not end the list; the names behind it are still written.
        continue;
      }
      std::string_view text(name);
      if (!first) {
        out.append(",");
        // Adds the blank before the name and the comma or semicolon after it. A line of 90
        // characters with its comma still takes a name of 8, which makes exactly 100; a name of 9
        // goes to the next line.
        if (out.size() - lineStart + 1 + text.size() + 1 > kReleaseOrderWidth) {
          out.append("\n");
          lineStart = out.size();
          out.append(kContinuation, ' ');
        } else {
          out.append(" ");
        }
      }
      out.append(text);
      first = false;
    }
    out.append(";\n");
  }

  static void Modifier(std::string& out, std::string_view name, std::string_view value,
                       std::string_view note = {}) {
    std::size_t start = out.size();
    out.append(kItem).append(name);
    // Lines up the equals signs: "callstyle" has 9 characters and gets 5 blanks. The test keeps
    // the unsigned subtraction from wrapping on a longer name.
    out.append(name.size() < kModifierWidth ? kModifierWidth - name.size() : 0, ' ');
    out.append(" = ").append(value).append(";");
    if (!note.empty()) Note(out, start, note);
    out.append("\n");
  }

  void modifiers(Side side, std::string& out) {
    const ClassNameRecord* name = r_.className.get();
    const ClassAttributesRecord* attributes = r_.attributes.get();
    if (side == Side::Instance && name) {
      // A prefix needs both its flag and a text; one that is switched off in the notebook is not
      // written even if its text is still there.
      if (name->functionPrefixFlag && Filled(name->functionPrefix))
        Modifier(out, "functionprefix", name->functionPrefix);
      if (name->externalPrefixFlag && Filled(name->externalPrefix))
        Modifier(out, "externalprefix", name->externalPrefix);
      if (Filled(name->externalStem)) Modifier(out, "externalstem", name->externalStem);
    }
    // OIDL has one class prefix beside the function prefix. In IDL it becomes the functionprefix
    // of the metaclass's interface, and the note tells where it came from.
    if (side == Side::Class && !DataText(notebook_.classPrefix).empty())
      Modifier(out, "functionprefix", DataText(notebook_.classPrefix), "OIDL class prefix");
    if (attributes && Filled(attributes->majorVersion))
      Modifier(out, "majorversion", attributes->majorVersion);
    if (attributes && Filled(attributes->minorVersion))
      Modifier(out, "minorversion", attributes->minorVersion);
    if (name && Filled(name->fileStem)) Modifier(out, "filestem", name->fileStem);
    if (side == Side::Instance) {
      if (attributes && Filled(attributes->classInitFunction))
        Modifier(out, "classinit", attributes->classInitFunction);
      // Only the class's own interface names the metaclass. Its description follows the statement,
      // as descriptions do elsewhere.
      if (!metaclassName_.empty()) {
        Modifier(out, "metaclass", metaclassName_, metaclassNote());
        if (r_.metaclass) Description(out, kItem, r_.metaclass->description);
      }
    }
    // OIDL's default is global, which IDL writes by leaving local out.
    if (!(attributes && attributes->globalFlag)) out.append(kItem).append("local;\n");
    Modifier(out, "callstyle", "oidl");
    if (stem_.empty()) {
      // This step runs once for each interface written, so the warning is tied to the instance
      // side to appear once.
      if (side == Side::Instance)
        warn(
            "the class has no file stem and page 1 no OIDL file name, so no dllname is "
            "written");
    } else {
      // The stem "counter" gives "counter.dll" in quotes.
      Modifier(out, "dllname", "\"" + stem_ + ".dll\"",
               "from the file stem; the notebook names no DLL");
    }
  }

  void passthrus(std::string& out) {
    for (int page = 0; page < kPassthruPages; ++page) {
      const PassthruRecord* passthru = r_.passthru[page].get();
      if (!passthru || !Filled(passthru->text)) continue;
      const PassthruTarget& target = kPassthruTargets[page];
      std::string section = "the *." + std::string(target.suffix) + " passthru";
      if (target.target.empty()) {
        warn(section + " has no IDL target; it is left out");
        continue;
      }
      // These guards are written by hand around a single passthru. The #ifdef goes out before
      // start is taken, so that it does not count towards the continuation column.
      if (target.privateRegion) {
        warn(section +
             " has no IDL target; it is written as a C_h passthru inside "
             "#ifdef __PRIVATE__");
        out.append("#ifdef __PRIVATE__\n");
      }
      std::size_t start = out.size();
      out.append(kItem).append("passthru ").append(target.target);
      out.append(passthru->precedeFlag ? "_before" : "_after").append(" = ");
      // The column of the opening quote, so further literals stand under the first: "passthru
      // C_h_before = " behind 8 blanks gives 30, and "_after" gives 29.
      std::size_t continuation = out.size() - start;
      literals(out, section, passthru->text, continuation);
      out.append(";\n");
      if (target.privateRegion) out.append("#endif\n");
    }
  }

  // One literal per line of the text, a quote as \"; a literal may not end in a backslash,
  // so a line that does gets a blank after it.
  void literals(std::string& out, const std::string& section, PCSZ text, std::size_t continuation) {
    std::string_view rest(text);
    int number = 1;
    for (;;) {
      std::size_t end = rest.find('\n');
      std::string_view line = rest.substr(0, end);
      if (number > 1) out.append("\n").append(continuation, ' ');
      out.append("\"");
      for (char c : line) {
        // Only quotes get a backslash; backslashes within the line are copied as they are. The
        // line say "hi" becomes "say \"hi\"".
        if (c == '"') out.push_back('\\');
        out.push_back(c);
      }
      if (!line.empty() && line.back() == '\\') {
        warn(section + " line " + std::to_string(number) +
             " ends in a backslash: a blank follows it in the IDL literal");
        out.push_back(' ');
      }
      out.append("\"");
      if (end == std::string_view::npos) return;
      rest.remove_prefix(end + 1);
      ++number;
    }
  }

  void instanceVariables(Side side, std::string& out) {
    const DataSectionRecord* data = r_.data.get();
    // Writes into the same group as the items, so its #endif is already there when the function
    // returns and the group is flushed.
    PrivateRegion region(out);
    for (ULONG i = 0; data && i < kTableSlots; ++i) {
      PSZ typeName = ColumnAt(data->typeNames, i);
      if (!Filled(typeName)) break;
      if (FlagSet(data->publicFlags, i) || OnSide(data->classFlags, i) != side) continue;
      region.set(FlagSet(data->privateFlags, i));
      dataLine(out, kItem, "", data, i);
    }
  }

  void methodModifiers(Side side, std::string& out) {
    PrivateRegion region(out);
    const NewMethodsRecord* methods = r_.newMethods.get();
    for (ULONG i = 0; methods && i < kTableSlots; ++i) {
      PSZ typeName = ColumnAt(methods->typeNames, i);
      if (!Filled(typeName)) break;
      if (OnSide(methods->flags[kNewClass], i) != side ||
          std::string_view(typeName).starts_with("--"))
        continue;
      bool first = true;
      for (const MethodModifier& modifier : kMethodModifiers) {
        // The statement begins with the first flag that is set and grows from there, as in "add:
        // method, offset;". A method with none of the four flags gets no line, and the region is
        // not touched for it.
        if (!FlagSet(methods->flags[modifier.flag], i)) continue;
        if (first) {
          region.set(FlagSet(methods->flags[kNewPrivate], i));
          out.append(kItem).append(DerivedName(typeName)).append(": ");
        } else {
          out.append(", ");
        }
        out.append(modifier.name);
        first = false;
      }
      if (!first) out.append(";\n");
    }
    const OverriddenMethodsRecord* overrides = r_.overrides.get();
    for (ULONG i = 0; overrides && i < kTableSlots; ++i) {
      PSZ name = ColumnAt(overrides->names, i);
      if (!Filled(name)) break;
      if (OnSide(overrides->flags[kOverrideClass], i) != side) continue;
      // The region goes on from the new methods, so private entries at the end of one table and
      // the start of the next stay under one #ifdef.
      region.set(FlagSet(overrides->flags[kOverridePrivate], i));
      std::size_t start = out.size();
      out.append(kItem).append(name).append(": override;");
      // An override has no declaration to preserve, so only its public flag can lead to a note.
      OidlNote(out, start, {}, {FlagSet(overrides->flags[kOverridePublic], i) ? "public" : ""});
      out.append("\n");
      Description(out, kItem, ColumnAt(overrides->descriptions, i));
    }
  }

  const OidlRecords& r_;
  const ClassNotebookData& notebook_;
  std::string& out_;
  IdlProblems& problems_;
  std::string stem_;
  // This view and the parent's do not own their text; they are read until the end of write.
  std::string_view className_;
  std::string_view parentName_;
  // Owns its text, unlike the two names above, because it may be put together from "M_" and the
  // class name.
  std::string metaclassName_;
  bool metaclassHere_ = false;
  bool classItems_ = false;
  bool result_ = true;
};

}  // namespace

std::string IdlProblemLine(const std::string& path, const IdlProblem& problem) {
  return path + (problem.error ? ": error: " : ": warning: ") + problem.text;
}

std::string IdlFileStem(const OidlRecords& records) {
  // The stem of the class page goes before the file name. Otherwise the name is cut at its last
  // dot: "my.list.csc" gives "my.list", and a name without a dot gives an empty stem, as does a
  // missing setup record.
  if (records.className && Filled(records.className->fileStem))
    return std::string(TextOf(records.className->fileStem));
  if (!records.setup) return {};
  std::string_view name = TextOf(records.setup->oidlFileName);
  std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? std::string_view() : name.substr(0, dot));
}

bool WriteIdl(const OidlRecords& records, const ClassNotebookData& notebook, std::string& out,
              IdlProblems& problems) {
  // The text is appended to what out already holds. On false it still contains the interfaces as
  // far as they could be written, so the caller has to go by the result and not by whether there
  // is text.
  return IdlSections(records, notebook, out, problems).write();
}
