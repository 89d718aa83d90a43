#pragma once
#include <string>
#include <string_view>

#include "util/LocaleSettings.h"

namespace quarv {

// What DeriveTimeFormats changed so that the time cells read back.
struct tTimeFormatNotes {
  bool FourDigitYears = false;   // the locale writes two-digit years
  bool TwentyFourHours = false;  // its AM and PM strings cannot be told apart
  bool SecondsAdded = false;     // its time format has no seconds
  bool WordsDropped = false;     // words of its formats would be read as AM or PM
  bool NamesAsNumbers = false;   // its month or day names cannot be told apart
  bool NumbersOnly = false;      // even then its format does not read back
};

// The user's settings from LC_ALL, LC_NUMERIC, LC_TIME, LC_COLLATE and LANG; the C and
// POSIX locales (and unknown ones) give CLocaleSettings(). German is set when the first
// set of LC_ALL, LC_MESSAGES and LANG begins with "de". timeNotes, when given, learns what
// the time formats needed.
tLocaleSettings LocaleFromEnvironment(tTimeFormatNotes* timeNotes = nullptr);

// Sets the separators and the short date, long and short time formats of settings from
// the locale's strftime date and time formats (its AM and PM strings already set), such
// that every time cell written with the short date and long time format reads back to the
// same second.
tTimeFormatNotes DeriveTimeFormats(const std::string& dateStrftime, const std::string& timeStrftime,
                                   tLocaleSettings& settings);

// Converts a strftime format (%d.%m.%Y, %r, ...) to the format letters, with the date or
// time separator written as "/" or ":", years with four digits and other text but blanks
// quoted.
std::string StrftimeToFormat(const std::string& strftimeFormat, const std::string& dateSeparator,
                             const std::string& timeSeparator);

// Converts a date or time picture of Windows' locale data (d to dddd, M to MMMM, y, yy,
// yyyy, h, hh, H, HH, m, mm, s, ss, t, tt, text in single quotes) to a strftime format.
// The era (g, gg) is left out: the reader knows none.
std::string FormatPictureToStrftime(std::string_view picture);

// The strftime format with %r, %T, %R, %D and %F written out.
std::string ExpandStrftimeComposites(const std::string& format);

// The first character right after a numeric field of the format that is neither a letter,
// a digit, a blank nor a quote: the separator of its fields; fallback when there is none.
std::string FirstSeparator(const std::string& format, const std::string& fallback);

// True when the format holds a conversion of one of the letters.
bool HasConversion(const std::string& format, std::string_view letters);

// The expanded time format without its seconds field and the separator before it.
std::string WithoutSeconds(const std::string& strftimeFormat);

// The expanded time format with a seconds field after its minutes.
std::string WithSeconds(const std::string& strftimeFormat, const std::string& timeSeparator);

// The expanded format with every conversion of one of the letters replaced; an empty
// replacement removes them with the blanks next to them.
std::string ReplaceConversions(const std::string& strftimeFormat, std::string_view letters,
                               std::string_view replacement);

}  // namespace quarv
