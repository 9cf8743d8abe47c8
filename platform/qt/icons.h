// Icons of the modules' resources as Qt draws them.
#pragma once

#include "platform/pm/pmdef.h"

#include <QIcon>
#include <QPixmap>

#include <unordered_map>

struct IconTemplate;

namespace qtdriver {

// An icon template drawn as a picture: palette indexes '0'..'9', 'A'..'Z'; ' ' transparent.
QPixmap iconPixmap(const IconTemplate& icon);

// The icons of pointers loaded from modules (a container record's hptrIcon), each drawn once:
// a folder of thousands of objects shows a handful of class icons.
class PointerIcons {
public:
  // The pointer's icon, else the fallback.
  QIcon icon(HPOINTER pointer, const QIcon& fallback);

private:
  struct Drawn {
    const IconTemplate* from = nullptr;  // what the pointer showed when it was drawn
    QIcon icon;
  };
  std::unordered_map<HPOINTER, Drawn> drawn_;
};

}  // namespace qtdriver
