// The definition of the Lore module (exports, description, resources), which the loadable
// module publishes.
#pragma once

#include "platform/som/module.h"

const ModuleDefinition& LoreModuleDefinition();
