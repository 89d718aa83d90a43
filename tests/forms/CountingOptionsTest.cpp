// The counting options as the command line gives them, as the windows show and change them,
// and as the placement store keeps them.
#include "Harness.h"
#include "MemoryPlacementStore.h"
#include "settings/CommandLine.h"

namespace quarv {

// Failures show the options as the command line says them.
void PrintTo(const tCountingOptions& options, std::ostream* os) {
  *os << "'" << CountingNote(options) << "'";
}

namespace test {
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
      {{"--compare=old.txt", "--disk-usage", "/t"}, "also: --disk-usage --compare=old.txt"},
      {{"--", "--links=once"}, ""},
  };
  for (const tNoteCase& c : cases) {
    tWindows w(c.Args);
    EXPECT_EQ(w.Param->LblOptions.Caption, c.Note) << c.Args[0];
  }
}

struct tRefusedCase {
  std::vector<std::string> Args;
  const char* Error;
};

TEST(CountingOptions, WrongWordsAreRefusedBeforeAnythingRuns) {
  const tRefusedCase cases[] = {
      {{"--links=x"}, "--links takes once or each, not 'x' (see --help)"},
      {{"--links"}, "--links needs a value: --links=once|each (see --help)"},
      {{"-F", "--exclude"}, "--exclude needs a value: --exclude=PATTERN (see --help)"},
      {{"--exclude="}, "--exclude needs a pattern (see --help)"},
      {{"--exclude-from="}, "--exclude-from needs a file (see --help)"},
      {{"--compare="}, "--compare needs a report (see --help)"},
      {{"--compare"}, "--compare needs a value: --compare=REPORT (see --help)"},
      {{"--sort=size"}, "--sort takes change, not 'size' (see --help)"},
      {{"--exclude-from", "/nonexistent/list"},
       "/nonexistent/list: Error 2: No such file or directory"},
      {{"-F", "--files", "--links=x"}, "unknown option '--files' (see --help)"},
      {{"--", "--files"}, ""},
      {{"--exclude", "--files"}, ""},
  };
  for (const tRefusedCase& c : cases)
    EXPECT_EQ(ReadCommandLine(c.Args).Error, c.Error) << c.Args.back();
}

struct tAskedCase {
  std::vector<std::string> Args;
  tOptionAsked Asked;
};

TEST(CountingOptions, HelpAndVersionAreAskedForBeforeTheSwitchesEnd) {
  const tAskedCase cases[] = {
      {{"--disk-usage", "--help"}, tOptionAsked::Help},
      {{"--files", "-h"}, tOptionAsked::Help},
      {{"--version", "--exclude-from=/nonexistent/list"}, tOptionAsked::Version},
      {{"--exclude", "--help"}, tOptionAsked::None},
      {{"--exclude-from", "--version"}, tOptionAsked::None},
      {{"--", "--help"}, tOptionAsked::None},
  };
  for (const tAskedCase& c : cases) EXPECT_EQ(OptionAsked(c.Args), c.Asked) << c.Args.back();
}

struct tTwoWordCase {
  std::vector<std::string> Args;
  std::vector<std::string> Read;
};

// As for du, the value of a long option may also be the next argument, whatever it reads.
TEST(CountingOptions, AValueMayFollowAsTheNextArgument) {
  tTempTree t;
  WriteFile(t.Path("list"), "*.o\nbuild\n");
  const tTwoWordCase cases[] = {
      {{"--exclude", "*.o", "-FE", "d"}, {"--exclude=*.o", "-FE", "d"}},
      {{"--links", "once", "--links=each"}, {"--links=once", "--links=each"}},
      {{"--compare", "old.txt", "--sort", "change"}, {"--compare=old.txt", "--sort=change"}},
      {{"--exclude", "-x", "--exclude", "--"}, {"--exclude=-x", "--exclude=--"}},
      {{"--exclude-from", t.Path("list"), "d"}, {"--exclude=*.o", "--exclude=build", "d"}},
      {{"--exclude-from=" + t.Path("list")}, {"--exclude=*.o", "--exclude=build"}},
      {{"--", "--exclude", "x"}, {"--", "--exclude", "x"}},
      {{"--help", "--version", "-h"}, {"-h"}},
  };
  for (const tTwoWordCase& c : cases) {
    const tCommandLine line = ReadCommandLine(c.Args);
    EXPECT_EQ(line.Arguments, c.Read) << c.Args[0];
    EXPECT_EQ(line.Error, "") << c.Args[0];
    EXPECT_EQ(ReadCommandLine(line.Arguments).Arguments, c.Read) << "read again: the same";
  }
  tWindows w({"--exclude", "-x", "--links", "once", t.Root});
  EXPECT_EQ(w.Param->LblOptions.Caption, "also: --links=once --exclude=-x");
  EXPECT_EQ(w.Param->PathPattern(), t.Root);
}

struct tListCase {
  std::string Content;
  std::string Error;  // after the list's name
};

// A list that is no list of patterns is refused with why: the program ends before it runs.
TEST(CountingOptions, AnExcludeListTooLargeOrWithTooLongALineIsRefused) {
  tTempTree t;
  const std::string line(64 << 10, 'x');
  const tListCase cases[] = {
      {line + "\n" + line, ""},
      {"a\n" + line + "x\nb", ": line 2 of the exclude list is longer than 64 KiB"},
      {std::string((16 << 20) + 1, '\n'), ": the exclude list is larger than 16 MiB"},
  };
  for (const tListCase& c : cases) {
    WriteFile(t.Path("list"), c.Content);
    std::vector<std::string> patterns;
    std::string error;
    EXPECT_EQ(ReadExcludeList(t.Path("list"), patterns, error), c.Error.empty());
    EXPECT_EQ(error, c.Error.empty() ? "" : t.Path("list") + c.Error);
  }
}

// Blanks at the end of a line are dropped, as du drops them, but for one that "\" makes literal.
TEST(CountingOptions, AnExcludeListHasOnePatternALine) {
  tTempTree t;
  WriteFile(t.Path("list"), "*.o\r\n\nbuild/tmp\n\r\n  spaced \t\n*.a\nend\\ \nend\\\\ \n \t");
  std::vector<std::string> patterns;
  std::string error;
  ASSERT_TRUE(ReadExcludeList(t.Path("list"), patterns, error)) << error;
  EXPECT_EQ(patterns,
            (std::vector<std::string>{"*.o", "build/tmp", "  spaced", "*.a", "end\\ ", "end\\\\"}));
}

// Hard links of one file in two folders, and a file the exclude list names.
class CountingMenu : public testing::Test {
 protected:
  CountingMenu() {
    T.File("a/f", 1000);
    T.Dir("b");
    fs::create_hard_link(T.Path("a/f"), T.Path("b/f"));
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

// Options on the command line count for their start only; what the Options menu changes is
// kept, and later command lines come on top of it.
TEST_F(KeptOptions, MenuChangesAreKeptCommandLineOptionsAreNot) {
  tTempTree t;
  const tCountingOptions given = Start({"--links=once", "--exclude=*.log", t.Root});
  EXPECT_TRUE(given.LinksOnce);
  EXPECT_EQ(given.Excludes, std::vector<std::string>{"*.log"});
  EXPECT_EQ(Start({t.Root}), tCountingOptions{}) << "the next start counts as before";
  {
    TParamForm param(Env, {"--exclude=*.log", t.Root});
    TOutputForm output(Env, param);
    output.MnuDiskUsage.Click();
    EXPECT_TRUE(param.Counting.DiskUsage);
    EXPECT_EQ(param.Counting.Excludes, std::vector<std::string>{"*.log"});
  }
  tCountingOptions kept;
  kept.DiskUsage = true;
  EXPECT_EQ(Start({t.Root}), kept) << "the change alone is kept";
  {
    TParamForm param(Env, {"--exclude=*.tmp", "--links=once", t.Root});
    EXPECT_EQ(param.LblOptions.Caption, "also: --links=once --disk-usage --exclude=*.tmp");
  }

  const int opens = Store.Opens;
  const tCountingOptions batch = Start({"-W:" + t.Path("r.txt"), "--exclude=*.o", t.Root});
  EXPECT_FALSE(batch.DiskUsage) << "a batch run counts only as its command line says";
  EXPECT_EQ(Store.Opens, opens);
}

// A batch run reads nothing of the store; when a message row brings its windows up, a change
// in the Options menu is kept beside what was kept before.
TEST_F(KeptOptions, WindowsABatchRunBroughtUpKeepTheirChangeAlone) {
  tTempTree t;
  {
    TParamForm param(Env, {t.Root});
    TOutputForm output(Env, param);
    output.MnuDiskUsage.Click();
  }
  {
    TParamForm param(Env, {"-W:" + t.Path("r.txt"), t.Path("missing/*")});
    TOutputForm output(Env, param);
    output.FormPaint();
    ASSERT_FALSE(param.ImmediateStart);
    EXPECT_FALSE(param.Counting.DiskUsage);
    output.MnuLinksOnce.Click();
  }
  tCountingOptions kept;
  kept.DiskUsage = kept.LinksOnce = true;
  EXPECT_EQ(Start({t.Root}), kept);
}

// The exclude dialog shows the patterns in use; the store keeps those added and loses those
// taken away, but no pattern of the command line that stayed.
TEST_F(KeptOptions, TheExcludeDialogKeepsWhatItAddedAndTookAway) {
  tTempTree t;
  const auto edit = [this](const std::vector<std::string>& args, const char* patterns) {
    TParamForm param(Env, args);
    TOutputForm output(Env, param);
    App.ModalActions.push_back([patterns](tForm& form) {
      static_cast<TExcludeForm&>(form).Patterns.Text = patterns;
      form.ModalResult = tModalResult::Ok;
    });
    output.MnuExclude.Click();
    return param.Counting.Excludes;
  };
  edit({t.Root}, "kept\nout\n");
  EXPECT_EQ(edit({"--exclude=given", t.Root}, "given\nkept\nadded\n"),
            (std::vector<std::string>{"given", "kept", "added"}));
  EXPECT_EQ(Start({t.Root}).Excludes, (std::vector<std::string>{"kept", "added"}));
}

// The report compared with is kept as the options are: chosen in the menu, for the starts
// after; given on the command line, for that start only.
TEST_F(KeptOptions, TheReportComparedWithIsKeptWhenTheMenuChoosesIt) {
  tTempTree t, out;
  t.File("a", 10);
  const std::string report = out.Path("r.txt");
  tWindows({"-W:" + report, t.Root}).Output->FormPaint();
  EXPECT_EQ(Start({"--compare=" + report, t.Root}).Compare, report);
  EXPECT_EQ(Start({t.Root}).Compare, "");
  {
    TParamForm param(Env, {t.Root});
    TOutputForm output(Env, param);
    App.DialogAnswers = {report};
    output.MnuCompareWith.Click();
  }
  EXPECT_EQ(Start({t.Root}).Compare, report);
  {
    TParamForm param(Env, {t.Root});
    TOutputForm output(Env, param);
    EXPECT_EQ(param.LblOptions.Caption, "also: --compare=" + report);
    EXPECT_TRUE(output.MnuChangeSorting.Enabled);
    output.MnuCompareNothing.Click();
  }
  EXPECT_EQ(Start({t.Root}), tCountingOptions{});
}

}  // namespace
}  // namespace test
}  // namespace quarv
