// The classes ClassNotebook and M_ClassNotebook: their creation, class data and the
// metaclass methods.
#include "quillery/object/classnotebook.h"

#include <array>
#include <cstddef>
#include <utility>

#include "classlib/folderclass.h"
#include "classlib/folderclassbuilder.h"
#include "quillery/pages/pagetable.h"

// Zeroed until the classes are made: a null classObject tells a creation function that its class
// is still to be built.
ClassNotebookClassDataStructure _ClassNotebookClassData = {};
M_ClassNotebookClassDataStructure _M_ClassNotebookClassData = {};
M_ClassNotebookCClassDataStructure _M_ClassNotebookCClassData = {};

namespace {

// NULLHANDLE until clsQueryModuleHandle first succeeds.
HMODULE moduleHandle = NULLHANDLE;

// The rows of the page table that a ClassNotebook method inserts, in page order.
consteval std::size_t PageMethodCount() {
  std::size_t count = 0;
  for (const PageDescription& page : kPageTable) count += page.insert.method != nullptr ? 1 : 0;
  return count;
}
constexpr std::size_t kPageMethods = PageMethodCount();
static_assert(kPageMethods + 1 == kIntroducedMethods,
              "ClassNotebook introduces one method for each of the pages it was released with, "
              "then CompileNotebook: a page added since is inserted from its row");

consteval std::array<std::size_t, kPageMethods> PageMethodRows() {
  std::array<std::size_t, kPageMethods> rows{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < kPageTable.size(); ++i)
    if (kPageTable[i].insert.method != nullptr) rows[n++] = i;
  return rows;
}
constexpr std::array<std::size_t, kPageMethods> kPageMethodRows = PageMethodRows();

// The introduced methods in release order, each token into the class data: the page
// insertions of the page table, then the compile.
template <std::size_t... I>
consteval std::array<IntroducedMethod, kIntroducedMethods> IntroducedMethods(
    std::index_sequence<I...>) {
  return {{{kPageTable[kPageMethodRows[I]].insert.methodName,
            MethodEntry<kPageTable[kPageMethodRows[I]].insert.method>,
            &_ClassNotebookClassData.tokens[I]}...,
           {"CompileNotebook", MethodEntry<&ClassNotebook::CompileNotebook>,
            &_ClassNotebookClassData.tokens[kPageMethods]}}};
}
constexpr std::array<IntroducedMethod, kIntroducedMethods> kMethods =
    IntroducedMethods(std::make_index_sequence<kPageMethods>());

constexpr const char* kOverrides[] = {
    "wpAddSettingsPages", "wpModifyPopupMenu", "wpFilterPopupMenu", "wpMenuItemSelected",
    "wpOpen",             "wpSaveState",       "wpRestoreState",    "wpInitData",
    "wpUnInitData",       "wpCopyObject",      "wpCopiedFromTemplate", "wpDelete",
    "wpQueryDefaultHelp",
};

constexpr IntroducedMethod kMetaclassMethods[] = {
    {"clsQueryModuleHandle", MethodEntry<&M_ClassNotebook::clsQueryModuleHandle>,
     &_M_ClassNotebookClassData.clsQueryModuleHandle},
};
constexpr const char* kMetaclassOverrides[] = {
    "wpclsQueryTitle", "wpclsQueryIconData", "wpclsQueryDefaultView", "wpclsQueryStyle",
    "wpclsQuerySettingsPageSize",
};

constexpr FolderClassDefinition kClassNotebook = {
    .folderClass = {.name = "ClassNotebook",
                    .factory = &NewInstance<ClassNotebook>,
                    .methods = kMethods,
                    .overrides = kOverrides,
                    .instanceData = InstanceData{MemberData<&ClassNotebook::data>,
                                                 &_ClassNotebookCClassData.instanceDataToken},
                    .classObject = &_ClassNotebookClassData.classObject,
                    .parentMtab = &_ClassNotebookCClassData.parentMtab},
    .metaclass = {.name = "M_ClassNotebook",
                  .factory = &NewInstance<M_ClassNotebook>,
                  .methods = kMetaclassMethods,
                  .overrides = kMetaclassOverrides,
                  .classObject = &_M_ClassNotebookClassData.classObject,
                  .parentMtab = &_M_ClassNotebookCClassData.parentMtab},
    .majorVersion = 1,
    .minorVersion = 1,
    .versionRule = VersionRule::kMinorUpToOne,
    // The module handle is known before any settings view, menu or dialog needs it.
    .onceReady = +[](SOMClass* c) {
      static_cast<M_ClassNotebook*>(c)->clsQueryModuleHandle("ClassNotebook", 0, 0);
    },
};

}  // namespace

HMODULE QuilleryModule() { return moduleHandle; }

SOMClass* M_ClassNotebookNewClass(LONG majorVersion, LONG minorVersion) {
  return NewFolderMetaclass<kClassNotebook>(majorVersion, minorVersion);
}

SOMClass* ClassNotebookNewClass(LONG majorVersion, LONG minorVersion) {
  return NewFolderClass<kClassNotebook>(majorVersion, minorVersion);
}

// A failed query returns NULLHANDLE but leaves the handle kept from an earlier success, so
// QuilleryModule goes on giving a usable value.
HMODULE M_ClassNotebook::clsQueryModuleHandle(PCSZ className, LONG majorVersion,
                                              LONG minorVersion) {
  HMODULE handle = ModuleHandleOfClass(className, majorVersion, minorVersion);
  if (handle != NULLHANDLE) moduleHandle = handle;
  return handle;
}

// PSZ points to writable characters, so the title is a static array and not a literal; it outlives
// the call and callers share it.
PSZ M_ClassNotebook::wpclsQueryTitle() {
  static char title[] = "Class Notebook";
  return title;
}

// The size is returned in either case, so a caller may pass null to learn how much room the icon
// information takes.
ULONG M_ClassNotebook::wpclsQueryIconData(PICONINFO pIconInfo) {
  if (pIconInfo != nullptr) {
    pIconInfo->fFormat = ICON_RESOURCE;
    pIconInfo->hmod = clsQueryModuleHandle("ClassNotebook", 0, 0);
    pIconInfo->resid = 1;
  }
  return ICONINFO_SIZE;
}

// Agrees with ClassNotebook::wpOpen, which turns a request for any other view into the settings
// view.
ULONG M_ClassNotebook::wpclsQueryDefaultView() { return OPEN_SETTINGS; }

// Gives this flag alone, without asking the parent, so the folder class's own style flags are not
// carried over.
ULONG M_ClassNotebook::wpclsQueryStyle() { return CLSSTYLE_NEVERLINK; }

// The parent is called first because it may write its own size to pSize, which would otherwise
// replace the 290 by 165 set here.
BOOL M_ClassNotebook::wpclsQuerySettingsPageSize(PSIZEL pSize) {
  M_WPFolder::wpclsQuerySettingsPageSize(pSize);
  if (pSize != nullptr) {
    pSize->cx = 290;
    pSize->cy = 165;
  }
  return TRUE;
}
