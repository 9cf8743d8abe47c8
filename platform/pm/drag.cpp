// Direct manipulation: drag information, string handles and the rendering mechanism and
// format lists of dragged items ("<DRM_OBJECT,DRF_OBJECT>", "(DRM_OS2FILE,DRM_PRINT)x(DRF_TEXT)").
#include "platform/pm/pmwin.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

std::map<HSTR, std::string>& strings() {
  static std::map<HSTR, std::string> table;
  return table;
}

// The blocks now allocated. Functions that take a PDRAGINFO look the pointer up here before
// reading through it, so one that is not in the set is refused without being touched.
std::set<PDRAGINFO>& allocations() {
  static std::set<PDRAGINFO> live;
  return live;
}

// Starts at 1 because 0 is what DrgAddStrHandle returns when it is given no string.
HSTR nextString = 1;

// The items follow the drag information, aligned for their pointer-wide item id.
constexpr size_t kItemsOffset =
    (sizeof(DRAGINFO) + alignof(DRAGITEM) - 1) / alignof(DRAGITEM) * alignof(DRAGITEM);

std::string nameOf(HSTR hstr) {
  auto it = strings().find(hstr);
  return it == strings().end() ? std::string() : it->second;
}

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// Empty parts are kept: "a,,b" gives three parts, and an empty text gives one empty part. parseRMF
// relies on this when it counts the parts of an angle-bracket term.
std::vector<std::string> splitList(const std::string& s) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : s) {
    if (c == ',') {
      parts.push_back(trim(part));
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(trim(part));
  return parts;
}

// The (mechanism, format) pairs of a rendering list; an ill-formed term offers nothing.
std::vector<std::pair<std::string, std::string>> parseRMF(const std::string& rmf) {
  // Each mechanism is paired with each format: "(DRM_OS2FILE,DRM_PRINT)x(DRF_TEXT)" gives
  // DRM_OS2FILE with DRF_TEXT, then DRM_PRINT with DRF_TEXT.
  std::vector<std::pair<std::string, std::string>> pairs;
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < rmf.size() && (rmf[i] == ' ' || rmf[i] == '\t' || rmf[i] == ',')) ++i;
  };
  // Moves i past the closing bracket only on success, so after a failure the caller can try
  // another kind of bracket at the same place.
  auto group = [&](char open, char close, std::string* out) {
    if (i >= rmf.size() || rmf[i] != open) return false;
    size_t end = rmf.find(close, i + 1);
    if (end == std::string::npos) return false;
    *out = rmf.substr(i + 1, end - i - 1);
    i = end + 1;
    return true;
  };
  skipBlanks();
  while (i < rmf.size()) {
    std::string inner;
    if (group('<', '>', &inner)) {
      std::vector<std::string> mf = splitList(inner);
      if (mf.size() == 2) pairs.emplace_back(mf[0], mf[1]);
    } else if (group('(', ')', &inner)) {
      std::vector<std::string> mechs = splitList(inner);
      while (i < rmf.size() && rmf[i] == ' ') ++i;
      std::string formats;
      if (i < rmf.size() && (rmf[i] == 'x' || rmf[i] == 'X')) {
        ++i;
        while (i < rmf.size() && rmf[i] == ' ') ++i;
        if (group('(', ')', &formats))
          for (const std::string& m : mechs)
            for (const std::string& f : splitList(formats)) pairs.emplace_back(m, f);
      }
    } else {
      // Anything else ends the reading, since i would not advance; the pairs found so far are
      // kept.
      break;
    }
    skipBlanks();
  }
  return pairs;
}

}  // namespace

PDRAGINFO DrgAllocDraginfo(ULONG cditem) {
  // The count is stored in a USHORT, so 65536 items or more are refused rather than cut short.
  if (cditem > 0xffff) return nullptr;
  size_t size = kItemsOffset + cditem * sizeof(DRAGITEM);
  void* block = ::operator new(size);
  std::memset(block, 0, size);
  auto* info = static_cast<PDRAGINFO>(block);
  info->cbDraginfo = static_cast<ULONG>(size);
  info->cbDragitem = sizeof(DRAGITEM);
  info->cditem = static_cast<USHORT>(cditem);
  info->usOperation = DO_DEFAULT;
  allocations().insert(info);
  return info;
}

// Erasing from the set is also the check, so a second call returns FALSE. The strings named by the
// items outlive the block: to drop them, DrgDeleteDraginfoStrHandles has to run first, while the
// items can still be read.
BOOL DrgFreeDraginfo(PDRAGINFO pdinfo) {
  if (allocations().erase(pdinfo) == 0) return FALSE;
  ::operator delete(pdinfo);
  return TRUE;
}

BOOL DrgAccessDraginfo(PDRAGINFO pdinfo) { return allocations().count(pdinfo) != 0; }

ULONG DrgQueryDragitemCount(PDRAGINFO pdinfo) {
  return allocations().count(pdinfo) ? pdinfo->cditem : 0;
}

PDRAGITEM DrgQueryDragitemPtr(PDRAGINFO pdinfo, ULONG i) {
  if (!allocations().count(pdinfo) || i >= pdinfo->cditem) return nullptr;
  return reinterpret_cast<PDRAGITEM>(reinterpret_cast<char*>(pdinfo) + kItemsOffset) + i;
}

BOOL DrgSetDragitem(PDRAGINFO pdinfo, PDRAGITEM pditem, ULONG cbBuffer, ULONG iItem) {
  PDRAGITEM target = DrgQueryDragitemPtr(pdinfo, iItem);
  if (target == nullptr || pditem == nullptr || cbBuffer < sizeof(DRAGITEM)) return FALSE;
  *target = *pditem;
  return TRUE;
}

HSTR DrgAddStrHandle(PCSZ psz) {
  if (psz == nullptr) return 0;
  HSTR h = nextString++;
  strings()[h] = psz;
  return h;
}

BOOL DrgDeleteStrHandle(HSTR hstr) { return strings().erase(hstr) != 0; }

// A handle shared by several items or fields does no harm, as erasing it again does nothing. The
// result tells whether pdinfo is a live allocation, not whether a string was deleted.
BOOL DrgDeleteDraginfoStrHandles(PDRAGINFO pdinfo) {
  ULONG n = DrgQueryDragitemCount(pdinfo);
  for (ULONG i = 0; i < n; ++i) {
    PDRAGITEM item = DrgQueryDragitemPtr(pdinfo, i);
    for (HSTR h : {item->hstrType, item->hstrRMF, item->hstrContainerName,
                   item->hstrSourceName, item->hstrTargetName})
      strings().erase(h);
  }
  return allocations().count(pdinfo) != 0;
}

ULONG DrgQueryStrName(HSTR hstr, ULONG cbBuffer, PSZ pBuffer) {
  auto it = strings().find(hstr);
  if (it == strings().end() || pBuffer == nullptr || cbBuffer == 0) return 0;
  // One byte is kept for the terminator: "DRF_TEXT" with a buffer of 5 copies min(8, 4) = 4
  // characters, leaving "DRF_" and returning 4.
  size_t n = std::min<size_t>(it->second.size(), cbBuffer - 1);
  std::memcpy(pBuffer, it->second.data(), n);
  pBuffer[n] = '\0';
  return static_cast<ULONG>(n);
}

ULONG DrgQueryStrNameLen(HSTR hstr) { return static_cast<ULONG>(nameOf(hstr).size()); }

// A null mechanism or format matches any, but the list must still yield at least one pair. Both
// names have to match within the same pair, not in two different ones.
BOOL DrgVerifyRMF(PDRAGITEM pditem, PCSZ pszMech, PCSZ pszFmt) {
  if (pditem == nullptr) return FALSE;
  for (const auto& [mech, fmt] : parseRMF(nameOf(pditem->hstrRMF)))
    if ((pszMech == nullptr || mech == pszMech) && (pszFmt == nullptr || fmt == pszFmt))
      return TRUE;
  return FALSE;
}

// An exact, case-sensitive match against one entry of the comma-separated type list, with blanks
// around the entries ignored.
BOOL DrgVerifyType(PDRAGITEM pditem, PCSZ pszType) {
  if (pditem == nullptr || pszType == nullptr) return FALSE;
  for (const std::string& type : splitList(nameOf(pditem->hstrType)))
    if (type == pszType) return TRUE;
  return FALSE;
}
