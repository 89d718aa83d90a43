#include <stdlib.h>
#include <time.h>

#include "TestSupport.h"

namespace quarv {

// The C runtime's copy of the environment, which getenv reads; an empty value removes a name.
void SetEnvironmentValue(const std::string& name, const std::optional<std::string>& value) {
  _putenv_s(name.c_str(), value ? value->c_str() : "");
  if (name == "TZ") _tzset();
}

}  // namespace quarv
