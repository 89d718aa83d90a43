#pragma once
// Gives the pages of freed heap memory back to the system. Helper threads each keep a heap
// of their own, which holds on to what a finished job freed; a job that comes next (the
// "Same" grouping after the walk) would otherwise count on top of it.
namespace quarv {

void ReturnFreeMemory();

}  // namespace quarv
