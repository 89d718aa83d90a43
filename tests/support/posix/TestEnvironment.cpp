/*
 * Changes the process environment with setenv or unsetenv, and reruns tzset after a change of TZ.
 */
#include <stdlib.h>
#include <time.h>

#include "TestSupport.h"

namespace quarv {

void SetEnvironmentValue(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name.c_str());
  }
  if (name == "TZ") tzset();
}

}  // namespace quarv
