// The definition of the Lineage module (exports, description, resources), which the loadable
// module publishes.
#pragma once

#include "platform/som/module.h"

const ModuleDefinition& LineageModuleDefinition();
