/*
 * Checks the tool cursors. Each drawing tool kind gets a cursor whose hot spot at (7, 7) is a
 * black pixel and whose picture has more than 20 opaque pixels in the lower-right 16 × 16 quarter.
 * The arrow, open hand and vertical size kinds get no cursor. The drawing cursors are also laid
 * side by side on a grey sheet saved as a PNG.
 */
#include "view/qt/ztoolcursors.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "test_paths.h"

namespace {

TEST(ToolCursors, DrawingToolsGetAPictureWithTheHotSpotOnTheCrossHair) {
    const ZViewCursor tools[] = {ZViewCursor::kPencil, ZViewCursor::kBrush, ZViewCursor::kEraser,
                                 ZViewCursor::kFill, ZViewCursor::kPencilLine, ZViewCursor::kPencilVLine,
                                 ZViewCursor::kPickPixel, ZViewCursor::kRangeSelect};
    // One 32-pixel slot for each of the eight tools.
    QImage sheet(32 * 8, 32, QImage::Format_ARGB32);
    sheet.fill(Qt::gray);
    int index = 0;
    for (ZViewCursor kind : tools) {
        const std::optional<QCursor> cursor = ToolCursor(kind);
        ASSERT_TRUE(cursor.has_value());
        EXPECT_EQ(cursor->hotSpot(), QPoint(7, 7));
        const QImage image = cursor->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(QColor(image.pixel(7, 7)), QColor(Qt::black));
        // The tool picture fills part of the lower right quarter.
        int opaque = 0;
        for (int y = 16; y < 32; ++y)
            for (int x = 16; x < 32; ++x) opaque += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(opaque, 20);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (qAlpha(image.pixel(x, y)) > 0) sheet.setPixel(32 * index + x, y, image.pixel(x, y));
        ++index;
    }
    // Scaled three times so the small pictures can be looked at.
    sheet.scaled(sheet.size() * 3).save(QString::fromStdString(testsupport::OutputPath("tool_cursors.png")));
}

TEST(ToolCursors, OtherKindsKeepTheirSystemShapes) {
    EXPECT_FALSE(ToolCursor(ZViewCursor::kArrow).has_value());
    EXPECT_FALSE(ToolCursor(ZViewCursor::kHandOpen).has_value());
    EXPECT_FALSE(ToolCursor(ZViewCursor::kSizeVertical).has_value());
}

}  // namespace
