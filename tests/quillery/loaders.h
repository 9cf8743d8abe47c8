// Every loader of the records, each as a call that loads its page into a fresh record of the
// notebook's memory and releases it again: for the tests and the fuzzers of bad input.
#pragma once

#include <functional>
#include <string>
#include <vector>

class WPObject;

struct PageLoader {
  std::string name;
  int page;  // the page file it reads; 0 for the method-list and include files
  std::function<void(WPObject*)> loadAndRelease;
};

// The loaders of pages 1 to 20, then getmeths (which reads the chain's first file,
// "FUZZ.MTH" in the method-list directory) and findincl (INCLUDE.WPS there).
const std::vector<PageLoader>& AllLoaders();
