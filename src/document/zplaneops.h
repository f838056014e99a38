#pragma once
// Rectangle copies between plane sets: what undo items, the floating selection and the view's
// snapshot are made of. Every copy is clipped to both plane sets, so no edge pixel is ever
// smeared into a copy and nothing is written outside a bitmap.
#include <optional>

#include "lib/zrect.h"
#include "document/zplaneset.h"

// The rectangle normalised and clipped to the planes; nothing when no pixel of it lies inside.
std::optional<ZRect> ClipToPlanes(const ZPlaneSet& planes, const ZRect& rect);

// New planes of the rectangle's size (same depths and colour tables as the source, absent planes
// stay absent) holding the source's pixels. The rectangle must lie inside the source (see
// ClipToPlanes). False when a bitmap cannot be made; the target is then empty.
bool CopyPlanesRect(const ZPlaneSet& source, const ZRect& rect, ZPlaneSet& target);

// Writes every pixel of the source planes into the target planes with the source's top-left at
// (x, y); pixels that fall outside the target are skipped.
void PastePlanes(const ZPlaneSet& source, ZPlaneSet& target, int32_t x, int32_t y);

// Same pixels in every present plane (sizes and depths included).
bool SamePlanes(const ZPlaneSet& a, const ZPlaneSet& b);

// Bytes of pixel memory the planes hold.
size_t PlaneBytes(const ZPlaneSet& planes);
