// Test module SomTestBare: a shared object without a module definition.
extern "C" int somTestBareValue() { return 1; }
