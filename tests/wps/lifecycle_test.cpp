// Objects in memory: the order of the shell's calls, saved state across a restart, deferred
// saves and the memory of an object.
#include "tests/wps/wps_fixture.h"

#include "platform/wps/objmemory.h"

using ::testing::ElementsAre;

namespace {

using Lifecycle = WpsTest;

TEST_F(Lifecycle, NewAwakenedAndDormantObjectsGetTheirCallsInOrder) {
  Start();
  TestFolder* made = NewTest("Alpha", Desktop());
  ASSERT_NE(made, nullptr);
  EXPECT_THAT(CallsOf("Alpha"), ElementsAre("wpInitData Alpha", "wpSaveState Alpha"));

  std::size_t mark = TestFolder::calls().size();
  ASSERT_TRUE(shell_->makeDormant(made));
  EXPECT_THAT(CallsSince(mark), ElementsAre("wpUnInitData Alpha"));
  EXPECT_EQ(shell_->awakeObject("C:\\DESKTOP\\Alpha"), nullptr);

  mark = TestFolder::calls().size();
  WPObject* awake = At("c:\\desktop\\ALPHA");
  ASSERT_NE(dynamic_cast<TestFolder*>(awake), nullptr);
  EXPECT_THAT(CallsSince(mark), ElementsAre("wpInitData Alpha", "wpRestoreState Alpha"));
  // One object per name, whatever the spelling of the path.
  EXPECT_EQ(At("C:\\DESKTOP\\Alpha"), awake);
  EXPECT_EQ(TestFolder::calls().size(), mark + 2);

  // At the end a pending save runs before the object goes, and the class is told last.
  awake->wpSaveDeferred();
  mark = TestFolder::calls().size();
  shell_->shutdown();
  EXPECT_THAT(CallsOf("Alpha", mark), ElementsAre("wpSaveState Alpha", "wpUnInitData Alpha"));
  EXPECT_EQ(TestFolder::calls().back(), "wpclsUnInitData TestFolder");
  EXPECT_THAT(CallsOf("TestFolder"),
              ElementsAre("wpclsInitData TestFolder", "wpclsUnInitData TestFolder"));
}

TEST_F(Lifecycle, SavedStateSurvivesARestartByteForByte) {
  const std::string bytes = std::string("caf\xe9 \xff\x01 end", 10) + " \xc3\xa9";
  Start();
  TestFolder* made = NewTest("Keeper", Desktop());
  made->text = bytes;
  made->number = 0xFFFFFFFE;
  made->wpSaveDeferred();
  Restart();

  auto* back = dynamic_cast<TestFolder*>(At("C:\\DESKTOP\\Keeper"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->text, bytes);
  EXPECT_EQ(back->number, 0xFFFFFFFEu);

  // The size query, a buffer too small, an absent key and a key of the other type.
  char cls[] = "TestFolder";
  ULONG size = 0;
  EXPECT_TRUE(back->wpRestoreString(cls, 1, nullptr, &size));
  EXPECT_EQ(size, bytes.size() + 1);
  char small[4];
  size = sizeof small;
  EXPECT_FALSE(back->wpRestoreString(cls, 1, small, &size));
  EXPECT_EQ(size, bytes.size() + 1);
  ULONG number = 7;
  EXPECT_FALSE(back->wpRestoreString(cls, 99, nullptr, &size));
  EXPECT_FALSE(back->wpRestoreLong(cls, 99, &number));
  EXPECT_FALSE(back->wpRestoreLong(cls, 1, &number));
  EXPECT_EQ(number, 7u);

  // The record is a hidden file that people can read.
  FILESTATUS3 info{};
  ASSERT_EQ(DosQueryPathInfo("C:\\DESKTOP\\Keeper\\FOLDER.REC", FIL_STANDARD, &info, sizeof info),
            NO_ERROR);
  EXPECT_TRUE(info.attrFile & FILE_HIDDEN);
  std::string record = testsupport::StoredRecordText(Host("DESKTOP/Keeper"));
  EXPECT_NE(record.find("\"class\": \"TestFolder\""), std::string::npos) << record;
}

TEST_F(Lifecycle, ASaveTheDiskRefusesFailsAndIsReportedOnce) {
  Start();
  TestFolder* made = NewTest("Locked", Desktop());
  FILESTATUS3 readOnly{};
  readOnly.attrFile = FILE_READONLY | FILE_HIDDEN;
  ASSERT_EQ(DosSetPathInfo("C:\\DESKTOP\\Locked\\FOLDER.REC", FIL_STANDARD, &readOnly,
                           sizeof readOnly, 0),
            NO_ERROR);
  made->text = "lost?";
  EXPECT_FALSE(made->wpSaveImmediate());
  EXPECT_FALSE(made->wpSaveImmediate());
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].text.rfind("The state of \"Locked\" could not be saved", 0), 0u)
      << ui_.boxes[0].text;
}

TEST_F(Lifecycle, DeferredSaveRunsAfterTheInputWithTheValuesOfThatTime) {
  Start();
  int scheduled = 0;
  shell_->setSaveScheduler([&] { ++scheduled; });
  TestFolder* made = NewTest("Later", Desktop());
  std::size_t mark = TestFolder::calls().size();
  made->text = "first";
  made->wpSaveDeferred();
  made->text = "second";
  made->wpSaveDeferred();
  EXPECT_EQ(scheduled, 1);
  EXPECT_TRUE(shell_->savePending(made));
  EXPECT_EQ(CallsSince(mark).size(), 0u);
  EXPECT_EQ(testsupport::StoredRecordText(Host("DESKTOP/Later")).find("second"), std::string::npos);

  shell_->runDeferredSaves();
  EXPECT_THAT(CallsSince(mark), ElementsAre("wpSaveState Later"));
  EXPECT_FALSE(shell_->savePending(made));
  EXPECT_NE(testsupport::StoredRecordText(Host("DESKTOP/Later")).find("second"), std::string::npos);
}

TEST_F(Lifecycle, ObjectMemoryIsAccountedAndReleasedWithTheObject) {
  Start();
  TestFolder* one = NewTest("One", Desktop());
  TestFolder* two = NewTest("Two", Desktop());
  ULONG rc = 1;
  PBYTE block = one->wpAllocMem(32, &rc);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(rc, static_cast<ULONG>(NO_ERROR));
  EXPECT_EQ(one->memory().blocksHeld(), 2u);  // with the block of wpInitData
  EXPECT_EQ(one->wpAllocMem(0, &rc), nullptr);
  EXPECT_EQ(rc, static_cast<ULONG>(ERROR_INVALID_PARAMETER));

  // Memory of another object, memory freed twice and memory never handed out.
  BYTE stack[4];
  EXPECT_FALSE(two->wpFreeMem(block));
  EXPECT_TRUE(one->wpFreeMem(block));
  EXPECT_FALSE(one->wpFreeMem(block));
  EXPECT_FALSE(one->wpFreeMem(stack));
  EXPECT_FALSE(one->wpFreeMem(nullptr));

  // Released holding a block: counted, and freed all the same.
  WpsResetLeakedBlocks();
  ASSERT_TRUE(shell_->makeDormant(one));
  EXPECT_EQ(WpsLeakedBlocks(), 0u);
  two->keepBlock = true;
  ASSERT_TRUE(shell_->makeDormant(two));
  EXPECT_EQ(WpsLeakedBlocks(), 1u);
}

}  // namespace
