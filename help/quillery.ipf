.* library: Quillery.HLP (the class notebook: its overview, 10000, and its settings pages, 10000 + page number)
:userdoc.
:h1 res=10000.Class Notebook
A class notebook holds the definition of one SOM class, page by page,
and writes it as an OIDL file for the SOM compiler. Opening it (a
double click, Enter, or Open on its pop-up menu) opens its settings
notebook, whatever view is asked for; a class notebook in the
Templates folder opens nothing. Its title is its class name: naming
the class on the Class page renames the notebook.

File it in the class folder of its parent class in the Class Tree: the
folder's title is the parent class (Parent Class page), the folders
above it are the ancestors whose methods it may override (Methods page
2 of 2), and the parent's interface file comes from the include table
(Include page).

The twenty pages, by their tabs:
Compiler Options: "Compiler Options -- Page 1 of 3" (the SOM
compiler, its version, the output directory, the OIDL file name),
"Compiler Options -- Page 2 of 3" (the emitters) and
"Compiler Options -- Page 3 of 3" (the compiler's switches).
Include: "Include Section -- Page 1 of 1" (the interface files).
Class: "Class Section -- Page 1 of 3" (name, stems, prefixes),
"Class Section -- Page 2 of 3" (versions, bindings, class
initialization function) and "Class Section -- Page 3 of 3" (the
description).
Release Order: "Release Order Section -- Page 1 of 1".
Metaclass: "Metaclass Section -- Page 1 of 1".
Parent Class: "Parent Class Section -- Page 1 of 1".
Passthru: "Passthru Section -- Page 1 of 7" to
"Passthru Section -- Page 7 of 7" (lines for the *.H, *.PH, *.IH,
*.C, *.SC, *.PSC and *.CS2 files).
Data: "Data Section -- Page 1 of 1" (the instance variables).
Methods: "Methods Section -- Page 1 of 2" (the new methods) and
"Methods Section -- Page 2 of 2" (the overridden methods).
After them the General page holds the title. F1 on a page, or its Help
button, shows that page's help; F1 on the General page shows this
panel.

Its menu: Product Information, Compile, Open (Settings), Help, Create
another (a new, empty class notebook beside it), Copy..., Move... and
Delete.... It has no Create shadow...: a class notebook is never
linked.

Compile writes the OIDL file from the pages as they stand, also while
the settings notebook is open: into the output directory of
"Compiler Options -- Page 1 of 3", under its OIDL file name, in place
of the old file only once all of it is written. Then it starts the SOM
compiler, SC.EXE in the compiler directory, in a window of its own
that stays open until you close it. A missing class name, parent class
or parent filename is said in a message: the file is still written to
its end, but the compiler is not started.

Check is the program's command "classwright check PATH" (PATH the
notebook's DOS path, or --all FOLDER for every notebook of a folder
tree): it reads the pages as Compile does, writes nothing, and tells
each problem that a compile would meet with the page that mends it:
names that are no C identifier or are a word of C or SOM, names given
twice, the release order against the new methods and variables, the
overrides against the ancestors' method-list files, the parent's and
the metaclass's interface files, and a release order that breaks the
class as last compiled (the OIDL file in the output directory).
"classwright compile PATH" checks first and compiles only a notebook
without errors; Compile on the menu does not check.

The notebook's files:
Page files: each page is kept in a hidden file named after the
notebook's ID, five digits, and the page number: 04718P05.NBK is
page 5. They lie in the notebook directory, C:\ for a new notebook;
a new output directory on "Compiler Options -- Page 1 of 3" moves
them there. A page's file is written when the settings notebook
closes, for each page that was shown; a page without a file shows the
settings of a new notebook.
The OIDL file: written by Compile alone, in the output directory.
The method-list file: naming the class makes the class's method-list
file in the directory in which WPOBJECT.MTH was found (such as
C:\SOM), named after the class (its first four and last four
characters when the name is longer than eight); a new class name
renames it. It carries the methods of "Methods Section -- Page 1 of 2"
to the notebooks of derived classes and is written again with that
page's file.
Copy... makes a notebook with a new ID and a copy of each page file;
the copy holds no objects. A notebook made from its template starts
with a new ID and the pages of a new notebook. Delete... asks first
(title "CONFIRM CLASS NOTEBOOK DELETE", No the default answer), then
removes the notebook with its page files and its method-list file; the
OIDL file and what the compiler made from it stay.
:h1 res=10001.Compiler Options -- Page 1 of 3
Where the SOM compiler is, which SOM version it is, where the output
goes and what the OIDL file is called. A field is taken when you leave
it; "Compile" on the notebook's pop-up menu uses it from then on, even
before the settings notebook is closed.

SOM compiler: the directory that holds SC.EXE (default c:\). It must
be an existing directory, otherwise the computer beeps and the field
shows the stored directory again. V1.0 and V2.0 choose the SOM version:
it picks the emitter group of page 2, and with V1.0 only the compiler
gets the -a option of page 3.

Include: the value of SMINCLUDE for the compiler run (default c:\).
Taken as typed, also when empty; it is not checked.

Output: where the OIDL file and the compiler's output go (option -d).
It must exist (beep otherwise). The notebook's twenty hidden page files
live here too: a new output directory moves them to it. The OIDL file
and other files in the old directory are not moved.

Generated OIDL filename (required): a name without a period gets
".csc", so counter becomes counter.csc; counter.oidl stays as typed.

Comment buffer size and String space (options -C and -S, default
32767): digits 0 to 9 only; any other character beeps and puts the
stored value back.

An empty field (other than Include) keeps the stored value. A directory
of exactly three characters such as c:\ is joined to a name directly,
any other with one backslash, so type d:\out rather than d:\out\.

Compile writes the OIDL file, then runs a command such as this one in
a maximised window that stays open until you close it:
/c SET SMINCLUDE=c:\ & c:\SC.EXE  -C 32767 -S 32767 -s "C;H;IH;DEF;" -a ibmc -d c: -i c:\counter.csc & echo Compilation complete.
With the output directory d:\out it ends -d d:\out -i d:\out\counter.csc.
The compiler's own errors show only in that window.

Compile stops with one of these (title "Compilation error."):
"Unable to invoke the SOM compiler. Check that an OIDL filename has been entered on the first page of the settings notebook."
"Unable to invoke the SOM compiler. Check that program SC.EXE is in the directory specified on the first page of the settings notebook."
"Unable to invoke the SOM compiler. Close any compilation windows which may still be open."
or, title "Disk error.", when the OIDL file cannot be written:
"Unable to write to the disk specified in the output directory.  Compilation aborted."
When the page file cannot be written as the notebook closes:
"Unable to write Compiler Options Page 1 to disk." (title "Disk error.")
:h1 res=10002.Compiler Options -- Page 2 of 3
The emitters: which files the SOM compiler makes from the OIDL file,
in two groups, "SOM V1.0" and "SOM V2.0". Only the group of the version
chosen on page 1 can be changed; the page enables it each time it
comes to the front. The other group keeps its boxes but is not used.

SOM V1.0: *.C 'C' stub file, *.H public include file, *.IH
implementation header, *.PH private methods, *.DEF DLL definition,
*.SC language-neutral class definition, *.PSC language-neutral private
methods, *.CS2 "pretty printed" form of the *.CSC file.

SOM V2.0: *.C, *.H, *.IH and *.DEF as above, *.XC 'C++' stub file,
*.XH and *.XIH the C++ public include file and implementation header,
*.IR interface repository.

A new notebook chooses *.C, *.H, *.IH and *.DEF in both groups.

The chosen boxes of the active group become the compiler's -s option,
in the order shown, each followed by a semicolon. The default gives
-s "C;H;IH;DEF;"
and SOM V2.0 with *.XC added gives
-s "C;H;IH;XC;DEF;"

Each group keeps at least one emitter: clearing the last chosen box of
a group beeps and leaves it chosen. Clearing a box of one group never
looks at the other group.

Text on a Passthru page reaches the compiler's output only in a file
that an emitter chosen here makes: the *.H passthru needs *.H, the
*.PH, *.SC, *.PSC and *.CS2 passthrus need the V1.0 emitters of the
same names.

When the page file cannot be written as the notebook closes:
"Unable to write Compiler Options Page 2 to disk." (title "Disk error.")
:h1 res=10003.Compiler Options -- Page 3 of 3
Four switches of the SOM compiler run. A click is taken at once;
nothing on this page is refused.

Suppress warning messages: adds the option -w. Off for a new notebook.

Verify all release-order entries: adds -r, which has the compiler
check the release order written from the page
"Release Order Section -- Page 1 of 1". Off for a new notebook.

Display version: adds -V; the compiler shows its version in the
compilation window. Off for a new notebook.

Generate IBM C Set/2 pragmas (on for a new notebook): with SOM V1.0
chosen on page 1 the compiler gets -a ibmc when the box is set and
-a cl386 when it is clear. With SOM V2.0 no -a option is given,
whatever the box shows.

The switches follow the emitter list, in the order -w, -r, -V, -a.
With all four set and SOM V1.0 the options read:
-C 32767 -S 32767 -s "C;H;IH;DEF;" -w -r -V -a ibmc -d c: -i c:\counter.csc
With the same boxes and SOM V2.0:
-C 32767 -S 32767 -s "C;H;IH;DEF;" -w -r -V -d c: -i c:\counter.csc

When the page file cannot be written as the notebook closes:
"Unable to write Compiler Options Page 3 to disk." (title "Disk error.")
:h1 res=10004.Include Section -- Page 1 of 1
The interface files (*.SC) that the OIDL file includes, in this order:
the parent class's (required), the metaclass's, then the ancestors'.

Parent filename: the parent's interface file, written under the banner
"# Include parent's class interface file." as
include <wpfolder.sc>
When the notebook lies in the folder of a class that the include table
INCLUDE.WPS lists, the page takes the file name from the table each
time it is loaded, over what was typed. The table is read from the
directory in which WPOBJECT.MTH was found (the current directory, then
PATH).

Metaclass filename (optional): written the same way under
"# Include metaclass interface file.".

In both fields a name without a period gets ".SC" (wpfolder becomes
wpfolder.SC; wpfolder.sc stays). Leaving a field empty keeps the
stored name: to change a name, type the new one.

Ancestor filename, Add: adds the typed name, with ".SC" when it has no
period, at the bottom of the list and empties the field. Enter does
the same, Add being the default button. Delete removes the name
selected in the list. The list, from the top ("Root") down, gives one
include <...> line per name under the banner
"# Include ancestor interface file(s).". It holds at most 1023 names.

Refused, with title "Entry error." or "Overflow error.":
"You must first enter an ancestor filename."
"You have entered the maximum number of ancestor filenames allowed."
(the typed name is dropped)
"You must first select an ancestor filename from the list box."

Compile without a parent filename shows (title "Compilation error."):
"Unable to complete compilation. No parent class file is specified in the Include Section."
The OIDL file is still written to its end, but the compiler is not
started.

When the page file cannot be written as the notebook closes:
"Unable to write Include Section Page 1 to disk." (title "Disk error.")
:h1 res=10005.Class Section -- Page 1 of 3
The name of the new class, its file stems and its prefix. Every field
is taken as typed when you leave it, also when empty; nothing on this
page is refused.

Class name (required): begins the class statement:
class:Counter,
Naming the class also makes it the notebook's title and gives the class
its method-list file in the directory in which WPOBJECT.MTH was found.
The file is named after the class: the name itself when it has at most
eight characters, else its first four and last four (MyFancyFolder
gives MyFalder.MTH). It carries the methods of the page
"Methods Section -- Page 1 of 2" to the notebooks of derived classes.
Renaming the class renames the file; a name with the same short form
(MYFOLDER for MyFolder) touches no file. An empty class name changes
neither title nor file.

File stem and External stem: written as
file stem = counter,
external stem = counter,
when not empty. If you enter the class name field while both stems
are empty and "Compiler Options -- Page 1 of 3" has been opened, both
are proposed from the OIDL file name: counter.csc gives counter.

Prefixes: choose None, Function prefix or External prefix. Only the
chosen prefix can be edited and only it is written, when not empty:
function prefix = cnt_,
or, with External prefix chosen,
external prefix = cnt_,
Choosing None empties both prefix fields.

The class statement goes on with the class prefix of the Methods
pages, the versions and class init function of page 2, and ends with
global; or local; (page 2).

Compile without a class name shows (title "Compilation error."):
"Unable to complete compilation. No class name is specified in the Class Section."
and does not start the compiler.

When the page file cannot be written as the notebook closes:
"Unable to write Class Section Page 1 to disk." (title "Disk error.")
:h1 res=10006.Class Section -- Page 2 of 3
The version of the class, its link bindings context and its class
initialization function, all part of the class statement.

Major version number and Minor version number (1 and 1 for a new
notebook): written as
major version = 1,
minor version = 1,
Digits 0 to 9 only: any other character beeps and the field shows the
stored number again. Leaving a field empty keeps the stored number.

Link Bindings Context: the choice ends the class statement. Global,
the choice of a new notebook, writes
global;
and Local writes
local;
It tells the compiler whether the emitted files include the binding
files of other classes with #include <...> (global) or #include "..."
(local). A click is taken at once.

Class Initialization Function: the name of a function of yours that
SOM calls to initialize the class object. Written as
classinit = CounterClassInit,
Taken as typed; an empty field removes it from the class statement.

When the page file cannot be written as the notebook closes:
"Unable to write Class Section Page 2 to disk." (title "Disk error.")
:h1 res=10007.Class Section -- Page 3 of 3
A description of the class, optional: up to 4095 characters, with as
many lines as you like. It is taken when you leave the field.

It is written right after the class statement as a comment of its own
lines:
/*
A counter that counts up from zero.
*/

The text goes into the OIDL file exactly as typed; nothing is escaped.
A "*/" in it ends the comment early and the rest becomes OIDL text that
the compiler will reject, so leave it out. An empty description writes
no comment.

The Metaclass and Parent Class pages and each data item and method
have description fields of their own, written the same way.

When the page file cannot be written as the notebook closes:
"Unable to write Class Section Page 3 to disk." (title "Disk error.")
:h1 res=10008.Release Order Section -- Page 1 of 1
The release order: the order in which the class's new methods and
instance variables are released, so that later versions of the class
stay compatible.

Methods: the methods of "Methods Section -- Page 1 of 2" that are not
yet in the release order. Non-internal instance data: the variables of
"Data Section -- Page 1 of 1" that are not yet in it; internal
variables are listed too. Entries beginning with "--" are comments and
are not listed. Both lists are brought up to date each time the page
comes to the front.

They show derived names: the text after the first blank of the type
and name, less one leading asterisk. void setSize gives setSize,
char *getName gives getName, but unsigned long count gives long count.

Add (or a double click) moves the selected method or variable to the
end of the Release Order list as "(Method) setSize" or "(Data) count".
A method selected in one list clears the selection in the other.
Remove (or a double click in the Release Order list) takes the
selected entry out and offers it again. Entries keep their order.
Written as
release order: setSize, count;

The list is not changed by the other pages: after deleting or renaming
a method or variable, remove its old entry here. At most 20480 entries.

Refused, with title "Entry error." or "Overflow error.":
"You must first select either a data item or method from the list boxes to add to the release order."
"You have entered the maximum number of release order entries allowed."
"You must first select an item from the release order list box."

When the page file cannot be written as the notebook closes:
"Unable to write Release Order Section Page 1 to disk." (title "Disk error.")
:h1 res=10009.Metaclass Section -- Page 1 of 1
The metaclass of the new class, optional: the class whose instance the
new class object is, for example one that adds class methods or class
data.

Metaclass name: up to 511 characters. Written under the banner
"# METACLASS SECTION." as
metaclass:M_Counter;

Description: up to 4095 characters, with its lines. Written below the
metaclass line as a comment:
/*
The class of Counter.
*/

Each field is taken when you leave it; an empty field clears the
stored text. Without a name no metaclass section is written, and the
description is then left out too. Nothing on this page is refused.

The metaclass's interface file is named separately, as Metaclass
filename on "Include Section -- Page 1 of 1"; this page does not fill
it in.

When the page file cannot be written as the notebook closes:
"Unable to write Metaclass Section Page 1 to disk." (title "Disk error.")
:h1 res=10010.Parent Class Section -- Page 1 of 1
The parent class of the new class, required.

Parent class name: when the page is loaded it shows the title of the
folder that holds the notebook: a notebook filed in the class folder
WPFolder shows WPFolder. Written under the banner
"# PARENT CLASS SECTION." as
parent:WPFolder;

You may change the name: the change is used by Compile while the
settings notebook stays open, and is written to the page file, but the
next time the page is loaded the folder's title is taken again. To give
the class another parent, move the notebook into that class's folder.
The same folders decide the ancestors whose methods the page
"Methods Section -- Page 2 of 2" offers for overriding, and the
parent's interface file that "Include Section -- Page 1 of 1" looks up.

Description: up to 4095 characters, written below the parent line as
/*
...
*/

Each field is taken when you leave it; an empty field clears the
stored text. The name holds up to 511 characters.

Compile without a parent class name shows (title "Compilation error."):
"Unable to complete compilation. No parent class is specified in the parent class section."
and does not start the compiler.

When the page file cannot be written as the notebook closes:
"Unable to write Parent Class Section Page 1 to disk." (title "Disk error.")
:h1 res=10011.Passthru Section -- Page 1 of 7
Lines that the SOM compiler passes unchanged into the public include
file (*.H) of the class: the file that users of the class include.
Typical content: #include lines, types and constants that callers of
the class need.

Precede #includes in binding file (the choice of a new notebook): the
lines go before the #include lines of the file. Follow #includes in
binding file: they go after them. A click is taken at once; with
neither button set the lines go after.

The text: up to 10239 characters, with its lines, taken when you leave
the field. When it is not empty it is written under the banner
"# PASSTHRU *.H SECTION." as these lines, the text between two
empty lines:
passthru: C.H, before;

#include <os2.h>

endpassthru;
(after instead of before with Follow). An empty line also parts the
banner from the passthru line, and the endpassthru line from what
follows. An empty text writes no section.

The text goes into the OIDL file exactly as typed. It reaches the *.H
file only when the *.H emitter is chosen on the page
"Compiler Options -- Page 2 of 3". Nothing on this page is refused.

When the page file cannot be written as the notebook closes:
"Unable to write Passthru Section Page 1 to disk." (title "Disk error.")
:h1 res=10012.Passthru Section -- Page 2 of 7
Lines that the SOM compiler passes unchanged into the private methods
file (*.PH) of the class: declarations meant for the class's own
implementation and its friends, not for every user of the class.

Precede #includes in binding file (the choice of a new notebook): the
lines go before the #include lines of the file. Follow #includes in
binding file: they go after them. A click is taken at once; with
neither button set the lines go after.

The text: up to 10239 characters, with its lines, taken when you leave
the field. When it is not empty it is written under the banner
"# PASSTHRU *.PH SECTION." as these lines, the text between two
empty lines:
passthru: C.PH, before;

#define COUNTER_LIMIT 100

endpassthru;
(after instead of before with Follow). An empty line also parts the
banner from the passthru line, and the endpassthru line from what
follows. An empty text writes no section.

The text goes into the OIDL file exactly as typed. It reaches a *.PH
file only when the *.PH emitter of the SOM V1.0 group is chosen on
"Compiler Options -- Page 2 of 3"; SOM V2.0 has no *.PH emitter.
Nothing on this page is refused.

When the page file cannot be written as the notebook closes:
"Unable to write Passthru Section Page 2 to disk." (title "Disk error.")
:h1 res=10013.Passthru Section -- Page 3 of 7
Lines that the SOM compiler passes unchanged into the implementation
header (*.IH) of the class: the file that the class's implementation
includes. Typical content: the INCL_ defines and #include lines that
the method bodies need.

Precede #includes in binding file (the choice of a new notebook): the
lines go before the #include lines of the file. Follow #includes in
binding file: they go after them. A click is taken at once; with
neither button set the lines go after.

The text: up to 10239 characters, with its lines, taken when you leave
the field. When it is not empty it is written under the banner
"# PASSTHRU *.IH SECTION." as these lines, the text between two
empty lines:
passthru: C.IH, before;

#define INCL_WIN
#include <os2.h>

endpassthru;
(after instead of before with Follow). An empty line also parts the
banner from the passthru line, and the endpassthru line from what
follows. An empty text writes no section.

The text goes into the OIDL file exactly as typed. It reaches the *.IH
file only when the *.IH emitter is chosen on the page
"Compiler Options -- Page 2 of 3". Nothing on this page is refused.

When the page file cannot be written as the notebook closes:
"Unable to write Passthru Section Page 3 to disk." (title "Disk error.")
:h1 res=10014.Passthru Section -- Page 4 of 7
Lines that the SOM compiler passes unchanged into the C stub file (*.C)
of the class: the source file in which you write the method bodies.
Typical content: #include lines, static data and helper functions of
the implementation.

Precede #includes in binding file (the choice of a new notebook): the
lines go before the #include lines of the file. Follow #includes in
binding file: they go after them. A click is taken at once; with
neither button set the lines go after.

The text: up to 10239 characters, with its lines, taken when you leave
the field. When it is not empty it is written under the banner
"# PASSTHRU *.C SECTION." as these lines, the text between two
empty lines:
passthru: C.C, after;

static ULONG ulCounters = 0;

endpassthru;
(before instead of after with Precede). An empty line also parts the
banner from the passthru line, and the endpassthru line from what
follows. An empty text writes no section.

The text goes into the OIDL file exactly as typed. It reaches the *.C
file only when the *.C emitter is chosen on the page
"Compiler Options -- Page 2 of 3". Nothing on this page is refused.

When the page file cannot be written as the notebook closes:
"Unable to write Passthru Section Page 4 to disk." (title "Disk error.")
:h1 res=10015.Passthru Section -- Page 5 of 7
Lines that the SOM compiler passes unchanged into the language-neutral
class definition (*.SC) of the class: the interface file that the
OIDL files of derived classes include (see the page
"Include Section -- Page 1 of 1").

Precede #includes in binding file (the choice of a new notebook): the
lines go before the #include lines of the file. Follow #includes in
binding file: they go after them. A click is taken at once; with
neither button set the lines go after.

The text: up to 10239 characters, with its lines, taken when you leave
the field. When it is not empty it is written under the banner
"# PASSTHRU *.SC SECTION." as these lines, the text between two
empty lines:
passthru: C.SC, before;

# Counter class, version 1.1

endpassthru;
(after instead of before with Follow). An empty line also parts the
banner from the passthru line, and the endpassthru line from what
follows. An empty text writes no section.

The text goes into the OIDL file exactly as typed. It reaches a *.SC
file only when the *.SC emitter of the SOM V1.0 group is chosen on
"Compiler Options -- Page 2 of 3"; SOM V2.0 has no *.SC emitter.
Nothing on this page is refused.

When the page file cannot be written as the notebook closes:
"Unable to write Passthru Section Page 5 to disk." (title "Disk error.")
:h1 res=10016.Passthru Section -- Page 6 of 7
Lines that the SOM compiler passes unchanged into the language-neutral
private methods file (*.PSC) of the class: the private counterpart of
the *.SC file.

Precede #includes in binding file (the choice of a new notebook): the
lines go before the #include lines of the file. Follow #includes in
binding file: they go after them. A click is taken at once; with
neither button set the lines go after.

The text: up to 10239 characters, with its lines, taken when you leave
the field. When it is not empty it is written under the banner
"# PASSTHRU *.PSC SECTION." as these lines, the text between two
empty lines:
passthru: C.PSC, before;

# Private methods of Counter

endpassthru;
(after instead of before with Follow). An empty line also parts the
banner from the passthru line, and the endpassthru line from what
follows. An empty text writes no section.

The text goes into the OIDL file exactly as typed. It reaches a *.PSC
file only when the *.PSC emitter of the SOM V1.0 group is chosen on
"Compiler Options -- Page 2 of 3"; SOM V2.0 has no *.PSC emitter.
Nothing on this page is refused.

When the page file cannot be written as the notebook closes:
"Unable to write Passthru Section Page 6 to disk." (title "Disk error.")
:h1 res=10017.Passthru Section -- Page 7 of 7
Lines that the SOM compiler passes unchanged into the "pretty printed"
form of the class definition (*.CS2): a tidied copy of the OIDL file.

Precede #includes in binding file (the choice of a new notebook): the
lines go before the #include lines of the file. Follow #includes in
binding file: they go after them. A click is taken at once; with
neither button set the lines go after.

The text: up to 10239 characters, with its lines, taken when you leave
the field. When it is not empty it is written under the banner
"# PASSTHRU *.CS2 SECTION." as these lines, the text between two
empty lines:
passthru: C.CS2, before;

# Designed with the class notebook

endpassthru;
(after instead of before with Follow). An empty line also parts the
banner from the passthru line, and the endpassthru line from what
follows. An empty text writes no section.

The text goes into the OIDL file exactly as typed. It reaches a *.CS2
file only when the *.CS2 emitter of the SOM V1.0 group is chosen on
"Compiler Options -- Page 2 of 3"; SOM V2.0 has no *.CS2 emitter.
Nothing on this page is refused.

When the page file cannot be written as the notebook closes:
"Unable to write Passthru Section Page 7 to disk." (title "Disk error.")
:h1 res=10018.Data Section -- Page 1 of 1
The instance variables of the class. Only Add and Delete change the
Variable list; typing and clicking in the other controls change
nothing until you press Add.

Instance variable type & name: the C declaration without its
semicolon, e.g. int count (up to 511 characters).
Internal (the choice of a new entry), Private or Public: the kind of
the variable, which decides who may use it by name:
Internal: only the class's own code (its method bodies) sees the
variable.
Private: the private binding (*.PH) gets an access macro for it, for
the class and its friends, the code that includes that file.
Public: the public binding (*.H) gets an access macro for it, for
every client of the class.
Class: the variable belongs to the class object (the class's implicit
metaclass), not to each object: there is one of it for all the
instances.
Description: up to 4095 characters.

Add (or Enter) appends the variable to the end of the list and clears
the controls; the same text may be added twice. Selecting a variable
in the list shows it in the controls; Add then appends a changed copy.
To change a variable, add the copy and delete the old one. Delete
removes the selected variable. Clear empties the controls and sets
Internal; the list is not touched. At most 10239 variables.

Written, in list order, under the banner "# DATA SECTION." as
data:

int count, private;

with the modifiers internal, private, public, class as chosen (in this
order), each variable followed by its description, when it has one, as
a /* ... */ comment and an empty line.
Variables appear on "Release Order Section -- Page 1 of 1" by their
derived names.

Refused, with title "Entry error." or "Overflow error.":
"You must first enter an instance variable type and name."
"You have entered the maximum number of instance variables allowed."
"You must first select an instance variable from the list box."

When the page file cannot be written as the notebook closes:
"Unable to write Data Section Page 1 to disk." (title "Disk error.")
:h1 res=10019.Methods Section -- Page 1 of 2
The methods that the class introduces. Only Add and Delete change the
New method list.

New method type & name: return type and name, e.g. void setSize (up
to 511 characters). New method parameters: the parameter list without
parentheses, e.g. ULONG cx, ULONG cy (up to 4095 characters).
Description: up to 4095 characters. The pairs Public/Private,
Method/Procedure and Offset/Name lookup and the box Class give the
modifiers; a new entry starts as Public, Method, Offset. What they
tell the SOM compiler:
Public: the method is declared in the public binding (*.H) for every
client; Private: only in the private binding (*.PH), for the class
and its friends.
Method: a method proper, called on an object through the method table
of its class, so that a derived class may override it. Procedure: a
plain function of the class, called directly and not dispatched; it
cannot be overridden.
Offset: a call goes through a fixed slot of the method table, the
slot that the release order keeps for the method (see
"Release Order Section -- Page 1 of 1"). Name lookup: the method is
found by its name when the call is made, at run time; slower, but
the caller need not know the slot.
Class: a method of the class object (the class's implicit metaclass)
rather than of its instances.

Class enables Prefix: the class prefix of the notebook, shared with
"Methods Section -- Page 2 of 2" and written in the class statement as
class prefix = cnt_,
A class method needs a prefix. The prefix is kept with the notebook,
up to 255 characters.

Add (or Enter) appends the method and clears the controls; any text is
accepted, also twice. Selecting a method shows it in the controls; Add
then appends a changed copy, so to change a method add the copy and
delete the old one. Delete removes the selected method; Clear empties
the controls. At most 10240 methods.

Written under the banner "# METHODS SECTION." as
methods:

void setSize(ULONG cx, ULONG cy), public, method, offset;

with the modifiers public, private, method, procedure, offset, name
lookup, class as chosen (in this order), and the description, when
there is one, as a /* ... */ comment and an empty line.
A type & name beginning with "--" is a comment entry: written like the
others, but not put in the release order. When the notebook closes,
the class's method-list file (see "Class Section -- Page 1 of 3") is
refreshed from this list, comment entries included: in the notebooks
of derived classes, "Methods Section -- Page 2 of 2" lists such an
entry among the known parent methods as it is, and Add refuses it
with "This is a comment and may not be overridden!".

Refused, with title "Entry error." or "Overflow error.":
"When creating a class method, you MUST include a class prefix!  Please enter a class prefix and retry."
"You must first enter a new method type and name."
"You have entered the maximum number of new methods allowed."
"You must first select a method from the list box."

When the page file cannot be written as the notebook closes:
"Unable to write Methods Section Page 1 to disk." (title "Disk error.")
:h1 res=10020.Methods Section -- Page 2 of 2
The methods of the ancestor classes that the class overrides.

Known parent methods: the methods that the ancestors list in their
method-list files, nearest ancestor first and SOMObject's last, less
those already overridden (names compared ignoring case). The ancestors
are the classes whose folders hold the notebook. The files are read
when this page is first shown after the settings notebook opens, so
changes to them show the next time. A missing file only shortens the
list.

An entry of the known list beginning with "--" is a comment of the
ancestor's method list: it is listed like the methods, but Add refuses
it.

Public/Private and Class give the modifiers. A method taken from the
known list starts with what the ancestor's method-list file (in the
directory of WPOBJECT.MTH, such as C:\SOM) says of it: selecting it
empties Overridden method name and shows the ancestor's description
and its Public, Private and Class settings, which you may change. A
method of a system class (the files of C:\SOM) starts with Public and
Private both clear, since its own class declares who sees it, and with
Class set only for a class method such as wpclsQueryTitle (which then
needs a class prefix); they are written as
override wpInitData;
override wpclsQueryTitle, class;
A method of a class made with a notebook starts as that notebook's
"Methods Section -- Page 1 of 2" gave it. Add (or a double click on
the known method) then overrides it and it leaves the known list.

A name typed into Overridden method name is used as typed, without
checks, with the settings that the controls show: a new entry starts
as Public, with Class clear and no description, as the controls stand
when the page opens and after Add, Delete and Clear. Class enables
Prefix, the class prefix shared with "Methods Section -- Page 1 of 2".
Add is not the default button.

Selecting an overridden method shows it; Add then appends a copy.
Delete removes the selected one and offers it again among the known
methods. Clear removes both selections and empties the controls. At
most 10240 overrides. Written in the methods section, after the new
methods, as
override wpInitData, public;

with the modifiers public, private, class as chosen, and the
description, when there is one, as a /* ... */ comment and an empty
line.

Refused, with title "Entry error." or "Overflow error.":
"When overriding a class method, you MUST include a class prefix!  Please enter a class prefix and retry."
"You must first either enter an overridden method name or select a method from the known parent methods."
"This is a comment and may not be overridden!"
(a known entry beginning with "--")
"You have overridden the maximum number of methods allowed."
"You must first select a method from the list box."

When the page file cannot be written as the notebook closes:
"Unable to write Methods Section Page 2 to disk." (title "Disk error.")
:euserdoc.
