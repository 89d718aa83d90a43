#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "Harness.h"
#include "ui/BatchApplication.h"

namespace quarv::test {
namespace {

// Ctrl-C in a batch run acts as Stop: the report that was there stays, standard error says
// that none was written, and the listing ends in "canceled!".
TEST(BatchMode, InterruptStopsTheRun) {
  tTempTree t, out;
  for (int i = 0; i < 30; ++i) t.File("d" + std::to_string(i % 3) + "/f" + std::to_string(i), 5);
  const std::string report = out.Path("r.txt");
  WriteFile(report, "earlier");
  tFakeFileSystem fake;
  tBatchApplication app(fake);
  app.Interval = std::chrono::milliseconds(0);
  int calls = 0;
  app.OnProcessMessages = [&] {
    if (++calls == 10) std::raise(SIGINT);
  };
  tEnvironment env{app, fake, tLocaleSettings{}};
  TParamForm param(env, {"-FE", "-W:" + report, t.Root});
  TOutputForm output(env, param);
  app.OnStop = [&] { output.ToggleRun(); };
  testing::internal::CaptureStderr();
  output.FormPaint();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "quarv: report not written: the run was stopped\n");
  EXPECT_TRUE(app.Interrupted());
  EXPECT_TRUE(output.Canceled);
  EXPECT_EQ(ReadFile(report), "earlier");
  EXPECT_EQ(EntriesBelow(out.Root), std::set<std::string>{"r.txt"});
  EXPECT_EQ(output.Grid.GetCellText(1, output.Grid.RowCount() - 2), "canceled!");
}

// A second Ctrl-C ends the program at once, also while the report is being written: the new
// file goes with it, and the report that was there stays.
TEST(BatchMode, ASecondInterruptWhileWritingLeavesNoNewFile) {
  tTempTree t, out;
  for (int i = 0; i < 30; ++i) t.File("f" + std::to_string(i), 5);
  const std::string report = out.Path("r.txt");
  WriteFile(report, "earlier");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    tFakeFileSystem fake;
    tBatchApplication app(fake);
    app.Interval = std::chrono::milliseconds(0);
    tEnvironment env{app, fake, tLocaleSettings{}};
    TParamForm param(env, {"-FE", "-W:" + report, t.Root});
    TOutputForm output(env, param);
    app.OnStop = [&] { output.ToggleRun(); };
    app.OnProcessMessages = [&] {
      if (EntriesBelow(out.Root).size() == 1) return;  // not writing yet
      std::raise(SIGINT);
      std::raise(SIGINT);
    };
    output.FormPaint();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 130) << status;
  EXPECT_EQ(ReadFile(report), "earlier");
  EXPECT_EQ(EntriesBelow(out.Root), std::set<std::string>{"r.txt"});
}

TEST(BatchMode, MessageRowsAreEchoed) {
  tTempTree t;
  tFakeFileSystem fake;
  tBatchApplication app(fake);
  tEnvironment env{app, fake, tLocaleSettings{}};
  TParamForm param(env, {"-W:" + t.Path("r.txt"), t.Path("missing/*")});
  TOutputForm output(env, param);
  testing::internal::CaptureStderr();
  output.FormPaint();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "quarv: " + t.Path("missing") + ": Error 2: No such file or directory\n");
  EXPECT_EQ(app.MessageRows, 1);
  EXPECT_FALSE(param.ImmediateStart);
}

// A folder that cannot be listed gets a row before and after its files; standard error
// says it once.
TEST(BatchMode, EachFailureIsSaidOnce) {
  tTempTree t;
  t.File("shut/f", 1);
  tFakeFileSystem fake;
  fake.FailOpenFolder[t.Path("shut")] = EACCES;
  tBatchApplication app(fake);
  tEnvironment env{app, fake, tLocaleSettings{}};
  TParamForm param(env, {"-W:" + t.Path("r.txt"), t.Root});
  TOutputForm output(env, param);
  testing::internal::CaptureStderr();
  output.FormPaint();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "quarv: " + t.Path("shut") + ": Error 13: Permission denied\n");
  EXPECT_EQ(app.MessageRows, 2);
}

}  // namespace
}  // namespace quarv::test
