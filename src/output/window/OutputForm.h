#pragma once
// The output window: the listing in a sortable grid, menus that mirror the parameter
// window's switches, run control, sorting and the report file.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "deleteoptions/DelModeForm.h"
#include "output/compare/Comparison.h"
#include "output/report/Listing.h"
#include "output/walk/CountingRules.h"
#include "output/walk/Walk.h"
#include "output/window/ListingWindow.h"
#include "output/window/TreemapForm.h"
#include "settings/CountingOptions.h"
#include "settings/Environment.h"
#include "settings/ExcludeForm.h"
#include "settings/OutputMirror.h"
#include "settings/RunSettings.h"
#include "sortgrid/SortGrid.h"
#include "ui/Controls.h"

namespace quarv {

struct tPoint {
  int32_t X = -1, Y = -1;
};

class TOutputForm : public tForm,
                    public tOutputMirror,
                    public tListingWindow,
                    private tSortGridView {
 public:
  // The creation sequence; sets OutputReady last.
  TOutputForm(tEnvironment& env, tRunSettings& paramForm);
  ~TOutputForm() override;

  tEnvironment& Env;
  // The parameter window, reached only through what the output window asks of it.
  tRunSettings& ParamForm;
  // The delete-options dialog: made once, so that its boxes keep their state between deletes.
  TDelModeForm DelModeForm;
  TExcludeForm ExcludeForm;
  tSortGrid Grid;
  tListing Listing;
  TTreemapForm Treemap{Env, Listing, *this};
  tTimer Timer;
  bool FirstPaint = true;
  tPoint LastClickPos;
  std::string SortTitle, SecondSortTitle, SortedTitle;
  tWalkProgress Progress;
  // A front end's view of the grid: told which cells need repainting.
  tSortGridView* GridPainter = nullptr;
  // Set when the last run was stopped before its end.
  bool Canceled = false;
  // Raised with a run's Stop, so that threads reading ahead of it leave off at once.
  std::atomic<bool> StopRequested = false;

  tMenuItem MnuStartStop{"MnuStartStop", "Sta&rt"};
  tMenuItem MnuParameter{"MnuParameter", "&Parameters"};
  tMenuItem MnuParameterWindow{"MnuParameterWindow", "&Parameter window"};
  tMenuItem MnuChoosePath{"MnuChoosePath", "&Choose path"};
  tMenuItem MnuShowBytes{"MnuShowBytes", "Show byt&es"};
  tMenuItem MnuShowKBytes{"MnuShowKBytes", "Show &KBytes"};
  tMenuItem MnuShowFiles{"MnuShowFiles", "Show &files"};
  tMenuItem MnuShowModifiedTime{"MnuShowModifiedTime", "Show modified &time"};
  tMenuItem MnuShowCreationTime{"MnuShowCreationTime", "Show c&reation time"};
  tMenuItem MnuShowAccessTime{"MnuShowAccessTime", "Show &access time"};
  tMenuItem MnuShowAttributes{"MnuShowAttributes", "Show attri&butes"};
  tMenuItem MnuSumAllDirs{"MnuSumAllDirs", "Summary al&l directories"};
  tMenuItem MnuWriteTo{"MnuWriteTo", "&Write to"};
  tMenuItem MnuNoHeader{"MnuNoHeader", "&No header/summary"};
  tMenuItem MnuOptions{"MnuOptions", "&Options"};
  tMenuItem MnuLinksOnce{"MnuLinksOnce", "Hard links counted &once"};
  tMenuItem MnuDiskUsage{"MnuDiskUsage", "Sizes on &disk"};
  tMenuItem MnuOneFileSystem{"MnuOneFileSystem", "One file &system"};
  tMenuItem MnuExcludeCaches{"MnuExcludeCaches", "Skip &caches"};
  tMenuItem MnuKernelFileSystems{"MnuKernelFileSystems", "Enter &kernel file systems"};
  tMenuItem MnuExclude{"MnuExclude", "&Exclude\u2026"};
  tMenuItem MnuCompareWith{"MnuCompareWith", "Compare &with report\u2026"};
  tMenuItem MnuCompareNothing{"MnuCompareNothing", "Compare with &nothing"};
  tMenuItem MnuDetails{"MnuDetails", "&Details"};
  tMenuItem MnuAllDirs{"MnuAllDirs", "All s&ubdirectories"};
  tMenuItem MnuFirstDirs{"MnuFirstDirs", "&First subdirectories"};
  tMenuItem MnuSorting{"MnuSorting", "&Sorting"};
  tMenuItem MnuNoSorting{"MnuNoSorting", "&Do not"};
  tMenuItem MnuSizeSorting{"MnuSizeSorting", "&I by size"};
  tMenuItem MnuModifiedTimeSorting{"MnuModifiedTimeSorting", "&M by modification time"};
  tMenuItem MnuCreationTimeSorting{"MnuCreationTimeSorting", "&R by creation time"};
  tMenuItem MnuAccessTimeSorting{"MnuAccessTimeSorting", "&A by access time"};
  tMenuItem MnuAttrSorting{"MnuAttrSorting", "&Y by attributes"};
  tMenuItem MnuPathSorting{"MnuPathSorting", "&P by path"};
  tMenuItem MnuSameSorting{"MnuSameSorting", "&Z by same"};
  tMenuItem MnuChangeSorting{"MnuChangeSorting", "by c&hange"};
  tMenuItem MnuCase{"MnuCase", "&Case sensitive"};
  tMenuItem MnuArrange{"MnuArrange", "&Arrange"};
  tMenuItem MnuWindowWidth{"MnuWindowWidth", "&Window width"};
  tMenuItem MnuFullcolumnwidth{"MnuFullcolumnwidth", "&Full column width"};
  tMenuItem MnuSelection{"MnuSelection", "S&election"};
  tMenuItem MnuCopyToClipboard{"MnuCopyToClipboard", "&Copy to clipboard"};
  tMenuItem MnuOpen{"MnuOpen", "&Open"};
  tMenuItem MnuDelete{"MnuDelete", "&Delete"};
  tMenuItem MnuTrash{"MnuTrash", "Move to &trash"};
  tMenuItem MnuAttributes{"MnuAttributes", "A&ttributes"};
  tMenuItem MnuTreemap{"MnuTreemap", "Tree&map"};
  tMenuItem PopupCopyToClipboard{"PopupCopyToClipboard", "&Copy to clipboard"};
  tMenuItem PopupOpen{"PopupOpen", "&Open"};
  tMenuItem PopupDelete{"PopupDelete", "&Delete"};
  tMenuItem PopupTrash{"PopupTrash", "Move to &trash"};
  tMenuItem PopupSort{"PopupSort", "&Sort"};

  // The Sorting menu item that belongs to a sort key text, or nullptr.
  tMenuItem* SortMenuItem(const std::string& sortText);

  // The mirror of the parameter window's settings.
  void CheckItem(tMirroredItem item, bool checked) override;
  void EnableItem(tMirroredItem item, bool enabled) override;
  void CheckSortItem(const std::string& sortText, bool checked) override;
  void EnableSortItem(const std::string& sortText, bool enabled) override;
  void StopReadingAhead() override { StopRequested = true; }

  // Run control.
  void ToggleRun() override;
  void SetIdle(bool idle) override;
  bool PollContinue();
  void UpdateSelectionCommands();
  void FormPaint();
  void FormClose();
  void TimerTimer();
  void AppRestore();
  // Before the window is first shown: where no placement was stored for it, it goes beside the
  // parameter window, which moves with it when it has none either.
  void PlaceOnFirstStart();

  // Columns and widths.
  void ResetListing() override;
  void FitPathColumn();
  // The grid's client width less the columns other than Path.
  int32_t PathRoom() const;
  // Every column at least as wide as its title with the sort arrow beside it.
  void WidenColsToTitles();
  void FullColumnWidth();
  void FitToWindowWidth();
  void SyncDetailsMenu() override;

  // Sorting.
  void SortTitlesFromMenu();
  void SortListing();
  void SortByTitle();
  void SyncSortMenu() override;
  void PopupSortClick();

  void FindSameFiles();
  // Writes the report from the idle windows (the parameter window's W box and file button).
  void WriteReport() override;
  // Before a run without windows: says, as the run's end would, that the report cannot be
  // created and why; false then.
  bool ReportCanBeCreated();
  // Reads the report that the next run compares with, when a comparison is on; false, with
  // the message, when it is none to compare with (the run then walks nothing). A run reads
  // it itself unless this was called before it.
  bool ReadComparison(std::string& message);
  // The report read for the run as it is set now; nullptr with the message when it is none
  // to compare with.
  std::unique_ptr<tComparison> ReadReportToCompare(const std::string& report, std::string& message);

  // Row actions and the attributes legend; each menu item and its popup twin run the same.
  void MnuCopyToClipboardClick();
  void MnuOpenClick() override;
  void MnuDeleteClick() override;
  // Moves the entries of the selected rows to the trash.
  void MnuTrashClick() override;
  void MnuAttributesClick();
  // The selected cells: TAB between the cells of a row, CR LF between rows, none at the end.
  std::string SelectedText() const;

  // Grid events. A context request records its point as a mouse release does.
  void GridMouseUp(int32_t x, int32_t y);
  void GridKeyUp();
  void GridContextPopup(int32_t x, int32_t y) { GridMouseUp(x, y); }
  void GridDblClick();
  void FormResize() { FitPathColumn(); }
  // The cell under a grid-client point, in the rows as the front end draws them; false when
  // the point lies on no cell.
  bool CellAt(tPoint point, int32_t& col, int32_t& row) const;

  // tListingWindow
  bool IsRunning() const override { return ParamForm.IsRunning(); }
  void SelectRow(int32_t row) override;

 private:
  // A grid-client point inside cell (col, row).
  tPoint CellPoint(int32_t col, int32_t row) const;
  void CreateMenus();
  tMenuItem& MirroredItem(tMirroredItem item);
  void SetDesignBounds();
  // Runs a long action of the window: refused while another one runs; busy meanwhile, and
  // the Stop command ends it through Running.
  void LongAction(const std::function<void()>& body);
  // Open and Delete say why they do nothing while another action runs.
  bool RefusedWhileRunning();
  // Deletes (or moves to the trash) the entries of the selected body rows as the rules
  // allow, busy meanwhile; failure is the message when any row stayed.
  void RemoveBodyRowEntries(const tGridRect& sel, tDeleteRules rules, const std::string& failure);
  // The loop over rows first..last of the body, until Stop; a row goes with its entry. False
  // when any of the rows stayed.
  bool RemoveBodyRows(int32_t first, int32_t last, tDeleteRules& rules);
  DeleteFlags RemoveRowEntry(tEntryReach& reach, int32_t row, tDeleteRules& rules,
                             const DeleteProgress& progress);
  // Removes a body row; the rows below and the selection move up.
  void RemoveBodyRow(int32_t row);
  void CopySwitchesToMenus();
  void ToggleCounting(bool tCountingOptions::*option);
  void EditExcludes();
  // The menu's file chooser; a report that is none to compare with is said at once.
  void ChooseComparison();
  void CompareWith(const std::string& report);
  void ToggleSwitch(char letter);
  // The run's steps after its listing was reset; false when it could not start.
  bool RunSteps(tDirTotals& totals);
  // The folder and pattern the run lists, and how deep it gives folders rows.
  void RunPath(std::string& directory, std::string& pattern) const;
  int32_t RunDepth() const;
  // Writes the report as the last step of an action that set Running (action: "run", "sort"):
  // a report of a stopped action is not written, and one stopped while it is written is
  // dropped, so that the name keeps the report it had.
  void WriteReportAfter(const std::string& action);
  // Says why the report cannot be made (what: "cannot create") and turns W off.
  void ReportFailed(const std::string& what, int error);
  // The width commands' row loop; false when it was stopped.
  void WidenAllRows();
  void FillLastColumn();
  // tSortGridView
  int32_t TextWidth(std::string_view text) override;
  void ProcessMessages() override;
  bool HandlesMessages() const override { return Env.App.HandlesMessages(); }
  void InvalidateCell(int32_t col, int32_t row) override;
  void InvalidateColumn(int32_t col) override;
  void RowsRearranged(int32_t first, int32_t last) override;
  int64_t LastMessages_ = 0;
  // What the last run counted and entered, which its folder rows' actions keep to.
  std::shared_ptr<tCountingRules> CountingRules_ = std::make_shared<tCountingRules>();
  // The report the next run compares with, once read; the run lets it go before it sorts.
  std::unique_ptr<tComparison> Comparison_;
  // The entries last handed to the desktop's opener, held open for it.
  static constexpr size_t kMostHeldForOpener = 64;
  std::deque<std::unique_ptr<tHeldEntry>> HeldForOpener_;
};

// The directory and the pattern of a path pattern: the directory is everything up to and
// including the last "/", without a final "/" unless it is the root.
void SplitPathPattern(const std::string& pathPattern, std::string& directory, std::string& pattern);

}  // namespace quarv
