// WPAbstract: objects that are no file of their own. Here only shadows are abstract objects;
// the class itself makes no objects.
#pragma once

#include "platform/wps/wpobject.h"

class WPAbstract : public WPObject {};

class M_WPAbstract : public M_WPObject {
 public:
  PSZ wpclsQueryTitle() override;
  ULONG wpclsQueryStyle() override;
};
