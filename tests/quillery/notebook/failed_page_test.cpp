// A settings page that cannot be inserted: the notebook keeps the pages inserted before it
// (those behind it in page order) and the General page, and says FALSE.
#include <fstream>

#include "platform/pm/core.h"
#include "platform/pm/notebook.h"
#include "platform/som/module.h"
#include "platform/wps/classes.h"
#include "quillery/object/classnotebook.h"
#include "quillery/object/moduledef.h"
#include "quillery/records/pagestore.h"
#include "tests/quillery/pages/page_fixture.h"

namespace {

// A class notebook whose Parent Class page (page 10) cannot be inserted.
class NoParentPageNotebook : public ClassNotebook {
 public:
  // A result of 0 means that the page was not inserted, which is how the base class learns of the
  // failure.
  ULONG AddParentClassSectionPage1(HWND) override { return 0; }
  // The shell makes this call while it opens the settings view, so the result is kept where the
  // test can read it.
  BOOL wpAddSettingsPages(HWND hwndNotebook) override {
    result = ClassNotebook::wpAddSettingsPages(hwndNotebook);
    return result;
  }
  // Starts as TRUE, so the test's EXPECT_FALSE also fails if the pages were never added.
  static inline BOOL result = TRUE;
};

// Makes the class object once and returns the same one on later calls. It is created from the
// metaclass of ClassNotebook, so the test can cast it to M_WPObject and call wpclsNew. `made` is
// set only after somClassReady, when the class is complete.
SOMClass* NoParentPageNotebookNewClass(LONG, LONG) {
  static SOMClass* made = nullptr;
  if (made != nullptr) return made;
  SOMClass* parent = ClassNotebookNewClass(1, 1);
  auto* c = static_cast<SOMClass*>(parent->somGetClass()->somNew());
  c->somInitClass("NoParentPageNotebook", parent, 1, 1,
                  +[]() -> SOMObject* { return new NoParentPageNotebook; });
  c->somOverrideSMethod(somIdFromString("AddParentClassSectionPage1"));
  c->somClassReady();
  made = c;
  return made;
}

const ModuleExport kExports[] = {
    {1, "NoParentPageNotebookNewClass", reinterpret_cast<void*>(&NoParentPageNotebookNewClass)},
};
const ModuleDefinition kTestModule{"QUILLNOP", "Class notebook without page 10", kExports, 1,
                                   nullptr, 0};

class FailedPageTest : public PageTest {
 protected:
  // Both modules and the class list must be in place before the shell starts. The list ties each
  // class to its module; ClassNotebook is needed too, as the parent of the test class.
  void BeforeStart() override {
    DosRegisterModule(&QuilleryModuleDefinition());
    DosRegisterModule(&kTestModule);
    std::filesystem::create_directories(base_ / "c" / "OS2");
    std::ofstream(base_ / "c" / "OS2" / "CLASSES.LST")
        << "ClassNotebook Quillery\r\nNoParentPageNotebook QUILLNOP\r\n";
  }
};

TEST_F(FailedPageTest, PagesBehindTheFailedOneAndTheGeneralPageStay) {
  auto* cls = dynamic_cast<M_WPObject*>(
      SOMClassMgrObject->somFindClass(somIdFromString("NoParentPageNotebook"), 0, 0));
  ASSERT_NE(cls, nullptr);
  WPObject* notebook = cls->wpclsNew(const_cast<PSZ>("Broken"), nullptr, Shell().desktop(), FALSE);
  ASSERT_NE(notebook, nullptr);
  settings_ = notebook->wpOpen(NULLHANDLE, OPEN_SETTINGS, 0);
  EXPECT_FALSE(NoParentPageNotebook::result);
  if (settings_ == NULLHANDLE) return;  // the shell may show nothing of a failed notebook
  HWND book = SettingsNotebook();
  ASSERT_NE(book, NULLHANDLE);
  auto* state = pm::Core::get().window(book)->stateAs<pm::NotebookState>();
  ASSERT_EQ(state->pages.size(), std::size_t{kLastPage - 10 + 1});  // pages 11 on, then General
  EXPECT_EQ(state->pages[0].status, "Passthru Section -- Page 1 of 7");
  EXPECT_EQ(state->pages[9].status, "Methods Section -- Page 2 of 2");
  Close();
}

}  // namespace
