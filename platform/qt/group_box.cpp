#include "platform/qt/group_box.h"

#include <QStylePainter>
#include <qdrawutil.h>

namespace qtdriver {
namespace {

constexpr int kTitleIndent = 6;  // from the left edge to the title
constexpr int kTitleGap = 2;     // between the title and the frame's line on either side
constexpr int kLineWidth = 2;    // the etched line: a dark and a light one

QString shownTitle(const QGroupBox& box) {
  QString title = box.title();
  // "&&" is a shown "&", a single "&" marks the mnemonic letter.
  title.replace(QLatin1String("&&"), QLatin1String("\x01"));
  title.remove(QLatin1Char('&'));
  title.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return title;
}

}  // namespace

QRect GroupBox::titleRect() const {
  QString title = shownTitle(*this);
  if (title.isEmpty()) return {};
  return QRect(kTitleIndent, 0, fontMetrics().horizontalAdvance(title) + 1,
               fontMetrics().height());
}

QRect GroupBox::frameRect() const {
  return rect().adjusted(0, title().isEmpty() ? 0 : fontMetrics().height() / 2, 0, 0);
}

QRect GroupBox::insideRect() const {
  return frameRect().adjusted(kLineWidth, kLineWidth, -kLineWidth, -kLineWidth);
}

QSize GroupBox::minimumSizeHint() const {
  QRect title = titleRect();
  return QSize(title.right() + 1 + kTitleGap + kTitleIndent, title.height() + 2 * kLineWidth);
}

void GroupBox::paintEvent(QPaintEvent*) {
  // An etched line (the styles' own group box frames may leave room for a title above them).
  QStylePainter painter(this);
  QRect title = titleRect();
  painter.save();
  if (!title.isEmpty())
    painter.setClipRegion(QRegion(rect()) - title.adjusted(-kTitleGap, 0, kTitleGap, 0));
  qDrawShadeRect(&painter, frameRect(), palette(), true, kLineWidth / 2, 0);
  painter.restore();
  if (!title.isEmpty())
    painter.drawItemText(title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                         palette(), isEnabled(), this->title(), QPalette::WindowText);
}

}  // namespace qtdriver
