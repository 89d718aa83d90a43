/*
 * Compiles C-library locales into a build-tree folder by spawning an external compiler, then
 * checks that each one loads through newlocale. LOCPATH is set before the spawn, so both the child
 * and every later locale lookup in this process use that folder. LocaleName gives the name that
 * newlocale and LC_ALL expect, and SettingsOf reads the program's settings under it.
 */
#include "CompiledLocales.h"

#include <locale.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "TestSupport.h"
#include "platform/Locale.h"

extern char** environ;

namespace quarv::test {

std::string LocaleName(const std::string& source) {
  const size_t at = source.find('@');
  // With a modifier the charset goes before it: sr_RS@latin gives sr_RS.UTF-8@latin.
  if (at == std::string::npos) return source + ".UTF-8";
  return source.substr(0, at) + ".UTF-8" + source.substr(at);
}

bool ProvideLocales(const std::vector<std::string>& sources, int jobs) {
  setenv("LOCPATH", QUARV_LOCALE_DIR, 1);
  std::vector<std::string> args = {QUARV_COMPILE_LOCALES, "-j", std::to_string(jobs),
                                   QUARV_LOCALE_DIR};
  args.insert(args.end(), sources.begin(), sources.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = 1;
  // argv points into the strings of args, so args must outlive the spawn; a failed spawn is false
  // without waiting.
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  waitpid(pid, &status, 0);
  // The child's exit status is not consulted: success means only that each locale now loads, which
  // also covers locales compiled on an earlier run.
  return std::all_of(sources.begin(), sources.end(), [](const std::string& source) {
    const locale_t locale = newlocale(LC_ALL_MASK, LocaleName(source).c_str(), nullptr);
    if (locale != nullptr) freelocale(locale);
    return locale != nullptr;
  });
}

tLocaleSettings SettingsOf(const std::string& source) {
  tScopedEnvironment environment;
  environment.Set("LC_ALL", LocaleName(source).c_str());
  return LocaleFromEnvironment();
}

std::vector<std::string> AllLocaleSources() {
  // Beside the locales the folder holds their shared parts (i18n, translit_*, iso14651_*).
  static const std::regex kLocale("([a-z]{2,3}(_[A-Z]{2})?|C|POSIX)(@[a-z]+)?");
  std::vector<std::string> sources;
  for (const auto& entry : std::filesystem::directory_iterator("/usr/share/i18n/locales")) {
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, kLocale)) sources.push_back(name);
  }
  // Sorted, so callers get the same order whatever order the folder lists them in.
  std::sort(sources.begin(), sources.end());
  return sources;
}

}  // namespace quarv::test
