#pragma once
// The thread use in the batch report: per thread "threadMetres" and "skeins" (beads: "beads"),
// and the totals.
#include "app/zbatchjson.h"
#include "document/zthreadtally.h"

void WriteThreadUse(ZJsonWriter& json, const ZThreadUse& use);
void WriteThreadUseTotals(ZJsonWriter& json, const ZChartThreadUse& use);
