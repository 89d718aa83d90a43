#include "Harness.h"

namespace quarv::test {
namespace {

TEST(Report, WriteFailures) {
  tTempTree t;
  t.File("a", 1);
  struct tCase {
    std::string Name, Message;
  } cases[] = {{"/dev/full", "cannot write /dev/full!"},
               {t.Path("missing/r.txt"), "cannot create " + t.Path("missing/r.txt") + "!"}};
  for (const tCase& c : cases) {
    tWindows w({"-W:" + c.Name, t.Root});
    w.Output->FormPaint();
    const auto rows = w.Rows();
    EXPECT_EQ(rows.back(), "\t" + c.Message);
    EXPECT_FALSE(w.Param->CheckBoxW.Checked());
    EXPECT_FALSE(w.App.QuitCode.has_value());  // the windows stay to show the message
  }
}

TEST(Report, MissingNameAndRewrites) {
  tTempTree t;
  t.File("a", 1);
  tWindows w({"-F", t.Root});
  w.Param->CheckBoxW.Click();  // the dialog is cancelled: no name
  EXPECT_EQ(w.Rows().back(), "\tFilename for output is missing!");
  EXPECT_FALSE(w.Param->CheckBoxW.Checked());
  w.Run();

  const std::string report = t.Path("r.txt");
  w.Param->DateiName.Text = report;
  w.Param->CheckBoxW.Click();
  const std::string first = ReadFile(report);
  w.Output->WriteReport();
  EXPECT_EQ(ReadFile(report), first);  // rewritten, not appended
  w.Param->CheckBoxN.Click();
  w.Output->WriteReport();
  EXPECT_EQ(ReadFile(report), "0\t" + t.Root + "/a\r\n0\t" + t.Root + "/*\r\n");
}

TEST(Report, EmptyBodyWithoutHeader) {
  tTempTree t;
  const std::string report = t.Path("r.txt");
  tWindows w({"-LN", "-W:" + report, t.Root});
  w.Output->FormPaint();
  EXPECT_TRUE(fs::exists(report));
  EXPECT_EQ(ReadFile(report), "");
}

}  // namespace
}  // namespace quarv::test
