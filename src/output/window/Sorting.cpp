/*
 * Turns the sort menu and clicked column titles into the titles of the columns to sort by, and
 * sorts the grid's body rows by them. SortTitlesFromMenu maps the checked menu item to SortTitle,
 * and for path or same also to the size column as SecondSortTitle; SortListing looks these titles
 * up as column indexes and sorts. SortByTitle goes the other way, from a clicked header title to a
 * key that it hands to ParamForm, and SyncSortMenu sets the menu's checks from ParamForm's key.
 * SortedTitle holds the title of the column last sorted and is cleared on each attempt.
 */
#include "output/report/ColumnTitles.h"
#include "output/window/OutputForm.h"
#include "settings/SortItems.h"

namespace quarv {

void TOutputForm::SortTitlesFromMenu() {
  SortTitle.clear();
  SecondSortTitle.clear();
  // The size column's title depends on the listing's unit, so it is asked for instead of being a
  // fixed constant.
  const std::string sizeTitle = Listing.SizeText(false, 0);
  if (MnuSizeSorting.Checked) {
    SortTitle = sizeTitle;
  } else if (MnuModifiedTimeSorting.Checked) {
    SortTitle = kTitleModified;
  } else if (MnuCreationTimeSorting.Checked) {
    SortTitle = kTitleCreated;
  } else if (MnuAccessTimeSorting.Checked) {
    SortTitle = kTitleAccessed;
  } else if (MnuAttrSorting.Checked) {
    SortTitle = tListing::AttributesTitle();
  } else if (MnuPathSorting.Checked) {
    SortTitle = kTitlePath;
    SecondSortTitle = sizeTitle;
  } else if (MnuSameSorting.Checked) {
    SortTitle = kTitleSame;
    SecondSortTitle = sizeTitle;
  } else if (MnuChangeSorting.Checked) {
    SortTitle = kTitleChange;
  }
  const int32_t path = Listing.ColumnIndex(kTitlePath);
  if (path >= 0) Grid.SetColFormatType(path, MnuCase.Checked ? fmtCaseSensitive : fmtText);
}

void TOutputForm::SortListing() {
  SortedTitle.clear();
  if (!ParamForm.IsRunning()) return;
  // When the first title has no column, the second one is used alone.
  int32_t a = Listing.ColumnIndex(SortTitle);
  if (a < 0) a = Listing.ColumnIndex(SecondSortTitle);
  if (a < 0) return;
  Grid.ClearSortCols();
  Grid.AddSortCol(a);
  const int32_t b = Listing.ColumnIndex(SecondSortTitle);
  // When the fallback above already chose the second column, it is not added twice.
  if (b >= 0 && b != a) Grid.AddSortCol(b);
  // Each sort reverses the column's previous order.
  Grid.SetColSortOrder(a, Grid.GetColSortOrder(a) == soAscending ? soDescending : soAscending);
  // Rows of equal change keep the order the other sort columns gave them.
  Grid.SortRows(1, Listing.LastBodyRow, Grid.Cell(a, 0) == kTitleChange);
  if (ParamForm.IsRunning()) {
    SortedTitle = Grid.GetCellText(a, 0);
  } else {
    ParamForm.SelectSortKey(kSortNone);
  }
}

void TOutputForm::SortByTitle() {
  // A title that matches none of the cases below keeps this key.
  std::string key = "#";
  SecondSortTitle.clear();
  const std::string sizeTitle = Listing.SizeText(false, 0);
  if (SortTitle == kTitleSame) {
    key = kSortSame;
    SecondSortTitle = sizeTitle;
  } else if (SortTitle == sizeTitle) {
    key = kSortSize;
  } else if (SortTitle == kTitleModified) {
    key = kSortModified;
  } else if (SortTitle == kTitleCreated) {
    key = kSortCreated;
  } else if (SortTitle == kTitleAccessed) {
    key = kSortAccessed;
  } else if (SortTitle == tListing::AttributesTitle()) {
    key = kSortAttributes;
  } else if (SortTitle == kTitlePath) {
    key = kSortPath;
    SecondSortTitle = sizeTitle;
  } else if (SortTitle == kTitleChange) {
    key = kSortChange;
  }
  // The key that is chosen already sorts again; choosing another one sorts through its
  // handler.
  if (ParamForm.SortKey() == key) {
    FindSameFiles();
    WriteReportAfter("sort");
  } else {
    ParamForm.SelectSortKey(key);
  }
}

void TOutputForm::SyncSortMenu() {
  // The running flag is set for the duration so that code that checks it, as SortListing does,
  // goes on; the menus are disabled meanwhile.
  SetIdle(false);
  ParamForm.SetRunning(true);
  tMenuItem* items[] = {&MnuNoSorting,           &MnuSizeSorting,       &MnuModifiedTimeSorting,
                        &MnuCreationTimeSorting, &MnuAccessTimeSorting, &MnuAttrSorting,
                        &MnuPathSorting,         &MnuSameSorting,       &MnuChangeSorting};
  for (tMenuItem* item : items) item->Checked = false;
  tMenuItem* selected = SortMenuItem(ParamForm.SortKey());
  (selected ? *selected : MnuNoSorting).Checked = true;
  if (!MnuNoSorting.Checked) {
    SortTitlesFromMenu();
    FindSameFiles();
    WriteReportAfter("sort");
  }
  ParamForm.SetRunning(false);
  SetIdle(true);
}

void TOutputForm::PopupSortClick() {
  LongAction([this] {
    int32_t col, row;
    if (!CellAt(LastClickPos, col, row)) return;
    // The title comes from header row 0 of the clicked column, whatever row was clicked.
    SortTitle = Grid.GetCellText(col, 0);
    SortByTitle();
  });
}

}  // namespace quarv
