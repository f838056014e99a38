/*
 * Draws one of the numbered glyphs by turning the box into integer metrics, choosing a pen and
 * brush, and issuing the figures of that glyph's case. DrawGlyph is the entry point: it maps the
 * code to a number, rejects boxes that shrink to nothing, saves the surface's pen and brush, and
 * hands a GlyphFigures wrapper to DrawFigures. Filled figures use a solid brush in the text colour
 * and a one-pixel pen. Glyphs 76, 77, 78 and 80 are outlines drawn with a pen px wide and no
 * brush. Frames and lines switch to a one-pixel pen only while they draw.
 */
#include "lib/zglyph.h"

#include <algorithm>

#include "lib/zdrawsurface.h"

// Normalises the box with min and max, so a box given with left beyond right or top below bottom
// yields the same metrics. Worked for glyph 1 in the box 0..17 by 0..17: L = T = 1, R = B = 16, W
// = H = 16, cx = cy = 9, ux = uy = 1, px = py = 2.
ZGlyphMetrics ComputeGlyphMetrics(const ZRect& box, int glyph) {
    // Glyphs 7 and 8, whose diamonds touch the middles of the sides, use the whole box; every
    // other glyph keeps a one-pixel margin.
    const int32_t inset = (glyph == 7 || glyph == 8) ? 0 : 1;
    ZGlyphMetrics m;
    m.L = std::min(box.left, box.right) + inset;
    m.T = std::min(box.top, box.bottom) + inset;
    m.R = std::max(box.left, box.right) - inset;
    m.B = std::max(box.top, box.bottom) - inset;
    m.W = m.R - m.L + 1;
    m.H = m.B - m.T + 1;
    m.cx = m.L + m.W / 2;
    m.cy = m.T + m.H / 2;
    // In a 9-pixel box W is 7, so ux and uy are 0 and offsets built from them vanish; px and py
    // below still give at least one pixel.
    m.ux = m.W / 16;
    m.uy = m.H / 16;
    m.px = std::max(2 * m.ux, 1);
    m.py = std::max(2 * m.uy, 1);
    return m;
}

namespace {

// The figures of the glyph table, drawn with the pen and brush the glyph has selected; frames and
// lines always take a one-pixel pen.
class GlyphFigures {
public:
    // Holds the surface by reference, so it must not outlive the DrawGlyph call that makes it.
    explicit GlyphFigures(ZDrawSurface& surface) : s_(surface) {}

    // Filled figures use whatever pen and brush are selected when called; DrawGlyph sets them once
    // for the whole glyph.
    void rect(int32_t l, int32_t t, int32_t r, int32_t b) { s_.Rectangle(ZRect{l, t, r, b}); }
    void ellipse(int32_t l, int32_t t, int32_t r, int32_t b) { s_.Ellipse(ZRect{l, t, r, b}); }
    void tri(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
        const ZPoint points[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
        s_.Polygon(points, 3);
    }
    void quad(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
              int32_t y4) {
        const ZPoint points[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
        s_.Polygon(points, 4);
    }
    void frame(int32_t l, int32_t t, int32_t r, int32_t b) {
        // The current pen is saved and put back so that figures drawn after the frame in the same
        // glyph keep the glyph's pen; five points, the last repeating the first, close the
        // outline.
        const ZPen pen = s_.Pen();
        s_.SetPen(ZPen{pen.colour, 1, ZPenStyle::kSolid});
        const ZPoint points[5] = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
        s_.Polyline(points, 5);
        s_.SetPen(pen);
    }
    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        // Same pen swap as frame: the stroke is one pixel wide even inside a thick-outline glyph.
        const ZPen pen = s_.Pen();
        s_.SetPen(ZPen{pen.colour, 1, ZPenStyle::kSolid});
        s_.Line(x1, y1, x2, y2);
        s_.SetPen(pen);
    }

private:
    ZDrawSurface& s_;
};

// Selects the glyphs drawn as unfilled outlines with a pen px wide; all other glyphs are filled.
bool HasThickOutline(int glyph) {
    return glyph == 76 || glyph == 77 || glyph == 78 || glyph == 80;
}

// Every coordinate is an inclusive edge taken from the metrics; figures are drawn in the listed
// order, each over the ones before, and the case numbers are the glyph numbers.
void DrawFigures(GlyphFigures& f, int g, const ZGlyphMetrics& m) {
    const int32_t L = m.L, T = m.T, R = m.R, B = m.B, W = m.W, H = m.H;
    const int32_t cx = m.cx, cy = m.cy, ux = m.ux, uy = m.uy, px = m.px, py = m.py;
    switch (g) {
        // Cases 1 to 3: a horizontal bar from cy - uy to cy + uy across the box, a vertical bar
        // from cx - ux to cx + ux, and both together as a cross.
        case 1:
            f.rect(L, cy - uy, R, cy + uy);
            break;
        case 2:
            f.rect(cx - ux, T, cx + ux, B);
            break;
        case 3:
            f.rect(L, cy - uy, R, cy + uy);
            f.rect(cx - ux, T, cx + ux, B);
            break;
        // A filled square over the whole shrunk box.
        case 4:
            f.rect(L, T, R, B);
            break;
        // Four edge bars px or py thick make a hollow square; case 6 leaves out the right bar and
        // adds the middle bar.
        case 5:
            f.rect(L, T, R, T + px);
            f.rect(L, T, L + px, B);
            f.rect(R - px, T, R, B);
            f.rect(L, B - py, R, B);
            break;
        case 6:
            f.rect(L, T, R, T + px);
            f.rect(L, T, L + px, B);
            f.rect(L, B - py, R, B);
            f.rect(L, cy - uy, R, cy + uy);
            break;
        // The uninset box gives a diamond with its corners at the middles of the sides; case 8
        // draws that diamond's outline as four strips px or py wide.
        case 7:
            f.quad(cx, T, L, cy, cx, B, R, cy);
            break;
        case 8:
            f.quad(cx, T, L, cy, L + px, cy, cx, T + py);
            f.quad(L, cy, cx, B, cx, B - py, L + px, cy);
            f.quad(cx, B, R, cy, R - px, cy, cx, B - py);
            f.quad(cx, T, R, cy, R - px, cy, cx, T + py);
            break;
        // Two diagonal strips from corner to corner form an X, each strip offset by ux and uy at
        // its ends; case 10 adds the centre cross.
        case 9:
            f.quad(L, T + uy, L + ux, T, R, B - uy, R - ux, B);
            f.quad(L, B - uy, R - ux, T, R, T + uy, L + ux, B);
            break;
        case 10:
            f.rect(L, cy - uy, R, cy + uy);
            f.rect(cx - ux, T, cx + ux, B);
            f.quad(L, T + uy, L + ux, T, R, B - uy, R - ux, B);
            f.quad(L, B - uy, R - ux, T, R, T + uy, L + ux, B);
            break;
        // Two bars H / 5 above and below the centre and two W / 5 left and right of it; with W =
        // 16 the vertical bars are centred at cx - 3 and cx + 3. Cases 14 and 15 keep only the
        // horizontal or only the vertical pair.
        case 11:
            f.rect(L, cy - uy - H / 5, R, cy + uy - H / 5);
            f.rect(L, cy - uy + H / 5, R, cy + uy + H / 5);
            f.rect(cx - ux - W / 5, T, cx + ux - W / 5, B);
            f.rect(cx - ux + W / 5, T, cx + ux + W / 5, B);
            break;
        case 12:
            // An ellipse from cx - 4 * ux to cx + 4 * ux and cy - 4 * uy to cy + 4 * uy, about
            // half of case 13's full ellipse.
            f.ellipse(cx - 4 * ux, cy - 4 * uy, cx + 4 * ux, cy + 4 * uy);
            break;
        case 13:
            f.ellipse(L, T, R, B);
            break;
        case 14:
            f.rect(L, cy - uy - H / 5, R, cy + uy - H / 5);
            f.rect(L, cy - uy + H / 5, R, cy + uy + H / 5);
            break;
        case 15:
            f.rect(cx - ux - W / 5, T, cx + ux - W / 5, B);
            f.rect(cx - ux + W / 5, T, cx + ux + W / 5, B);
            break;
        // Cases 16 to 19 are V-shaped pairs of strips meeting at a point at the bottom middle, top
        // middle, left middle and right middle.
        case 16:
            f.quad(cx, B, L, T, L + px, T, cx, B - uy - py);
            f.quad(cx, B, R, T, R - px, T, cx, B - uy - py);
            break;
        case 17:
            f.quad(cx, T, L, B, L + px, B, cx, T + uy + py);
            f.quad(cx, T, R, B, R - px, B, cx, T + uy + py);
            break;
        case 18:
            f.quad(L, cy, R, T, R, T + py, L + ux + px, cy);
            f.quad(L, cy, R, B, R, B - py, L + ux + px, cy);
            break;
        case 19:
            f.quad(R, cy, L, T, L, T + py, R - ux - px, cy);
            f.quad(R, cy, L, B, L, B - py, R - ux - px, cy);
            break;
        // Cases 20 to 23: three sides of the hollow square, open at the top, bottom, right and
        // left in turn.
        case 20:
            f.rect(L, T, L + px, B);
            f.rect(L, B - py, R, B);
            f.rect(R - px, T, R, B);
            break;
        case 21:
            f.rect(L, T, L + px, B);
            f.rect(L, T, R, T + py);
            f.rect(R - px, T, R, B);
            break;
        case 22:
            f.rect(L, T, L + px, B);
            f.rect(L, B - py, R, B);
            f.rect(L, T, R, T + py);
            break;
        case 23:
            f.rect(L, B - py, R, B);
            f.rect(R - px, T, R, B);
            f.rect(L, T, R, T + py);
            break;
        // A slanted stroke about px wide from near the top right to near the bottom left.
        case 24:
            f.quad(R - 2 * px, T, L + px, B, L + 2 * px, B, R - px, T);
            break;
        // Case 24's stroke shifted W / 4 to each side. With L = 1, px = 2 and W = 16 the left
        // stroke's bottom starts at 1 + 2 - 4 = -1, left of the box's own edge at 0.
        case 25:
            f.quad(R - 2 * px - W / 4, T, L + px - W / 4, B, L + 2 * px - W / 4, B, R - px - W / 4, T);
            f.quad(R - 2 * px + W / 4, T, L + px + W / 4, B, L + 2 * px + W / 4, B, R - px + W / 4, T);
            break;
        // Top and bottom bars joined by a diagonal from bottom left to top right; case 27 takes
        // left and right bars joined by the other diagonal.
        case 26:
            f.rect(L, B - uy, R, B);
            f.rect(L, T, R, T + uy);
            f.quad(L, B - uy, R - ux, T, R, T + uy, L + ux, B);
            break;
        case 27:
            f.rect(L, T, L + ux, B);
            f.rect(R - ux, T, R, B);
            f.quad(L + ux, T, R, B - uy, R - ux, B, L, T + uy);
            break;
        // Case 17's inverted V with a crossbar from cx - W / 4 to cx + W / 4 just below the
        // centre.
        case 28:
            f.quad(cx, T, L, B, L + px, B, cx, T + py);
            f.quad(cx, T, R, B, R - px, B, cx, T + py);
            f.rect(cx - W / 4, cy + uy, cx + W / 4, cy + 2 * uy);
            break;
        // Top, left and middle bars, the middle bar stopping py short of R.
        case 29:
            f.rect(L, T, R, T + px);
            f.rect(L, T, L + px, B);
            f.rect(L, cy - uy, R - py, cy + uy);
            break;
        // Cases 30 to 33 pair a central bar with one edge bar: top, bottom, right and left.
        case 30:
            f.rect(cx - ux, T, cx + ux, B);
            f.rect(L, T, R, T + px);
            break;
        case 31:
            f.rect(cx - ux, T, cx + ux, B);
            f.rect(L, B - py, R, B);
            break;
        case 32:
            f.rect(L, cy - uy, R, cy + uy);
            f.rect(R - px, T, R, B);
            break;
        case 33:
            f.rect(L, cy - uy, R, cy + uy);
            f.rect(L, T, L + px, B);
            break;
        // Cases 34 to 37 are filled triangles spanning the box with their point at the bottom,
        // top, left and right middle.
        case 34:
            f.tri(L, T, cx, B, R, T);
            break;
        case 35:
            f.tri(L, B, cx, T, R, B);
            break;
        case 36:
            f.tri(L, cy, R, T, R, B);
            break;
        case 37:
            f.tri(R, cy, L, T, L, B);
            break;
        // Cases 38 to 41 close the chevrons of cases 16 to 19 with a strip along the opposite
        // side, giving hollow triangles.
        case 38:
            f.quad(L, T, R, T, R - px, T + py, L + px, T + py);
            f.quad(cx, B, L, T, L + px, T, cx, B - uy - py);
            f.quad(cx, B, R, T, R - px, T, cx, B - uy - py);
            break;
        case 39:
            f.quad(L, B, R, B, R - px, B - py, L + px, B - py);
            f.quad(cx, T, L, B, L + px, B, cx, T + uy + py);
            f.quad(cx, T, R, B, R - px, B, cx, T + uy + py);
            break;
        case 40:
            f.quad(R, T, R, B, R - px, B - py, R - px, T + py);
            f.quad(L, cy, R, T, R, T + py, L + ux + px, cy);
            f.quad(L, cy, R, B, R, B - py, L + ux + px, cy);
            break;
        case 41:
            f.quad(L, T, L, B, L + px, B - py, L + px, T + py);
            f.quad(R, cy, L, T, L, T + py, R - ux - px, cy);
            f.quad(R, cy, L, B, L, B - py, R - ux - px, cy);
            break;
        // Cases 42 to 45 fill half the box, cut on a diagonal, with the right angle at the top
        // left, bottom left, bottom right and top right.
        case 42:
            f.tri(L, T, R, T, L, B);
            break;
        case 43:
            f.tri(L, T, L, B, R, B);
            break;
        case 44:
            f.tri(R, T, R, B, L, B);
            break;
        case 45:
            f.tri(L, T, R, T, R, B);
            break;
        // Cases 46 to 49 draw the same half triangles hollow, as two edge strips and a diagonal
        // strip.
        case 46:
            f.quad(L, T, R, T, R - px, T + uy, L, T + uy);
            f.quad(L, T, L, B, L + ux, B - py, L + ux, T);
            f.quad(R, T, L, B, L, B - py, R - px, T);
            break;
        case 47:
            f.quad(L, T, L, B, L + ux, B, L + ux, T + py);
            f.quad(L, B, R, B, R - px, B - uy, L, B - uy);
            f.quad(L, T, R, B, R - px, B, L, T + py);
            break;
        case 48:
            f.quad(R, T, R, B, R - ux, B, R - ux, T + py);
            f.quad(L, B, R, B, R, B - uy, L + px, B - uy);
            f.quad(R, T, L, B, L + px, B, R, T + py);
            break;
        case 49:
            f.quad(L, T, R, T, R, T + uy, L + px, T + uy);
            f.quad(R, T, R, B, R - ux, B - py, R - ux, T);
            f.quad(L, T, R, B, R, B - py, L + px, T);
            break;
        // Cases 50 to 53: two edge bars meeting at one corner (top left, bottom left, top right,
        // bottom right); cases 54 to 57 add a diagonal strip to each.
        case 50:
            f.rect(L, T, R, T + px);
            f.rect(L, T, L + px, B);
            break;
        case 51:
            f.rect(L, T, L + px, B);
            f.rect(L, B - py, R, B);
            break;
        case 52:
            f.rect(L, T, R, T + px);
            f.rect(R - px, T, R, B);
            break;
        case 53:
            f.rect(R - px, T, R, B);
            f.rect(L, B - py, R, B);
            break;
        case 54:
            f.rect(L, T, R, T + px);
            f.rect(L, T, L + px, B);
            f.quad(L, T + uy, R - ux, B, R, B - uy, L + ux, T);
            break;
        case 55:
            f.rect(L, T, L + px, B);
            f.rect(L, B - py, R, B);
            f.quad(L, B - uy, R - ux, T, R, T + uy, L + ux, B);
            break;
        case 56:
            f.rect(L, T, R, T + px);
            f.rect(R - px, T, R, B);
            f.quad(L, B - uy, R - ux, T, R, T + uy, L + ux, B);
            break;
        case 57:
            f.rect(R - px, T, R, B);
            f.rect(L, B - py, R, B);
            f.quad(L, T + uy, R - ux, B, R, B - uy, L + ux, T);
            break;
        // Cases 58 to 61 are arrows: two strips meeting at the bottom, top, left or right middle,
        // plus a shaft that stops uy or ux short of the opposite side.
        case 58:
            f.quad(L, cy, cx, B, cx, B - py, L + px, cy);
            f.quad(R, cy, cx, B, cx, B - py, R - px, cy);
            f.rect(cx - ux, T, cx + ux, B - uy);
            break;
        case 59:
            f.quad(L, cy, cx, T, cx, T + py, L + px, cy);
            f.quad(R, cy, cx, T, cx, T + py, R - px, cy);
            f.rect(cx - ux, T + uy, cx + ux, B);
            break;
        case 60:
            f.quad(cx, T, L, cy, L + px, cy, cx, T + py);
            f.quad(cx, B, L, cy, L + px, cy, cx, B - py);
            f.rect(L + ux, cy - uy, R, cy + uy);
            break;
        case 61:
            f.quad(cx, T, R, cy, R - px, cy, cx, T + py);
            f.quad(cx, B, R, cy, R - px, cy, cx, B - py);
            f.rect(L, cy - uy, R - ux, cy + uy);
            break;
        // Cases 62 to 65: a filled triangular head over half the box and a shaft from the centre
        // to the opposite side, from cx - px to cx + px or cy - py to cy + py.
        case 62:
            f.tri(L, cy, cx, B, R, cy);
            f.rect(cx - px, T, cx + px, cy);
            break;
        case 63:
            f.tri(L, cy, cx, T, R, cy);
            f.rect(cx - px, cy, cx + px, B);
            break;
        case 64:
            f.tri(cx, T, L, cy, cx, B);
            f.rect(cx, cy - py, R, cy + py);
            break;
        case 65:
            f.tri(cx, T, R, cy, cx, B);
            f.rect(L, cy - py, cx, cy + py);
            break;
        // The hollow square with the centre cross; case 67 keeps only the middle bar, 68 drops the
        // top and bottom bars, and 69 pairs the vertical centre bar with the top and bottom bars.
        case 66:
            f.rect(L, cy - uy, R, cy + uy);
            f.rect(cx - ux, T, cx + ux, B);
            f.rect(L, T, R, T + px);
            f.rect(L, T, L + px, B);
            f.rect(R - px, T, R, B);
            f.rect(L, B - py, R, B);
            break;
        case 67:
            f.rect(L, cy - uy, R, cy + uy);
            f.rect(L, T, R, T + px);
            f.rect(L, T, L + px, B);
            f.rect(R - px, T, R, B);
            f.rect(L, B - py, R, B);
            break;
        case 68:
            f.rect(L, cy - uy, R, cy + uy);
            f.rect(L, T, L + px, B);
            f.rect(R - px, T, R, B);
            break;
        case 69:
            f.rect(cx - ux, T, cx + ux, B);
            f.rect(L, T, R, T + px);
            f.rect(L, B - py, R, B);
            break;
        // A left bar with two strips from the right corners meeting it at mid height.
        case 70:
            f.rect(L, T, L + px, B);
            f.quad(R - ux, T, L, cy, L + px, cy, R, T + uy);
            f.quad(R - ux, B, L, cy, L + px, cy, R, B - uy);
            break;
        // Four strips zigzag from the top left down to about cx - W / 4, up to the centre top,
        // down to about cx + W / 4 and up to the top right.
        case 71:
            f.quad(L, T, cx - ux - W / 4, B, cx + ux - W / 4, B, L + px, T);
            f.quad(cx - ux - W / 4, B, cx - ux, T, cx + ux, T, cx + ux - W / 4, B);
            f.quad(cx - ux, T, cx - ux + W / 4, B, cx + ux + W / 4, B, cx + ux, T);
            f.quad(R - px, T, cx - ux + W / 4, B, cx + ux + W / 4, B, R, T);
            break;
        // Two strips from the top corners meet at the centre, where a vertical bar continues to
        // the bottom.
        case 72:
            f.quad(L, T, cx - ux, cy, cx + ux, cy, L + px, T);
            f.quad(R, T, cx + ux, cy, cx - ux, cy, R - px, T);
            f.rect(cx - ux, cy, cx + ux, B);
            break;
        // Cases 73 and 74: a tall ellipse half the width of the box, and two narrower ones above
        // and below the centre.
        case 73:
            f.ellipse(cx - W / 4, T, cx + W / 4, B);
            break;
        case 74:
            f.ellipse(cx - W / 5, T, cx + W / 5, cy - uy);
            f.ellipse(cx - W / 5, cy + uy, cx + W / 5, B);
            break;
        // The slash of case 24 with a filled circle W / 2 across at the centre; its size is taken
        // from W on both axes.
        case 75:
            f.quad(R - 2 * px, T, L + px, B, L + 2 * px, B, R - px, T);
            f.ellipse(cx - W / 4, cy - W / 4, cx + W / 4, cy + W / 4);
            break;
        // Cases 76 to 78 and 80 are drawn with the thick pen and no brush: a ring, two rings with
        // the inner one W / 4 in from each side, and the slash with a ring W across.
        case 76:
            f.ellipse(L, T, R, B);
            break;
        case 77:
            f.ellipse(L, T, R, B);
            f.ellipse(L + W / 4, T + W / 4, R - W / 4, B - W / 4);
            break;
        case 78:
            f.quad(R - 2 * px, T, L + px, B, L + 2 * px, B, R - px, T);
            f.ellipse(cx - W / 2, cy - W / 2, cx + W / 2, cy + W / 2);
            break;
        // An X whose strip ends are offset by a fixed 2 pixels, whatever the box size.
        case 79:
            f.quad(L, T + 2, L + 2, T, R, B - 2, R - 2, B);
            f.quad(L, B - 2, R - 2, T, R, T + 2, L + 2, B);
            break;
        // Five ring outlines shifted by one or two pixels overlap into one thicker ring.
        case 80:
            f.ellipse(L, T, R, B);
            f.ellipse(L + 1, T, R - 1, B);
            f.ellipse(L, T + 1, R, B - 1);
            f.ellipse(L + 1, T + 1, R - 1, B - 1);
            f.ellipse(L + 2, T + 2, R - 2, B - 2);
            break;
        // Cases 81 to 85 use the one-pixel frame: bare, with one or both diagonals, or with a
        // second frame 2 * ux and 2 * uy inside.
        case 81:
            f.frame(L, T, R, B);
            break;
        case 82:
            f.frame(L, T, R, B);
            f.line(L, T, R, B);
            break;
        case 83:
            f.frame(L, T, R, B);
            f.line(L, B, R, T);
            break;
        case 84:
            f.frame(L, T, R, B);
            f.line(L, T, R, B);
            f.line(L, B, R, T);
            break;
        case 85:
            f.frame(L, T, R, B);
            f.frame(L + 2 * ux, T + 2 * uy, R - 2 * ux, B - 2 * uy);
            break;
        // Case 24's slash mirrored, from top left to bottom right; case 87 shifts it W / 4 each
        // way and reaches past the box like case 25.
        case 86:
            f.quad(L + px, T, R - 2 * px, B, R - px, B, L + 2 * px, T);
            break;
        case 87:
            f.quad(L + px - W / 4, T, R - 2 * px - W / 4, B, R - px - W / 4, B, L + 2 * px - W / 4, T);
            f.quad(L + px + W / 4, T, R - 2 * px + W / 4, B, R - px + W / 4, B, L + 2 * px + W / 4, T);
            break;
        // Cases 88 to 91 are dots 2 * px by 2 * py across, placed 4 * ux or 4 * uy from the
        // centre: two side by side, two stacked, one above two, and two above one.
        case 88:
            f.ellipse(cx - 4 * ux - px, cy - py, cx - 4 * ux + px, cy + py);
            f.ellipse(cx + 4 * ux - px, cy - py, cx + 4 * ux + px, cy + py);
            break;
        case 89:
            f.ellipse(cx - px, cy - 4 * uy - py, cx + px, cy - 4 * uy + py);
            f.ellipse(cx - px, cy + 4 * uy - py, cx + px, cy + 4 * uy + py);
            break;
        case 90:
            f.ellipse(cx - px, cy - 4 * uy - py, cx + px, cy - 4 * uy + py);
            f.ellipse(cx - 4 * ux - px, cy + 4 * uy - py, cx - 4 * ux + px, cy + 4 * uy + py);
            f.ellipse(cx + 4 * ux - px, cy + 4 * uy - py, cx + 4 * ux + px, cy + 4 * uy + py);
            break;
        case 91:
            f.ellipse(cx - 4 * ux - px, cy - 4 * uy - py, cx - 4 * ux + px, cy - 4 * uy + py);
            f.ellipse(cx + 4 * ux - px, cy - 4 * uy - py, cx + 4 * ux + px, cy - 4 * uy + py);
            f.ellipse(cx - px, cy + 4 * uy - py, cx + px, cy + 4 * uy + py);
            break;
        // DrawGlyph passes only 1 .. 91, and each of these has a case.
        default:
            break;
    }
}

}  // namespace

void DrawGlyph(ZDrawSurface& surface, const ZRect& box, uint16_t code) {
    // GlyphNumber gives 0 for any code outside 0x2021 .. 0x207B, and such a code draws nothing.
    const int g = GlyphNumber(code);
    if (g == 0) return;
    const ZGlyphMetrics m = ComputeGlyphMetrics(box, g);
    // A box two pixels wide, left 0 and right 1, shrinks to L = 1 and R = 0, so W = 0 and nothing
    // is drawn.
    if (m.W < 1 || m.H < 1) return;

    // Declared before the first SetPen, so leaving the function restores the surface's pen and
    // brush after the figures are drawn.
    ZPenBrushSaver saver(surface);
    const ZColour colour = surface.TextColour();
    // The outline pen is px wide, for example 2 pixels when W is 16.
    if (HasThickOutline(g)) {
        surface.SetPen(ZPen{colour, m.px, ZPenStyle::kSolid});
        surface.SetBrush(ZBrush::None());
    } else {
        surface.SetPen(ZPen{colour, 1, ZPenStyle::kSolid});
        surface.SetBrush(ZBrush::Solid(colour));
    }
    GlyphFigures figures(surface);
    DrawFigures(figures, g, m);
}
