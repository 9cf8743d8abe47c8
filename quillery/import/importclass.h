// The import of a class definition file, OIDL or SOM IDL (definitionreader.h tells which): a
// new class notebook in a folder whose pages hold the class that the file defines, as if it had
// been typed into them. The notebook is made from the class ClassNotebook (found by name, as the
// template makes one), with a new notebook ID and the notebook directory "C:\"; naming the
// class gives it the class name as title and its own method-list file, as the Class page does;
// page 1 keeps its defaults but for the OIDL file name, the imported file's own name (an IDL
// file's stem with ".csc"), so that a compile writes the OIDL file in the output directory;
// pages 4 to 20 are written by their writers.
//
// The notebook is made staged (WpsShell::createStaged): under a name that no view shows, its
// record naming its page set and its method-list file before they are written, then put in
// place under its title with one rename once every page is on the disk. A kill at any moment
// leaves either no notebook in the folder or the whole one; the next start deletes a staged
// notebook that a killed import left, with its page files and its method-list file.
#pragma once

#include <string>

#include "quillery/import/problems.h"

class WPFolder;
class WPObject;

// Reads and imports the file (a host or a DOS path) into the folder. The notebook, or null
// when the file is refused or no notebook could be made (then nothing is left behind); the
// problems say why, and name what was left out. The notebook's record is on the disk when it
// is returned.
WPObject* ImportClassFile(const std::string& file, WPFolder* folder, ImportProblems* problems);
