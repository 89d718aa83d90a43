// The quarv binary run as a user runs it, on fixture trees in a temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct tResult {
  int ExitCode = -1;
  std::string Out, Err;
};

class BatchTest : public testing::Test {
 protected:
  void SetUp() override {
    Folder.File("tree/a.txt", 1500, 'a');
    Folder.File("tree/sub/b.txt", 10, 'b');
  }

  // Runs quarv with args, standard output and error going to files; output goes to
  // device instead when one is named (then Out stays empty).
  tResult Run(const std::vector<std::string>& args, const std::string& device = {}) {
    const std::string out = device.empty() ? Dir + "/stdout" : device;
    const std::string err = Dir + "/stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!WorkingFolder.empty())
      posix_spawn_file_actions_addchdir_np(&actions, WorkingFolder.c_str());
    if (!Input.empty()) posix_spawn_file_actions_addopen(&actions, 0, Input.c_str(), O_RDONLY, 0);
    tResult result;
    result.ExitCode = Spawn(args, actions);
    posix_spawn_file_actions_destroy(&actions);
    if (device.empty()) result.Out = quarv::ReadFile(out);
    result.Err = quarv::ReadFile(err);
    return result;
  }

  // Runs quarv with standard output and error on one terminal; Out is what it showed.
  tResult RunOnTerminal(const std::vector<std::string>& args) {
    int terminal = -1, device = -1;
    termios raw{};
    cfmakeraw(&raw);  // no line-end translation: the bytes as written
    tResult result;
    if (openpty(&terminal, &device, nullptr, &raw, nullptr) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, device, 1);
    posix_spawn_file_actions_adddup2(&actions, device, 2);
    pid_t pid = 0;
    const bool started = StartProcess(args, actions, pid);
    posix_spawn_file_actions_destroy(&actions);
    close(device);
    char buffer[4096];
    for (ssize_t n; started && (n = read(terminal, buffer, sizeof buffer)) > 0;)
      result.Out.append(buffer, n);  // ends with EIO once the program has closed the terminal
    close(terminal);
    if (started) result.ExitCode = Wait(pid);
    return result;
  }

  bool StartProcess(const std::vector<std::string>& args, const posix_spawn_file_actions_t& actions,
                    pid_t& pid) {
    std::vector<std::string> all = Launcher;
    all.push_back(Binary);
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // No display unless the test names one; no settings of the user's.
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      if (!entry.starts_with("DISPLAY=") && !entry.starts_with("WAYLAND_DISPLAY=") &&
          !entry.starts_with("QT_QPA_PLATFORM=") && !entry.starts_with("XDG_CONFIG_HOME="))
        environment.push_back(entry);
    }
    environment.push_back("XDG_CONFIG_HOME=" + Dir + "/config");
    environment.insert(environment.end(), Display.begin(), Display.end());
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    return posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
  }

  static int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  int Spawn(const std::vector<std::string>& args, const posix_spawn_file_actions_t& actions) {
    pid_t pid = 0;
    return StartProcess(args, actions, pid) ? Wait(pid) : -1;
  }

  // What the next runs see: a display when one is named ("QT_QPA_PLATFORM=offscreen"), and
  // a launcher such as xvfb-run in front of the program.
  std::vector<std::string> Display, Launcher;
  std::string WorkingFolder;  // the program's, when not this one
  std::string Input;          // what standard input reads, when set
  std::string Binary = QUARV_BINARY;
  const quarv::tTempTree Folder;
  const std::string Dir = Folder.Root, Tree = Dir + "/tree";
};

TEST_F(BatchTest, WritesTheReportAndEnds) {
  const std::string report = Dir + "/report.txt";
  tResult r = Run({"-FE", "-W:" + report, Tree});
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_EQ(r.Err, "");
  EXPECT_EQ(quarv::ReadFile(report), "Byte\tPath\r\n1,500\t" + Tree + "/a.txt\r\n10\t" + Tree +
                                         "/sub/b.txt\r\n10\t" + Tree + "/sub/*\r\n1,510\t" + Tree +
                                         "/*\r\n\t1 directory\r\n1,510\tByte in 2 files\r\n");
}

TEST_F(BatchTest, ReportToStandardOutput) {
  tResult r = Run({"-FEN", "-W:-", Tree + "/*.txt"});
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_EQ(r.Out, "1,500\t" + Tree + "/a.txt\r\n10\t" + Tree + "/sub/b.txt\r\n10\t" + Tree +
                       "/sub/*.txt\r\n1,510\t" + Tree + "/*.txt\r\n");
}

// -W:/dev/stdout writes into the stream the shell opened, also when that is a file: the file
// is written in place, so that the stream (and standard error, were it the same file) keeps
// writing to a file that has a name.
TEST_F(BatchTest, ReportToDevStdoutStaysInTheStream) {
  quarv::WriteFile(Dir + "/stdout", "");
  const auto inode = [this] {
    struct stat seen {};
    stat((Dir + "/stdout").c_str(), &seen);
    return seen.st_ino;
  };
  const ino_t before = inode();
  tResult r = Run({"-FEN", "-W:/dev/stdout", Tree + "/*.txt"});
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_EQ(r.Out, "1,500\t" + Tree + "/a.txt\r\n10\t" + Tree + "/sub/b.txt\r\n10\t" + Tree +
                       "/sub/*.txt\r\n1,510\t" + Tree + "/*.txt\r\n");
  EXPECT_EQ(inode(), before);
}

TEST_F(BatchTest, MessageRowsGoToStandardErrorAndFailTheRun) {
  struct tCase {
    std::vector<std::string> Args;
    std::string Message;
  } cases[] = {{{"-W:/dev/full", Tree},
                "quarv: cannot write /dev/full!\n"
                "quarv: /dev/full: Error 28: No space left on device\n"},
               {{"-W:" + Dir + "/r.txt", Dir + "/missing/*"},
                "quarv: " + Dir + "/missing: Error 2: No such file or directory\n"}};
  for (const tCase& c : cases) {
    tResult r = Run(c.Args);
    EXPECT_EQ(r.ExitCode, 1) << c.Message;
    EXPECT_EQ(r.Err, c.Message);
  }
  tResult r = Run({"-W:-", Tree}, "/dev/full");
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Err,
            "quarv: cannot write standard output!\n"
            "quarv: standard output: Error 28: No space left on device\n");
}

// A report that cannot be created ends the run before the walk (the missing tree would
// give a message of its own), with the reason; nothing is left behind.
TEST_F(BatchTest, AReportThatCannotBeCreatedEndsBeforeTheWalk) {
  const struct {
    std::string Report, Reason;
  } cases[] = {{Dir + "/no/such/dir/r.txt", "Error 2: No such file or directory"},
               {Dir, "Error 21: Is a directory"},
               {Dir + "/tree/a.txt/r.txt", "Error 20: Not a directory"}};
  for (const auto& c : cases) {
    const auto before = quarv::Snapshot(Tree);
    tResult r = Run({"-W:" + c.Report, Dir + "/missing/*"});
    EXPECT_EQ(r.ExitCode, 1) << c.Report;
    EXPECT_EQ(r.Err, "quarv: cannot create " + c.Report + "!\nquarv: " + c.Report + ": " +
                         c.Reason + "\n");
    EXPECT_EQ(quarv::Snapshot(Tree), before);
  }
}

// Long options are not switch letters: --files would otherwise mean -F -I -L -E -S.
TEST_F(BatchTest, UnknownLongOptionsEndBeforeAnyRun) {
  for (const char* option : {"--files", "--W:x", "--version-x"}) {
    const std::string report = Dir + "/never.txt";
    tResult r = Run({"-W:" + report, option, Tree});
    EXPECT_EQ(r.ExitCode, 2) << option;
    EXPECT_EQ(r.Err, std::string("quarv: unknown option '") + option + "' (see --help)\n");
    EXPECT_EQ(r.Out, "");
    EXPECT_FALSE(fs::exists(report)) << option;
  }
}

// Options that take a value take it also as the next argument, and "-" reads an exclude list
// from standard input.
TEST_F(BatchTest, ExcludesInTwoWordsAndFromStandardInput) {
  quarv::WriteFile(Dir + "/list", "b.txt \n");
  Input = Dir + "/list";
  tResult r = Run({"-FEN", "-W:-", "--exclude", "a.*", "--exclude-from", "-", Tree});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(r.Out, "0\t" + Tree + "/sub/*\r\n0\t" + Tree + "/*\r\n");
}

// An exclude list that cannot be read, or is no list, ends the program before anything runs.
TEST_F(BatchTest, AnExcludeListThatIsNoneEndsBeforeAnyRun) {
  const std::string report = Dir + "/never.txt", longLine = Dir + "/long.txt";
  quarv::WriteFile(longLine, "a\n" + std::string(70000, 'x'));
  const struct {
    std::string Option, Input, Err;
  } cases[] = {
      {"--exclude-from=" + Tree, "", Tree + ": Error 21: Is a directory"},
      {"--exclude-from=/proc/self/mem", "", "/proc/self/mem: Error 5: Input/output error"},
      {"--exclude-from=/dev/zero", "", "/dev/zero: the exclude list is larger than 16 MiB"},
      {"--exclude-from=" + longLine, "",
       longLine + ": line 2 of the exclude list is longer than 64 KiB"},
      {"--exclude-from=-", Tree, "standard input: Error 21: Is a directory"},
  };
  // An endless list must not take the memory; a sanitized program's shadow needs more.
  if (getenv("ASAN_OPTIONS") == nullptr) Launcher = {"prlimit", "--as=400000000"};
  for (const auto& c : cases) {
    Input = c.Input;
    tResult r = Run({"-FE", "-W:" + report, c.Option, Tree});
    EXPECT_EQ(r.ExitCode, 2) << c.Option;
    EXPECT_EQ(r.Err, "quarv: " + c.Err + "\n");
    EXPECT_FALSE(fs::exists(report)) << c.Option;
  }
}

// A report to compare with that is missing, or none Quarv wrote with its titles, ends the
// program before anything is walked, with the file, the line and what is wrong. A file of
// gigabytes, or one endless line, takes no more memory than a line's limit.
TEST_F(BatchTest, AReportThatCannotBeComparedWithEndsBeforeTheWalk) {
  const std::string report = Dir + "/never.txt", old = Dir + "/old.txt";
  const std::string complete =
      "Byte\tPath\r\n1,500\t" + Tree + "/a.txt\r\n1,500\tByte in 1 file\r\n";
  const struct {
    std::string Content, Err;
  } cases[] = {
      {"", "is empty"},
      {complete.substr(0, complete.size() - 9),
       "line 3 ends without a line end: the report is cut short"},
      {"Byte\tPath\r\n1,500\r\n", "line 2 has 1 field where the titles have 2"},
      {"Size\tPath\r\n1\t/x\r\n", "line 1 has no size title (Byte or KByte)"},
      {"1,500\t" + Tree + "/a.txt\r\n",
       "line 1 has no column titles: a report written with -N has none, and cannot be compared"},
      {"Byte\tPath\r\n1.5\t/x\r\n", "line 2 has the size '1.5', which is no number"},
      {"Byte\tPath\r\n1\t/x\r\n",
       "has no summary row (\"Byte in ... files\"): it is cut short, or no report of Quarv's"},
      {quarv::ReadFile(QUARV_BINARY).substr(0, 4096),
       "line 1 holds a NUL byte: binary data, not a report"},
      {"Byte\tPath\n" + std::string(3 << 20, 'x'), "line 2 is longer than 1 MiB: not a report"},
  };
  if (getenv("ASAN_OPTIONS") == nullptr) Launcher = {"prlimit", "--as=400000000"};
  const auto refused = [&](const std::string& option, const std::string& err) {
    tResult r = Run({"-FE", "-W:" + report, option, Tree});
    EXPECT_EQ(r.ExitCode, 2) << option;
    EXPECT_EQ(r.Err, "quarv: " + err + "\n");
    EXPECT_FALSE(fs::exists(report)) << option;
  };
  for (const auto& c : cases) {
    quarv::WriteFile(old, c.Content);
    refused("--compare=" + old, old + ": " + c.Err);
  }
  // Two gigabytes of nothing after the titles, sparse.
  quarv::WriteFile(old, "Byte\tPath\r\n");
  ASSERT_EQ(truncate(old.c_str(), off_t{2} << 30), 0);
  refused("--compare=" + old, old + ": line 2 holds a NUL byte: binary data, not a report");
  refused("--compare=" + Dir + "/missing.txt",
          Dir + "/missing.txt: Error 2: No such file or directory");
  refused("--compare=" + Tree, Tree + ": is a folder, not a report");
  refused("--sort=change", "--sort=change needs --compare=REPORT (see --help)");
}

// On a terminal the progress line is cleared before the report comes to the same terminal
// and never shows among its lines.
TEST_F(BatchTest, ProgressStaysOutOfAReportOnTheTerminal) {
  tResult r = RunOnTerminal({"-FE", "-W:-", Tree});
  EXPECT_EQ(r.ExitCode, 0);
  const std::string report = "Byte\tPath\r\n1,500\t" + Tree + "/a.txt\r\n10\t" + Tree +
                             "/sub/b.txt\r\n10\t" + Tree + "/sub/*\r\n1,510\t" + Tree +
                             "/*\r\n\t1 directory\r\n1,510\tByte in 2 files\r\n";
  const size_t at = r.Out.find("Byte\tPath");
  ASSERT_NE(at, std::string::npos) << r.Out;
  EXPECT_EQ(r.Out.substr(at), report);
  EXPECT_TRUE(at == 0 || r.Out[at - 1] == '\r') << r.Out;
}

// With a display the same batch run goes through the windows, minimised, and ends alike.
TEST_F(BatchTest, WithADisplayTheReportIsTheSame) {
  tResult headless = Run({"-FE", "-W:" + Dir + "/headless.txt", Tree});
  ASSERT_EQ(headless.ExitCode, 0);
  Display = {"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + Dir};
  tResult windows = Run({"-FE", "-W:" + Dir + "/windows.txt", Tree});
  EXPECT_EQ(windows.ExitCode, 0) << windows.Err;
  EXPECT_EQ(windows.Err.find("cannot show windows"), std::string::npos) << windows.Err;
  EXPECT_EQ(quarv::ReadFile(Dir + "/windows.txt"), quarv::ReadFile(Dir + "/headless.txt"));
  EXPECT_FALSE(fs::exists(Dir + "/config")) << "a batch run keeps no placement";
}

// The windows are a module of their own: a program that lacks it says so and runs alone.
TEST_F(BatchTest, WithoutItsWindowsModuleTheRunGoesOnWithoutWindows) {
  if (!QUARV_WINDOWS) GTEST_SKIP() << "built without windows";
  fs::create_directories(Dir + "/bin");
  Binary = Dir + "/bin/quarv";
  fs::copy_file(QUARV_BINARY, Binary);
  Display = {"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + Dir};
  tResult r = Run({"-FE", "-W:" + Dir + "/report.txt", Tree});
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_EQ(r.Err,
            "quarv: cannot show windows: quarv-gui.so is neither beside the program nor in "
            "../lib/quarv\n");
  EXPECT_TRUE(fs::exists(Dir + "/report.txt"));
}

TEST_F(BatchTest, UnderXvfbTheReportIsTheSame) {
  if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  Run({"-FE", "-W:" + Dir + "/headless.txt", Tree});
  Display = {"XDG_RUNTIME_DIR=" + Dir};
  Launcher = {"xvfb-run", "-a"};
  tResult windows = Run({"-FE", "-W:" + Dir + "/xvfb.txt", Tree});
  EXPECT_EQ(windows.ExitCode, 0) << windows.Err;
  EXPECT_EQ(quarv::ReadFile(Dir + "/xvfb.txt"), quarv::ReadFile(Dir + "/headless.txt"));
}

TEST_F(BatchTest, CommandLineWithoutReport) {
  tResult r = Run({Tree});
  EXPECT_EQ(r.ExitCode, 2);
  EXPECT_NE(r.Err.find("-W"), std::string::npos);
  r = Run({"-W:-", Tree + "/a.txt", Tree + "/sub"});
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_NE(r.Err.find("only the last"), std::string::npos);
}

// What the command line tells back: a report without a name, "--" before a path that begins
// with "-", "-h", and a name that matches nothing.
TEST_F(BatchTest, CommandLineConventions) {
  fs::create_directories(Tree + "/-data");
  std::ofstream(Tree + "/-data/c") << "c";
  WorkingFolder = Tree;
  const std::string noName = "quarv: the report's name must follow -W:";
  const struct {
    std::vector<std::string> Args;
    int ExitCode;
    std::string Err, Out;  // what they begin with
  } cases[] = {
      {{"-W"}, 2, noName, ""},
      {{"-FE", "-W:"}, 2, noName, ""},
      {{"-W", "report.txt"}, 2, noName, ""},
      {{"-h"}, 0, "", "Usage: quarv"},
      {{"-E", "-W:-", "--", "-data"}, 0, "", "Byte\tPath\r\n1\t-data/*\r\n"},
      {{"-E", "-W:-", Tree + "/nomatch"}, 0, "quarv: no entry matches 'nomatch' in " + Tree, ""},
  };
  for (const auto& c : cases) {
    const tResult r = Run(c.Args);
    EXPECT_EQ(r.ExitCode, c.ExitCode) << c.Args[0];
    EXPECT_TRUE(r.Err.starts_with(c.Err)) << r.Err;
    EXPECT_TRUE(r.Out.starts_with(c.Out)) << r.Out;
  }
}

TEST_F(BatchTest, HelpListsEverySwitchAndVersionTheRelease) {
  tResult r = Run({"--help"});
  EXPECT_EQ(r.ExitCode, 0);
  for (char letter : std::string("BCEFGIJKLMNPQSTWYZ"))
    EXPECT_NE(r.Out.find(std::string("  -") + letter), std::string::npos) << letter;
  for (const char* text : {"exit code 2", "1 it added one", "130 after Ctrl-C", "Without -W"})
    EXPECT_NE(r.Out.find(text), std::string::npos) << text;
  r = Run({"--version"});
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_NE(r.Out.find("June 24th 2011"), std::string::npos);
}

// Help and version that cannot be written fail, as GNU tools do.
TEST_F(BatchTest, HelpAndVersionToAFullDiskFail) {
  for (const char* option : {"--help", "-h", "--version"}) {
    tResult r = Run({option}, "/dev/full");
    EXPECT_EQ(r.ExitCode, 1) << option;
    EXPECT_EQ(r.Err, "quarv: write error: No space left on device\n") << option;
  }
}

}  // namespace
