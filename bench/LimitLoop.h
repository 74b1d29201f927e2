// The limit loop: the saver's drawing algorithm for a Linear IFS of equal weights written as one
// tight function, the yardstick for DrawStep. Same generator, branch-free rule choice (the
// least i >= t - 1, as the engine picks rules of equal weight), the same map, clamping and pixel
// mapping, and a plain store of the colour into a pixel array, all in one pass without
// intermediate buffers. An escaped orbit fills the rest of its batch with one point, so one store
// stands for all of them.
#ifndef NIMBOLUX_BENCH_LIMITLOOP_H
#define NIMBOLUX_BENCH_LIMITLOOP_H

#include <cstdint>
#include <vector>

#include "IFS/GuiIFS.h"
#include "IFS/GuiIFSMapping.h"
#include "IFS/IFSRandom.h"

struct LimitLoop {
    std::vector<double> a, b, c, d, e, f;
    double rules;
    double limit;
    int warmUp;
    guiifs::PixelMapping mapping;
    std::uint32_t colour;
    std::size_t width;
    std::vector<std::uint32_t> pixels;
    std::uint32_t state = 1;

    explicit LimitLoop(const GuiIFSFractal& fractal)
        : rules(fractal.ruleCount),
          limit(fractal.limit),
          warmUp(fractal.warmUp),
          mapping(fractal.xMin, fractal.yMin, fractal.xMax, fractal.yMax, fractal.xScale,
                  fractal.yScale, fractal.xCentre, fractal.yCentre, fractal.width, fractal.height),
          colour(RGB(fractal.solidColour.red, fractal.solidColour.green, fractal.solidColour.blue)),
          width(static_cast<std::size_t>(fractal.width)),
          pixels(width * static_cast<std::size_t>(fractal.height)),
          state(ifsRandomState) {
        for (int i = 0; i < fractal.ruleCount; ++i) {
            const IFSRule& r = fractal.rules[i];
            a.push_back(r.a), b.push_back(r.b), c.push_back(r.c);
            d.push_back(r.d), e.push_back(r.e), f.push_back(r.f);
        }
    }

    void Batch(int count) {
        const double *A = a.data(), *B = b.data(), *C = c.data();
        const double *D = d.data(), *E = e.data(), *F = f.data();
        std::uint32_t s = state;
        std::uint32_t* out = pixels.data();
        auto unit = [&s] {
            s = s * 214013u + 2531011u;
            return static_cast<int>((s >> 16) & 0x7FFF) * (1.0 / 32767.0);
        };
        double x = unit(), y = unit();
        auto step = [&] {
            const double t = unit() * rules;
            const int whole = static_cast<int>(t);
            int k = whole - (static_cast<double>(whole) == t);
            k = k < 0 ? 0 : k;
            const double nx = A[k] * x + B[k] * y + C[k];
            const double ny = D[k] * x + E[k] * y + F[k];
            x = nx;
            y = ny;
        };
        for (int i = 0; i < warmUp; ++i) step();
        for (int i = 0; i < count; ++i) {
            step();
            const bool escaped = !(x >= -limit) || x > limit || !(y >= -limit) || y > limit;
            if (escaped) {
                x = !(x >= -limit) ? -limit : x > limit ? limit : x;
                y = !(y >= -limit) ? -limit : y > limit ? limit : y;
            }
            const double u = mapping.U(x);
            const double v = mapping.V(y);
            if (mapping.Inside(u, v))
                out[static_cast<std::size_t>(mapping.Py(v)) * width +
                    static_cast<std::size_t>(mapping.Px(u))] = colour;
            if (escaped) break;
        }
        state = s;
    }
};

#endif
