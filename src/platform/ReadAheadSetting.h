#pragma once

namespace quarv {

// The helper threads that read ahead of a run: QUARV_READ_AHEAD (0 to 8; 0 reads one thing
// at a time, for comparison: the walk lists on the program's own thread, "Same" reads on
// one helper of its own), else 4.
int ReadAheadHelpers();

}  // namespace quarv
