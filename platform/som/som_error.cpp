// The run time's fatal error and its print service.
#include "platform/som/som.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// Prints run-time errors to stderr and passes them to a replaceable handler, which by default ends
// the process. An installed handler may return, so callers of SOMError still have to give back a
// result afterwards.
void endProcess(int, const char*, int) { std::exit(EXIT_FAILURE); }

std::atomic<somErrorHandler> currentHandler{&endProcess};

}  // namespace

void SOMError(int code, const char* fileName, int lineNumber) {
  std::fprintf(stderr, "SOM error %d in %s, line %d.\n", code,
               fileName != nullptr ? fileName : "(unknown)", lineNumber);
  std::fflush(stderr);
  currentHandler.load()(code, fileName, lineNumber);
}

somErrorHandler somSetErrorHandler(somErrorHandler handler) {
  somErrorHandler previous = currentHandler.exchange(handler != nullptr ? handler : &endProcess);
  // The default handler is reported as null, and passing null back in restores it.
  return previous == &endProcess ? nullptr : previous;
}

int somPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int written = std::vprintf(format, args);
  va_end(args);
  return written;
}
