// Quarv: lists the bytes of every directory (and file) below a path pattern.
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "output/report/ListingHelp.h"
#include "platform/Locale.h"
#include "platform/NamedDisplay.h"
#include "platform/OpenFileLimit.h"
#include "platform/ProgramArguments.h"
#include "platform/ReadAheadSetting.h"
#include "platform/SwitchCharacter.h"
#include "program/Program.h"
#include "settings/CommandLine.h"
#include "settings/ParamForm.h"
#include "settings/SortItems.h"
#include "settings/Switches.h"
#if QUARV_WINDOWS
#include "app/GuiModuleLoader.h"
#endif
#include "ui/BatchApplication.h"
#include "util/PrintableText.h"

using namespace quarv;

namespace {

constexpr const char* kVersion = "1.0.0";

// With the switch character of the platform's command line: -W on POSIX, /W on Windows.
std::string NoWindowsText() {
  const std::string w = kSwitchCharacter + std::string("W:");
  return QUARV_WINDOWS ? "quarv: no display to show the windows on; " + w +
                             "<file> runs without windows (see --help)\n"
                       : "quarv: this build has no windows yet; " + w +
                             "<file> runs without them (see --help)\n";
}

std::string ReportNameMissingText() {
  const std::string w = kSwitchCharacter + std::string("W:");
  return "quarv: the report's name must follow " + w + " (" + w + "report.txt, or " + w +
         "- for standard output)\n";
}

void PrintUsage() {
  std::printf(
      "Usage: quarv [switches] [path pattern]\n"
      "Lists the bytes of every directory below the path pattern's directory and, with -F,\n"
      "of every file that matches its pattern. Quote patterns: quarv -FE '/data/*.txt'\n"
      "\n"
      "Switches (letters may be combined, -fe is -F -E; case does not matter):\n"
      "%s"
      "A long option's value follows its = or comes as the next argument: --exclude '*.o'.\n"
      "\n"
      "Without arguments the switches are -F -E -L and the path pattern is \"*\".\n"
      "Without -W Quarv shows its windows; where there is no display it says so and ends\n"
      "with exit code 2. With -W and a display the windows stay minimised unless a message\n"
      "row brings them up; the program then stays open until its windows are closed.\n"
      "\n"
      "Exit codes: 0 the run added no message row (an error of the walk or of the report\n"
      "file), 1 it added one (without a display), 2 wrong usage (an unknown option, no -W\n"
      "without a display), 130 after Ctrl-C. With windows the exit code is 0.\n"
      "\n"
      "%s"
      "\n"
      "Environment: QUARV_DOWNLOAD_PAGE replaces the address of the download page that the\n"
      "release check reads (an http:// or https:// address). QUARV_READ_AHEAD sets the number\n"
      "of threads that read folders and files ahead of a run (0 to 8, default 4; 0 reads on\n"
      "one thread alone).\n",
      SwitchHelp().c_str(), ListingHelp().c_str());
}

// Help or version that did not reach standard output (a full disk) fail, as GNU tools do.
int EndOfText() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  std::fprintf(stderr, "quarv: write error: %s\n", std::strerror(errno));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const std::vector<std::string> given = ProgramArguments(argc, argv);
  switch (OptionAsked(given)) {
    case tOptionAsked::Help:
      PrintUsage();
      return EndOfText();
    case tOptionAsked::Version:
      std::printf("quarv %s, released %s\n", kVersion, ReleaseDateText().c_str());
      return EndOfText();
    case tOptionAsked::None:
      break;
  }
  // Exclude lists are read once, here: standard input can be read only once.
  const tCommandLine line = ReadCommandLine(given);
  if (!line.Error.empty()) {
    std::fprintf(stderr, "quarv: %s\n", PrintableText(line.Error).c_str());
    return 2;
  }
  const std::vector<std::string>& args = line.Arguments;

  RaiseOpenFileLimit();
#if QUARV_WINDOWS
  if (NamedDisplay() != tNamedDisplay::None) {  // only then is the module worth loading
    tGuiModule gui;
    std::string error;
    if (!LoadGuiModule(gui, error)) {
      std::fprintf(stderr, "quarv: cannot show windows: %s\n", PrintableText(error).c_str());
    } else if (gui.DisplayAvailable()) {
      return gui.Run(argv[0], args);
    }
  }
#endif

  tBatchApplication app(SystemFileSystem());
  tProgram program(app, SystemFileSystem(), OfflineHttpClient(), LocaleFromEnvironment(), args,
                   ReadAheadHelpers());
  if (!program.Param.ImmediateStart) {
    const std::string text =
        program.Param.ReportNameMissing ? ReportNameMissingText() : NoWindowsText();
    std::fputs(text.c_str(), stderr);
    return 2;
  }
  TOutputForm& output = program.Output;
  // A report to compare with is read before anything is walked; what is wrong with it, as a
  // wrong option, ends the program.
  std::string compareMessage;
  if (program.Param.PendingSortText == kSortChange && program.Param.Counting.Compare.empty())
    compareMessage = "--sort=change needs --compare=REPORT (see --help)";
  else
    output.ReadComparison(compareMessage);
  if (!compareMessage.empty()) {
    std::fprintf(stderr, "quarv: %s\n", PrintableText(compareMessage).c_str());
    return 2;
  }
  app.ProgressText = [&output] {
    return std::to_string(output.Progress.Entries) + " entries, " +
           std::to_string(output.Progress.Folders) + " folders";
  };
  app.OnStop = [&output] { output.ToggleRun(); };
  program.Start();
  // Without windows a message is seen only at the end: a report that cannot be made ends the
  // program before the walk.
  if (!output.ReportCanBeCreated()) return 1;
  // Without windows nothing paints: the start is the output window's first paint.
  output.FormPaint();
  app.Finish();
  if (app.Interrupted()) {
    std::fprintf(stderr, "quarv: canceled!\n");
    return 130;
  }
  return app.MessageRows > 0 ? 1 : 0;
}
