// Message boxes: the icon and buttons of the box's style, its default button, its title
// and text; the button a person presses is the answer, and Y and N press Yes and No.
#pragma once

#include "platform/pm/driver.h"

#include <memory>

class QMessageBox;

namespace qtdriver {

// The box for the request, not yet shown.
std::unique_ptr<QMessageBox> buildMessageBox(const pm::MessageBoxRequest& request);
// The MBID_ of the box's button that a person pressed; Escape and the window's close give
// Cancel where the box has it, else the default button.
ULONG answerOf(const QMessageBox& box, const pm::MessageBoxRequest& request);
// The text on a button ("OK", "Cancel", ...).
const char* buttonText(ULONG mbid);

}  // namespace qtdriver
