// Dialog template 1: Compiler Options page 1. The directories at the top, the compiler's with
// the SOM version beside it, the OIDL file name below them, the buffer sizes at the bottom.
#include "quillery/pages/pages.h"

namespace {

constexpr ULONG kGroupBox = WS_VISIBLE | SS_GROUPBOX;
constexpr ULONG kLabel = WS_VISIBLE | SS_TEXT | DT_LEFT;
constexpr ULONG kEntry = WS_VISIBLE | WS_TABSTOP | ES_MARGIN | ES_AUTOSCROLL;
constexpr ULONG kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr ULONG kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_SYSCOMMAND;

// The two radio buttons follow one another, so that they form one group; the label after
// them starts the next group.
const DialogItem kItems[] = {
    {WC_STATIC, 1, "Directories (required)", 6, 104, 282, 58, kGroupBox},
    {WC_STATIC, 2, "SOM compiler", 12, 140, 56, 8, kLabel},
    {WC_ENTRYFIELD, 3, "Path to SOM compiler", 72, 140, 132, 8, kEntry | WS_GROUP},
    {WC_BUTTON, 18, "V1.0", 210, 139, 36, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {WC_BUTTON, 19, "V2.0", 248, 139, 36, 10, kRadio},
    {WC_STATIC, 4, "Include", 12, 126, 56, 8, kLabel | WS_GROUP},
    {WC_ENTRYFIELD, 5, "Include path", 72, 126, 210, 8, kEntry},
    {WC_STATIC, 8, "Output", 12, 112, 56, 8, kLabel},
    {WC_ENTRYFIELD, 9, "Output path", 72, 112, 210, 8, kEntry},
    {WC_STATIC, 15, "OIDL Filename (required)", 6, 72, 282, 28, kGroupBox},
    {WC_STATIC, 16, "Generated OIDL filename", 12, 80, 100, 8, kLabel},
    {WC_ENTRYFIELD, 17, "OIDL filename", 116, 80, 166, 8, kEntry},
    {WC_STATIC, 10, "Buffer Sizes (optional)", 6, 20, 282, 48, kGroupBox},
    {WC_STATIC, 11, "Comment buffer size", 12, 46, 100, 8, kLabel},
    {WC_ENTRYFIELD, 12, "Buffer size", 116, 46, 60, 8, kEntry},
    {WC_STATIC, 13, "String space", 12, 32, 100, 8, kLabel},
    {WC_ENTRYFIELD, 14, "String space", 116, 32, 60, 8, kEntry},
    {WC_BUTTON, 999, "Help", 6, 0, 40, 14, kButton | WS_GROUP},
};

}  // namespace

const DialogTemplate kCompopt1Dialog = {1, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0, kItems};
