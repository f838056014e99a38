#pragma once
// The chart's former header, kept while callers move over to document/zchart.h.
#include "document/zchart.h"
