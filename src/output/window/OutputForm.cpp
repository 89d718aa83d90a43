#include "output/window/OutputForm.h"

#include "settings/ParamForm.h"
#include "settings/SortItems.h"
#include "ui/Placement.h"

namespace quarv {

TOutputForm::TOutputForm(tEnvironment& env, TParamForm& paramForm)
    : tForm("OutputForm", "Quarv output"),
      Env(env),
      ParamForm(paramForm),
      Grid(env.Locale),
      Listing(Grid, env.Locale) {
  SetDesignBounds();
  ParamForm.OutputForm = this;
  Grid.SetView(this);
  Grid.SetMessageInterval(Env.App.MessageInterval());
  Listing.BeforeMessageRow = [this](const std::string& path, const std::string& text) {
    if (Env.App.Minimized()) Env.App.Restore();
    Env.App.MessageRowAdded(path, text);
  };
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
  MnuModifiedTimeSorting.Enabled = ParamForm.CheckBoxT.Checked();
  MnuCreationTimeSorting.Enabled = ParamForm.CheckBoxQ.Checked();
  MnuAccessTimeSorting.Enabled = ParamForm.CheckBoxG.Checked();
  MnuAttrSorting.Enabled = ParamForm.CheckBoxB.Checked();
  MnuCopyToClipboard.Enabled = MnuOpen.Enabled = MnuDelete.Enabled = MnuTrash.Enabled = false;
  if (ParamForm.ImmediateStart)
    Left = Top = Width = Height = 0;
  else
    RestoreFormPlacement(Env.App, *this);
  CopySwitchesToMenus();
  ResetListing();
  tMenuItem* sortItem = SortMenuItem(ParamForm.SortKey());
  (sortItem ? *sortItem : MnuNoSorting).Checked = true;
  ParamForm.OutputReady = true;
}

void TOutputForm::SetDesignBounds() {
  Left = 528;
  Top = 109;
  Width = 441;
  Height = 350;
}

TOutputForm::~TOutputForm() {
  if (!ParamForm.ImmediateStart) SaveFormPlacement(Env.App, *this);
  ParamForm.OutputReady = false;
  ParamForm.OutputForm = nullptr;
  Env.App.OnRestore = nullptr;
}

void TOutputForm::CreateMenus() {
  MnuStartStop.OnClick = [this] {
    ParamForm.ImmediateStart = false;
    ToggleRun();
  };
  MnuParameterWindow.OnClick = [this] {
    ParamForm.ImmediateStart = false;
    ParamForm.WindowState = tWindowState::Normal;
    Env.App.ShowForm(ParamForm);
  };
  MnuChoosePath.OnClick = [this] { ParamForm.BtnPathClick(); };
  MnuShowBytes.OnClick = [this] { ParamForm.CheckBoxE.SetChecked(true); };
  MnuShowKBytes.OnClick = [this] { ParamForm.CheckBoxE.SetChecked(false); };
  MnuShowFiles.OnClick = [this] { ToggleCheckBox(ParamForm.CheckBoxF); };
  MnuShowModifiedTime.OnClick = [this] { ToggleCheckBox(ParamForm.CheckBoxT); };
  MnuShowCreationTime.OnClick = [this] { ToggleCheckBox(ParamForm.CheckBoxQ); };
  MnuShowAccessTime.OnClick = [this] { ToggleCheckBox(ParamForm.CheckBoxG); };
  MnuShowAttributes.OnClick = [this] { ToggleCheckBox(ParamForm.CheckBoxB); };
  MnuSumAllDirs.OnClick = [this] { ToggleCheckBox(ParamForm.CheckBoxL); };
  MnuWriteTo.OnClick = [this] { ToggleCheckBox(ParamForm.CheckBoxW); };
  MnuNoHeader.OnClick = [this] { ToggleCheckBox(ParamForm.CheckBoxN); };
  MnuLinksOnce.OnClick = [this] { ToggleCounting(&tCountingOptions::LinksOnce); };
  MnuDiskUsage.OnClick = [this] { ToggleCounting(&tCountingOptions::DiskUsage); };
  MnuOneFileSystem.OnClick = [this] { ToggleCounting(&tCountingOptions::OneFileSystem); };
  MnuExcludeCaches.OnClick = [this] { ToggleCounting(&tCountingOptions::ExcludeCaches); };
  MnuKernelFileSystems.OnClick = [this] { ToggleCounting(&tCountingOptions::KernelFileSystems); };
  MnuExclude.OnClick = [this] { EditExcludes(); };
  MnuAllDirs.OnClick = [this] { ParamForm.DetailsGroup.SetItemIndex(0); };
  MnuFirstDirs.OnClick = [this] { ParamForm.DetailsGroup.SetItemIndex(1); };
  // The sort keys are one choice.
  for (tMenuItem* item :
       {&MnuNoSorting, &MnuSizeSorting, &MnuModifiedTimeSorting, &MnuCreationTimeSorting,
        &MnuAccessTimeSorting, &MnuAttrSorting, &MnuPathSorting, &MnuSameSorting})
    item->RadioGroup = 1;
  MnuNoSorting.OnClick = [this] { SelectSortEntry(kSortNone); };
  MnuSizeSorting.OnClick = [this] { SelectSortEntry(kSortSize); };
  MnuModifiedTimeSorting.OnClick = [this] { SelectSortEntry(kSortModified); };
  MnuCreationTimeSorting.OnClick = [this] { SelectSortEntry(kSortCreated); };
  MnuAccessTimeSorting.OnClick = [this] { SelectSortEntry(kSortAccessed); };
  MnuAttrSorting.OnClick = [this] { SelectSortEntry(kSortAttributes); };
  MnuPathSorting.OnClick = [this] { SelectSortEntry(kSortPath); };
  MnuSameSorting.OnClick = [this] { SelectSortEntry(kSortSame); };
  MnuCase.OnClick = [this] { ToggleCheckBox(ParamForm.CheckBoxC); };
  MnuWindowWidth.OnClick = [this] { FitToWindowWidth(); };
  MnuFullcolumnwidth.OnClick = [this] { FullColumnWidth(); };
  PopupSort.OnClick = [this] { PopupSortClick(); };
  MnuCopyToClipboard.OnClick = PopupCopyToClipboard.OnClick = [this] { MnuCopyToClipboardClick(); };
  MnuOpen.OnClick = PopupOpen.OnClick = [this] { MnuOpenClick(); };
  MnuDelete.OnClick = PopupDelete.OnClick = [this] { MnuDeleteClick(); };
  MnuTrash.OnClick = PopupTrash.OnClick = [this] { MnuTrashClick(); };
  MnuAttributes.OnClick = [this] { MnuAttributesClick(); };
  MnuTreemap.OnClick = [this] { Treemap.Open(); };
}

void TOutputForm::ToggleCheckBox(tCheckBox& box) { box.SetChecked(!box.Checked()); }

void TOutputForm::CopySwitchesToMenus() {
  MnuShowFiles.Checked = ParamForm.CheckBoxF.Checked();
  MnuShowModifiedTime.Checked = ParamForm.CheckBoxT.Checked();
  MnuShowCreationTime.Checked = ParamForm.CheckBoxQ.Checked();
  MnuShowAccessTime.Checked = ParamForm.CheckBoxG.Checked();
  MnuShowAttributes.Checked = ParamForm.CheckBoxB.Checked();
  MnuNoHeader.Checked = ParamForm.CheckBoxN.Checked();
  MnuShowBytes.Checked = ParamForm.CheckBoxE.Checked();
  MnuCase.Checked = ParamForm.CheckBoxC.Checked();
  MnuSumAllDirs.Checked = !ParamForm.CheckBoxL.Checked();
  MnuShowKBytes.Checked = !ParamForm.CheckBoxE.Checked();
  const tCountingOptions& counting = ParamForm.Counting;
  MnuLinksOnce.Checked = counting.LinksOnce;
  MnuDiskUsage.Checked = counting.DiskUsage;
  MnuOneFileSystem.Checked = counting.OneFileSystem;
  MnuExcludeCaches.Checked = counting.ExcludeCaches;
  MnuKernelFileSystems.Checked = counting.KernelFileSystems;
}

void TOutputForm::ToggleCounting(bool tCountingOptions::*option) {
  tCountingOptions options = ParamForm.Counting;
  options.*option = !(options.*option);
  ParamForm.CountingChanged(options);
}

void TOutputForm::EditExcludes() {
  std::string text;
  for (const std::string& pattern : ParamForm.Counting.Excludes) text += pattern + "\n";
  ExcludeForm.Patterns.Text = text;
  if (!Env.App.ShowModal(ExcludeForm)) return;
  const std::vector<std::string> patterns = PatternLines(ExcludeForm.Patterns.Text);
  if (patterns == ParamForm.Counting.Excludes) return;
  tCountingOptions options = ParamForm.Counting;
  options.Excludes = patterns;
  ParamForm.CountingChanged(options);
}

tMenuItem* TOutputForm::SortMenuItem(const std::string& sortText) {
  const std::pair<const char*, tMenuItem*> items[] = {{kSortNone, &MnuNoSorting},
                                                      {kSortSize, &MnuSizeSorting},
                                                      {kSortPath, &MnuPathSorting},
                                                      {kSortModified, &MnuModifiedTimeSorting},
                                                      {kSortCreated, &MnuCreationTimeSorting},
                                                      {kSortAccessed, &MnuAccessTimeSorting},
                                                      {kSortAttributes, &MnuAttrSorting},
                                                      {kSortSame, &MnuSameSorting}};
  for (const auto& [text, item] : items)
    if (sortText == text) return item;
  return nullptr;
}

tMenuItem& TOutputForm::MirroredItem(tMirroredItem item) {
  using F = TOutputForm;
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

void TOutputForm::SelectSortEntry(const char* sortText) {
  tRadioGroup& group = ParamForm.SortGroup;
  const int index = group.IndexOf(sortText);
  if (index != group.ItemIndex()) group.SetItemIndex(index);
}

void TOutputForm::SyncDetailsMenu() {
  MnuAllDirs.Checked = ParamForm.DetailsMode() == 0;
  MnuFirstDirs.Checked = ParamForm.DetailsMode() == 1;
}

namespace {

constexpr int32_t kRowHeight = 18;

}  // namespace

bool TOutputForm::CellAt(tPoint point, int32_t& col, int32_t& row) const {
  if (point.X < 0 || point.Y < 0) return false;
  row = point.Y / (kRowHeight + Grid.GridLineWidth());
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
  for (int32_t c = 0; c < col; ++c) x += Grid.ColWidth(c) + Grid.GridLineWidth();
  return {x, row * (kRowHeight + Grid.GridLineWidth())};
}

void TOutputForm::GridMouseUp(int32_t x, int32_t y) {
  ParamForm.ImmediateStart = false;
  LastClickPos = {x, y};
  UpdateSelectionCommands();
}

void TOutputForm::GridKeyUp() {
  LastClickPos = {-1, -1};
  UpdateSelectionCommands();
}

void TOutputForm::GridContextPopup(int32_t x, int32_t y) {
  ParamForm.ImmediateStart = false;
  LastClickPos = {x, y};
  UpdateSelectionCommands();
}

void TOutputForm::LongAction(const std::function<void()>& body) {
  if (ParamForm.Running) return;
  SetIdle(false);
  ParamForm.Running = true;
  body();
  ParamForm.Running = false;
  SetIdle(true);
}

void TOutputForm::GridDblClick() {
  LongAction([this] {
    int32_t col, row;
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
  if (GridPainter) GridPainter->InvalidateCell(col, row);
}

void TOutputForm::RowsRearranged(int32_t first, int32_t last) {
  if (GridPainter) GridPainter->RowsRearranged(first, last);
}

void TOutputForm::InvalidateColumn(int32_t col) {
  if (GridPainter) GridPainter->InvalidateColumn(col);
}

}  // namespace quarv
