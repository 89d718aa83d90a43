#pragma once
// What the treemap window asks of the output window, whose listing it draws: whether an
// action is changing the listing, and the output window's own calls on its rows. The output
// window implements it.
#include <cstdint>

namespace quarv {

class tListingWindow {
 public:
  // A run or another action of the windows is changing the listing.
  virtual bool IsRunning() const = 0;
  // Selects the Path cell of a body row and shows it; the cell becomes the clicked one, as a
  // click on it makes it. Nothing for a row that is no body row.
  virtual void SelectRow(int32_t row) = 0;
  // The Selection commands, on the selected rows.
  virtual void MnuOpenClick() = 0;
  virtual void MnuTrashClick() = 0;
  virtual void MnuDeleteClick() = 0;

 protected:
  ~tListingWindow() = default;
};

}  // namespace quarv
