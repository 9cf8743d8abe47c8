// The class notebook as an object: its settings notebook of twenty pages and the General
// page, its menu, its life on the disk (saved state, copy, template, delete).
#include "platform/dos/dos.h"
#include "platform/pm/core.h"
#include "platform/pm/notebook.h"
#include "platform/pm/pmwin.h"
#include "tests/quillery/pages/page_fixture.h"

namespace {

class NotebookTest : public PageTest {};

TEST_F(NotebookTest, SettingsShowTwentyPagesInOrderThenTheGeneralPage) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 1);
  HWND frame = settings_;
  std::vector<HWND> queue{frame};
  HWND book = NULLHANDLE;
  for (std::size_t i = 0; i < queue.size() && book == NULLHANDLE; ++i) {
    pm::Window* w = pm::Core::get().window(queue[i]);
    if (w->kind == pm::WindowKind::Notebook) book = queue[i];
    queue.insert(queue.end(), w->children.begin(), w->children.end());
  }
  ASSERT_NE(book, NULLHANDLE);
  auto* state = pm::Core::get().window(book)->stateAs<pm::NotebookState>();
  ASSERT_EQ(state->pages.size(), 21u);
  const char* tabs[21] = {"Compiler ~Options", "", "", "~Include", "~Class", "", "",
                          "~Release Order", "Me~taclass", "~Parent Class", "Passthr~u", "", "",
                          "", "", "", "", "~Data", "~Methods", "", ""};
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i + 1);
    bool major = tabs[i][0] != '\0';
    EXPECT_EQ(state->pages[i].style, major ? 0x141 : 0x181);
    EXPECT_EQ(state->pages[i].tab, tabs[i]);
  }
  EXPECT_EQ(state->pages[12].status, "Passthru Section -- Page 3 of 7");
  EXPECT_EQ(state->pages[0].status, "Compiler Options -- Page 1 of 3");
  ULONG style = WinQueryWindowULong(book, QWL_STYLE);
  EXPECT_EQ(style & 0xFFFF, static_cast<ULONG>(BKS_SPIRALBIND | BKS_STATUSTEXTCENTER));
  Close();
}

}  // namespace
