.* library: Lore.HLP (the class reference folders: their overview, 20000, and one panel per system class, 20001 to 20040)
:userdoc.
:h1 res=20000.Class folders
A class folder stands for one class of SOM or of the Workplace Shell:
the class that its title names. A Class Tree holds a class folder for
each of the 40 system classes, each inside the folder of its parent
class.

Opening a class folder (a double click, or Enter on it) shows the
reference help of its class, and so do "Help for SOM Classes" on its
pop-up menu, Help, and F1 on it. The list beside the help lists the
panels of all 40 classes. Opening it opens no window of its own; the
class notebooks filed in it show below it in the Class Tree.

Its menu has Product Information, "Help for SOM Classes", Help,
Arrange and Refresh now. A class folder cannot be moved, copied,
linked or renamed, and it has no template.

A class folder takes only class notebooks: drag a class notebook onto
the folder of the class that is to be its parent, to move it there (or
with Ctrl, to copy it); anything else cannot be dropped on it. The
notebook's Parent Class page then shows the folder's title, and the
class folders above it are the ancestors whose methods the notebook
may override.

A class folder whose title names none of the 40 classes shows this
panel for Help and F1; opening it, or "Help for SOM Classes", shows
nothing.
:h1 res=20001.SOMObject
SOMObject is the root of every SOM class. It gives all objects what
they share: initialisation and clean-up, a class to ask about, and
calls made by method name at run time.

Place in the tree: the top folder, without a parent. Derived from it
here: SOMClass, SOMClassMgr and WPObject, so every Workplace Shell
class inherits these methods. Interface file: somobj.sc. Its method
list, SOMOJECT.MTH, ends every ancestor chain: the Overridden Methods
page of any notebook offers these methods last.

Most often overridden:
somInit: sets up a new object's data; call the parent first.
somUninit: gives up what the data hold; call the parent last.
somDumpSelfInt: prints the class's own fields after the parent's.

Mostly called, seldom overridden:
somFree: uninitialises and frees an object made with somNew.
somGetClass, somGetClassName: the receiver's class object and name.
somGetSize: the bytes of instance data, every ancestor's included.
somIsA: TRUE for an instance of the class or of one derived from it.
somIsInstanceOf: TRUE only for an instance of exactly that class.
somRespondsTo: TRUE when the class supports the named method.
somDispatchV, somDispatchL, somDispatchA, somDispatchD: call a method
by name, for no result or a 32-bit, pointer or floating-point one.
somPrintSelf, somDumpSelf: print a one-line or a full description.

A notebook filed directly here designs a plain SOM class. Shell
classes set up and release their data in wpInitData and wpUnInitData
of WPObject, which the shell calls as objects wake and sleep.
:h1 res=20002.SOMClass
SOMClass is the class of class objects. At run time each class is an
object of SOMClass or of a class derived from it, a metaclass: it
makes the instances, holds the method table and answers questions
about the class.

Place in the tree: parent SOMObject; no folder lies below it. A class
derived from it is a metaclass; the metaclasses of the shell classes
(such as M_WPFolder) descend from it but have no folders here.
Interface file: somcls.sc; method list SOMCLASS.MTH.

Its methods carry no Class flag: a metaclass overrides them as its
own instance methods. Most often overridden by a metaclass:
somNew: makes a new instance with its instance data initialised.
somRenew: builds an instance in storage that the caller supplies.
somInitClass: prepares a new class object: name, parent, sizes.
somClassReady: declares the class complete and registers it.

Used while a class is being built:
somAddStaticMethod, somOverrideSMethod, somAddDynamicMethod: add a
method or put a new implementation in place of an inherited one.
somGetClassData, somSetClassData: the class data structure.

Queries, seldom overridden:
somGetName, somGetParent, somGetVersionNumbers: name, parent class
(NULL for the root) and the implementation's versions.
somGetInstanceSize, somGetInstancePartSize, somGetInstanceOffset,
somGetInstanceToken: size and place of the instance data.
somFindMethod, somFindSMethod and their Ok forms, which raise an
error instead of failing: look an implementation up.
somCheckVersion: same major version, minor no lower than asked.
somDescendedFrom, somSupportsMethod: ancestry and method tests.
:h1 res=20003.SOMClassMgr
SOMClassMgr keeps the registry of the classes known at run time and
loads the libraries that implement them. The run time makes a single
instance, SOMClassMgrObject, which programs ask for classes by name.

Place in the tree: parent SOMObject; no folder lies below it.
Interface file: somcm.sc; method list SOMCSMGR.MTH.

A class derived from it replaces the standard class manager, most
often to change where classes come from. Overridden then:
somLocateClassFile: names the library file of a class; by default
the class name itself.
somLoadClassFile: loads a library and calls its initialisation
function so that it creates the class.
somUnloadClassFile: frees the class objects of a library and
unloads it.
somGetInitFunction: the name of the function that a class library
exports to create its classes.

Mostly called:
somFindClass: the class object of a name, loaded when needed, or
NULL.
somFindClsInFile: the same, loading from the library file given.
somClassFromId: a registered class only; nothing is loaded.
somRegisterClass, somUnregisterClass: enter or remove a class.
somMergeInto: hands the registry over to another class manager
object, which then takes this one's place.

This designer's libraries use it so: a class tree finds the class
Lorebook with somFindClass, and each class library asks
somLocateClassFile for the file of its own class to find its module.
:h1 res=20004.WPObject
WPObject is the root of the Workplace Shell: every object that the
shell shows is an instance of a class derived from it. It introduces
the object's life (made, awakened, saved, put to sleep, deleted), its
views, pop-up menu, settings notebook, drag and drop, and help.

Place in the tree: parent SOMObject. Derived: WPAbstract (state in
the system profile), WPFileSystem (files and directories) and
WPTransient (never saved); a new class usually derives from one of
these. Interface file: wpobject.sc. Where a notebook finds its
method list, WPOBJECT.MTH, it reads every other method list too.

Most often overridden:
wpInitData, wpUnInitData: set up and release instance data; call
the parent first in the one and last in the other.
wpSaveState, wpRestoreState: keep the class's own keys with
wpSaveLong, wpSaveString, wpSaveData and their Restore forms.
wpSetup: handles the class's own setup-string keys, passes the rest.
wpAddSettingsPages: inserts pages (wpInsertSettingsPage).
wpFilterPopupMenu, wpModifyPopupMenu: drop standard items, add the
class's own (wpInsertPopupMenuItems).
wpMenuItemSelected: carries out an item; TRUE when handled.
wpOpen: opens a view, returns its frame window or NULL.
wpDragOver, wpDrop: judge a drag over the object, carry out a drop.
wpCopiedFromTemplate, wpDelete: finish an object made from a
template; delete after the confirmations the flags ask for.

Class methods (Class flag; overriding one needs a class prefix):
wpclsInitData, wpclsUnInitData: set up and release class data.
wpclsQueryTitle, wpclsQueryIconData: default title and icon.
wpclsQueryDefaultView, wpclsQueryStyle: default view and style.
:h1 res=20005.WPAbstract
WPAbstract is the base of objects that are not files: the shell keeps
their state in the system profile instead of a file system. Settings
objects, program references and shadows belong here.

Place in the tree: parent WPObject. Derived: WPClock, WPCountry,
WPDisk, WPKeyboard, WPMouse, WPPalette, WPPrinter, WPProgram,
WPShadow, WPShredder, WPSound, WPSpecialNeeds, WPSpool and WPSystem.
Interface file: wpabs.sc.

It introduces no methods of its own; WPABRACT.MTH holds only a
comment line, which the Overridden Methods page shows but refuses to
override. A subclass overrides the methods of WPObject, most often:
wpInitData, wpUnInitData: set up and release instance data.
wpSaveState: saves the class's own fields, each under the class name
and a key; only there are wpSaveLong and its kin valid.
wpRestoreState: reads those keys back when the object is awakened.
wpSetup: takes the class's own keys from a setup string.
wpAddSettingsPages: inserts the class's own settings pages.
wpModifyPopupMenu, wpMenuItemSelected: the class's own menu items.
wpOpen: opens a view; wpRegisterView makes a window that the class
opened itself a view of the object.
wpclsQueryTitle, wpclsQueryIconData: default title and icon.

An abstract object has no file: whatever wpSaveState does not save
is lost when the object goes to sleep.
:h1 res=20006.WPFileSystem
WPFileSystem is the base of objects that stand for a file or a
directory. The file gives them their attributes, dates, sizes and
types; the title that the shell shows may differ from the real name.

Place in the tree: parent WPObject. Derived: WPDataFile, WPFolder and
WPProgramFile. Interface file: wpfsys.sc; method list WPFISTEM.MTH.

Most often overridden:
wpclsQueryInstanceFilter: the file name filter (such as "*.TXT") of
the files that become objects of the class, or NULL.
wpclsQueryInstanceType: the file types whose files become objects
of the class, or NULL.
wpAddFile1Page, wpAddFile2Page, wpAddFile3Page: insert the three
File pages (name, dates and attributes, subject and history).
wpAddFileMenuPage: inserts the Menu page of user-defined items.
wpAddUserItemsToPopupMenu: adds those items to the pop-up menu.

Mostly called:
wpQueryFilename: the file name, alone or with its full path.
wpQueryRealName, wpSetRealName: read or change the name on disk;
the title stays.
wpQueryType, wpSetType: the file types, separated by line ends.
wpQueryAttr, wpSetAttr: read-only, hidden, system, archived.
wpQueryCreation, wpQueryLastAccess, wpQueryLastWrite: file times.
wpQueryFileSize, wpQueryEASize: sizes of the data and of the
extended attributes.
wpclsQueryObjectFromPath: the object of a full path, awakened.

An override of a page method may leave its page out by returning
without calling the parent; the class tree folder does so.
:h1 res=20007.WPTransient
WPTransient is the base of objects that exist only while the system
runs and are never saved. The shell makes them for things that come
and go with the running system, such as print jobs.

Place in the tree: parent WPObject. Derived: JO (print job), PORT
(printer port), PDR (printer driver) and QDR (queue driver).
Interface file: wptrans.sc.

It introduces no methods of its own; WPTRIENT.MTH holds only a
comment line. A subclass overrides the methods of WPObject, most
often:
wpInitData, wpUnInitData: set up and release instance data; for a
transient object they frame its whole life.
wpOpen: opens the class's own view, or passes other views on.
wpFilterPopupMenu, wpModifyPopupMenu: trim and extend the menu.
wpMenuItemSelected: carries out the class's own menu items.
wpQueryDetailsData: fills in the object's details-view fields.
wpclsQueryTitle, wpclsQueryIconData: default title and icon.

Since its objects are never saved, wpSaveState and wpRestoreState
are no place to keep anything: what a transient object knows must
come again from the system each time it is made.
:h1 res=20008.WPClock
WPClock is the system clock object, which shows the date and the
time. Its settings pages choose the date, the time and the alarm.

Place in the tree: parent WPAbstract, ancestors WPObject and
SOMObject; no class derives from it here. Interface file:
wpclock.sc.

It introduces no methods of its own; WPCLOCK.MTH holds only a
comment line. A class derived from it changes the clock through the
methods of WPObject:
wpAddSettingsPages: adds pages of its own to the clock's settings.
wpModifyPopupMenu, wpMenuItemSelected: menu items of its own.
wpInitData, wpSaveState, wpRestoreState: fields of its own, kept in
the system profile like every abstract object's state.
wpOpen: a view of its own, or the clock's views passed on.
wpclsQueryTitle, wpclsQueryIconData: default title and icon.

A class notebook filed here is offered the methods of WPClock,
WPAbstract, WPObject and SOMObject; the two comment lines among them
cannot be overridden.
:h1 res=20009.WPCountry
WPCountry is the settings object of the country conventions: which
country applies, and how dates, times and numbers are written.

Place in the tree: parent WPAbstract, ancestors WPObject and
SOMObject; no class derives from it here. Interface file:
wpcntry.sc; method list WPCONTRY.MTH.

Its methods each insert one settings page and return the page's
identifier, or 0:
wpAddCountryPage: the Country page, which chooses the country whose
conventions apply.
wpAddCountryDatePage: the Date page, order and separator of dates.
wpAddCountryTimePage: the Time page, 12 or 24 hours and separator.
wpAddCountryNumbersPage: the Numbers page, decimal and thousands
separators.

A subclass overrides one of them to put a page of its own in its
place (inserted with wpInsertSettingsPage of WPObject) or to leave
the page out by returning without calling the parent. Pages of its
own besides these go into wpAddSettingsPages; fields of its own are
saved in wpSaveState and read back in wpRestoreState.
:h1 res=20010.WPDisk
WPDisk stands for one drive; the Drives folder holds one such object
per drive. The drive's contents are the objects of its root folder,
a WPRootFolder.

Place in the tree: parent WPAbstract, ancestors WPObject and
SOMObject; no class derives from it here. Interface file:
wpdisk.sc; method list WPDISK.MTH.

Its methods:
wpAddDiskDetailsPage: inserts the Details page (file system, size
and free space of the drive); returns the page's identifier, or 0.
wpQueryLogicalDrive: the number of the drive, 1 for A: and so on.
wpQueryRootFolder: the drive's root folder, or NULL when the drive
holds no readable medium.

A subclass most often overrides wpAddDiskDetailsPage, to replace the
page or to leave it out, and of WPObject's methods
wpAddSettingsPages, wpModifyPopupMenu and wpMenuItemSelected, for
pages and menu items of its own. wpQueryLogicalDrive and
wpQueryRootFolder are answers of the shell about the drive and are
called rather than overridden. Always test the root folder for NULL:
a drive without a medium has none.
:h1 res=20011.WPKeyboard
WPKeyboard is the keyboard settings object: key repeat and timing,
the keys that bring up pop-up menus and edit titles, and the aids
for special needs.

Place in the tree: parent WPAbstract, ancestors WPObject and
SOMObject; no class derives from it here. Interface file:
wpkeybd.sc; method list WPKEOARD.MTH.

Its methods each insert one settings page and return the page's
identifier, or 0:
wpAddKeyboardTimingPage: the Timing page, repeat rate and delay,
cursor blink.
wpAddKeyboardMappingsPage: the Mappings page, the keys that show
pop-up menus and edit titles.
wpAddKeyboardSpecialNeedsPage: the Special Needs page, sticky and
slow keys.

A subclass overrides one of them to replace its page with one of its
own (wpInsertSettingsPage of WPObject) or to leave it out by
returning without calling the parent; further pages go into
wpAddSettingsPages.
:h1 res=20012.WPMouse
WPMouse is the mouse settings object: the double-click time and
tracking speed, and which buttons and clicks drag, show pop-up menus
and edit titles.

Place in the tree: parent WPAbstract, ancestors WPObject and
SOMObject; no class derives from it here. Interface file:
wpmouse.sc; method list WPMOUSE.MTH.

Its methods each insert one settings page and return the page's
identifier, or 0:
wpAddMouseTimingPage: the Timing page, double-click time and
tracking speed.
wpAddMouseMappingsPage: the Mappings page, the buttons and clicks
for drag, pop-up menu and title editing.

A subclass overrides one of them to put a page of its own in its
place (inserted with wpInsertSettingsPage of WPObject) or to leave
it out by returning without calling the parent. Pages that add to
the standard ones go into wpAddSettingsPages, menu items into
wpModifyPopupMenu and wpMenuItemSelected.
:h1 res=20013.WPPalette
WPPalette is the base of the palettes: objects whose window shows a
grid of cells, each holding a value (a colour, a font, a scheme)
that the user drags out of the window onto other objects.

Place in the tree: parent WPAbstract, ancestors WPObject and
SOMObject. Derived: WPColorPalette, WPFontPalette and
WPSchemePalette. Interface file: wppalet.sc; method list
WPPAETTE.MTH.

Most often overridden by a palette class for its kind of value:
wpPaintCell: draws one cell in the given presentation space.
wpEditCell: lets the user change a cell's value, say in a dialog.
wpDragCell: starts dragging a cell's value out of the window.
wpSetupCell: sets the value of the cell at a column and row.
wpQueryPaletteHelp: the help panel of the palette window.

Mostly called:
wpQueryPaletteInfo, wpSetPaletteInfo: the layout of the palette,
cells across and down and their sizes.
wpSelectCell: makes a cell the selected one of the window.
wpRedrawCell: draws a cell again in every open view.

wpSetupCell sets a value from code, wpEditCell lets the user set
one; after either, wpRedrawCell shows the cell anew everywhere.
:h1 res=20014.WPColorPalette
WPColorPalette is the colour palette: each of its cells holds a
colour, which the user drags onto a window or an object to colour
it.

Place in the tree: parent WPPalette, ancestors WPAbstract, WPObject
and SOMObject; no class derives from it here. Interface file:
wpclrpal.sc.

It introduces no methods of its own; WPCOETTE.MTH holds only a
comment line. It overrides the palette methods of WPPalette for
cells that hold colours, and a subclass does the same in turn:
wpPaintCell: draws a cell's colour.
wpEditCell: lets the user change a cell's colour.
wpDragCell: starts dragging a cell's colour out of the window.
wpSetupCell: sets the colour of the cell at a column and row.
wpQueryPaletteInfo: the number and size of the cells.

A class notebook filed here is offered the methods of
WPColorPalette, WPPalette, WPAbstract, WPObject and SOMObject.
:h1 res=20015.WPFontPalette
WPFontPalette is the font palette: each of its cells holds a font,
which the user drags onto a window or an object to set its font.

Place in the tree: parent WPPalette, ancestors WPAbstract, WPObject
and SOMObject; no class derives from it here. Interface file:
wpfntpal.sc.

It introduces no methods of its own; WPFOETTE.MTH holds only a
comment line. It overrides the palette methods of WPPalette for
cells that hold fonts, and a subclass does the same in turn:
wpPaintCell: draws a cell's font.
wpEditCell: lets the user choose another font for a cell.
wpDragCell: starts dragging a cell's font out of the window.
wpSetupCell: sets the font of the cell at a column and row.
wpQueryPaletteHelp: the help panel of the palette window.

Fonts in the shell are named by size and face, as in "8.Helv",
the form that wpSetFldrFont of WPFolder takes. A class notebook
filed here is offered the methods of WPFontPalette, WPPalette,
WPAbstract, WPObject and SOMObject.
:h1 res=20016.WPSchemePalette
WPSchemePalette is the scheme palette: each of its cells holds a
window colour scheme, the colours of every part of a window, which
the user drags onto a window to apply it.

Place in the tree: parent WPPalette, ancestors WPAbstract, WPObject
and SOMObject; no class derives from it here. Interface file:
wpschpal.sc.

It introduces no methods of its own; WPSCETTE.MTH holds only a
comment line. It overrides the palette methods of WPPalette for
cells that hold schemes, and a subclass does the same in turn:
wpPaintCell: draws a cell's scheme.
wpEditCell: lets the user change the colours of a scheme.
wpDragCell: starts dragging a cell's scheme out of the window.
wpSetupCell: sets the scheme of the cell at a column and row.
wpQueryPaletteInfo, wpSetPaletteInfo: the layout of the cells.

A class notebook filed here is offered the methods of
WPSchemePalette, WPPalette, WPAbstract, WPObject and SOMObject.
:h1 res=20017.WPPrinter
WPPrinter is the printer object: a print queue with its printer
driver and port, through which objects dropped on it are printed.

Place in the tree: parent WPAbstract, ancestors WPObject and
SOMObject; no class derives from it here. Interface file:
wpprint.sc.

It introduces no methods meant for subclasses; WPPRNTER.MTH holds
only a comment line: its queue, driver and port pages are its own
business. The print jobs, ports and drivers that it works with are
the transient objects JO, PORT, PDR and QDR, which the print
objects create themselves.

A class derived from it works through the methods of WPObject:
wpDragOver, wpDrop: decide what may be dropped for printing.
wpAddSettingsPages: adds pages of its own besides the printer's.
wpModifyPopupMenu, wpMenuItemSelected: menu items of its own.
wpInitData, wpSaveState, wpRestoreState: fields of its own.

An object prints itself in wpPrintObject of WPObject; data files
have the print methods of WPDataFile for their formats.
:h1 res=20018.WPProgram
WPProgram is the program reference: an abstract object that starts a
program named by its path, with parameters, a working directory and
a kind of session. Associations make it open files of given types or
names.

Place in the tree: parent WPAbstract, ancestors WPObject and
SOMObject; no class derives from it here. Interface file: wppgm.sc;
method list WPPRGRAM.MTH. WPProgramFile, a file-system class,
introduces methods of the same names.

Most often overridden:
wpAddProgramPage: the Program page, path and file name, parameters
and working directory.
wpAddProgramSessionPage: the Session page, the kind of session.
wpAddProgramAssociationPage: the Association page, the file types
and names that the program opens.

Mostly called:
wpQueryProgDetails, wpSetProgDetails: executable, parameters,
directory, session; with a NULL record the size needed.
wpQueryAssociationType, wpSetAssociationType: associated file
types, separated by commas.
wpQueryAssociationFilter, wpSetAssociationFilter: associated file
name filters, separated by commas.
:h1 res=20019.WPShadow
WPShadow is the shadow: a link that stands for another object in a
second place. Opening a shadow, or dropping something on it, reaches
the object it stands for; deleting a shadow leaves that object.

Place in the tree: parent WPAbstract, ancestors WPObject and
SOMObject; no class derives from it here. Interface file:
wpshadow.sc; method list WPSHADOW.MTH.

Its methods:
wpQueryShadowedObject: the object that the shadow stands for,
awakened when needed, or NULL when the link is broken; with fLock
TRUE the object is locked for the caller.
wpSetLinkToObject: makes the shadow stand for the given object.
wpSetShadowTitle: sets the shadow's title; by default a shadow
shows the title of its object.

Code that accepts objects should accept shadows of them too: test
with somIsA against the class object of WPShadow, then ask
wpQueryShadowedObject for the real object and test that. The drop
filter of the class folders is written this way: it takes a class
notebook, or a shadow that leads to one, and nothing else. The shell
itself makes no shadow of a class notebook or a class folder: both
classes have the style CLSSTYLE_NEVERLINK. Expect NULL for a broken
link.
:h1 res=20020.WPShredder
WPShredder is the shredder: the objects dropped on it are deleted.

Place in the tree: parent WPAbstract, ancestors WPObject and
SOMObject; no class derives from it here. Interface file:
wpshred.sc.

It introduces no methods of its own; WPSHDDER.MTH holds only a
comment line. Its behaviour lies in the WPObject methods that it
overrides, and a class derived from it changes them:
wpDragOver: tells whether the dragged objects may be dropped, and
with which operation; a subclass refuses what it will not delete.
wpDrop: carries out the drop, once for each dragged item.
wpModifyPopupMenu, wpMenuItemSelected: menu items of its own.

On the side of the dropped objects, wpConfirmDelete asks the user
as the confirmation flags say (wpQueryConfirmations gives those
that apply), and wpDelete deletes. A class whose objects must not
be deleted says so in its style flags (wpclsQueryStyle), which
include not deletable.
:h1 res=20021.WPSound
WPSound is the sound settings object; its settings page turns the
warning beep on and off.

Place in the tree: parent WPAbstract, ancestors WPObject and
SOMObject; no class derives from it here. Interface file:
wpsound.sc.

It introduces no methods of its own; WPSOUND.MTH holds only a
comment line. A class derived from it works through the methods of
WPObject:
wpAddSettingsPages: adds pages of its own to the sound settings;
pages inserted later come first in the notebook.
wpInsertSettingsPage: inserts one page that a record describes
(called from wpAddSettingsPages rather than overridden).
wpModifyPopupMenu, wpMenuItemSelected: menu items of its own.
wpInitData, wpSaveState, wpRestoreState: fields of its own, kept in
the system profile.
wpclsQueryTitle, wpclsQueryIconData: default title and icon.

A class notebook filed here is offered the methods of WPSound,
WPAbstract, WPObject and SOMObject.
:h1 res=20022.WPSpecialNeeds
WPSpecialNeeds is the settings object of the keyboard aids for
special needs; its settings page turns them on and off.

Place in the tree: parent WPAbstract, ancestors WPObject and
SOMObject; no class derives from it here. Interface file:
wpspneed.sc.

It introduces no methods of its own; WPSPEEDS.MTH holds only a
comment line. The same aids can be set from the keyboard object,
whose wpAddKeyboardSpecialNeedsPage (WPKeyboard) inserts a Special
Needs page. A class derived from it works through the methods of
WPObject:
wpAddSettingsPages: adds pages of its own.
wpModifyPopupMenu, wpMenuItemSelected: menu items of its own.
wpInitData, wpSaveState, wpRestoreState: fields of its own.
wpclsQueryTitle, wpclsQueryIconData: default title and icon.

A class notebook filed here is offered the methods of
WPSpecialNeeds, WPAbstract, WPObject and SOMObject.
:h1 res=20023.WPSpool
WPSpool is the spooler settings object; its settings page sets the
spool directory and the print priority.

Place in the tree: parent WPAbstract, ancestors WPObject and
SOMObject; no class derives from it here. Interface file:
wpspool.sc.

It introduces no methods of its own; WPSPOOL.MTH holds only a
comment line. A class derived from it works through the methods of
WPObject:
wpAddSettingsPages: adds pages of its own to the spooler settings.
wpModifyPopupMenu, wpMenuItemSelected: menu items of its own.
wpFilterPopupMenu: removes standard items the class does not want.
wpInitData, wpSaveState, wpRestoreState: fields of its own.
wpclsQueryTitle, wpclsQueryIconData: default title and icon.

The printers themselves are WPPrinter objects, and the jobs they
hold are JO objects under WPTransient. A class notebook filed here
is offered the methods of WPSpool, WPAbstract, WPObject and
SOMObject.
:h1 res=20024.WPSystem
WPSystem is the system settings object: confirmations, window
behaviour, program logos, print screen and the display.

Place in the tree: parent WPAbstract, ancestors WPObject and
SOMObject; no class derives from it here. Interface file:
wpsystem.sc; method list WPSYSTEM.MTH.

Its methods each insert one settings page and return the page's
identifier, or 0:
wpAddSystemConfirmationPage: the Confirmations page, which actions
ask before they go on.
wpAddSystemWindowPage: the Window page, animation, minimise and
open behaviour.
wpAddSystemLogoPage: the Logo page, how long program logos stay.
wpAddSystemPrintScreenPage: the Print Screen page.
wpAddSystemScreenPage: the Screen page, display resolution.

A subclass overrides one of them to replace its page (inserting its
own with wpInsertSettingsPage of WPObject) or to leave it out by
returning without calling the parent. The confirmations chosen here
are what wpQueryConfirmations of WPObject reports for every object.
:h1 res=20025.WPDataFile
WPDataFile is the base of objects that stand for data files. It
adds file types, associated programs and icons, and printing.

Place in the tree: parent WPFileSystem, ancestors WPObject and
SOMObject. Derived: WPBitmap, WPIcon and WPPointer. Interface file:
wpdataf.sc; method list WPDAFILE.MTH.

Most often overridden (with wpclsQueryInstanceFilter and
wpclsQueryInstanceType of WPFileSystem, which claim files for the
class):
wpAddFileTypePage: the Type page, the types of the file.
wpQueryAssociatedProgram: the program object that opens the file
in a view, and whether it matched by type or by name.
wpPrintPlainTextFile: prints the file as plain text.
wpPrintMetaFile, wpPrintPifFile: print it as a picture, metafile
or picture interchange format.
wpPrintPrinterSpecificFile: sends it unchanged to the printer.
wpPrintUnknownFile: prints a type no other print method handles.

Mostly called:
wpQueryAssociatedFileIcon: the icon taken from the associated
program.
wpSetAssociatedFileIcon: gives the file that icon.

A class with a view of its own overrides wpOpen of WPObject and
passes the other views on, so that associations still work.
:h1 res=20026.WPFolder
WPFolder is the folder: a file-system directory whose objects the
shell shows in icon, tree and details views. The class folders of
this designer, and the class tree that holds them, are folders too.

Place in the tree: parent WPFileSystem, ancestors WPObject and
SOMObject. Derived: WPDesktop, WPDrives, WPStartup, WPTemplates and
WPRootFolder. Interface file: wpfolder.sc; method list WPFOLDER.MTH.

Most often overridden:
wpAddFolderView1Page, wpAddFolderView2Page, wpAddFolderView3Page:
the View pages of the icon, tree and details views.
wpAddFolderIncludePage, wpAddFolderSortPage,
wpAddFolderBackgroundPage: the Include, Sort and Background pages.
wpAddToContent, wpDeleteFromContent: an object enters or leaves the
folder; call the parent.
wpPopulate: wakes the objects of the directory, or only folders.
wpclsQueryIconDataN, wpclsQueryIconN: further icons, such as that
of an open folder.

Mostly called:
wpQueryContent: the first, next or last awake object inside.
wpDeleteContents: deletes all contents, with confirmations.
wpQueryFldrFont, wpSetFldrFont: a view's font, such as "8.Helv".
wpQueryFldrAttr, wpSetFldrAttr: container styles of a view.
wpQueryFldrFlags, wpSetFldrFlags: state flags, such as populated.
wpSetFldrDetailsClass, wpSetFldrSortClass: the class whose fields
the details view shows and the sort uses (and their Query forms).
wpInitIconPosData, wpQueryIconPosition, wpStoreIconPosData,
wpFreeIconPosData, wpSetNextIconPos: icon positions.
wpclsQueryOpenFolders: walks the folders with an open view.
:h1 res=20027.WPDesktop
WPDesktop is the desktop: the folder that fills the screen and holds
everything else. Its settings add the Lockup pages, which lock the
system and keep it locked until the password is given.

Place in the tree: parent WPFolder, ancestors WPFileSystem, WPObject
and SOMObject; no class derives from it here. Interface file:
wpdesk.sc; method list WPDEKTOP.MTH.

Its methods:
wpAddDesktopLockup1Page: the first Lockup page, when the system
locks itself.
wpAddDesktopLockup2Page: the second, the picture shown while
locked.
wpAddDesktopLockup3Page: the third, the password.
wpIsCurrentDesktop: TRUE when this desktop is the one the shell
runs on.

A subclass overrides the Lockup page methods to replace a page or
leave it out, and of WPFolder's methods the view and background
pages. Code that acts on the desktop asks wpIsCurrentDesktop first,
to tell the desktop the shell runs on from any other.
:h1 res=20028.WPDrives
WPDrives is the Drives folder, which holds the disk objects, one
WPDisk per drive.

Place in the tree: parent WPFolder, ancestors WPFileSystem,
WPObject and SOMObject; no class derives from it here. Interface
file: wpdrives.sc.

It introduces no methods of its own; WPDRIVES.MTH holds only a
comment line. A class derived from it works through the methods of
WPFolder and WPObject:
wpPopulate: fills the folder with its objects.
wpQueryContent: walks the disk objects it holds.
wpAddFolderView1Page, wpAddFolderView3Page: the View pages of the
icon and details views.
wpDragOver: tells what may be dropped on the folder.
wpModifyPopupMenu, wpMenuItemSelected: menu items of its own.

For each disk object, wpQueryLogicalDrive (WPDisk) gives its drive
and wpQueryRootFolder its root folder. A class notebook filed here
is offered the methods of WPDrives, WPFolder, WPFileSystem, WPObject
and SOMObject.
:h1 res=20029.WPStartup
WPStartup is the startup folder: the shell opens the objects in it
when the system starts.

Place in the tree: parent WPFolder, ancestors WPFileSystem,
WPObject and SOMObject; no class derives from it here. Interface
file: wpstart.sc.

It introduces no methods of its own; WPSTRTUP.MTH holds only a
comment line. A class derived from it works through the methods of
WPFolder and WPObject:
wpAddToContent, wpDeleteFromContent: an object is put in or taken
out, and will or will not open at the next start.
wpDragOver: decides what may be dropped in; a shadow is the usual
way to start an object kept elsewhere.
wpAddFolderIncludePage, wpAddFolderSortPage: pages of the folder
that such a class may replace or leave out.
wpModifyPopupMenu, wpMenuItemSelected: menu items of its own.

A class notebook filed here is offered the methods of WPStartup,
WPFolder, WPFileSystem, WPObject and SOMObject.
:h1 res=20030.WPTemplates
WPTemplates is the templates folder: it holds a template of each
class, from which the user drags new objects.

Place in the tree: parent WPFolder, ancestors WPFileSystem,
WPObject and SOMObject; no class derives from it here. Interface
file: wptemps.sc.

It introduces no methods of its own; WPTEATES.MTH holds only a
comment line. The templates come from the classes themselves:
wpclsCreateDefaultTemplates (WPObject): makes the class's templates
in the templates folder; TRUE when the class made them itself.
wpclsQueryStyle (WPObject): a class whose default style has the
no-template flag gets no template.
wpCreateFromTemplate (WPObject): makes a new object from this
template in the given folder.
wpCopiedFromTemplate (WPObject): called on the new object, so that
it can finish its own set-up.

A class derived from WPTemplates overrides the folder's methods, such
as wpDragOver, wpAddToContent or wpModifyPopupMenu. A class
notebook filed here is offered the methods of WPTemplates,
WPFolder, WPFileSystem, WPObject and SOMObject.
:h1 res=20031.WPProgramFile
WPProgramFile is the program file: an executable file shown as an
object that starts it, with parameters, a working directory, a kind
of session and associations.

Place in the tree: parent WPFileSystem, ancestors WPObject and
SOMObject. Derived: WPCommandFile. Interface file: wppgmf.sc;
method list WPPRFILE.MTH. WPProgram, an abstract class, introduces
methods of the same names for program references.

Most often overridden:
wpAddProgramPage: the Program page, parameters and working
directory (the path is the file's own).
wpAddProgramSessionPage: the Session page, the kind of session.
wpAddProgramAssociationPage: the Association page, the file types
and names that the program opens.

Mostly called:
wpQueryProgDetails, wpSetProgDetails: executable, parameters,
directory, session; with a NULL record the size needed.
wpQueryAssociationType, wpSetAssociationType: associated file
types, separated by commas.
wpQueryAssociationFilter, wpSetAssociationFilter: associated file
name filters, separated by commas.

wpclsQueryInstanceFilter (WPFileSystem) decides which executable
files become objects of a derived class.
:h1 res=20032.JO
JO is the print job: a transient object for one job waiting in a
printer's queue.

Place in the tree: parent WPTransient, ancestors WPObject and
SOMObject; no class derives from it here. Interface file: jo.sc.

JO introduces no methods meant for subclasses; JO.MTH holds only a
comment line. The print objects create its objects themselves, as
jobs come and go, so a class derived from it would never be made by
them; file a notebook here only to study the methods offered.

Those methods, WPTransient's and WPObject's, are the ones a job has:
wpOpen: opens a view of the job.
wpFilterPopupMenu, wpModifyPopupMenu: its pop-up menu.
wpMenuItemSelected: carries out a chosen item.
wpQueryDetailsData: the fields of the details view.
wpInitData, wpUnInitData: its data for as long as it exists.

A job is never saved: it lasts only while the system runs. The
printer that holds it is a WPPrinter object.
:h1 res=20033.PORT
PORT is the printer port: a transient object for one output port to
which a printer can be connected.

Place in the tree: parent WPTransient, ancestors WPObject and
SOMObject; no class derives from it here. Interface file: port.sc.

PORT introduces no methods meant for subclasses; PORT.MTH holds only
a comment line. The print objects create its objects themselves, so
a class derived from it would never be made by them; file a notebook
here only to study the methods offered.

Those methods, WPTransient's and WPObject's, are the ones a port has:
wpOpen: opens a view, such as its settings.
wpAddSettingsPages: the pages of its settings notebook.
wpFilterPopupMenu, wpModifyPopupMenu: its pop-up menu.
wpMenuItemSelected: carries out a chosen item.
wpDragOver, wpDrop: direct manipulation with the port.
wpInitData, wpUnInitData: its data for as long as it exists.

A port is never saved as an object; it is made again each time it
is shown. See also PDR and QDR, the other print objects here.
:h1 res=20034.PDR
PDR is the printer driver: a transient object for one installed
printer driver that a printer can use.

Place in the tree: parent WPTransient, ancestors WPObject and
SOMObject; no class derives from it here. Interface file: pdr.sc.

PDR introduces no methods meant for subclasses; PDR.MTH holds only a
comment line. The print objects create its objects themselves, so
a class derived from it would never be made by them; file a notebook
here only to study the methods offered.

Those methods, WPTransient's and WPObject's, are the ones a printer
driver has:
wpOpen: opens a view, such as its settings.
wpAddSettingsPages: the pages of its settings notebook.
wpFilterPopupMenu, wpModifyPopupMenu: its pop-up menu.
wpMenuItemSelected: carries out a chosen item.
wpDragOver, wpDrop: direct manipulation with the driver.
wpInitData, wpUnInitData: its data for as long as it exists.

A printer driver object is never saved; it is made again each time
it is shown. See also PORT and QDR.
:h1 res=20035.QDR
QDR is the queue driver: a transient object for one queue driver,
the program that prepares the jobs of a print queue for the printer
driver.

Place in the tree: parent WPTransient, ancestors WPObject and
SOMObject; no class derives from it here. Interface file: qdr.sc.

QDR introduces no methods meant for subclasses; QDR.MTH holds only a
comment line. The print objects create its objects themselves, so
a class derived from it would never be made by them; file a notebook
here only to study the methods offered.

Those methods, WPTransient's and WPObject's, are the ones a queue
driver has:
wpOpen: opens a view, such as its settings.
wpAddSettingsPages: the pages of its settings notebook.
wpFilterPopupMenu, wpModifyPopupMenu: its pop-up menu.
wpMenuItemSelected: carries out a chosen item.
wpInitData, wpUnInitData: its data for as long as it exists.

A queue driver object is never saved; it is made again each time it
is shown. See also PORT and PDR.
:h1 res=20036.WPBitmap
WPBitmap is the bitmap file: a data file that holds a picture and
opens in the icon editor as a bitmap.

Place in the tree: parent WPDataFile, ancestors WPFileSystem,
WPObject and SOMObject; no class derives from it here. Interface
file: wpbitmap.sc.

It introduces no methods of its own; WPBITMAP.MTH holds only a
comment line. A class derived from it, for pictures of its own kind,
overrides the inherited methods:
wpclsQueryInstanceFilter, wpclsQueryInstanceType (WPFileSystem):
the file names and types that become objects of the class.
wpOpen (WPObject): opens a view of its own, passes the others on.
wpQueryAssociatedProgram (WPDataFile): the program that opens the
file in a view.
wpPrintMetaFile, wpPrintUnknownFile (WPDataFile): how the picture
is printed.
wpModifyPopupMenu, wpMenuItemSelected (WPObject): items of its own.

A class notebook filed here is offered the methods of WPBitmap,
WPDataFile, WPFileSystem, WPObject and SOMObject.
:h1 res=20037.WPCommandFile
WPCommandFile is the command file: a program file for command
(.CMD and .BAT) files, which the command processor runs.

Place in the tree: parent WPProgramFile, ancestors WPFileSystem,
WPObject and SOMObject; no class derives from it here. Interface
file: wpcmdf.sc.

It introduces no methods of its own; WPCOFILE.MTH holds only a
comment line. It has the program methods of WPProgramFile, and a
class derived from it most often overrides:
wpAddProgramPage: the Program page, parameters and directory.
wpAddProgramSessionPage: the kind of session the file runs in.
wpAddProgramAssociationPage: the file types and names it opens.
wpSetProgDetails, wpQueryProgDetails: program details, with a NULL
record for the size needed.
wpclsQueryInstanceFilter (WPFileSystem): the file names, such as
"*.CMD", that become objects of the class.

A class notebook filed here is offered the methods of WPCommandFile,
WPProgramFile, WPFileSystem, WPObject and SOMObject.
:h1 res=20038.WPIcon
WPIcon is the icon file: a data file that holds an icon and serves
as its own picture in the views that show it.

Place in the tree: parent WPDataFile, ancestors WPFileSystem,
WPObject and SOMObject; no class derives from it here. Interface
file: wpicon.sc.

It introduces no methods of its own; WPICON.MTH holds only a comment
line. A class derived from it overrides the inherited methods:
wpclsQueryInstanceFilter, wpclsQueryInstanceType (WPFileSystem):
the file names and types that become objects of the class.
wpQueryIconData, wpSetIconData (WPObject): describe and set where
the object's icon comes from; with NULL the size needed.
wpSetIcon (WPObject): an icon for as long as the object is awake.
wpOpen (WPObject): opens a view of its own, passes the others on.
wpModifyPopupMenu, wpMenuItemSelected (WPObject): items of its own.

A class notebook filed here is offered the methods of WPIcon,
WPDataFile, WPFileSystem, WPObject and SOMObject.
:h1 res=20039.WPPointer
WPPointer is the pointer file: a data file that holds a mouse
pointer.

Place in the tree: parent WPDataFile, ancestors WPFileSystem,
WPObject and SOMObject; no class derives from it here. Interface
file: wpptr.sc.

It introduces no methods of its own; WPPONTER.MTH holds only a
comment line. A class derived from it overrides the inherited
methods:
wpclsQueryInstanceFilter, wpclsQueryInstanceType (WPFileSystem):
the file names and types that become objects of the class.
wpQueryIconData (WPObject): where the object's icon comes from.
wpOpen (WPObject): opens a view of its own, passes the others on.
wpQueryAssociatedProgram (WPDataFile): the program that opens the
file in a view.
wpModifyPopupMenu, wpMenuItemSelected (WPObject): items of its own.

A class notebook filed here is offered the methods of WPPointer,
WPDataFile, WPFileSystem, WPObject and SOMObject.
:h1 res=20040.WPRootFolder
WPRootFolder is the root folder: the folder that stands for the root
directory of a drive and holds everything on it.

Place in the tree: parent WPFolder, ancestors WPFileSystem, WPObject
and SOMObject; no class derives from it here. Interface file:
wprootf.sc.

It introduces no methods of its own; WPROLDER.MTH holds only a
comment line. The disk object of the drive gives it with
wpQueryRootFolder (WPDisk), or NULL when the drive holds no readable
medium. A class derived from it works through the methods of
WPFolder and WPObject:
wpPopulate: wakes the objects of the directory, or only folders.
wpQueryContent: walks the awake objects inside.
wpAddFolderView1Page, wpAddFolderView2Page, wpAddFolderView3Page:
the View pages of the icon, tree and details views.
wpDragOver, wpDrop: what may be dropped on the drive, and how.
wpModifyPopupMenu, wpMenuItemSelected: menu items of its own.

A class notebook filed here is offered the methods of WPRootFolder,
WPFolder, WPFileSystem, WPObject and SOMObject.
:euserdoc.
