#include "quillery/generate/oidltext.h"

namespace {
constexpr std::string_view kRuleLine =
    "#*******************************************************************\n";
}

OidlText::OidlText(DosFile& file) : file_(file) { buffer_.reserve(2 * kFlushSize); }

void OidlText::banner(std::string_view titleLine) {
  put(kRuleLine);
  put(titleLine);
  put(kRuleLine);
}

void OidlText::comment(PCSZ description) {
  if (!Filled(description)) return;
  put("/*\n");
  text(description);
  put("\n*/\n\n");
}

void OidlText::flush() {
  if (!buffer_.empty()) file_.write(buffer_.data(), buffer_.size());
  buffer_.clear();
}
