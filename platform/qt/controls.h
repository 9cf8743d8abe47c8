// The mirrors of the dialog controls: buttons (push buttons, check boxes, radio buttons),
// static texts and group boxes, entry fields, multi-line fields and list boxes.
#pragma once

#include "platform/qt/mirror.h"

#include <memory>

namespace qtdriver {

std::unique_ptr<Mirror> makeButtonMirror(QtDriver& driver, const pm::Window& w, QWidget* parent);
std::unique_ptr<Mirror> makeStaticMirror(QtDriver& driver, const pm::Window& w, QWidget* parent);
std::unique_ptr<Mirror> makeEntryFieldMirror(QtDriver& driver, const pm::Window& w,
                                             QWidget* parent);
std::unique_ptr<Mirror> makeMleMirror(QtDriver& driver, const pm::Window& w, QWidget* parent);
std::unique_ptr<Mirror> makeListBoxMirror(QtDriver& driver, const pm::Window& w,
                                          QWidget* parent);

}  // namespace qtdriver
