// The General page of a settings notebook shows the icon that the object shows in its
// folder's views: its class's, or its own when it is a template.
#include "tests/wps/wps_fixture.h"

#include "platform/pm/input.h"
#include "platform/pm/notebook.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/resources.h"

namespace {

class GeneralPage : public WpsTest {
 protected:
  // The icon on the General page of the object's settings notebook.
  HPOINTER ShownIcon(WPObject* object) {
    HWND frame = object->wpOpen(0, OPEN_SETTINGS, 0);
    HWND notebook = WinWindowFromID(frame, FID_CLIENT);
    const auto& pages = pm::Core::get().window(notebook)->stateAs<pm::NotebookState>()->pages;
    for (std::size_t i = 0; i < pages.size(); ++i)
      if (pages[i].tab == "~General") pm::input::turnPage(notebook, static_cast<ULONG>(i));
    HWND icon = pm::input::findShowing(frame, WPS_ID_ICON);
    return icon != 0 ? static_cast<HPOINTER>(
                           LONGFROMMR(WinSendMsg(icon, SM_QUERYHANDLE, MPVOID, MPVOID)))
                     : 0;
  }
};

TEST_F(GeneralPage, ShowsTheIconTheObjectShowsInItsFolder) {
  Start();
  WPObject* folder = New("WPFolder", "Plain", Desktop());
  WPObject* file = New("WPDataFile", "notes.txt", Desktop());
  WPObject* model = New("WPFolder", "Model", Desktop(), "TEMPLATE=YES");
  for (WPObject* object : {folder, file, model}) {
    HPOINTER shown = ShownIcon(object);
    EXPECT_NE(shown, 0u) << object->wpQueryTitle();
    EXPECT_EQ(shown, shell_->objectIcon(object)) << object->wpQueryTitle();
  }
  EXPECT_NE(ShownIcon(folder), ShownIcon(file));
  EXPECT_NE(ShownIcon(model), ShownIcon(folder));
}

}  // namespace
