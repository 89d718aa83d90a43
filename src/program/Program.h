#pragma once
// The program's start, the same with windows and without: the windows' environment, then
// the parameter window (which reads the command line) and the output window, in this order,
// and what a start shows.
#include <string>
#include <vector>

#include "output/window/OutputForm.h"
#include "settings/ParamForm.h"

namespace quarv {

class tProgram {
 public:
  // Says on standard error when the shell gave several paths (only the last one counts).
  tProgram(tApplication& app, tFileSystem& fs, tHttpClient& http, const tLocaleSettings& locale,
           const std::vector<std::string>& args, int readAheadHelpers);
  tProgram(const tProgram&) = delete;
  tProgram& operator=(const tProgram&) = delete;

  // Shows both windows; in batch mode (-W) the application is minimised instead, and the
  // output window's first paint starts the run.
  void Start();

  tEnvironment Env;
  TParamForm Param;
  TOutputForm Output;  // holds the delete-options form
};

}  // namespace quarv
