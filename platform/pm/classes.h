// The window classes that the window system brings (WC_FRAME, WC_BUTTON, ...).
#pragma once

namespace pm {

class Core;
void registerSystemClasses(Core& core);

}  // namespace pm
