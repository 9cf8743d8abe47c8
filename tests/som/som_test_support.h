// A SOMError handler that records the errors instead of ending the test process.
#pragma once

#include "platform/som/som.h"

#include <gtest/gtest.h>

#include <vector>

class SomErrorsRecorded : public ::testing::Test {
protected:
  void SetUp() override {
    somEnvironmentNew();
    errors().clear();
    previous_ = somSetErrorHandler(&record);
  }
  void TearDown() override { somSetErrorHandler(previous_); }

  static std::vector<int>& errors() {
    static std::vector<int> codes;
    return codes;
  }

private:
  static void record(int code, const char*, int) { errors().push_back(code); }
  somErrorHandler previous_ = nullptr;
};
