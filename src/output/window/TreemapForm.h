#pragma once
// The treemap window: the last run's listing as nested tiles by size, drawn on a helper
// thread. Its tiles lead to the output window's rows: a click selects the row, the popup
// runs the row's Open, Move to trash and Delete with the grid's rules.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "output/window/ListingTree.h"
#include "output/window/ListingWindow.h"
#include "settings/Environment.h"
#include "sortgrid/SortGrid.h"
#include "treemap/ChangeColours.h"
#include "treemap/Cushions.h"
#include "treemap/Tile.h"
#include "treemap/TreeLayout.h"
#include "treemap/TreemapRenderer.h"
#include "treemap/TreemapTree.h"
#include "ui/Controls.h"

namespace quarv {

class TTreemapForm : public tForm {
 public:
  // The listing and the output window that shows it.
  TTreemapForm(tEnvironment& env, const tListing& listing, tListingWindow& output);
  ~TTreemapForm() override;

  tEnvironment& Env;
  const tListing& Listing;
  tListingWindow& Output;
  // Takes the picture from the helper thread once it is drawn.
  tTimer Timer;
  tMenuItem MnuZoomOut{"MnuZoomOut", "&Zoom out"};
  tMenuItem MnuSavePng{"MnuSavePng", "Save as &PNG…"};
  // Offered while the listing compares with a report.
  tMenuItem MnuColourByChange{"MnuColourByChange", "Colour by &change"};
  tMenuItem PopupOpen{"PopupOpen", "&Open"};
  tMenuItem PopupTrash{"PopupTrash", "Move to &trash"};
  tMenuItem PopupDelete{"PopupDelete", "&Delete"};
  // What the window shows: the hovered tile's path and size, or that a drawing goes on.
  std::string StatusText() const;
  // What the map shows in place of a picture that could not be drawn.
  std::string MapText;

  // The picture, the tiles of the rows selected in the grid and the legend's colours: the
  // kinds of file in the tree, or the scale of the change; Version changes whenever any of
  // them does.
  const tTreemapPicture& Picture() const { return Picture_; }
  const std::vector<tTile>& Outlines() const { return Outlines_; }
  const std::vector<tKindGroupLook>& Legend() const { return Legend_; }
  uint64_t Version() const { return Version_; }
  bool HasTree() const { return Tree_ != nullptr; }

  // Shows the window and draws the listing.
  void Open();
  // The output window after a run or a delete, before a run, and when its selection changed.
  void ListingChanged();
  void DropTree();
  void SelectionChanged();
  // Before the output window removes the row of an entry it deleted.
  void RowRemoved(int32_t row);
  // Closed, the window lets its tree and picture go; the deletes since the run still count.
  void FormClose();

  // The map's events, in its pixels. A press and a release on the same tile of the same
  // layout are a click, which selects the tile's row; a double click takes the place of the
  // second press and zooms, so the release after it selects nothing.
  void MapResized(int32_t width, int32_t height);
  void MapMouseMove(int32_t x, int32_t y);
  void MapPress(int32_t x, int32_t y);
  void MapRelease(int32_t x, int32_t y);
  void MapDblClick(int32_t x, int32_t y);
  void MapContextPopup(int32_t x, int32_t y);
  void ZoomOut();
  void SavePng();
  // Waits for a drawing in progress and shows it (batch runs and tests).
  void WaitForPicture();

 private:
  // The tree of the listing as it is now; built again when rows moved or went. Nullptr
  // while a run or a delete changes the listing.
  const tTreemapTree* CurrentTree();
  tTile MapRect() const { return {0, 0, MapWidth_, MapHeight_}; }
  // What lies at a point of the map as it is laid out now; nothing without a tree.
  tTreemapHit HitAt(int32_t x, int32_t y);
  // Stops a drawing and lets the tree and the picture go: a closed window holds no memory.
  void Release();
  void Redraw();
  void TakePicture();
  void ShowOutlines();
  void ZoomTo(uint32_t folder);
  uint32_t FolderAt(const std::string& path) const;
  std::string PathOf(uint32_t entry) const;
  std::string HoverText(const tTreemapHit& hit) const;
  void RunOnPopupRow(void (tListingWindow::*action)());
  bool ColouredByChange() const { return MnuColourByChange.Checked && Listing.Options.ShowChange; }
  // The legend and the tiles' colours for the tree as it is coloured now.
  void ShowColours();
  void Changed() { ++Version_; }

  std::shared_ptr<const tTreemapTree> Tree_;
  std::vector<tRemovedEntry> Removed_;  // since the run
  uint64_t TreeLayoutChanges_ = 0;
  uint32_t Zoom_ = tTreemapTree::kRoot;
  // Counts the changes of the layout: the tree, the zoom or the map's size.
  uint64_t Layout_ = 0;
  struct tPressed {
    uint32_t Entry = tTreemapTree::kNone;
    bool Smaller = false;
    uint64_t Layout = 0;
  };
  tPressed Pressed_;      // the tile a press went to, until the release
  std::string ZoomPath_;  // kept across runs: "" for the listed folder
  int32_t MapWidth_ = 0, MapHeight_ = 0;
  tTreemapRenderer Renderer_;
  tTreemapPicture Picture_;
  std::vector<tTile> Outlines_;
  std::vector<tKindGroupLook> Legend_;
  // While the listing compares with a report: each entry's change, and the tiles' colours
  // by it while the map shows them.
  std::vector<tEntryChange> Changes_;
  std::shared_ptr<const tTileColours> Colours_;
  int32_t PopupRow_ = -1;
  // The hovered tile's text since the mouse last moved in this layout.
  std::string Hover_;
  bool Opened_ = false;
  uint64_t Version_ = 0;
};

}  // namespace quarv
