#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "util/PathParts.h"

namespace quarv {
namespace {

TEST(JoinPath, PutsOneSlashBetweenFolderAndName) {
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"/dir", "x", "/dir/x"},   {"/dir/", "/x", "/dir/x"}, {"/dir/", "x", "/dir/x"},
      {"/dir", "/x", "/dir/x"},  {"", "/x", "x"},           {"", "x", "x"},
      {"/", "x", "/x"},          {"/", "/x", "/x"},         {"dir", "", "dir/"},
      {"/dir", "//x", "/dir//x"}};
  for (const auto& [folder, name, path] : cases) {
    EXPECT_EQ(JoinPath(folder, name), path) << folder << " + " << name;
  }
}

}  // namespace
}  // namespace quarv
