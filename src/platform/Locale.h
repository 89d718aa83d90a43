#pragma once
#include <string>

#include "util/LocaleSettings.h"

namespace quarv {

// The user's settings from LC_ALL, LC_NUMERIC, LC_TIME, LC_COLLATE and LANG; the C and
// POSIX locales (and unknown ones) give CLocaleSettings(). German is set when the first
// set of LC_ALL, LC_MESSAGES and LANG begins with "de".
tLocaleSettings LocaleFromEnvironment();

// Converts a strftime format (%d.%m.%Y, %r, ...) to the format letters, with the date or
// time separator written as "/" or ":" and other text quoted.
std::string StrftimeToFormat(const std::string& strftimeFormat, const std::string& dateSeparator,
                             const std::string& timeSeparator);

// The strftime format with %r, %T, %R, %D and %F written out.
std::string ExpandStrftimeComposites(const std::string& format);

// The first character after a field of the format that is neither a letter nor part of a
// field: the separator of its fields; fallback when there is none.
std::string FirstSeparator(const std::string& format, const std::string& fallback);

// The expanded time format without its seconds field and the separator before it.
std::string WithoutSeconds(const std::string& strftimeFormat);

}  // namespace quarv
