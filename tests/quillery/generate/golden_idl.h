// The IDL files of the classes that the IDL writer's tests build, with their LF line ends.
#pragma once

// The fixture's Counter (the OIDL example): its method flags and the int kept in notes.
inline const char* const kCounterIdl = R"(#ifndef counter_idl
#define counter_idl

#include <wpobject.idl>

interface Counter : WPObject
// A counter.
{
    void Increment();                      //# OIDL: public

#ifdef __SOMIDL__
    implementation
    {
        releaseorder: Increment, count;

        functionprefix = cnt_;
        majorversion   = 1;
        minorversion   = 1;
        filestem       = counter;
        local;
        callstyle      = oidl;
        dllname        = "counter.dll";    //# from the file stem; the notebook names no DLL

        passthru C_h_before = "#include <os2.h>";

#ifdef __PRIVATE__
        long count;                        //# OIDL: int count
#endif

        Increment: method, offset;
        wpInitData: override;
    };
#endif /* __SOMIDL__ */
};
#endif /* counter_idl */
)";

// The Counter of the IDL note's first example.
inline const char* const kNoteCounterIdl = R"(#ifndef counter_idl
#define counter_idl

#include <wpobject.idl>

interface Counter : WPObject
// Counter: a WPObject that counts how often Increment was called.
{
    void Increment();
    // adds one to count

#ifdef __SOMIDL__
    implementation
    {
        releaseorder: Increment, count;

        externalprefix = cnt_;
        majorversion   = 1;
        minorversion   = 1;
        filestem       = counter;
        local;
        callstyle      = oidl;
        dllname        = "counter.dll";    //# from the file stem; the notebook names no DLL

        passthru C_h_before = "#include <os2.h>";

#ifdef __PRIVATE__
        long count;                        //# OIDL: int count
        // number of Increment calls
#endif

        wpInitData: override;
        // sets count to 0, then calls the parent
    };
#endif /* __SOMIDL__ */
};
#endif /* counter_idl */
)";

// Every section within IDL's reach.
inline const char* const kEverySectionIdl = R"(#ifndef counter_idl
#define counter_idl

#include <wpobject.idl>
// The parent.
#include <mcounter.idl>                    //# metaclass
#include <somobj.idl>                      //# ancestor
#include <WPABS.IDL>                       //# ancestor

interface M_Counter;

interface Counter : WPObject
// A counter.
//
//   It counts. */ stays
{
    void Increment();                      //# OIDL: public
    // Adds one.
    //#-- queries
    ULONG Add(in ULONG by, out ULONG *total, inout PSZ *label, in va_list ap);

#ifdef __SOMIDL__
    implementation
    {
        releaseorder: Increment, count, Add, name;

        functionprefix = cnt_;
        externalprefix = xcnt_;
        externalstem   = xcnt;
        majorversion   = 1;
        minorversion   = 1;
        filestem       = counter;
        classinit      = CounterInit;
        metaclass      = M_Counter;
        // Its metaclass.
        callstyle      = oidl;
        dllname        = "counter.dll";    //# from the file stem; the notebook names no DLL

        passthru C_h_after = "#include <os2.h>";
        passthru C_ih_before = "#define LABEL \"counter\""
                               ""
                               "#include <stdio.h>";

#ifdef __PRIVATE__
        long count;                        //# OIDL: int count, internal
        // How many.
        // Never less than 0.
#endif
        char* name;

        Increment: method, offset;
        Add: procedure, namelookup;
#ifdef __PRIVATE__
        wpInitData: override;
        // Sets up.
#endif
        wpUnInitData: override;            //# OIDL: public
    };
#endif /* __SOMIDL__ */
};
#endif /* counter_idl */
)";

// Private and class methods, class data and a class override: the metaclass M_Counter.
inline const char* const kPrivateAndClassIdl = R"(#ifndef counter_idl
#define counter_idl

#include <wpobject.idl>

interface M_Counter;

interface Counter : WPObject
// A counter.
{
    void Increment();                      //# OIDL: public
#ifdef __PRIVATE__
    void Reset();                          //# OIDL: void Reset(void)
#endif

#ifdef __SOMIDL__
    implementation
    {
        releaseorder: Increment, Reset, cntclsQueryName, count;

        functionprefix = cnt_;
        majorversion   = 1;
        minorversion   = 1;
        filestem       = counter;
        metaclass      = M_Counter;
        local;
        callstyle      = oidl;
        dllname        = "counter.dll";    //# from the file stem; the notebook names no DLL

        passthru C_h_before = "#include <os2.h>";

#ifdef __PRIVATE__
        long count;                        //# OIDL: int count
#endif

        Increment: method, offset;
#ifdef __PRIVATE__
        Reset: method;
#endif
        wpInitData: override;
    };
#endif /* __SOMIDL__ */
};

interface M_Counter : M_WPObject
{
    PSZ cntclsQueryName();
    // The name of the counter class.

#ifdef __SOMIDL__
    implementation
    {
        functionprefix = cntM_;            //# OIDL class prefix
        majorversion   = 1;
        minorversion   = 1;
        filestem       = counter;
        local;
        callstyle      = oidl;
        dllname        = "counter.dll";    //# from the file stem; the notebook names no DLL

        HMODULE hmod;
        // The resource module.

        wpclsQueryTitle: override;
    };
#endif /* __SOMIDL__ */
};
#endif /* counter_idl */
)";

// A metaclass named without an interface file of its own, written here.
inline const char* const kMetaclassIdl = R"(#ifndef counter_idl
#define counter_idl

#include <wpobject.idl>

interface CounterFactory;

interface Counter : WPObject
// A counter.
{
    void Increment();                      //# OIDL: public

#ifdef __SOMIDL__
    implementation
    {
        releaseorder: Increment, count;

        functionprefix = cnt_;
        majorversion   = 1;
        minorversion   = 1;
        filestem       = counter;
        metaclass      = CounterFactory;
        // Makes counters.
        local;
        callstyle      = oidl;
        dllname        = "counter.dll";    //# from the file stem; the notebook names no DLL

        passthru C_h_before = "#include <os2.h>";

#ifdef __PRIVATE__
        long count;                        //# OIDL: int count
#endif

        Increment: method, offset;
        wpInitData: override;
    };
#endif /* __SOMIDL__ */
};

interface CounterFactory : M_WPObject
{
#ifdef __SOMIDL__
    implementation
    {
        majorversion   = 1;
        minorversion   = 1;
        filestem       = counter;
        local;
        callstyle      = oidl;
        dllname        = "counter.dll";    //# from the file stem; the notebook names no DLL
    };
#endif /* __SOMIDL__ */
};
#endif /* counter_idl */
)";

// Only the include, class and parent pages filled; dllname from the OIDL file name.
inline const char* const kOnlyIncludeClassParentIdl = R"(#ifndef counter_idl
#define counter_idl

#include <wpobject.idl>

interface Counter : WPObject
{
#ifdef __SOMIDL__
    implementation
    {
        local;
        callstyle      = oidl;
        dllname        = "counter.dll";    //# from the file stem; the notebook names no DLL
    };
#endif /* __SOMIDL__ */
};
#endif /* counter_idl */
)";

// A new notebook in the folder WPObject: no class name, the attributes' defaults.
inline const char* const kNewNotebookIdl = R"(#ifndef _idl
#define _idl

#include <wpobject.idl>

interface  : WPObject
{
#ifdef __SOMIDL__
    implementation
    {
        majorversion   = 1;
        minorversion   = 1;
        callstyle      = oidl;
    };
#endif /* __SOMIDL__ */
};
#endif /* _idl */
)";
