/*
 * Makes the next random step for the shell as one or more script lines that suit the disk and the
 * open views. next() keeps both for the helpers, weighs the kinds of step by how full the desktop
 * is and calls one maker, which puts its lines together from randomly picked objects, paths and
 * titles. The picks hang on one seeded random engine, so an added or dropped draw changes the
 * later steps of a seed. Lines are functions and not texts because a notebook page can be looked
 * up only once the lines before it have run.
 */
#include "tests/shell_random/generator.h"

#include "platform/pm/core.h"
#include "platform/pm/notebook.h"
#include "platform/pm/text.h"
#include "platform/wps/desktop.h"
#include "platform/wps/names.h"
#include "platform/wps/wpdef.h"

#include <algorithm>
#include <cctype>

namespace {

using Kind = SnapshotEntry::Kind;

// With more objects than this the generator makes fewer and deletes more, so that a long run
// stays a desktop a person could keep.
constexpr std::size_t kCrowded = 40;
// From this many entries on, the two steps that make new objects get no weight. Copies and shadows
// keep a small one, so the desktop can still grow a little.
constexpr std::size_t kFull = 90;
// Folders whose paths are longer take no new objects (a DOS path holds 259 characters).
constexpr std::size_t kDeepPath = 150;

// The list is short, so the same titles come up again and again and names clash within a folder.
const std::vector<std::string>& PlainTitles() {
  static const std::vector<std::string> titles{
      "Work",   "Notes",    "Projects", "Drafts",     "report.txt", "data.csv", "readme",
      "old",    "Archive 2024", "New Folder", "x", "A", "b.c.d", "Letters", "todo.txt"};
  return titles;
}

// Valid titles that a file system or a script could trip over.
const std::vector<std::string>& OddTitles() {
  // Among them are names the shell uses itself, such as Templates and DESKTOP, and the DOS device
  // names con and nul.
  static const std::vector<std::string> titles{
      " leading",   "trailing ",   "two  spaces", "colon:here",  "Work:1",     "bang!name",
      "Ünïcödé",    "日本語のフォルダ", "emoji 😀",   "semi;colon",  "key=value",  "amp & ersand",
      "100% sure",  "#hash",       "[brackets]",  "{braces}",    "(parens)",   "tilde~",
      "'single'",   "back`tick`",  "$(echo hi)",  "-rf",         "dots...",    "end.",
      "...",        ".hidden",     "FOLDER.REC",  "folder.bad",  "Templates",  "DESKTOP",
      "con",        "nul",         "a,b",         "plus+minus-", "@at",        "^caret",
      "TEMPLATES:1", "Work!1"};
  return titles;
}

// Titles that no name on the disk can hold.
const std::vector<std::string>& InvalidTitles() {
  // The last one has 256 characters, one more than the longest title that title() makes.
  static const std::vector<std::string> titles{
      "a/b", "a\\b", "x*y", "q?", "<lt", "gt>", "pipe|", "say \"hi\"", "", ".", "..",
      "line\nbreak", "tab\there", std::string(256, 'L')};
  return titles;
}

// The id and the text are two ways to name one item in a script. follow tells choose() which
// further lines the item needs: a target folder, a text to find or an answer to a question.
struct MenuItem {
  const char* id;
  const char* text;
  enum Follow { None, Target, Find, Confirm } follow;
};

const std::vector<MenuItem>& MenuItems() {
  static const std::vector<MenuItem> items{
      {"101", "Settings", MenuItem::None},        {"102", "Icon view", MenuItem::None},
      {"103", "Tree view", MenuItem::None},       {"104", "Details view", MenuItem::None},
      {"110", "Create another", MenuItem::None},  {"111", "Copy...", MenuItem::Target},
      {"112", "Move...", MenuItem::Target},       {"113", "Create shadow...", MenuItem::Target},
      {"114", "Delete...", MenuItem::Confirm},    {"123", "Find...", MenuItem::Find},
      {"120", "Select all", MenuItem::None},      {"121", "Sort", MenuItem::None},
      {"122", "Arrange", MenuItem::None},         {"503", "Refresh now", MenuItem::None},
      {"100", "Open", MenuItem::None}};
  return items;
}

// The text is moved into the function, so the line does not depend on the locals of the maker or
// on the snapshot.
LineMaker Fixed(std::string line) {
  return [line = std::move(line)] { return line; };
}

std::string Quoted(const std::string& text) { return pm::quoted(text); }

// "page N" for the first page of the active window's notebook whose tab or status line holds
// the text; "page 1" when there is none (the runner then says what is wrong).
LineMaker PageWith(std::string text) {
  // The search is put off until the line is due. When the step is made, the notebook that the line
  // before opens is not there yet.
  return [text = std::move(text)] {
    pm::Core& core = pm::Core::get();
    // A modal window on top goes before the active one, as the last on the stack.
    HWND active = !core.modalStack().empty() ? core.modalStack().back() : core.active();
    std::vector<HWND> queue{active};
    // Searches the windows level by level. The queue grows while it is read, so the loop counts an
    // index and does not hold an iterator, which the insert could invalidate.
    for (std::size_t i = 0; i < queue.size(); ++i) {
      pm::Window* window = core.window(queue[i]);
      if (window == nullptr) continue;
      if (auto* notebook = window->stateAs<pm::NotebookState>()) {
        // Pages count from 0 here and from 1 in the script: a match at index 2 gives "page 3".
        for (std::size_t page = 0; page < notebook->pages.size(); ++page)
          if (notebook->pages[page].tab.find(text) != std::string::npos ||
              notebook->pages[page].status.find(text) != std::string::npos)
            return "page " + std::to_string(page + 1);
        // Only the first notebook found is searched; without a match there the answer is page 1.
        break;
      }
      queue.insert(queue.end(), window->children.begin(), window->children.end());
    }
    return std::string("page 1");
  };
}

}  // namespace

// The checker puts these words into its violations, and open() writes the same ones after a path,
// so the two lists must stay in step. A view with no case of its own reads as contents.
const char* ViewWord(ULONG view) {
  switch (view) {
    case OPEN_SETTINGS:
      return "settings";
    case OPEN_TREE:
      return "tree";
    case OPEN_DETAILS:
      return "details";
    default:
      return "contents";
  }
}

ScriptGenerator::ScriptGenerator(std::uint64_t seed) : random_(seed) {}

// Zero gives 0 without a draw, which avoids a division by zero; a caller must still not use that 0
// as an index into an empty list.
std::size_t ScriptGenerator::below(std::size_t n) {
  return n == 0 ? 0 : static_cast<std::size_t>(random_() % n);
}

// below(100) gives 0 to 99, so percent(15) holds for 0 to 14, percent(0) for nothing and
// percent(100) for all.
bool ScriptGenerator::percent(int chance) { return static_cast<int>(below(100)) < chance; }

// Takes no random number, so a call does not shift the steps that follow.
std::string ScriptGenerator::dialogLine() const { return "escape"; }

std::vector<LineMaker> ScriptGenerator::next(const DriveSnapshot& disk,
                                             const std::vector<OpenView>& views) {
  // The helpers read the disk and the views through these pointers, so both must live until the
  // call returns; the lines hold their own texts and may outlive them. The snapshot must hold at
  // least the desktop, since several helpers fall back on its first entry.
  disk_ = &disk;
  views_ = &views;
  std::size_t count = disk.entries.size();
  // Making new objects slows down as the desktop fills; deleting speeds up.
  int grow = count < kCrowded ? 4 : count < kFull ? 1 : 0;
  // With 10 entries create weighs 16 and remove 8, with 50 entries 4 and 24, and from 90 on 0 and
  // 24.
  int shrink = count < kCrowded ? 2 : 6;
  struct Choice {
    int weight;
    Lines (ScriptGenerator::*make)();
  };
  const Choice choices[] = {
      {4 * grow, &ScriptGenerator::create},
      {1 * grow, &ScriptGenerator::fromTemplate},
      {12, &ScriptGenerator::open},
      {views.empty() ? 1 : 9, &ScriptGenerator::close},
      {3 + 2 * grow, &ScriptGenerator::copyMoveShadow},
      {8, &ScriptGenerator::dragDrop},
      {8, &ScriptGenerator::rename},
      {4 * shrink, &ScriptGenerator::remove},
      {2, &ScriptGenerator::menu},
      {10, &ScriptGenerator::choose},
      {4, &ScriptGenerator::look},
      {4, &ScriptGenerator::settingsPage},
      {4, &ScriptGenerator::invalid},
      {1, &ScriptGenerator::protectedFolder},
      {1, &ScriptGenerator::restart},
      {4, &ScriptGenerator::wait},
  };
  int total = 0;
  for (const Choice& choice : choices) total += choice.weight;
  // The pick lies between 0 and total - 1 and is used up weight by weight. With weights of 16, 4
  // and 12 in front, a pick of 18 passes the first, leaving 2, and falls to the second. A choice
  // of weight 0 cannot be picked.
  int pick = static_cast<int>(below(static_cast<std::size_t>(total)));
  for (const Choice& choice : choices) {
    if (pick < choice.weight) return (this->*choice.make)();
    pick -= choice.weight;
  }
  // The loop has returned by now, because the pick is smaller than the sum of the weights; this
  // gives the function a value on each path.
  return open();
}

std::string ScriptGenerator::title() {
  // Of 100 titles about 55 are plain, 40 odd and 5 very long, with 200 to 255 characters.
  int kind = static_cast<int>(below(100));
  if (kind < 55) return any(PlainTitles());
  if (kind < 95) return any(OddTitles());
  return std::string(200 + below(56), 'L');
}

std::string ScriptGenerator::invalidTitle() { return any(InvalidTitles()); }

// Writes a path as a script argument. Now and then it changes letter case or turns the backslashes
// round, which must still lead to the same object.
std::string ScriptGenerator::spell(const std::string& path) {
  std::string spelled = path;
  if (percent(8)) {
    // Starts behind the drive letter, the colon and the backslash.
    for (std::size_t i = 3; i < spelled.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(spelled[i]);
      // Bytes from 0x80 on are parts of UTF-8 characters, which a change of a single byte would
      // break.
      if (c < 0x80 && percent(50))
        spelled[i] = static_cast<char>(std::isupper(c) ? std::tolower(c) : std::toupper(c));
    }
  }
  if (percent(3)) std::replace(spelled.begin(), spelled.end(), '\\', '/');
  return Quoted(spelled);
}

std::string ScriptGenerator::missingPath() {
  switch (below(4)) {
    case 0:
      return "D:\\Elsewhere";
    case 1:
      // A file holds no objects, so nothing can be below it. When the disk has no file, the
      // default case makes the path instead.
      if (const SnapshotEntry* file = withKind(Kind::File)) return file->dosPath + "\\inside";
      [[fallthrough]];
    default: {
      std::string path;
      // Draws again while the snapshot knows the path. It is missing only as long as nothing makes
      // an object of that name, so the line should run before the disk changes.
      do {
        path = WpsJoinPath(folder().dosPath, "no such object " + std::to_string(below(1000)));
      } while (disk_->find(path) != nullptr);
      return path;
    }
  }
}

const SnapshotEntry& ScriptGenerator::object() {
  // Anything but the desktop itself (its own steps are the protected ones).
  if (disk_->entries.size() < 2) return disk_->entries.front();
  // Index 0 is the desktop: with 5 entries this gives 1 to 4.
  return disk_->entries[1 + below(disk_->entries.size() - 1)];
}

const SnapshotEntry& ScriptGenerator::folder() {
  // The desktop is a candidate too, so there is a place for new objects even when the other
  // folders lie too deep.
  std::vector<const SnapshotEntry*> folders;
  for (const SnapshotEntry& entry : disk_->entries)
    if (entry.kind == Kind::Folder && entry.dosPath.size() <= kDeepPath)
      folders.push_back(&entry);
  if (folders.empty()) return disk_->entries.front();
  return *any(folders);
}

// The depth test leaves out the desktop. The result is null when there is no object of the kind,
// and the callers must have something else ready.
const SnapshotEntry* ScriptGenerator::withKind(Kind kind) {
  std::vector<const SnapshotEntry*> found;
  for (const SnapshotEntry& entry : disk_->entries)
    if (entry.kind == kind && entry.depth > 0) found.push_back(&entry);
  return found.empty() ? nullptr : any(found);
}

// The entry is left out by its address, so it must be an element of the snapshot itself and not a
// copy. Parents are compared ignoring letter case.
std::vector<const SnapshotEntry*> ScriptGenerator::siblingsOf(const SnapshotEntry& entry) {
  std::string parent = WpsParentPath(entry.dosPath);
  std::vector<const SnapshotEntry*> siblings;
  for (const SnapshotEntry& other : disk_->entries)
    if (&other != &entry && other.depth > 0 && WpsSameName(WpsParentPath(other.dosPath), parent))
      siblings.push_back(&other);
  return siblings;
}

int ScriptGenerator::subtreeSize(const SnapshotEntry& entry) const {
  // The backslash keeps Work2 from counting as a part of Work.
  std::string prefix = WpsUpperName(entry.dosPath) + "\\";
  // The entry counts itself: a folder with two files and a subfolder that holds one more file
  // gives 1 + 2 + 1 + 1 = 5. A file gives 1.
  int size = 1;
  for (const SnapshotEntry& other : disk_->entries)
    if (WpsUpperName(other.dosPath).rfind(prefix, 0) == 0) ++size;
  return size;
}

ScriptGenerator::Lines ScriptGenerator::create() {
  // Now and then a class that makes no objects of its own (a shadow needs its object).
  static const std::vector<std::string> barren{"WPShadow", "WPObject", "WPAbstract",
                                               "WPFileSystem"};
  // The second draw splits what the first one leaves, so folders and data files each get about 42
  // of 100.
  std::string cls = percent(15) ? any(barren) : percent(50) ? "WPFolder" : "WPDataFile";
  std::string line = "create " + cls + " " + Quoted(title()) + " in " + spell(folder().dosPath);
  return {Fixed(line)};
}

ScriptGenerator::Lines ScriptGenerator::fromTemplate() {
  std::vector<const SnapshotEntry*> templates;
  for (const SnapshotEntry& entry : disk_->entries)
    if (entry.isTemplate) templates.push_back(&entry);
  // Now and then an object that is no template: the runner says that nothing was made.
  const SnapshotEntry& source = templates.empty() || percent(10) ? object() : *any(templates);
  return {Fixed("from " + spell(source.dosPath) + " in " + spell(folder().dosPath))};
}

ScriptGenerator::Lines ScriptGenerator::open() {
  // contents and details stand here twice, so each comes up in two of eight draws.
  static const std::vector<std::string> views{"settings", "contents", "tree",   "details",
                                              "default",  "contents", "details", "user"};
  const SnapshotEntry& target = percent(85) ? object() : disk_->entries.front();
  return {Fixed("open " + spell(target.dosPath) + " " + any(views))};
}

ScriptGenerator::Lines ScriptGenerator::close() {
  // A chosen view comes to the front and closes; now and then whatever window is active.
  if (views_->empty() || percent(10)) return {Fixed("close")};
  const OpenView& view = any(*views_);
  return {Fixed("open " + spell(view.path) + " " + view.view), Fixed("close")};
}

ScriptGenerator::Lines ScriptGenerator::copyMoveShadow() {
  // A pointer, so that another source can be drawn in its place. After three more draws the last
  // one is taken whatever its size.
  const SnapshotEntry* source = &object();
  // Big trees are not copied again and again.
  for (int tries = 0; tries < 3 && subtreeSize(*source) > 25; ++tries) source = &object();
  // Nothing keeps the target from being the source or a folder below it, so a folder may be asked
  // to go into itself.
  const SnapshotEntry& target = folder();
  switch (below(3)) {
    case 0:
      return {Fixed("copy " + spell(source->dosPath) + " to " + spell(target.dosPath))};
    case 1:
      return {Fixed("move " + spell(source->dosPath) + " to " + spell(target.dosPath))};
    default:
      return {Fixed("shadow " + spell(source->dosPath) + " in " + spell(target.dosPath))};
  }
}

ScriptGenerator::Lines ScriptGenerator::dragDrop() {
  // One object, or several as a person selects them in one folder (now and then from
  // anywhere); the target mostly a folder.
  const SnapshotEntry& first = object();
  std::vector<const SnapshotEntry*> dragged{&first};
  // Half of the time one object goes alone, otherwise with one to three more, or fewer when the
  // pool is smaller.
  std::size_t more = percent(50) ? 0 : 1 + below(3);
  std::vector<const SnapshotEntry*> pool = siblingsOf(first);
  if (percent(20)) {
    pool.clear();
    for (const SnapshotEntry& entry : disk_->entries)
      if (&entry != &first && entry.depth > 0) pool.push_back(&entry);
  }
  // Taking the first few of a shuffled pool picks no object twice, and the pool does not hold the
  // first object.
  std::shuffle(pool.begin(), pool.end(), random_);
  for (std::size_t i = 0; i < more && i < pool.size(); ++i) dragged.push_back(pool[i]);
  const SnapshotEntry& target = percent(85) ? folder() : object();
  // The verb and the word before the target go together: "drop ... on" and "drag ... over".
  bool dropping = percent(75);
  std::string line = dropping ? "drop" : "drag";
  for (const SnapshotEntry* entry : dragged) line += " " + spell(entry->dosPath);
  line += (dropping ? " on " : " over ") + spell(target.dosPath);
  return {Fixed(line)};
}

ScriptGenerator::Lines ScriptGenerator::rename() {
  // On the General page of the settings notebook; the title is taken when the notebook
  // closes. Now and then a title that no name can hold (refused with a beep) or a sibling's.
  const SnapshotEntry& target = object();
  std::string newTitle = title();
  // The two replacements are drawn one after the other, so when both come up the sibling's name
  // wins. That name is the one on the disk, not the title.
  if (percent(10)) newTitle = invalidTitle();
  if (percent(10)) {
    std::vector<const SnapshotEntry*> siblings = siblingsOf(target);
    if (!siblings.empty()) newTitle = WpsLastName(any(siblings)->dosPath);
  }
  // The order is needed: the page can be found only in the open notebook, and the text must be
  // typed on that page before the close takes it.
  return {Fixed("open " + spell(target.dosPath) + " settings"), PageWith("General"),
          Fixed("type 1002 " + Quoted(newTitle)), Fixed("close")};
}

ScriptGenerator::Lines ScriptGenerator::remove() {
  bool crowded = disk_->entries.size() >= kCrowded;
  const SnapshotEntry* target = &object();
  // A crowded desktop loses its big trees first.
  if (crowded)
    for (int tries = 0; tries < 3 && subtreeSize(*target) < 4; ++tries) target = &object();
  std::string answer = percent(crowded ? 90 : 60) ? "yes" : "no";
  // The answer goes first, so that it is ready when the delete asks its question.
  return {Fixed("answer " + answer), Fixed("delete " + spell(target->dosPath))};
}

ScriptGenerator::Lines ScriptGenerator::menu() {
  return {Fixed("menu " + spell(object().dosPath))};
}

ScriptGenerator::Lines ScriptGenerator::choose() {
  const SnapshotEntry& target = percent(90) ? object() : disk_->entries.front();
  const MenuItem& item = any(MenuItems());
  std::string which = percent(70) ? std::string(item.id) : Quoted(item.text);
  Lines lines;
  // As in remove(), the answer must be given before the item that asks for it is chosen.
  if (item.follow == MenuItem::Confirm) lines.push_back(Fixed(percent(60) ? "answer yes" : "answer no"));
  lines.push_back(Fixed("choose " + spell(target.dosPath) + " " + which));
  if (item.follow == MenuItem::Target || item.follow == MenuItem::Find) {
    // The dialog is there only after the choice, so its lines follow. Ways 0 to 6 type a text, 7
    // and 8 press escape and 9 clicks instead. For a target, ways 0 to 5 name an existing folder
    // and 6 a missing one; for a search, all seven type the start of a title.
    int way = static_cast<int>(below(10));
    if (way < 7) {
      std::string text = item.follow == MenuItem::Find ? title().substr(0, 3)
                         : way < 6                    ? folder().dosPath
                                                      : missingPath();
      lines.push_back(Fixed("type 1071 " + Quoted(text)));
      lines.push_back(Fixed(percent(50) ? "click 1" : "enter 1071"));
    } else if (way < 9) {
      lines.push_back(Fixed("escape"));
    } else {
      lines.push_back(Fixed("click 2"));
    }
  }
  return lines;
}

ScriptGenerator::Lines ScriptGenerator::look() {
  switch (below(3)) {
    case 0:
      return {Fixed("title " + spell(object().dosPath))};
    case 1:
      return {Fixed("ls " + spell(folder().dosPath))};
    default:
      return {Fixed("tree " + spell(folder().dosPath))};
  }
}

ScriptGenerator::Lines ScriptGenerator::settingsPage() {
  // The other pages of a notebook: attributes of a file or folder, the include and sort
  // switches and the view fonts of a folder.
  const SnapshotEntry* file = withKind(percent(50) ? Kind::Folder : Kind::File);
  const SnapshotEntry& target = file != nullptr ? *file : disk_->entries.front();
  Lines lines{Fixed("open " + spell(target.dosPath) + " settings")};
  bool isFolder = target.kind == Kind::Folder;
  // The other three pages belong to folders, so a file goes straight to the first case, without a
  // draw.
  switch (isFolder ? below(4) : 0) {
    case 0: {
      static const std::vector<std::string> boxes{"1031", "1032", "1033", "1034"};
      lines.push_back(PageWith("Page 3 of 3"));
      lines.push_back(Fixed("click " + any(boxes)));
      break;
    }
    case 1:
      lines.push_back(PageWith("Include"));
      lines.push_back(Fixed("click 1041"));
      break;
    case 2:
      lines.push_back(PageWith("Sort"));
      lines.push_back(Fixed("click 1051"));
      break;
    default: {
      static const std::vector<std::string> pages{"Icon view", "Tree view", "Details view"};
      lines.push_back(PageWith(any(pages)));
      // Mostly a font name in the usual form of size and face, otherwise a title that is hardly
      // one.
      lines.push_back(Fixed("type 1061 " + Quoted(percent(80) ? "10.Helv" : title())));
      break;
    }
  }
  lines.push_back(Fixed("close"));
  return lines;
}

ScriptGenerator::Lines ScriptGenerator::invalid() {
  // Each must give a clean script error.
  std::string fails = std::string("  ") + kMustFailMark;
  // Drawn before the switch, so it takes its random numbers even in the cases that do not use it.
  std::string missing = spell(missingPath());
  switch (below(9)) {
    case 0:
      return {Fixed("title " + missing + fails)};
    case 1:
      return {Fixed("open " + missing + " settings" + fails)};
    case 2:
      return {Fixed("delete " + missing + fails)};
    case 3:
      return {Fixed("copy " + spell(object().dosPath) + " to " + missing + fails)};
    case 4:
      return {Fixed("create WPFolder " + Quoted(title()) + " in " + missing + fails)};
    case 5:
      return {Fixed("create NoSuchClass " + Quoted(title()) + " in " + spell(folder().dosPath) +
                    fails)};
    case 6: {
      // An empty title would be the class's own, which is valid.
      std::string bad = invalidTitle();
      // The dot is on the list of invalid titles too, so the line must still fail.
      if (bad.empty()) bad = ".";
      return {Fixed("create " + std::string(percent(50) ? "WPFolder" : "WPDataFile") + " " +
                    Quoted(bad) + " in " + spell(folder().dosPath) + fails)};
    }
    case 7:
      return {Fixed("drop " + missing + " on " + spell(folder().dosPath) + fails)};
    default:
      // A file holds no objects, so a move into one must fail. Without a file on the disk the step
      // lists a missing path.
      if (const SnapshotEntry* file = withKind(Kind::File))
        return {Fixed("move " + spell(object().dosPath) + " to " + spell(file->dosPath) + fails)};
      return {Fixed("ls " + missing + fails)};
  }
}

ScriptGenerator::Lines ScriptGenerator::restart() { return {Fixed(kRestartCommand)}; }

ScriptGenerator::Lines ScriptGenerator::wait() {
  // Shorter and longer than the time the shell gathers disk changes before it applies them.
  static const std::vector<int> pauses{20, 100, 200, 500, 1500};
  return {Fixed(std::string(kWaitCommand) + " " + std::to_string(any(pauses)))};
}

ScriptGenerator::Lines ScriptGenerator::protectedFolder() {
  // The root, the desktop and its Templates folder stay where they are, whatever is asked.
  static const std::vector<std::string> folders{"C:\\", kWpsDesktopPath, kWpsTemplatesPath};
  const std::string& shellFolder = any(folders);
  switch (below(5)) {
    // Where a question could come up it is answered with yes, so that the folder stays because the
    // shell refuses and not because of a no.
    case 0:
      return {Fixed("answer yes"), Fixed("delete " + spell(shellFolder))};
    case 1:
      return {Fixed("answer yes"), Fixed("choose " + spell(shellFolder) + " 114")};
    case 2:
      return {Fixed("move " + spell(shellFolder) + " to " + spell(folder().dosPath))};
    case 3:
      return {Fixed("drop " + spell(shellFolder) + " on " + spell(folder().dosPath))};
    default:
      // The same four lines as in rename(), here with a title that is valid, so the title is no
      // reason for a refusal.
      return {Fixed("open " + spell(shellFolder) + " settings"), PageWith("General"),
              Fixed("type 1002 " + Quoted(title())), Fixed("close")};
  }
}
