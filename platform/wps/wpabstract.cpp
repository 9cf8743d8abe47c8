// WPAbstract.
#include "platform/wps/wpabstract.h"

// Gives the class its title and bars templates of it.
PSZ M_WPAbstract::wpclsQueryTitle() {
  static char title[] = "Abstract";
  return title;
}

ULONG M_WPAbstract::wpclsQueryStyle() { return CLSSTYLE_NEVERTEMPLATE; }
