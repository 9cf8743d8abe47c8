// The columns of a container's details view as the core's FIELDINFOs describe them: one
// column for each visible field, its heading and width, and each record's cell, read from
// the record at the field's offset by the field's type.
#pragma once

#include "platform/pm/pmdef.h"

#include <QIcon>
#include <QString>

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace qtdriver {

class Geometry;
class PointerIcons;

// The fields that show as columns (CFA_INVISIBLE ones do not), in the container's order.
std::vector<PFIELDINFO> visibleFields(const std::vector<PFIELDINFO>& fields);
// Gives the tree the columns: headings, alignment, the widths the fields ask for (in the
// core's pixels; the last column takes what is left).
void showHeadings(QTreeWidget& tree, const std::vector<PFIELDINFO>& columns,
                  const Geometry& geometry);
// The text of a record's cell: a string as it is, a number in decimal, a date as
// YYYY-MM-DD, a time as HH:MM:SS; empty for an icon.
QString cellText(PRECORDCORE record, const FIELDINFO& field);
// Shows every cell of the record in the item.
void showCells(QTreeWidgetItem& item, PRECORDCORE record, const std::vector<PFIELDINFO>& columns,
               PointerIcons& icons, const QIcon& fallback);
// The column that shows the record's title (the string field at pszIcon), or -1.
int titleColumnOf(const std::vector<PFIELDINFO>& columns);

}  // namespace qtdriver
