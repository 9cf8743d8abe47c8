/*
 * Creates class trees and folders, opens their views and flattens what they hold into lines that
 * tests can compare. Contents are read from two sides: the records shown in an open view's
 * container, and the objects the shell lists in the folders. Both walks are recursive and put a
 * parent before its children.
 */
#include "tests/lineage/tree_fixture.h"

#include <algorithm>

#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/views.h"

// Null both for an unknown class and for one whose class object is not an M_WPObject.
M_WPObject* TreeTest::Class(const char* name) {
  return dynamic_cast<M_WPObject*>(SOMClassMgrObject->somFindClass(somIdFromString(name), 0, 0));
}

WPFolder* TreeTest::DesktopTree() {
  return dynamic_cast<WPFolder*>(At("C:\\DESKTOP\\Class Tree"));
}

WPFolder* TreeTest::NewTree(const char* title, WPFolder* in) {
  M_WPObject* cls = Class("ClassTree");
  if (cls == nullptr) return nullptr;
  return dynamic_cast<WPFolder*>(cls->wpclsNew(const_cast<PSZ>(title), nullptr,
                                               in != nullptr ? in : Shell().desktop(), FALSE));
}

WPFolder* TreeTest::NewFolder(const char* title, WPFolder* in) {
  return dynamic_cast<WPFolder*>(Class("WPFolder")->wpclsNew(const_cast<PSZ>(title), nullptr,
                                                             in, FALSE));
}

HWND TreeTest::OpenView(WPObject* object, ULONG view) {
  // The view may leave posted messages behind; dispatching them before returning lets callers read
  // a settled view.
  HWND frame = object->wpOpen(NULLHANDLE, view, 0);
  pm::Core::get().dispatchPosted();
  return frame;
}

HWND TreeTest::Container(HWND frame) { return WinWindowFromID(frame, FID_CLIENT); }

namespace {

// A null parent asks for the top level; each deeper call adds two blanks to the indent.
void AddLines(HWND container, PRECORDCORE parent, const std::string& indent,
              std::vector<std::string>* lines) {
  for (PRECORDCORE record : WpsLevelRecords(container, parent)) {
    lines->push_back(indent + OBJECT_FROM_PREC(record)->wpQueryTitle());
    AddLines(container, record, indent + "  ", lines);
  }
}

}  // namespace

std::vector<std::string> TreeTest::ViewLines(HWND frame) {
  std::vector<std::string> lines;
  AddLines(Container(frame), nullptr, "", &lines);
  return lines;
}

// An empty path returns the folder itself. A missing title, or one that belongs to an object that
// is not a folder, gives null; among equal titles the last one listed wins.
WPFolder* TreeTest::Below(WPFolder* folder, const std::vector<std::string>& titles) {
  for (const std::string& title : titles) {
    if (folder == nullptr) return nullptr;
    WPFolder* next = nullptr;
    for (WPObject* object : Shell().contents(folder, true))
      if (title == object->wpQueryTitle()) next = dynamic_cast<WPFolder*>(object);
    folder = next;
  }
  return folder;
}

namespace {

void AddInside(WpsShell& shell, WPFolder* folder, const std::string& holder,
               std::vector<std::string>* lines) {
  for (WPObject* object : shell.contents(folder, true)) {
    lines->push_back(std::string(object->wpQueryTitle()) + " " + object->somGetClassName() +
                     " in " + holder);
    // Objects that are not folders get a line but are not entered. The holder is the direct
    // folder's title, not a path.
    if (auto* inner = dynamic_cast<WPFolder*>(object))
      AddInside(shell, inner, inner->wpQueryTitle(), lines);
  }
}

}  // namespace

std::vector<std::string> TreeTest::Inside(WPFolder* folder) {
  std::vector<std::string> lines;
  AddInside(Shell(), folder, "-", &lines);
  return lines;
}

std::vector<std::string> TreeTest::PathTo(const std::string& title) {
  std::vector<std::string> path;
  const char* at = title.c_str();
  while (at != nullptr) {
    path.insert(path.begin(), at);
    // Looks up the title just put in front and climbs to its holder: "WPFolder" gives SOMObject,
    // WPObject, WPFileSystem, WPFolder. A title not in the table ends the climb, leaving a path of
    // that title alone.
    auto found = std::find_if(kExpectedTree.begin(), kExpectedTree.end(),
                              [&](const ExpectedFolder& f) { return path.front() == f.title; });
    at = found != kExpectedTree.end() ? found->holder : nullptr;
  }
  return path;
}
