#pragma once
// The chart view's former names, kept for the files that still use them until the tree-wide
// rename; new code includes view/zchartview.h and names ZChartView.
#include "view/zchartview.h"

using ZToolStitch = ZChartView;
using ZStitch = ZChartView;
