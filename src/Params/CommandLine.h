#pragma once
#include <string>

namespace quarv {

class TParamForm;

// Reads one command-line argument into the parameter window's controls, which run their
// change handlers. Returns true when the argument was a path pattern. Switch groups start
// with "-"; numbers outside 0..32767 are clamped into that range.
bool ParseArgument(TParamForm& form, const std::string& arg);

// The warning for standard error when more than one path was given (the shell expanded an
// unquoted pattern); empty otherwise.
std::string PathArgumentsWarning(int pathArguments);

}  // namespace quarv
