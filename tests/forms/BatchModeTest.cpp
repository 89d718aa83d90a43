#include <csignal>

#include "Harness.h"
#include "ui/BatchApplication.h"

namespace quarv::test {
namespace {

// Ctrl-C in a batch run acts as Stop: partial report, "canceled!" row after it.
TEST(BatchMode, InterruptStopsTheRun) {
  tTempTree t, out;
  for (int i = 0; i < 30; ++i) t.File("d" + std::to_string(i % 3) + "/f" + std::to_string(i), 5);
  const std::string report = out.Path("r.txt");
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
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(app.Interrupted());
  EXPECT_TRUE(output.Canceled);
  const std::string written = ReadFile(report);
  EXPECT_NE(written.find("Byte in "), std::string::npos);
  EXPECT_EQ(written.find("canceled!"), std::string::npos);
  EXPECT_EQ(output.Grid.GetCellText(1, output.Grid.RowCount() - 2), "canceled!");
  EXPECT_EQ(app.MessageRows, 0);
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
