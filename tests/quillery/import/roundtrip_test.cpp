// The import beside the OIDL writer, both ways round: a notebook's OIDL file imported gives a
// notebook with the same page files (a table of classes from the smallest to every section
// full, the Counter among them), and the writer's golden files imported are written again
// byte for byte.
#include "quillery/generate/makeoidl.h"
#include "quillery/records/limits.h"
#include "quillery/records/passthru.h"
#include "tests/quillery/generate/golden_oidl.h"
#include "tests/quillery/import/import_fixture.h"

namespace {

// Only what a class must have: its include, class and parent pages; no prefix chosen.
void Smallest(TestNotebook* notebook) {
  OnlyIncludeClassParent(notebook);
  NotebookMemory m(notebook);
  RecordSlots& s = notebook->data.slots;
  m.setText(&s.className->functionPrefix, "");
  s.className->noPrefixFlag = 1;
}

// Every section and option: a metaclass and its file, ancestors, every class attribute (the
// external prefix chosen), the Global button, descriptions of several lines (one holding
// "*/"), all seven passthru pages before and after, every flag of the tables, parameters of
// several lines, a comment entry, a release order of methods and data.
void EverySection(TestNotebook* notebook) {
  NotebookMemory m(notebook);
  RecordSlots& s = notebook->data.slots;
  m.setText(&s.include->metaclassFile, "mcounter.sc");
  SetColumnText(m, s.include->ancestorFiles, 0, "somobj.sc");
  SetColumnText(m, s.include->ancestorFiles, 1, "wpabs.sc");
  SetColumnText(m, s.include->ancestorFiles, 2, "");
  m.setText(&s.className->externalStem, "xcounter");
  m.setText(&s.className->functionPrefix, "");
  s.className->functionPrefixFlag = 0;
  m.setText(&s.className->externalPrefix, "xcnt_");
  s.className->externalPrefixFlag = 1;
  SetDataText(notebook->data.classPrefix, "cls_");
  m.setText(&s.classAttributes->majorVersion, "2");
  m.setText(&s.classAttributes->minorVersion, "17");
  m.setText(&s.classAttributes->classInitFunction, "CounterInit");
  s.classAttributes->globalFlag = 1;
  s.classAttributes->localFlag = 0;
  m.setText(&s.classDescription->description, "A counter.\nIt counts. */ stays\n  indented");
  m.setText(&s.metaclass->name, "M_Counter");
  m.setText(&s.metaclass->description, "Its metaclass.");
  m.setText(&s.parentClass->description, "The parent.\n");
  for (int page = 0; page < kPassthruPages; ++page) {
    s.passthru[page]->precedeFlag = page % 2;
    s.passthru[page]->followFlag = 1 - page % 2;
    m.setText(&s.passthru[page]->text,
              "#define PAGE " + std::to_string(page + 1) + "\n/* a comment */\n\n#include <x.h>");
  }
  m.setText(&s.passthru[3]->text, "\nbetween empty lines\n");
  DataSectionRecord* data = s.dataSection;
  for (TableFlagColumn* flags :
       {&data->internalFlags, &data->privateFlags, &data->publicFlags, &data->classFlags})
    SetColumnFlag(m, *flags, 0, 1);
  SetColumnText(m, data->descriptions, 0, "How many.\nCounted up.");
  SetColumnText(m, data->typeNames, 1, "char *name");
  SetColumnFlag(m, data->publicFlags, 1, 1);
  SetColumnText(m, data->descriptions, 1, "");
  SetColumnText(m, data->typeNames, 2, "unsigned long total");
  SetColumnText(m, data->descriptions, 2, "");
  SetColumnText(m, data->typeNames, 3, "");
  NewMethodsRecord* methods = s.newMethods;
  SetColumnText(m, methods->parameters, 0, "ULONG by,\n    BOOL wrap");
  SetColumnText(m, methods->descriptions, 0, "Adds.");
  for (TableFlagColumn& flags : methods->flags) SetColumnFlag(m, flags, 0, 1);
  SetColumnText(m, methods->typeNames, 1, "-- queries");
  SetColumnText(m, methods->parameters, 1, "");
  SetColumnText(m, methods->descriptions, 1, "");
  SetColumnText(m, methods->typeNames, 2, "PSZ *QueryName");
  SetColumnText(m, methods->parameters, 2, "");
  SetColumnText(m, methods->descriptions, 2, "The name.");
  SetColumnFlag(m, methods->flags[kNewPrivate], 2, 1);
  SetColumnText(m, methods->typeNames, 3, "");
  OverriddenMethodsRecord* overrides = s.overriddenMethods;
  for (TableFlagColumn& flags : overrides->flags) SetColumnFlag(m, flags, 0, 1);
  SetColumnText(m, overrides->descriptions, 0, "Sets up.");
  SetColumnText(m, overrides->names, 1, "wpUnInitData");
  SetColumnText(m, overrides->descriptions, 1, "");
  SetColumnText(m, overrides->names, 2, "");
  const char* entries[] = {"(Data) long total", "(Method) Increment", "(Data) name",
                           "(Method) QueryName", "(Data) count", ""};
  for (ULONG i = 0; i < std::size(entries); ++i)
    SetColumnText(m, s.releaseOrder->entries, i, entries[i]);
}

// Texts as long as their pages take them.
void AtTheLimits(TestNotebook* notebook) {
  NotebookMemory m(notebook);
  RecordSlots& s = notebook->data.slots;
  m.setText(&s.classDescription->description, std::string(kDescriptionLimit, 'd'));
  m.setText(&s.passthru[0]->text, std::string(kPassthruLimit, 'p'));
  std::string typeName = "void " + std::string(506, 'n');
  SetColumnText(m, s.newMethods->typeNames, 0, typeName);
  SetColumnText(m, s.newMethods->parameters, 0, std::string(kDescriptionLimit, 'a'));
  SetColumnText(m, s.newMethods->descriptions, 0, std::string(kDescriptionLimit, 'x'));
  SetColumnText(m, s.releaseOrder->entries, 0, "(Method) " + typeName.substr(5));
}

struct Sample {
  const char* name;
  void (*change)(TestNotebook*);  // applied to the Counter
};
const Sample kSamples[] = {
    {"Smallest", Smallest},
    {"Counter", nullptr},
    {"EverySection", EverySection},
    {"AtTheLimits", AtTheLimits},
};

// The pages that an OIDL file tells: page 1 (its OIDL file name; the rest are the defaults
// here) and pages 4 to 20.
const int kClassPages[] = {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

using RoundTripTest = ImportTest;

TEST_F(RoundTripTest, TheImportOfANotebooksFileGivesItsPages) {
  for (const Sample& sample : kSamples) {
    SCOPED_TRACE(sample.name);
    TestNotebook* original = Counter();
    ASSERT_NE(original, nullptr);
    if (sample.change) sample.change(original);
    ClosePages(original);
    ASSERT_TRUE(makeoidl(original));
    std::string file = ReadHost(Host("counter.csc"));

    ImportProblems problems;
    WPObject* imported = Import("C:\\counter.csc", WPObjectFolder(), &problems);
    ASSERT_NE(imported, nullptr) << testing::PrintToString(ProblemLines(problems));
    EXPECT_EQ(ProblemLines(problems), std::vector<std::string>{});
    for (int page : kClassPages)
      EXPECT_EQ(PageText(imported, page), PageText(original, page)) << "page " << page;
    EXPECT_EQ(DataText(Data(imported).classPrefix), DataText(original->data.classPrefix));

    // And the other way round: the imported notebook writes the file that it came from.
    EXPECT_TRUE(makeoidl(imported));
    EXPECT_EQ(ReadHost(Host("counter.csc")), file);
    EXPECT_EQ(Journal(), std::vector<std::string>{});
  }
}

TEST_F(RoundTripTest, TheWritersGoldenFilesAreWrittenAgainByteForByte) {
  const char* const goldens[] = {kCounterOidl, kEverySectionOidl, kOnlyIncludeClassParentOidl};
  for (const char* golden : goldens) {
    SCOPED_TRACE(std::string(golden).substr(0, 400));
    WriteHost(Host("golden.csc"), Dos(golden));
    ImportProblems problems;
    WPObject* imported = Import("C:\\golden.csc", WPObjectFolder(), &problems);
    ASSERT_NE(imported, nullptr) << testing::PrintToString(ProblemLines(problems));
    EXPECT_EQ(ProblemLines(problems), std::vector<std::string>{});
    std::filesystem::remove(Host("golden.csc"));
    EXPECT_TRUE(makeoidl(imported));
    EXPECT_EQ(ReadHost(Host("golden.csc")), Dos(golden));
  }
}

}  // namespace
