/*
 * Tells Core about the built-in control classes, tying each class name and WindowKind to a window
 * procedure and to a factory for the state of a new window. Procedures such as ButtonProc take
 * their window's state as their own state type without a check, so the kind, procedure and factory
 * in one entry must belong together.
 */
#include "platform/pm/classes.h"

#include "platform/pm/button.h"
#include "platform/pm/container.h"
#include "platform/pm/core.h"
#include "platform/pm/entryfield.h"
#include "platform/pm/frame.h"
#include "platform/pm/listbox.h"
#include "platform/pm/menu.h"
#include "platform/pm/notebook.h"

namespace pm {
namespace {

// Each instantiation is a plain function whose address fits the class entry, and it hands the
// state over as its ControlState base.
template <class State>
std::unique_ptr<ControlState> make() {
  return std::make_unique<State>();
}

}  // namespace

void registerSystemClasses(Core& core) {
  core.registerClass({Core::className(WC_FRAME), WindowKind::Frame, &FrameProc, 0, &make<FrameState>});
  core.registerClass({Core::className(WC_BUTTON), WindowKind::Button, &ButtonProc, 0, &make<ButtonState>});
  core.registerClass({Core::className(WC_STATIC), WindowKind::Static, &StaticProc, 0,
                      &make<StaticState>});
  core.registerClass({Core::className(WC_ENTRYFIELD), WindowKind::EntryField, &EntryFieldProc, 0,
                      &make<EntryFieldState>});
  core.registerClass({Core::className(WC_MLE), WindowKind::Mle, &MleProc, 0, &make<MleState>});
  core.registerClass({Core::className(WC_LISTBOX), WindowKind::ListBox, &ListBoxProc, 0,
                      &make<ListBoxState>});
  core.registerClass({Core::className(WC_NOTEBOOK), WindowKind::Notebook, &NotebookProc, 0,
                      &make<NotebookState>});
  core.registerClass({Core::className(WC_CONTAINER), WindowKind::Container, &ContainerProc, 0,
                      &make<ContainerState>});
  core.registerClass({Core::className(WC_MENU), WindowKind::Menu, &MenuProc, 0, &make<MenuState>});
}

}  // namespace pm
