// The Lore module: the class-reference library, loaded by name by the class manager.
#include "lore/object/moduledef.h"

CLASSWRIGHT_MODULE(LoreModuleDefinition())
