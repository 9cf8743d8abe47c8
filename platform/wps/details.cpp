// The details view's columns and the details of each record.
#include "platform/wps/details.h"

#include "platform/dos/dos.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/wpobject.h"

#include <cstddef>

namespace {

// What follows the RECORDCORE of a record in a details view.
struct Details {
  // Borrowed from the object's class name, not copied into the record.
  PSZ className;
  ULONG size;
  CDATE date;
  CTIME time;
  PSZ attributes;
  char attributeText[5];  // "RHSA" at most
};

// Column offsets count from the start of the record, while offsetof(Details, ...) counts from the
// end of the core, so the core's size is added. This holds only while Details starts right behind
// the RECORDCORE, as DetailsOf assumes too.
constexpr ULONG At(std::size_t offset) { return static_cast<ULONG>(sizeof(RECORDCORE) + offset); }

struct Column {
  const char* heading;
  ULONG data;
  ULONG offset;  // from the record's start
  ULONG width;   // the core's pixels
};

// Wide enough for the usual titles and class names, sizes up to 4 GB, dates as 2024-12-31 and
// times as 23:59:58.
const Column kColumns[] = {
    {"Icon", CFA_BITMAPORICON | CFA_CENTER, offsetof(RECORDCORE, hptrIcon), 44},
    {"Title", CFA_STRING | CFA_LEFT, offsetof(RECORDCORE, pszIcon), 230},
    {"Class", CFA_STRING | CFA_LEFT, At(offsetof(Details, className)), 130},
    {"Size", CFA_ULONG | CFA_RIGHT, At(offsetof(Details, size)), 90},
    {"Date", CFA_DATE | CFA_LEFT, At(offsetof(Details, date)), 112},
    {"Time", CFA_TIME | CFA_LEFT, At(offsetof(Details, time)), 94},
    {"Attributes", CFA_STRING | CFA_LEFT, At(offsetof(Details, attributes)), 90},
};

// The container is asked each time. The zeroed CNRINFO makes an unanswered query read as no
// details view, and a tree view does not count even with CV_DETAIL set.
bool ShowsDetails(HWND container) {
  CNRINFO info{};
  WinSendMsg(container, CM_QUERYCNRINFO, MPFROMP(&info), MPFROMSHORT(sizeof info));
  return (info.flWindowAttr & CV_DETAIL) && !(info.flWindowAttr & CV_TREE);
}

// Valid only for a record that was allocated with the extra bytes of WpsDetailsBytes; otherwise
// the result points past the record's end.
Details* DetailsOf(PRECORDCORE record) {
  return reinterpret_cast<Details*>(reinterpret_cast<char*>(record) + sizeof(RECORDCORE));
}

// The letters of the attributes that are set, in the order R, H, S, A.
void AttributeLetters(ULONG attributes, char* text) {
  struct Letter {
    ULONG bit;
    char letter;
  };
  constexpr Letter kLetters[] = {
      {FILE_READONLY, 'R'}, {FILE_HIDDEN, 'H'}, {FILE_SYSTEM, 'S'}, {FILE_ARCHIVED, 'A'}};
  // All four letters and the final zero take exactly the five bytes of attributeText, so a fifth
  // letter needs a larger array.
  for (const Letter& each : kLetters)
    if (attributes & each.bit) *text++ = each.letter;
  *text = '\0';
}

}  // namespace

// Ask this when records are allocated, with the view already set: WpsFillDetails puts the same
// question to the container before it writes into those bytes.
ULONG WpsDetailsBytes(HWND container) { return ShowsDetails(container) ? sizeof(Details) : 0; }

void WpsInsertDetailsColumns(HWND container) {
  constexpr USHORT kCount = sizeof kColumns / sizeof kColumns[0];
  // The container allocates the entries as a linked list of kCount, so the loop below follows
  // pNextFieldInfo and does not index.
  auto* first = static_cast<PFIELDINFO>(PVOIDFROMMR(
      WinSendMsg(container, CM_ALLOCDETAILFIELDINFO, MPFROMSHORT(kCount), MPVOID)));
  if (first == nullptr) return;
  PFIELDINFO field = first;
  for (const Column& column : kColumns) {
    field->flData = column.data;
    field->flTitle = CFA_LEFT;
    field->pTitleData = const_cast<char*>(column.heading);
    field->offStruct = column.offset;
    field->cxWidth = column.width;
    field = field->pNextFieldInfo;
  }
  FIELDINFOINSERT insert{sizeof insert, reinterpret_cast<PFIELDINFO>(CMA_END), TRUE, kCount};
  WinSendMsg(container, CM_INSERTDETAILFIELDINFO, MPFROMP(first), MPFROMP(&insert));
}

void WpsFillDetails(HWND container, PRECORDCORE record, WPObject* object) {
  if (!ShowsDetails(container)) return;
  Details* details = DetailsOf(record);
  details->className = const_cast<PSZ>(object->somGetClassName());
  // The column reads a string pointer, so it is aimed at the text inside this same record and
  // lives exactly as long as it.
  details->attributes = details->attributeText;
  FILESTATUS3 info{};
  if (DosQueryPathInfo(object->realPath().c_str(), FIL_STANDARD, &info, sizeof info) !=
      NO_ERROR) {
    details->attributeText[0] = '\0';
    return;
  }
  details->size = info.cbFile;
  // The file date counts years from 1980: a stored 44 becomes 2024.
  details->date = CDATE{static_cast<UCHAR>(info.fdateLastWrite.day),
                        static_cast<UCHAR>(info.fdateLastWrite.month),
                        static_cast<USHORT>(1980 + info.fdateLastWrite.year)};
  // Seconds are stored in steps of two, so 29 becomes 58 and odd seconds never show.
  details->time = CTIME{static_cast<UCHAR>(info.ftimeLastWrite.hours),
                        static_cast<UCHAR>(info.ftimeLastWrite.minutes),
                        static_cast<UCHAR>(info.ftimeLastWrite.twosecs * 2), 0};
  AttributeLetters(info.attrFile, details->attributeText);
}
