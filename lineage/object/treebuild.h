// The build of a class tree: the 40 Lorebook folders of the tree table created in the class
// tree folder, in table order, while the wait pointer shows.
#pragma once

class WPFolder;

// Creates the folders in tree, each in the folder of its holder, out of sight below the top
// folder, which then appears with the whole tree at once (a killed build leaves nothing). When
// the class Lorebook cannot be found, or a folder cannot be created, the build says so once in
// a message box and stops; the folders made before stay.
void BuildClassTree(WPFolder* tree);
