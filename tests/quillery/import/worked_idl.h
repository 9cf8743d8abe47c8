// The worked IDL examples of the SOM IDL notes (a skeleton and sections 6.1 to 6.3), as the
// notes give them: what hand-written Workplace Shell IDL looks like. The reader's tests read
// them, and the IDL reader's fuzzer starts from them.
#pragma once

// The skeleton of section 1: Foo, a WPFolder subclass with a forward-declared metaclass.
inline const char* const kSkeletonIdl = R"idl(#ifndef foo_idl
#define foo_idl
#include <wpfolder.idl>

interface M_Foo;                       // forward reference to the metaclass

interface Foo : WPFolder
{
    // new instance methods here
#ifdef __SOMIDL__
    implementation
    {
        // modifiers, passthrus, instance variables, overrides
        metaclass = M_Foo;
    };
#endif
};

interface M_Foo : M_WPFolder
{
    // new class methods here
#ifdef __SOMIDL__
    implementation
    {
        // class modifiers, class data, class-method overrides
    };
#endif
};
#endif  /* foo_idl */
)idl";

// 6.1: Counter, a WPObject subclass with private data and a passthru block.
inline const char* const kCounterIdl = R"idl(#ifndef counter_idl
#define counter_idl

#include <wpobject.idl>

interface Counter : WPObject
{
    void Increment();
    // adds one to count

#ifdef __SOMIDL__
    implementation
    {
        releaseorder: Increment, count;   //# 'count' kept only as a reserved slot name

        externalprefix = cnt_;
        externalstem   = cnt;
        majorversion   = 1;
        minorversion   = 1;
        filestem       = counter;
        local;                             //# OIDL 'local'
        callstyle      = oidl;
        dllname        = "counter.dll";    //# no OIDL source; exporter must choose

        passthru C_h_before = "#include <os2.h>";

#ifdef __PRIVATE__
        long count;                        // number of Increment calls (OIDL: int, private)
#endif

        wpInitData: override;              // sets count to 0, then calls the parent
    };
#endif /* __SOMIDL__ */
};
#endif /* counter_idl */
)idl";

// 6.2: NoteFolder, a WPFolder subclass with class data and a class method in its metaclass.
inline const char* const kNoteFolderIdl = R"idl(#ifndef notefldr_idl
#define notefldr_idl
#include <wpfolder.idl>

interface M_NoteFolder;

interface NoteFolder : WPFolder
{
    ULONG nfQueryNoteCount();
#ifdef __SOMIDL__
    implementation
    {
        releaseorder: nfQueryNoteCount;
        externalprefix = nf_;
        externalstem   = nf;
        majorversion = 1;  minorversion = 1;
        filestem  = notefldr;
        metaclass = M_NoteFolder;
        callstyle = oidl;
        dllname   = "notefldr.dll";
        local;
        ULONG ulNotes;
        wpInitData: override;
    };
#endif
};

interface M_NoteFolder : M_WPFolder
{
    PSZ nfclsQueryDefaultNote();
#ifdef __SOMIDL__
    implementation
    {
        releaseorder: nfclsQueryDefaultNote;
        externalprefix = nfM_;             //# from OIDL classprefix (inference)
        externalstem   = nfM;
        functionprefix = nfM_;             //# as XWorkplace does for metaclasses
        majorversion = 1;  minorversion = 1;
        filestem  = notefldr;              //# same stem as the class
        callstyle = oidl;
        dllname   = "notefldr.dll";
        local;
        HMODULE hmodRes;                   // class data (OIDL ', class')
        wpclsQueryTitle: override;
    };
#endif
};
#endif
)idl";

// 6.3: Tally, a WPAbstract subclass with an attribute, method modifiers and a private method.
inline const char* const kTallyIdl = R"idl(#ifndef tally_idl
#define tally_idl
#include <wpabs.idl>

interface Tally : WPAbstract
{
    attribute ULONG ulTotal;      // was public data; now _get_ulTotal/_set_ulTotal
    void  tlyReset();
    ULONG tlyAdd(in ULONG ulAmount);
#ifdef __PRIVATE__
    void  tlyDump();
#endif

#ifdef __SOMIDL__
    implementation
    {
        releaseorder: tlyReset, tlyAdd, tlyDump, _get_ulTotal, _set_ulTotal;
        externalprefix = tly_;
        externalstem   = tly;
        majorversion = 1;  minorversion = 0;
        filestem  = tally;
        callstyle = oidl;
        dllname   = "tally.dll";
        local;

        PSZ pszLabel;             // internal instance variable

        tlyReset: procedure;
        tlyAdd:   namelookup;
        wpInitData:   override;
        wpUnInitData: override;
    };
#endif
};
#endif
)idl";

// The class of kCounterIdl written as OIDL, in the reader's forms: what the IDL carries (the
// external stem it states, the description of count as the IDL words it, `long` kept, the
// method without flags).
inline const char* const kCounterIdlAsOidl =
    "include <wpobject.sc>\n"
    "class: Counter, file stem = counter, external stem = cnt, external prefix = cnt_,\n"
    "  major version = 1, minor version = 1, local;\n"
    "parent: WPObject;\n"
    "release order: Increment, count;\n"
    "passthru: C.H, before;\n#include <os2.h>\nendpassthru;\n"
    "data:\n  long count, private;\n  // number of Increment calls (OIDL: int, private)\n"
    "methods:\n  void Increment();\n  // adds one to count\n"
    "  override wpInitData;\n  // sets count to 0, then calls the parent\n";
