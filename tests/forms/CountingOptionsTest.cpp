// The counting options as the command line gives them, as the windows show and change them,
// and as the placement store keeps them.
#include "Harness.h"
#include "Params/CommandLine.h"
#include "zusatz/MemoryPlacementStore.h"
#include "zusatz/Paths.h"

namespace quarv::test {
namespace {

struct tNoteCase {
  std::vector<std::string> Args;
  const char* Note;
};

TEST(CountingOptions, TheParameterWindowSaysWhatIsOn) {
  const tNoteCase cases[] = {
      {{"-FE", "/t"}, ""},
      {{"--links=once", "/t"}, "also: --links=once"},
      {{"--links=once", "--links=each", "/t"}, ""},
      {{"--exclude=*.o", "--one-file-system", "--disk-usage", "/t"},
       "also: --disk-usage --one-file-system --exclude=*.o"},
      {{"--exclude-caches", "--exclude=a", "--exclude=b/c"},
       "also: --exclude-caches --exclude=a --exclude=b/c"},
      {{"--kernel-fs", "/t"}, "also: --kernel-fs"},
      {{"--", "--links=once"}, ""},
  };
  for (const tNoteCase& c : cases) {
    tWindows w(c.Args);
    EXPECT_EQ(w.Param->LblOptions.Caption, c.Note) << c.Args[0];
  }
}

struct tRefusedCase {
  std::vector<std::string> Args;
  tOptionAsked Asked;
  const char* Error;
};

TEST(CountingOptions, WrongWordsAreRefusedBeforeAnythingRuns) {
  const tRefusedCase cases[] = {
      {{"--links=x"}, tOptionAsked::Wrong, "--links takes once or each, not 'x'"},
      {{"--links"}, tOptionAsked::Wrong, "unknown option '--links'"},
      {{"--exclude="}, tOptionAsked::Wrong, "--exclude needs a pattern"},
      {{"--exclude-from=/nonexistent/list"},
       tOptionAsked::Wrong,
       "cannot read the exclude list /nonexistent/list"},
      {{"-F", "--files"}, tOptionAsked::Wrong, "unknown option '--files'"},
      {{"--", "--files"}, tOptionAsked::None, ""},
      {{"--disk-usage", "--help"}, tOptionAsked::Help, ""},
  };
  for (const tRefusedCase& c : cases) {
    std::string error;
    EXPECT_EQ(OptionAsked(c.Args, error), c.Asked) << c.Args.back();
    EXPECT_EQ(error, c.Error) << c.Args.back();
  }
}

TEST(CountingOptions, AnExcludeListHasOnePatternALine) {
  tTempTree t;
  WriteFile(t.Path("list"), "*.o\r\n\nbuild/tmp\n\r\n  spaced \n*.a");
  tCountingOptions options;
  std::string error;
  ASSERT_TRUE(ApplyCountingOption("--exclude-from=" + t.Path("list"), options, error)) << error;
  EXPECT_EQ(options.Excludes, (std::vector<std::string>{"*.o", "build/tmp", "  spaced ", "*.a"}));
}

// Hard links of one file in two folders, and a file the exclude list names.
class CountingMenu : public testing::Test {
 protected:
  CountingMenu() {
    T.File("a/f", 1000);
    T.Dir("b");
    EXPECT_EQ(link(T.Path("a/f").c_str(), T.Path("b/f").c_str()), 0);
    T.File("b/skip.o", 7);
    W.Run();
  }
  // The bytes of the base folder's row.
  double Total() const {
    double bytes = -1;
    W.Output->Grid.CellNumber(W.Output->Listing.FirstDataColumn(), RowOf(W, T.Root), bytes);
    return bytes;
  }

  tTempTree T;
  tWindows W{{"-FE", T.Root}};
};

TEST_F(CountingMenu, ItemsChangeTheNextRunAndEmptyTheListing) {
  EXPECT_EQ(Total(), 2007);
  W.Output->MnuLinksOnce.Click();
  EXPECT_TRUE(W.Param->Counting.LinksOnce);
  EXPECT_TRUE(W.Output->MnuLinksOnce.Checked);
  EXPECT_EQ(W.Param->LblOptions.Caption, "also: --links=once");
  EXPECT_EQ(W.Output->Grid.RowCount(), 2) << "the listing is emptied like by any view change";
  W.Run();
  EXPECT_EQ(Total(), 1007);
  W.Output->MnuLinksOnce.Click();
  EXPECT_FALSE(W.Output->MnuLinksOnce.Checked);
  EXPECT_EQ(W.Param->LblOptions.Caption, "");
}

// Each on-or-off option has its item in the Options menu, which says the same as the
// parameter window's note.
TEST_F(CountingMenu, EachOptionHasItsItem) {
  using F = TOutputForm;
  const struct {
    tMenuItem F::*Item;
    bool tCountingOptions::*Option;
    const char* Note;
  } cases[] = {
      {&F::MnuLinksOnce, &tCountingOptions::LinksOnce, "also: --links=once"},
      {&F::MnuDiskUsage, &tCountingOptions::DiskUsage, "also: --disk-usage"},
      {&F::MnuOneFileSystem, &tCountingOptions::OneFileSystem, "also: --one-file-system"},
      {&F::MnuExcludeCaches, &tCountingOptions::ExcludeCaches, "also: --exclude-caches"},
      {&F::MnuKernelFileSystems, &tCountingOptions::KernelFileSystems, "also: --kernel-fs"},
  };
  for (const auto& c : cases) {
    tMenuItem& item = W.Output.get()->*c.Item;
    item.Click();
    EXPECT_TRUE(W.Param->Counting.*c.Option) << c.Note;
    EXPECT_TRUE(item.Checked) << c.Note;
    EXPECT_EQ(W.Param->LblOptions.Caption, c.Note);
    item.Click();
    EXPECT_FALSE(W.Param->Counting.*c.Option || item.Checked) << c.Note;
  }
}

TEST_F(CountingMenu, TheExcludeDialogSetsThePatternsOnlyWhenConfirmed) {
  W.App.ModalActions.push_back([](tForm& form) {
    static_cast<TExcludeForm&>(form).Patterns.Text = "*.o\nnone\n";
    form.ModalResult = tModalResult::Ok;
  });
  W.Output->MnuExclude.Click();
  EXPECT_EQ(W.Param->Counting.Excludes, (std::vector<std::string>{"*.o", "none"}));
  W.Run();
  EXPECT_EQ(Total(), 2000);

  W.App.ModalActions.push_back([](tForm& form) {
    auto& dialog = static_cast<TExcludeForm&>(form);
    EXPECT_EQ(dialog.Patterns.Text, "*.o\nnone\n") << "the dialog opens with the list in use";
    dialog.Patterns.Text = "";
    form.ModalResult = tModalResult::Cancel;
  });
  W.Output->MnuExclude.Click();
  EXPECT_EQ(W.Param->Counting.Excludes.size(), 2u);
  EXPECT_GT(W.Output->Grid.RowCount(), 2) << "a cancelled dialog keeps the listing";
}

class KeptOptions : public testing::Test {
 protected:
  KeptOptions() { App.Placements = &Store; }
  tCountingOptions Start(const std::vector<std::string>& args) {
    TParamForm param(Env, args);
    TOutputForm output(Env, param);
    return param.Counting;
  }
  tMemoryPlacementStore Store;
  tFakeFileSystem Fake;
  tHeadlessApplication App{Fake};
  tEnvironment Env{App, Fake, tLocaleSettings{}};
};

TEST_F(KeptOptions, WindowsKeepTheOptionsAndBatchRunsLeaveThemAlone) {
  tTempTree t;
  EXPECT_TRUE(Start({"--links=once", "--exclude=*.o", t.Root}).LinksOnce);
  const tCountingOptions kept = Start({t.Root});
  EXPECT_TRUE(kept.LinksOnce);
  EXPECT_EQ(kept.Excludes, std::vector<std::string>{"*.o"});

  const int opens = Store.Opens;
  const tCountingOptions batch = Start({"-W:" + t.Path("r.txt"), t.Root});
  EXPECT_FALSE(batch.LinksOnce) << "a batch run counts only as its command line says";
  EXPECT_EQ(Store.Opens, opens);

  EXPECT_FALSE(Start({"--disk-usage", t.Root}).LinksOnce) << "given options replace the kept";
  EXPECT_TRUE(Start({t.Root}).DiskUsage);
}

}  // namespace
}  // namespace quarv::test
