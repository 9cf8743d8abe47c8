// Dialog template 2: Compiler Options page 2. The emitters of SOM V1.0 on the left, those of
// SOM V2.0 on the right, each check box with the label that says what the emitter gives;
// a long label takes two lines.
#include "quillery/pages/compopt2_ids.h"
#include "quillery/pages/pagedialog.h"
#include "quillery/pages/pages.h"

namespace {

using namespace compopt2_ids;

// The labels are only 92 units wide, so the longer texts have to wrap. DT_WORDBREAK breaks them
// between words and DT_TOP starts them at the upper edge of their rectangle, level with the check
// box, whether they fill one line or two. The rectangles are 15 or 16 units high, against 8 for
// the one-line labels of other pages.
constexpr ULONG kLabel = kLabelStyle | DT_TOP | DT_WORDBREAK;

// The index of a box is its emitter flag: kV10Boxes[n] stands for flag n and kV20Boxes[n] for flag
// n + 8, as BoxOfFlag in compopt2.cpp maps them. So "*.DEF" is flag 4 on the left but flag 14 on
// the right, and a caption moved to another index would set a different flag. The right column
// repeats the left one 140 units further on, and the rows step down by 15, then 16 units. Each
// label ends where the one above it begins, as 54 + 16 = 70, so a taller label would overlap its
// neighbour. WS_GROUP on the first box of each column keeps the two versions apart as groups.
const DialogItem kItems[] = {
    {WC_STATIC, kEmittersGroup, "Emitter Files (required)", 6, 16, 282, 148, kGroupBoxStyle},
    {WC_STATIC, kV10Group, "SOM V1.0", 10, 20, 136, 136, kGroupBoxStyle},
    {WC_BUTTON, kV10Boxes[0], "*.C", 14, 136, 36, 10, kCheckStyle | WS_GROUP},
    {WC_STATIC, kV10Labels[0], "-- 'C' stub file.", 52, 130, 92, 15, kLabel},
    {WC_BUTTON, kV10Boxes[1], "*.H", 14, 121, 36, 10, kCheckStyle},
    {WC_STATIC, kV10Labels[1], "-- Public include file.", 52, 115, 92, 15, kLabel},
    {WC_BUTTON, kV10Boxes[2], "*.IH", 14, 106, 36, 10, kCheckStyle},
    {WC_STATIC, kV10Labels[2], "-- Implementation header.", 52, 100, 92, 15, kLabel},
    {WC_BUTTON, kV10Boxes[3], "*.PH", 14, 91, 36, 10, kCheckStyle},
    {WC_STATIC, kV10Labels[3], "-- Private methods.", 52, 85, 92, 15, kLabel},
    {WC_BUTTON, kV10Boxes[4], "*.DEF", 14, 76, 36, 10, kCheckStyle},
    {WC_STATIC, kV10Labels[4], "-- DLL definition.", 52, 70, 92, 15, kLabel},
    {WC_BUTTON, kV10Boxes[5], "*.SC", 14, 61, 36, 10, kCheckStyle},
    {WC_STATIC, kV10Labels[5], "-- Language-neutral class definition.", 52, 54, 92, 16, kLabel},
    {WC_BUTTON, kV10Boxes[6], "*.PSC", 14, 45, 36, 10, kCheckStyle},
    {WC_STATIC, kV10Labels[6], "-- Language-neutral private methods.", 52, 38, 92, 16, kLabel},
    {WC_BUTTON, kV10Boxes[7], "*.CS2", 14, 29, 36, 10, kCheckStyle},
    {WC_STATIC, kV10Labels[7], "-- \"Pretty printed\" form of *.CSC file.", 52, 22, 92, 16,
     kLabel},
    {WC_STATIC, kV20Group, "SOM V2.0", 150, 20, 136, 136, kGroupBoxStyle},
    {WC_BUTTON, kV20Boxes[0], "*.C", 154, 136, 36, 10, kCheckStyle | WS_GROUP},
    {WC_STATIC, kV20Labels[0], "-- 'C' stub file.", 192, 130, 92, 15, kLabel},
    {WC_BUTTON, kV20Boxes[1], "*.H", 154, 121, 36, 10, kCheckStyle},
    {WC_STATIC, kV20Labels[1], "-- Public include file.", 192, 115, 92, 15, kLabel},
    {WC_BUTTON, kV20Boxes[2], "*.IH", 154, 106, 36, 10, kCheckStyle},
    {WC_STATIC, kV20Labels[2], "-- Implementation header.", 192, 100, 92, 15, kLabel},
    {WC_BUTTON, kV20Boxes[3], "*.XC", 154, 91, 36, 10, kCheckStyle},
    {WC_STATIC, kV20Labels[3], "-- 'C++' stub file.", 192, 85, 92, 15, kLabel},
    {WC_BUTTON, kV20Boxes[4], "*.XH", 154, 76, 36, 10, kCheckStyle},
    {WC_STATIC, kV20Labels[4], "-- Public include file.", 192, 70, 92, 15, kLabel},
    {WC_BUTTON, kV20Boxes[5], "*.XIH", 154, 61, 36, 10, kCheckStyle},
    {WC_STATIC, kV20Labels[5], "-- Implementation header.", 192, 54, 92, 16, kLabel},
    {WC_BUTTON, kV20Boxes[6], "*.DEF", 154, 45, 36, 10, kCheckStyle},
    {WC_STATIC, kV20Labels[6], "-- DLL definition.", 192, 38, 92, 16, kLabel},
    {WC_BUTTON, kV20Boxes[7], "*.IR", 154, 29, 36, 10, kCheckStyle},
    {WC_STATIC, kV20Labels[7], "-- Interface repository.", 192, 22, 92, 16, kLabel},
    HelpButtonItem(kButtonStyle | WS_GROUP),
};

}  // namespace

// The outer group box ends at 16 + 148 = 164, exactly the height given here, so there is no room
// left above it.
const DialogTemplate kCompopt2Dialog = {2, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0,
                                        kItems, kFrame};
