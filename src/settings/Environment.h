#pragma once
// What the windows share of the outside world: the window-system seam, the file system, the
// user's locale settings and the web client of the release check.
#include <chrono>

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
  // Threads that read folders and files ahead of a run; 0: none, the walk lists every folder
  // itself ("Same" still reads on a helper of its own).
  int ReadAheadHelpers = 0;
  // A read of a file that has not returned after this long counts as failed. A disk that has
  // to spin up (a sleeping NAS or USB disk answers within 10 to 20 s) still answers in time;
  // a user who waits for longer than half a minute takes the program for hung.
  std::chrono::milliseconds ReadTimeout{30'000};
};

}  // namespace quarv
