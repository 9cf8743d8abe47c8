// The dialog procedures of the settings pages that the class notebook was released with and
// their dialog templates, one page module each (the seven passthru pages share one design, as
// do the metaclass and parent class pages). The page table (pagetable.h) gives each its row.
#pragma once

#include "platform/pm/pmwin.h"
#include "platform/pm/resources.h"

// The three names at the end of a page's row in the page table, its template, module and
// procedure, belong together. As in the passthru and release order modules, a procedure passes its
// own page number to PageProcedure, and that number must agree with the row: release1 passes 8.
MRESULT EXPENTRY compopt1(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY compopt2(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY compopt3(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY include1(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY class1(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY class2(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY class3(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Reads the records of methods1 and data1 while their slots hold them, so changes made on those
// pages show here when this page is activated.
MRESULT EXPENTRY release1(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY meta1(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY pclass1(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// pass1 to pass7 are instances of one template and pass page numbers 11 to 17.
MRESULT EXPENTRY pass1(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY pass2(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY pass3(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY pass4(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY pass5(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY pass6(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY pass7(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY data1(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY methods1(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY methods2(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Dialog templates, by page module (each beside its module, in <module>_dialog.cpp), with
// their ids, which the page table gives as well.
extern const DialogTemplate kCompopt1Dialog;  // 1
extern const DialogTemplate kCompopt2Dialog;  // 2
extern const DialogTemplate kCompopt3Dialog;  // 3
extern const DialogTemplate kInclude1Dialog;  // 4
// The number behind a template is its dialog id, not its page number: this one has id 10 but
// belongs to page 5.
extern const DialogTemplate kClass1Dialog;    // 10
extern const DialogTemplate kClass2Dialog;    // 11
extern const DialogTemplate kClass3Dialog;    // 12
extern const DialogTemplate kRelease1Dialog;  // 20
extern const DialogTemplate kMeta1Dialog;     // 30
extern const DialogTemplate kPclass1Dialog;   // 40
// An array, unlike the others: element 0 is dialog 50 for page 11, element 6 is dialog 56 for page
// 17.
extern const DialogTemplate kPassthruDialogs[7];  // 50 to 56
extern const DialogTemplate kData1Dialog;     // 60
extern const DialogTemplate kMethods1Dialog;  // 70
extern const DialogTemplate kMethods2Dialog;  // 71
