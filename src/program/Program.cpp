/*
 * Builds the environment first, then the parameter form from the arguments, then the output form,
 * which takes both; Start then either minimises the application or places and shows both forms.
 */
#include "program/Program.h"

#include <cstdio>

#include "settings/CommandLine.h"

namespace quarv {

tProgram::tProgram(tApplication& app, tFileSystem& fs, tHttpClient& http,
                   const tLocaleSettings& locale, const std::vector<std::string>& args,
                   int readAheadHelpers)
    : Env{app, fs, locale, http, readAheadHelpers}, Param(Env, args), Output(Env, Param) {
  // Written once, before any window is shown, and only as the warning text says.
  std::fputs(PathArgumentsWarning(Param.PathArguments).c_str(), stderr);
}

void tProgram::Start() {
  if (Param.ImmediateStart) {
    Env.App.Minimize();
  } else {
    Output.PlaceOnFirstStart();
    Env.App.ShowForm(Output);
    Env.App.ShowForm(Param);
  }
}

}  // namespace quarv
