// Dialog template 2: Compiler Options page 2. The emitters of SOM V1.0 on the left, those of
// SOM V2.0 on the right, each check box with the label that says what the emitter gives;
// a long label takes two lines.
#include "quillery/pages/pages.h"

namespace {

constexpr ULONG kGroupBox = WS_VISIBLE | SS_GROUPBOX;
// DT_WORDBREAK wraps a long label inside its 92 by 15 box, and DT_TOP starts the text at the upper
// edge, so a label of one line stays level with its check box.
constexpr ULONG kLabel = WS_VISIBLE | SS_TEXT | DT_LEFT | DT_TOP | DT_WORDBREAK;
// BS_AUTOCHECKBOX flips the box before its owner is told of the click, so the state that
// compopt2.cpp queries in Control is already the new one.
constexpr ULONG kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
// BS_SYSCOMMAND makes a push post WM_SYSCOMMAND instead of WM_COMMAND.
constexpr ULONG kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_SYSCOMMAND;

// compopt2.cpp computes flags from the check box ids: 42 to 49 are flags 0 to 7, 58 to 65 are
// flags 8 to 15. Each run must stay unbroken and in flag order; id 61, *.XC, gives 8 + 61 - 58 =
// 11. y grows upward from the bottom edge, so a column starts at 136 and each further box stands
// 15 lower, down to 31. WS_GROUP on 42, 58 and Help begins a new group, which keeps the arrow keys
// within one version's boxes.
const DialogItem kItems[] = {
    {WC_STATIC, 41, "Emitter Files (required)", 6, 16, 282, 148, kGroupBox},
    {WC_STATIC, 101, "SOM V1.0", 10, 20, 136, 136, kGroupBox},
    {WC_BUTTON, 42, "*.C", 14, 136, 36, 10, kCheck | WS_GROUP},
    {WC_STATIC, 50, "-- 'C' stub file.", 52, 130, 92, 15, kLabel},
    {WC_BUTTON, 43, "*.H", 14, 121, 36, 10, kCheck},
    {WC_STATIC, 51, "-- Public include file.", 52, 115, 92, 15, kLabel},
    {WC_BUTTON, 44, "*.IH", 14, 106, 36, 10, kCheck},
    {WC_STATIC, 52, "-- Implementation header.", 52, 100, 92, 15, kLabel},
    {WC_BUTTON, 45, "*.PH", 14, 91, 36, 10, kCheck},
    {WC_STATIC, 53, "-- Private methods.", 52, 85, 92, 15, kLabel},
    {WC_BUTTON, 46, "*.DEF", 14, 76, 36, 10, kCheck},
    {WC_STATIC, 54, "-- DLL definition.", 52, 70, 92, 15, kLabel},
    {WC_BUTTON, 47, "*.SC", 14, 61, 36, 10, kCheck},
    {WC_STATIC, 55, "-- Language-neutral class definition.", 52, 55, 92, 15, kLabel},
    {WC_BUTTON, 48, "*.PSC", 14, 46, 36, 10, kCheck},
    {WC_STATIC, 56, "-- Language-neutral private methods.", 52, 40, 92, 15, kLabel},
    {WC_BUTTON, 49, "*.CS2", 14, 31, 36, 10, kCheck},
    {WC_STATIC, 57, "-- \"Pretty printed\" form of *.CSC file.", 52, 25, 92, 15, kLabel},
    {WC_STATIC, 76, "SOM V2.0", 150, 20, 136, 136, kGroupBox},
    {WC_BUTTON, 58, "*.C", 154, 136, 36, 10, kCheck | WS_GROUP},
    {WC_STATIC, 67, "-- 'C' stub file.", 192, 130, 92, 15, kLabel},
    {WC_BUTTON, 59, "*.H", 154, 121, 36, 10, kCheck},
    {WC_STATIC, 68, "-- Public include file.", 192, 115, 92, 15, kLabel},
    {WC_BUTTON, 60, "*.IH", 154, 106, 36, 10, kCheck},
    {WC_STATIC, 69, "-- Implementation header.", 192, 100, 92, 15, kLabel},
    {WC_BUTTON, 61, "*.XC", 154, 91, 36, 10, kCheck},
    {WC_STATIC, 70, "-- 'C++' stub file.", 192, 85, 92, 15, kLabel},
    {WC_BUTTON, 62, "*.XH", 154, 76, 36, 10, kCheck},
    {WC_STATIC, 71, "-- Public include file.", 192, 70, 92, 15, kLabel},
    {WC_BUTTON, 63, "*.XIH", 154, 61, 36, 10, kCheck},
    {WC_STATIC, 72, "-- Implementation header.", 192, 55, 92, 15, kLabel},
    {WC_BUTTON, 64, "*.DEF", 154, 46, 36, 10, kCheck},
    {WC_STATIC, 73, "-- DLL definition.", 192, 40, 92, 15, kLabel},
    {WC_BUTTON, 65, "*.IR", 154, 31, 36, 10, kCheck},
    {WC_STATIC, 74, "-- Interface repository.", 192, 25, 92, 15, kLabel},
    {WC_BUTTON, 999, "Help", 6, 0, 40, 14, kButton | WS_GROUP},
};

}  // namespace

const DialogTemplate kCompopt2Dialog = {2, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0, kItems};
