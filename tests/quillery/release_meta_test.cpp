// The release order list, the metaclass record and the parent class record.
#include "quillery/records/metapcls.h"
#include "quillery/records/release.h"
#include "tests/quillery/notebook_fixture.h"

namespace {

class ReleaseOrderTest : public NotebookTest {};

TEST_F(ReleaseOrderTest, MissingFileGivesTheEndingTextAloneAndWritesOneEmptyLine) {
  TestNotebook* notebook = Notebook();
  auto* list = NewCleared<ReleaseOrderList>(notebook);
  getrels1(notebook, list);
  EXPECT_STREQ(ColumnAt(list->entries, 0), "");
  // An empty text in slot 0 ends the list, and the slot after the ending text stays null.
  EXPECT_EQ(ColumnAt(list->entries, 1), nullptr);
  ASSERT_TRUE(putrels1(notebook, list));
  EXPECT_EQ(ReadHost(PageHost(8)), Dos("\n"));
  Release(notebook, list);
}

TEST_F(ReleaseOrderTest, FullListIsWrittenWithoutTheEmptyLineAndLoadsWhole) {
  TestNotebook* notebook = Notebook();
  auto* list = NewCleared<ReleaseOrderList>(notebook);
  NotebookMemory memory(notebook);
  // Every slot is filled, from 0 to 20479, which leaves no slot for the empty text that ends a
  // shorter list.
  for (ULONG i = 0; i < kReleaseOrderSlots; ++i)
    SetColumnText(memory, list->entries, i, "(Method) m" + std::to_string(i));
  ASSERT_TRUE(putrels1(notebook, list));
  std::string bytes = ReadHost(PageHost(8));
  // "(Method) m20479" has 15 characters and its line break two more, hence the 17 taken from the
  // end.
  EXPECT_EQ(bytes.substr(bytes.size() - 17), "(Method) m20479\r\n");
  EXPECT_EQ(bytes.find("\r\n\r\n"), std::string::npos);
  Release(notebook, list);

  // One line more than fits: the first 20480 are taken.
  WriteHost(PageHost(8), bytes + "(Data) extra\r\n");
  list = NewCleared<ReleaseOrderList>(notebook);
  getrels1(notebook, list);
  EXPECT_EQ(ColumnEntries(list->entries), kReleaseOrderSlots);
  EXPECT_STREQ(ColumnAt(list->entries, kReleaseOrderSlots - 1), "(Method) m20479");
  Release(notebook, list);
}

TEST_F(ReleaseOrderTest, ListEndsAtTheFirstEmptyLine) {
  TestNotebook* notebook = Notebook();
  // The third line is empty and ends the list, so the line after it must not load even though it
  // is a well-formed entry.
  WriteHost(PageHost(8), Dos("(Method) a\n(Data) b\n\n(Method) after\n"));
  auto* list = NewCleared<ReleaseOrderList>(notebook);
  getrels1(notebook, list);
  EXPECT_EQ(ColumnEntries(list->entries), 2u);
  EXPECT_STREQ(ColumnAt(list->entries, 1), "(Data) b");
  // Slot 3 is where "(Method) after" would have gone had the loader read on.
  EXPECT_EQ(ColumnAt(list->entries, 3), nullptr);
  Release(notebook, list);
}

class MetaclassTest : public NotebookTest {};

TEST_F(MetaclassTest, DescriptionRoundTripsExactlyAndIsCut) {
  TestNotebook* notebook = Notebook();
  // The third member is what the loader must give back. It differs from the description only in
  // the last case, which is longer than a loaded description can be.
  struct Case {
    std::string name, description, loaded;
  } cases[] = {
      {"M_Mine", "line one\nline two", "line one\nline two"},
      {"M_Mine", "", ""},
      {std::string(511, 'n'), "ends\n\n", "ends\n\n"},
      {"M_Long", std::string(4095, 'z') + "overflow", std::string(4095, 'z')},
  };
  for (const Case& c : cases) {
    MetaclassRecord record{const_cast<PSZ>(c.name.c_str()),
                           const_cast<PSZ>(c.description.c_str())};
    // All cases write the same page file. The second is shorter than the first, so any bytes left
    // over from the earlier save would show.
    ASSERT_TRUE(putmeta1(notebook, &record));
    // The writer does not cut: in the last case all 4095 + 8 = 4103 characters reach the file, and
    // the cut to 4095 happens when it is loaded.
    EXPECT_EQ(ReadHost(PageHost(9)), Dos(c.name + "\n" + c.description));
    auto* loaded = NewCleared<MetaclassRecord>(notebook);
    getmeta1(notebook, loaded);
    EXPECT_EQ(std::string(loaded->name), c.name);
    EXPECT_EQ(std::string(loaded->description), c.loaded);
    Release(notebook, loaded);
  }
  // A file without even a name line must give empty texts, not null pointers.
  WriteHost(PageHost(9), "");
  auto* empty = NewCleared<MetaclassRecord>(notebook);
  getmeta1(notebook, empty);
  EXPECT_STREQ(empty->name, "");
  EXPECT_STREQ(empty->description, "");
  Release(notebook, empty);
}

TEST_F(MetaclassTest, ParentClassNameIsTheTitleOfTheFolder) {
  TestNotebook* notebook = Notebook(Folders(shell_->desktop(), {"SOMObject"}));
  // The page names a different class from the folder on purpose, to show which of the two wins.
  WriteHost(PageHost(10), Dos("SomethingElse\nparent text"));
  auto* record = NewCleared<ParentClassRecord>(notebook);
  getpcls1(notebook, record);
  EXPECT_STREQ(record->name, "SOMObject");
  EXPECT_STREQ(record->description, "parent text");
  // Loading has a side effect: the folder's title is also put into the notebook's own data.
  EXPECT_STREQ(notebook->data.parentClassName, "SOMObject");
  ASSERT_TRUE(putpcls1(notebook, record));
  // The next save writes the folder's title, so the old name in the page is replaced while the
  // description is kept.
  EXPECT_EQ(ReadHost(PageHost(10)), Dos("SOMObject\nparent text"));
  Release(notebook, record);
}

}  // namespace
