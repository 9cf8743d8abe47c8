// Test fixture of the class tree: the shell of the class notebook's page tests (fresh drives,
// the null driver, the real modules), whose new desktop holds a Class Tree, with helpers to
// open trees, read their views and walk the folders inside them.
#pragma once

#include <string>
#include <vector>

#include "tests/lineage/expected_tree.h"
#include "tests/quillery/pages/page_fixture.h"


class TreeTest : public PageTest {
 protected:
  M_WPObject* Class(const char* name);
  // The Class Tree that the first start put on the desktop.
  WPFolder* DesktopTree();
  // A new, empty class tree in the folder (the desktop when null).
  WPFolder* NewTree(const char* title = nullptr, WPFolder* in = nullptr);
  WPFolder* NewFolder(const char* title, WPFolder* in);
  // Opens the view as a person's input does (its posted messages dispatched); the frame.
  HWND OpenView(WPObject* object, ULONG view);
  static HWND Container(HWND frame);
  // The records of a view, one line per record, its title indented two blanks per level.
  static std::vector<std::string> ViewLines(HWND frame);
  // The folder at the path of titles below a folder, or null.
  WPFolder* Below(WPFolder* folder, const std::vector<std::string>& titles);
  // Every object below a folder as "TITLE CLASS in HOLDER" (HOLDER "-" for the folder itself),
  // depth first in the order of their names.
  std::vector<std::string> Inside(WPFolder* folder);
  // The path of titles from a class tree's top folder down to the class's folder.
  static std::vector<std::string> PathTo(const std::string& title);
};
