// The reasons of refused deletes and the message that tells them.
#include "platform/wps/deleterefusals.h"

#include "platform/dos/attributes.h"

namespace {

// At most this many objects are named one by one; the message counts the others.
constexpr std::size_t kNamedRefusals = 8;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::string WpsDeleteProblem(const std::string& path, APIRET rc) {
  switch (rc) {
    case ERROR_ACCESS_DENIED: {
      // Access denied covers a read-only object as well as other refusals, so the attributes are
      // queried to tell them apart; if that query fails too, the general wording is used.
      FILESTATUS3 info{};
      if (DosQueryPathInfo(path.c_str(), FIL_STANDARD, &info, sizeof info) == NO_ERROR &&
          (info.attrFile & FILE_READONLY))
        return "it is read-only";
      return "access to it was denied";
    }
    case ERROR_CURRENT_DIRECTORY:
      return "it is in use as the current directory of its drive";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "it is in use by another program";
    case ERROR_FILENAME_EXCED_RANGE:
      return "its path is longer than a DOS path may be";
    case ERROR_WRITE_PROTECT:
      return "its drive is write-protected";
    default:
      return "error " + std::to_string(rc);
  }
}

void WpsDeleteRefusals::refused(const std::string& path, const std::string& why) {
  refused_.emplace_back(path, why);
}

std::string WpsDeleteRefusals::end(const std::string& kept) {
  if (depth_ > 0) --depth_;
  // The end of a nested delete returns here, leaving its refusals in the list and ignoring its own
  // kept, so only the end that brings the depth to 0 builds a message.
  if (depth_ > 0 || refused_.empty()) return std::string();
  std::string text;
  if (refused_.size() == 1) {
    text = Quoted(refused_.front().first) + " could not be deleted: " + refused_.front().second +
           ".";
  } else {
    text = "These objects could not be deleted:";
    for (std::size_t i = 0; i < refused_.size() && i < kNamedRefusals; ++i)
      text += "\n" + Quoted(refused_[i].first) + ": " + refused_[i].second + ".";
    // With 11 refusals the loop names 8 and this adds "... and 3 more."; with exactly 8 nothing is
    // added.
    if (refused_.size() > kNamedRefusals)
      text += "\n... and " + std::to_string(refused_.size() - kNamedRefusals) + " more.";
  }
  // When the kept folder is itself the only refusal, the text already names it with its reason, so
  // this sentence is left out.
  if (!kept.empty() && !(refused_.size() == 1 && refused_.front().first == kept))
    text += "\n\nThe folder " + Quoted(kept) + " is kept, holding what could not be deleted.";
  refused_.clear();
  return text;
}
