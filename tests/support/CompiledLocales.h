#pragma once
// Locales compiled from the C library's sources (package locales) into a folder of the
// build tree that LOCPATH then names, so that tests need no locales installed system-wide.
// The folder is kept between runs: a locale is compiled once, when a test first needs it.
#include <string>
#include <vector>

#include "util/LocaleSettings.h"

namespace quarv::test {

// The locales every default test run covers.
inline const std::vector<std::string> kTestedLocales = {"en_US", "de_DE", "ko_KR", "is_IS",
                                                        "eu_ES", "ar_EG", "ta_IN", "ja_JP"};

// The C library's name of a locale source: de_DE gives de_DE.UTF-8, aa_ER@saaho gives
// aa_ER.UTF-8@saaho.
std::string LocaleName(const std::string& source);

// Compiles the sources not compiled yet (jobs at a time) and points LOCPATH at the folder.
// Call it before the process looks any of these locales up: the C library remembers a
// locale that it did not find. True when every one of them can be had.
bool ProvideLocales(const std::vector<std::string>& sources, int jobs = 1);

// The settings the program reads from an environment with LC_ALL set to the locale's name.
tLocaleSettings SettingsOf(const std::string& source);

// Every locale source under /usr/share/i18n/locales (C and POSIX included).
std::vector<std::string> AllLocaleSources();

}  // namespace quarv::test
