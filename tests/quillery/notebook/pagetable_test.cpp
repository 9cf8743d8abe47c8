// The page table as the module and the class take it: what the build cannot compare (the
// templates' own ids, the help library's panels) agrees with the rows, the module carries each
// page's dialog under its row's id, and the class introduces the methods it was released with
// in their order, whose tokens the class data exports.
#include <string>
#include <string_view>

#include "platform/dos/installation.h"
#include "platform/som/module.h"
#include "platform/wps/help.h"
#include "quillery/object/classnotebook.h"
#include "quillery/object/moduledef.h"
#include "quillery/pages/pagetable.h"
#include "tests/quillery/pages/page_fixture.h"

namespace {

TEST(PageTable, EveryTemplateHasItsRowsDialogId) {
  for (const PageDescription& page : kPageTable) {
    SCOPED_TRACE(page.page);
    EXPECT_EQ(page.dialog->id, page.dialogId);
  }
}

TEST(PageTable, EveryPagesHelpPanelIsInTheLibraryUnderItsStatusLine) {
  std::optional<WpsHelpLibrary> library =
      WpsLoadHelpLibrary(DosQueryInstalledDataDirectory(), kQuilleryHelpLibrary);
  ASSERT_TRUE(library.has_value());
  for (const PageDescription& page : kPageTable) {
    SCOPED_TRACE(page.page);
    auto panel = library->panels.find(page.helpPanel);
    ASSERT_NE(panel, library->panels.end());
    EXPECT_EQ(panel->second.heading, page.statusLine);
  }
}

class ReleasedClassTest : public PageTest {
 protected:
  void BeforeStart() override { DosRegisterModule(&QuilleryModuleDefinition()); }
};

TEST_F(ReleasedClassTest, TheModuleCarriesEachPagesDialogUnderItsRowsId) {
  ASSERT_NE(NewNotebook(), nullptr);
  HMODULE module = NULLHANDLE;
  ASSERT_EQ(DosQueryModuleHandle("Quillery", &module), NO_ERROR);
  for (const PageDescription& page : kPageTable) {
    SCOPED_TRACE(page.page);
    const void* dialog = nullptr;
    ASSERT_EQ(DosGetResource(module, RT_DIALOG, page.dialogId, &dialog), NO_ERROR);
    EXPECT_EQ(dialog, static_cast<const DialogTemplate*>(page.dialog));
  }
}

TEST_F(ReleasedClassTest, TheClassIntroducesItsMethodsInTheirReleaseOrder) {
  // The class's interface as it was released: other code and the exported class data rely on
  // these names and this order.
  const std::string_view released[] = {
      "AddCompilerOptionsPage1",  "AddCompilerOptionsPage2",    "AddCompilerOptionsPage3",
      "AddIncludeSectionPage1",   "AddClassSectionPage1",       "AddClassSectionPage2",
      "AddClassSectionPage3",     "AddReleaseOrderSectionPage1", "AddMetaclassSectionPage1",
      "AddParentClassSectionPage1", "AddPassthruSectionPage1",  "AddPassthruSectionPage2",
      "AddPassthruSectionPage3",  "AddPassthruSectionPage4",    "AddPassthruSectionPage5",
      "AddPassthruSectionPage6",  "AddPassthruSectionPage7",    "AddDataSectionPage1",
      "AddMethodsSectionPage1",   "AddMethodsSectionPage2",     "CompileNotebook",
  };
  static_assert(std::size(released) == kIntroducedMethods);
  ASSERT_NE(NewNotebook(), nullptr);
  SOMClass* cls = _ClassNotebookClassData.classObject;
  ASSERT_NE(cls, nullptr);
  const std::vector<somMToken>& introduced = cls->somGetIntroducedMethods();
  ASSERT_EQ(introduced.size(), std::size(released));
  for (std::size_t i = 0; i < std::size(released); ++i) {
    SCOPED_TRACE(released[i]);
    std::string name(released[i]);
    EXPECT_EQ(introduced[i], cls->somGetMethodToken(somIdFromString(name.c_str())));
    EXPECT_EQ(_ClassNotebookClassData.tokens[i], introduced[i]);
  }
}

}  // namespace
