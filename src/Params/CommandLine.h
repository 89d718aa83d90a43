#pragma once
#include <string>
#include <vector>

namespace quarv {

class TParamForm;

// Reads the command line into the parameter window's controls, which run their change
// handlers. Switch groups start with "-", up to a "--" after which every argument is a path
// pattern; numbers outside 0..32767 are clamped into that range. Returns the number of path
// patterns given.
int ParseArguments(TParamForm& form, const std::vector<std::string>& args);

// Where an argument of the command line asks for --help or --version (before a "--"), or
// is a "--word" that is no option or has a value the option does not take (error says so).
enum class tOptionAsked { None, Help, Version, Wrong };
tOptionAsked OptionAsked(const std::vector<std::string>& args, std::string& error);

// The warning for standard error when more than one path was given (the shell expanded an
// unquoted pattern); empty otherwise.
std::string PathArgumentsWarning(int pathArguments);

}  // namespace quarv
