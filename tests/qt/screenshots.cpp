// Pictures of the dialogs as the Qt driver shows them at the default font, for the
// documentation: every page of a class notebook's settings, turned to one after the other,
// and each class library's product-information dialog. A shell runs on a new drive C: in a
// temporary directory, on the offscreen platform unless another one is chosen.
//
//   qt_screenshots DIRECTORY   writes page-NN-SECTION-N.png and product-information-MODULE.png
//                              (scripts/screenshots.sh writes docs/images)
#include "platform/dos/dos.h"
#include "platform/pm/core.h"
#include "platform/pm/input.h"
#include "platform/pm/notebook.h"
#include "platform/pm/pmwin.h"
#include "platform/pm/resources.h"
#include "platform/qt/qt_driver.h"
#include "platform/som/module.h"
#include "platform/som/som.h"
#include "platform/wps/desktop.h"
#include "platform/wps/shell.h"
#include "platform/wps/shellui.h"
#include "platform/wps/views.h"
#include "platform/wps/wpfolder.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// No message box stands in the way of a picture.
class QuietUi : public WpsShellUi {
public:
  ULONG messageBox(const std::string&, const std::string&, ULONG) override { return MBID_OK; }
  void helpPanel(ULONG, const std::string&, const std::string&, const std::string&) override {}
};

// "Class Section -- Page 1 of 3" gives "class-1"; a page without a status line its tab.
std::string PageName(const pm::NotebookPage& page) {
  std::string text = page.status.empty() ? page.tab : page.status;
  for (const char* drop : {" Section", "~"})
    for (std::size_t at; (at = text.find(drop)) != std::string::npos;)
      text.erase(at, std::string(drop).size());
  if (std::size_t at = text.find(" -- Page "); at != std::string::npos)
    text = text.substr(0, at) + " " + text.substr(at + 9, text.find(' ', at + 9) - at - 9);
  std::string name;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += static_cast<char>(std::tolower(c));
    else if (!name.empty() && name.back() != '-') name += '-';
  }
  return name;
}

// Writes the picture of the widget, at the PNG's strongest compression; a picture that looks
// exactly like one written before is left out.
bool Save(QWidget* widget, const QString& directory, const std::string& name) {
  static std::vector<std::pair<QImage, std::string>> written;
  QImage image = widget->grab().toImage();
  for (const auto& [earlier, earlierName] : written) {
    if (earlier != image) continue;
    std::printf("%s looks like %s\n", name.c_str(), earlierName.c_str());
    return true;
  }
  written.emplace_back(image, name);
  QString file = directory + "/" + QString::fromStdString(name) + ".png";
  if (image.save(file, "PNG", 0)) return true;
  std::fprintf(stderr, "qt_screenshots: cannot write %s\n", file.toLocal8Bit().constData());
  return false;
}

int Shoot(const QString& directory) {
  qtdriver::QtDriver driver;
  QuietUi ui;
  WpsShell shell(WpsShell::Options{&ui, {}});
  if (!shell.startup()) return 1;
  bool saved = true;

  // A class notebook in a folder named after the class it derives from, whose methods the
  // Overridden Methods page then lists.
  auto classNamed = [](const char* name) {
    return dynamic_cast<M_WPObject*>(SOMClassMgrObject->somFindClass(somIdFromString(name), 0, 0));
  };
  M_WPObject* folderClass = classNamed("WPFolder");
  M_WPObject* notebookClass = classNamed("ClassNotebook");
  char parentTitle[] = "WPFolder";
  char title[] = "Sample";
  WPObject* parent = folderClass != nullptr
                         ? folderClass->wpclsNew(parentTitle, nullptr, shell.desktop(), FALSE)
                         : nullptr;
  auto* folder = dynamic_cast<WPFolder*>(parent);
  WPObject* notebook = folder != nullptr && notebookClass != nullptr
                           ? notebookClass->wpclsNew(title, nullptr, folder, FALSE)
                           : nullptr;
  if (notebook == nullptr || notebook->wpOpen(NULLHANDLE, OPEN_SETTINGS, 0) == NULLHANDLE) {
    std::fprintf(stderr, "qt_screenshots: no class notebook to open\n");
    return 1;
  }
  HWND frame = shell.views().find(notebook, OPEN_SETTINGS)->frame;
  HWND book = WinWindowFromID(frame, FID_CLIENT);
  QWidget* window = driver.widgetOf(frame);
  if (!QTest::qWaitForWindowExposed(window)) return 1;
  const auto& pages = pm::Core::get().window(book)->stateAs<pm::NotebookState>()->pages;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    pm::input::turnPage(book, static_cast<ULONG>(i));
    QCoreApplication::processEvents();
    std::string number = std::to_string(i + 1);
    if (number.size() < 2) number.insert(0, "0");
    saved &= Save(window, directory, "page-" + number + "-" + PageName(pages[i]));
  }

  for (const auto& [className, module] : WpsDefaultClassList()) {
    char failName[64] = "";
    HMODULE hmod = 0;
    if (DosLoadModule(failName, sizeof failName, module.c_str(), &hmod) != NO_ERROR) return 1;
    // The one dialog with a title of its own in each library is its product information.
    for (ULONG id = 1; id <= 0xffff; ++id) {
      const void* data = nullptr;
      if (DosGetResource(hmod, RT_DIALOG, id, &data) != NO_ERROR) continue;
      if (static_cast<const DialogTemplate*>(data)->title == nullptr) continue;
      HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, hmod, id, nullptr);
      WinShowWindow(dlg, TRUE);
      if (!QTest::qWaitForWindowExposed(driver.widgetOf(dlg))) return 1;
      std::string name = module;
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      saved &= Save(driver.widgetOf(dlg), directory, "product-information-" + name);
      WinDestroyWindow(dlg);
    }
  }
  return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qt_screenshots DIRECTORY\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QString directory = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(directory);
  char pattern[] = "/tmp/classwright-shots-XXXXXX";
  if (::mkdtemp(pattern) == nullptr || DosMapDrive('C', pattern) != NO_ERROR) return 1;
  int result = Shoot(directory);
  std::error_code ignored;
  std::filesystem::remove_all(pattern, ignored);
  return result;
}
