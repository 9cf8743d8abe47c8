// The desktop's window, which a person must not lose: closing the desktop's last folder
// window asks whether to end the shell, as a desktop's shutdown does, and every other folder
// window's own menu brings it back (WPMENUID_SHOWDESKTOP, WpsShell::showDesktop).
#pragma once

#include "platform/pm/pmdef.h"

struct WpsView;
class WpsShell;

// The question that closing the desktop asks; No is the default, so that an unanswered
// question keeps the desktop.
inline constexpr char kWpsEndTitle[] = "Classwright";
inline constexpr char kWpsEndQuestion[] =
    "Closing the desktop ends Classwright. Everything is saved, and the open windows open "
    "again at the next start. End Classwright now?";

// A person closes the view's frame: it goes, unless it is the desktop's last folder view,
// which asks first; Yes ends the shell after this input (WpsShell::endAsked), No keeps it.
void WpsCloseViewAsked(WpsShell& shell, const WpsView& view);
