/*
 * Sets up and drives the output window. The constructor wires the grid, the listing, the timer and
 * every menu handler, then copies the parameter window's switches into the menus. Most menu clicks
 * do not touch the grid directly: they pass switches, counting options or sort keys to ParamForm,
 * which reports back through CheckItem, EnableItem and the sort-item calls. LongAction marks the
 * window busy and running around grid work such as sorting by a double-clicked title. The
 * tSortGridView overrides pass repaint requests on to GridPainter when one is attached.
 */
#include "output/window/OutputForm.h"

#include "output/report/ColumnTitles.h"
#include "settings/SortItems.h"
#include "ui/Placement.h"
#include "ui/PlacementBeside.h"

namespace quarv {

TOutputForm::TOutputForm(tEnvironment& env, tRunSettings& paramForm)
    : tForm("OutputForm", "Quarv output"),
      Env(env),
      ParamForm(paramForm),
      Grid(env.Locale),
      Listing(Grid, env.Locale) {
  SetDesignBounds();
  ParamForm.AttachOutput(this);
  Grid.SetView(this);
  Grid.SetMessageInterval(Env.App.MessageInterval());
  // Before a message row is added, a minimized application is restored, and then the application
  // is told the row's path and text.
  Listing.BeforeMessageRow = [this](const std::string& path, const std::string& text) {
    if (Env.App.Minimized()) Env.App.Restore();
    Env.App.MessageRowAdded(path, text);
  };
  // CopySwitchesToMenus below resets MnuShowKBytes from switch E; MnuAllDirs stays checked until
  // SyncDetailsMenu runs.
  MnuShowKBytes.Checked = true;
  MnuAllDirs.Checked = true;
  CreateMenus();

  SetIdle(true);
  Env.App.OnRestore = [this] { AppRestore(); };
  FirstPaint = true;
  Timer.Enabled = true;
  Timer.OnTimer = [this] { TimerTimer(); };
  // The conditional sort items are offered as their switches are on (the window is created
  // after the command line was read, when the parameter window did not reach these items).
  MnuModifiedTimeSorting.Enabled = ParamForm.Switch('T');
  MnuCreationTimeSorting.Enabled = ParamForm.Switch('Q');
  MnuAccessTimeSorting.Enabled = ParamForm.Switch('G');
  MnuAttrSorting.Enabled = ParamForm.Switch('B');
  MnuChangeSorting.Enabled = MnuCompareNothing.Enabled =
      !ParamForm.CountingOptions().Compare.empty();
  // The selection commands start off; they change only in UpdateSelectionCommands, which runs
  // after a click, a key release or SelectRow.
  MnuCopyToClipboard.Enabled = MnuOpen.Enabled = MnuDelete.Enabled = MnuTrash.Enabled = false;
  // An immediate start zeroes the bounds instead of restoring the stored placement; the destructor
  // then skips saving, so the stored placement survives.
  if (ParamForm.IsImmediateStart())
    Left = Top = Width = Height = 0;
  else
    RestoreFormPlacement(Env.App, *this);
  CopySwitchesToMenus();
  ResetListing();
  // A sort key with no menu item checks "Do not" instead.
  tMenuItem* sortItem = SortMenuItem(ParamForm.SortKey());
  (sortItem ? *sortItem : MnuNoSorting).Checked = true;
  // This is set last, once the menus, placement and listing are ready; the destructor clears it
  // before detaching.
  ParamForm.SetOutputReady(true);
}

void TOutputForm::SetDesignBounds() {
  Left = 528;
  Top = 109;
  Width = 441;
  Height = 350;
}

void TOutputForm::PlaceOnFirstStart() {
  if (StoredPosition) return;
  tForm& paramWindow = ParamForm.Window();
  PlaceBeside(*this, paramWindow, !paramWindow.StoredPosition, ParamForm.SettingsHeight(),
              Env.App.WorkArea());
}

TOutputForm::~TOutputForm() {
  // The placement is saved under the same condition the constructor used to restore it.
  if (!ParamForm.IsImmediateStart()) SaveFormPlacement(Env.App, *this);
  ParamForm.SetOutputReady(false);
  ParamForm.AttachOutput(nullptr);
  Env.App.OnRestore = nullptr;
}

void TOutputForm::CreateMenus() {
  // Start/Stop, the parameter window and the treemap each clear the immediate start before acting.
  MnuStartStop.OnClick = [this] {
    ParamForm.ClearImmediateStart();
    ToggleRun();
  };
  MnuParameterWindow.OnClick = [this] {
    ParamForm.ClearImmediateStart();
    tForm& window = ParamForm.Window();
    window.WindowState = tWindowState::Normal;
    Env.App.ShowForm(window);
  };
  MnuChoosePath.OnClick = [this] { ParamForm.BtnPathClick(); };
  // Bytes and KBytes are the two states of one switch E, so each item sets the switch rather than
  // toggling it.
  MnuShowBytes.OnClick = [this] { ParamForm.SetSwitch('E', true); };
  MnuShowKBytes.OnClick = [this] { ParamForm.SetSwitch('E', false); };
  MnuShowFiles.OnClick = [this] { ToggleSwitch('F'); };
  MnuShowModifiedTime.OnClick = [this] { ToggleSwitch('T'); };
  MnuShowCreationTime.OnClick = [this] { ToggleSwitch('Q'); };
  MnuShowAccessTime.OnClick = [this] { ToggleSwitch('G'); };
  MnuShowAttributes.OnClick = [this] { ToggleSwitch('B'); };
  // The Summary item shows the switch inverted (see CopySwitchesToMenus), so toggling L flips the
  // item.
  MnuSumAllDirs.OnClick = [this] { ToggleSwitch('L'); };
  MnuWriteTo.OnClick = [this] { ToggleSwitch('W'); };
  MnuNoHeader.OnClick = [this] { ToggleSwitch('N'); };
  MnuLinksOnce.OnClick = [this] { ToggleCounting(&tCountingOptions::LinksOnce); };
  MnuDiskUsage.OnClick = [this] { ToggleCounting(&tCountingOptions::DiskUsage); };
  MnuOneFileSystem.OnClick = [this] { ToggleCounting(&tCountingOptions::OneFileSystem); };
  MnuExcludeCaches.OnClick = [this] { ToggleCounting(&tCountingOptions::ExcludeCaches); };
  MnuKernelFileSystems.OnClick = [this] { ToggleCounting(&tCountingOptions::KernelFileSystems); };
  MnuExclude.OnClick = [this] { EditExcludes(); };
  MnuCompareWith.OnClick = [this] { ChooseComparison(); };
  MnuCompareNothing.OnClick = [this] { CompareWith({}); };
  MnuAllDirs.OnClick = [this] { ParamForm.SelectDetailsMode(0); };
  MnuFirstDirs.OnClick = [this] { ParamForm.SelectDetailsMode(1); };
  // The sort keys are one choice.
  for (tMenuItem* item : {&MnuNoSorting, &MnuSizeSorting, &MnuModifiedTimeSorting,
                          &MnuCreationTimeSorting, &MnuAccessTimeSorting, &MnuAttrSorting,
                          &MnuPathSorting, &MnuSameSorting, &MnuChangeSorting})
    item->RadioGroup = 1;
  MnuNoSorting.OnClick = [this] { ParamForm.SelectSortKey(kSortNone); };
  MnuSizeSorting.OnClick = [this] { ParamForm.SelectSortKey(kSortSize); };
  MnuModifiedTimeSorting.OnClick = [this] { ParamForm.SelectSortKey(kSortModified); };
  MnuCreationTimeSorting.OnClick = [this] { ParamForm.SelectSortKey(kSortCreated); };
  MnuAccessTimeSorting.OnClick = [this] { ParamForm.SelectSortKey(kSortAccessed); };
  MnuAttrSorting.OnClick = [this] { ParamForm.SelectSortKey(kSortAttributes); };
  MnuPathSorting.OnClick = [this] { ParamForm.SelectSortKey(kSortPath); };
  MnuSameSorting.OnClick = [this] { ParamForm.SelectSortKey(kSortSame); };
  MnuChangeSorting.OnClick = [this] { ParamForm.SelectSortKey(kSortChange); };
  MnuCase.OnClick = [this] { ToggleSwitch('C'); };
  MnuWindowWidth.OnClick = [this] { FitToWindowWidth(); };
  MnuFullcolumnwidth.OnClick = [this] { FullColumnWidth(); };
  PopupSort.OnClick = [this] { PopupSortClick(); };
  // Each menu command and its popup twin share one handler.
  MnuCopyToClipboard.OnClick = PopupCopyToClipboard.OnClick = [this] { MnuCopyToClipboardClick(); };
  MnuOpen.OnClick = PopupOpen.OnClick = [this] { MnuOpenClick(); };
  MnuDelete.OnClick = PopupDelete.OnClick = [this] { MnuDeleteClick(); };
  MnuTrash.OnClick = PopupTrash.OnClick = [this] { MnuTrashClick(); };
  MnuAttributes.OnClick = [this] { MnuAttributesClick(); };
  MnuTreemap.OnClick = [this] {
    ParamForm.ClearImmediateStart();
    Treemap.Open();
  };
}

void TOutputForm::ToggleSwitch(char letter) {
  // The toggle reads the current switch from ParamForm, not the item's Checked state, so a stale
  // menu check cannot flip the switch the wrong way.
  ParamForm.SetSwitch(letter, !ParamForm.Switch(letter));
}

void TOutputForm::CopySwitchesToMenus() {
  MnuShowFiles.Checked = ParamForm.Switch('F');
  MnuShowModifiedTime.Checked = ParamForm.Switch('T');
  MnuShowCreationTime.Checked = ParamForm.Switch('Q');
  MnuShowAccessTime.Checked = ParamForm.Switch('G');
  MnuShowAttributes.Checked = ParamForm.Switch('B');
  MnuNoHeader.Checked = ParamForm.Switch('N');
  MnuShowBytes.Checked = ParamForm.Switch('E');
  MnuCase.Checked = ParamForm.Switch('C');
  // L and E are shown inverted: L on unchecks Summary all directories, and E off checks Show
  // KBytes.
  MnuSumAllDirs.Checked = !ParamForm.Switch('L');
  MnuShowKBytes.Checked = !ParamForm.Switch('E');
  const tCountingOptions& counting = ParamForm.CountingOptions();
  MnuLinksOnce.Checked = counting.LinksOnce;
  MnuDiskUsage.Checked = counting.DiskUsage;
  MnuOneFileSystem.Checked = counting.OneFileSystem;
  MnuExcludeCaches.Checked = counting.ExcludeCaches;
  MnuKernelFileSystems.Checked = counting.KernelFileSystems;
}

void TOutputForm::ToggleCounting(bool tCountingOptions::*option) {
  // The whole option set is copied, one member is flipped through the member pointer, and the set
  // is handed back. For example, &tCountingOptions::DiskUsage at false is sent back as true.
  tCountingOptions options = ParamForm.CountingOptions();
  options.*option = !(options.*option);
  ParamForm.CountingChanged(options);
}

void TOutputForm::EditExcludes() {
  std::string text;
  // Each pattern is written on its own line, followed by a newline.
  for (const std::string& pattern : ParamForm.CountingOptions().Excludes) text += pattern + "\n";
  ExcludeForm.Patterns.Text = text;
  if (!Env.App.ShowModal(ExcludeForm)) return;
  const std::vector<std::string> patterns = PatternLines(ExcludeForm.Patterns.Text);
  // An unchanged pattern list, or a cancelled dialog above, leaves ParamForm untold.
  if (patterns == ParamForm.CountingOptions().Excludes) return;
  tCountingOptions options = ParamForm.CountingOptions();
  options.Excludes = patterns;
  ParamForm.CountingChanged(options);
}

void TOutputForm::ChooseComparison() {
  std::string report = ParamForm.CountingOptions().Compare;
  // A cancelled file dialog ends here with nothing read.
  if (!Env.App.OpenReportDialog(report)) return;
  std::string message;
  bool readable = false;
  // Read as a long action: a report of millions of rows takes a while, and Stop ends it.
  LongAction([&] { readable = ReadReportToCompare(report, message) != nullptr; });
  // Any message is shown, even when the report turned out readable.
  if (!message.empty()) Env.App.MessageBox(message, Caption, tMsgButtons::Ok, tMsgIcon::None);
  // Only a readable report becomes the comparison; CompareWith also ignores the report already
  // set.
  if (readable) CompareWith(report);
}

void TOutputForm::CompareWith(const std::string& report) {
  // Choosing the report already set does nothing, so ParamForm is not told.
  if (report == ParamForm.CountingOptions().Compare) return;
  tCountingOptions options = ParamForm.CountingOptions();
  options.Compare = report;
  ParamForm.CountingChanged(options);
  // Compare with nothing stays enabled only while some report is set.
  MnuCompareNothing.Enabled = !report.empty();
}

tMenuItem* TOutputForm::SortMenuItem(const std::string& sortText) {
  const std::pair<const char*, tMenuItem*> items[] = {{kSortNone, &MnuNoSorting},
                                                      {kSortSize, &MnuSizeSorting},
                                                      {kSortPath, &MnuPathSorting},
                                                      {kSortModified, &MnuModifiedTimeSorting},
                                                      {kSortCreated, &MnuCreationTimeSorting},
                                                      {kSortAccessed, &MnuAccessTimeSorting},
                                                      {kSortAttributes, &MnuAttrSorting},
                                                      {kSortSame, &MnuSameSorting},
                                                      {kSortChange, &MnuChangeSorting}};
  // The key is matched as text; an unknown key gives nullptr, which CheckSortItem and
  // EnableSortItem then ignore.
  for (const auto& [text, item] : items)
    if (sortText == text) return item;
  return nullptr;
}

tMenuItem& TOutputForm::MirroredItem(tMirroredItem item) {
  using F = TOutputForm;
  // This table of member pointers is static and shared by every window; each lookup applies it to
  // this one.
  static constexpr std::pair<tMirroredItem, tMenuItem F::*> kItems[] = {
      {tMirroredItem::ShowBytes, &F::MnuShowBytes},
      {tMirroredItem::ShowKBytes, &F::MnuShowKBytes},
      {tMirroredItem::ShowFiles, &F::MnuShowFiles},
      {tMirroredItem::ShowModifiedTime, &F::MnuShowModifiedTime},
      {tMirroredItem::ShowCreationTime, &F::MnuShowCreationTime},
      {tMirroredItem::ShowAccessTime, &F::MnuShowAccessTime},
      {tMirroredItem::ShowAttributes, &F::MnuShowAttributes},
      {tMirroredItem::SumAllDirs, &F::MnuSumAllDirs},
      {tMirroredItem::WriteTo, &F::MnuWriteTo},
      {tMirroredItem::NoHeader, &F::MnuNoHeader},
      {tMirroredItem::Case, &F::MnuCase},
      {tMirroredItem::NoSorting, &F::MnuNoSorting},
      {tMirroredItem::LinksOnce, &F::MnuLinksOnce},
      {tMirroredItem::DiskUsage, &F::MnuDiskUsage},
      {tMirroredItem::OneFileSystem, &F::MnuOneFileSystem},
      {tMirroredItem::ExcludeCaches, &F::MnuExcludeCaches},
      {tMirroredItem::KernelFileSystems, &F::MnuKernelFileSystems},
  };
  for (const auto& [mirrored, member] : kItems)
    if (mirrored == item) return this->*member;
  // An item missing from the table falls back to the NoSorting item, so checking or enabling such
  // an item lands there.
  return MnuNoSorting;
}

void TOutputForm::CheckItem(tMirroredItem item, bool checked) {
  MirroredItem(item).Checked = checked;
}
void TOutputForm::EnableItem(tMirroredItem item, bool enabled) {
  MirroredItem(item).Enabled = enabled;
}

void TOutputForm::CheckSortItem(const std::string& sortText, bool checked) {
  if (tMenuItem* item = SortMenuItem(sortText)) item->Checked = checked;
}

void TOutputForm::EnableSortItem(const std::string& sortText, bool enabled) {
  if (tMenuItem* item = SortMenuItem(sortText)) item->Enabled = enabled;
}

void TOutputForm::SyncDetailsMenu() {
  // A details mode other than 0 or 1 leaves both items unchecked.
  MnuAllDirs.Checked = ParamForm.DetailsMode() == 0;
  MnuFirstDirs.Checked = ParamForm.DetailsMode() == 1;
}

bool TOutputForm::CellAt(tPoint point, int32_t& col, int32_t& row) const {
  const int32_t pitch = Env.App.GridRowPitch();
  // A pitch of 0 or less is refused before it is used as a divisor.
  if (point.X < 0 || point.Y < 0 || pitch <= 0) return false;
  row = point.Y / pitch;
  if (row >= Grid.RowCount()) return false;
  int32_t left = 0;
  for (col = 0; col < Grid.ColCount(); ++col) {
    left += Grid.ColWidth(col) + Grid.GridLineWidth();
    if (point.X < left) return true;
  }
  return false;
}

tPoint TOutputForm::CellPoint(int32_t col, int32_t row) const {
  int32_t x = 0;
  // The result is the cell's top-left corner. With a pitch above 0 and a grid line of at least 1,
  // CellAt maps it back to the same cell: (1, 2) gives (41, 40), which maps to column 1, row 2.
  for (int32_t c = 0; c < col; ++c) x += Grid.ColWidth(c) + Grid.GridLineWidth();
  return {x, row * Env.App.GridRowPitch()};
}

void TOutputForm::GridMouseUp(int32_t x, int32_t y) {
  ParamForm.ClearImmediateStart();
  LastClickPos = {x, y};
  UpdateSelectionCommands();
}

void TOutputForm::GridKeyUp() {
  // A key has no point, so (-1, -1) makes CellAt fail; a double-click after it widens rather than
  // sorts.
  LastClickPos = {-1, -1};
  UpdateSelectionCommands();
}

void TOutputForm::SelectRow(int32_t row) {
  // Only body rows 1..LastBodyRow are selected; the title and rows after the body are ignored.
  if (row < 1 || row > Listing.LastBodyRow) return;
  const int32_t pathCol = Listing.ColumnIndex(kTitlePath);
  Grid.SetSelection({pathCol, row, pathCol, row});
  Grid.SetRow(row);
  // Recording the cell's point makes later clicks and commands treat the row as if it had been
  // clicked.
  LastClickPos = CellPoint(pathCol, row);
  UpdateSelectionCommands();
}

void TOutputForm::LongAction(const std::function<void()>& body) {
  // The body runs at once, between the busy and running marks, and is refused while another action
  // or a run holds Running.
  if (ParamForm.IsRunning()) return;
  SetIdle(false);
  ParamForm.SetRunning(true);
  body();
  ParamForm.SetRunning(false);
  SetIdle(true);
}

void TOutputForm::GridDblClick() {
  LongAction([this] {
    int32_t col, row;
    // A double-click on the title row sorts by that column's title; anywhere else, including off
    // any cell, it widens the rows and fills the last column.
    if (CellAt(LastClickPos, col, row) && row == 0) {
      SortTitle = Grid.GetCellText(col, 0);
      SortByTitle();
    } else {
      WidenAllRows();
      FillLastColumn();
    }
  });
}

int32_t TOutputForm::TextWidth(std::string_view text) { return Env.App.TextWidth(text); }

void TOutputForm::ProcessMessages() { Env.App.ProcessMessages(); }

void TOutputForm::InvalidateCell(int32_t col, int32_t row) {
  // With no GridPainter attached, repaint requests are dropped.
  if (GridPainter) GridPainter->InvalidateCell(col, row);
}

void TOutputForm::RowsRearranged(int32_t first, int32_t last) {
  if (GridPainter) GridPainter->RowsRearranged(first, last);
}

void TOutputForm::InvalidateColumn(int32_t col) {
  if (GridPainter) GridPainter->InvalidateColumn(col);
}

}  // namespace quarv
