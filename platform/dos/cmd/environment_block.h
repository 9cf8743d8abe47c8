// The environment of one command processor: the DOS environment it was given plus what its
// SET commands changed. Names ignore letter case and keep the spelling of their first SET.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cmd {

class Environment {
 public:
  Environment() = default;
  explicit Environment(std::vector<std::string> entries) : entries_(std::move(entries)) {}

  std::optional<std::string> find(std::string_view name) const;
  // Sets a value; an empty value removes the name.
  void set(std::string_view name, std::string_view value);
  const std::vector<std::string>& entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;  // "NAME=VALUE"
};

}  // namespace cmd
