#pragma once
// The drawing side of batch mode: the whole chart drawn by the chart renderer into a picture file,
// and the drawing commands handed to batch mode. Only the drawing needs Qt; each command makes a
// Qt application object (always on the offscreen platform) just for it.
#include <cstdint>
#include <string>

#include "app/zbatch.h"
#include "lib/zdib.h"
#include "render/zchartrenderer.h"

// Pictures larger than this are refused before anything is drawn: 64 Mi pixels (8192 x 8192),
// a quarter of a gigabyte for the drawing buffer alone.
inline constexpr int64_t kBatchRenderMaxPixels = int64_t(1) << 26;
// Longest side the drawing surface takes.
inline constexpr int32_t kBatchRenderMaxSide = 32767;

// The size of the whole chart drawn at a magnification: trunc(plane width x horizontal scale) by
// trunc(plane height x vertical scale), the vertical scale following the cloth counts.
void ChartPictureSize(const ZChart& doc, int magnification, int64_t& width, int64_t& height);

// Draws the whole chart as the chart view shows it at the magnification: cells with their marks
// and partial stitches, back stitches and the other stitches, and the mesh (normal view); or the
// real view with `textures` (the "RIMG" picture; null draws plain colours). `picture` becomes a
// 24-bit bitmap. Needs a Qt GUI application object. False with the reason when the picture would
// be too large.
bool RenderChartPicture(ZBatchChart& chart, int magnification, bool realView, const ZDIB* textures, ZDIB& picture,
                        std::string& error);

// The render command: textures from the data file's "RIMG" block (drawn by the texture generator
// when the data file cannot give them), the picture written as PNG to request.output.
bool RenderBatchChart(ZBatchChart& chart, const ZBatchRequest& request, const std::string& dataFile,
                      std::string& error);

// Sets the drawing commands of a batch environment (render, print, export of the drawn view), each
// on its own offscreen application, with the textures and fonts of environment.dataFile.
void AddBatchDrawing(ZBatchEnvironment& environment);
