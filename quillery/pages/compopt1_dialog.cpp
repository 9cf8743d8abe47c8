// Dialog template 1: Compiler Options page 1. The directories at the top, the compiler's with
// the SOM version beside it, the OIDL file name below them, the buffer sizes at the bottom.
#include "quillery/pages/compopt1_ids.h"
#include "quillery/pages/pagedialog.h"
#include "quillery/pages/pages.h"

namespace {

using namespace compopt1_ids;

// The two radio buttons follow one another, so that they form one group; the label after
// them starts the next group.
const DialogItem kItems[] = {
    {WC_STATIC, kDirectoriesGroup, "Directories (required)", 6, 104, 282, 58, kGroupBoxStyle},
    {WC_STATIC, kCompilerLabel, "SOM compiler", 12, 140, 56, 8, kLabelStyle},
    {WC_ENTRYFIELD, kCompilerField, "Path to SOM compiler", 72, 140, 132, 8,
     kEntryStyle | WS_GROUP},
    {WC_BUTTON, kV10Button, "V1.0", 210, 139, 36, 10, kRadioStyle | WS_GROUP | WS_TABSTOP},
    {WC_BUTTON, kV20Button, "V2.0", 248, 139, 36, 10, kRadioStyle},
    {WC_STATIC, kIncludeLabel, "Include", 12, 126, 56, 8, kLabelStyle | WS_GROUP},
    {WC_ENTRYFIELD, kIncludeField, "Include path", 72, 126, 210, 8, kEntryStyle},
    {WC_STATIC, kOutputLabel, "Output", 12, 112, 56, 8, kLabelStyle},
    {WC_ENTRYFIELD, kOutputField, "Output path", 72, 112, 210, 8, kEntryStyle},
    {WC_STATIC, kOidlFileGroup, "OIDL Filename (required)", 6, 72, 282, 28, kGroupBoxStyle},
    {WC_STATIC, kOidlFileLabel, "Generated OIDL filename", 12, 80, 100, 8, kLabelStyle},
    {WC_ENTRYFIELD, kOidlFileField, "OIDL filename", 116, 80, 166, 8, kEntryStyle},
    {WC_STATIC, kBufferSizesGroup, "Buffer Sizes (optional)", 6, 20, 282, 48, kGroupBoxStyle},
    {WC_STATIC, kCommentBufferLabel, "Comment buffer size", 12, 46, 100, 8, kLabelStyle},
    {WC_ENTRYFIELD, kCommentBufferField, "Buffer size", 116, 46, 60, 8, kEntryStyle},
    {WC_STATIC, kStringSpaceLabel, "String space", 12, 32, 100, 8, kLabelStyle},
    {WC_ENTRYFIELD, kStringSpaceField, "String space", 116, 32, 60, 8, kEntryStyle},
    HelpButtonItem(kButtonStyle | WS_GROUP),
};

}  // namespace

const DialogTemplate kCompopt1Dialog = {1, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0,
                                        kItems, kFrame};
