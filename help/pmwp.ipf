.* library: PMWP.HLP (the shell's own objects: a panel by class, the keys, the help window)
:userdoc.
:h1 res=30001.Object
An object is anything that the desktop shows with an icon and a title:
a folder, a file, a shadow, a class notebook. Every object lives in a
folder, under a name on the disk that is its title.

The pop-up menu (right mouse button, Shift+F10 or the menu key on the
selected object) offers what the object can do:

Open: the object's views. Settings opens its settings notebook; a
folder also opens as an icon view, a tree view or a details view.
Help: the help of the object under the menu: for the shell's own
objects the panel of their kind, such as this one; a class notebook, a
class tree or a class folder shows the help that its class library
gives it.
Create another: a new object of the same kind in the same folder.
Copy...: a copy in the folder that you name; it gets a free title
there, such as "Notes:1" beside "Notes".
Move...: the object goes to the folder that you name; its shadows
follow it.
Create shadow...: a shadow of the object in the folder that you name
(not on objects that cannot be linked, such as class notebooks and
class folders, nor on a class tree, whose menu leaves it out).
Delete...: the object goes, after you confirm it.

Objects that the shell stands on (a drive's root folder, the desktop,
its Templates folder) cannot be deleted, moved or renamed; their menus
leave those items out.

Settings: the General page holds the title. Type a new one and leave
the field to rename the object. A title can hold any character but
< > " | ? * \ / and control characters, at most 255 of them; two
objects of one folder cannot have the same title, whatever the letter
case. A title that cannot be taken is explained in a message and the
field shows the old title again.
:h1 res=30002.Abstract object
An abstract object is no file or directory of its own. Here the shadows
are the abstract objects: each stands for another object.

Its menu and its settings notebook are those of every object; see the
help of objects for what each item does.
:h1 res=30003.Shadow
A shadow stands for another object, somewhere else on the same drive.
Its title is its own and may differ from the object's; on the disk a
shadow is a symbolic link to the object.

When the object moves or is renamed, its shadows keep leading to it;
when it is deleted, its shadows go with it. Deleting a shadow deletes
only the shadow, never the object.

Create shadow... on the pop-up menu of an object makes a new shadow of
it in the folder that you name; Create shadow... on a shadow makes
another shadow of the same object. Dragging an object with Ctrl+Shift
makes a shadow of it where it is dropped.

Not every object can have shadows. Class notebooks and class folders
are never linked: their menus leave Create shadow... out, a drag with
Ctrl+Shift cannot drop them, and no shadow of them is made. A class
folder takes only class notebooks, moved or copied into it. A class
tree's menu leaves Create shadow... out too, but a drag of it with
Ctrl+Shift makes its shadow.
:h1 res=30004.File system object
A file system object is a file or a directory of the drive: its title is
its name on the disk, and renaming the object renames the file. A ':'
of a title is written as '!' on the disk, since no DOS name can hold
it.

Settings: the File pages show the real name (the full DOS path), the
dates of the last write, the last access and the creation, and the
attributes read-only, hidden, system and archived. A hidden object is
left out of folder views unless the folder's Include page shows
hidden files.
:h1 res=30005.Data file
A data file is a plain file of the drive, such as a text or an OIDL
file. Every file that the shell does not know otherwise is a data file.
Opening it (a double click, or Enter on it) opens its settings notebook.
A class notebook's Compile writes its OIDL file as a data file beside
the notebook's page files.

Its menu: Open, Help, Create another (a new empty file), Copy..., Move...,
Create shadow... and Delete...; see the help of objects for each.

Settings: the General page (the title, which is the file's name) and the
three File pages (real name, dates, attributes).
:h1 res=30006.Folder
A folder holds objects; on the disk it is a directory. The desktop is
the folder C:\DESKTOP; its Templates folder holds templates, objects
that make new objects: drag one into a folder and a new object like it
is made there.

A folder opens in three views:
Icon view: the objects as icons, sorted by title (numbers in their
natural order, "Item 2" before "Item 10"). A title too long for its
place shows whole in a tool tip.
Tree view: the folders inside, as a tree that opens level by level.
Details view: one line per object with its icon, title, class, size,
the date and time of its last write, and its attributes (R read-only,
H hidden, S system, A archived).

The folder's pop-up menu also has Find... (selects the objects whose
titles hold a text), Select all, Sort and Arrange (the objects in title
order again) and Refresh now (the view shows the disk anew).

Objects are dragged between folders with the mouse: a drag moves (to
another drive it copies), Ctrl copies, Shift moves, Ctrl+Shift makes a
shadow.

Settings: besides the General and File pages, the View pages choose the
font of each view ("10.Helv"), the Include page whether hidden files
show, and the Sort page whether the views keep the objects sorted by
title.
:h1 res=30010.Keys
In folder views:
Enter opens the selected object.
Delete deletes the selected objects, after you confirm it.
F2 renames the selected object in place: type the new title, Enter
takes it, Escape keeps the old one.
Shift+F10, or the menu key, shows the pop-up menu of the selected
object (of the folder when nothing is selected).
F1 shows the help of the selected object (of the folder when nothing is
selected).

In settings notebooks and dialogs:
F1 shows the help of the page, or of the object when the page has none.
Tab moves from field to field; a field is taken when you leave it.
Escape closes a dialog without taking what it holds.
:h1 res=30011.Using help
The help window shows one panel at a time. The list beside it holds
every panel of the same help library: click one to read it.

F1 shows the help of whatever has the focus; Help on a pop-up menu shows
the help of the object under the menu.
:euserdoc.
