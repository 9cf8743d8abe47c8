// The reader on texts: the forms it accepts beyond what the OIDL writer writes, the files it
// refuses with one line per problem and its line number, the values over a page's limit, and
// the warnings for what it leaves out.
#include <functional>

#include "quillery/import/oidllexer.h"
#include "tests/quillery/import/import_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// The smallest class: its parent's interface file, the class and the parent.
const std::string kHead = "include <wpobject.sc>\nclass: C, local;\nparent: WPObject;\n";

// The separator stands between pieces, with none before the first or after the last: Repeat("r",
// 3, ", ") gives "r, r, r", and zero times gives an empty text. The limit test builds its lists of
// a given length with it.
std::string Repeat(std::string_view piece, std::size_t times, std::string_view separator = "") {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text.append(i ? separator : "").append(piece);
  return text;
}

TEST(ReaderTest, CommentFramesAreNotPartOfTheDescription) {
  struct Case {
    std::string_view inside;  // between "/*" and "*/"
    std::string_view text;
  } cases[] = {
      {"\nA counter.\n", "A counter."},         // the writer's form
      {" A counter. ", "A counter."},           // on one line
      {"\n  indented\n", "  indented"},         // blanks of the text stay
      {"\nx  \n", "x  "},
      {"\n\nafter an empty line\n\n", "\nafter an empty line\n"},
      {"  \n * starred\n ", " * starred"},      // a block of lines typed by hand
      {"", ""},
      {"\n", ""},
      {"\r\nWith CR LF.\r\n", "With CR LF."},  // line ends inside are made "\n" later
      {"\r\nTwo\r\nlines\r\n", "Two\r\nlines"},
  };
  // Line ends inside the text come back as they were, so "Two\r\nlines" keeps its CR here; the
  // test of accepted forms below sees the same words as "Two\nlines" in the class description.
  for (const Case& c : cases) EXPECT_EQ(CommentText(c.inside), c.text) << Quoted(c.inside);

  // Unlike the block form, these comments are passed with their marks, since each line has its own
  // "//" to take off. Blanks after the marks and blanks or a CR at a line's end go as well, so "//
  // lines.\r" gives "lines.", and a bare "//" between two others gives an empty line.
  struct SlashesCase {
    std::string_view comment;  // from its first "//" to the end of its last line
    std::string_view text;
  } slashes[] = {
      {"// A counter.", "A counter."},
      {"//A counter.  \r", "A counter."},
      {"//", ""},
      {"// Two\r\n  //   lines.\r", "Two\nlines."},
      {"// one\n//\n// after an empty line", "one\n\nafter an empty line"},
  };
  for (const SlashesCase& c : slashes) {
    // Each case gets an empty store, which outlives the comparison below, so a result that refers
    // to it is still valid when it is compared.
    std::string store;
    EXPECT_EQ(SlashesText(c.comment, &store), c.text) << Quoted(c.comment);
  }
}

// Each text must be read without a single problem or warning; then its check looks at the fields
// the form could have upset. Forms that are read but cost a warning belong to the last test of the
// file.
TEST(ReaderTest, AcceptsWhatSomCompilersAccept) {
  struct Case {
    const char* what;
    std::string text;
    // Takes the definition that was read. It runs after the text's problem lines have been
    // compared, and the case's name is in scope as a trace, so a failure inside it tells which
    // form broke.
    std::function<void(const ClassDefinition&)> check;
  } cases[] = {
      {"LF and CR LF give the same class",
       "include <a.sc>\r\nclass:C,\r\n  file stem = c,\r\n  local;\r\n/*\r\nTwo\r\nlines\r\n*/\r\n"
       "parent:P;\r\n",
       [](const ClassDefinition& d) {
         // The attribute stands on a line of its own, between line ends of CR LF and after a
         // "class:C" without blanks; neither may end up in the value.
         EXPECT_EQ(d.fileStem, "c");
         EXPECT_EQ(d.classDescription, "Two\nlines");
       }},
      {"statements in any order, the include last",
       "methods:\nvoid m();\ndata:\nint x;\nparent: P;\nclass: C, local;\ninclude <a.sc>\n",
       [](const ClassDefinition& d) {
         EXPECT_EQ(d.className, "C");
         // The include's place among the statements does not matter for its role: as the first and
         // sole include without a banner it is the parent's, even when it follows the class and
         // parent statements.
         EXPECT_EQ(d.parentFile.name, "a.sc");
         ASSERT_EQ(d.methods.size(), 1u);
         ASSERT_EQ(d.variables.size(), 1u);
       }},
      {"a description holding \"*/\", as the writer writes it",
       kHead + "/*\nIt counts. */ on\n*/\n",
       [](const ClassDefinition& d) { EXPECT_EQ(d.parentDescription, "It counts. */ on"); }},
      {"spaced words joined by one blank; parameters as written",
       "include <a.sc>\nclass: C,\n\tmajor \t version=3, local;\nparent: P;\nmethods:\n"
       "unsigned   long\n  count( int a ,\n  int b ), name   lookup;\n",
       [](const ClassDefinition& d) {
         // The blanks and the tab between "major" and "version" count as one blank, or the
         // attribute would not be recognised and would bring a warning.
         EXPECT_EQ(d.majorVersion, "3");
         // A failed ASSERT leaves just this lambda, before the index below could reach past the
         // end; the loop goes on to the next case.
         ASSERT_EQ(d.methods.size(), 1u);
         EXPECT_EQ(d.methods[0].typeName, "unsigned long count");
         // What stands between the parentheses is kept character for character, with its line end
         // and outer blanks, whereas the words of the type and name before it are joined by one
         // blank. The round trip relies on this for parameters laid out over several lines.
         EXPECT_EQ(d.methods[0].parameters, " int a ,\n  int b ");
         // The modifier's words are joined like the others, so "name   lookup" sets the flag of
         // "name lookup".
         EXPECT_EQ(d.methods[0].flags[kNewNameLookup], 1);
       }},
      {"a passthru block without the writer's empty lines, after its includes",
       kHead + "passthru: c.ih, after;\n#define A /* kept */\n// kept too\nendpassthru\n",
       [](const ClassDefinition& d) {
         // The file is named "c.ih" in small letters and still finds its page, index 2; C.H is
         // index 0 and C.PSC index 5 in the other cases.
         EXPECT_TRUE(d.passthru[2].present);
         // "after" clears this flag, and a block that states no position gets 1, as the next case
         // shows.
         EXPECT_EQ(d.passthru[2].precedeFlag, 0);
         // Nothing inside the block is read as OIDL, so both comments stay in the text. The line
         // end before endpassthru is not part of it, and endpassthru may lack its ";".
         EXPECT_EQ(d.passthru[2].text, "#define A /* kept */\n// kept too");
       }},
      {"a passthru block without a position goes before the includes",
       kHead + "passthru: C.PSC;\nline\nendpassthru;\n",
       [](const ClassDefinition& d) { EXPECT_EQ(d.passthru[5].precedeFlag, 1); }},
      {"data declarations with brackets and parentheses",
       kHead + "data:\nchar names[8][16], public;\nvoid (*hook)(int, char), class;\n",
       [](const ClassDefinition& d) {
         ASSERT_EQ(d.variables.size(), 2u);
         EXPECT_EQ(d.variables[0].typeName, "char names[8][16]");
         // A comma inside the parentheses belongs to the declaration. The modifiers begin at the
         // first comma outside them, so "class" becomes the flag checked below and "int, char"
         // stays in the type.
         EXPECT_EQ(d.variables[1].typeName, "void (*hook)(int, char)");
         EXPECT_EQ(d.variables[1].classFlag, 1);
       }},
      {"\"//\" comments right after statements are their descriptions",
       "include <a.sc>\nclass: C, local; // A counter.\nparent: P;\n  // Two\n  // lines.\n"
       "data:\nint x; //x\nmethods:\nvoid m();\r\n// With CR LF.\r\n",
       [](const ClassDefinition& d) {
         // A comment on the statement's own line and one on the lines after it both count as its
         // description; the parent's case below joins two such lines into one text.
         EXPECT_EQ(d.classDescription, "A counter.");
         EXPECT_EQ(d.parentDescription, "Two\nlines.");
         ASSERT_EQ(d.variables.size(), 1u);
         EXPECT_EQ(d.variables[0].description, "x");
         ASSERT_EQ(d.methods.size(), 1u);
         // The method ends in CR LF and its comment follows on the next line, also ended by CR LF;
         // the CR must not get into the description.
         EXPECT_EQ(d.methods[0].description, "With CR LF.");
       }},
      {"\"#\" lines inside a statement and between a statement and its description",
       "include <a.sc>\nclass: C,\n# which binding?\n  local;\n#\n/* The class. */\nparent: P;\n",
       [](const ClassDefinition& d) {
         // The "#" line stands between "class: C," and "local". Were it to swallow the rest of the
         // statement, no binding would be found and the default, global, would be taken with a
         // warning.
         EXPECT_FALSE(d.global);
         // A "#" line on its own does not part a statement from its description.
         EXPECT_EQ(d.classDescription, "The class.");
       }},
      {"comment entries of the methods table", kHead + "methods:\n-- Queries --();\n",
       [](const ClassDefinition& d) {
         // The entry has the shape of a method with an empty parameter list, so it takes a row in
         // the same table; its parentheses and ";" are not part of the row's text.
         ASSERT_EQ(d.methods.size(), 1u);
         EXPECT_EQ(d.methods[0].typeName, "-- Queries --");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Parsed parsed(c.text);
    // lines() lists warnings as well as refusals, so an empty list rules out both.
    EXPECT_EQ(parsed.lines(), Lines{});
    c.check(parsed.definition);
  }
}

// The writer's banners tell which include is which; without them the first include is the
// parent's, the next the metaclass's when the file has a metaclass, the rest the ancestors'.
TEST(ReaderTest, IncludesTakeTheirRoleFromTheBannerOrTheirPlace) {
  struct Case {
    const char* what;
    std::string text;
    // The file names expected in each role; an empty name means that the class has no such file.
    std::string_view parent, metaclass;
    std::vector<std::string_view> ancestors;
  } cases[] = {
      {"by place, with a metaclass",
       "include <p.sc>\ninclude <m.sc>\ninclude <a.sc>\nclass: C, local;\nmetaclass: M;\n"
       "parent: P;\n",
       "p.sc", "m.sc", {"a.sc"}},
      {"by place, without a metaclass",
       "include <p.sc>\ninclude <m.sc>\ninclude <a.sc>\nclass: C, local;\nparent: P;\n",
       "p.sc", "", {"m.sc", "a.sc"}},
      {"the writer's banners: a metaclass file without a metaclass",
       "#****\n# Include parent's class interface file.\n#****\ninclude <p.sc>\n"
       "#****\n# Include metaclass interface file.\n#****\ninclude <m.sc>\n"
       "#****\n# Include ancestor interface file(s).\n#****\ninclude <a.sc>\ninclude <b.sc>\n"
       "class: C, local;\nparent: P;\n",
       "p.sc", "m.sc", {"a.sc", "b.sc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Parsed parsed(c.text);
    EXPECT_EQ(parsed.lines(), Lines{});
    EXPECT_EQ(parsed.definition.parentFile.name, c.parent);
    // By place, this role depends on a statement that comes after the includes: "m.sc" is the
    // metaclass's file in the first case, but joins the ancestors in the second, where no
    // metaclass statement follows. In the third the banner alone decides, without any metaclass
    // statement.
    EXPECT_EQ(parsed.definition.metaclassFile.name, c.metaclass);
    // Collected in file order, which the comparison checks too. The views point into parsed, which
    // lives to the end of the loop body.
    std::vector<std::string_view> ancestors;
    for (const ImportedFile& file : parsed.definition.ancestorFiles) ancestors.push_back(file.name);
    EXPECT_EQ(ancestors, c.ancestors);
  }
}

TEST(ReaderTest, RefusesWhatIsNoClassDefinitionLineByLine) {
  struct Case {
    const char* what;
    // A string with its own length, because one case holds a NUL byte: it passes the length 14
    // explicitly, as the constructor from a plain literal would stop at the NUL, after "int x".
    std::string text;
    // Reading goes on after a problem, so one text can give several lines. After the stray ";" in
    // "; parent: P;" the parent statement is still read, and is reported as the second one.
    Lines lines;
  } cases[] = {
      {"a comment that does not end", kHead + "\n/* open\n",
       {"f.csc:5: a comment that does not end"}},
      {"no class and no parent", "include <a.sc>\n\n",
       {"f.csc:2: the file has no class statement", "f.csc:2: the file has no parent statement"}},
      {"nothing at all", "",
       {"f.csc:1: the file has no class statement", "f.csc:1: the file has no parent statement",
        "f.csc:1: the file includes no interface file of the parent class"}},
      {"a second class statement", kHead + "class: D, local;\n",
       {"f.csc:4: a second class statement (the first is on line 2)"}},
      {"a statement outside the sections", kHead + "int x;\n",
       {"f.csc:4: \"int x\" is no OIDL statement (outside the data and methods sections)"}},
      {"punctuation where a statement begins", kHead + "; parent: P;\n",
       {"f.csc:4: \";\" where a statement should begin",
        "f.csc:4: a second parent statement (the first is on line 3)"}},
      {"a missing \";\"", kHead + "metaclass: M\n",
       {"f.csc:4: expected \";\" after the metaclass's name, found the end of the file"}},
      {"a method without parameters", kHead + "methods:\nvoid m;\n",
       {"f.csc:5: the method \"void m\" has no parameter list"}},
      {"an override without a name", kHead + "methods:\noverride ;\n",
       {"f.csc:5: the override statement names no method"}},
      {"a parameter list that does not end", kHead + "methods:\nvoid m(int a;\n",
       {"f.csc:5: the parameter list of \"void m\" does not end"}},
      {"a passthru block that does not end", kHead + "passthru: C.H;\n#define X\n",
       {"f.csc:4: the passthru block has no endpassthru line"}},
      {"text after the passthru statement", kHead + "passthru: C.H; #define X\nendpassthru;\n",
       {"f.csc:4: text after the passthru statement on its line (the lines to pass through "
        "begin on the next line)"}},
      {"a NUL byte", kHead + std::string("data:\nint x\0;\n", 14),
       {"f.csc:5: a NUL byte, which no text of the pages can hold"}},
      {"global and local", "include <a.sc>\nclass: C, global, local;\nparent: P;\n",
       {"f.csc:2: the class statement names both global and local"}},
      {"an attribute given twice",
       "include <a.sc>\nclass: C, file stem = a,\n file stem = b, local;\nparent: P;\n",
       {"f.csc:3: the class attribute \"file stem\" is given twice"}},
      {"a version that is no number",
       "include <a.sc>\nclass: C, major version = 1a, local;\nparent: P;\n",
       {"f.csc:2: the major version \"1a\" is no number; the Class page takes digits only"}},
      {"an empty release order entry", kHead + "release order: a,\n , b;\n",
       {"f.csc:5: a release order entry without a name"}},
      {"the end marker of the page file in a description",
       kHead + "data:\nint x;\n/*\nfine\n\x01 marker\n*/\n",
       {"f.csc:5: the description of \"int x\" has a line that begins with the byte 0x01, which "
        "the Data page's file keeps as the end of a text"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Parsed parsed(c.text);
    // Checked apart from the lines, because a text that gives nothing but warnings also has lines
    // but is not refused.
    EXPECT_TRUE(parsed.problems.refused());
    EXPECT_EQ(parsed.lines(), c.lines);
  }
}

// Each value at its page's limit is taken; one character or entry more is refused, not cut.
TEST(ReaderTest, ValuesOverTheirLimitAreRefused) {
  // Each case is read twice, with a value of exactly the limit and with one more. The first must
  // pass without a word, so the rest of the text may not cause even a warning.
  struct Case {
    const char* what;
    // The size counts characters for texts and entries for lists. Frames and separators come on
    // top of it: the line ends around a description or passthru block do not count towards its
    // limit.
    std::function<std::string(std::size_t)> text;  // the class with a value of that size
    std::size_t limit;
    std::string line;  // the problem with a value one over the limit
  } cases[] = {
      {"class name",
       [](std::size_t n) { return "include <a.sc>\nclass: " + std::string(n, 'c') + ", local;\n"
                                  "parent: P;\n"; },
       511, "f.csc:2: the class name has 512 characters; the Class page holds 511"},
      {"class prefix",
       [](std::size_t n) { return "include <a.sc>\nclass: C, class prefix = " +
                                  std::string(n, 'p') + ", local;\nparent: P;\n"; },
       255, "f.csc:2: the class prefix has 256 characters; the notebook holds 255"},
      {"description",
       [](std::size_t n) { return kHead + "/*\n" + std::string(n, 'd') + "\n*/\n"; },
       4095, "f.csc:3: the parent class description has 4096 characters; the Parent Class page "
             "holds 4095"},
      {"passthru block",
       [](std::size_t n) { return kHead + "passthru: C.H;\n" + std::string(n, 'x') +
                                  "\nendpassthru;\n"; },
       10239, "f.csc:4: the passthru block has 10240 characters; the Passthru page holds 10239"},
      {"parameter list",
       [](std::size_t n) { return kHead + "methods:\nvoid m(" + std::string(n, 'a') + ");\n"; },
       4095, "f.csc:5: the parameter list of \"void m\" has 4096 characters; the New Methods "
             "page holds 4095"},
      {"release order",
       [](std::size_t n) {
         // The method r is declared because a release order name that is neither a method nor a
         // data item brings a warning, which would fail the run at the limit. Repeating the same
         // name is accepted without one.
         return kHead + "methods:\nvoid r();\nrelease order: " + Repeat("r", n, ", ") + ";\n";
       },
       20480, "f.csc:6: 20481 release order entries; the Release Order page holds 20480"},
      {"ancestors",
       [](std::size_t n) { return kHead + Repeat("include <a.sc>\n", n); },
       1023, "f.csc:1027: 1024 ancestor interface files; the Include page holds 1023"},
      {"overridden methods",
       [](std::size_t n) { return kHead + "methods:\n" + Repeat("override o;", n) + "\n"; },
       10240, "f.csc:5: 10241 overridden methods; the Overridden Methods page holds 10240"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Parsed atLimit(c.text(c.limit));
    EXPECT_EQ(atLimit.lines(), Lines{});
    Parsed over(c.text(c.limit + 1));
    EXPECT_EQ(over.lines(), Lines{c.line});
  }
}

// These texts are read to the end and not refused: what has no place is dropped or adapted with a
// warning, and the rest of the class must survive.
TEST(ReaderTest, WarnsOfWhatThePagesCannotHoldAndLeavesItOut) {
  struct Case {
    const char* what;
    std::string text;
    Lines lines;
    // Looks at what is left after the dropping. With three blocks for C.H, the first has no
    // position and so counts as "before"; the second says "before" and is joined to it, giving
    // "one\ntwo", while the third says "after" and is left out.
    std::function<void(const ClassDefinition&)> check;
  } cases[] = {
      {"comments where no page keeps one", "/* header */\n" + kHead +
           "release order: /* inside */ a;\n/* after */\n",
       {"f.csc:1: warning: a comment where no page keeps one: left out",
        "f.csc:5: warning: a comment where no page keeps one: left out",
        "f.csc:5: warning: the release order name \"a\" is no new method's and no data item's: "
        "kept as a method entry",
        "f.csc:6: warning: a comment where no page keeps one: left out"},
       [](const ClassDefinition& d) { EXPECT_EQ(d.releaseOrder[0].name, "a"); }},
      {"class attributes and modifiers without a field",
       "include <a.sc>\nclass: C, local, abstract, dll = c;\nparent: P;\ndata:\nint x, static;\n"
       "methods:\nvoid m(), init;\noverride o, nodata;\npassthru: C.H, first;\nx\nendpassthru;\n",
       {"f.csc:2: warning: the class attribute \"abstract\" has no place on the Class pages: "
        "left out",
        "f.csc:2: warning: the class attribute \"dll\" has no place on the Class pages: left out",
        "f.csc:5: warning: the data modifier \"static\" has no place on the Data page: left out",
        "f.csc:7: warning: the method modifier \"init\" has no place on the New Methods page: "
        "left out",
        "f.csc:8: warning: the method modifier \"nodata\" has no place on the Overridden Methods "
        "page: left out",
        "f.csc:9: warning: the passthru modifier \"first\" has no place on the Passthru pages: "
        "left out"},
       [](const ClassDefinition& d) {
         // The unknown modifier goes but its item stays, without a trace of "static" in the type.
         // The same holds below for the passthru block with the modifier "first".
         EXPECT_EQ(d.variables.at(0).typeName, "int x");
         EXPECT_EQ(d.passthru[0].text, "x");
       }},
      {"passthru blocks that no page or no second block holds",
       kHead + "passthru: C.XH;\nx\nendpassthru;\npassthru: C.H;\none\nendpassthru;\n"
               "passthru: C.H, before;\ntwo\nendpassthru;\npassthru: C.H, after;\nthree\n"
               "endpassthru;\n",
       {"f.csc:4: warning: no Passthru page holds lines for \"C.XH\": left out",
        "f.csc:10: warning: a second passthru block for C.H: joined to the block on line 7, "
        "as its page holds one",
        "f.csc:13: warning: a second passthru block for C.H, placed otherwise than the block on "
        "line 7: its page holds one block, this one is left out"},
       [](const ClassDefinition& d) { EXPECT_EQ(d.passthru[0].text, "one\ntwo"); }},
      {"a \"#\" after text on its line",
       "include <a.sc>\nclass: C, local; # trailing hash\nparent: P; # note\n/* The parent. */\n"
       "release order: a, # the first\n b;\ndata:\nint a;#\nint b;\n",
       {"f.csc:2: warning: a \"#\" comment that does not begin its line: left out",
        "f.csc:3: warning: a \"#\" comment that does not begin its line: left out",
        "f.csc:5: warning: a \"#\" comment that does not begin its line: left out",
        "f.csc:8: warning: a \"#\" comment that does not begin its line: left out"},
       [](const ClassDefinition& d) {
         EXPECT_EQ(d.className, "C");
         EXPECT_EQ(d.parentName, "P");
         // The "#" comment after the parent statement is dropped without cutting the statement off
         // from the description on the next line.
         EXPECT_EQ(d.parentDescription, "The parent.");
         // The release order stands before the data section that declares a and b, yet no warning
         // about their kind is expected: names must be looked up among items declared later in the
         // file too.
         ASSERT_EQ(d.releaseOrder.size(), 2u);
         EXPECT_EQ(d.releaseOrder[1].name, "b");
         ASSERT_EQ(d.variables.size(), 2u);
         // A "#" right after the ";" is not taken as a description, unlike a "//" in the same
         // place.
         EXPECT_EQ(d.variables[0].description, "");
       }},
      {"\"//\" comments where no page keeps one",
       "// A header\n// of two lines.\n" + kHead +
           "include <b.sc> // an ancestor\npassthru: C.H; // its lines\nx\nendpassthru;\n",
       {"f.csc:1: warning: a comment where no page keeps one: left out",
        "f.csc:6: warning: a comment where no page keeps one: left out",
        "f.csc:7: warning: a comment where no page keeps one: left out"},
       [](const ClassDefinition& d) {
         ASSERT_EQ(d.ancestorFiles.size(), 1u);
         EXPECT_EQ(d.ancestorFiles[0].name, "b.sc");
         // Other text after the passthru statement on its line gets the file refused; a comment
         // there costs a warning, and the block still begins on the next line.
         EXPECT_EQ(d.passthru[0].text, "x");
       }},
      {"second data and methods sections",
       kHead + "data:\nint a;\nmethods:\nvoid m();\ndata:\nint b;\nmethods:\nvoid n();\n",
       {"f.csc:8: warning: a second data section (the first is on line 4): its items join the "
        "first's",
        "f.csc:10: warning: a second methods section (the first is on line 6): its items join "
        "the first's"},
       [](const ClassDefinition& d) {
         ASSERT_EQ(d.variables.size(), 2u);
         // Items of the second section follow those of the first, so the order of the file is
         // kept.
         EXPECT_EQ(d.variables[1].typeName, "int b");
         ASSERT_EQ(d.methods.size(), 2u);
         EXPECT_EQ(d.methods[1].typeName, "void n");
       }},
      {"an include in double quotes",
       "include \"wpobject.sc\"\nclass: C, local;\nparent: WPObject;\n",
       {"f.csc:1: warning: the include of \"wpobject.sc\" is written back as <wpobject.sc>, the "
        "only form the pages write"},
       [](const ClassDefinition& d) { EXPECT_EQ(d.parentFile.name, "wpobject.sc"); }},
      {"no binding context", "include <a.sc>\nclass: C;\nparent: P;\n",
       {"f.csc:2: warning: the class statement names neither global nor local: the Class "
        "page's default, global, is taken"},
       [](const ClassDefinition& d) { EXPECT_TRUE(d.global); }},
      {"release order names that tell no kind",
       kHead + "data:\nint a;\nmethods:\nvoid a();\nrelease order: a, a, b;\n",
       {"f.csc:8: warning: the release order name \"a\" is a new method's and a data item's: "
        "taken as the method",
        "f.csc:8: warning: the release order name \"a\" is a new method's and a data item's: "
        "taken as the data item",
        "f.csc:8: warning: the release order name \"b\" is no new method's and no data item's: "
        "kept as a method entry"},
       [](const ClassDefinition& d) {
         ASSERT_EQ(d.releaseOrder.size(), 3u);
         // With a both a method and a data item, the first mention is taken as the method and the
         // second as the data item, so each gets one entry. The unknown b is kept as a method
         // entry rather than dropped.
         EXPECT_TRUE(d.releaseOrder[0].method);
         EXPECT_FALSE(d.releaseOrder[1].method);
         EXPECT_TRUE(d.releaseOrder[2].method);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Parsed parsed(c.text);
    // A warning must not count as a refusal, or the import would give no class for texts that
    // differ just in such details.
    EXPECT_FALSE(parsed.problems.refused());
    EXPECT_EQ(parsed.lines(), c.lines);
    c.check(parsed.definition);
  }
}

}  // namespace
