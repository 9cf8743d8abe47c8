// Icons of the modules' resources as Qt draws them: the SVG documents of icon templates,
// rendered at the size that a view asks for.
#pragma once

#include "platform/pm/pmdef.h"

#include <QIcon>
#include <QPixmap>

#include <unordered_map>
#include <vector>

struct IconTemplate;

namespace pm {
struct PointerShape;
}

namespace qtdriver {

// An icon and the icons drawn over it (a shadow's or a template's mark), bottom first.
using IconLayers = std::vector<const IconTemplate*>;

// The layers drawn over each other at size by size pixels; open: the open picture of each
// icon that has one (an expanded folder).
QPixmap iconPixmap(const IconLayers& layers, int size, bool open = false);

// The layers as an icon for Qt's views: drawn at each size a view asks for, once per size. Its
// On state, which a tree shows for an expanded item, is the open picture.
QIcon layeredIcon(const IconLayers& layers);

// The mouse pointer of a pointer loaded from a module: its icon at 32 by 32.
QPixmap pointerPixmap(const pm::PointerShape& shape);

// The icons of pointers loaded from modules (a container record's hptrIcon), one per pointer:
// a folder of thousands of objects shows a handful of class icons.
class PointerIcons {
public:
  // The pointer's icon, else the fallback.
  QIcon icon(HPOINTER pointer, const QIcon& fallback);

private:
  struct Drawn {
    IconLayers from;  // what the pointer showed when its icon was made
    QIcon icon;
  };
  std::unordered_map<HPOINTER, Drawn> drawn_;
};

}  // namespace qtdriver
