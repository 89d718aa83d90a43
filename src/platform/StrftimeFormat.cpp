// Conversion of the C library's strftime formats to the format letters.
#include <string_view>

#include "platform/Locale.h"

namespace quarv {

namespace {

std::string_view CompositeExpansion(char conversion) {
  switch (conversion) {
    case 'r':
      return "%I:%M:%S %p";
    case 'T':
      return "%H:%M:%S";
    case 'R':
      return "%H:%M";
    case 'D':
      return "%m/%d/%y";
    case 'F':
      return "%Y-%m-%d";
    default:
      return {};
  }
}

// The format letters of one conversion; empty for one that has none.
std::string_view LettersOf(char conversion, bool unpadded) {
  switch (conversion) {
    case 'd':
      return unpadded ? "d" : "dd";
    case 'e':
      return "d";
    case 'm':
      return unpadded ? "M" : "MM";
    case 'Y':
      return "yyyy";
    case 'y':
      return "yy";
    case 'b':
    case 'h':
      return "MMM";
    case 'B':
      return "MMMM";
    case 'a':
      return "ddd";
    case 'A':
      return "dddd";
    case 'H':
    case 'I':
      return unpadded ? "h" : "hh";
    case 'k':
    case 'l':
      return "h";
    case 'M':
      return "nn";
    case 'S':
      return "ss";
    case 'p':
    case 'P':
      return "AMPM";
    default:
      return {};
  }
}

bool IsFlag(char c) {
  return c == '-' || c == '_' || c == '0' || c == '^' || c == '#' || c == 'E' || c == 'O';
}

struct tConversion {
  char Letter = 0;
  bool Unpadded = false;
  size_t End = 0;  // index after the conversion
};

// Reads the conversion that starts with the "%" at index i.
tConversion ReadConversion(std::string_view format, size_t i) {
  tConversion conversion;
  size_t j = i + 1;
  while (j < format.size() && IsFlag(format[j])) {
    if (format[j] == '-') conversion.Unpadded = true;
    ++j;
  }
  conversion.Letter = j < format.size() ? format[j] : 0;
  conversion.End = j < format.size() ? j + 1 : j;
  return conversion;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Bytes of UTF-8 sequences count as letters: they are quoted, never taken as separators.
bool IsLetterByte(char c) { return IsAsciiLetter(c) || static_cast<unsigned char>(c) >= 0x80; }

void AppendQuoted(std::string& out, std::string_view text) {
  if (text.empty()) return;
  const char quote = text.find('"') == std::string_view::npos ? '"' : '\'';
  out += quote;
  out += text;
  out += quote;
}

}  // namespace

std::string ExpandStrftimeComposites(const std::string& format) {
  std::string out;
  for (size_t i = 0; i < format.size();) {
    if (format[i] != '%') {
      out += format[i++];
      continue;
    }
    const tConversion conversion = ReadConversion(format, i);
    const std::string_view expansion = CompositeExpansion(conversion.Letter);
    if (expansion.empty()) {
      out.append(format, i, conversion.End - i);
    } else {
      out += expansion;
    }
    i = conversion.End;
  }
  return out;
}

std::string FirstSeparator(const std::string& format, const std::string& fallback) {
  const std::string expanded = ExpandStrftimeComposites(format);
  bool afterField = false;
  for (size_t i = 0; i < expanded.size();) {
    if (expanded[i] == '%') {
      i = ReadConversion(expanded, i).End;
      afterField = true;
      continue;
    }
    if (afterField && !IsLetterByte(expanded[i])) return std::string(1, expanded[i]);
    ++i;
  }
  return fallback;
}

std::string StrftimeToFormat(const std::string& strftimeFormat, const std::string& dateSeparator,
                             const std::string& timeSeparator) {
  const std::string format = ExpandStrftimeComposites(strftimeFormat);
  std::string out;
  std::string literal;  // letters and other characters that must be quoted
  auto flush = [&] {
    AppendQuoted(out, literal);
    literal.clear();
  };
  for (size_t i = 0; i < format.size();) {
    if (format[i] == '%') {
      const tConversion conversion = ReadConversion(format, i);
      i = conversion.End;
      if (conversion.Letter == '%') {
        literal += '%';
        continue;
      }
      flush();
      out += LettersOf(conversion.Letter, conversion.Unpadded);
      continue;
    }
    const std::string_view rest = std::string_view(format).substr(i);
    if (!dateSeparator.empty() && rest.starts_with(dateSeparator)) {
      flush();
      out += '/';
      i += dateSeparator.size();
    } else if (!timeSeparator.empty() && rest.starts_with(timeSeparator)) {
      flush();
      out += ':';
      i += timeSeparator.size();
    } else if (IsLetterByte(format[i]) || format[i] == '/' || format[i] == ':' ||
               format[i] == '"' || format[i] == '\'') {
      literal += format[i++];
    } else {
      flush();
      out += format[i++];
    }
  }
  flush();
  return out;
}

std::string WithoutSeconds(const std::string& strftimeFormat) {
  std::string format = ExpandStrftimeComposites(strftimeFormat);  // returned without a copy
  size_t fieldsEnd = 0;  // end of the conversion before the current position
  for (size_t i = 0; i < format.size();) {
    if (format[i] != '%') {
      ++i;
      continue;
    }
    const tConversion conversion = ReadConversion(format, i);
    if (conversion.Letter == 'S') {
      // Drop the seconds with the separator before them, or after them when they come first.
      if (fieldsEnd > 0) return format.substr(0, fieldsEnd) + format.substr(conversion.End);
      size_t next = format.find('%', conversion.End);
      if (next == std::string::npos) next = format.size();
      return format.substr(0, i) + format.substr(next);
    }
    fieldsEnd = conversion.End;
    i = conversion.End;
  }
  return format;
}

}  // namespace quarv
