// The value of the extended attribute user.DOSATTRIB in the forms Samba writes.
// Internal to platform/dos.
//
// Text form: "0x" and up to eight hex digits, with or without a NUL after them.
// Binary form (Samba's NDR structure xattr_DOSATTRIB, little-endian): a NUL-terminated text (the
// attributes in hex in old versions, empty in new ones), padding to an even offset, the
// version (uint16), the version again as the union's switch (uint16), padding to a multiple of
// four, then the fields of the version (times are 64-bit NT times, sizes 64-bit):
//   1: attrib, ea_size, size, alloc_size, create_time, change_time
//   2: flags, attrib, ea_size, size, alloc_size, create_time, change_time, write_time, name
//      (a NUL-terminated text)
//   3: valid_flags, attrib, ea_size, size, alloc_size, create_time, change_time
//   4: valid_flags, attrib, itime, create_time
//   5: valid_flags, attrib, create_time
#pragma once

#include <optional>
#include <string>

#include "platform/dos/os2def.h"

// The attribute bits a stored value holds; nullopt for a value of no known form (a bad text,
// an unknown version, a blob too short for its version).
std::optional<ULONG> DosAttribDecode(const std::string& stored);

// The value that stores bits in place of old (the value the file has, nullopt when none). A
// binary form keeps its version and every other field: only its attribute field changes, and
// its text when it has one. Any other old value gives the text form.
std::string DosAttribEncode(ULONG bits, const std::optional<std::string>& old);
