#!/bin/sh
# SC.EXE for Classwright: hands a compile to a SOM compiler installed on this host.
#
# A compile runs the SC.EXE that lies in the compiler directory of the notebook's first page.
# The command processor C:\OS2\CMD.EXE starts it as a host program, with DOS paths in its
# arguments and in SMINCLUDE, the include path:
#
#   SC.EXE  -C 32767 -S 32767 -s "C;H;IH;DEF;" -a ibmc -d c: -i c:\counter.csc
#   SMINCLUDE=c:\;c:\som
#
# This script stands in that place. It turns the path after -d (the output directory; a drive
# alone, "c:", is its root) and after -i (the OIDL file), and each directory of SMINCLUDE,
# into host paths with `classwright path`, passes every other argument as it came, and runs
# the host compiler on them. It ends with the compiler's exit status, so that
# `classwright compile` reports a compile whose compiler failed.
#
# Installing it: copy it, keeping it executable, as SC.EXE into the compiler directory, and
# name that directory on the notebook's first page. For C:\SOM\BIN on the default drive C:
#
#   mkdir -p ~/.local/share/classwright/drive_c/SOM/BIN
#   cp /usr/share/classwright/sc-bridge.sh ~/.local/share/classwright/drive_c/SOM/BIN/SC.EXE
#
# (under the prefix it was installed in: <prefix>/share/classwright/sc-bridge.sh).
#
# Settings. A compile's programs get the DOS environment only, which is made of the SET lines
# of C:\CONFIG.SYS (read when classwright starts), so the settings go there, names in capitals:
#
#   SET CLASSWRIGHT_SOM_COMPILER=/opt/som/bin/sc
#   SET CLASSWRIGHT_PROGRAM=/home/me/.local/bin/classwright
#
#   CLASSWRIGHT_SOM_COMPILER  the host SOM compiler: the path of a program, or a program's
#                             name to look for along PATH. Nothing runs without it.
#   CLASSWRIGHT_PROGRAM       the classwright program; "classwright" along PATH when unset.
#
# Each is one program, never a command line: blanks and other characters in it stay part of
# its name. Started by the command processor, PATH is the DOS search list (C:\SOM;C:\OS2),
# which names no host directory, so the look-ups go along the host's standard directories
# instead, and the compiler is given those as its PATH.
#
# The compiler gets SMINCLUDE as host directories separated by ':' (empty entries left out),
# the form of a host search list; change list_separator below for a compiler that wants
# another.
#
# A compiler on an OS/2 machine: a variant of this script could copy the OIDL file (the host
# path after -i) to that machine, run its SC.EXE there with -d and -i naming the machine's own
# directories, and copy the emitted files back into the host path after -d. This script does
# no such transfer.

list_separator=:
me=${0##*/}

fail() {
  printf '%s: %s\n' "$me" "$1" >&2
  exit 1
}

if [ "${CLASSWRIGHT_DOS_ENVIRONMENT-}" = 1 ]; then
  PATH=/usr/local/bin:/usr/bin:/bin
  export PATH
fi

# A program named by its path, or found along PATH; the path it runs by.
program() {
  found=$(command -v "$1") || return
  case $found in
    */*) [ -f "$found" ] && [ -x "$found" ] || return ;;
  esac
  printf '%s\n' "$found"
}

classwright=$(program "${CLASSWRIGHT_PROGRAM:-classwright}") ||
  fail "cannot find the classwright program \"${CLASSWRIGHT_PROGRAM:-classwright}\"; set\
 CLASSWRIGHT_PROGRAM to its path in C:\\CONFIG.SYS"
[ -n "${CLASSWRIGHT_SOM_COMPILER-}" ] ||
  fail "no SOM compiler is set; set CLASSWRIGHT_SOM_COMPILER to the host compiler in\
 C:\\CONFIG.SYS"
compiler=$(program "$CLASSWRIGHT_SOM_COMPILER") ||
  fail "cannot find the SOM compiler \"$CLASSWRIGHT_SOM_COMPILER\" (CLASSWRIGHT_SOM_COMPILER)"

# The host path of a DOS path; classwright says on standard error what is wrong with one.
host_path() {
  "$classwright" path -- "$1"
}

# SMINCLUDE's directories, each made a host path.
if [ -n "${SMINCLUDE-}" ]; then
  rest=$SMINCLUDE
  directories=
  while [ -n "$rest" ]; do
    entry=${rest%%;*}
    case $rest in
      *\;*) rest=${rest#*;} ;;
      *) rest= ;;
    esac
    [ -n "$entry" ] || continue
    directory=$(host_path "$entry") || exit
    directories=${directories:+$directories$list_separator}$directory
  done
  SMINCLUDE=$directories
  export SMINCLUDE
fi

# The arguments go round once: each is taken from the front and put back at the end, the path
# after -d or -i as its host path.
count=$#
while [ "$count" -gt 0 ]; do
  argument=$1
  shift
  count=$((count - 1))
  case $argument in
    -d | -i)
      if [ "$count" -gt 0 ]; then
        path=$(host_path "$1") || exit
        shift
        count=$((count - 1))
        set -- "$@" "$argument" "$path"
        continue
      fi
      ;;
  esac
  set -- "$@" "$argument"
done

exec "$compiler" "$@"
