#pragma once

namespace quarv {

// Raises the soft limit of open files to the hard one: a walk or a deletion keeps one or
// two folders open per level of a deep tree, beyond the usual soft limit of 1,024.
void RaiseOpenFileLimit();

}  // namespace quarv
