/*
 * Every ZDrawSurface call is accepted and ignored except three: FillRect adds one to fills, and
 * DrawText and DrawTextUtf8 append their text to texts in call order. A test can therefore draw
 * whole pages through it and then search what was written. All sizes are fixed, so layout on it is
 * predictable.
 */
#pragma once
// A drawing surface for tests that draws nothing and keeps the texts drawn on it.
#include <string>
#include <vector>

#include "lib/zdrawsurface.h"

class RecordingSurface : public ZDrawSurface {
public:
    // 2540 units per inch makes one unit a hundredth of a millimetre (25.4 mm × 100).
    int32_t UnitsPerInch() const override { return 2540; }
    void SetAntialiasing(bool) override {}
    bool Antialiasing() const override { return false; }
    void SetClip(const ZRect&) override {}
    void ClearClip() override {}
    void FillRect(const ZRect&, ZColour) override { ++fills; }
    void SetPixel(int32_t, int32_t, ZColour) override {}
    void Rectangle(const ZRect&) override {}
    void Line(int32_t, int32_t, int32_t, int32_t) override {}
    void LineF(ZPointF, ZPointF) override {}
    void Polyline(const ZPoint*, int32_t) override {}
    void Polygon(const ZPoint*, int32_t) override {}
    void Ellipse(const ZRect&) override {}
    int32_t DrawText(int32_t, int32_t, std::string_view text, const ZFont&, int) override {
        texts.emplace_back(text);
        // The advance is always 100, whatever the text or font.
        return 100;
    }
    int32_t DrawTextUtf8(int32_t, int32_t, std::string_view text, const ZFont&, int) override {
        texts.emplace_back(text);
        return 100;
    }
    // UTF-16 text is not recorded, so a search of texts only finds narrow and UTF-8 text.
    int32_t DrawTextUtf16(int32_t, int32_t, std::u16string_view, const ZFont&, int) override { return 100; }
    // Every measurement is 100 × 100, so text of any length takes the same room in a layout.
    ZSize MeasureText(std::string_view, const ZFont&) override { return {100, 100}; }
    ZSize MeasureTextUtf8(std::string_view, const ZFont&) override { return {100, 100}; }
    ZSize MeasureTextUtf16(std::u16string_view, const ZFont&) override { return {100, 100}; }
    // A default-constructed ZFontMetrics is returned for every font.
    ZFontMetrics FontMetrics(const ZFont&) override { return {}; }
    void DrawDIB(const ZDIB&, const ZRect&, const ZRect&) override {}

    std::vector<std::string> texts;
    int fills = 0;
};
