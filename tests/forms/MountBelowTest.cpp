// A file system mounted below a folder row, after the listing or where the listing stopped
// at it: Delete and Move to trash never leave the device of the row's entry. What is mounted
// keeps every entry, the folder that holds the mount point stays with its row, and the
// message names the mount point.
#include <ostream>

#include "Harness.h"
#include "PrivateMounts.h"
#include "TestSupport.h"

namespace quarv::test {
namespace {

enum class tRemoval { Delete, Trash };

const char* Failure(tRemoval removal) {
  return removal == tRemoval::Delete ? "could not delete all selected\n"
                                     : "could not move all selected to the trash\n";
}

// Deletes (every box ticked) or trashes the entry of the row of path.
void Remove(tWindows& w, const std::string& path, tRemoval removal) {
  TOutputForm& o = *w.Output;
  const int32_t row = RowOf(w, path);
  ASSERT_GT(row, 0) << path;
  const int32_t col = o.Listing.ColumnIndex("Path");
  o.Grid.SetSelection({col, row, col, row});
  o.GridKeyUp();
  if (removal == tRemoval::Delete) {
    AnswerEveryBoxTicked(w);
    o.MnuDelete.Click();
  } else {
    o.MnuTrash.Click();
  }
}

void ExpectMessage(const tWindows& w, tRemoval removal, const std::string& why) {
  ASSERT_EQ(w.App.MessageBoxes.size(), 1u);
  EXPECT_EQ(w.App.MessageBoxes[0].Text, Failure(removal) + why);
}

// B/c holds g.txt and the folder m, on which something is mounted: m holds inside.txt and
// deeper/d.txt. The home trash lies in Data.
class MountBelow : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* file : {"B/c/g.txt", "B/c/m/inside.txt", "B/c/m/deeper/d.txt", "B/top.txt"})
      T.File(file, 3);
    Environment.Set("XDG_DATA_HOME", Data.Root.c_str());
  }
  std::string Trashed() const { return Data.Root + "/Trash/files"; }

  tTempTree T;
  tTempTree Data;
  tScopedEnvironment Environment;
};

struct tFakeMount {
  const char* Name;
  bool OtherDevice;  // else the root of a mount on the same device (a bind mount)
  tRemoval Removal;
  const char* Pattern;
};
void PrintTo(const tFakeMount& c, std::ostream* os) { *os << c.Name; }

class FakeMountBelow : public MountBelow, public ::testing::WithParamInterface<tFakeMount> {};

// The fake file system makes m look mounted: whole folders, folders under a pattern, and
// each file the trash takes under a pattern.
TEST_P(FakeMountBelow, IsNeverEntered) {
  const tFakeMount& c = GetParam();
  tWindows w({"-FEP", T.Path(std::string("B/") + c.Pattern)});
  if (c.OtherDevice) {
    w.Fake.Devices[T.Path("B/c/m")] = 0xFFFF0001;
  } else {
    w.Fake.MountRoots.insert(T.Path("B/c/m"));
  }
  w.Run();
  const auto mounted = Snapshot(T.Path("B/c/m"));
  Remove(w, T.Path("B/c"), c.Removal);
  EXPECT_EQ(Snapshot(T.Path("B/c/m")), mounted);
  EXPECT_FALSE(Exists(T.Path("B/c/g.txt")));
  EXPECT_GT(RowOf(w, T.Path("B/c")), 0);
  ExpectMessage(w, c.Removal, T.Path("B/c/m") + " is a mount point");
  if (c.Removal == tRemoval::Trash) {
    EXPECT_EQ(EntriesBelow(Trashed()), std::set<std::string>{"g.txt"});
  }
}

INSTANTIATE_TEST_SUITE_P(
    RowActions, FakeMountBelow,
    testing::Values(
        tFakeMount{"another device, deleted whole", true, tRemoval::Delete, "*"},
        tFakeMount{"a mount root, deleted whole", false, tRemoval::Delete, "*"},
        tFakeMount{"another device, deleted under a pattern", true, tRemoval::Delete, "*.txt"},
        tFakeMount{"a mount root, trashed under a pattern", false, tRemoval::Trash, "*.txt"},
        tFakeMount{"another device, trashed under a pattern", true, tRemoval::Trash, "*.txt"}));

struct tRealMount {
  const char* Name;
  bool Bind;              // else a tmpfs
  bool BeforeTheListing;  // the listing, on one file system, showed m with nothing below
  tRemoval Removal;
  const char* Pattern;
  const char* Why;  // below B/c
};
void PrintTo(const tRealMount& c, std::ostream* os) { *os << c.Name; }

class RealMountBelow : public MountBelow, public ::testing::WithParamInterface<tRealMount> {};

// Mounted for real, in a mount namespace of the test's own: a tmpfs, or a folder of the same
// file system bound there (the same device, told only by the mount table and statx).
TEST_P(RealMountBelow, IsNeverEnteredAndAFolderHoldingItIsNeverTrashed) {
  const tRealMount& c = GetParam();
  fs::remove_all(T.Path("B/c/m"));
  T.Dir("B/c/m");
  T.File("elsewhere/inside.txt", 3, 'e');
  T.File("elsewhere/deeper/d.txt", 3, 'e');
  const int status = InPrivateMounts([&] {
    const auto mount = [&] {
      if (c.Bind) {
        MountOrLeave(T.Path("elsewhere").c_str(), T.Path("B/c/m"), nullptr, MS_BIND);
      } else {
        MountOrLeave("tmpfs", T.Path("B/c/m"), "tmpfs", 0);
        T.File("B/c/m/on-tmpfs.txt", 3);
      }
    };
    if (c.BeforeTheListing) mount();
    tWindows w({"-FEP", "--one-file-system", T.Path(std::string("B/") + c.Pattern)});
    w.Run();
    if (!c.BeforeTheListing) mount();
    const auto mounted = Snapshot(T.Path("B/c/m"));
    const auto elsewhere = Snapshot(T.Path("elsewhere"));
    Remove(w, T.Path("B/c"), c.Removal);
    EXPECT_EQ(Snapshot(T.Path("B/c/m")), mounted);
    EXPECT_EQ(Snapshot(T.Path("elsewhere")), elsewhere);
    EXPECT_GT(RowOf(w, T.Path("B/c")), 0);
    ExpectMessage(w, c.Removal, T.Path("B/c") + c.Why);
  });
  if (status == kMountingRefused) GTEST_SKIP() << "mounting is refused here";
  EXPECT_EQ(status, 0) << "the child's failures are printed above";
}

INSTANTIATE_TEST_SUITE_P(
    RowActions, RealMountBelow,
    testing::Values(tRealMount{"a tmpfs mounted after the listing, deleted", false, false,
                               tRemoval::Delete, "*", "/m is a mount point"},
                    tRealMount{"a bind mount after the listing, deleted", true, false,
                               tRemoval::Delete, "*", "/m is a mount point"},
                    tRealMount{"a tmpfs the listing stopped at, deleted", false, true,
                               tRemoval::Delete, "*", "/m is a mount point"},
                    tRealMount{"a tmpfs mounted after the listing, trashed whole", false, false,
                               tRemoval::Trash, "*", " holds a mount point"},
                    tRealMount{"a bind mount the listing stopped at, trashed whole", true, true,
                               tRemoval::Trash, "*", " holds a mount point"},
                    tRealMount{"a tmpfs mounted after the listing, trashed under a pattern", false,
                               false, tRemoval::Trash, "*.txt", "/m is a mount point"}));

}  // namespace
}  // namespace quarv::test
