/*
 * Joins path parts, gives the running executable's base name, adds English ordinal suffixes and
 * picks the smaller or larger of two ints; the functions keep no shared state.
 */
#include "zusatz/Paths.h"

#include <errno.h>
#include <limits.h>
#include <unistd.h>

#include <cstdlib>

namespace quarv {

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  AppendToPath(path, name);
  return path;
}

void AppendToPath(std::string& path, std::string_view name) {
  // Only one leading slash is dropped, so ("/dir", "//x") gives "/dir//x".
  if (name.starts_with('/')) name.remove_prefix(1);
  if (!path.empty() && !path.ends_with('/')) path += '/';
  path += name;
}

namespace {

std::string FileNameWithoutExtension(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const size_t dot = path.find_last_of('.');
  return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

}  // namespace

std::string ProgramName() {
  char buffer[PATH_MAX];
  // readlink writes no terminating NUL, so the view takes exactly length bytes; when it fails
  // (-1), the name the program was started with is used instead.
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  if (length > 0) return FileNameWithoutExtension(std::string_view(buffer, length));
  return FileNameWithoutExtension(program_invocation_name);
}

std::string OrdinalText(int64_t n) {
  // Negating in unsigned arithmetic gives INT64_MIN a magnitude without signed overflow; -1
  // becomes 1 and so "st".
  const uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  const char* suffix = "th";
  // Endings 11 to 13 keep "th": 112 gives lastTwo 12 and "th", while 122 gives 22 and "nd".
  if (const uint64_t lastTwo = magnitude % 100; lastTwo < 11 || lastTwo > 13) {
    switch (magnitude % 10) {
      case 1:
        suffix = "st";
        break;
      case 2:
        suffix = "nd";
        break;
      case 3:
        suffix = "rd";
        break;
      default:
        break;
    }
  }
  return std::to_string(n) + suffix;
}

int32_t MinInt(int32_t a, int32_t b) { return a < b ? a : b; }

int32_t MaxInt(int32_t a, int32_t b) { return a > b ? a : b; }

}  // namespace quarv
