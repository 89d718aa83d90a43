// Runs the Qt tests on the offscreen platform unless another is named, with private runtime
// and configuration folders, so that no real settings are read or written.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>

#include "TestSupport.h"

int main(int argc, char** argv) {
  const quarv::tTempTree folder;
  quarv::tScopedEnvironment environment;
  if (getenv("QT_QPA_PLATFORM") == nullptr) environment.Set("QT_QPA_PLATFORM", "offscreen");
  folder.Dir("runtime");
  std::filesystem::permissions(folder.Path("runtime"), std::filesystem::perms::owner_all);
  environment.Set("XDG_RUNTIME_DIR", folder.Path("runtime").c_str());
  environment.Set("XDG_CONFIG_HOME", folder.Path("config").c_str());
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
