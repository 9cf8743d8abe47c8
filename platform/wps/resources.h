// The resources of the module "PMWP": the icons of the shell's classes, the pop-up menu of
// objects and the dialogs of the shell's settings pages.
#pragma once

#include "platform/som/module.h"

#include <span>

// The name of the built-in module that holds the shell's classes and these resources.
inline constexpr char kWpsShellModule[] = "PMWP";

// Icons of the shell's classes.
#define WPS_ICON_OBJECT 1
#define WPS_ICON_FOLDER 2
#define WPS_ICON_DATAFILE 3
#define WPS_ICON_SHADOW 4
#define WPS_ICON_PROGRAM 5        // a data file that is a program (.EXE, .COM, .CMD, .BAT)
#define WPS_ICON_SHADOWMARK 6     // drawn over the icon of a shadow's object
#define WPS_ICON_TEMPLATEMARK 7   // drawn over the icon of a template

// The pop-up menu of objects and its items. The ids keep clear of 1, 2 and 28700, which
// class libraries use for their own items.
#define WPS_MENU_POPUP 1
#define WPMENUID_OPEN 100
#define WPMENUID_SETTINGS 101
#define WPMENUID_ICON 102
#define WPMENUID_TREE 103
#define WPMENUID_DETAILS 104
#define WPMENUID_HELP 105
#define WPMENUID_CREATEANOTHER 110
#define WPMENUID_COPY 111
#define WPMENUID_MOVE 112
#define WPMENUID_CREATESHADOW 113
#define WPMENUID_DELETE 114
#define WPMENUID_FIND 123
#define WPMENUID_SELECT 120
#define WPMENUID_SORT 121
#define WPMENUID_ARRANGE 122
#define WPMENUID_REFRESH 503
#define WPMENUID_SHOWDESKTOP 130  // on a folder window's own menu: brings the desktop back
#define WPMENUID_SEPARATOR1 190
#define WPMENUID_SEPARATOR2 191
#define WPMENUID_SEPARATOR3 192   // before Show desktop

// Settings pages and their controls.
#define WPS_DLG_GENERAL 100
#define WPS_DLG_FILE1 101
#define WPS_DLG_FILE2 102
#define WPS_DLG_FILE3 103
#define WPS_DLG_INCLUDE 104
#define WPS_DLG_SORT 105
#define WPS_DLG_VIEW1 106
#define WPS_DLG_VIEW2 107
#define WPS_DLG_VIEW3 108
#define WPS_DLG_TARGET 110
#define WPS_ID_PROMPT 1070
#define WPS_ID_TARGET 1071
#define WPS_ID_TITLE 1002
#define WPS_ID_ICON 1003
#define WPS_ID_REALNAME 1011
#define WPS_ID_LASTWRITE 1021
#define WPS_ID_LASTACCESS 1022
#define WPS_ID_CREATION 1023
#define WPS_ID_READONLY 1031
#define WPS_ID_HIDDEN 1032
#define WPS_ID_SYSTEM 1033
#define WPS_ID_ARCHIVED 1034
#define WPS_ID_SHOWHIDDEN 1041
#define WPS_ID_SORTBYTITLE 1051
#define WPS_ID_VIEWFONT 1061
#define WPS_ID_HELP 1099  // the Help button of the shell's pages (BS_HELP)

extern const std::span<const ModuleResource> kWpsResources;
