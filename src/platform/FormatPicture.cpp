// Windows' date and time pictures as strftime formats, so that both systems' locale data take
// the same way to the format letters.
#include <string_view>

#include "platform/Locale.h"

namespace quarv {

namespace {

// The conversion of a run of count equal picture letters; nullptr for a letter that is text.
const char* ConversionOf(char letter, size_t count) {
  switch (letter) {
    case 'd':
      return count == 1 ? "%-d" : count == 2 ? "%d" : count == 3 ? "%a" : "%A";
    case 'M':
      return count == 1 ? "%-m" : count == 2 ? "%m" : count == 3 ? "%b" : "%B";
    case 'y':
      return count <= 2 ? "%y" : "%Y";
    case 'g':
      return "";
    case 'h':
      return count == 1 ? "%-I" : "%I";
    case 'H':
      return count == 1 ? "%-H" : "%H";
    case 'm':
      return count == 1 ? "%-M" : "%M";
    case 's':
      return count == 1 ? "%-S" : "%S";
    case 't':
      return "%p";
    default:
      return nullptr;
  }
}

void AppendText(std::string& out, char c) {
  if (c == '%') out += '%';
  out += c;
}

}  // namespace

std::string FormatPictureToStrftime(std::string_view picture) {
  std::string out;
  for (size_t i = 0; i < picture.size();) {
    const char c = picture[i];
    // Two quotes stand for one, inside quoted text and outside it.
    if (picture.substr(i).starts_with("''")) {
      out += '\'';
      i += 2;
      continue;
    }
    if (c == '\'') {
      for (++i; i < picture.size(); ++i) {
        if (picture[i] != '\'') {
          AppendText(out, picture[i]);
        } else if (i + 1 < picture.size() && picture[i + 1] == '\'') {
          AppendText(out, picture[++i]);
        } else {
          break;
        }
      }
      ++i;
      continue;
    }
    size_t count = 1;
    while (i + count < picture.size() && picture[i + count] == c) ++count;
    if (const char* conversion = ConversionOf(c, count)) {
      out += conversion;
      i += count;
    } else {
      AppendText(out, c);
      ++i;
    }
  }
  return out;
}

}  // namespace quarv
