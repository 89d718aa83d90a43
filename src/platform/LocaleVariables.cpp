/*
 * Reads the locale variables, treating an empty value as unset, and takes the first set of LC_ALL,
 * the category's variable and LANG.
 */
#include "platform/LocaleVariables.h"

#include <cstdlib>

namespace quarv {

const char* NonEmptyVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

std::string LocaleVariable(const char* categoryVariable) {
  for (const char* name : {"LC_ALL", categoryVariable, "LANG"}) {
    if (const char* value = NonEmptyVariable(name)) return value;
  }
  return {};
}

}  // namespace quarv
