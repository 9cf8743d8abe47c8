// The IDL reader: the worked examples of hand-written Workplace Shell IDL and a table of files
// in the IDL writer's forms and in hand-written ones, each imported into its parent's class
// folder and compiled to the OIDL file that the same class written as OIDL gives; the files it
// refuses, line by line; the warnings for what no page holds; and the reader a file is given.
#include <functional>

#include "quillery/generate/makeoidl.h"
#include "quillery/import/definitionreader.h"
#include "quillery/import/idlparser.h"
#include "tests/quillery/import/import_fixture.h"
#include "tests/quillery/import/worked_idl.h"

namespace {

using Lines = std::vector<std::string>;

// What the reader found in a text.
struct ParsedIdl {
  // Takes the text by value and parses it at once, so an object of this type is complete as soon
  // as it exists. The members are constructed before the body runs, which is why definition and
  // problems can be handed to ParseIdl as outputs.
  explicit ParsedIdl(std::string text) : text(std::move(text)) {
    // this->text is needed here: the parameter has the same name as the member and was moved from
    // in the initializer, so plain text would parse whatever the move left in it.
    ParseIdl(this->text, &definition, &problems);
  }
  std::string text;
  // Filled even when the text brings warnings. The tests below look into it only for texts that
  // they expect to be accepted; for refused ones they compare the problem lines alone.
  ClassDefinition definition;
  ImportProblems problems;
  // ProblemLines puts the fixed name f.csc before the line number, whatever the file was called.
  // That is why the lines expected for IDL texts begin with "f.csc:" too.
  Lines lines() const { return ProblemLines(problems); }
};

// An IDL file and the OIDL file of the same class: imported into the class folder of the
// parent, the two notebooks compile to the same OIDL file.
struct Case {
  // Names the case in the failure output through SCOPED_TRACE; it plays no part in the comparison.
  const char* what;
  std::string idl;
  // Must import without one warning, as Check demands. What the IDL loses on import therefore has
  // to be missing here already, and belongs in warnings instead.
  std::string oidl;
  std::vector<std::string> folders;  // the parent's class folder under the desktop
  Lines warnings;                    // of the IDL file, as ProblemLines gives them
};

// Folder paths from the outermost class down. The last name is the parent class of the case, and
// its folder is the one the import is made into, so it has to agree with the parent that both
// texts name.
const std::vector<std::string> kWPObject = {"SOMObject", "WPObject"};
const std::vector<std::string> kWPFolder = {"SOMObject", "WPObject", "WPFileSystem", "WPFolder"};
const std::vector<std::string> kWPAbstract = {"SOMObject", "WPObject", "WPAbstract"};

// Compares two imports through the OIDL writer instead of field by field: the same class goes in
// once as IDL and once as OIDL, and the two compiled texts must be equal. CompiledImport does one
// side, Check calls it for both and compares. A difference in something that the writer does not
// write would not show here; the IdlReaderTest cases look at the ClassDefinition itself.
class IdlImportTest : public ImportTest {
 protected:
  // The OIDL file that a compile of the notebook imported from the file writes (page 1's OIDL
  // file name, the file's stem with ".csc", in C:\); "" when the file was refused.
  std::string CompiledImport(const std::string& name, const std::string& text, WPFolder* folder,
                             Lines* lines) {
    // Host(name) and "C:\\" + name are the same file, seen from the host and by its DOS path. The
    // text has to be on the disk before Import is called with that path.
    WriteHost(Host(name), text);
    ImportProblems problems;
    WPObject* notebook = Import("C:\\" + name, folder, &problems);
    *lines = ProblemLines(problems);
    // The problem lines are already stored at this point, so the caller of a refused import gets
    // the reasons along with the empty text.
    if (!notebook) return {};
    // ADD_FAILURE and not an ASSERT macro: those return without a value, which a function that
    // returns a string cannot do. The test is marked as failed and the run goes on to the read.
    if (!makeoidl(notebook)) ADD_FAILURE() << "the OIDL writer failed for " << name;
    // Cuts the name at its last dot: "fromidl.idl" gives "fromidl" and so "fromidl.csc". For
    // "fromoidl.csc" the result is the name of the imported file itself, so the read must come
    // after makeoidl, or it would return the text that was put in.
    return ReadHost(Host(name.substr(0, name.rfind('.')) + ".csc"));
  }

  // Imports both texts of a case into the same parent folder and compares the warnings, then the
  // compiled files. The lists of warnings are compared with EXPECT, so a wrong one does not keep
  // the compiled texts from being compared as well.
  void Check(const Case& c) {
    SCOPED_TRACE(c.what);
    WPFolder* folder = Folders(shell_->desktop(), c.folders);
    ASSERT_NE(folder, nullptr);
    Lines idlLines, oidlLines;
    // The stems fromidl and fromoidl differ so that the two compiled files, fromidl.csc and
    // fromoidl.csc, do not overwrite each other.
    std::string fromIdl = CompiledImport("fromidl.idl", c.idl, folder, &idlLines);
    EXPECT_EQ(idlLines, c.warnings);
    std::string fromOidl = CompiledImport("fromoidl.csc", c.oidl, folder, &oidlLines);
    // The OIDL text is the yardstick. If its import left something out, the comparison would be
    // with less than the case states, so it may not bring any warning.
    EXPECT_EQ(oidlLines, Lines{});
    // Without this, a case whose two files were both refused would pass, since CompiledImport
    // returns "" for each and the two empty texts are equal.
    ASSERT_FALSE(fromOidl.empty());
    // The two files differ in nothing but page 1's OIDL file name, which neither writes.
    EXPECT_EQ(fromIdl, fromOidl);
    EXPECT_EQ(Journal(), Lines{});
  }
};

// The worked examples. Where the IDL says otherwise than the OIDL written beside it in the
// notes, the OIDL here says what the IDL says: the external stem it states, descriptions as
// the IDL words them, `long` kept, `in` parameters unmarked, the class's methods without flags
// as IDL gives none.
TEST_F(IdlImportTest, TheWorkedExamplesGiveTheirClasses) {
  // The comments inside the OIDL texts are data, not notes for whoever reads the test: they become
  // the descriptions of the elements above them. Changing the wording of one, such as "internal
  // instance variable", changes the class that the IDL is compared with.
  const Case cases[] = {
      {"the skeleton: a metaclass named but empty",
       kSkeletonIdl,
       "include <wpfolder.sc>\nclass: Foo, global;\nmetaclass: M_Foo;\nparent: WPFolder;\n",
       kWPFolder,
       {"f.csc:5: warning: a comment where no page keeps one: left out",
        "f.csc:9: warning: a comment where no page keeps one: left out",
        "f.csc:13: warning: a comment where no page keeps one: left out",
        "f.csc:21: warning: a comment where no page keeps one: left out",
        "f.csc:25: warning: a comment where no page keeps one: left out"}},
      {"Counter: private data, a passthru block, descriptions after their elements",
       kCounterIdl,
       kCounterIdlAsOidl,
       kWPObject,
       {}},
      {"NoteFolder: class data, a class method and a class override in the metaclass",
       kNoteFolderIdl,
       "include <wpfolder.sc>\n"
       "class: NoteFolder, file stem = notefldr, external stem = nf, external prefix = nf_, class prefix = nfM_,\n"
       "  major version = 1, minor version = 1, local;\n"
       "parent: WPFolder;\n"
       "release order: nfQueryNoteCount, nfclsQueryDefaultNote;\n"
       "data:\n  ULONG ulNotes;\n  HMODULE hmodRes, class;\n  // class data (OIDL ', class')\n"
       "methods:\n  ULONG nfQueryNoteCount();\n  PSZ nfclsQueryDefaultNote(), class;\n"
       "  override wpInitData;\n  override wpclsQueryTitle, class;\n",
       kWPFolder,
       {}},
      {"Tally: an attribute, method modifiers, a private method",
       kTallyIdl,
       "include <wpabs.sc>\n"
       "class: Tally, file stem = tally, external stem = tly, external prefix = tly_, major version = 1,\n"
       "  minor version = 0, local;\n"
       "parent: WPAbstract;\n"
       "release order: tlyReset, tlyAdd, tlyDump, ulTotal;\n"
       "data:\n  ULONG ulTotal, public;\n  // was public data; now _get_ulTotal/_set_ulTotal\n"
       "  PSZ pszLabel;\n  // internal instance variable\n"
       "methods:\n  void tlyReset(), procedure;\n  ULONG tlyAdd(ULONG ulAmount), name lookup;\n"
       "  void tlyDump(), private;\n  override wpInitData;\n  override wpUnInitData;\n",
       kWPAbstract,
       {"f.csc:7: warning: the attribute \"ulTotal\" is read as public data, the nearest that "
        "the Data page holds (OIDL's get_ulTotal macro for _get_ulTotal and _set_ulTotal)"}},
  };
  // A failed ASSERT inside Check returns from Check alone, so the remaining cases still run. They
  // all reuse the same two file names, each case writing its own texts over the earlier ones.
  for (const Case& c : cases) Check(c);
}

// The IDL writer's forms: its notes of what IDL does not give back (flags, the notebook's own
// declaration, the roles of includes, comment entries), the private header as a C_h passthru in
// a private region, the metaclass of class items and a class prefix; and WPS IDL as people
// write it, with what no page holds.
TEST_F(IdlImportTest, WrittenAndHandWrittenFilesGiveTheirClasses) {
  // In the writer's case the "//#" notes win over the IDL beside them: "long count" with the note
  // "int count" gives an int, and the __PRIVATE__ region around it gives private. The same region
  // turns C_h_after into a block for C.PH. Members of M_Clock come back as class items: Hour with
  // ", public, class", hwndClock with ", class", and functionprefix clkM_ as the class prefix. The
  // dllname "clock.dll" agrees with the file stem clock and brings no warning; "notes.dll" beside
  // the stem notebox does.
  const Case cases[] = {
      {"the writer's forms",
       "#ifndef clock_idl\n"
       "#define clock_idl\n"
       "\n"
       "#include <wpabs.idl>\n"
       "// The parent.\n"
       "#include <mclock.idl>                      //# metaclass\n"
       "#include <wpobject.idl>                    //# ancestor\n"
       "#include <somobj.idl>                      //# ancestor\n"
       "\n"
       "interface M_Clock;\n"
       "\n"
       "interface Clock : WPAbstract\n"
       "// A clock.\n"
       "//   It ticks.\n"
       "{\n"
       "    attribute char *name;                  //# OIDL: public\n"
       "    long Tick(in long by, out ULONG left, inout BOOL wrap, in va_list ap);  "
       "//# OIDL: int Tick(int by, OUT ULONG left, INOUT BOOL wrap, ...), public\n"
       "    // Ticks.\n"
       "    //\n"
       "    // Twice.\n"
       "    //#-- queries\n"
       "#ifdef __PRIVATE__\n"
       "    PSZ *QueryName();\n"
       "#endif\n"
       "\n"
       "#ifdef __SOMIDL__\n"
       "    implementation\n"
       "    {\n"
       "        releaseorder: total, Tick, name,\n"
       "                      QueryName, Hour, count;\n"
       "\n"
       "        externalprefix = clk_;\n"
       "        externalstem   = xclock;\n"
       "        majorversion   = 2;\n"
       "        minorversion   = 17;\n"
       "        filestem       = clock;\n"
       "        classinit      = ClockInit;\n"
       "        metaclass      = M_Clock;\n"
       "        // Its metaclass.\n"
       "        callstyle      = oidl;\n"
       "        dllname        = \"clock.dll\";        //# from the file stem; the notebook names "
       "no DLL\n"
       "\n"
       "        passthru C_h_before = \"#define CLOCK 1\"\n"
       "                              \"\"\n"
       "                              \"#define QUOTE \\\"q\\\"\";\n"
       "#ifdef __PRIVATE__\n"
       "        passthru C_h_after = \"#define PRIVATE_CLOCK\";\n"
       "#endif\n"
       "        passthru C_ih_after = \"#include <x.h>\";\n"
       "\n"
       "        ULONG total;                       //# OIDL: internal\n"
       "#ifdef __PRIVATE__\n"
       "        long count;                        //# OIDL: int count\n"
       "        // How many.\n"
       "#endif\n"
       "\n"
       "        Tick: method, offset;\n"
       "#ifdef __PRIVATE__\n"
       "        QueryName: procedure, namelookup;\n"
       "#endif\n"
       "        wpInitData: override;              //# OIDL: public\n"
       "        // Sets up.\n"
       "#ifdef __PRIVATE__\n"
       "        wpUnInitData: override;\n"
       "#endif\n"
       "    };\n"
       "#endif /* __SOMIDL__ */\n"
       "};\n"
       "\n"
       "interface M_Clock : M_WPAbstract\n"
       "{\n"
       "    ULONG Hour();                          //# OIDL: public\n"
       "\n"
       "#ifdef __SOMIDL__\n"
       "    implementation\n"
       "    {\n"
       "        functionprefix = clkM_;            //# OIDL class prefix\n"
       "        majorversion   = 2;\n"
       "        minorversion   = 17;\n"
       "        filestem       = clock;\n"
       "        callstyle      = oidl;\n"
       "        dllname        = \"clock.dll\";\n"
       "\n"
       "        HWND hwndClock;\n"
       "        wpclsQueryTitle: override;\n"
       "    };\n"
       "#endif /* __SOMIDL__ */\n"
       "};\n"
       "#endif /* clock_idl */\n",
       "include <wpabs.sc>\n"
       "include <mclock.sc>\n"
       "include <wpobject.sc>\n"
       "include <somobj.sc>\n"
       "class: Clock, file stem = clock, external stem = xclock, external prefix = clk_,\n"
       "  class prefix = clkM_, major version = 2, minor version = 17, classinit = ClockInit,\n"
       "  global;\n"
       "/*\nA clock.\n  It ticks.\n*/\n"
       "metaclass: M_Clock;\n// Its metaclass.\n"
       "parent: WPAbstract;\n// The parent.\n"
       "release order: total, Tick, name, QueryName, Hour, count;\n"
       "passthru: C.H, before;\n#define CLOCK 1\n\n#define QUOTE \"q\"\nendpassthru;\n"
       "passthru: C.PH, after;\n#define PRIVATE_CLOCK\nendpassthru;\n"
       "passthru: C.IH, after;\n#include <x.h>\nendpassthru;\n"
       "data:\n  char *name, public;\n  ULONG total, internal;\n"
       "  int count, private;\n  // How many.\n  HWND hwndClock, class;\n"
       "methods:\n"
       "  int Tick(int by, OUT ULONG left, INOUT BOOL wrap, ...), public, method, offset;\n"
       "  /*\nTicks.\n\nTwice.\n*/\n"
       "  -- queries();\n"
       "  PSZ *QueryName(), private, procedure, name lookup;\n"
       "  ULONG Hour(), public, class;\n"
       "  override wpInitData, public;\n  // Sets up.\n"
       "  override wpUnInitData, private;\n"
       "  override wpclsQueryTitle, class;\n",
       kWPAbstract,
       {"f.csc:16: warning: the attribute \"name\" is read as public data, the nearest that the "
        "Data page holds (OIDL's get_name macro for _get_name and _set_name)"}},
      {"hand-written WPS IDL with what no page holds",
       "/* NoteBox: a folder of notes. */\r\n"
       "#ifndef notebox_idl\r\n"
       "#define notebox_idl\r\n"
       "#include \"wpfolder.idl\"\r\n"
       "#include <somcls.idl>\r\n"
       "interface M_NoteBox;\r\n"
       "typedef struct _NOTE { ULONG id; } NOTE;\r\n"
       "interface NoteBox : WPFolder, Printable\r\n"
       "{\r\n"
       "  readonly attribute ULONG ulCount;\r\n"
       "  BOOL nbAdd(in PSZ pszText) raises(Full);\r\n"
       "  /* Adds a note. */\r\n"
       "  void nbClear(ULONG fFlags);\r\n"
       "#ifdef __PRIVATE__\r\n"
       "  void nbSort();\r\n"
       "#endif\r\n"
       "#ifdef __SOMIDL__\r\n"
       "  implementation {\r\n"
       "    releaseorder: nbAdd, nbClear, nbSort, _get_ulCount;\r\n"
       "    filestem = notebox; externalprefix = nb_; local;\r\n"
       "    dllname = \"notes.dll\";\r\n"
       "    abstract;\r\n"
       "    passthru C_h = \"#include <os2.h>\" \"#define NB 1\";\r\n"
       "    passthru C_xh = \"#include <os2.hpp>\";\r\n"
       "#ifdef __PRIVATE__\r\n"
       "    ULONG ulHidden, *pulShown;\r\n"
       "#endif\r\n"
       "    nbSort: procedure;\r\n"
       "    nbAdd: init;\r\n"
       "    override: wpInitData;\r\n"
       "    wpSetup: override, select = wpSetupOnce;\r\n"
       "  };\r\n"
       "#endif\r\n"
       "};\r\n"
       "interface M_NoteBox : M_WPFolder {\r\n"
       "  NoteBox nbclsNew(in PSZ pszTitle);\r\n"
       "  implementation { externalprefix = nbM_; externalstem = nbm; };\r\n"
       "};\r\n"
       "#endif\r\n",
       "include <wpfolder.sc>\n"
       "include <somcls.sc>\n"
       "class: NoteBox, file stem = notebox, external prefix = nb_, class prefix = nbM_, local;\n"
       "parent: WPFolder;\n"
       "release order: nbAdd, nbClear, nbSort, ulCount;\n"
       "passthru: C.H;\n#include <os2.h>\n#define NB 1\nendpassthru;\n"
       "data:\n  ULONG ulCount, public;\n  ULONG ulHidden, private;\n  ULONG *pulShown, private;\n"
       "methods:\n  BOOL nbAdd(PSZ pszText);\n  // Adds a note.\n  void nbClear(ULONG fFlags);\n"
       "  void nbSort(), private, procedure;\n  NoteBox nbclsNew(PSZ pszTitle), class;\n"
       "  override wpInitData;\n  override wpSetup;\n",
       kWPFolder,
       {"f.csc:1: warning: a comment where no page keeps one: left out",
        "f.csc:4: warning: the include of \"wpfolder.idl\" is kept as <wpfolder.sc>, the only "
        "form the pages write",
        "f.csc:7: warning: an IDL typedef: no page holds IDL types, left out",
        "f.csc:8: warning: the parent \"Printable\" of \"NoteBox\": a notebook has one parent "
        "class, this one is left out",
        "f.csc:10: warning: the readonly attribute \"ulCount\" is read as public data, the "
        "nearest that the Data page holds (OIDL's get_ulCount macro for _get_ulCount and "
        "_set_ulCount)",
        "f.csc:11: warning: the raises clause of \"nbAdd\" has no place on the New Methods "
        "page: left out",
        "f.csc:13: warning: a parameter of \"nbClear\" has no direction (in, out or inout): "
        "taken as in",
        "f.csc:21: warning: the dllname \"notes.dll\" has no place on the pages; the class's "
        "DLL takes its name from the file stem: left out",
        "f.csc:22: warning: the modifier \"abstract\" has no place on the Class pages: left out",
        "f.csc:24: warning: no Passthru page holds lines for \"C_xh\": left out",
        "f.csc:29: warning: the modifier \"init\" of \"nbAdd\" has no place on the New Methods "
        "page: left out",
        "f.csc:31: warning: the modifier \"select\" of \"wpSetup\" has no place on the New "
        "Methods page: left out",
        "f.csc:37: warning: the metaclass's externalstem \"nbm\" has no place on the pages: "
        "left out"}},
  };
  // Each case checks two things at once: what is left out is named in a warning, and the rest of
  // the class is unharmed. NoteBox loses its second parent, the raises clause and "abstract", yet
  // compiles like an OIDL class that never had them. Other forms are translated without a warning:
  // _get_ulCount in the release order becomes ulCount, and "ULONG ulHidden, *pulShown" becomes two
  // private data items.
  for (const Case& c : cases) Check(c);
}

TEST(IdlReaderTest, RefusesWhatIsNoClassDefinitionLineByLine) {
  const std::string head = "#include <wpobject.idl>\n";
  const std::string body = "interface C : WPObject {\n";
  const std::string tail = "};\n";
  struct Refusal {
    const char* what;
    // A std::string because one text holds a NUL byte in its middle. That one is built with an
    // explicit length of 11: six characters of "void m", the NUL, and four of "();\n". Without the
    // length the text would stop after "void m".
    std::string text;
    Lines lines;
  } cases[] = {
      {"nothing at all", "", {"f.csc:1: the file defines no interface (the class)"}},
      {"only an include", head, {"f.csc:1: the file defines no interface (the class)"}},
      {"no include",
       "interface C : WPObject { implementation { local; }; };\n",
       {"f.csc:1: the file includes no interface file of the parent class"}},
      {"no parent", head + "interface C { implementation { local; }; };\n",
       {"f.csc:2: the interface \"C\" names no parent class"}},
      {"a comment that does not end", head + body + "/* open\n" + tail,
       {"f.csc:3: a comment that does not end", "f.csc:4: the interface \"C\" does not end"}},
      {"a literal that does not end",
       head + body + "implementation { passthru C_h = \"open;\n}; };\n",
       {"f.csc:3: a quoted literal that does not end on its line",
        "f.csc:4: expected \";\" after a statement of the implementation, found \"}\""}},
      {"a NUL byte", head + body + std::string("void m\0();\n", 11) + tail,
       {"f.csc:3: a NUL byte, which no text of the pages can hold"}},
      {"a condition without its end", head + "#ifdef __PRIVATE__\n" + body + tail,
       {"f.csc:2: the #ifdef has no #endif"}},
      {"an end without its condition", head + body + tail + "#endif\n",
       {"f.csc:4: #endif without #if"}},
      {"a condition that cannot be told", head + "#if VERSION > 2\n" + body + tail + "#endif\n",
       {"f.csc:2: the condition \"#if VERSION > 2\" cannot be told: the reader takes #ifdef, "
        "#ifndef, #if 0, #if 1 and #if defined(NAME)"}},
      {"two classes", head + body + tail + "interface D : WPObject {};\n",
       {"f.csc:4: a second class \"D\": a notebook holds one class, \"C\", and its metaclass"}},
      {"an interface defined twice", head + body + tail + body + tail,
       {"f.csc:4: a second definition of the interface \"C\" (the first is on line 2)"}},
      {"a missing \";\"", head + body + "void m()\n" + tail,
       {"f.csc:4: expected \";\" after an operation, found \"}\""}},
      {"no operation", head + body + "ULONG count;\n" + tail,
       {"f.csc:3: \"ULONG count\" is no operation (a type, a name and a parameter list)"}},
      {"text where a definition begins", head + "count;\n" + body + tail,
       {"f.csc:2: \"count\" where an IDL definition should begin"}},
      {"a modifier given twice",
       head + body + "implementation { filestem = a;\nfilestem = b; };\n" + tail,
       {"f.csc:4: the modifier \"filestem\" is given twice in \"C\""}},
      {"two implementations",
       head + body + "implementation { local; };\nimplementation { local; };\n" + tail,
       {"f.csc:4: a second implementation statement in \"C\" (the first is on line 3)"}},
      {"a passthru without lines",
       head + body + "implementation { passthru C_h = os2; };\n" + tail,
       {"f.csc:3: the passthru statement holds \"os2\" where a quoted line should stand"}},
      {"global and local", head + body + "implementation { local; global; };\n" + tail,
       {"f.csc:3: the implementation names both global and local"}},
      {"a version that is no number",
       head + body + "implementation { majorversion = 1a; };\n" + tail,
       {"f.csc:2: the major version \"1a\" is no number; the Class page takes digits only"}},
      {"a class name longer than the Class page holds",
       head + "interface " + std::string(512, 'c') + " : WPObject {};\n",
       {"f.csc:2: the class name has 512 characters; the Class page holds 511"}},
      {"a parameter list that does not end",
       head + body + "void m(in ULONG a\nimplementation { filestem = c; };\n" + tail,
       {"f.csc:3: a \"(\" or \"[\" that is not closed in an operation"}},
      {"an empty parameter", head + body + "void m(in ULONG a, );\n" + tail,
       {"f.csc:3: an empty parameter in the list of \"m\""}},
  };
  // Parses the texts directly with ParseIdl; no shell, folder or notebook is involved, so a
  // failure here lies with the reader and not with the import around it.
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    ParsedIdl parsed(c.text);
    // Checked beside the messages because a list of problems does not by itself mean refusal: the
    // texts of the next test have problems as well and must be accepted.
    EXPECT_TRUE(parsed.problems.refused());
    // Compares the whole list in order, so an extra message that follows from the first error
    // fails the case just as a missing one does.
    EXPECT_EQ(parsed.lines(), c.lines);
  }
}

TEST(IdlReaderTest, WarnsOfWhatThePagesCannotHoldAndLeavesItOut) {
  // As in the test above, one line for head and one for body, so that own lines start at 3 when
  // both come first. The case with preprocessor directives puts eight lines before head and counts
  // from 1 instead.
  const std::string head = "#include <wpobject.idl>\n";
  const std::string body = "interface C : WPObject {\n";
  // Brings an implementation statement of its own. A case that needs other modifiers must
  // therefore write its ending itself and not add tail, since a second implementation statement in
  // one interface is refused.
  const std::string tail = "implementation { local; };\n};\n";
  // A text that must be accepted, the warnings it must give in order of line, and a look at the
  // definition that was read in spite of them.
  struct Warning {
    const char* what;
    std::string text;
    Lines lines;
    // Returns void, so the lambdas may use ASSERT macros; a failed one leaves the lambda only, and
    // the loop goes on with the next case.
    std::function<void(const ClassDefinition&)> check;
  } cases[] = {
      {"IDL types, constants, exceptions and modules",
       head + "module Notes { interface N {}; };\nconst long kMax = 4;\n" + body +
           "struct Point { long x; long y; };\nexception Full {};\nenum Kind { a, b };\n" + tail,
       {"f.csc:2: warning: a module: no page holds IDL modules, left out",
        "f.csc:3: warning: an IDL const: no page holds IDL types, left out",
        "f.csc:5: warning: an IDL struct: no page holds IDL types, left out",
        "f.csc:6: warning: an IDL exception: no page holds IDL types, left out",
        "f.csc:7: warning: an IDL enum: no page holds IDL types, left out"},
       [](const ClassDefinition& d) { EXPECT_EQ(d.className, "C"); }},
      {"directives the SOM compiler's preprocessor takes",
       "#pragma somemittypes on\n#define MAX 4\n#ifdef WITH_TRACE\n#include <trace.idl>\n"
       "#endif\n#ifndef __PRIVATE__\nignored;\n#endif\n" + head + body + tail,
       {"f.csc:1: warning: the directive \"#pragma somemittypes on\" has no place on the "
        "pages: left out",
        "f.csc:2: warning: the macro \"MAX\" is not expanded: left out",
        "f.csc:3: warning: the lines under this #ifdef are not read, as the SOM compiler would "
        "not read them with __SOMIDL__ and __PRIVATE__ defined: left out",
        "f.csc:6: warning: the lines under this #ifndef are not read, as the SOM compiler "
        "would not read them with __SOMIDL__ and __PRIVATE__ defined: left out"},
       [](const ClassDefinition& d) {
         // The include of trace.idl stands under #ifdef WITH_TRACE, a name that is not defined, so
         // wpobject.idl is the one include that is read. It becomes the parent's file, with .sc in
         // place of .idl.
         EXPECT_EQ(d.parentFile.name, "wpobject.sc");
         // An include read by mistake from the skipped lines would leave one file too many, and it
         // would turn up here or in the parent's place.
         EXPECT_TRUE(d.ancestorFiles.empty());
       }},
      {"#else and #if defined(__PRIVATE__) regions",
       head + body + "#if defined(__PRIVATE__)\nvoid p();\n#else\nvoid q();\n#endif\n"
                     "#if 0\nvoid r();\n#elif 1\nvoid s();\n#endif\n" + tail,
       {"f.csc:5: warning: the lines under this #else are not read, as the SOM compiler would "
        "not read them with __SOMIDL__ and __PRIVATE__ defined: left out",
        "f.csc:8: warning: the lines under this #if are not read, as the SOM compiler would "
        "not read them with __SOMIDL__ and __PRIVATE__ defined: left out"},
       [](const ClassDefinition& d) {
         // Of the four operations only p and s are read: q stands in the #else of a condition that
         // holds, and r under #if 0. ASSERT, because the next lines index into the list.
         ASSERT_EQ(d.methods.size(), 2u);
         // typeName holds the type and the name together as one text, as the New Methods page
         // lists them.
         EXPECT_EQ(d.methods[0].typeName, "void p");
         // A region that is read because __PRIVATE__ counts as defined marks its operations as
         // private.
         EXPECT_EQ(d.methods[0].flags[kNewPrivate], 1);
         EXPECT_EQ(d.methods[1].typeName, "void s");
         // The #elif 1 branch is read because #if 0 was not. Its condition has nothing to do with
         // __PRIVATE__, so the operation gets no private flag.
         EXPECT_EQ(d.methods[1].flags[kNewPrivate], 0);
       }},
      {"operation clauses and parameters without a direction",
       head + body + "oneway void ping(long a);\nvoid m(in ULONG a) context(\"x\");\n" + tail,
       {"f.csc:3: warning: \"oneway\" has no place on the New Methods page: left out",
        "f.csc:3: warning: a parameter of \"ping\" has no direction (in, out or inout): taken "
        "as in",
        "f.csc:4: warning: the context clause of \"m\" has no place on the New Methods page: "
        "left out"},
       [](const ClassDefinition& d) {
         // Both operations survive their warnings: the oneway word and the context clause are
         // dropped, not the operations that carry them.
         ASSERT_EQ(d.methods.size(), 2u);
         // Taken as an in parameter. As in is kept unmarked, the text stays "long a" and differs
         // from a stated direction by the warning alone.
         EXPECT_EQ(d.methods[0].parameters, "long a");
         // The stated direction is removed: "in ULONG a" and "ULONG a" give the same parameter
         // text.
         EXPECT_EQ(d.methods[1].parameters, "ULONG a");
       }},
      {"modifiers without a place",
       head + body + "void m();\nimplementation {\nlocal;\ncallstyle = idl;\nmemory_management "
                     "= corba;\nm: noself;\nn: procedure;\nx: staticdata;\n};\n};\n",
       {"f.csc:6: warning: the callstyle \"idl\" has no place on the pages, whose classes are "
        "called without an Environment: left out",
        "f.csc:7: warning: the modifier \"memory_management\" has no place on the Class pages: "
        "left out",
        "f.csc:8: warning: the modifier \"noself\" of \"m\" has no place on the New Methods "
        "page: left out",
        "f.csc:9: warning: the modifier \"procedure\" of \"n\", which \"C\" declares no "
        "operation of: left out",
        "f.csc:10: warning: the modifier \"staticdata\" of \"x\" has no place on the Data page: "
        "left out"},
       [](const ClassDefinition& d) { EXPECT_FALSE(d.global); }},
      {"a metaclass of another parent and other prefixes",
       head + body + "ULONG m();\nimplementation { metaclass = M_C; };\n};\n"
                     "interface M_C : SOMClass {\nvoid clsM();\nimplementation {\n"
                     "functionprefix = a_; externalprefix = b_;\nexternalstem = c;\n"
                     "filestem = other;\n};\n};\n",
       {"f.csc:6: warning: the metaclass \"M_C\" has the parent \"SOMClass\"; a notebook's "
        "metaclass is derived from the parent's, \"M_WPObject\": left out",
        "f.csc:8: warning: the metaclass's functionprefix \"a_\" is not its externalprefix "
        "\"b_\", which the notebook keeps as the class prefix: left out",
        "f.csc:10: warning: the metaclass's externalstem \"c\" has no place on the pages: left "
        "out",
        "f.csc:11: warning: the metaclass's \"filestem\" is not the class's: the pages keep "
        "the class's, left out"},
       [](const ClassDefinition& d) {
         // The name is not kept here, although the implementation says "metaclass = M_C". What
         // remains of M_C in the definition is its prefix and its operation, checked next.
         EXPECT_EQ(d.metaclassName, "");
         // With both prefixes given and different, externalprefix b_ wins over functionprefix a_.
         // Where functionprefix stands alone, as in M_Clock above, it is the one that becomes the
         // class prefix.
         EXPECT_EQ(d.classPrefix, "b_");
         ASSERT_EQ(d.methods.size(), 2u);
         // The operations of the metaclass go into the same list, after the class's own: index 0
         // is m, index 1 is clsM, told apart by the class flag.
         EXPECT_EQ(d.methods[1].flags[kNewClass], 1);
       }},
      {"a second block for a passthru page, and the class without an implementation",
       head + "interface C : WPObject {\nimplementation {\npassthru C_h = \"a\";\n"
              "passthru C_h_before = \"b\";\npassthru C_h_after = \"c\";\n};\n};\n",
       {"f.csc:5: warning: a second passthru block for C.H: joined to the block on line 4, as "
        "its page holds one",
        "f.csc:6: warning: a second passthru block for C.H, placed otherwise than the block on "
        "line 4: its page holds one block, this one is left out"},
       [](const ClassDefinition& d) {
         // Index 0 is the block for C.H. Plain C_h and C_h_before have the same placing, so "a"
         // and "b" are joined by a line end; "c" from C_h_after is placed otherwise and may not
         // appear.
         EXPECT_EQ(d.passthru[0].text, "a\nb");
         // The implementation names neither local nor global; the class then counts as global.
         EXPECT_TRUE(d.global);
       }},
  };
  for (const Warning& c : cases) {
    SCOPED_TRACE(c.what);
    ParsedIdl parsed(c.text);
    // None of these texts may be refused. With EXPECT the messages are still compared after a
    // failure, and they show which problem caused the refusal.
    EXPECT_FALSE(parsed.problems.refused());
    EXPECT_EQ(parsed.lines(), c.lines);
    // Calling an empty std::function throws, so this test lets an entry leave out its check and be
    // judged by its warnings alone.
    if (c.check) c.check(parsed.definition);
  }
}

// A file's content tells its language; only a file whose content tells nothing goes by its
// extension.
TEST(IdlReaderTest, TheContentChoosesTheReader) {
  // Most entries set the content against the file name: OIDL text in c.idl, IDL text in c.csc. The
  // extension decides for the files that hold only a comment, and there "C.IDL" in capitals counts
  // as IDL. An empty file without an extension falls back to OIDL.
  struct Choice {
    // The "#" alone does not make a text IDL: "# a banner" is an OIDL comment and the reader must
    // look on to "class:", while #ifndef, #define and #include with a "#" tell IDL. An include
    // without the "#" tells OIDL.
    std::string text;
    const char* file;
    std::string_view language;
  } cases[] = {
      {"include <a.sc>\nclass: C, local;\nparent: P;\n", "c.idl", "OIDL"},
      {"/* x */\n// y\n# a banner\nclass: C;", "c.idl", "OIDL"},
      {"interface C : P {};\n", "c.csc", "IDL"},
      {"// x\ntypedef long T;\n", "c", "IDL"},
      {"#ifndef c_idl\n#define c_idl\n#include <wpobject.idl>\n", "c.csc", "IDL"},
      {"/* only a comment */\n", "C:\\WORK\\C.IDL", "IDL"},
      {"/* only a comment */\n", "c.csc", "OIDL"},
      {"", "c", "OIDL"},
  };
  // There is no SCOPED_TRACE here, so the text and the file name are streamed into the failure
  // message to show which entry it was.
  for (const Choice& c : cases)
    EXPECT_EQ(DefinitionReaderFor(c.text, c.file).language, c.language) << c.text << c.file;
}

}  // namespace
