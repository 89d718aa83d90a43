#pragma once

namespace quarv {

// The helper threads that read ahead of a run: QUARV_READ_AHEAD (0 to 8; 0 reads on the
// program's own thread alone, for comparison), else 2.
int ReadAheadHelpers();

}  // namespace quarv
