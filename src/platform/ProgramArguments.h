#pragma once
// The program's arguments, as the platform hands them over.
#include <string>
#include <string_view>
#include <vector>

namespace quarv {

// The arguments after the program's own name, in UTF-8: on POSIX argv as the shell split
// it; on Windows the command line (GetCommandLineW) split by SplitCommandLine.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// A command line split into arguments: blanks (spaces and tabs) separate them, and double
// quotes group blanks into one argument and are removed ("a b"c is one argument, a bc).
std::vector<std::string> SplitCommandLine(std::string_view line);

}  // namespace quarv
