#include <algorithm>
#include <cstdio>
#include <ctime>

#include "output/window/OutputForm.h"
#include "platform/Trash.h"
#include "util/Addresses.h"
#include "util/PrintableText.h"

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
  if (!ParamForm.IsRunning()) return false;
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
    // option, and only while it is still the entry listed. The opener gets a path through
    // the entry held open here, which it resolves later, in a process of its own: a folder
    // swapped on the way meanwhile cannot send it elsewhere.
    const std::string path = Grid.RowPathCopy(row);
    int error = 0;
    std::unique_ptr<tHeldEntry> held =
        path.empty() ? nullptr
                     : tEntryReach(Env.Fs, Listing.Base).Hold(path, Grid.RowId(row), error);
    if (!held || !Env.App.ShellOpen(FileUrl(held->Path()))) return;
    // Nobody tells when the program that opens it has read it: the latest are kept.
    if (HeldForOpener_.size() == kMostHeldForOpener) HeldForOpener_.pop_front();
    HeldForOpener_.push_back(std::move(held));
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
  const tTrash trash = tTrash::OfUser(std::time(nullptr));
  tDeleteRules rules;
  // Whatever the trash takes can be taken back: no box limits it.
  rules.Options = dfFile | dfFolder | dfReadOnly | dfRecursive;
  rules.MoveEntry = [&trash](tFolder& parent, const std::string& name, const tEntryId& id) {
    return parent.MoveToTrash(name, id, trash);
  };
  RemoveBodyRowEntries(Grid.Selection(), rules, "could not move all selected to the trash");
}

void TOutputForm::RemoveBodyRowEntries(const tGridRect& sel, tDeleteRules rules,
                                       const std::string& failure) {
  std::string firstFailure;
  rules.Failed = [&firstFailure](const std::string& line) {
    if (firstFailure.empty()) firstFailure = line;
  };
  bool allGone = true;
  LongAction([&] { allGone = RemoveBodyRows(sel.Top, sel.Bottom, rules); });
  Treemap.ListingChanged();
  // The selection moved up with the rows; the commands follow it.
  UpdateSelectionCommands();
  if (allGone) return;
  // The second line names the first entry that stayed and why; standard error gets both.
  const std::string why = PrintableText(firstFailure);
  std::fprintf(stderr, "quarv: %s\nquarv: %s\n", failure.c_str(), why.c_str());
  Env.App.MessageBox(failure + "\n" + why, Caption, tMsgButtons::Ok, tMsgIcon::None);
}

DeleteFlags TOutputForm::RemoveRowEntry(tEntryReach& reach, int32_t row, tDeleteRules& rules,
                                        const DeleteProgress& progress) {
  const std::string path = Grid.RowPathCopy(row);
  const auto failed = [&rules](const std::string& line) {
    if (rules.Failed) rules.Failed(line);
  };
  if (path.empty()) {
    failed("a message row stands for no entry");
    return dfParam;
  }
  // Nothing of the whole file system goes by one row.
  if (reach.IsRootFolder(path)) {
    failed(path + " is the root folder");
    return dfParam;
  }
  std::string name;
  int error = 0;
  const std::shared_ptr<tFolder> parent = reach.OpenParent(path, name, error);
  if (!parent) {
    failed(error == kNotTheListedEntry
               ? path + ": a folder on the way is no longer the listed one"
               : path + ": Error " + std::to_string(error) + ": " + Env.Fs.ErrorText(error));
    return dfNotFound;
  }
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
      continue;
    }
    allGone = false;
    if (result & dfCanceled) rules.Failed(Grid.RowPathCopy(row) + ": stopped");
    ++row;
  }
  if (row <= last) rules.Failed(Grid.RowPathCopy(row) + ": stopped");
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
