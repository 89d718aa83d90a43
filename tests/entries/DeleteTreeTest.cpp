/*
 * Checks DeleteTree and DeleteTreeAt against a file system fake that works on a real temporary
 * folder and can inject errors per path; each test compares the returned DeleteFlags, the messages
 * sent to the callback and what is left on disk. The fixture's Delete records every callback call
 * and can cancel from a chosen call on; Reported keeps only calls that carry text. The
 * DeleteTreeAt tests open the temporary root as the parent and pass an entry's name, full path and
 * id, with tDeleteRules carrying the options, an optional filter of counted entries and an
 * optional move callback.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "entries/DeleteTree.h"
#include "platform/FakeFileSystem.h"
#include "platform/FileAttributes.h"

namespace quarv {
namespace {

using tMessages = std::vector<std::pair<std::string, std::string>>;

// Every permission at once; tests leave one out to see which flag comes back.
constexpr DeleteFlags kAllOptions = dfFile | dfFolder | dfReadOnly | dfRecursive;

// What a listing of "*.txt" counted: the files so named, in every folder but those it listed
// with nothing below or left out.
class tTextFiles : public tCountedEntries {
 public:
  // With no sets given, every folder counts as Entered.
  tTextFiles() = default;
  tTextFiles(std::set<std::string> listed, std::set<std::string> leftOut)
      : Listed_(std::move(listed)), LeftOut_(std::move(leftOut)) {}
  // Only the name's ending decides, so the hidden ".c.txt" counts like any other text file.
  bool FileCounted(std::string_view path, const tFindData&) const override {
    return path.ends_with(".txt");
  }
  // A path in both sets is Listed, because Listed is checked first; a path in neither is Entered.
  // Both sets hold full paths as Dir.Path builds them.
  tFolderCount FolderCounted(std::string_view path) const override {
    if (Listed_.contains(std::string(path))) return tFolderCount::Listed;
    return LeftOut_.contains(std::string(path)) ? tFolderCount::LeftOut : tFolderCount::Entered;
  }

 private:
  std::set<std::string> Listed_, LeftOut_;
};

class DeleteTreeTest : public ::testing::Test {
 protected:
  // Records every call; answers false from call number StopAt on.
  DeleteFlags Delete(const std::string& name, DeleteFlags options, int stopAt = -1) {
    // The call is recorded before the answer is given. With stopAt 1, Messages.size() is already 1
    // at the first call and 1 < 1 fails, so the first call cancels; a negative stopAt never
    // cancels.
    return DeleteTree(Fs, name, options, [&](const std::string& path, const std::string& text) {
      Messages.emplace_back(path, text);
      return stopAt < 0 || static_cast<int>(Messages.size()) < stopAt;
    });
  }
  // The calls that carried a message.
  tMessages Reported() const {
    // Calls with empty text are dropped, leaving only the messages.
    tMessages reported;
    for (const auto& m : Messages) {
      if (!m.second.empty()) reported.push_back(m);
    }
    return reported;
  }

  // Each test gets a fresh temporary folder, fake and record.
  tTempTree Dir;
  tFakeFileSystem Fs;
  tMessages Messages;
};

// Names appear in bit order, separated by commas; bit 11 has no name and shows as its number, 0
// gives an empty text, and four of the sixteen bits in 0xFFFF add nothing to the text.
TEST(DeleteFlagsText, NamesTheMembersInBitOrder) {
  const std::pair<DeleteFlags, std::string> cases[] = {
      {0, ""},
      {dfFile | dfReadOnly, "File, ReadOnly"},
      {dfParam, "Param"},
      {dfVolumeFull | 1 << 11, "VolumeFull, 11"},
      {0xFFFF,
       "Param, File, Folder, NotFound, ReadOnly, Different, Recursive, Exists, ForceDirs, "
       "Canceled, VolumeFull, 11"}};
  for (const auto& [flags, text] : cases) EXPECT_EQ(DeleteFlagsText(flags), text);
}

// An empty name is reported under the path "" and gives dfParam; a missing one gives dfNotFound
// with the text "<path> not found".
TEST_F(DeleteTreeTest, EmptyAndMissingNames) {
  EXPECT_EQ(Delete("", kAllOptions), dfParam);
  EXPECT_EQ(Delete(Dir.Path("missing"), kAllOptions), dfNotFound);
  EXPECT_EQ(Reported(), (tMessages{{"", "no file or folder name given"},
                                   {Dir.Path("missing"), Dir.Path("missing not found")}}));
}

TEST_F(DeleteTreeTest, ReadOnlyFileNeedsTheReadOnlyOption) {
  const std::string file = Dir.Path("locked");
  WriteFile(file, "x");
  chmod(file.c_str(), 0444);
  // Without dfReadOnly both bits come back, the message spells them out, and the file keeps mode
  // 0444: a refused deletion changes no permission.
  EXPECT_EQ(Delete(file, dfFile), dfFile | dfReadOnly);
  EXPECT_EQ(Reported(), (tMessages{{file, "errors: File, ReadOnly"}}));
  EXPECT_TRUE(Exists(file));
  struct stat st;
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);

  EXPECT_EQ(Delete(file, dfFile | dfReadOnly), 0);
  EXPECT_FALSE(Exists(file));
}

// A dot name is treated like a read-only file and needs dfReadOnly to go.
TEST_F(DeleteTreeTest, HiddenFileCountsAsReadOnly) {
  const std::string file = Dir.Path(".dot");
  WriteFile(file, "x");
  EXPECT_EQ(Delete(file, dfFile), dfFile | dfReadOnly);
  EXPECT_EQ(Delete(file + "", dfFile | dfReadOnly), 0);
  EXPECT_FALSE(Exists(file));
}

TEST_F(DeleteTreeTest, FolderWithFilesNeedsTheRecursiveOption) {
  const std::string folder = Dir.Path("f");
  mkdir(folder.c_str(), 0755);
  WriteFile(folder + "/a", "x");
  WriteFile(folder + "/b", "x");
  // The trailing "/" is not part of the reported path. Each file is refused with "recursive not
  // allowed", in an order the walk does not fix, hence the sort; then the folder itself fails with
  // ENOTEMPTY. dfFile is not set although the files stay.
  const DeleteFlags result = Delete(folder + "/", dfFile | dfFolder);
  EXPECT_EQ(result, dfFolder | dfRecursive);
  tMessages reported = Reported();
  ASSERT_EQ(reported.size(), 3u);
  EXPECT_EQ(reported.back(),
            std::make_pair(folder, Fs.ErrorText(ENOTEMPTY) + " in deleting " + folder));
  reported.pop_back();
  std::sort(reported.begin(), reported.end());
  EXPECT_EQ(reported, (tMessages{{folder + "/a", "recursive not allowed"},
                                 {folder + "/b", "recursive not allowed"}}));
  EXPECT_TRUE(Exists(folder + "/a") && Exists(folder + "/b"));

  // Cleared so that Reported sees only the second run, which must be silent.
  Messages.clear();
  EXPECT_EQ(Delete(folder, kAllOptions), 0);
  EXPECT_FALSE(Exists(folder));
  EXPECT_TRUE(Reported().empty());
}

TEST_F(DeleteTreeTest, CancelAtTheFirstEntry) {
  const std::string empty = Dir.Path("empty");
  const std::string full = Dir.Path("full");
  mkdir(empty.c_str(), 0755);
  mkdir(full.c_str(), 0755);
  WriteFile(full + "/a", "x");
  // Canceling at the first call still removes the empty folder and returns only dfCanceled; the
  // full folder keeps its file and adds dfFolder.
  EXPECT_EQ(Delete(empty, kAllOptions, 1), dfCanceled);
  EXPECT_FALSE(Exists(empty));
  EXPECT_EQ(Delete(full, kAllOptions, 1), dfFolder | dfCanceled);
  EXPECT_TRUE(Exists(full + "/a"));
}

TEST_F(DeleteTreeTest, LinkToAFolderIsRemovedNotFollowed) {
  const std::string folder = Dir.Path("target");
  mkdir(folder.c_str(), 0755);
  WriteFile(folder + "/keep", "x");
  ASSERT_EQ(symlink(folder.c_str(), (Dir.Path("link")).c_str()), 0);
  // dfFile alone is enough for the link. Once it is gone, "link/" is not found, and Fs.Deleted
  // shows that the link was the only path removed.
  EXPECT_EQ(Delete(Dir.Path("link"), dfFile), 0);
  EXPECT_EQ(Delete(Dir.Path("link/"), dfFile), dfNotFound);
  EXPECT_TRUE(Exists(folder + "/keep"));
  EXPECT_EQ(Fs.Deleted, (std::set<std::string>{Dir.Path("link")}));
}

// Trailing separators and "." parts name the link itself: the folder behind it stays.
TEST_F(DeleteTreeTest, TrailingSeparatorsAndDotsNeverReachTheLinkTarget) {
  // Every pass rebuilds the link, because the previous pass removed it; the target's
  // create_directories succeeds again on an existing tree.
  for (const char* suffix : {"//", "/.", "/./", "///.//"}) {
    const std::string folder = Dir.Path("target");
    std::filesystem::create_directories(folder + "/sub");
    WriteFile(folder + "/keep", "x");
    WriteFile(folder + "/sub/keep", "x");
    ASSERT_EQ(symlink(folder.c_str(), (Dir.Path("link")).c_str()), 0);
    EXPECT_EQ(Delete(Dir.Path("link") + suffix, kAllOptions), 0) << suffix;
    EXPECT_FALSE(Exists(Dir.Path("link"))) << suffix;
    EXPECT_TRUE(Exists(folder + "/keep") && Exists(folder + "/sub/keep")) << suffix;
  }
}

// The folder being emptied is swapped for a link to another folder after it was opened:
// its entries are still removed from the folder that was opened, never from the target.
TEST_F(DeleteTreeTest, FolderSwappedForALinkDuringItsDeletionIsNeverFollowed) {
  const std::string victim = Dir.Path("victim");
  const std::string target = Dir.Path("target");
  for (const std::string& folder : {victim, target}) {
    std::filesystem::create_directories(folder + "/inner");
    for (const char* name : {"a", "b", "inner/c"}) WriteFile(folder + "/" + name, "x");
  }
  bool swapped = false;
  const DeleteFlags result =
      DeleteTree(Fs, victim, kAllOptions, [&](const std::string& path, const std::string&) {
        // At the first message about an entry below victim, the open folder is moved away and a
        // link to target takes its name, so the rest of the walk sees the swap.
        if (!swapped && path.starts_with(victim + "/")) {
          swapped = true;
          std::filesystem::rename(victim, Dir.Path("moved"));
          std::filesystem::create_directory_symlink(target, victim);
        }
        return true;
      });
  EXPECT_TRUE(swapped);
  // The entries go from the folder that was opened, now at "moved", and the final removal of the
  // name refuses the link.
  EXPECT_EQ(result, dfFolder | dfDifferent);  // the link now at that name is not the folder
  for (const char* name : {"a", "b", "inner/c"}) EXPECT_TRUE(Exists(target + "/" + name)) << name;
  EXPECT_FALSE(Exists(Dir.Path("moved/a")) || Exists(Dir.Path("moved/b")) ||
               Exists(Dir.Path("moved/inner")));
}

TEST_F(DeleteTreeTest, WildcardCharactersAreOrdinary) {
  WriteFile(Dir.Path("a*"), "x");
  WriteFile(Dir.Path("ab"), "x");
  WriteFile(Dir.Path("a?"), "x");
  // "*" and "?" are plain characters in a name, so only the file called "a*" goes.
  EXPECT_EQ(Delete(Dir.Path("a*"), dfFile), 0);
  EXPECT_FALSE(Exists(Dir.Path("a*")));
  EXPECT_TRUE(Exists(Dir.Path("ab")) && Exists(Dir.Path("a?")));
}

TEST_F(DeleteTreeTest, NestedTreeWithFailuresReportsThem) {
  const std::string top = Dir.Path("top");
  std::filesystem::create_directories(top + "/sub/deeper");
  WriteFile(top + "/sub/deeper/stuck", "x");
  WriteFile(top + "/sub/gone", "x");
  // EBUSY stops one file from being deleted, and EIO fails the end of sub's listing. The run still
  // removes sub/gone, reports the stuck file first, and returns File for that file plus Folder and
  // Recursive for the folders it could not empty.
  Fs.FailDelete[top + "/sub/deeper/stuck"] = EBUSY;
  Fs.FailListingEnd[top + "/sub"] = EIO;
  const DeleteFlags result = Delete(top, kAllOptions);
  EXPECT_EQ(result, dfFile | dfFolder | dfRecursive);
  const std::string busy = Fs.ErrorText(EBUSY);
  const tMessages reported = Reported();
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.front(), std::make_pair(top + "/sub/deeper/stuck",
                                             busy + " in deleting " + top + "/sub/deeper/stuck"));
  EXPECT_NE(
      std::find(reported.begin(), reported.end(),
                std::make_pair(top + "/sub", Fs.ErrorText(EIO) + " in searching " + top + "/sub")),
      reported.end());
  EXPECT_FALSE(Exists(top + "/sub/gone"));
  EXPECT_TRUE(Exists(top + "/sub/deeper/stuck"));
}

TEST_F(DeleteTreeTest, FolderThatCannotBeSearched) {
  const std::string folder = Dir.Path("closed");
  mkdir(folder.c_str(), 0755);
  WriteFile(folder + "/a", "x");
  // Opening the folder fails, so exactly two messages follow: the search error, then ENOTEMPTY
  // when the folder itself is removed.
  Fs.FailOpenFolder[folder] = EACCES;
  EXPECT_EQ(Delete(folder, kAllOptions), dfFolder | dfRecursive);
  const tMessages reported = Reported();
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[0].second, Fs.ErrorText(EACCES) + " in searching " + folder);
  EXPECT_EQ(reported[1].second, Fs.ErrorText(ENOTEMPTY) + " in deleting " + folder);
}

// An item reached from its open parent: it is deleted only while it is the entry listed.
TEST_F(DeleteTreeTest, AnItemThatIsNoLongerTheListedEntryIsLeftAlone) {
  std::filesystem::create_directories(Dir.Path("d/inner"));
  WriteFile(Dir.Path("d/inner/x"), "x");
  WriteFile(Dir.Path("f"), "x");
  tFindData folder, file;
  ASSERT_EQ(Fs.LookUp(Dir.Path("d"), folder), 0);
  ASSERT_EQ(Fs.LookUp(Dir.Path("f"), file), 0);
  int error = 0;
  const std::unique_ptr<tFolder> parent = Fs.OpenFolderAt(Dir.Root, error);
  ASSERT_TRUE(parent);
  tDeleteRules rules;
  rules.Options = kAllOptions;
  // The entry is given as {parent, name, full path, id}; the id is the one LookUp returned, and it
  // must still match what the name holds.
  const auto remove = [&](const std::string& name, const tEntryId& id) {
    return DeleteTreeAt(Fs, {*parent, name, Dir.Path(name), id}, rules, nullptr);
  };
  // Each swapped id gives dfDifferent and removes nothing, neither the folder nor the file; with
  // the matching ids both go and the result is 0.
  EXPECT_EQ(remove("d", file.Id), dfDifferent);
  EXPECT_EQ(remove("f", folder.Id), dfDifferent);
  EXPECT_TRUE(Exists(Dir.Path("d/inner/x")) && Exists(Dir.Path("f")));
  EXPECT_EQ(remove("d", folder.Id), 0);
  EXPECT_EQ(remove("f", file.Id), 0);
  EXPECT_FALSE(Exists(Dir.Path("d")) || Exists(Dir.Path("f")));
}

// A folder under a pattern stands for its matching files: they go as the options allow, and
// with Folder each folder left empty; what does not match stays.
TEST_F(DeleteTreeTest, UnderAPatternOnlyTheMatchingFilesAndTheFoldersLeftEmptyGo) {
  // Left holds the paths relative to Dir.Root that remain. For example, with "no read-only" the
  // hidden .c.txt needs dfReadOnly and stays, so s/in is not empty and stays too, and the result
  // is File, ReadOnly and Recursive. With "not recursive" the direct child a.txt still goes, but
  // nothing deeper does.
  const struct {
    const char* Name;
    DeleteFlags Options;
    DeleteFlags Result;
    std::set<std::string> Left;
  } cases[] = {
      {"everything", kAllOptions, 0, {"s", "s/notes.doc", "s/keep", "s/keep/k.doc"}},
      {"no folders",
       dfFile | dfReadOnly | dfRecursive,
       0,
       {"s", "s/notes.doc", "s/keep", "s/keep/k.doc", "s/in", "s/empty"}},
      {"not recursive",
       dfFile | dfFolder | dfReadOnly,
       dfRecursive,
       {"s", "s/notes.doc", "s/keep", "s/keep/k.doc", "s/in", "s/in/b.txt", "s/in/.c.txt",
        "s/empty"}},
      {"no read-only",
       dfFile | dfFolder | dfRecursive,
       dfFile | dfReadOnly | dfRecursive,
       {"s", "s/notes.doc", "s/keep", "s/keep/k.doc", "s/in", "s/in/.c.txt"}},
      {"no files",
       dfFolder | dfRecursive | dfReadOnly,
       dfFile | dfReadOnly | dfRecursive,
       {"s", "s/a.txt", "s/notes.doc", "s/keep", "s/keep/k.doc", "s/in", "s/in/b.txt",
        "s/in/.c.txt"}},
  };
  for (const auto& c : cases) {
    // Every case starts from the same tree and opens the parent again.
    std::filesystem::remove_all(Dir.Path("s"));
    for (const char* folder : {"s/in", "s/keep", "s/empty"})
      std::filesystem::create_directories(Dir.Path(folder));
    for (const char* file : {"s/a.txt", "s/notes.doc", "s/in/b.txt", "s/in/.c.txt", "s/keep/k.doc"})
      WriteFile(Dir.Path(file), "x");
    int error = 0;
    const std::unique_ptr<tFolder> parent = Fs.OpenFolderAt(Dir.Root, error);
    ASSERT_TRUE(parent);
    tDeleteRules rules;
    rules.Options = c.Options;
    // The default filter counts .txt files in every folder.
    const tTextFiles counted;
    rules.Counted = &counted;
    EXPECT_EQ(DeleteTreeAt(Fs, {*parent, "s", Dir.Path("s"), {}}, rules, nullptr), c.Result)
        << c.Name;
    EXPECT_EQ(EntriesBelow(Dir.Root), c.Left) << c.Name;
  }
}

// A folder listed with nothing below keeps what it holds, and goes only when it is empty; one
// left out stays as it is, also when it is empty.
TEST_F(DeleteTreeTest, FoldersThatWereNotEnteredKeepWhatTheyHold) {
  for (const char* file : {"s/a.txt", "s/in/b.txt", "s/out/c.txt", "t/d.txt"}) Dir.File(file, 1);
  for (const char* folder : {"s/empty", "s/skip"}) Dir.Dir(folder);
  int error = 0;
  const std::unique_ptr<tFolder> parent = Fs.OpenFolderAt(Dir.Root, error);
  ASSERT_TRUE(parent);
  tDeleteRules rules;
  rules.Options = kAllOptions;
  // s/out is listed and keeps c.txt; s/empty is listed and empty, so it goes; s/skip is left out
  // and stays although empty; t is listed and keeps d.txt. s/in is entered, loses b.txt and goes;
  // s stays because it is not empty.
  const tTextFiles counted({Dir.Path("s/out"), Dir.Path("s/empty"), Dir.Path("t")},
                           {Dir.Path("s/skip")});
  rules.Counted = &counted;
  // Keeping listed or left-out folders is no failure, so both calls return 0.
  EXPECT_EQ(DeleteTreeAt(Fs, {*parent, "s", Dir.Path("s"), {}}, rules, nullptr), 0);
  EXPECT_EQ(DeleteTreeAt(Fs, {*parent, "t", Dir.Path("t"), {}}, rules, nullptr), 0);
  EXPECT_EQ(EntriesBelow(Dir.Root),
            (std::set<std::string>{"s", "s/out", "s/out/c.txt", "s/skip", "t", "t/d.txt"}));
}

// Moving instead of deleting (the trash): the item goes whole, and under a pattern each
// matching file on its own; attributes are never changed on the way.
TEST_F(DeleteTreeTest, AMoveTakesTheItemWholeOrEachMatchingFile) {
  std::filesystem::create_directories(Dir.Path("d/in"));
  WriteFile(Dir.Path("d/a.txt"), "x");
  WriteFile(Dir.Path("d/in/b.txt"), "x");
  WriteFile(Dir.Path("d/c.doc"), "x");
  chmod((Dir.Path("d/a.txt")).c_str(), 0444);
  int error = 0;
  const std::unique_ptr<tFolder> parent = Fs.OpenFolderAt(Dir.Root, error);
  ASSERT_TRUE(parent);
  std::vector<std::string> moved;
  tDeleteRules rules;
  rules.Options = kAllOptions;
  // The callback only records the name and reports success with 0; it moves nothing, which is why
  // the files are still there at the end. Checking the read-only bit at the time of the move shows
  // that it was not cleared first.
  rules.MoveEntry = [&](tFolder& folder, const std::string& name, const tEntryId& id) {
    tFindData found;
    EXPECT_EQ(folder.LookUp(name, found), 0);
    EXPECT_EQ(found.Id, id);
    if (name == "a.txt") {
      EXPECT_TRUE(found.Attr & faReadOnly);
    }
    moved.push_back(name);
    return 0;
  };
  const tTextFiles counted;
  rules.Counted = &counted;
  // With a filter, the two matching files are moved one by one, in no fixed order, and c.doc
  // stays. Without a filter, the whole folder d is moved as one entry.
  EXPECT_EQ(DeleteTreeAt(Fs, {*parent, "d", Dir.Path("d"), {}}, rules, nullptr), 0);
  std::sort(moved.begin(), moved.end());
  EXPECT_EQ(moved, (std::vector<std::string>{"a.txt", "b.txt"}));
  moved.clear();
  rules.Counted = nullptr;
  EXPECT_EQ(DeleteTreeAt(Fs, {*parent, "d", Dir.Path("d"), {}}, rules, nullptr), 0);
  EXPECT_EQ(moved, std::vector<std::string>{"d"});
  EXPECT_TRUE(Exists(Dir.Path("d/c.doc")) && Exists(Dir.Path("d/in/b.txt")));
}

}  // namespace
}  // namespace quarv
