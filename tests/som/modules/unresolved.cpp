// Test module SomTestUnresolved: needs a symbol that no program provides.
#include "platform/som/module.h"

extern "C" int somTestAbsentSymbol();

namespace {
const ModuleDefinition definition = {"SomTestUnresolved", "Unresolved", nullptr, 0, nullptr, 0};
}

extern "C" int somTestUseAbsent() { return somTestAbsentSymbol(); }

CLASSWRIGHT_MODULE(definition)
