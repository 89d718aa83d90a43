// Conversion of the C library's strftime formats to the format letters.
#include <algorithm>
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
    case 'y':  // a two-digit year cannot tell 1970 from 2070
      return "yyyy";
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

bool IsNumericField(char conversion) {
  return std::string_view("deCmYyHIklMS").find(conversion) != std::string_view::npos;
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

// The start of the first conversion of one of the letters at or after from, or npos.
size_t FindConversion(std::string_view format, std::string_view letters, size_t from) {
  for (size_t i = from; i < format.size();) {
    if (format[i] != '%') {
      ++i;
      continue;
    }
    const tConversion conversion = ReadConversion(format, i);
    if (conversion.Letter != 0 && letters.find(conversion.Letter) != std::string_view::npos)
      return i;
    i = conversion.End;
  }
  return std::string_view::npos;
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

// Copies format, handing each conversion to rewrite(conversion, start, out), which appends
// what stands for it and returns where the copy goes on.
template <typename tRewrite>
std::string RewriteConversions(const std::string& format, const tRewrite& rewrite) {
  std::string out;
  for (size_t i = 0; i < format.size();) {
    if (format[i] != '%') {
      out += format[i++];
      continue;
    }
    i = rewrite(ReadConversion(format, i), i, out);
  }
  return out;
}

}  // namespace

std::string ExpandStrftimeComposites(const std::string& format) {
  return RewriteConversions(
      format, [&format](const tConversion& conversion, size_t start, std::string& out) {
        const std::string_view expansion = CompositeExpansion(conversion.Letter);
        if (expansion.empty()) {
          out.append(format, start, conversion.End - start);
        } else {
          out += expansion;
        }
        return conversion.End;
      });
}

std::string FirstSeparator(const std::string& format, const std::string& fallback) {
  const std::string expanded = ExpandStrftimeComposites(format);
  bool afterNumber = false;
  for (size_t i = 0; i < expanded.size();) {
    if (expanded[i] == '%') {
      const tConversion conversion = ReadConversion(expanded, i);
      afterNumber = IsNumericField(conversion.Letter);
      i = conversion.End;
      continue;
    }
    // A blank is no separator: the reader passes over blanks anyway.
    const char c = expanded[i];
    if (afterNumber && !IsLetterByte(c) && c != ' ' && c != '"' && c != '\'' &&
        !(c >= '0' && c <= '9'))
      return std::string(1, c);
    afterNumber = false;
    ++i;
  }
  return fallback;
}

bool HasConversion(const std::string& format, std::string_view letters) {
  const std::string expanded = ExpandStrftimeComposites(format);
  return FindConversion(expanded, letters, 0) != std::string::npos;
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
    } else if (format[i] == ' ') {
      flush();
      out += format[i++];
    } else {
      // Any other character would be read as a field, a separator or an invalid letter.
      literal += format[i++];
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

std::string WithSeconds(const std::string& strftimeFormat, const std::string& timeSeparator) {
  std::string format = ExpandStrftimeComposites(strftimeFormat);
  const size_t minutes = FindConversion(format, "M", 0);
  if (minutes == std::string::npos) return format;
  const size_t end = ReadConversion(format, minutes).End;
  return format.substr(0, end) + timeSeparator + "%S" + format.substr(end);
}

std::string ReplaceConversions(const std::string& strftimeFormat, std::string_view letters,
                               std::string_view replacement) {
  const std::string format = ExpandStrftimeComposites(strftimeFormat);
  return RewriteConversions(
      format, [&](const tConversion& conversion, size_t start, std::string& out) {
        if (conversion.Letter == 0 || letters.find(conversion.Letter) == std::string_view::npos) {
          out.append(format, start, conversion.End - start);
        } else if (!replacement.empty()) {
          out += replacement;
        } else if (out.find_first_not_of(' ') == std::string::npos) {
          // Removed with the blanks after it when it comes first, else with those before it.
          out.clear();
          return std::min(format.find_first_not_of(' ', conversion.End), format.size());
        } else {
          while (!out.empty() && out.back() == ' ') out.pop_back();
        }
        return conversion.End;
      });
}

}  // namespace quarv
