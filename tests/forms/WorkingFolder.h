#pragma once
// The working folder, changed for the life of the object: for listings of relative paths.
#include <filesystem>
#include <string>

namespace quarv::test {

class tWorkingFolder {
 public:
  explicit tWorkingFolder(const std::string& folder) : Old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~tWorkingFolder() { std::filesystem::current_path(Old_); }
  tWorkingFolder(const tWorkingFolder&) = delete;
  tWorkingFolder& operator=(const tWorkingFolder&) = delete;

 private:
  std::filesystem::path Old_;
};

}  // namespace quarv::test
