// The page store: where a notebook's page files lie and the operations on a whole page set.
#pragma once

#include <string>

#include "platform/dos/os2def.h"

class WPObject;

// The settings pages of a class notebook, numbered from 1 in the order the notebook shows
// them; page n keeps its record in the page file Pnn. The page count is this one constant:
// the page table (quillery/pages/pagetable.h) has a row for each page and the build refuses
// any other number of rows. A test build adds pages of its own to the table
// (QUILLERY_TEST_PAGES of them, tests/quillery/notespage).
#ifndef QUILLERY_TEST_PAGES
#define QUILLERY_TEST_PAGES 0
#endif
inline constexpr int kFirstPage = 1;
inline constexpr int kLastPage = 20 + QUILLERY_TEST_PAGES;

// A directory text of exactly three characters (a drive root such as "C:\") is followed
// directly by the name, any other by one backslash and the name.
std::string JoinPath(const std::string& directory, const std::string& name);

// "04718" and 5 give "04718P05.NBK".
std::string PageFileName(const std::string& notebookId, int page);
// The page file of a notebook ID in a directory.
std::string PageFilePath(const std::string& directory, const std::string& notebookId,
                         int page);
// The page file of a notebook object: its notebook directory and ID.
std::string PageFilePath(WPObject* somSelf, int page);

// Copies the page files of oldId to newId in one directory. A page that has no file, or that
// cannot be copied, gives no file for the new ID.
void CopyPageSet(const std::string& directory, const std::string& oldId,
                 const std::string& newId);
// Moves the page files of a notebook ID to another directory. Nothing moves when the old
// directory is empty or names the new one (ignoring case); a file that cannot be copied stays,
// hidden. An ID is drawn free only in its notebook's own directory, so the new directory may
// hold another notebook's page files of the same ID: then the files move under a new ID that
// is free there, and *notebookId becomes it. False, with nothing moved, when no ID is free.
bool MovePageSet(std::string* notebookId, const std::string& oldDirectory,
                 const std::string& newDirectory);
// Deletes the page files of an ID; missing files are passed over.
void DeletePageSet(const std::string& directory, const std::string& notebookId);
