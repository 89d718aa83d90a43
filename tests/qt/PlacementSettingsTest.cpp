// Window placements in QSettings below the test's private XDG_CONFIG_HOME.
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

#include "QtHarness.h"
#include "platform/ProgramName.h"
#include "qt/SettingsPlacementStore.h"
#include "ui/Placement.h"

namespace quarv::test {
namespace {

// Each test starts and ends without the settings file, so a placement saved by one test cannot
// affect another. File() is the path QSettings uses for the organisation and application names
// given in Settings(): the generic configuration folder, then the organisation folder, then the
// program's name with .conf.
class PlacementSettings : public testing::Test {
 protected:
  void SetUp() override { fs::remove(File()); }
  void TearDown() override { fs::remove(File()); }
  static std::string File() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
           "/Tovana/" + ProgramName() + ".conf";
  }
  static QSettings Settings() { return QSettings("Tovana", QString::fromStdString(ProgramName())); }
  tSettingsPlacementStore Store;
};

TEST_F(PlacementSettings, FileLivesBelowTheConfigurationFolder) {
  // rfind with a start position of 0 is a prefix test. The file must lie below the temporary
  // XDG_CONFIG_HOME that main sets.
  EXPECT_EQ(File().rfind(getenv("XDG_CONFIG_HOME"), 0), 0u) << File();
}

// Saving writes each field under the form's name, and a normal window stores WindowState 0.
// Restoring on a 1024x768 screen keeps the saved values because they fit.
TEST_F(PlacementSettings, RoundTrip) {
  tForm saved{"OutputForm"};
  saved.Left = 12;
  saved.Top = 34;
  saved.Width = 500;
  saved.Height = 300;
  EXPECT_TRUE(SaveFormPlacement(Store, saved));
  EXPECT_EQ(Settings().value("OutputForm/Left").toInt(), 12);
  EXPECT_EQ(Settings().value("OutputForm/WindowState").toInt(), 0);
  tForm restored{"OutputForm"};
  EXPECT_TRUE(RestoreFormPlacement(Store, restored, {1024, 768}));
  EXPECT_EQ(std::vector<int32_t>({restored.Left, restored.Top, restored.Width, restored.Height}),
            std::vector<int32_t>({12, 34, 500, 300}));
}

// Left -500 ends at -200. Top "banana" is unreadable, so the window is centred vertically at (768
// - 200) / 2 = 284. A width too large for an int is rejected and the preset 300 stays. State 7
// falls back to Normal.
TEST_F(PlacementSettings, GarbageGivesAWindowOnTheScreen) {
  fs::create_directories(fs::path(File()).parent_path());
  std::ofstream(File()) << "[OutputForm]\nLeft=-500\nTop=banana\nWidth=99999999999\n"
                           "Height=-7\nWindowState=7\n";
  tForm form{"OutputForm"};
  form.Width = 300;
  form.Height = 200;
  RestoreFormPlacement(Store, form, {1024, 768});
  EXPECT_EQ(form.Left, -200);
  EXPECT_EQ(form.Top, (768 - 200) / 2);
  EXPECT_EQ(form.Width, 300);
  EXPECT_EQ(form.WindowState, tWindowState::Normal);
}

// A regular file stands where the configuration folder would go, so nothing can be created below
// it. Saving and restoring both report failure, and Left is left non-negative. The path is reset
// before any check, so later tests write to the usual folder.
TEST_F(PlacementSettings, UnwritableFolderLosesOnlyThePlacement) {
  tTempTree t;
  t.File("not-a-folder", 1);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QString::fromStdString(t.Path("not-a-folder/config")));
  tForm form{"OutputForm"};
  form.Left = 5;
  const bool saved = SaveFormPlacement(Store, form);
  const bool restored = RestoreFormPlacement(Store, form, {1024, 768});
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  EXPECT_FALSE(saved);
  EXPECT_FALSE(restored);
  EXPECT_GE(form.Left, 0);
}

// Sizes are kept as outer sizes, frame included: a window reopens as large as it was.
TEST_F(PlacementSettings, ProgramKeepsWhatEachWindowMayKeep) {
  QSize outer;
  {
    tGui gui({});
    gui.Program.Start();
    gui.Program.ParamWindow.move(40, 50);
    gui.Program.OutputWindow.setGeometry(300, 60, 620, 330);
    outer = gui.Program.OutputWindow.frameGeometry().size();
    gui.Program.ParamWindow.close();
  }
  QSettings settings = Settings();
  EXPECT_EQ(settings.value("ParamForm/Left").toInt(), 40);
  EXPECT_EQ(settings.value("ParamForm/Top").toInt(), 50);
  EXPECT_FALSE(settings.contains("ParamForm/Width"));
  EXPECT_FALSE(settings.contains("ParamForm/WindowState"));
  EXPECT_EQ(settings.value("OutputForm/Width").toInt(), outer.width());
  EXPECT_EQ(settings.value("OutputForm/Height").toInt(), outer.height());
  tGui again({});
  again.Program.Start();
  // processEvents lets the restored geometry take effect before the second program's windows are
  // measured.
  QApplication::processEvents();
  EXPECT_EQ(again.Program.OutputWindow.frameGeometry().size(), outer);
  EXPECT_EQ(again.Program.ParamWindow.pos(), QPoint(40, 50));
}

// A first start shows the output window inside the screen's work area, clear of the parameter
// window's settings (on the offscreen platform's small screen, below them).
TEST_F(PlacementSettings, FirstStartLeavesTheSettingsInSight) {
  tGui gui({});
  gui.Program.Start();
  QApplication::processEvents();
  const QWidget* settings = gui.Param<QWidget>(gui.Form().CheckBoxE)->parentWidget();
  // The settings panel's rectangle is mapped to screen coordinates so it can be compared with the
  // output window's frame.
  const QRect onScreen(settings->mapToGlobal(QPoint(0, 0)), settings->size());
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect output = gui.Program.OutputWindow.frameGeometry();
  EXPECT_TRUE(work.contains(output));
  EXPECT_TRUE(work.contains(gui.Program.ParamWindow.frameGeometry()));
  EXPECT_FALSE(output.intersects(onScreen));
}

// A batch run with -W writes its report and exits with 0, but leaves no settings file behind.
TEST_F(PlacementSettings, BatchRunNeitherReadsNorWrites) {
  tTempTree t, out;
  t.File("a", 1);
  {
    tGui gui({"-W:" + out.Path("r.txt"), t.Root});
    gui.Program.Start();
    EXPECT_EQ(QApplication::exec(), 0);
  }
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_TRUE(fs::exists(out.Path("r.txt")));
}

}  // namespace
}  // namespace quarv::test
