// Runs the Qt tests on the offscreen platform unless another is named, with private runtime
// and configuration folders, so that no real settings are read or written.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string pattern = (std::filesystem::temp_directory_path() / "quarv-qt-XXXXXX").string();
  const std::string folder = mkdtemp(pattern.data());
  std::filesystem::create_directory(folder + "/runtime");
  std::filesystem::permissions(folder + "/runtime", std::filesystem::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", (folder + "/runtime").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
  int result;
  {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  std::filesystem::remove_all(folder);
  return result;
}
