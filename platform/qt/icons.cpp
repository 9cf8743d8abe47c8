#include "platform/qt/icons.h"

#include "platform/pm/pmwin.h"
#include "platform/pm/resources.h"

#include <QImage>

namespace qtdriver {

QPixmap iconPixmap(const IconTemplate& icon) {
  QImage image(icon.cx, icon.cy, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < icon.cy && y < static_cast<int>(icon.rows.size()); ++y) {
    PCSZ row = icon.rows[y];
    for (int x = 0; x < icon.cx && row != nullptr && row[x] != '\0'; ++x) {
      char c = row[x];
      int index = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'Z' ? c - 'A' + 10 : -1;
      if (index < 0 || index >= static_cast<int>(icon.palette.size())) continue;
      image.setPixel(x, y, 0xff000000u | icon.palette[index]);
    }
  }
  return QPixmap::fromImage(image);
}

QIcon PointerIcons::icon(HPOINTER pointer, const QIcon& fallback) {
  // The pointer is asked each time: a destroyed pointer shows the fallback.
  const IconTemplate* icon = pointer != 0 ? PmQueryPointerIcon(pointer) : nullptr;
  if (icon == nullptr) return fallback;
  Drawn& drawn = drawn_[pointer];
  if (drawn.from != icon) {
    // Small templates are drawn pixel for pixel at the views' 32 by 32.
    QPixmap picture = iconPixmap(*icon);
    if (picture.width() < 32 && picture.height() < 32)
      picture = picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::FastTransformation);
    drawn.from = icon;
    drawn.icon = QIcon(picture);
  }
  return drawn.icon;
}

}  // namespace qtdriver
