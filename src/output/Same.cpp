/*
 * Sorts the listing, but only when it has body rows.
 */
#include "output/OutputForm.h"

namespace quarv {

void TOutputForm::FindSameFiles() {
  if (Listing.LastBodyRow <= 0) return;
  SortListing();
}

}  // namespace quarv
