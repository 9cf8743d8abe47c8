// Class Section page 3 (page 7): the class's description, with its line breaks.
#include "quillery/pages/class3_ids.h"
#include "quillery/pages/pages.h"
#include "quillery/pages/textpage.h"
#include "quillery/records/classsec.h"

namespace {

constexpr TextPage kDescriptionPage{
    7, class3_ids::kDescriptionField, kDescriptionLimit, [](ClassNotebookData& data) -> PSZ* {
      ClassDescriptionRecord* record = data.slots.classDescription;
      return record != nullptr ? &record->description : nullptr;
    }};

}  // namespace

MRESULT EXPENTRY class3(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return TextPageProcedure<kDescriptionPage>(hwnd, msg, mp1, mp2);
}
