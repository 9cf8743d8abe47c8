// Window positions from the core to the screen. The core keeps positions in its own pixels,
// dialog units times pm::kDialogUnitX/Y, with the origin at the bottom left of the parent.
// On the screen a dialog unit is a quarter of the font's average character width (the average
// of its letters a-z and A-Z) across and an eighth of its height down, and the origin is the
// top left.
#pragma once

#include "platform/pm/pmdef.h"

#include <QFont>
#include <QRect>

namespace qtdriver {

class Geometry {
public:
  explicit Geometry(const QFont& font);

  // Pixels of one dialog unit on the screen.
  double unitX() const { return unitX_; }
  double unitY() const { return unitY_; }

  int width(LONG coreCx) const;
  int height(LONG coreCy) const;
  // A child's rectangle within a parent area parentHeight pixels high.
  QRect child(LONG x, LONG y, LONG cx, LONG cy, int parentHeight) const;
  // A top-level window's rectangle: the core's screen is centred on the available screen,
  // so that a window the core centres is centred on the screen.
  QRect topLevel(LONG x, LONG y, LONG cx, LONG cy, const QRect& available) const;
  // The core's place of a top-level window that a person put at r: topLevel the other way
  // round, to the nearest of the core's pixels.
  struct CorePlace {
    LONG x, y, cx, cy;
  };
  CorePlace corePlace(const QRect& r, const QRect& available) const;
  // The size of a dialog template's box (dialog units).
  QSize dialogSize(SHORT cx, SHORT cy) const;

private:
  double unitX_;
  double unitY_;
};

}  // namespace qtdriver
