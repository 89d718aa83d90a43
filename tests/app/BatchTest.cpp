// The quarv binary run as a user runs it, on fixture trees in a temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct tResult {
  int ExitCode = -1;
  std::string Out, Err;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class BatchTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quarv-batch-XXXXXX").string();
    Dir = mkdtemp(pattern.data());
    Tree = Dir + "/tree";
    fs::create_directories(Tree + "/sub");
    std::ofstream(Tree + "/a.txt") << std::string(1500, 'a');
    std::ofstream(Tree + "/sub/b.txt") << std::string(10, 'b');
  }
  void TearDown() override { fs::remove_all(Dir); }

  // Runs quarv with args, standard output and error going to files. The run has no
  // display unless display names one ("QT_QPA_PLATFORM=offscreen"); a launcher such as
  // xvfb-run goes in front of the program.
  tResult Run(const std::vector<std::string>& args, const std::vector<std::string>& display = {},
              const std::vector<std::string>& launcher = {}) {
    std::vector<std::string> all = launcher;
    all.push_back(QUARV_BINARY);
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      if (!entry.starts_with("DISPLAY=") && !entry.starts_with("WAYLAND_DISPLAY=") &&
          !entry.starts_with("QT_QPA_PLATFORM=") && !entry.starts_with("XDG_CONFIG_HOME="))
        environment.push_back(entry);
    }
    environment.push_back("XDG_CONFIG_HOME=" + Dir + "/config");
    environment.insert(environment.end(), display.begin(), display.end());
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string out = Dir + "/stdout", err = Dir + "/stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid;
    tResult result;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
      int status = 0;
      waitpid(pid, &status, 0);
      result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.Out = Slurp(out);
    result.Err = Slurp(err);
    return result;
  }

  std::string Dir, Tree;
};

TEST_F(BatchTest, WritesTheReportAndEnds) {
  const std::string report = Dir + "/report.txt";
  tResult r = Run({"-FE", "-W:" + report, Tree});
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_EQ(r.Err, "");
  EXPECT_EQ(Slurp(report), "Byte\tPath\r\n1,500\t" + Tree + "/a.txt\r\n10\t" + Tree +
                               "/sub/b.txt\r\n10\t" + Tree + "/sub/*\r\n1,510\t" + Tree +
                               "/*\r\n\t1 directory\r\n1,510\tByte in 2 files\r\n");
}

TEST_F(BatchTest, ReportToStandardOutput) {
  tResult r = Run({"-FEN", "-W:-", Tree + "/*.txt"});
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_EQ(r.Out, "1,500\t" + Tree + "/a.txt\r\n10\t" + Tree + "/sub/b.txt\r\n10\t" + Tree +
                       "/sub/*.txt\r\n1,510\t" + Tree + "/*.txt\r\n");
}

TEST_F(BatchTest, MessageRowsGoToStandardErrorAndFailTheRun) {
  struct tCase {
    std::vector<std::string> Args;
    std::string Message;
  } cases[] = {
      {{"-W:/dev/full", Tree}, "cannot write /dev/full!\n"},
      {{"-W:" + Dir + "/no/such/dir/r.txt", Tree},
       "cannot create " + Dir + "/no/such/dir/r.txt!\n"},
      {{"-W:" + Dir + "/r.txt", Dir + "/missing/*"}, "Error 2: No such file or directory\n"}};
  for (const tCase& c : cases) {
    tResult r = Run(c.Args);
    EXPECT_EQ(r.ExitCode, 1) << c.Message;
    EXPECT_EQ(r.Err, c.Message);
  }
}

// With a display the same batch run goes through the windows, minimised, and ends alike.
TEST_F(BatchTest, WithADisplayTheReportIsTheSame) {
  tResult headless = Run({"-FE", "-W:" + Dir + "/headless.txt", Tree});
  ASSERT_EQ(headless.ExitCode, 0);
  tResult windows = Run({"-FE", "-W:" + Dir + "/windows.txt", Tree},
                        {"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + Dir});
  EXPECT_EQ(windows.ExitCode, 0) << windows.Err;
  EXPECT_EQ(Slurp(Dir + "/windows.txt"), Slurp(Dir + "/headless.txt"));
  EXPECT_FALSE(fs::exists(Dir + "/config")) << "a batch run keeps no placement";
}

TEST_F(BatchTest, UnderXvfbTheReportIsTheSame) {
  if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  Run({"-FE", "-W:" + Dir + "/headless.txt", Tree});
  tResult windows =
      Run({"-FE", "-W:" + Dir + "/xvfb.txt", Tree}, {"XDG_RUNTIME_DIR=" + Dir}, {"xvfb-run", "-a"});
  EXPECT_EQ(windows.ExitCode, 0) << windows.Err;
  EXPECT_EQ(Slurp(Dir + "/xvfb.txt"), Slurp(Dir + "/headless.txt"));
}

TEST_F(BatchTest, CommandLineWithoutReport) {
  tResult r = Run({Tree});
  EXPECT_EQ(r.ExitCode, 2);
  EXPECT_NE(r.Err.find("-W"), std::string::npos);
  r = Run({"-W:-", Tree + "/a.txt", Tree + "/sub"});
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_NE(r.Err.find("only the last"), std::string::npos);
}

TEST_F(BatchTest, HelpListsEverySwitchAndVersionTheRelease) {
  tResult r = Run({"--help"});
  EXPECT_EQ(r.ExitCode, 0);
  for (char letter : std::string("BCEFGIJKLMNPQSTWYZ"))
    EXPECT_NE(r.Out.find(std::string("  -") + letter), std::string::npos) << letter;
  r = Run({"--version"});
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_NE(r.Out.find("June 24th 2011"), std::string::npos);
}

}  // namespace
