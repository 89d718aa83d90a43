#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when
// the test ends; and writing of small fixture files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quarv {

class tTempFolder {
 public:
  tTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quarv-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    Path_ = pattern;
  }
  ~tTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Path_, ignored);
  }
  tTempFolder(const tTempFolder&) = delete;
  tTempFolder& operator=(const tTempFolder&) = delete;

  const std::string& Path() const { return Path_; }
  std::string operator/(const std::string& name) const { return Path_ + "/" + name; }

 private:
  std::string Path_;
};

inline void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// Sets or unsets environment variables and puts the old values back at the end.
class tScopedEnvironment {
 public:
  ~tScopedEnvironment() {
    for (auto it = Saved_.rbegin(); it != Saved_.rend(); ++it) Apply(it->first, it->second);
  }
  // nullptr unsets the variable.
  void Set(const std::string& name, const char* value) {
    const char* old = getenv(name.c_str());
    Saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    Apply(name, value ? std::optional<std::string>(value) : std::nullopt);
  }

 private:
  static void Apply(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> Saved_;
};

}  // namespace quarv
