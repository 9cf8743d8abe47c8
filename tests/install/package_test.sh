#!/usr/bin/env bash
# The Debian package as a person installs it: built with cpack, unpacked with dpkg -x into a
# scratch root, that root moved elsewhere, and the installed program run from its new place on
# a new drive, where it makes a class notebook and compiles it with `classwright compile` and a
# test compiler. The program's look-ups must all lead into the moved root.
#
#   package_test.sh BUILD_DIR TEST_COMPILER SCRIPTS_DIR
set -euo pipefail
build=$1
compiler=$2
scripts=$3

scratch=$(mktemp -d /tmp/classwright-package-XXXXXX)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The package.
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" \
    >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  fail "cpack could not build the package"
fi
packages=("$scratch"/package/classwright_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "no single classwright_*.deb"
deb=${packages[0]}

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = classwright ] || fail "Package: $(field Package)"
[ "$(field Section)" = devel ] || fail "Section: $(field Section)"
[[ "$(field Version)" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "Version: $(field Version)"
[[ "$(field Maintainer)" =~ ^.+\ \<.+@.+\>$ ]] || fail "Maintainer: $(field Maintainer)"
# The dependencies come from the programs' shared libraries: Qt and the C library at least.
depends=$(field Depends)
[[ "$depends" == *libqt6widgets6* && "$depends" == *libc6* ]] || fail "Depends: $depends"

# Unpacked, then moved: nothing may lead back to where it was unpacked or to the build tree.
dpkg -x "$deb" "$scratch/unpacked"
mv "$scratch/unpacked" "$scratch/moved"
root=$scratch/moved/usr
for file in bin/classwright bin/classwright-cmd \
    lib/classwright/libQuillery.so lib/classwright/libLineage.so lib/classwright/libLore.so \
    share/classwright/SOM/WPOBJECT.MTH share/classwright/SOM/INCLUDE.WPS \
    share/classwright/help/Quillery.HLP share/classwright/help/Lore.HLP \
    share/classwright/help/Lineage.HLP \
    share/classwright/sc-bridge.sh \
    share/applications/classwright.desktop \
    share/icons/hicolor/scalable/apps/classwright.svg \
    share/man/man1/classwright.1.gz; do
  [ -f "$root/$file" ] || fail "the package has no /usr/$file"
done
# The SC.EXE bridge is copied from there into a compiler directory, and must run as it is.
[ -x "$root/share/classwright/sc-bridge.sh" ] ||
  fail "/usr/share/classwright/sc-bridge.sh is not executable"
desktop-file-validate "$root/share/applications/classwright.desktop" ||
  fail "the installed desktop entry is not valid"
gzip -dc "$root/share/man/man1/classwright.1.gz" | grep -q '^\.TH CLASSWRIGHT 1' ||
  fail "the installed manual page is not classwright(1)"

# Without the overrides that the build tree's tests use.
run() { env -u CLASSWRIGHT_MODULES -u CLASSWRIGHT_DATA -u CLASSWRIGHT_DRIVES "$@"; }

expected="modules: $root/lib/classwright
data: $root/share/classwright
command processor: $root/bin/classwright-cmd"
paths=$(run "$root/bin/classwright" --paths)
[ "$paths" = "$expected" ] || fail "--paths gave:
$paths
instead of:
$expected"

# A new drive with the test compiler where a new notebook's first page looks for it: a script
# makes the notebook, and `classwright compile` compiles it as a makefile would.
drive=$scratch/drive
mkdir "$drive"
cp "$compiler" "$drive/SC.EXE"
installed() { (cd "$scratch" && run "$root/bin/classwright" --drive "C=$drive" "$@"); }
installed run "$scripts/counter.script" >"$scratch/journal" 2>&1 ||
  { cat "$scratch/journal" >&2; fail "the installed program's script failed"; }
diff -u "$scripts/counter.journal" "$scratch/journal" || fail "the script's journal differs"
status=0
installed compile 'C:\DESKTOP\Class Tree\SOMObject\WPObject\Counter' \
  >"$scratch/output" 2>"$scratch/errors" || status=$?
[ "$status" -eq 0 ] || { cat "$scratch/errors" >&2; fail "compile exited with $status"; }
[ ! -s "$scratch/errors" ] || { cat "$scratch/errors" >&2; fail "compile reported errors"; }
diff -u "$scripts/counter.output" "$scratch/output" || fail "the compiler's output differs"
tr -d '\r' <"$drive/counter.csc" | diff -u "$scripts/counter.csc" - ||
  fail "the OIDL file differs"

# What the drive was laid out with came from the moved root.
cmp "$root/bin/classwright-cmd" "$drive/OS2/CMD.EXE" ||
  fail "C:\\OS2\\CMD.EXE is not the installed command processor"
cmp "$root/share/classwright/SOM/WPOBJECT.MTH" "$drive/SOM/WPOBJECT.MTH" ||
  fail "C:\\SOM\\WPOBJECT.MTH is not the installed method list"
echo "package $(basename "$deb") installs and compiles a class notebook"
