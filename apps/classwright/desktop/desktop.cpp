#include "apps/classwright/desktop/desktop.h"

#include "apps/classwright/desktop/app_icon.h"
#include "apps/classwright/desktop/desktop_handover.h"

#include "platform/dos/drives.h"
#include "platform/pm/resources.h"
#include "platform/qt/icons.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_driver.h"
#include "platform/wps/sessionend.h"
#include "platform/wps/shell.h"
#include "platform/wps/wpdef.h"
#include "platform/wps/wpfolder.h"

#include <QApplication>
#include <QSessionManager>

#include <iostream>

namespace desktop {

int run(int argc, char** argv) {
  if (!qtdriver::displayAvailable()) {
    std::cerr << "classwright: no display for the desktop; `classwright run FILE` runs a script "
                 "on the headless driver"
              << std::endl;
    return 2;
  }
  // A desktop already showing this drive C: comes to the front instead of a second one.
  DesktopHandover handover;
  switch (handover.claim(DosDriveRoot('C'))) {
    case DesktopHandover::Claim::Held:
      break;
    case DesktopHandover::Claim::HandedOver:
      std::cout << "classwright: drive C: is open in a running desktop, which was brought to "
                   "the front"
                << std::endl;
      return 0;
    case DesktopHandover::Claim::NoAnswer:
      std::cerr << "classwright: " << handover.problem() << std::endl;
      return 2;
    case DesktopHandover::Claim::Unguarded:
      std::cerr << "classwright: " << handover.problem()
                << "; the desktop starts without looking for one that runs on this drive"
                << std::endl;
      break;
  }
  QApplication app(argc, argv);
  const IconTemplate programIcon{kClasswrightSvg};
  app.setWindowIcon(QIcon(qtdriver::iconPixmap({&programIcon}, 48)));
  app.setQuitOnLastWindowClosed(false);  // the core says when its last window has gone
  qtdriver::QtDriver driver;
  QObject::connect(&driver, &qtdriver::QtDriver::lastWindowDestroyed, &app,
                   &QCoreApplication::quit, Qt::QueuedConnection);

  WpsShell shell(WpsShell::Options{});
  if (!shell.startup()) return 2;
  // The views open when the program last ended came back at start; the desktop's icon view
  // opens only when none of the desktop did, so that there is always a window.
  if (!shell.views().has(shell.desktop()) &&
      shell.desktop()->wpOpen(NULLHANDLE, OPEN_CONTENTS, 0) == NULLHANDLE) {
    std::cerr << "classwright: the desktop folder could not be opened" << std::endl;
    shell.shutdown();
    return 2;
  }
  // Closing the desktop and answering Yes ends the program.
  shell.setEndHandler([] { QCoreApplication::quit(); });
  // So do a signal (a logout, a closed terminal, Ctrl+C) and the end of the desktop session:
  // the open settings notebooks are written and the saves run first.
  WpsSessionEnd sessionEnd(shell);
#ifndef QT_NO_SESSIONMANAGER
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                   [&sessionEnd](QSessionManager&) { sessionEnd.request(); });
#endif
  if (handover.claimed() && !handover.listen([&shell] { shell.showDesktop(); }))
    std::cerr << "classwright: " << handover.problem() << std::endl;
  int status = app.exec();
  handover.stopListening();
  shell.shutdown();
  return sessionEnd.signal() != 0 ? sessionEnd.exitStatus() : status;
}

}  // namespace desktop
