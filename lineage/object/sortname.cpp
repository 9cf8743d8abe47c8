/*
 * Compares two titles in place, one byte at a time, folding only a to z to capitals.
 */
#include "lineage/object/sortname.h"

#include "platform/wps/wpobject.h"

namespace {

int Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

SHORT EXPENTRY sortname(PRECORDCORE p1, PRECORDCORE p2, PVOID) {
  if (p1 == nullptr || p2 == nullptr) return 0;
  const char* a = OBJECT_FROM_PREC(p1)->wpQueryTitle();
  const char* b = OBJECT_FROM_PREC(p2)->wpQueryTitle();
  for (;; ++a, ++b) {
    int difference = Upper(static_cast<unsigned char>(*a)) - Upper(static_cast<unsigned char>(*b));
    if (difference != 0) return static_cast<SHORT>(difference);
    // The end is tested after the difference, so a shorter title sorts first: "WPDisk" against
    // "WPDisk2" gives 0 - 50 = -50.
    if (*a == '\0') return 0;
  }
}
