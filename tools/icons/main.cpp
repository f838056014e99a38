// Draws the application icon ("crossloom") and the chart file icon ("application-x-sthfile"):
// a scalable SVG of each and PNGs of the hicolor sizes. Both show a heart of red cross stitches
// on linen; the PNGs are drawn from the same figures, with the grid snapped to whole pixels and
// fewer, larger cells at the small sizes so the crosses stay readable at 16 pixels.
//
//   mkicons --output DIR [--preview FILE]
//       writes DIR/<name>.svg and DIR/<name>-<size>.png; --preview also writes one picture of
//       every PNG enlarged (whole pixels) side by side, to judge the small sizes by eye.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

Rgba Hex(unsigned rgb, double alpha = 1.0) {
    return {double((rgb >> 16) & 0xFF), double((rgb >> 8) & 0xFF), double(rgb & 0xFF), alpha};
}

const Rgba kLinen = Hex(0xF4ECDC), kLinenEdge = Hex(0xA8977A), kGrid = Hex(0xCDBFA4);
const Rgba kThreadUnder = Hex(0xB01E32), kThreadOver = Hex(0xDC3A4E);
const Rgba kPaper = Hex(0xFFFFFF), kPaperEdge = Hex(0x8A8A8A), kFold = Hex(0xDADADA);

// One filled figure, in pixel units of the picture being drawn.
struct Shape {
    enum Kind { kRoundRect, kCapsule, kPolygon } kind;
    double x0, y0, x1, y1, radius;  // rectangle corners / segment ends, corner or stroke radius
    Rgba colour;
    std::vector<double> points = {};  // polygon: x, y, x, y, ...
};

bool Inside(const Shape& s, double x, double y) {
    switch (s.kind) {
        case Shape::kRoundRect: {
            if (x < s.x0 || x > s.x1 || y < s.y0 || y > s.y1) return false;
            const double cx = std::clamp(x, s.x0 + s.radius, s.x1 - s.radius);
            const double cy = std::clamp(y, s.y0 + s.radius, s.y1 - s.radius);
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= s.radius * s.radius;
        }
        case Shape::kCapsule: {
            const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
            const double t = std::clamp(((x - s.x0) * dx + (y - s.y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            const double px = s.x0 + t * dx - x, py = s.y0 + t * dy - y;
            return px * px + py * py <= s.radius * s.radius;
        }
        case Shape::kPolygon: {
            // Even-odd crossings of a ray to the right.
            bool inside = false;
            const size_t n = s.points.size() / 2;
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                const double xi = s.points[2 * i], yi = s.points[2 * i + 1];
                const double xj = s.points[2 * j], yj = s.points[2 * j + 1];
                if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
            }
            return inside;
        }
    }
    return false;
}

// The heart: rows of the motif, "X" a cross stitch.
const std::vector<std::string> kHeartLarge = {".X.X.", "XXXXX", "XXXXX", ".XXX.", "..X.."};
const std::vector<std::string> kHeartSmall = {"X.X", "XXX", ".X."};

// Below this size a picture shows three cells a side, each cross drawn pixel for pixel and no
// grid lines: five cells or grid lines would blur into a red patch.
constexpr int kSmallSize = 48;

// The grid of cells and the crosses of the motif, in the square [left, left + side) at `size`.
void AddMotif(std::vector<Shape>& shapes, double left, double top, double side, int size, bool vector) {
    const bool small = size < kSmallSize && !vector;
    const std::vector<std::string>& motif = small ? kHeartSmall : kHeartLarge;
    const int n = int(motif.size());
    double cell = side / n;
    if (!vector) {
        cell = std::floor(cell);  // whole pixels, so every cell looks the same
        left = std::round(left + (side - cell * n) / 2);
        top = std::round(top + (side - cell * n) / 2);
    }
    if (!small) {
        const double line = vector ? side / 160 : std::max(0.5, cell / 24);
        for (int i = 0; i <= n; ++i) {
            const double at = i * cell;
            shapes.push_back({Shape::kRoundRect, left + at - line, top, left + at + line, top + n * cell, 0, kGrid});
            shapes.push_back({Shape::kRoundRect, left, top + at - line, left + n * cell, top + at + line, 0, kGrid});
        }
    }
    // A small cross runs through the centres of the corner pixels of the cell less its last row
    // and column, one pixel wide (a little more in larger cells), so neighbouring crosses stay
    // apart; a large one keeps clear of the grid.
    const double inset = small ? 0.5 : cell * 0.22, insetEnd = small ? 1.5 : inset;
    const double stroke = small ? (cell <= 4 ? 0.5 : 0.75) : cell * 0.13;  // radius of a thread
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            if (motif[size_t(row)][size_t(col)] != 'X') continue;
            const double x0 = left + col * cell + inset, y0 = top + row * cell + inset;
            const double x1 = left + (col + 1) * cell - insetEnd, y1 = top + (row + 1) * cell - insetEnd;
            // The under stitch "\" first, the over stitch "/" on top, as a cross is sewn.
            shapes.push_back({Shape::kCapsule, x0, y0, x1, y1, stroke, kThreadUnder});
            shapes.push_back({Shape::kCapsule, x0, y1, x1, y0, stroke, kThreadOver});
        }
    }
}

std::vector<Shape> AppIcon(int size, bool vector) {
    const double s = size / 256.0;
    std::vector<Shape> shapes;
    const double edge = std::max(1.0, 6 * s);
    shapes.push_back({Shape::kRoundRect, 8 * s, 8 * s, 248 * s, 248 * s, 40 * s, kLinenEdge});
    shapes.push_back({Shape::kRoundRect, 8 * s + edge, 8 * s + edge, 248 * s - edge, 248 * s - edge,
                      std::max(0.0, 40 * s - edge), kLinen});
    const double margin = size < kSmallSize && !vector ? 2 : 36 * s;
    AddMotif(shapes, margin, margin, size - 2 * margin, size, vector);
    return shapes;
}

// A page with its top-right corner folded down.
Shape Page(double left, double top, double right, double bottom, double fold, const Rgba& colour) {
    return {Shape::kPolygon, 0, 0, 0, 0, 0, colour,
            {left, top, right - fold, top, right, top + fold, right, bottom, left, bottom}};
}

std::vector<Shape> ChartFileIcon(int size, bool vector) {
    const double s = size / 256.0;
    std::vector<Shape> shapes;
    const double left = 36 * s, right = 220 * s, top = 8 * s, bottom = 248 * s, fold = 56 * s;
    const double edge = std::max(1.0, 5 * s);
    shapes.push_back(Page(left, top, right, bottom, fold, kPaperEdge));
    shapes.push_back(Page(left + edge, top + edge, right - edge, bottom - edge, fold - edge / 2, kPaper));
    shapes.push_back({Shape::kPolygon, 0, 0, 0, 0, 0, kFold,
                      {right - fold, top, right, top + fold, right - fold, top + fold}});
    const double side = right - left - 2 * (size < kSmallSize && !vector ? 1 : 20 * s);
    AddMotif(shapes, left + (right - left - side) / 2, top + fold + 6 * s, side, size, vector);
    return shapes;
}

// 4 x 4 samples per pixel; each sample takes the colour of the last figure covering it.
std::vector<unsigned char> Rasterise(const std::vector<Shape>& shapes, int size) {
    std::vector<unsigned char> pixels(size_t(size) * size_t(size) * 4);
    constexpr int kSamples = 4;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgba sum;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double px = x + (sx + 0.5) / kSamples, py = y + (sy + 0.5) / kSamples;
                    Rgba c;
                    for (const Shape& shape : shapes)
                        if (Inside(shape, px, py)) c = shape.colour;
                    sum.r += c.r * c.a;
                    sum.g += c.g * c.a;
                    sum.b += c.b * c.a;
                    sum.a += c.a;
                }
            }
            unsigned char* p = &pixels[(size_t(y) * size_t(size) + size_t(x)) * 4];
            if (sum.a > 0) {
                p[0] = (unsigned char)std::lround(sum.r / sum.a);
                p[1] = (unsigned char)std::lround(sum.g / sum.a);
                p[2] = (unsigned char)std::lround(sum.b / sum.a);
            }
            p[3] = (unsigned char)std::lround(255.0 * sum.a / (kSamples * kSamples));
        }
    }
    return pixels;
}

bool WritePngSheet(const std::string& path, const std::vector<unsigned char>& pixels, int width, int height) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, &pixels[size_t(y) * size_t(width) * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

bool WritePng(const std::string& path, const std::vector<unsigned char>& pixels, int size) {
    return WritePngSheet(path, pixels, size, size);
}

std::string Colour(const Rgba& c) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", int(c.r), int(c.g), int(c.b));
    return text;
}

std::string Svg(const std::vector<Shape>& shapes) {
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
    char line[400];
    for (const Shape& s : shapes) {
        switch (s.kind) {
            case Shape::kRoundRect:
                std::snprintf(line, sizeof line,
                              "  <rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" rx=\"%.2f\" fill=\"%s\"/>\n",
                              s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0, s.radius, Colour(s.colour).c_str());
                break;
            case Shape::kCapsule:
                std::snprintf(line, sizeof line,
                              "  <line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"%s\" "
                              "stroke-width=\"%.2f\" stroke-linecap=\"round\"/>\n",
                              s.x0, s.y0, s.x1, s.y1, Colour(s.colour).c_str(), 2 * s.radius);
                break;
            case Shape::kPolygon: {
                std::string points;
                for (size_t i = 0; i + 1 < s.points.size(); i += 2) {
                    std::snprintf(line, sizeof line, "%s%.2f,%.2f", i ? " " : "", s.points[i], s.points[i + 1]);
                    points += line;
                }
                std::snprintf(line, sizeof line, "  <polygon points=\"%s\" fill=\"%s\"/>\n", points.c_str(),
                              Colour(s.colour).c_str());
                break;
            }
        }
        svg += line;
    }
    return svg + "</svg>\n";
}

}  // namespace

// Every size enlarged to 128 pixels (256 stays) on a light grey, one row per icon.
void AddToPreview(std::vector<unsigned char>& sheet, int sheetWidth, int row, int column,
                  const std::vector<unsigned char>& pixels, int size) {
    const int cellSize = 256, scale = std::max(1, 128 / size);
    for (int y = 0; y < size * scale && y < cellSize; ++y) {
        for (int x = 0; x < size * scale && x < cellSize; ++x) {
            const unsigned char* p = &pixels[(size_t(y / scale) * size_t(size) + size_t(x / scale)) * 4];
            unsigned char* q = &sheet[(size_t(row * cellSize + y) * size_t(sheetWidth) + size_t(column * cellSize + x)) * 4];
            for (int c = 0; c < 3; ++c) q[c] = (unsigned char)((p[c] * p[3] + q[c] * (255 - p[3])) / 255);
            q[3] = 255;
        }
    }
}

int main(int argc, char** argv) {
    if ((argc != 3 && argc != 5) || std::string(argv[1]) != "--output" ||
        (argc == 5 && std::string(argv[3]) != "--preview")) {
        std::fprintf(stderr, "usage: mkicons --output DIR [--preview FILE]\n");
        return 2;
    }
    const std::string dir = argv[2];
    const int sheetWidth = 7 * 256, sheetHeight = 2 * 256;
    std::vector<unsigned char> sheet(size_t(sheetWidth) * sheetHeight * 4, 200);
    int row = 0;
    struct Icon {
        const char* name;
        std::vector<Shape> (*draw)(int, bool);
    };
    for (const Icon icon : {Icon{"crossloom", AppIcon}, Icon{"application-x-sthfile", ChartFileIcon}}) {
        const std::string svg = Svg(icon.draw(256, true));
        std::ofstream out(dir + "/" + icon.name + ".svg", std::ios::binary);
        out << svg;
        if (!out) {
            std::fprintf(stderr, "mkicons: cannot write %s/%s.svg\n", dir.c_str(), icon.name);
            return 1;
        }
        int column = 0;
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            const std::string path = dir + "/" + icon.name + "-" + std::to_string(size) + ".png";
            const std::vector<unsigned char> pixels = Rasterise(icon.draw(size, false), size);
            if (!WritePng(path, pixels, size)) {
                std::fprintf(stderr, "mkicons: cannot write %s\n", path.c_str());
                return 1;
            }
            AddToPreview(sheet, sheetWidth, row, column++, pixels, size);
        }
        ++row;
    }
    if (argc == 5 && !WritePngSheet(argv[4], sheet, sheetWidth, sheetHeight)) {
        std::fprintf(stderr, "mkicons: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
