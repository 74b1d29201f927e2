// Drawing a fractal on every core with the same picture for any number of threads: the render's
// points are the batches of BatchOrder, handed out in segments to the threads (RenderSegments),
// each of which plots into a canvas of its own (RenderCanvas.h); the canvases are then combined
// and every pixel that was hit is set in the bitmap with SetPixel, as the drawing step would have
// left it.
#ifndef NIMBOLUX_RENDER_THREADEDRENDERER_H
#define NIMBOLUX_RENDER_THREADEDRENDERER_H

#include "render/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <string>

class GuiIFSFractal;

namespace render {

// The canvases of one render together stay within this many bytes: a picture too large for
// `threads` canvases is drawn with fewer threads (at least one).
constexpr std::size_t kMostCanvasBytes = std::size_t{1} << 30;

// The threads a render of this colour system and size uses when `threads` are asked for.
int RenderThreads(int threads, int colourSystem, int width, int height);

// Prepares the display as RenderFractal does and draws at least `points` points (whole
// batches) in their defined order, starting from the engine generator's present state.
// False, with `error` set, when not even one canvas could be allocated.
bool RenderFractalThreaded(GuiIFSFractal& fractal, MemoryBitmap& bitmap, std::int64_t points,
                           int threads, const RenderProgress& progress, std::string& error);

}  // namespace render

#endif
