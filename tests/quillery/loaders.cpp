/*
 * Gives record loaders of different types one common call that needs only a notebook. A template
 * wraps each typed loader in a lambda that creates, fills and deletes its record; findincl takes
 * no record and gets a lambda of its own. The list is built on the first call to AllLoaders and
 * shared afterwards.
 */
#include "tests/quillery/loaders.h"

#include "quillery/records/classsec.h"
#include "quillery/records/compopt.h"
#include "quillery/records/data.h"
#include "quillery/records/include.h"
#include "quillery/records/memory.h"
#include "quillery/records/metapcls.h"
#include "quillery/records/methods.h"
#include "quillery/records/passthru.h"
#include "quillery/records/release.h"

namespace {

// Record is deduced from the loader's second parameter, so a loader cannot be paired with the
// wrong record type. The loader's BOOL is dropped: after a failed load the record is still
// deleted. The page number is only stored, so it must be kept in step with the function by hand.
template <class Record>
PageLoader Loader(const char* name, int page, BOOL (*load)(WPObject*, Record*)) {
  return {name, page, [load](WPObject* somSelf) {
            NotebookMemory memory(somSelf);
            Record* record = NewRecord<Record>(memory);
            load(somSelf, record);
            DeleteRecord(memory, record);
          }};
}

}  // namespace

const std::vector<PageLoader>& AllLoaders() {
  static const std::vector<PageLoader> loaders = {
      Loader("getcomp1", 1, getcomp1),
      Loader("getcomp2", 2, getcomp2),
      Loader("getcomp3", 3, getcomp3),
      Loader("getincl1", 4, getincl1),
      Loader("getclas1", 5, getclas1),
      Loader("getclas2", 6, getclas2),
      Loader("getclas3", 7, getclas3),
      Loader("getrels1", 8, getrels1),
      Loader("getmeta1", 9, getmeta1),
      Loader("getpcls1", 10, getpcls1),
      Loader("getpass1", 11, getpass1),
      Loader("getpass2", 12, getpass2),
      Loader("getpass3", 13, getpass3),
      Loader("getpass4", 14, getpass4),
      Loader("getpass5", 15, getpass5),
      Loader("getpass6", 16, getpass6),
      Loader("getpass7", 17, getpass7),
      Loader("getdata1", 18, getdata1),
      Loader("getmeth1", 19, getmeth1),
      Loader("getmeth2", 20, getmeth2),
      Loader("getmeths", 0, getmeths),
      {"findincl", 0, [](WPObject* somSelf) { findincl(somSelf, "WPFolder"); }},
  };
  return loaders;
}
