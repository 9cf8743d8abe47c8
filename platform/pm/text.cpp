/*
 * Escapes byte by byte, so a tab, a carriage return or a multibyte character passes through
 * unchanged.
 */
#include "platform/pm/text.h"

namespace pm {

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  out += '"';
  return out;
}

}  // namespace pm
