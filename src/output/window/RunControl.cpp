/*
 * Starts and stops a listing run and keeps the window's commands in step with it. ToggleRun flips
 * the running flag that ParamForm holds; on a start it clears the listing and calls RunSteps,
 * which reads an optional comparison report, builds new counting rules, walks the directory and
 * then adds totals, changes, sorting, same files and the report. PollContinue is what the walker,
 * the comparison and the report reading call to go on: it pumps window messages, where a Stop
 * click can clear the running flag, and returns that flag. SetIdle and UpdateSelectionCommands set
 * the menus from the run state and the selection. FormPaint starts a batch run on the first paint,
 * and AppRestore brings its windows back.
 */
#include <chrono>

#include "output/report/ColumnTitles.h"
#include "output/walk/NamePattern.h"
#include "output/window/OutputForm.h"
#include "platform/PlatformPaths.h"
#include "ui/Placement.h"

namespace quarv {

namespace {

// A steady clock, so a change of the wall clock neither stretches nor shortens the message
// interval in PollContinue.
int64_t NowMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The largest int32_t, which RunDepth returns when no depth limit is set.
constexpr int32_t kUnlimitedDepth = 2147483647;

}  // namespace

void SplitPathPattern(const std::string& pathPattern, std::string& directory,
                      std::string& pattern) {
  directory = PlatformPaths().ParentPath(pathPattern);
  pattern = PlatformPaths().LastPart(pathPattern);
}

void TOutputForm::ToggleRun() {
  // The same call starts and stops. A Stop comes in through the messages pumped by PollContinue
  // while the starting call is still inside RunSteps.
  ParamForm.SetRunning(!ParamForm.IsRunning());
  if (!ParamForm.IsRunning()) {
    Grid.SortContinue = false;
    // The walker reads this flag itself through options.StopRequested; FormClose sets it too.
    StopRequested = true;
    return;
  }
  StopRequested = false;
  SetIdle(false);
  if (!ParamForm.IsImmediateStart()) {
    // Shown and in front, also when it was left minimised or stored so.
    if (WindowState == tWindowState::Minimized) WindowState = tWindowState::Normal;
    Env.App.ShowForm(*this);
  }
  ResetListing();
  Canceled = false;
  Progress = tWalkProgress{};
  tDirTotals totals;
  SortedTitle.clear();
  Grid.ClearSortCols();
  // False only when the comparison report could not be read and its message was shown.
  const bool started = RunSteps(totals);
  // Still running means the run ended by itself, and not started means it ended on the report
  // error: both only clear the flag. Otherwise a Stop cleared it, and the listing gets a canceled
  // row.
  if (ParamForm.IsRunning() || !started) {
    ParamForm.SetRunning(false);
  } else {
    Canceled = true;
    Listing.AddRow("", "", "", "", "", "canceled!");
  }
  // The rows were followed as they came; the listing is then read from its start.
  Grid.SetRow(1);
  Grid.SetSelection({0, 1, 0, 1});
  SetIdle(true);
  Treemap.ListingChanged();
  UpdateSelectionCommands();
  // A batch run ends the application once its listing is done.
  if (ParamForm.IsImmediateStart()) Env.App.PostQuit(0);
}

int32_t TOutputForm::RunDepth() const {
  // Mode 1 lists two levels; mode 2 with DetailsLevels 3 gives a depth of 4; any other mode has no
  // limit.
  if (ParamForm.DetailsMode() == 1) return 2;
  if (ParamForm.DetailsMode() == 2) return ParamForm.DetailsLevels() + 1;
  return kUnlimitedDepth;
}

void TOutputForm::RunPath(std::string& directory, std::string& pattern) const {
  // A path that names a folder lists that folder, as du or ls would.
  std::string pathPattern = ParamForm.PathPattern();
  // A wildcard path is never probed as a folder. A folder path gets "*" joined to it, so the
  // folder becomes the directory and "*" the pattern.
  if (!HasWildcard(pathPattern) && Env.Fs.IsFolder(pathPattern))
    pathPattern = PlatformPaths().JoinPath(pathPattern, "*");
  SplitPathPattern(pathPattern, directory, pattern);
}

bool TOutputForm::ReadComparison(std::string& message) {
  const std::string report = ParamForm.CountingOptions().Compare;
  // An empty Compare option means no comparison, and that counts as success; otherwise it succeeds
  // only if the report was read.
  Comparison_ = report.empty() ? nullptr : ReadReportToCompare(report, message);
  return report.empty() || Comparison_;
}

std::unique_ptr<tComparison> TOutputForm::ReadReportToCompare(const std::string& report,
                                                              std::string& message) {
  // The run's settings as they will be used, so that the report's rows are read against the same
  // columns and depth.
  tComparedRun run;
  std::string pattern;
  RunPath(run.Directory, pattern);
  // As the walk writes a folder row's path.
  run.FolderSuffix = HasWildcard(pattern) ? pattern : PlatformPaths().SeparatorText();
  run.Bytes = MnuShowBytes.Checked;
  run.Files = MnuShowFiles.Checked;
  run.Folders = MnuSumAllDirs.Checked;
  run.FolderLevels = RunDepth();
  run.Locale = Env.Locale;
  // Before a batch run starts nothing can stop it; during a run or an action, Stop can.
  return tComparison::Read(
      Env.Fs, report, run, [this] { return !ParamForm.IsRunning() || PollContinue(); }, message);
}

bool TOutputForm::RunSteps(tDirTotals& totals) {
  const int32_t depth = RunDepth();
  Listing.FolderLevels = depth;
  std::string directory, pattern;
  RunPath(directory, pattern);
  std::string message;
  // The report is read only when changes are shown and none is held yet; Comparison_ is reset at
  // the end of each run, so every run reads it again.
  if (Listing.Options.ShowChange && !Comparison_ && !ReadComparison(message)) {
    // Stopped while it was read: the run ends as any stopped run.
    if (message.empty()) return true;
    Listing.AddMessageRow(message);
    Env.App.MessageBox(message, Caption, tMsgButtons::Ok, tMsgIcon::None);
    return false;
  }
  tFindData own;
  // When the base folder's own entry cannot be read, its times are left blank.
  const bool timesBlank = !ReadBaseEntry(Env.Fs, directory, own);
  tWalkOptions options;
  options.ListFiles = MnuShowFiles.Checked;
  options.ListDirs = MnuSumAllDirs.Checked;
  options.NeedDirDetails = MnuShowModifiedTime.Checked || MnuShowCreationTime.Checked ||
                           MnuShowAccessTime.Checked || MnuShowAttributes.Checked;
  options.ReadAheadHelpers = Env.ReadAheadHelpers;
  const tCountingOptions& counting = ParamForm.CountingOptions();
  // A new object: a read-ahead helper left stuck in a call may still ask the last run's.
  const tCounting rules{counting.LinksOnce, counting.DiskUsage, counting.OneFileSystem,
                        counting.ExcludeCaches, counting.KernelFileSystems};
  CountingRules_ = std::make_shared<tCountingRules>(
      Env.Locale.Utf8Names, rules, tExcludes(counting.Excludes, Env.Locale.Utf8Names));
  options.StopRequested = &StopRequested;
  tWalker walker(
      Env.Fs, Listing, CountingRules_, options, [this] { return PollContinue(); }, Progress);
  walker.WalkDirectory(directory, pattern, depth, timesBlank, own, totals);
  // A name without wildcards that matched nothing is most likely mistyped: /usr/shar.
  if (ParamForm.IsRunning() && !pattern.empty() && !HasWildcard(pattern) &&
      totals.Files + totals.HiddenFiles == 0)
    Env.App.Notice("no entry matches '" + pattern + "' in " +
                   (directory.empty() ? "." : directory));
  const auto poll = [this] { return PollContinue(); };
  // Changes are added only to a run that was not stopped; a failure adds its message as a row, and
  // the totals still follow.
  if (Comparison_ && ParamForm.IsRunning() && !Comparison_->AddChanges(Listing, poll, message))
    Listing.AddMessageRow(message);
  Listing.AddTotalsRows("", totals, 0, 0, 0, 0, false, -1);
  if (Comparison_ && ParamForm.IsRunning()) Comparison_->AddSummary(Listing, totals);
  Comparison_.reset();
  FitPathColumn();
  SortTitlesFromMenu();
  FindSameFiles();
  WriteReportAfter("run");
  return true;
}

bool TOutputForm::PollContinue() {
  const auto interval = Env.App.MessageInterval().count();
  // An interval of 0 pumps messages on every call and skips the clock. With an interval of 50 and
  // the last pump at 1000 ms, a call at 1030 pumps nothing and a call at 1050 does.
  const int64_t now = interval > 0 ? NowMilliseconds() : 0;
  if (interval == 0 || now - LastMessages_ >= interval) {
    LastMessages_ = now;
    Env.App.ProcessMessages();
  }
  return ParamForm.IsRunning();
}

void TOutputForm::SetIdle(bool idle) {
  // MnuStartStop is not in this list, so Stop stays usable during a run; only its caption changes
  // below.
  tMenuItem* items[] = {&PopupCopyToClipboard, &PopupOpen,           &PopupSort,
                        &PopupDelete,          &PopupTrash,          &MnuChoosePath,
                        &MnuShowBytes,         &MnuShowKBytes,       &MnuShowFiles,
                        &MnuShowModifiedTime,  &MnuShowCreationTime, &MnuShowAccessTime,
                        &MnuShowAttributes,    &MnuSumAllDirs,       &MnuWriteTo,
                        &MnuNoHeader,          &MnuDetails,          &MnuOptions,
                        &MnuSorting,           &MnuArrange,          &MnuSelection};
  for (tMenuItem* item : items) item->Enabled = idle;
  Grid.SetColMovingAllowed(idle);
  Env.App.SetCursor(idle ? tCursor::Default : tCursor::HourGlass);
  MnuStartStop.Caption = idle ? "Sta&rt" : "St&op";
  ParamForm.SetSettingsEnabled(idle);
}

void TOutputForm::UpdateSelectionCommands() {
  const int32_t pathCol = Listing.ColumnIndex(kTitlePath);
  const tGridRect sel = Grid.Selection();
  bool anyText = false;
  // The selection may lie partly outside the grid, so each cell is checked against the grid's
  // bounds before it is read.
  for (int32_t row = sel.Top; row <= sel.Bottom && !anyText; ++row)
    for (int32_t col = sel.Left; col <= sel.Right && !anyText; ++col)
      anyText = col >= 0 && col < Grid.ColCount() && row >= 0 && row < Grid.RowCount() &&
                !Grid.Cell(col, row).empty();
  int32_t col = -1, row = -1;
  const bool onCell = CellAt(LastClickPos, col, row);
  PopupCopyToClipboard.Visible = MnuCopyToClipboard.Enabled = anyText;
  // Open needs the last click on the path cell of a body row.
  PopupOpen.Visible = MnuOpen.Enabled =
      onCell && row >= 1 && row <= Listing.LastBodyRow && col == pathCol;
  // Delete and Trash need a selection of the path column alone that ends at or above the last body
  // row.
  PopupTrash.Visible = MnuTrash.Enabled = PopupDelete.Visible = MnuDelete.Enabled =
      sel.Left == pathCol && sel.Right == pathCol && sel.Bottom <= Listing.LastBodyRow;
  PopupSort.Visible = onCell && row == 0;
  Treemap.SelectionChanged();
}

void TOutputForm::FormPaint() {
  // Each paint arms the timer once; TimerTimer disarms it, so the columns are widened after the
  // latest paint.
  Timer.Enabled = true;
  if (!FirstPaint) return;
  FirstPaint = false;
  // In batch mode the window is minimised and the run starts from inside this first paint.
  if (!ParamForm.IsImmediateStart()) return;
  Env.App.Minimize();
  ToggleRun();
}

void TOutputForm::FormClose() {
  // The same stop flags as ToggleRun's stop branch, so a run still under way ends when the window
  // closes.
  ParamForm.SetRunning(false);
  Grid.SortContinue = false;
  StopRequested = true;
  Env.App.SetCursor(tCursor::Default);
}

void TOutputForm::TimerTimer() {
  Timer.Enabled = false;
  WidenColsToTitles();
  // Path is only ever widened here: the user may have made it wider than the window.
  const int32_t path = Listing.ColumnIndex(kTitlePath);
  if (path >= 0 && Grid.ColWidth(path) < PathRoom()) FitPathColumn();
}

void TOutputForm::AppRestore() {
  // A batch run never placed the parameter window: it goes where it was last time.
  tForm& paramWindow = ParamForm.Window();
  if (ParamForm.IsImmediateStart()) RestoreFormPlacement(Env.App, paramWindow);
  Env.App.ShowForm(paramWindow);
  if (ParamForm.IsImmediateStart()) {
    // Batch mode made the window 0 pixels large; without a stored placement it would stay so.
    SetDesignBounds();
    RestoreFormPlacement(Env.App, *this);
    PlaceOnFirstStart();
  }
  Env.App.ShowForm(*this);
  // After this, ToggleRun no longer quits the application and FormPaint no longer starts a batch
  // run.
  ParamForm.ClearImmediateStart();
}

}  // namespace quarv
