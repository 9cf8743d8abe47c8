/*
 * Fills a tree widget's headings and cells from field descriptions and raw record memory. A
 * field's position in the list is its tree column, so showHeadings, showCells and titleColumnOf
 * need the same list, the one visibleFields returns. showHeadings sets the column count, texts and
 * widths; showCells reads each value at the field's offset, as an icon or through cellText.
 */
#include "platform/qt/detail_columns.h"

#include "platform/qt/geometry.h"
#include "platform/qt/icons.h"
#include "platform/qt/qt_text.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace qtdriver {
namespace {

// The field's data in the record.
template <class T>
T dataOf(PRECORDCORE record, const FIELDINFO& field) {
  // The bytes are copied because nothing here ensures that the offset is aligned for T. T has to
  // match the field's type flag, as the size read comes from T alone. For a string only the
  // pointer is copied.
  T value{};
  std::memcpy(&value, reinterpret_cast<const char*>(record) + field.offStruct, sizeof value);
  return value;
}

// CFA_RIGHT wins when both flags are set; with neither, the text goes left.
Qt::Alignment alignmentOf(ULONG flags) {
  Qt::Alignment horizontal = (flags & CFA_RIGHT)    ? Qt::AlignRight
                             : (flags & CFA_CENTER) ? Qt::AlignHCenter
                                                    : Qt::AlignLeft;
  return horizontal | Qt::AlignVCenter;
}

// The width a column needs for its heading and its widest value at the tree's font: dates
// and times have a fixed width, numbers up to ten digits; other columns need their heading.
int neededWidth(const QTreeWidget& tree, const FIELDINFO& field, const QString& heading) {
  QFontMetrics metrics(tree.font());
  // Stays empty for other types and then measures zero, so the heading alone decides the width.
  QString widest;
  switch (field.flData & CFA_TYPES) {
    case CFA_DATE: widest = QStringLiteral("8888-88-88"); break;
    case CFA_TIME: widest = QStringLiteral("88:88:88"); break;
    case CFA_ULONG: widest = QStringLiteral("8888888888"); break;
    default: break;
  }
  constexpr int kPadding = 16;  // the cell's margins and the header's sort mark
  return std::max(metrics.horizontalAdvance(widest), metrics.horizontalAdvance(heading)) +
         kPadding;
}

}  // namespace

std::vector<PFIELDINFO> visibleFields(const std::vector<PFIELDINFO>& fields) {
  std::vector<PFIELDINFO> visible;
  for (PFIELDINFO field : fields)
    if (!(field->flData & CFA_INVISIBLE)) visible.push_back(field);
  return visible;
}

void showHeadings(QTreeWidget& tree, const std::vector<PFIELDINFO>& columns,
                  const Geometry& geometry) {
  tree.setColumnCount(static_cast<int>(columns.size()));
  QStringList headings;
  // A field without a title still adds an empty string, which keeps headings[i] in step with
  // columns[i] below.
  for (PFIELDINFO field : columns)
    headings.push_back(field->pTitleData != nullptr
                           ? fromCore(static_cast<const char*>(field->pTitleData))
                           : QString());
  tree.setHeaderLabels(headings);
  QHeaderView* header = tree.header();
  header->setStretchLastSection(true);
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    const FIELDINFO& field = *columns[static_cast<size_t>(i)];
    if (QTreeWidgetItem* heading = tree.headerItem())
      heading->setTextAlignment(i, alignmentOf(field.flTitle));
    header->setSectionResizeMode(i, QHeaderView::Interactive);
    // A cxWidth of zero asks for no width, so the needed width applies; a requested width narrower
    // than that is raised to it.
    int width = field.cxWidth != 0 ? geometry.width(static_cast<LONG>(field.cxWidth)) : 0;
    header->resizeSection(i, std::max(width, neededWidth(tree, field, headings[i])));
  }
}

QString cellText(PRECORDCORE record, const FIELDINFO& field) {
  switch (field.flData & CFA_TYPES) {
    case CFA_STRING: {
      auto text = dataOf<PSZ>(record, field);
      return text != nullptr ? fromCore(text) : QString();
    }
    case CFA_ULONG:
      return QString::number(dataOf<ULONG>(record, field));
    case CFA_DATE: {
      // Zero padding keeps the length fixed: 5 March 1996 gives 1996-03-05.
      auto date = dataOf<CDATE>(record, field);
      return QStringLiteral("%1-%2-%3")
          .arg(date.year, 4, 10, QChar('0'))
          .arg(date.month, 2, 10, QChar('0'))
          .arg(date.day, 2, 10, QChar('0'));
    }
    case CFA_TIME: {
      auto time = dataOf<CTIME>(record, field);
      return QStringLiteral("%1:%2:%3")
          .arg(time.hours, 2, 10, QChar('0'))
          .arg(time.minutes, 2, 10, QChar('0'))
          .arg(time.seconds, 2, 10, QChar('0'));
    }
    default:
      return QString();
  }
}

void showCells(QTreeWidgetItem& item, PRECORDCORE record, const std::vector<PFIELDINFO>& columns,
               PointerIcons& icons, const QIcon& fallback) {
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    const FIELDINFO& field = *columns[static_cast<size_t>(i)];
    if (field.flData & CFA_BITMAPORICON) {
      QIcon icon = icons.icon(dataOf<HPOINTER>(record, field), fallback);
      // Setting an icon or a text marks the item as changed, so values already shown are left
      // alone.
      if (item.icon(i).cacheKey() != icon.cacheKey()) item.setIcon(i, icon);
      continue;
    }
    QString text = cellText(record, field);
    if (item.text(i) != text) item.setText(i, text);
    item.setTextAlignment(i, alignmentOf(field.flData));
  }
}

// The title is known by its offset, not its heading, and the first match wins. The result is an
// index into the given list: with an icon, the pszIcon string and a date, it is 1.
int titleColumnOf(const std::vector<PFIELDINFO>& columns) {
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    const FIELDINFO& field = *columns[static_cast<size_t>(i)];
    if ((field.flData & CFA_STRING) && field.offStruct == offsetof(RECORDCORE, pszIcon)) return i;
  }
  return -1;
}

}  // namespace qtdriver
