// Deleting read-only files "even if read only" while a second thread keeps exchanging the
// file being deleted with a symbolic link to a file outside, as someone who can write to the
// folder would: the mode that makes an inside file writable never lands on an outside one.
// Several folders go at once, each with its own attacker, for the moments that the exchange
// must hit are short.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "entries/DeleteTree.h"

namespace quarv {
namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 6;
constexpr int kFiles = 3000;           // in each folder
constexpr mode_t kInsideMode = 04557;  // read-only for its owner, set-user-ID
constexpr mode_t kOutsideMode = 0600;

std::string Numbered(std::string prefix, int number) { return prefix += std::to_string(number); }

// File fN and link lN of inside, which leads to outside/N, change places again and again
// while the deletion is at either of them.
void DeleteUnderAttack(const std::string& inside, const std::string& outside) {
  fs::create_directories(outside);
  fs::create_directory(inside);
  for (int i = 0; i < kFiles; ++i) {
    const std::string target = Numbered(outside + "/", i);
    WriteFile(target, "outside");
    ASSERT_EQ(chmod(target.c_str(), kOutsideMode), 0);
    const std::string file = Numbered(inside + "/f", i);
    WriteFile(file, "inside");
    ASSERT_EQ(chmod(file.c_str(), kInsideMode), 0);
    fs::create_symlink(target, Numbered(inside + "/l", i));
  }
  const int folder = open(inside.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  std::atomic<int> current = -1;  // the pair the deletion is at
  std::atomic<bool> stop = false;
  std::thread attacker([&] {
    while (!stop) {
      if (const int i = current; i >= 0) {
        const std::string file = Numbered("f", i), link = Numbered("l", i);
        renameat2(folder, file.c_str(), folder, link.c_str(), RENAME_EXCHANGE);
      }
    }
  });
  // The progress names each entry before the deletion looks it up.
  DeleteTree(SystemFileSystem(), inside, dfFile | dfFolder | dfReadOnly | dfRecursive,
             [&](const std::string& path, const std::string&) {
               const std::string name = fs::path(path).filename();
               if (name.size() > 1 && (name[0] == 'f' || name[0] == 'l'))
                 current = std::stoi(name.substr(1));
               return true;
             });
  stop = true;
  attacker.join();
  close(folder);
}

TEST(ReadOnlyRace, NoOutsideFileGetsTheModeOfAnInsideOne) {
  tTempTree dir;
  std::vector<std::thread> deletions;
  for (int n = 0; n < kFolders; ++n) {
    deletions.emplace_back(DeleteUnderAttack, dir.Path(Numbered("inside", n)),
                           dir.Path(Numbered("outside", n)));
  }
  for (std::thread& deletion : deletions) deletion.join();
  // What is left inside changed under the deletion's hands, and may stay.
  int files = 0;
  for (int n = 0; n < kFolders; ++n) {
    for (const auto& entry : fs::directory_iterator(dir.Path(Numbered("outside", n)))) {
      ++files;
      struct stat st;
      ASSERT_EQ(lstat(entry.path().c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, kOutsideMode) << entry.path();
      EXPECT_EQ(ReadFile(entry.path()), "outside") << entry.path();
    }
  }
  EXPECT_EQ(files, kFolders * kFiles);
}

}  // namespace
}  // namespace quarv
