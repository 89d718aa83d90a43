// Not implemented yet: the user's locale (GetLocaleInfoEx, GetDateFormatEx and
// GetTimeFormatEx) comes here. Until then every run uses the C locale's settings.
#include "platform/Locale.h"

namespace quarv {

tLocaleSettings LocaleFromEnvironment(tTimeFormatNotes* timeNotes) {
  if (timeNotes != nullptr) *timeNotes = {};
  return CLocaleSettings();
}

}  // namespace quarv
