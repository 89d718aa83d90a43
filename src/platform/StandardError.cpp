#include <cstdio>
#include <string>

#include "platform/Console.h"

namespace quarv {

void WriteToStandardError(std::initializer_list<std::string_view> parts) {
  // One write, so that a line is never split among others'.
  std::string text;
  for (const std::string_view part : parts) text.append(part);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace quarv
