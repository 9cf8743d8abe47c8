// The object commands of `classwright run`: they act on the shell's objects by DOS path (in
// double quotes a backslash is written twice, "C:\\DESKTOP", as the script's quoting asks).
//   create CLASS "TITLE" in "FOLDER"   wpclsNew                  created "DOS PATH"
//   from "TEMPLATE" in "FOLDER"        wpCreateFromTemplate      created "DOS PATH"
//   copy "PATH" to "FOLDER"            wpCopyObject              created "DOS PATH"
//   shadow "PATH" in "FOLDER"          wpCreateShadowObject      created "DOS PATH"
//   move "PATH" to "FOLDER"            wpMoveObject              moved "DOS PATH"
//   delete "PATH"                      as the menu's Delete      deleted "DOS PATH" / kept "DOS PATH"
//   open "PATH" [settings|contents|tree|details|user|default]    (what opens shows in the journal)
//   menu "PATH"                        item ID "TEXT" / separator lines (submenus indented)
//   choose "PATH" ID|"TEXT"            chooses the item of the object's menu
//   drag "PATH" ... over "PATH"        drop answer INDICATOR OPERATION
//   drop "PATH" ... on "PATH"          drop answer INDICATOR OPERATION, then the drop
//   title "PATH"                       title "TITLE"
//   ls "FOLDER"                        "TITLE" CLASS, sorted by title
//   tree "FOLDER"                      the tree view's titles, two blanks per level
// Every command runs the deferred saves after it, as after an input.
#pragma once

#include "apps/classwright/script/runner.h"
#include "platform/wps/shell.h"

#include <memory>

namespace objects {

void addObjectCommands(script::CommandTable& table);

// The shell of a script run: started on construction (the window system's message boxes
// and help), shut down on destruction. Make it after the runner and let it go before.
class ShellSession {
 public:
  ShellSession();
  ~ShellSession();
  bool started() const { return started_; }

 private:
  std::unique_ptr<WpsShell> shell_;
  bool started_ = false;
};

}  // namespace objects
