#include <string>
#include <utility>
#include <vector>

#include "output/report/ColumnTitles.h"
#include "output/same/SameFiles.h"
#include "output/window/OutputForm.h"
#include "platform/FreeMemory.h"
#include "settings/SortItems.h"

namespace quarv {

void TOutputForm::FindSameFiles() {
  if (Listing.LastBodyRow <= 0) return;
  const std::string sizeTitle = Listing.SizeText(false, 0);
  const bool wanted = Listing.ColumnIndex(kTitleSame) < 0;
  if (wanted && MnuSameSorting.Checked && SortedTitle != sizeTitle) {
    SortTitle = sizeTitle;
    SortListing();
    SortTitle = kTitleSame;
  }
  // A stopped size sort unchecks the menu item, and without a sort column there is no size
  // order to group in.
  if (wanted && MnuSameSorting.Checked && Grid.SortColCount() >= 1) {
    Grid.InsertCols(0, 1);
    Grid.SetCellText(0, 0, kTitleSame);
    Grid.SetColWidth(0, 0);
    Grid.SetColFormatType(0, fmtInteger);
    Grid.SetColAlignment(0, caRight);
    WidenColsToTitles();
    std::vector<std::pair<std::string, int>> unreadable;
    ReturnFreeMemory();  // what the walk's helpers freed, before the grouping's allocate
    const tSameGrouping grouping{
        Grid,
        Env.Fs,
        Listing.Base,
        Env.Locale,
        0,
        Grid.GetSortCol(0),
        Listing.LastBodyRow,
        Listing.Options.ShowBytes && !Listing.Options.DiskUsage,
        [this] { return PollContinue(); },
        Env.ReadAheadHelpers,
        Env.ReadTimeout,
        [&](const std::string& path, int error) { unreadable.emplace_back(path, error); }};
    if (!GroupSameFiles(grouping) || !ParamForm.IsRunning()) {
      Grid.DeleteCols(0, 0);
      ParamForm.SelectSortKey(kSortNone);
    }
    // Their rows show "Err" (or nothing, when no comparison needed them); these rows say
    // which file failed, after the error of a read that did not return in time.
    for (const auto& [path, error] : unreadable) {
      Listing.AddErrorRow(error, Env.Fs.ErrorText(error), path);
      Listing.AddMessageRow("cannot read " + path + "!");
    }
  }
  SortListing();
}

}  // namespace quarv
