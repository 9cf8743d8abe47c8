// Reading and rewriting user.DOSATTRIB values without reading past their end.
#include "platform/dos/dosattrib.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

// Where the fields of a binary value lie.
struct BinaryLayout {
  std::size_t textLength;    // bytes of the text before its NUL
  USHORT version;
  std::size_t fieldsStart;   // offset of the version's first field
  std::size_t attribOffset;  // offset of the attribute field
};

std::size_t AlignUp(std::size_t offset, std::size_t alignment) {
  return (offset + alignment - 1) / alignment * alignment;
}

std::uint32_t ReadUint32(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
  return value;
}

USHORT ReadUint16(const std::string& bytes, std::size_t offset) {
  return static_cast<USHORT>(static_cast<unsigned char>(bytes[offset]) |
                             static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

void WriteUint32(std::string* bytes, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) (*bytes)[offset + i] = static_cast<char>(value >> (8 * i));
}

void AppendUint16(std::string* bytes, USHORT value) {
  bytes->push_back(static_cast<char>(value & 0xFF));
  bytes->push_back(static_cast<char>(value >> 8));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "0x" and one to eight hex digits, nothing else.
std::optional<ULONG> ParseHexText(const std::string& text) {
  if (text.size() < 3 || text.size() > 10 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
    return std::nullopt;
  ULONG value = 0;
  for (std::size_t i = 2; i < text.size(); ++i) {
    int digit = HexDigit(text[i]);
    if (digit < 0) return std::nullopt;
    value = (value << 4) | static_cast<ULONG>(digit);
  }
  return value;
}

std::string HexText(ULONG bits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(bits));
  return text;
}

// The offset of the attribute field and the least size of the fields of a version.
struct VersionFields {
  std::size_t attribOffset;
  std::size_t minimumSize;
  bool endsWithText;  // version 2 ends with a NUL-terminated name
};

std::optional<VersionFields> FieldsOf(USHORT version) {
  switch (version) {
    case 1: return VersionFields{0, 4 + 4 + 8 * 4, false};
    case 2: return VersionFields{4, 4 + 4 + 4 + 8 * 5 + 1, true};
    case 3: return VersionFields{4, 4 + 4 + 4 + 8 * 4, false};
    case 4: return VersionFields{4, 4 + 4 + 8 * 2, false};
    case 5: return VersionFields{4, 4 + 4 + 8, false};
    default: return std::nullopt;
  }
}

// The layout of a binary value; nullopt for a text form and for anything unknown or short.
std::optional<BinaryLayout> ParseBinary(const std::string& bytes) {
  std::size_t nul = bytes.find('\0');
  if (nul == std::string::npos || nul + 1 == bytes.size()) return std::nullopt;
  std::size_t offset = AlignUp(nul + 1, 2);
  if (offset + 4 > bytes.size()) return std::nullopt;
  USHORT version = ReadUint16(bytes, offset);
  if (ReadUint16(bytes, offset + 2) != version) return std::nullopt;
  std::optional<VersionFields> fields = FieldsOf(version);
  if (!fields) return std::nullopt;
  std::size_t start = AlignUp(offset + 4, 4);
  if (start > bytes.size() || bytes.size() - start < fields->minimumSize) return std::nullopt;
  if (fields->endsWithText &&
      bytes.find('\0', start + fields->minimumSize - 1) == std::string::npos)
    return std::nullopt;
  return BinaryLayout{nul, version, start, start + fields->attribOffset};
}

bool IsTextForm(const std::string& bytes) {
  std::size_t nul = bytes.find('\0');
  return nul == std::string::npos || nul + 1 == bytes.size();
}

}  // namespace

std::optional<ULONG> DosAttribDecode(const std::string& stored) {
  if (IsTextForm(stored)) return ParseHexText(stored.substr(0, stored.find('\0')));
  std::optional<BinaryLayout> layout = ParseBinary(stored);
  if (!layout) return std::nullopt;
  return ReadUint32(stored, layout->attribOffset);
}

std::string DosAttribEncode(ULONG bits, const std::optional<std::string>& old) {
  std::optional<BinaryLayout> layout = old ? ParseBinary(*old) : std::nullopt;
  if (!layout) return HexText(bits);
  // The text, aligned version and switch, then the old fields, which keep their alignment
  // since they start at a multiple of four in both.
  std::string value = layout->textLength == 0 ? std::string() : HexText(bits);
  value.push_back('\0');
  value.resize(AlignUp(value.size(), 2), '\0');
  AppendUint16(&value, layout->version);
  AppendUint16(&value, layout->version);
  value.resize(AlignUp(value.size(), 4), '\0');
  std::size_t fieldsStart = value.size();
  value.append(*old, layout->fieldsStart, std::string::npos);
  WriteUint32(&value, fieldsStart + (layout->attribOffset - layout->fieldsStart), bits);
  return value;
}
