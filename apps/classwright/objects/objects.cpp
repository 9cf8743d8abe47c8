// The object commands of the script runner.
#include "apps/classwright/objects/objects.h"

#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"
#include "platform/pm/text.h"
#include "platform/wps/dragdrop.h"
#include "platform/wps/menus.h"
#include "platform/wps/names.h"
#include "platform/wps/resources.h"
#include "platform/wps/views.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace objects {
namespace {

using script::Command;
using script::Runner;
using script::ScriptError;

// The commands reach the shell through here, so a missing or ended shell becomes a script error
// instead of a null pointer.
WpsShell& Shell() {
  if (WpsShell::current() == nullptr || !WpsShell::current()->running())
    throw ScriptError("the shell is not running");
  return *WpsShell::current();
}

WPObject* Object(const std::string& path) {
  WPObject* object = Shell().objectFromPath(path);
  if (object == nullptr) throw ScriptError("no object \"" + path + "\"");
  return object;
}

WPFolder* Folder(const std::string& path) {
  auto* folder = dynamic_cast<WPFolder*>(Object(path));
  if (folder == nullptr) throw ScriptError("\"" + path + "\" is no folder");
  return folder;
}

void Usage(bool ok, const char* usage) {
  if (!ok) throw ScriptError(std::string("usage: ") + usage);
}

// What the person's input would have caused afterwards: posted messages, deferred saves.
void AfterInput() { pm::Core::get().dispatchPosted(); }

// The input's work is done and on the disk; only then is a change reported, so that a kill
// after the report loses nothing. A record that could not be written fails the command (the
// shell has said why).
void Settled(const std::string& what) {
  // Posted messages run first because the deferred saves are among them; a flush before them would
  // miss the records they are still to change.
  AfterInput();
  if (!Shell().flushRecords()) throw ScriptError(what + " could not be saved");
}

// Ends create, from, copy and shadow. The path is read at once and kept as text, because a message
// below needs it after the object was deleted. When the flush fails, two cases are told apart: an
// object whose own record is not on the disk is deleted, while one that is written, or that cannot
// be deleted, stays, and the command fails all the same.
void Created(Runner& r, WPObject* object, const char* what) {
  if (object == nullptr) throw ScriptError(std::string(what) + " made no object");
  std::string path = object->realPath();
  AfterInput();
  if (!Shell().flushRecords()) {
    // An object whose record is not on the disk would come back at the next start as
    // something the command said it did not make: it goes again.
    if (!Shell().recordWritten(object) && object->wpDelete(0) == OK_DELETE) {
      // This second flush is for the deletion; its result is not asked, as the command fails in
      // either case.
      Shell().flushRecords();
      throw ScriptError(pm::quoted(path) + " could not be saved and was taken back");
    }
    throw ScriptError(pm::quoted(path) + " could not be saved");
  }
  r.driver().write("created " + pm::quoted(path));
}

const std::map<std::string, ULONG>& Views() {
  static const std::map<std::string, ULONG> views{
      {"settings", OPEN_SETTINGS}, {"contents", OPEN_CONTENTS}, {"tree", OPEN_TREE},
      {"details", OPEN_DETAILS},   {"user", OPEN_USER},         {"default", OPEN_DEFAULT}};
  return views;
}

// An answer without a name here is printed as its number, so that the journal line still shows it.
std::string IndicatorName(USHORT indicator) {
  switch (indicator) {
    case DOR_NODROP:
      return "DOR_NODROP";
    case DOR_DROP:
      return "DOR_DROP";
    case DOR_NODROPOP:
      return "DOR_NODROPOP";
    case DOR_NEVERDROP:
      return "DOR_NEVERDROP";
    default:
      return std::to_string(indicator);
  }
}

std::string OperationName(USHORT operation) {
  switch (operation) {
    case DO_MOVE:
      return "DO_MOVE";
    case DO_COPY:
      return "DO_COPY";
    case DO_LINK:
      return "DO_LINK";
    case DO_DEFAULT:
      return "DO_DEFAULT";
    default:
      return std::to_string(operation);
  }
}

// drag/drop "PATH" ... over/on "PATH": the dragged objects and the target.
MRESULT Drag(Runner& r, const Command& c, const char* word, bool dropping) {
  // The word splits the line: for drag "A" "B" over "C" it is found at index 3, with A and B at 1
  // and 2 and C at 4. Found at index 1 it would leave nothing to drag, and at + 2 must be the end,
  // so that just one target follows. Index 0 is the command's own name, which is why the search
  // starts at 1.
  auto at = std::find(c.words.begin() + 1, c.words.end(), word);
  Usage(at != c.words.end() && at != c.words.begin() + 1 && at + 2 == c.words.end(),
        dropping ? "drop \"PATH\" ... on \"PATH\"" : "drag \"PATH\" ... over \"PATH\"");
  std::vector<WPObject*> dragged;
  // The paths are resolved before the drag information is made: an unknown one throws, and nothing
  // has to be freed then.
  for (auto it = c.words.begin() + 1; it != at; ++it) dragged.push_back(Object(*it));
  WPObject* target = Object(*(at + 1));
  PDRAGINFO drag = WpsDragObjects(dragged, DO_DEFAULT);
  if (drag == nullptr) throw ScriptError("no drag information");
  // Both calls give the same kind of answer, the indicator in the low half and the operation in
  // the high half, but wpDragOver only asks the target while WpsDropOn carries the drop out.
  MRESULT answer = dropping ? WpsDropOn(target, 0, drag) : target->wpDragOver(0, drag);
  r.driver().write("drop answer " + IndicatorName(SHORT1FROMMR(answer)) + " " +
                   OperationName(SHORT2FROMMR(answer)));
  WpsFreeDrag(drag);
  AfterInput();
  return answer;
}

void TreeLines(Runner& r, HWND container, PRECORDCORE parent, const std::string& indent) {
  // A null parent gives the top level. Each call goes one level down with two more blanks, so a
  // title on the third level is printed after four.
  for (PRECORDCORE record : WpsLevelRecords(container, parent)) {
    r.driver().write(indent + pm::quoted(OBJECT_FROM_PREC(record)->wpQueryTitle()));
    TreeLines(r, container, record, indent + "  ");
  }
}

}  // namespace

ShellSession::ShellSession() : shell_(std::make_unique<WpsShell>(WpsShell::Options{})) {
  // A failed start is kept as a flag, not thrown, so the owner has to ask started() before it uses
  // the shell.
  started_ = shell_->startup();
}

ShellSession::~ShellSession() { shell_.reset(); }

// The words counted include the command's own name, so delete "PATH" has two. Failures are thrown
// as ScriptError, and the commands that make, move or delete an object report it only after the
// records were flushed.
void addObjectCommands(script::CommandTable& table) {
  table.add("create", [](Runner& r, const Command& c) {
    Usage(c.words.size() == 5 && c.words[3] == "in", "create CLASS \"TITLE\" in \"FOLDER\"");
    // Called for its check alone: without a running shell the command stops here, before the class
    // is looked for.
    Shell();
    // The cast refuses a SOM class that is no shell class, and a name that is not found stays
    // null, so one test covers both.
    auto* cls = dynamic_cast<M_WPObject*>(
        SOMClassMgrObject->somFindClass(somIdFromString(c.words[1].c_str()), 0, 0));
    if (cls == nullptr) throw ScriptError("no shell class \"" + c.words[1] + "\"");
    // A copy, because wpclsNew is given a pointer to writable characters.
    std::string title = c.words[2];
    // An empty title takes the class's own.
    if (std::string problem = WpsTitleProblem(title); !title.empty() && !problem.empty())
      throw ScriptError("the title is refused: " + problem);
    Created(r, cls->wpclsNew(title.data(), nullptr, Folder(c.words[4]), FALSE), "create");
  });
  table.add("from", [](Runner& r, const Command& c) {
    Usage(c.words.size() == 4 && c.words[2] == "in", "from \"TEMPLATE\" in \"FOLDER\"");
    Created(r, Object(c.words[1])->wpCreateFromTemplate(Folder(c.words[3]), FALSE), "from");
  });
  table.add("copy", [](Runner& r, const Command& c) {
    Usage(c.words.size() == 4 && c.words[2] == "to", "copy \"PATH\" to \"FOLDER\"");
    Created(r, Object(c.words[1])->wpCopyObject(Folder(c.words[3]), FALSE), "copy");
  });
  table.add("shadow", [](Runner& r, const Command& c) {
    Usage(c.words.size() == 4 && c.words[2] == "in", "shadow \"PATH\" in \"FOLDER\"");
    Created(r, Object(c.words[1])->wpCreateShadowObject(Folder(c.words[3]), FALSE), "shadow");
  });
  table.add("move", [](Runner& r, const Command& c) {
    Usage(c.words.size() == 4 && c.words[2] == "to", "move \"PATH\" to \"FOLDER\"");
    WPObject* object = Object(c.words[1]);
    if (!object->wpMoveObject(Folder(c.words[3])))
      throw ScriptError("\"" + c.words[1] + "\" was not moved");
    // Read after the move, so that the report gives the new place.
    std::string path = object->realPath();
    Settled(pm::quoted(path));
    r.driver().write("moved " + pm::quoted(path));
  });
  table.add("delete", [](Runner& r, const Command& c) {
    Usage(c.words.size() == 2, "delete \"PATH\"");
    WPObject* object = Object(c.words[1]);
    // Taken before the delete, as the object may be gone afterwards.
    std::string path = object->realPath();
    // As the menu's Delete: the shell's confirmation flags.
    ULONG result = object->wpDelete(CONFIRM_DELETE | CONFIRM_DELETEFOLDER);
    Settled(pm::quoted(path));
    r.driver().write((result == OK_DELETE ? "deleted " : "kept ") + pm::quoted(path));
  });
  table.add("open", [](Runner&, const Command& c) {
    Usage(c.words.size() == 2 || c.words.size() == 3,
          "open \"PATH\" [settings|contents|tree|details|user|default]");
    ULONG view = OPEN_DEFAULT;
    if (c.words.size() == 3) {
      auto found = Views().find(c.words[2]);
      if (found == Views().end()) throw ScriptError("no view \"" + c.words[2] + "\"");
      view = found->second;
    }
    Object(c.words[1])->wpOpen(0, view, 0);
    AfterInput();
  });
  table.add("menu", [](Runner& r, const Command& c) {
    Usage(c.words.size() == 2, "menu \"PATH\"");
    HWND menu = Shell().popupMenu(Object(c.words[1]), 0, 0);
    if (menu == 0) throw ScriptError("\"" + c.words[1] + "\" has no menu");
    for (const std::string& line : WpsMenuLines(menu)) r.driver().write(line);
  });
  table.add("choose", [](Runner& r, const Command& c) {
    Usage(c.words.size() == 3, "choose \"PATH\" ID|\"TEXT\"");
    HWND menu = Shell().popupMenu(Object(c.words[1]), 0, 0);
    if (menu == 0) throw ScriptError("\"" + c.words[1] + "\" has no menu");
    const std::string& which = c.words[2];
    USHORT id = 0;
    // Only digits make an id: 25 is one, while 2nd is searched as text, and so is an empty word.
    // An id of 0 stands for no item, whichever way it came about.
    if (!which.empty() && which.find_first_not_of("0123456789") == std::string::npos) {
      id = static_cast<USHORT>(script::parseNumber(which, "a menu item"));
    } else {
      id = WpsMenuItemByText(menu, which);
    }
    if (id == 0) throw ScriptError("no menu item \"" + which + "\"");
    r.check(pm::input::chooseMenuItem(menu, id), "choose " + which);
  });
  table.add("drag", [](Runner& r, const Command& c) { Drag(r, c, "over", false); });
  table.add("drop", [](Runner& r, const Command& c) { Drag(r, c, "on", true); });
  table.add("title", [](Runner& r, const Command& c) {
    Usage(c.words.size() == 2, "title \"PATH\"");
    r.driver().write("title " + pm::quoted(Object(c.words[1])->wpQueryTitle()));
  });
  table.add("ls", [](Runner& r, const Command& c) {
    Usage(c.words.size() == 2, "ls \"FOLDER\"");
    // By title with case ignored, each upper-cased once rather than at every comparison.
    std::vector<std::pair<std::string, WPObject*>> objects;
    for (WPObject* object : Shell().contents(Folder(c.words[1]), false))
      objects.emplace_back(WpsUpperName(object->wpQueryTitle()), object);
    // Stable, so that objects whose titles differ only in case stay in the order the folder gave
    // them.
    std::stable_sort(objects.begin(), objects.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, object] : objects)
      r.driver().write(pm::quoted(object->wpQueryTitle()) + " " + object->somGetClassName());
    AfterInput();
  });
  table.add("tree", [](Runner& r, const Command& c) {
    Usage(c.words.size() == 2, "tree \"FOLDER\"");
    WPFolder* folder = Folder(c.words[1]);
    // The listing is read from a real tree view, which is opened for it and left open; its client
    // window is the container whose records are walked.
    HWND frame = folder->wpOpen(0, OPEN_TREE, 0);
    if (frame == 0) throw ScriptError("\"" + c.words[1] + "\" opens no tree view");
    TreeLines(r, WinWindowFromID(frame, FID_CLIENT), nullptr, "");
    AfterInput();
  });
}

}  // namespace objects
