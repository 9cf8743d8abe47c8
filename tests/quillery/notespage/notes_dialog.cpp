// Dialog template 90: the Notes page of the test build. One multi-line field fills the page.
#include "quillery/pages/pagedialog.h"
#include "quillery/pages/pagetable.h"
#include "tests/quillery/notespage/notes_ids.h"

namespace {

const DialogItem kItems[] = {
    {WC_STATIC, notes_ids::kNotesGroup, "Notes", 6, 18, 282, 144, kGroupBoxStyle},
    {WC_MLE, notes_ids::kNotesField, "Notes", 14, 24, 266, 126, kEditorStyle | WS_TABSTOP | WS_GROUP},
    HelpButtonItem(kButtonStyle | WS_GROUP),
};

}  // namespace

const DialogTemplate kNotes1Dialog = {notes_ids::kFrame, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0, kItems};
