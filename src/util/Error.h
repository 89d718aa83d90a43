#pragma once
// The one exception type of the program: it carries only a message text. Programming
// errors of the containers and the grid, and failed conversions, raise it.
#include <exception>
#include <string>

namespace quarv {

class tError : public std::exception {
 public:
  explicit tError(std::string message) : Message_(std::move(message)) {}
  const char* what() const noexcept override { return Message_.c_str(); }
  const std::string& Message() const { return Message_; }

 private:
  std::string Message_;
};

}  // namespace quarv
