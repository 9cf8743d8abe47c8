// Control ids of the Metaclass page (dialog template 30) and the Parent Class page (template
// 40), named once for their dialog templates, their page module and their tests. The two pages
// are one layout; each page's controls are the five ids after its frame's.
#pragma once

#include "platform/dos/os2def.h"

namespace metapcls_ids {
// The ids of one of the two pages.
struct NamePageIds {
  USHORT frame;
  USHORT nameGroup;
  USHORT nameLabel;
  USHORT nameField;
  USHORT descriptionGroup;
  USHORT descriptionEditor;
};

constexpr NamePageIds IdsAfter(USHORT frame) {
  return {frame,
          static_cast<USHORT>(frame + 1),
          static_cast<USHORT>(frame + 2),
          static_cast<USHORT>(frame + 3),
          static_cast<USHORT>(frame + 4),
          static_cast<USHORT>(frame + 5)};
}

inline constexpr NamePageIds kMetaclass = IdsAfter(500);
inline constexpr NamePageIds kParentClass = IdsAfter(300);
}  // namespace metapcls_ids
