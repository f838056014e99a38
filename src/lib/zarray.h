#pragma once
// The container names the code base uses. ZArray holds values, ZLArray plain records and ZList a
// list of values; all three are growable arrays. (The owning pointer list with a capacity, used
// by the undo histories, lives with the undo code.)
#include <vector>

template <class T>
using ZArray = std::vector<T>;
template <class T>
using ZLArray = std::vector<T>;
template <class T>
using ZList = std::vector<T>;
