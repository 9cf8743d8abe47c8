/*
 * Two scales measured from the font turn the core's bottom-left rectangles into screen rectangles
 * and back. topLevel is child with the core's whole screen as the parent, then centred; corePlace
 * undoes the centring and the flip.
 */
#include "platform/qt/geometry.h"

#include "platform/pm/core.h"

#include <QFontMetricsF>

#include <cmath>

namespace qtdriver {
namespace {

int round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

Geometry::Geometry(const QFont& font) {
  QFontMetricsF metrics(font);
  // The average width of the letters, as the platform measures a font's character width; a
  // font's own average (QFontMetrics::averageCharWidth) may count every glyph it has.
  static const QString kLetters =
      QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
  unitX_ = metrics.horizontalAdvance(kLetters) / kLetters.size() / 4.0;
  unitY_ = metrics.height() / 8.0;
  // corePlace divides by both units, so neither may be zero.
  if (unitX_ <= 0) unitX_ = 2;
  if (unitY_ <= 0) unitY_ = 2;
}

int Geometry::width(LONG coreCx) const { return round(coreCx * unitX_ / pm::kDialogUnitX); }

int Geometry::height(LONG coreCy) const { return round(coreCy * unitY_ / pm::kDialogUnitY); }

QRect Geometry::child(LONG x, LONG y, LONG cx, LONG cy, int parentHeight) const {
  // Edges are rounded, not sizes, so neighbours that share a core edge meet on the screen. At 1.5
  // screen pixels to a core pixel, x 1 and cx 1 give edges 2 and 3.
  int left = width(x);
  int right = width(x + cx);
  int bottom = parentHeight - height(y);
  int top = parentHeight - height(y + cy);
  return QRect(left, top, right - left, bottom - top);
}

QRect Geometry::topLevel(LONG x, LONG y, LONG cx, LONG cy, const QRect& available) const {
  int screenWidth = width(pm::kScreenWidth);
  int screenHeight = height(pm::kScreenHeight);
  QRect r = child(x, y, cx, cy, screenHeight);
  // The offset is negative when the core's screen is larger than the available one. corePlace
  // subtracts the same terms, so the two must change together.
  r.translate(available.x() + (available.width() - screenWidth) / 2,
              available.y() + (available.height() - screenHeight) / 2);
  return r;
}

Geometry::CorePlace Geometry::corePlace(const QRect& r, const QRect& available) const {
  int screenWidth = width(pm::kScreenWidth);
  int screenHeight = height(pm::kScreenHeight);
  int left = r.left() - (available.x() + (available.width() - screenWidth) / 2);
  int top = r.top() - (available.y() + (available.height() - screenHeight) / 2);
  auto coreX = [this](int px) { return static_cast<LONG>(round(px * pm::kDialogUnitX / unitX_)); };
  auto coreY = [this](int px) { return static_cast<LONG>(round(px * pm::kDialogUnitY / unitY_)); };
  LONG x = coreX(left);
  // The lower edge gives y: on a core screen 600 pixels high, top 100 and height 200 leave 300
  // below.
  LONG y = coreY(screenHeight - (top + r.height()));
  return {x, y, coreX(left + r.width()) - x, coreY(screenHeight - top) - y};
}

QSize Geometry::dialogSize(SHORT cx, SHORT cy) const {
  return QSize(round(cx * unitX_), round(cy * unitY_));
}

}  // namespace qtdriver
