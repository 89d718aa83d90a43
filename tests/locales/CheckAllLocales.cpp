// Checks every locale the C library ships (those that localedef compiles with UTF-8):
// time cells read back, attributes sort apart. Lists what each locale's time formats
// needed and what the time cells then look like. Exit status 1 when a check fails.
//
//   check_locales [-j JOBS]
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "CompiledLocales.h"
#include "LocaleChecks.h"
#include "platform/Locale.h"

namespace quarv::test {
namespace {

// Joins the set notes with ", " in a fixed order, so equal sets give equal texts that can key the
// summary. For example, TwentyFourHours and SecondsAdded alone give "24 hours, seconds added", and
// no set note gives "".
std::string NotesText(const tTimeFormatNotes& notes) {
  std::string text;
  const auto add = [&](bool set, const char* what) {
    if (set) text += (text.empty() ? "" : ", ") + std::string(what);
  };
  add(notes.FourDigitYears, "four-digit years");
  add(notes.TwentyFourHours, "24 hours");
  add(notes.SecondsAdded, "seconds added");
  add(notes.WordsDropped, "marker-like words dropped");
  add(notes.NamesAsNumbers, "names as numbers");
  add(notes.NumbersOnly, "numbers only");
  return text;
}

// Compiles every locale source first, then checks each one in turn. LC_ALL is set before
// LocaleFromEnvironment so that every category reads the locale under test. newlocale opens the
// same name separately, only to print that locale's own formats.
int Run(int jobs) {
  const std::vector<std::string> sources = AllLocaleSources();
  ProvideLocales(sources, jobs);
  std::map<std::string, std::vector<std::string>> byNotes;
  int checked = 0, faults = 0;
  for (const std::string& source : sources) {
    const std::string name = LocaleName(source);
    setenv("LC_ALL", name.c_str(), 1);
    tTimeFormatNotes notes;
    const tLocaleSettings settings = LocaleFromEnvironment(&notes);
    const locale_t known = newlocale(LC_ALL_MASK, name.c_str(), nullptr);
    // A locale that failed to compile is neither counted nor checked, though its settings were
    // already read.
    if (known == nullptr) {
      std::printf("%-24s not compiled: left out\n", name.c_str());
      continue;
    }
    const std::string own = std::string("D_FMT \"") + nl_langinfo_l(D_FMT, known) + "\", T_FMT \"" +
                            nl_langinfo_l(T_FMT, known) + "\", AM/PM \"" +
                            nl_langinfo_l(AM_STR, known) + "\"/\"" + nl_langinfo_l(PM_STR, known) +
                            "\"";
    freelocale(known);
    ++checked;
    // Both checks run for every locale, so one locale can add two faults.
    for (const std::string& fault : {TimeRoundTripFault(settings), AttributeOrderFault(settings)}) {
      if (fault.empty()) continue;
      ++faults;
      std::printf("%-24s FAULT: %s\n", name.c_str(), fault.c_str());
    }
    const std::string what = NotesText(notes);
    if (!what.empty()) byNotes[what].push_back(name);
    // Locales whose only note is four-digit years are counted in the summary but get no line of
    // their own.
    if (!what.empty() && what != "four-digit years") {
      std::printf("%-24s %s: %s -> \"%s\"\n", name.c_str(), what.c_str(), own.c_str(),
                  DateTimeCellFormat(settings).c_str());
    }
  }
  std::printf("\nlocales by what their time formats needed:\n");
  // The map orders the summary by note text.
  for (const auto& [what, names] : byNotes) {
    std::printf("  %s (%zu):", what.c_str(), names.size());
    for (const std::string& name : names) std::printf(" %s", name.c_str());
    std::printf("\n");
  }
  std::printf("\n%d locales checked, %d faults\n", checked, faults);
  return faults == 0 ? 0 : 1;
}

}  // namespace
}  // namespace quarv::test

int main(int argc, char** argv) {
  int jobs = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  // Only the exact form "-j N" is read. A count that atoi cannot read gives 0 and, like a failed
  // sysconf, is raised to 1 below.
  if (argc == 3 && std::strcmp(argv[1], "-j") == 0) jobs = std::atoi(argv[2]);
  return quarv::test::Run(jobs < 1 ? 1 : jobs);
}
