// Quarv: lists the bytes of every directory (and file) below a path pattern.
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "Params/CommandLine.h"
#include "Params/ParamForm.h"
#include "output/OutputForm.h"
#include "platform/Locale.h"
#include "qt/GuiProgram.h"
#include "ui/BatchApplication.h"

using namespace quarv;

namespace {

constexpr const char* kVersion = "1.0.0";

void PrintUsage() {
  std::printf(
      "Usage: quarv [switches] [path pattern]\n"
      "Lists the bytes of every directory below the path pattern's directory and, with -F,\n"
      "of every file that matches its pattern. Quote patterns: quarv -FE '/data/*.txt'\n"
      "\n"
      "Switches (letters may be combined, -fe is -F -E; case does not matter):\n"
      "  -E         list Bytes instead of KBytes\n"
      "  -F         list not only directories but also files\n"
      "  -T         list modification time\n"
      "  -Q         list creation time\n"
      "  -G         list access time\n"
      "  -B         list attributes\n"
      "  -L         no summary all directories (no directory rows)\n"
      "  -C         case sensitive sorting\n"
      "  -S         list details for the first subdirectories\n"
      "  -<number>  list details up to the <number>th subdirectories (0..32767)\n"
      "  -I         sort by size\n"
      "  -P         sort by path\n"
      "  -M         sort by modification time (implies -T)\n"
      "  -J         sort by creation time (implies -Q)\n"
      "  -K         sort by access time (implies -G)\n"
      "  -Y         sort by attributes (implies -B)\n"
      "  -Z         group identical files, sort by same (implies -F -E -L)\n"
      "  -N         do not write header nor summary to file\n"
      "  -W:<file>  write the report to <file> and end (-W:- for standard output)\n"
      "  --help     show this text\n"
      "  --version  show the version and release date\n"
      "\n"
      "Without arguments Quarv starts with -F -E -L on the path pattern \"*\".\n"
      "Exit code of a -W run: 0 when no message row was added, 1 otherwise, 130 after Ctrl-C.\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& arg : args) {
    if (arg == "--help") {
      PrintUsage();
      return 0;
    }
    if (arg == "--version") {
      std::printf("quarv %s, released %s\n", kVersion, ReleaseDateText().c_str());
      return 0;
    }
  }

  if (DisplayAvailable()) return RunWithWindows(argv[0], args);

  tBatchApplication app(PosixFileSystem());
  tEnvironment env{app, PosixFileSystem(), LocaleFromEnvironment()};
  TParamForm paramForm(env, args);
  std::fputs(PathArgumentsWarning(paramForm.PathArguments).c_str(), stderr);
  if (!paramForm.ImmediateStart) {
    std::fprintf(stderr,
                 "quarv: no display to show the windows on; -W:<file> runs without windows "
                 "(see --help)\n");
    return 2;
  }
  TOutputForm outputForm(env, paramForm);
  app.ProgressText = [&outputForm] {
    return std::to_string(outputForm.Progress.Entries) + " entries, " +
           std::to_string(outputForm.Progress.Folders) + " folders";
  };
  app.OnStop = [&outputForm] { outputForm.ToggleRun(); };
  outputForm.FormPaint();
  app.Finish();
  if (app.Interrupted()) {
    std::fprintf(stderr, "canceled!\n");
    return 130;
  }
  return app.MessageRows > 0 ? 1 : 0;
}
