// The object commands of `classwright run`, through the script runner on the null driver.
#include "tests/wps/wps_fixture.h"

#include "apps/classwright/objects/objects.h"
#include "platform/dos/file.h"

#include <sstream>

namespace {

// Each Run makes its own command table, runner and shell session, so what passes from one script
// to the next is what the drive holds. The tests never call Start(), because the session brings up
// the shell itself.
class ObjectScript : public WpsTest {
 protected:
  // Runs the script with the window and object commands; the output is the journal.
  int Run(const std::string& text) {
    script::CommandTable table;
    script::addWindowCommands(table);
    objects::addObjectCommands(table);
    std::istringstream in(text);
    // Both streams are emptied here so that a test running several scripts compares the output of
    // the last one alone.
    out_.str("");
    err_.str("");
    script::Runner runner(in, out_, err_, table);
    objects::ShellSession session;
    // An EXPECT, since an ASSERT returns no value and cannot stand in a function returning int. A
    // failed start marks the test and the script still runs.
    EXPECT_TRUE(session.started());
    return runner.run();
  }
  std::ostringstream out_, err_;
};

TEST_F(ObjectScript, CreatesListsTheMenuCopiesAndDeletesWithTheConfirmation) {
  // In the raw string the script receives both backslashes, and its quoted words read each pair as
  // one. The copy lands beside its original, so it takes the title "Work:1" and the file name
  // "Work!1": paths use the second, listings show the first. The answer has to come before the
  // delete that asks for it.
  int status = Run(R"(create WPFolder "Work" in "C:\\DESKTOP"
menu "C:\\DESKTOP\\Work"
create WPDataFile "notes.txt" in "C:\\DESKTOP\\Work"
copy "C:\\DESKTOP\\Work" to "C:\\DESKTOP"
ls "C:\\DESKTOP"
title "C:\\DESKTOP\\Work!1"
answer yes
delete "C:\\DESKTOP\\Work!1"
ls "C:\\DESKTOP"
)");
  EXPECT_EQ(status, 0) << err_.str();
  // The journal doubles backslashes inside its quotes as well, so this ordinary literal needs four
  // for each one in a path.
  EXPECT_EQ(out_.str(),
            "created \"C:\\\\DESKTOP\\\\Work\"\n"
            "item 100 \"~Open\"\n"
            "  item 101 \"~Settings\"\n"
            "  item 102 \"~Icon view\"\n"
            "  item 103 \"~Tree view\"\n"
            "  item 104 \"~Details view\"\n"
            "item 105 \"~Help\"\n"
            "separator\n"
            "item 110 \"Create ~another\"\n"
            "item 111 \"~Copy...\"\n"
            "item 112 \"~Move...\"\n"
            "item 113 \"Create s~hadow...\"\n"
            "item 114 \"~Delete...\"\n"
            "separator\n"
            "item 123 \"~Find...\"\n"
            "item 120 \"~Select all\"\n"
            "item 121 \"S~ort\"\n"
            "item 122 \"~Arrange\"\n"
            "item 503 \"~Refresh now\"\n"
            "created \"C:\\\\DESKTOP\\\\Work\\\\notes.txt\"\n"
            "created \"C:\\\\DESKTOP\\\\Work!1\"\n"
            "\"Templates\" WPFolder\n"
            "\"Work\" WPFolder\n"
            "\"Work:1\" WPFolder\n"
            "title \"Work:1\"\n"
            "message \"Confirm Delete\" \"Are you sure you want to delete the folder "
            "\\\"Work:1\\\" and all that it holds?\" -> YES\n"
            "deleted \"C:\\\\DESKTOP\\\\Work!1\"\n"
            "\"Templates\" WPFolder\n"
            "\"Work\" WPFolder\n");
}

TEST_F(ObjectScript, DragsDropsMovesShadowsAndTemplates) {
  // A drag only reports the answer, so a.txt is still on the desktop for the drop. Once the drop
  // has moved it, its name is free there for the shadow; moving that shadow to Target meets the
  // real a.txt, and it becomes "a.txt!1". The tree lists folders alone, so neither of the two
  // appears in it.
  int status = Run(R"(create WPFolder "Target" in "C:\\DESKTOP"
create WPDataFile "a.txt" in "C:\\DESKTOP"
drag "C:\\DESKTOP\\a.txt" over "C:\\DESKTOP\\Target"
drag "C:\\DESKTOP\\Target" over "C:\\DESKTOP\\a.txt"
drop "C:\\DESKTOP\\a.txt" on "C:\\DESKTOP\\Target"
shadow "C:\\DESKTOP\\Target\\a.txt" in "C:\\DESKTOP"
move "C:\\DESKTOP\\a.txt" to "C:\\DESKTOP\\Target"
from "C:\\DESKTOP\\Templates\\Test Folder" in "C:\\DESKTOP\\Target"
choose "C:\\DESKTOP\\Target\\Test Folder" "Test item"
tree "C:\\DESKTOP"
)");
  EXPECT_EQ(status, 0) << err_.str();
  EXPECT_EQ(out_.str(),
            "created \"C:\\\\DESKTOP\\\\Target\"\n"
            "created \"C:\\\\DESKTOP\\\\a.txt\"\n"
            "drop answer DOR_DROP DO_MOVE\n"
            "drop answer DOR_NEVERDROP 0\n"
            "drop answer DOR_DROP DO_MOVE\n"
            "created \"C:\\\\DESKTOP\\\\a.txt\"\n"
            "moved \"C:\\\\DESKTOP\\\\Target\\\\a.txt!1\"\n"
            "created \"C:\\\\DESKTOP\\\\Target\\\\Test Folder\"\n"
            "\"DESKTOP\"\n"
            "  \"Target\"\n"
            "    \"Test Folder\"\n"
            "  \"Templates\"\n"
            "    \"Folder\"\n"
            "    \"Test Folder\"\n");
  // The chosen menu item writes nothing to the journal, so the test folder's own call list has to
  // show that it arrived.
  EXPECT_THAT(TestFolder::calls(), ::testing::Contains("item Test Folder"));
}

TEST_F(ObjectScript, ReportsBadCommandsWithTheirLine) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"title C:\\NOWHERE\n", "error: line 1: no object \"C:\\NOWHERE\"\n"},
      {"create NoClass x in C:\\DESKTOP\n", "error: line 1: no shell class \"NoClass\"\n"},
      {"copy C:\\DESKTOP into C:\\\n", "error: line 1: usage: copy \"PATH\" to \"FOLDER\"\n"},
      {"open C:\\DESKTOP sideways\n", "error: line 1: no view \"sideways\"\n"},
      // A control byte would cut a word short unseen: it is an error of its line, and an
      // error message shows such bytes escaped.
      {"ls C:\\\n\ncreate WPFolder \"A\x01" "B\" in C:\\DESKTOP\n",
       "error: line 3: the line holds the control byte \\x01 (write a line end inside quotes "
       "as \\n)\n"},
      {"title \"C:\\\\X\\nY\"\n", "error: line 1: no object \"C:\\X\\x0AY\"\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.script), 2) << c.script;
    EXPECT_EQ(err_.str(), c.error);
  }
  std::string nul = "create WPFolder \"A";
  // The zero byte is appended by itself, since a string built from a C literal would end at it;
  // the table's const char* scripts cannot carry it.
  nul += '\0';
  nul += "B\" in C:\\DESKTOP\n";
  EXPECT_EQ(Run(nul), 2);
  EXPECT_EQ(err_.str(),
            "error: line 1: the line holds the control byte \\x00 (write a line end inside quotes "
            "as \\n)\n");
  // A name cut at the control byte would have left a folder called "A".
  EXPECT_FALSE(std::filesystem::exists(Host("DESKTOP/A")));
}

TEST_F(ObjectScript, ACreateWhoseRecordCannotBeWrittenLeavesNothing) {
  ASSERT_EQ(Run(""), 0) << err_.str();  // the drive laid out, with room
  struct Case {
    const char* script;
    const char* made;  // what the create would have made, below C:
    const char* error;
  };
  const Case cases[] = {
      {"create WPFolder \"Full\" in C:\\DESKTOP\n", "DESKTOP/Full",
       "error: line 1: create made no object\n"},
      {"create WPDataFile \"full.txt\" in C:\\DESKTOP\n", "DESKTOP/full.txt",
       "error: line 1: \"C:\\\\DESKTOP\\\\full.txt\" could not be saved and was taken "
       "back\n"},
      {"shadow C:\\CONFIG.SYS in C:\\DESKTOP\n", "DESKTOP/CONFIG.SYS",
       "error: line 1: \"C:\\\\DESKTOP\\\\CONFIG.SYS\" could not be saved and was taken "
       "back\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // The disk is full before the session starts, so the shell comes up on the drive laid out by
    // the empty script above.
    DosSimulateDiskFull(0);
    // This check does not end the test on failure, so the next line still gives the disk its room
    // back.
    EXPECT_EQ(Run(c.script), 2);
    DosSimulateDiskFull(-1);
    EXPECT_EQ(err_.str(), c.error);
    EXPECT_THAT(out_.str(), ::testing::HasSubstr("(error 112)"));
    // symlink_status looks at the link itself: a plain exists() follows it, and would miss a
    // leftover shadow whose link leads nowhere.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Host(c.made))));
  }
}

}  // namespace
