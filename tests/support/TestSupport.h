#pragma once
// What tests of every module share: a temporary folder that is removed afterwards, scopes
// that put environment variables and the working folder back, reading and writing whole
// files, what a folder holds, and the message of a raised tError.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "util/Error.h"

namespace quarv {

inline void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// An entry at path, as lstat finds it: a dangling link counts.
inline bool Exists(const std::string& path) {
  std::error_code unknown;
  return std::filesystem::exists(std::filesystem::symlink_status(path, unknown));
}

// The entry at root and everything below it, by path relative to root ("" for root itself):
// a file by its content, a folder as "/", a link as "-> target". Empty when root does not
// exist.
inline std::map<std::string, std::string> Snapshot(const std::string& root) {
  namespace fs = std::filesystem;
  const auto described = [](const fs::path& path) -> std::string {
    const fs::file_status status = fs::symlink_status(path);
    if (fs::is_symlink(status)) return "-> " + fs::read_symlink(path).string();
    if (fs::is_directory(status)) return "/";
    return ReadFile(path.string());
  };
  std::map<std::string, std::string> entries;
  if (!Exists(root)) return entries;
  entries[""] = described(root);
  if (fs::is_directory(fs::symlink_status(root))) {
    for (const auto& entry : fs::recursive_directory_iterator(root))
      entries[entry.path().lexically_relative(root).string()] = described(entry.path());
  }
  return entries;
}

// The paths of everything below root, relative to it.
inline std::set<std::string> EntriesBelow(const std::string& root) {
  std::set<std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    entries.insert(entry.path().lexically_relative(root).string());
  return entries;
}

// A fresh folder below the system's temporary folder, removed with everything in it at the
// end. A folder that cannot be made raises, which fails the test that wanted it.
class tTempTree {
 public:
  tTempTree() : Root(Made()) {}
  ~tTempTree() {
    std::error_code ignored;
    std::filesystem::remove_all(Root, ignored);
  }
  tTempTree(const tTempTree&) = delete;
  tTempTree& operator=(const tTempTree&) = delete;

  // relative names its folders with "/", which becomes the system's separator.
  std::string Path(const std::string& relative) const {
    constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);
    std::string path = Root + kSeparator + relative;
    std::replace(path.begin() + static_cast<std::ptrdiff_t>(Root.size()), path.end(), '/',
                 kSeparator);
    return path;
  }
  // A file of size fill bytes, with the folders above it.
  void File(const std::string& relative, size_t size, char fill = 'x') const {
    std::filesystem::create_directories(std::filesystem::path(Path(relative)).parent_path());
    WriteFile(Path(relative), std::string(size, fill));
  }
  void Dir(const std::string& relative) const {
    std::filesystem::create_directories(Path(relative));
  }

  const std::string Root;

 private:
  static std::string Made() {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device random;
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = "quarv-test-";
      for (int i = 0; i < 6; ++i) name += kDigits[random() % 36];
      // create_directory is false for a name that is taken, and raises when it cannot make one.
      if (std::filesystem::create_directory(temp / name)) return (temp / name).string();
    }
    throw std::runtime_error("no temporary folder in " + temp.string());
  }
};

// Sets the environment variable name, or unsets it for nullopt. The C library reads TZ only in
// tzset, so a change of TZ calls it. (TestEnvironment.cpp of the platform's folder.)
void SetEnvironmentValue(const std::string& name, const std::optional<std::string>& value);

// Sets or unsets environment variables and puts the old values back at the end.
class tScopedEnvironment {
 public:
  tScopedEnvironment() = default;
  ~tScopedEnvironment() {
    for (auto it = Saved_.rbegin(); it != Saved_.rend(); ++it) Apply(it->first, it->second);
  }
  tScopedEnvironment(const tScopedEnvironment&) = delete;
  tScopedEnvironment& operator=(const tScopedEnvironment&) = delete;

  // nullptr unsets the variable.
  void Set(const std::string& name, const char* value) {
    const char* old = std::getenv(name.c_str());
    Saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    Apply(name, value ? std::optional<std::string>(value) : std::nullopt);
  }

 private:
  static void Apply(const std::string& name, const std::optional<std::string>& value) {
    SetEnvironmentValue(name, value);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> Saved_;
};

// The working folder, changed for the life of the object: for listings of relative paths.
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

// The message of the tError the action raises, or "" when it raises none.
inline std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const tError& error) {
    return error.Message();
  }
  return "";
}

// Whether the file:// address handed to the opener leads to the entry at path: its last part
// is the entry's name, and with its links followed it is that very entry.
inline bool LeadsTo(const std::string& address, const std::string& path) {
  const std::string scheme = "file://";
  if (address.rfind(scheme, 0) != 0) return false;
  std::string local;
  for (size_t at = scheme.size(); at < address.size(); ++at) {
    if (address[at] == '%' && at + 2 < address.size()) {
      local += static_cast<char>(std::stoi(address.substr(at + 1, 2), nullptr, 16));
      at += 2;
    } else {
      local += address[at];
    }
  }
  namespace fs = std::filesystem;
  std::error_code failed;
  return fs::path(local).filename() == fs::path(path).filename() &&
         fs::equivalent(local, path, failed);
}

}  // namespace quarv
