#pragma once
// The chart view's former name, kept until the tree-wide rename (see view/ztoolstitch.h).
#include "view/ztoolstitch.h"
