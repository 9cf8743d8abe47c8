// The container: records (a title, an icon, an owner slot for the shell's object) in a tree
// of parents and children with expansion state, each level kept in the order of the sort
// function when one is set (CM_SETCNRINFO with CMA_PSORTRECORD).
#pragma once

#include "platform/pm/window.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace pm {

struct RecordNode {
  PRECORDCORE parent = nullptr;
  std::vector<PRECORDCORE> children;
  bool inserted = false;
  void* block = nullptr;  // the allocation that holds the owner slot, record and extra bytes
};

struct ContainerState : ControlState {
  ContainerState() = default;
  ContainerState(const ContainerState&) = delete;
  ContainerState& operator=(const ContainerState&) = delete;
  ~ContainerState() override;

  std::unordered_map<PRECORDCORE, RecordNode> nodes;  // every record allocated here
  std::vector<PRECORDCORE> roots;
  CNRINFO info{};
  std::string title;

  // The records of one level: the roots for null, else the parent's children.
  std::vector<PRECORDCORE>* level(PRECORDCORE parent);
  ULONG insertedCount() const;
};

MRESULT ContainerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The title shown for a record: pszTree in the tree view when set, else pszIcon.
std::string recordTitle(const Window& container, PRECORDCORE record);

}  // namespace pm
