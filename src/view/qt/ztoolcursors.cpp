/*
 * Makes drawing-tool cursors on demand and caches them. IconFor maps a cursor kind to a toolbar
 * icon. MakeToolCursor paints a haloed cross-hair and the scaled icon into a transparent 32 x 32
 * pixmap. ToolCursor hands out the cached cursor. Kinds without an icon get nothing, which leaves
 * the caller to use a system shape.
 */
#include "view/qt/ztoolcursors.h"

#include <QPainter>
#include <QPixmap>
#include <map>
#include <optional>

#include "uilang/qt/ztoolicons.h"

namespace {

constexpr int kCursorSide = 32;
constexpr int kHotSpot = 7;  // centre of the cross-hair

std::optional<ZToolIcon> IconFor(ZViewCursor cursor) {
    switch (cursor) {
        case ZViewCursor::kPencil: return ZToolIcon::kPencil;
        case ZViewCursor::kBrush: return ZToolIcon::kBrush;
        case ZViewCursor::kEraser: return ZToolIcon::kEraser;
        case ZViewCursor::kFill: return ZToolIcon::kFill;
        case ZViewCursor::kPencilLine: return ZToolIcon::kLine;
        case ZViewCursor::kPencilBoxFill: return ZToolIcon::kBoxFill;
        case ZViewCursor::kPencilFrame: return ZToolIcon::kFrame;
        case ZViewCursor::kPencilEllipseFill: return ZToolIcon::kEllipseFill;
        case ZViewCursor::kPencilEllipse: return ZToolIcon::kEllipse;
        case ZViewCursor::kPencilVLine: return ZToolIcon::kBackStitchLine;
        case ZViewCursor::kPickPixel: return ZToolIcon::kPick;
        case ZViewCursor::kRangeSelect: return ZToolIcon::kSelect;
        // Every kind not listed has no tool picture.
        default: return std::nullopt;
    }
}

QCursor MakeToolCursor(ZToolIcon icon) {
    QPixmap pixmap(kCursorSide, kCursorSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The cross-hair in black on a white halo, readable on any cloth colour.
    for (const auto& [colour, width] : {std::pair{Qt::white, 3}, std::pair{Qt::black, 1}}) {
        painter.setPen(QPen(colour, width));
        // Each arm runs from 1 to 2 x 7 - 1 = 13, so both lines are 13 pixels long and cross at
        // (7, 7), the hot spot.
        painter.drawLine(kHotSpot, 1, kHotSpot, 2 * kHotSpot - 1);
        painter.drawLine(1, kHotSpot, 2 * kHotSpot - 1, kHotSpot);
    }
    // The icon's origin is 4 pixels beyond the hot spot on both axes, at (11, 11). It is drawn at
    // three quarters of its size.
    painter.translate(kHotSpot + 4, kHotSpot + 4);
    painter.scale(0.75, 0.75);
    DrawToolIcon(painter, icon);
    painter.end();
    return QCursor(pixmap, kHotSpot, kHotSpot);
}

}  // namespace

std::optional<QCursor> ToolCursor(ZViewCursor cursor) {
    const std::optional<ZToolIcon> icon = IconFor(cursor);
    if (!icon) return std::nullopt;
    // The cache is a function-local static, kept for the program's life. A cursor is painted once
    // per kind, on first request, and only kinds with an icon ever enter it.
    static std::map<ZViewCursor, QCursor> cache;
    auto it = cache.find(cursor);
    if (it == cache.end()) it = cache.emplace(cursor, MakeToolCursor(*icon)).first;
    return it->second;
}
