/*
 * Keeps the variables as a flat list of "NAME=VALUE" strings that find and set scan from the
 * front, so the entries stay in the order they were added.
 */
#include "platform/dos/cmd/environment_block.h"

#include <algorithm>

namespace cmd {
namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The first "=" must sit right after the name's length, so "PATH" does not match "PATHS=x", and an
// entry without "=" matches no name.
bool NamedBy(const std::string& entry, std::string_view name) {
  std::size_t equals = entry.find('=');
  if (equals != name.size()) return false;
  for (std::size_t i = 0; i < equals; ++i)
    if (Upper(entry[i]) != Upper(name[i])) return false;
  return true;
}

}  // namespace

std::optional<std::string> Environment::find(std::string_view name) const {
  auto entry = std::find_if(entries_.begin(), entries_.end(),
                            [&](const std::string& e) { return NamedBy(e, name); });
  if (entry == entries_.end()) return std::nullopt;
  return entry->substr(name.size() + 1);
}

void Environment::set(std::string_view name, std::string_view value) {
  auto entry = std::find_if(entries_.begin(), entries_.end(),
                            [&](const std::string& e) { return NamedBy(e, name); });
  if (value.empty()) {
    if (entry != entries_.end()) entries_.erase(entry);
    return;
  }
  // Only the text after "=" is replaced, which keeps the entry's place and the spelling of its
  // name.
  if (entry != entries_.end())
    entry->replace(name.size() + 1, std::string::npos, value);
  else
    entries_.push_back(std::string(name) + "=" + std::string(value));
}

}  // namespace cmd
