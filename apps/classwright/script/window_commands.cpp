// The script commands that act on windows through the input API.
#include "apps/classwright/script/runner.h"

#include "platform/pm/core.h"
#include "platform/pm/button.h"
#include "platform/pm/listbox.h"
#include "platform/pm/messagebox.h"
#include "platform/pm/pmwin.h"
#include "platform/pm/text.h"
#include "platform/som/module.h"

#include <string>

namespace script {
namespace {

using pm::input::Result;

// The count includes the command's own name, so "close" expects 1 and "page N" expects 2. Handlers
// call this before they read c.words[1] or beyond.
void expectWords(const Command& c, size_t count, const char* usage) {
  if (c.words.size() != count) throw ScriptError(std::string("usage: ") + usage);
}

// Reads words[1] unchecked, so it may only be called once the word count is known to be at least
// 2.
std::string what(const Command& c) { return c.words[0] + " " + c.words[1]; }

// show ID: the control's state in one line.
std::string describeControl(HWND hwnd, const std::string& id) {
  pm::Window* w = pm::Core::get().window(hwnd);
  // These defaults stand for a control that is neither a button nor a list: it still prints each
  // field, as checked=0, selected=-1 and items=[], so the line keeps one shape.
  long checked = 0;
  long selected = -1;
  std::string items = "[";
  if (auto* b = w->stateAs<pm::ButtonState>()) checked = b->check;
  if (auto* list = w->stateAs<pm::ListBoxState>()) {
    selected = pm::firstSelected(*w);
    bool first = true;
    for (const pm::ListItem& item : list->items) {
      items.append(first ? "" : ",").append(pm::quoted(item.text));
      first = false;
    }
  }
  items += "]";
  return "control " + id + " text=" + pm::quoted(w->text) + " checked=" +
         std::to_string(checked) + " enabled=" + std::to_string(w->enabled() ? 1 : 0) +
         " selected=" + std::to_string(selected) + " items=" + items;
}

// Registers a command whose one argument is a control id. The handler runs after this function has
// returned, so it holds copies of the action pointer and the usage text.
void controlCommand(CommandTable& table, const char* name, Result (*action)(HWND)) {
  std::string usage = std::string(name) + " ID";
  table.add(name, [action, usage](Runner& r, const Command& c) {
    expectWords(c, 2, usage.c_str());
    r.check(action(r.control(c.words[1])), what(c));
  });
}

// A key by its name: "Delete", "F2", "Shift+F10", ... (F1 is help); false for no such key.
bool pressNamedKey(Runner& r, const std::string& name) {
  struct Named {
    const char* name;
    USHORT code;  // the virtual key, or the KC_ flag of a shift key
  };
  constexpr Named kKeys[] = {{"Enter", VK_NEWLINE}, {"Escape", VK_ESC}, {"Delete", VK_DELETE},
                             {"F2", VK_F2},         {"F10", VK_F10}};
  constexpr Named kShifts[] = {{"Shift+", KC_SHIFT}, {"Ctrl+", KC_CTRL}, {"Alt+", KC_ALT}};
  std::string rest = name;
  USHORT shifts = 0;
  // Strips prefixes until a pass finds none, so their order does not matter. "Ctrl+Shift+F10"
  // loses "Ctrl+" in the first pass and "Shift+" in the second; the third changes nothing and
  // leaves F10 with both flags set.
  for (bool more = true; more;) {
    more = false;
    for (const Named& shift : kShifts)
      if (rest.rfind(shift.name, 0) == 0) {
        shifts |= shift.code;
        rest.erase(0, std::string(shift.name).size());
        more = true;
      }
  }
  // Help has its own input call and takes no shift flags. "Shift+F1" falls through to the table,
  // which has no F1, and ends as an unknown key.
  if (rest == "F1" && shifts == 0) {
    r.check(pm::input::help(), "key " + name);
    return true;
  }
  for (const Named& key : kKeys)
    if (rest == key.name) {
      r.check(pm::input::key(key.code, shifts), "key " + name);
      return true;
    }
  return false;
}

// Each step depends on the one before: the module handle is needed for the procedure's address and
// for the dialog template. A failure at any step ends the command with a ScriptError.
void openDialog(Runner&, const Command& c) {
  if (c.words.size() != 3 && c.words.size() != 4)
    throw ScriptError("usage: dialog MODULE ID [PROCEDURE]");
  char failName[CCHMAXPATH] = "";
  HMODULE hmod = 0;
  if (DosLoadModule(failName, sizeof failName, c.words[1].c_str(), &hmod) != NO_ERROR)
    throw ScriptError("cannot load module \"" + c.words[1] + "\"");
  long id = parseNumber(c.words[2], "a dialog id");
  // Stays null when the script names no procedure, and is passed to WinLoadDlg that way.
  PFNWP procedure = nullptr;
  if (c.words.size() == 4) {
    PVOID address = nullptr;
    // Ordinal 0 makes the call look the procedure up by its name.
    if (DosQueryProcAddr(hmod, 0, c.words[3].c_str(), &address) != NO_ERROR)
      throw ScriptError("module \"" + c.words[1] + "\" exports no \"" + c.words[3] + "\"");
    procedure = reinterpret_cast<PFNWP>(address);
  }
  // WinLoadDlg creates the dialog without running a modal loop, so this command returns and the
  // next script line is read as usual.
  HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, procedure, hmod,
                           static_cast<ULONG>(id), nullptr);
  if (dialog == 0) throw ScriptError("module \"" + c.words[1] + "\" has no dialog " + c.words[2]);
  WinShowWindow(dialog, TRUE);
  // Makes the dialog the active window, which is where later commands look for their controls when
  // no modal window is up.
  WinSetActiveWindow(HWND_DESKTOP, dialog);
}

}  // namespace

// The results of add are ignored, so a name that is already in the table keeps its earlier
// handler.
void addWindowCommands(CommandTable& table) {
  table.add("page", [](Runner& r, const Command& c) {
    expectWords(c, 2, "page N");
    long n = parseNumber(c.words[1], "a page number");
    // Scripts count pages from 1 and the input API from 0, so "page 1" turns to index 0. Without
    // this test, "page 0" would wrap to a huge ULONG.
    if (n < 1) throw ScriptError("no page " + c.words[1]);
    r.check(pm::input::turnPage(r.notebook(), static_cast<ULONG>(n - 1)), what(c));
  });
  controlCommand(table, "focus", &pm::input::focus);
  controlCommand(table, "click", &pm::input::click);
  controlCommand(table, "dblclick", &pm::input::doubleClick);
  controlCommand(table, "enter", &pm::input::enter);
  table.add("type", [](Runner& r, const Command& c) {
    expectWords(c, 3, "type ID \"TEXT\"");
    r.check(pm::input::type(r.control(c.words[1]), c.words[2]), what(c));
  });
  table.add("select", [](Runner& r, const Command& c) {
    expectWords(c, 3, "select ID INDEX");
    // The control is looked up before anything is changed. If it belongs to a window behind the
    // modal one, the lookup throws and the whole command can later run again from its start.
    HWND list = r.control(c.words[1]);
    long index = parseNumber(c.words[2], "an item index");
    r.check(pm::input::select(list, index), what(c) + " " + c.words[2]);
  });
  table.add("escape", [](Runner& r, const Command& c) {
    expectWords(c, 1, "escape");
    r.check(pm::input::escape(), "escape");
  });
  // Takes no control id; the key goes wherever the input API sends it.
  table.add("key", [](Runner& r, const Command& c) {
    expectWords(c, 2, "key NAME");
    if (!pressNamedKey(r, c.words[1])) throw ScriptError("no key \"" + c.words[1] + "\"");
  });
  table.add("close", [](Runner& r, const Command& c) {
    expectWords(c, 1, "close");
    HWND active = r.activeWindow();
    // activeWindow gives 0 when there is neither a modal nor an active window.
    if (active == 0) throw ScriptError("no active window to close");
    r.check(pm::input::close(active), "close");
  });
  table.add("answer", [](Runner&, const Command& c) {
    expectWords(c, 2, "answer ok|yes|no|cancel");
    // The name is the only thing checked here; the answer itself is handed over without a Result
    // to test.
    std::optional<ULONG> answer = pm::answerFromName(c.words[1]);
    if (!answer) throw ScriptError("unknown answer \"" + c.words[1] + "\"");
    pm::input::answerMessageBox(*answer);
  });
  table.add("show", [](Runner& r, const Command& c) {
    expectWords(c, 2, "show ID");
    // Written through the driver because the Runner passes its output stream on to the driver and
    // keeps no reference to it.
    r.driver().write(describeControl(r.control(c.words[1]), c.words[1]));
  });
  table.add("dialog", &openDialog);
}

}  // namespace script
