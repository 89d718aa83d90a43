#pragma once
// What the windows share of the outside world: the window-system seam, the file system, the
// user's locale settings and the web client of the release check.
#include "platform/FileSystem.h"
#include "platform/HttpClient.h"
#include "ui/Application.h"
#include "util/LocaleSettings.h"

namespace quarv {

struct tEnvironment {
  tApplication& App;
  tFileSystem& Fs;
  tLocaleSettings Locale;
  tHttpClient& Http = OfflineHttpClient();  // the windows hand in the program's client
  // Threads that read folders and files ahead of a run; 0: the run reads everything itself.
  int ReadAheadHelpers = 0;
};

}  // namespace quarv
