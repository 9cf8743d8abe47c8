// The messages of a compile, as the user reads them, and the box that shows them.
#pragma once

inline constexpr const char* kCompilationErrorTitle = "Compilation error.";
inline constexpr const char* kDiskErrorTitle = "Disk error.";

inline constexpr const char* kNoOidlFileNameText =
    "Unable to invoke the SOM compiler. Check that an OIDL filename has been entered on the "
    "first page of the settings notebook.";
inline constexpr const char* kOidlDiskErrorText =
    "Unable to write to the disk specified in the output directory.  Compilation aborted.";
inline constexpr const char* kNoParentFileText =
    "Unable to complete compilation. No parent class file is specified in the Include Section.";
inline constexpr const char* kNoClassNameText =
    "Unable to complete compilation. No class name is specified in the Class Section.";
inline constexpr const char* kNoParentClassText =
    "Unable to complete compilation. No parent class is specified in the parent class section.";
inline constexpr const char* kNoCompilerText =
    "Unable to invoke the SOM compiler. Check that program SC.EXE is in the directory "
    "specified on the first page of the settings notebook.";
inline constexpr const char* kNoSessionText =
    "Unable to invoke the SOM compiler. Close any compilation windows which may still be "
    "open.";
// A path or file name that would change the command line itself: an "&" starts a command of
// its own, a double quote changes which "&" count.
inline constexpr const char* kCommandCharactersText =
    "Unable to invoke the SOM compiler. The directories and the OIDL filename on the first "
    "page of the settings notebook must not contain the characters &, | or \".";

// A modal error box owned by the desktop; returns when it is confirmed.
void ShowCompileMessage(const char* text, const char* title);
