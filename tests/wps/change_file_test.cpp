// The change file's entries: a torn or damaged last entry is left out, and a change file is
// applied only to the record file it extends.
#include "platform/wps/recordlog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

WpsObjectRecord Record(const std::string& cls, const std::string& text) {
  WpsObjectRecord record;
  record.className = cls;
  record.state[cls][1].bytes = text;
  return record;
}

struct Log {
  std::string base = "{\"objects\": {}}\n";
  std::string text = WpsChangeFileStart(WpsRecordBaseOf(base));
  std::size_t wholeEnd = 0;  // the end of the entries before the last
  Log() {
    text += WpsEntryChangeText("a.txt", Record("WPDataFile", "first"));
    text += WpsFolderChangeText(Record("WPFolder", "own"));
    text += WpsEntryChangeText("a.txt", std::nullopt);
    wholeEnd = text.size();
    text += WpsEntryChangeText("b.txt", Record("WPDataFile", "last\nline \xff"));
  }
  std::size_t replay(const std::string& bytes, WpsRecordFile* records) const {
    return WpsReplayChanges(bytes, WpsRecordBaseOf(base), records);
  }
};

TEST(ChangeFile, EveryEntryIsAppliedInItsOrder) {
  Log log;
  WpsRecordFile records;
  records.objects["kept.txt"] = Record("WPDataFile", "kept");
  EXPECT_EQ(log.replay(log.text, &records), log.text.size());
  EXPECT_EQ(records.objects.count("a.txt"), 0u);
  EXPECT_EQ(records.objects.count("kept.txt"), 1u);
  EXPECT_EQ(records.objects.at("b.txt"), Record("WPDataFile", "last\nline \xff"));
  EXPECT_EQ(records.folder, Record("WPFolder", "own"));
}

// A writer killed within its append leaves any prefix of the entry; a bit flipped in it
// fails its checksum. Either way the entries before it stand and it is left out.
TEST(ChangeFile, ATornOrDamagedLastEntryIsLeftOut) {
  Log log;
  auto expectLeftOut = [&](const std::string& bytes, const std::string& what) {
    WpsRecordFile records;
    EXPECT_EQ(log.replay(bytes, &records), log.wholeEnd) << what;
    EXPECT_EQ(records.objects.count("b.txt"), 0u) << what;
    EXPECT_TRUE(records.folder.has_value()) << what;
  };
  for (std::size_t cut = log.wholeEnd; cut < log.text.size(); ++cut)
    expectLeftOut(log.text.substr(0, cut), "cut at " + std::to_string(cut));
  for (std::size_t at = log.wholeEnd; at < log.text.size(); ++at) {
    std::string damaged = log.text;
    damaged[at] ^= 0x04;
    expectLeftOut(damaged, "byte " + std::to_string(at) + " changed");
  }
}

// The record file was written whole since (by a fold, or by an older version that knows no
// change file): the changes were made to other bytes and are not applied.
TEST(ChangeFile, ItIsAppliedOnlyToTheRecordFileItExtends) {
  Log log;
  for (const std::string& other :
       {std::string("{\"objects\": {}} \n"), std::string("{\"objects\": {}}\r")}) {
    WpsRecordFile records;
    EXPECT_EQ(WpsReplayChanges(log.text, WpsRecordBaseOf(other), &records), 0u);
    EXPECT_TRUE(records.objects.empty());
    EXPECT_FALSE(records.folder.has_value());
  }
  WpsRecordFile records;
  EXPECT_EQ(log.replay(log.text.substr(0, 10), &records), 0u);
}

}  // namespace
