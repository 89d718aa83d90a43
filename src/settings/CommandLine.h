#pragma once
#include <string>
#include <vector>

namespace quarv {

class TParamForm;

// Reads the command line into the parameter window's controls, which run their change
// handlers. Switch groups start with "-" (on Windows with "/" too), up to a "--" after which every
// argument is a path pattern; numbers outside 0..32767 are clamped into that range. The long
// options are read as ReadCommandLine gives them. Returns the number of path patterns given.
int ParseArguments(TParamForm& form, const std::vector<std::string>& args);

// Where an argument of the command line asks for --help or --version (before a "--").
enum class tOptionAsked { None, Help, Version };
tOptionAsked OptionAsked(const std::vector<std::string>& args);

// The command line with its long options as the parameter window reads them: each in one
// word ("--exclude *.o" gives "--exclude=*.o", as a value may also come as the next argument)
// and each exclude list read, one "--exclude=" word a pattern. Error: why the program must
// end with exit code 2 before anything runs (the first "--word" that is no option, has a
// value it does not take or lacks one, or names a list that cannot be read); such a word
// stays as it was given. Arguments read this way read the same again, and read no list.
struct tCommandLine {
  std::vector<std::string> Arguments;
  std::string Error;
};
tCommandLine ReadCommandLine(const std::vector<std::string>& args);

// The warning for standard error when more than one path was given (the shell expanded an
// unquoted pattern); empty otherwise.
std::string PathArgumentsWarning(int pathArguments);

}  // namespace quarv
