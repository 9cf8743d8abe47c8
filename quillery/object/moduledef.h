// The definition of the Quillery module (exports, description, resources), which the
// loadable module publishes and tests can register as a built-in module.
#pragma once

#include "platform/som/module.h"

const ModuleDefinition& QuilleryModuleDefinition();
