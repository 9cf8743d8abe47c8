// The Lineage module: the class tree library, loaded by name by the class manager.
#include "lineage/object/moduledef.h"

CLASSWRIGHT_MODULE(LineageModuleDefinition())
