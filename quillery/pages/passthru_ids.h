// Control ids of the seven Passthru pages (dialog templates 50 to 56), named once for their
// dialog templates, their page module and their tests.
#pragma once

#include "platform/dos/os2def.h"

namespace passthru_ids {
// The ids of one passthru page.
struct PassthruIds {
  USHORT frame;
  USHORT group;
  USHORT precede;
  USHORT follow;
  USHORT editor;
};

// Passthru pages 1 to 7, at index n - 1.
inline constexpr PassthruIds kPages[7] = {
    {600, 601, 602, 603, 604}, {610, 611, 612, 613, 614}, {620, 621, 622, 623, 624},
    {630, 631, 632, 633, 634}, {640, 641, 642, 643, 644}, {650, 651, 652, 653, 654},
    {675, 676, 677, 678, 679},
};
}  // namespace passthru_ids
