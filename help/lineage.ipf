.* library: Lineage.HLP (the class tree)
:userdoc.
:h1 res=40001.Class Tree
A class tree is a folder that shows the classes of SOM and of the
Workplace Shell as a tree of class folders: one folder for each of the
40 system classes, each inside the folder of its parent class. The
first start of a new drive puts one on the desktop, titled "Class
Tree"; another is made from its template in the Templates folder.

It opens only in its tree view (a double click, Enter, or Tree view on
its menu), in the font "8.Helv" and sorted by title without regard to
letter case, each time it opens. The first time the tree view of an
empty class tree opens, the tree is built: the pointer shows that it
is busy until the 40 folders are made. A class tree that holds
anything is never filled again: a folder taken out of it does not come
back. To have the whole tree again, delete the class tree and open a
new one, made from the template. When a folder cannot be made, or the class library Lore is
not installed, a message (title "Class tree error.") says so, and the
tree keeps what was built.

The 40 folders, under the folder of the class that holds them,
SOMObject at the top:
SOMObject: SOMClass, SOMClassMgr, WPObject.
WPObject: WPAbstract, WPFileSystem, WPTransient.
WPAbstract: WPClock, WPCountry, WPDisk, WPKeyboard, WPMouse,
WPPalette, WPPrinter, WPProgram, WPShadow, WPShredder, WPSound,
WPSpecialNeeds, WPSpool, WPSystem.
WPPalette: WPColorPalette, WPFontPalette, WPSchemePalette.
WPFileSystem: WPDataFile, WPFolder, WPProgramFile.
WPDataFile: WPBitmap, WPIcon, WPPointer.
WPFolder: WPDesktop, WPDrives, WPStartup, WPTemplates, WPRootFolder.
WPProgramFile: WPCommandFile.
WPTransient: JO, PORT, PDR, QDR.

The folders inside are class folders of the class library Lore. Opening
one, its menu's "Help for SOM Classes", Help, or F1 on it shows the
reference help of its class (the library Lore.HLP). A class folder
cannot be moved, copied, linked or renamed, and it takes only class
notebooks: drag a class notebook onto the folder of the class that is
to be its parent. The notebook's Parent Class page then shows that
folder's title, and the folders above it are the ancestors whose
methods the notebook may override. Nothing is dropped on the class
tree itself.

Its menu: Open (Settings and Tree view), Help, Move..., Delete...,
Refresh now and Product Information; it has no Create another, Copy...,
Create shadow..., icon or details view, Find, Select all, Arrange or
Sort. Its settings notebook holds the General page alone.

Delete... always asks first (title "CONFIRM CLASS TREE DELETE"), with
No as the default answer. Yes deletes the class tree with every folder
in it and every class notebook filed in them, each with its page files
and its method-list file; the OIDL files that their compiles wrote
stay.
:euserdoc.
