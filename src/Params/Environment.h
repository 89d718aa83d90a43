#pragma once
// What the windows share of the outside world: the window-system seam, the file system and
// the user's locale settings.
#include "platform/FileSystem.h"
#include "ui/Application.h"
#include "util/LocaleSettings.h"

namespace quarv {

struct tEnvironment {
  tApplication& App;
  tFileSystem& Fs;
  tLocaleSettings Locale;
};

}  // namespace quarv
