#pragma once
// The settings of a locale from Windows' own locale data.
#include <string>

#include "platform/Locale.h"

namespace quarv {

// Which parts of the settings come from the locale; the others keep the C settings.
struct tLocaleParts {
  bool Numbers = true, Times = true, Collation = true, Language = true;
};

// The settings of the locale named localeName (en-US, de-DE), its time formats made to read
// back as DeriveTimeFormats makes them; timeNotes, when given, learns what that needed.
tLocaleSettings SystemLocaleSettings(const std::wstring& localeName, tLocaleParts parts = {},
                                     tTimeFormatNotes* timeNotes = nullptr);

}  // namespace quarv
