/*
 * Keeps a status in a host file as decimal digits and a line end; the reader takes the line end as
 * proof that the number was written whole.
 */
#include "platform/dos/cmd/statusreport.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace cmd {

std::string StatusReportRequest(const std::string& hostPath) {
  return std::string(kStatusFileVariable) + "=" + hostPath;
}

bool WriteStatusReport(const std::string& hostPath, int status) {
  std::FILE* file = std::fopen(hostPath.c_str(), "we");
  if (file == nullptr) return false;
  bool written = std::fprintf(file, "%d\n", status) > 0;
  // fclose stands first so that it runs even after a failed fprintf; buffered output may fail only
  // here.
  return std::fclose(file) == 0 && written;
}

std::optional<int> ReadStatusReport(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  if (text.size() < 2 || text.back() != '\n') return std::nullopt;
  int status = 0;
  const char* end = text.data() + text.size() - 1;
  auto [stop, failure] = std::from_chars(text.data(), end, status);
  if (failure != std::errc() || stop != end) return std::nullopt;
  return status;
}

}  // namespace cmd
