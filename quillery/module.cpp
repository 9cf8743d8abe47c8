// The Quillery module: the class notebook library, loaded by name by the class manager.
#include "quillery/object/moduledef.h"

CLASSWRIGHT_MODULE(QuilleryModuleDefinition())
