// The names behind a class's ids and method tokens, to compare with a list of names.
#pragma once

#include <string>
#include <vector>

#include "platform/som/som.h"

namespace testsupport {

inline std::vector<std::string> Names(const std::vector<somId>& ids) {
  std::vector<std::string> names;
  for (somId id : ids) names.push_back(*id);
  return names;
}

inline std::vector<std::string> Names(const std::vector<somMToken>& tokens) {
  std::vector<std::string> names;
  for (somMToken token : tokens) names.push_back(*token->methodId);
  return names;
}

}  // namespace testsupport
