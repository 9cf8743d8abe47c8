/*
 * Shortens class names to the stems that name method-list files, and recognises the file name that
 * closes an ancestor chain.
 */
#include "quillery/records/stem.h"

#include <strings.h>

std::string MethodListStem(std::string_view className) {
  if (className.size() <= kStemLength) return std::string(className);
  std::string stem(className.substr(0, 4));
  stem += className.substr(className.size() - 4);
  return stem;
}

std::string MethodListFileName(std::string_view className) {
  return MethodListStem(className) + ".MTH";
}

bool IsChainEnd(std::string_view fileName) {
  // The length is tested first because a view need not end in a null, and strncasecmp compares
  // twelve characters.
  return fileName.size() == 12 && strncasecmp(fileName.data(), "SOMOJECT.MTH", 12) == 0;
}
