// Random classes within the pages' limits, both ways round: each notebook's OIDL file imported
// gives its page files again, and the imported notebook writes the same file. The seeds are fixed,
// so a failure names the seed that shows it.
//
// The classes are those that an OIDL file can carry: names of words (so the file spaces them as the
// page does; a class name short enough to title the notebook in its folder), descriptions without a
// line that holds "*/" alone and without "/*", parameter lists without parentheses, passthru lines
// none of which begins with "endpassthru", no prefix text behind a prefix button that is not
// chosen, a release order of the class's own methods and data (no name both a method's and a
// variable's), and the parent class that the notebook's folder gives with its interface file from
// the include table.
#include <algorithm>
#include <random>

#include "quillery/generate/makeoidl.h"
#include "quillery/import/releasekinds.h"
#include "quillery/records/limits.h"
#include "quillery/records/passthru.h"
#include "tests/quillery/import/import_fixture.h"

namespace {

constexpr unsigned kSeeds = 24;
constexpr std::size_t kTitleLimit = 200;  // with the folder's path, within a DOS path

class RandomClass {
 public:
  explicit RandomClass(unsigned seed) : random_(seed) {}

  // The class as open pages hold it, in the notebook's (empty) slots.
  void fill(TestNotebook* notebook) {
    NotebookMemory m(notebook);
    RecordSlots& s = notebook->data.slots;
    setup(m, s);
    include(m, s);
    className(m, s);
    SetDataText(notebook->data.classPrefix, chance(50) ? word(255) : "");
    metaclassAndParent(m, s);
    for (PassthruRecord*& passthru : s.passthru) passthru = this->passthru(m);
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
  // "TYPE NAME", "TYPE *NAME" or "unsigned TYPE NAME", with a name that no other has.
  std::string typeName(const std::string& unique) {
    std::string type = word(8);
    std::string name = word(chance(3) ? 400 : 10) + unique;
    switch (below(3)) {
      case 0: return type + " " + name;
      case 1: return type + " *" + name;
      default: return "unsigned " + type + " " + name;
    }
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
    m.setText(&name->className, word(kTitleLimit));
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
    m.setText(&s.metaclass->description, metaclass ? description() : "");
    s.parentClass = NewRecord<ParentClassRecord>(m);
    m.setText(&s.parentClass->name, "WPObject");
    m.setText(&s.parentClass->description, description());
  }

  PassthruRecord* passthru(NotebookMemory& m) {
    auto* record = NewRecord<PassthruRecord>(m);
    bool lines = chance(40);
    record->precedeFlag = lines ? chance(50) : 1;
    record->followFlag = !record->precedeFlag;
    m.setText(&record->text, lines ? passthruText() : "");
    return record;
  }

  void tables(NotebookMemory& m, RecordSlots& s) {
    int unique = 0;
    auto* data = s.dataSection = NewRecord<DataSectionRecord>(m);
    int variables = chance(10) ? 40 : below(6);
    for (int i = 0; i < variables; ++i) {
      std::string typeName =
          chance(10) ? "-- " + word(10) : this->typeName(std::to_string(unique++));
      SetColumnText(m, data->typeNames, i, typeName);
      for (TableFlagColumn* flags :
           {&data->privateFlags, &data->publicFlags, &data->internalFlags, &data->classFlags})
        SetColumnFlag(m, *flags, i, chance(50));
      SetColumnText(m, data->descriptions, i, description());
      if (typeName[0] != '-') names_.push_back("(Data) " + std::string(DerivedName(typeName)));
    }
    SetColumnText(m, data->typeNames, variables, "");

    auto* methods = s.newMethods = NewRecord<NewMethodsRecord>(m);
    int count = chance(10) ? 40 : below(6);
    for (int i = 0; i < count; ++i) {
      std::string typeName =
          chance(10) ? "-- " + word(10) : this->typeName(std::to_string(unique++));
      SetColumnText(m, methods->typeNames, i, typeName);
      SetColumnText(m, methods->parameters, i,
                    chance(40) ? "" : text(kDescriptionLimit, {", ", "ULONG ", "*"}));
      SetColumnText(m, methods->descriptions, i, description());
      for (TableFlagColumn& flags : methods->flags) SetColumnFlag(m, flags, i, chance(40));
      if (typeName[0] != '-') names_.push_back("(Method) " + std::string(DerivedName(typeName)));
    }
    SetColumnText(m, methods->typeNames, count, "");

    auto* overrides = s.overriddenMethods = NewRecord<OverriddenMethodsRecord>(m);
    int overridden = below(6);
    for (int i = 0; i < overridden; ++i) {
      SetColumnText(m, overrides->names, i, "wp" + word(30));
      SetColumnText(m, overrides->descriptions, i, description());
      for (TableFlagColumn& flags : overrides->flags) SetColumnFlag(m, flags, i, chance(40));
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

  std::mt19937 random_;
  std::vector<std::string> names_;  // release order entries that the class can have
};

const int kClassPages[] = {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

using PropertyTest = ImportTest;

TEST_F(PropertyTest, RandomClassesGoThroughTheirFileUnchanged) {
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TestNotebook* original = InWPObject();
    ASSERT_NE(original, nullptr);
    RandomClass(seed).fill(original);
    ClosePages(original);
    ASSERT_TRUE(makeoidl(original));
    std::string file = ReadHost(Host("random.csc"));

    ImportProblems problems;
    WPObject* imported = Import("C:\\random.csc", WPObjectFolder(), &problems);
    ASSERT_NE(imported, nullptr) << testing::PrintToString(ProblemLines(problems));
    EXPECT_EQ(ProblemLines(problems), std::vector<std::string>{});
    for (int page : kClassPages)
      EXPECT_EQ(PageText(imported, page), PageText(original, page)) << "page " << page;
    EXPECT_EQ(DataText(Data(imported).classPrefix), DataText(original->data.classPrefix));
    EXPECT_TRUE(makeoidl(imported));
    EXPECT_EQ(ReadHost(Host("random.csc")), file);

    const ClassNotebookData& data = Data(imported);
    DeletePageSet(std::string(DataText(data.notebookDirectory)),
                  std::string(DataText(data.notebookId)));
    imported->wpDelete(0);
    if (HasFailure()) break;
  }
  EXPECT_EQ(Journal(), std::vector<std::string>{});
}

}  // namespace
