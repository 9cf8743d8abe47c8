// Icons of the modules' resources as Qt draws them.
#pragma once

#include "platform/pm/pmdef.h"

#include <QIcon>
#include <QPixmap>

struct IconTemplate;

namespace qtdriver {

// An icon template drawn as a picture: palette indexes '0'..'9', 'A'..'Z'; ' ' transparent.
QPixmap iconPixmap(const IconTemplate& icon);
// The icon of a pointer loaded from a module (a container record's hptrIcon), else fallback.
QIcon pointerIcon(HPOINTER pointer, const QIcon& fallback);

}  // namespace qtdriver
