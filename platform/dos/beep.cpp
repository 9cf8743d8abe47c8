// DosBeep hands the beep to the handler that the window system's driver installed.
#include "platform/dos/beep.h"

#include <atomic>

namespace {

std::atomic<DosBeepHandler> beepHandler{nullptr};

}  // namespace

DosBeepHandler DosSetBeepHandler(DosBeepHandler handler) { return beepHandler.exchange(handler); }

APIRET DosBeep(ULONG frequency, ULONG duration) {
  // The range of frequencies that the control program accepts.
  if (frequency < 0x25 || frequency > 0x7FFF) return ERROR_INVALID_FREQUENCY;
  if (DosBeepHandler handler = beepHandler.load()) handler(frequency, duration);
  return NO_ERROR;
}
