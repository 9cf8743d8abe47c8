// The icon that an object's records show: its class's icon, the program icon for a program
// file, the icon of a shadow's object under the shadow mark, a template's icon under the
// template mark.
#include "tests/wps/wps_fixture.h"

#include "platform/pm/pmwin.h"
#include "platform/pm/resources.h"
#include "platform/wps/resources.h"
#include "platform/wps/views.h"

#include <vector>

namespace {

using Layers = std::vector<const IconTemplate*>;

// What a pointer draws, its icon first and then its marks.
Layers LayersOf(HPOINTER pointer) {
  Layers layers{PmQueryPointerIcon(pointer)};
  for (const IconTemplate* mark : PmQueryPointerOverlays(pointer)) layers.push_back(mark);
  return layers;
}

const IconTemplate* ShellIcon(ULONG id) {
  HMODULE shell = 0;
  EXPECT_EQ(DosQueryModuleHandle("PMWP", &shell), NO_ERROR);
  const void* data = nullptr;
  EXPECT_EQ(DosGetResource(shell, RT_POINTER, id, &data), NO_ERROR) << id;
  return static_cast<const IconTemplate*>(data);
}

TEST_F(WpsTest, RecordsShowWhatTheirObjectIs) {
  Start();
  WPObject* folder = New("WPFolder", "Papers", Desktop());
  WPObject* text = New("WPDataFile", "notes.txt", Desktop());
  WPObject* script = New("WPDataFile", "build.cmd", Desktop());
  WPObject* tool = New("WPDataFile", "TOOL.EXE", Desktop());
  WPObject* notExe = New("WPDataFile", "exe", Desktop());
  WPObject* folderTemplate = New("WPFolder", "Folder pad", Desktop(), "TEMPLATE=YES");
  ASSERT_NE(folderTemplate, nullptr);
  WPObject* folderShadow = folder->wpCreateShadowObject(Desktop(), FALSE);
  WPObject* templateShadow = folderTemplate->wpCreateShadowObject(Desktop(), FALSE);
  ASSERT_NE(folderShadow, nullptr);
  ASSERT_NE(templateShadow, nullptr);

  const IconTemplate* folderIcon = ShellIcon(WPS_ICON_FOLDER);
  const IconTemplate* fileIcon = ShellIcon(WPS_ICON_DATAFILE);
  const IconTemplate* programIcon = ShellIcon(WPS_ICON_PROGRAM);
  const IconTemplate* shadowMark = ShellIcon(WPS_ICON_SHADOWMARK);
  const IconTemplate* templateMark = ShellIcon(WPS_ICON_TEMPLATEMARK);
  struct Case {
    const char* what;
    WPObject* object;
    Layers layers;
  };
  const Case cases[] = {
      {"a folder", folder, {folderIcon}},
      {"a data file", text, {fileIcon}},
      {"a command file", script, {programIcon}},
      {"a program", tool, {programIcon}},
      {"a name without an extension", notExe, {fileIcon}},
      {"a template", folderTemplate, {folderIcon, templateMark}},
      {"a shadow", folderShadow, {folderIcon, shadowMark}},
      {"a shadow of a template", templateShadow, {folderIcon, templateMark, shadowMark}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LayersOf(shell_->objectIcon(c.object)), c.layers) << c.what;

  // Objects that look alike share one pointer, so that a view draws their icon once.
  WPObject* second = New("WPFolder", "Second pad", Desktop(), "TEMPLATE=YES");
  EXPECT_EQ(shell_->objectIcon(second), shell_->objectIcon(folderTemplate));

  // The records of a view carry the object's icon.
  HWND icons = Desktop()->wpOpen(0, OPEN_CONTENTS, 0);
  ASSERT_NE(icons, 0u);
  for (PRECORDCORE record : WpsLevelRecords(WinWindowFromID(icons, FID_CLIENT), nullptr))
    EXPECT_EQ(record->hptrIcon, shell_->objectIcon(OBJECT_FROM_PREC(record)))
        << record->pszIcon;
}

TEST_F(WpsTest, AShadowWhoseObjectIsGoneShowsTheShadowIcon) {
  Start();
  WPObject* text = New("WPDataFile", "gone.txt", Desktop());
  WPObject* shadow = text->wpCreateShadowObject(Desktop(), FALSE);
  ASSERT_NE(shadow, nullptr);
  std::string host;
  ASSERT_EQ(DosPathToHost(text->realPath().c_str(), &host), NO_ERROR);
  std::filesystem::remove(host);
  EXPECT_EQ(LayersOf(shell_->objectIcon(shadow)), Layers{ShellIcon(WPS_ICON_SHADOW)});
}

}  // namespace
