// The details view of a folder: its columns (icon, title, class, size, date and time of the
// last write, attributes) and what each record holds for them.
#include "tests/wps/wps_fixture.h"

#include "platform/pm/container.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/details.h"
#include "platform/wps/views.h"
#include "platform/wps/wpfilesys.h"

#include <cstring>
#include <ctime>

using ::testing::ElementsAre;

namespace {

// Checks a details view at two levels: the column descriptions the container keeps, and the bytes
// in each record that those descriptions point at. Columns() supplies the fields, RecordOf() finds
// the record, and Cell() joins the two into text, so an offset that disagrees with the record's
// layout shows up as a wrong cell.
class DetailsView : public WpsTest {
 protected:
  // Set in the constructor so that it already holds when a test body calls Start().
  DetailsView() { windowSystem_ = true; }

  static HWND Client(HWND frame) { return WinWindowFromID(frame, FID_CLIENT); }
  // Reads the container's own state and not a message reply. The window must be a container, since
  // the state is used without a null test. The vector is a copy, but its pointers still lead to
  // the container's fields.
  static std::vector<PFIELDINFO> Columns(HWND container) {
    return pm::Core::get().window(container)->stateAs<pm::ContainerState>()->fields;
  }
  // Looks through the records of one level and gives the first whose object has exactly this
  // title, or null if none has.
  static PRECORDCORE RecordOf(HWND frame, const std::string& title) {
    for (PRECORDCORE record : WpsLevelRecords(Client(frame), nullptr))
      if (title == OBJECT_FROM_PREC(record)->wpQueryTitle()) return record;
    return nullptr;
  }
  // What a record holds for the column, as text.
  static std::string Cell(PRECORDCORE record, const FIELDINFO& field) {
    // offStruct counts bytes from the start of the record, so the same arithmetic serves every
    // column.
    const char* at = reinterpret_cast<const char*>(record) + field.offStruct;
    // The argument only selects the type to read; its value is overwritten. Copying the bytes
    // avoids reading through a cast pointer of another type.
    auto read = [at](auto value) {
      std::memcpy(&value, at, sizeof value);
      return value;
    };
    char text[32];
    // flData carries other flags beside the data type, so it is masked before the comparison.
    switch (field.flData & CFA_TYPES) {
      case CFA_STRING: {
        // The record holds a pointer to the text, not the text. A null pointer gets a visible
        // marker, because a std::string must not be built from null.
        PSZ string = read(PSZ{});
        return string != nullptr ? string : "(null)";
      }
      case CFA_ULONG:
        return std::to_string(read(ULONG{}));
      case CFA_DATE: {
        CDATE date = read(CDATE{});
        std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned(date.year),
                      unsigned(date.month), unsigned(date.day));
        return text;
      }
      case CFA_TIME: {
        CTIME time = read(CTIME{});
        std::snprintf(text, sizeof text, "%02u:%02u:%02u", unsigned(time.hours),
                      unsigned(time.minutes), unsigned(time.seconds));
        return text;
      }
      // Every type not named above is read as an icon handle, and the text tells just whether it
      // is zero.
      default:
        return read(HPOINTER{}) != 0 ? "icon" : "no icon";
    }
  }
  // Gives the cells in column order. An unknown title gives an empty row, so a comparison with
  // ElementsAre fails with a message instead of crashing.
  static std::vector<std::string> Row(HWND frame, const std::string& title) {
    std::vector<std::string> cells;
    PRECORDCORE record = RecordOf(frame, title);
    if (record == nullptr) return cells;
    for (PFIELDINFO field : Columns(Client(frame))) cells.push_back(Cell(record, *field));
    return cells;
  }
  // The date and time of the host file's last write, as the columns give them.
  std::pair<std::string, std::string> WrittenAt(const std::string& relative) {
    FILESTATUS3 info{};
    std::string path = "C:\\" + relative;
    // EXPECT and not ASSERT, because a fatal assertion can stand only in a function that returns
    // void.
    EXPECT_EQ(DosQueryPathInfo(path.c_str(), FIL_STANDARD, &info, sizeof info), NO_ERROR);
    char date[16], time[16];
    // The file date counts years from 1980, so a stored 44 means 2024.
    std::snprintf(date, sizeof date, "%04u-%02u-%02u", 1980u + info.fdateLastWrite.year,
                  unsigned(info.fdateLastWrite.month), unsigned(info.fdateLastWrite.day));
    // Seconds are stored in units of two: a stored 29 gives 58, and odd seconds cannot appear.
    std::snprintf(time, sizeof time, "%02u:%02u:%02u", unsigned(info.ftimeLastWrite.hours),
                  unsigned(info.ftimeLastWrite.minutes), unsigned(info.ftimeLastWrite.twosecs) * 2);
    return {date, time};
  }
};

TEST_F(DetailsView, ShowsTitleClassSizeDateTimeAndAttributesInColumnsOfTheirWidth) {
  Start();
  WPFolder* folder = dynamic_cast<WPFolder*>(New("WPFolder", "Work", Desktop()));
  auto* notes = dynamic_cast<WPFileSystem*>(New("WPDataFile", "notes.txt", folder));
  New("WPFolder", "Inside", folder);
  // The temporary stream closes at the end of the statement, so all 12 bytes are on the disk
  // before the view opens. The write comes before wpSetAttr because the file is read-only
  // afterwards.
  std::ofstream(Host("DESKTOP/Work/notes.txt")) << "twelve bytes";
  ASSERT_TRUE(notes->wpSetAttr(FILE_READONLY | FILE_ARCHIVED));

  HWND details = folder->wpOpen(0, OPEN_DETAILS, 0);
  std::vector<std::string> headings;
  for (PFIELDINFO field : Columns(Client(details))) {
    headings.push_back(static_cast<const char*>(field->pTitleData));
    EXPECT_GE(field->cxWidth, 40u) << headings.back();
  }
  EXPECT_THAT(headings, ElementsAre("Icon", "Title", "Class", "Size", "Date", "Time",
                                    "Attributes"));
  auto [date, time] = WrittenAt("DESKTOP\\Work\\notes.txt");
  // Date and time are compared with what the file itself reports, so the test does not depend on
  // the clock. The two attributes set above give \"RA\".
  EXPECT_THAT(Row(details, "notes.txt"),
              ElementsAre("icon", "notes.txt", "WPDataFile", "12", date, time, "RA"));
  auto [folderDate, folderTime] = WrittenAt("DESKTOP\\Work\\Inside");
  EXPECT_THAT(Row(details, "Inside"),
              ElementsAre("icon", "Inside", "WPFolder", "0", folderDate, folderTime, ""));

  // A rename shows in the title column; the other views have no columns and no details.
  ASSERT_TRUE(notes->wpSetTitle(const_cast<PSZ>("renamed.txt")));
  // The view is not opened again, so this reads the record of the open view after the rename. If
  // no record had the new title, at(1) would throw on the empty row.
  EXPECT_EQ(Row(details, "renamed.txt").at(1), "renamed.txt");
  for (ULONG other : {OPEN_CONTENTS, OPEN_TREE}) {
    HWND frame = folder->wpOpen(0, other, 0);
    EXPECT_TRUE(Columns(Client(frame)).empty());
    EXPECT_EQ(WpsDetailsBytes(Client(frame)), 0u);
  }
}

}  // namespace
