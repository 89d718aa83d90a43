#pragma once
// The locale variables of the environment (LC_ALL, LC_TIME, ..., LANG), which name the
// user's locale on POSIX and can ask for the C locale on every system.
#include <string>

namespace quarv {

// The variable's value; nullptr when it is unset or empty.
const char* NonEmptyVariable(const char* name);

// The locale name that the C library uses for a category: LC_ALL, the category's own
// variable, LANG, the first of them that is set; empty (the C locale) when none is.
std::string LocaleVariable(const char* categoryVariable);

}  // namespace quarv
