#include <algorithm>
#include <ctime>

#include "Params/ParamForm.h"
#include "output/window/OutputForm.h"
#include "platform/Trash.h"
#include "util/Addresses.h"

namespace quarv {

std::string TOutputForm::SelectedText() const {
  // A selection left over from a larger listing is cut to the cells that exist.
  const tGridRect sel = Grid.Selection();
  const int32_t left = std::max(sel.Left, 0), right = std::min(sel.Right, Grid.ColCount() - 1);
  const int32_t top = std::max(sel.Top, Grid.FixedRows());
  const int32_t bottom = std::min(sel.Bottom, Grid.RowCount() - 1);
  std::string text;
  for (int32_t row = top; row <= bottom; ++row) {
    if (row > top) text += "\r\n";
    for (int32_t col = left; col <= right; ++col) {
      if (col > left) text += '\t';
      text += Grid.Cell(col, row);
    }
  }
  return text;
}

void TOutputForm::MnuCopyToClipboardClick() { Env.App.SetClipboardText(SelectedText()); }

bool TOutputForm::RefusedWhileRunning() {
  if (!ParamForm.Running) return false;
  Env.App.MessageBox("another action still running", Caption, tMsgButtons::Ok, tMsgIcon::None);
  return true;
}

void TOutputForm::MnuOpenClick() {
  if (RefusedWhileRunning()) return;
  LongAction([this] {
    int32_t col = -1, row = -1;
    if (!CellAt(LastClickPos, col, row) || row < 1 || row > Listing.LastBodyRow) return;
    // The entry itself, never the cell: a directory row shows "dir/*" and opens dir. It goes
    // as a file address built from its bytes, so that no name is read as an address or an
    // option, and only while it is still the entry listed.
    const std::string path(Grid.RowPath(row));
    if (path.empty() || tEntryReach(Env.Fs, Listing.Base).Check(path, Grid.RowId(row)) != 0) return;
    Env.App.ShellOpen(FileUrl(Env.Fs.AbsolutePath(path)));
  });
}

void TOutputForm::MnuDeleteClick() {
  if (RefusedWhileRunning()) return;
  const tGridRect sel = Grid.Selection();
  if (!Env.App.ShowModal(DelModeForm)) return;
  tDeleteRules rules;
  rules.Options = DelModeForm.DeleteOptionsFromDialog();
  RemoveBodyRowEntries(sel, rules, "could not delete all selected");
}

void TOutputForm::MnuTrashClick() {
  if (RefusedWhileRunning()) return;
  const tTrashSettings settings = TrashSettingsFromEnvironment();
  const std::time_t now = std::time(nullptr);
  tDeleteRules rules;
  // Whatever the trash takes can be taken back: no box limits it.
  rules.Options = dfFile | dfFolder | dfReadOnly | dfRecursive;
  rules.MoveEntry = [&](tFolder& parent, const std::string& name) {
    return MoveToTrash(parent.Descriptor(), name, settings, now);
  };
  RemoveBodyRowEntries(Grid.Selection(), rules, "could not move all selected to the trash");
}

void TOutputForm::RemoveBodyRowEntries(const tGridRect& sel, tDeleteRules rules,
                                       const std::string& failure) {
  bool allGone = true;
  LongAction([&] { allGone = RemoveBodyRows(sel.Top, sel.Bottom, rules); });
  Treemap.ListingChanged();
  // The selection moved up with the rows; the commands follow it.
  UpdateSelectionCommands();
  if (!allGone) Env.App.MessageBox(failure, Caption, tMsgButtons::Ok, tMsgIcon::None);
}

DeleteFlags TOutputForm::RemoveRowEntry(tEntryReach& reach, int32_t row, tDeleteRules& rules,
                                        const DeleteProgress& progress) {
  const std::string path(Grid.RowPath(row));
  std::string name;
  int error = 0;
  const std::shared_ptr<tFolder> parent =
      path.empty() ? nullptr : reach.OpenParent(path, name, error);
  if (!parent) return path.empty() ? dfParam : dfNotFound;
  // A directory row under a pattern, or with entries below it that the run left out, stands
  // for the entries the run counted below its folder, never for the others.
  const bool partly = Grid.RowKind(row) == rkDirectory && CountingRules_->LeavesOutBelow(path);
  rules.Counted = partly ? CountingRules_.get() : nullptr;
  return DeleteTreeAt(Env.Fs, {*parent, name, path, Grid.RowId(row)}, rules, progress);
}

bool TOutputForm::RemoveBodyRows(int32_t first, int32_t last, tDeleteRules& rules) {
  const DeleteProgress progress = [this](const std::string&, const std::string&) {
    return PollContinue();
  };
  tEntryReach reach(Env.Fs, Listing.Base);
  bool allGone = true;
  // Only body rows have entries; the summary and message rows below are never touched.
  int32_t row = std::max(first, 1);
  last = std::min(last, Listing.LastBodyRow);
  while (row <= last && PollContinue()) {
    const DeleteFlags result = RemoveRowEntry(reach, row, rules, progress);
    // Canceled alone means the Stop came after the entry was gone: its row goes too.
    if ((result & ~dfCanceled) == 0) {
      RemoveBodyRow(row);
      --last;
    } else {
      allGone = false;
      ++row;
    }
  }
  return allGone && row > last;
}

void TOutputForm::RemoveBodyRow(int32_t row) {
  Treemap.RowRemoved(row);
  Grid.DeleteRow(row);
  --Listing.LastBodyRow;
  tGridRect sel = Grid.Selection();
  if (sel.Top > row) --sel.Top;
  if (sel.Bottom > row || (sel.Bottom == row && sel.Top < row)) --sel.Bottom;
  Grid.SetSelection(sel);
}

void TOutputForm::MnuAttributesClick() {
  Env.App.MessageBox(AttributesLegend(), "Attributes", tMsgButtons::Ok, tMsgIcon::Information);
}

}  // namespace quarv
