#include <algorithm>

#include "Params/ParamForm.h"
#include "output/OutputForm.h"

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
    // The entry itself, never the cell: a directory row shows "dir/*" and opens dir.
    const std::string path(Grid.RowPath(row));
    // A relative path goes as "./path", so that a name such as "mailto:x" or "-x" is
    // opened as the entry it is, never read as an address or an option.
    if (!path.empty()) Env.App.ShellOpen(path.starts_with('/') ? path : "./" + path);
  });
}

void TOutputForm::MnuDeleteClick() {
  if (RefusedWhileRunning()) return;
  const tGridRect sel = Grid.Selection();
  if (!Env.App.ShowModal(DelModeForm)) return;
  bool allGone = true;
  LongAction([&] {
    allGone = DeleteBodyRows(sel.Top, sel.Bottom, DelModeForm.DeleteOptionsFromDialog());
  });
  // The selection moved up with the rows; the commands follow it.
  UpdateSelectionCommands();
  if (!allGone)
    Env.App.MessageBox("could not delete all selected", Caption, tMsgButtons::Ok, tMsgIcon::None);
}

bool TOutputForm::DeleteBodyRows(int32_t first, int32_t last, DeleteFlags options) {
  const DeleteProgress progress = [this](const std::string&, const std::string&) {
    return PollContinue();
  };
  bool allGone = true;
  // Only body rows have entries; the summary and message rows below are never touched.
  int32_t row = std::max(first, 1);
  last = std::min(last, Listing.LastBodyRow);
  while (row <= last && PollContinue()) {
    const DeleteFlags result =
        DeleteTree(Env.Fs, std::string(Grid.RowPath(row)), options, progress);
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
