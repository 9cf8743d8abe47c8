// Test module SomTestMisnamed: its definition names another module.
#include "platform/som/module.h"

namespace {
const ModuleDefinition definition = {"SomTestOther", "Misnamed", nullptr, 0, nullptr, 0};
}

CLASSWRIGHT_MODULE(definition)
