// Titles in natural order.
#include "platform/wps/titleorder.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

unsigned char Upper(char c) {
  auto u = static_cast<unsigned char>(c);
  return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

int Sign(long value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

// Compares the runs of digits at a[i] and b[j] by their numbers and steps past them;
// *zeros gets the first difference in leading zeros, for the tie.
int CompareNumbers(std::string_view a, std::size_t& i, std::string_view b, std::size_t& j,
                   long* zeros) {
  std::size_t startA = i, startB = j;
  while (i < a.size() && a[i] == '0') ++i;
  while (j < b.size() && b[j] == '0') ++j;
  std::size_t zerosA = i - startA, zerosB = j - startB;
  std::size_t digitsA = i, digitsB = j;
  while (i < a.size() && IsDigit(a[i])) ++i;
  while (j < b.size() && IsDigit(b[j])) ++j;
  // A number with more digits is the greater; of two as long, the first digit that differs.
  std::size_t lengthA = i - digitsA, lengthB = j - digitsB;
  if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
  for (std::size_t k = 0; k < lengthA; ++k)
    if (a[digitsA + k] != b[digitsB + k]) return a[digitsA + k] < b[digitsB + k] ? -1 : 1;
  if (*zeros == 0) *zeros = static_cast<long>(zerosA) - static_cast<long>(zerosB);
  return 0;
}

}  // namespace

int WpsCompareTitlesNaturally(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  long zeros = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      if (int order = CompareNumbers(a, i, b, j, &zeros)) return order;
      continue;
    }
    unsigned char x = Upper(a[i]), y = Upper(b[j]);
    if (x != y) return x < y ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
  if (zeros != 0) return Sign(zeros);
  return Sign(a.compare(b));
}
