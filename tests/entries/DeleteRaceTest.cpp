// Deletion under attack: while a folder tree is deleted, a second thread keeps exchanging
// the folder (and a folder inside it) with a symbolic link to another folder, as an attacker
// who can write to the parent would. Whatever moment the exchange hits, the link's target
// keeps every entry and every byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <thread>

#include "TestSupport.h"
#include "entries/DeleteTree.h"

namespace quarv {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 300;
constexpr DeleteFlags kAllOptions = dfFile | dfFolder | dfReadOnly | dfRecursive;

void MakeTree(const std::string& root) {
  fs::create_directories(root + "/inner/deeper");
  for (const char* name : {"a", "b", "inner/c", "inner/d", "inner/deeper/e"})
    WriteFile(root + "/" + name, std::string("content of ") + name);
}

TEST(DeleteRace, TargetOfALinkSwappedInIsNeverTouched) {
  tTempTree dir;
  const std::string target = dir.Path("target");
  MakeTree(target);
  const std::map<std::string, std::string> before = Snapshot(target);
  const int root = open(dir.Root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(root, 0);
  for (int round = 0; round < kRounds; ++round) {
    const std::string number = std::to_string(round);
    const std::string victim = "v" + number, decoy = "l" + number;
    MakeTree(dir.Path(victim));
    fs::create_directory_symlink(target, dir.Path(decoy));
    fs::create_directory_symlink(target + "/inner", dir.Path(victim + "/innerlink"));
    const int victimFd = open((dir.Path(victim)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(victimFd, 0);
    std::atomic<bool> stop = false;
    std::thread attacker([&] {
      for (unsigned i = 0; !stop; ++i) {
        if (i % 2 == 0)
          renameat2(root, victim.c_str(), root, decoy.c_str(), RENAME_EXCHANGE);
        else
          renameat2(victimFd, "inner", victimFd, "innerlink", RENAME_EXCHANGE);
      }
    });
    DeleteTree(SystemFileSystem(), dir.Path(victim), kAllOptions, nullptr);
    stop = true;
    attacker.join();
    close(victimFd);
    ASSERT_EQ(Snapshot(target), before) << "round " << round;
    // What is left: the folder or the link under either name (a link goes, not its target).
    for (const std::string& name : {victim, decoy}) fs::remove_all(dir.Path(name));
  }
  close(root);
}

}  // namespace
}  // namespace quarv
