// When a Solid fractal may rest: for candidate rules, at how many points the rest would begin and
// how many pixels the fractal would still have lit had it gone on drawing for its full MinTime at
// full speed. Each seed draws one Solid fractal of the default profile, as the saver's drawing
// loop makes it, on an area of WIDTH x HEIGHT (default 1920x1080). A candidate watches one batch
// in `sample` (the others are plotted unwatched) and rests once the points it watched since the
// last pixel new to it are at least `factor` times the points still to come, and at least the
// drawing loop's shortest run. Each line gives the pixels lit in all and in the last third of the
// points (late), then per candidate the rest's point and the pixels it misses. The summary gives
// per candidate the fractals that would rest, the share of the points they would not draw, the
// fractals that would miss any pixel and the pixels missed in all and at most.
//   build/bench/bench_solid_rest [FIRST_SEED] [SEEDS] [POINTS] [WIDTH HEIGHT]
// POINTS (default 90000000) stands for the points of the default 3 s MinTime at about 30 million
// points a second; seeds can be split over several processes and the lines added up.
#include "IFS/GuiIFS.h"
#include "IFS/IFSRandom.h"
#include "app/NimboluxDrawing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int kWidth = 1920;
int kHeight = 1080;
constexpr std::int32_t kMinPoints = 70000;  // the default Solid MinPoints

// factor > 0: a run of factor times the points to come (the drawing loop's rule); factor < 0: a
// fixed run of -factor million watched points, which rests sooner.
struct Candidate {
    int factor;
    int sample;
};
constexpr Candidate kRules[] = {{1, 4},  {2, 4},   {4, 4},  {2, 1},   {-2, 4},
                                {-5, 4}, {-10, 4}, {-5, 1}, {-10, 1}, {-40, 1}};
constexpr int kRunCount = sizeof(kRules) / sizeof(kRules[0]);
// "2x/4": twice the points to come, one batch in 4 watched; "5M/1": 5 million, every batch.
std::string Name(const Candidate& rule) {
    return rule.factor > 0 ? std::to_string(rule.factor) + "x/" + std::to_string(rule.sample)
                           : std::to_string(-rule.factor) + "M/" + std::to_string(rule.sample);
}

// The default Solid limits of the rule count, by rule system.
constexpr int kMaxRules[] = {6, 16, 16, 6, 12};

// The pixels one watch has seen plotted, and the points since the last that was new to it.
struct Watch {
    std::vector<bool> seen = std::vector<bool>(static_cast<std::size_t>(kWidth) * kHeight);
    std::int64_t pixelsSeen = 0;
    std::int64_t pointsSinceNewPixel = 0;

    void Look(const GuiIFSFractal& fractal) {
        for (std::int32_t i = 0; i < GuiIFSFractal::batchSize; ++i) {
            std::int32_t px = 0;
            std::int32_t py = 0;
            ++pointsSinceNewPixel;
            if (!fractal.PointToPixel(fractal.points[i].x, fractal.points[i].y, px, py)) continue;
            auto pixel = seen[static_cast<std::size_t>(py) * kWidth + px];
            if (pixel) continue;
            pixel = true;
            ++pixelsSeen;
            pointsSinceNewPixel = 0;
        }
    }
};

struct Summary {
    int rested = 0;
    double unDrawn = 0.0;
    int missing = 0;
    long long missed = 0;
    long long mostMissed = 0;
};

struct Outcome {
    std::int64_t restAt = -1;  // points when the rest would begin; -1: never within POINTS
    std::int64_t litAtRest = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const unsigned firstSeed = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 1;
    const int seeds = argc > 2 ? std::atoi(argv[2]) : 20;
    const std::int64_t total = argc > 3 ? std::atoll(argv[3]) : 90000000;
    if (argc > 5) {
        kWidth = std::atoi(argv[4]);
        kHeight = std::atoi(argv[5]);
    }
    std::printf("seed rules system lit late");
    for (const Candidate& rule : kRules) std::printf(" rest@%s missed", Name(rule).c_str());
    std::printf("\n");
    Summary summaries[kRunCount];
    for (unsigned seed = firstSeed; seed < firstSeed + static_cast<unsigned>(seeds); ++seed) {
        IFSSeedRandom(seed);
        GuiIFSFractal fractal;
        const int system = IFSRandom() % 5;
        fractal.NewRandom(system, 2, kMaxRules[system], 128, Solid);
        fractal.FitRange(10000);
        fractal.ScaleAndCentre(0.8, 0.5, 2.0);
        fractal.PrepareDisplay(nullptr, kWidth, kHeight, 0, 0);

        Watch exact;  // every pixel the fractal lights, from its first point
        std::int64_t litAtTwoThirds = -1;
        std::vector<Watch> candidates(kRunCount);
        Outcome outcomes[kRunCount];
        std::int64_t batch = 0;
        for (std::int64_t drawn = 0; drawn < total; drawn += GuiIFSFractal::batchSize, ++batch) {
            fractal.Iterate(GuiIFSFractal::batchSize, fractal.points.get(), nullptr);
            exact.Look(fractal);
            if (litAtTwoThirds < 0 && 3 * drawn >= 2 * total) litAtTwoThirds = exact.pixelsSeen;
            if (drawn + GuiIFSFractal::batchSize < kMinPoints) continue;
            const std::int64_t left = total - drawn - GuiIFSFractal::batchSize;
            for (int c = 0; c < kRunCount; ++c) {
                if (outcomes[c].restAt >= 0 || batch % kRules[c].sample != 0) continue;
                candidates[c].Look(fractal);
                const std::int64_t run =
                    kRules[c].factor < 0
                        ? std::int64_t{-kRules[c].factor} * 1000000
                        : std::max(NimboluxDrawing::kShortestStillRun, kRules[c].factor * left);
                if (candidates[c].pointsSinceNewPixel >= run) {
                    outcomes[c].restAt = drawn + GuiIFSFractal::batchSize;
                    outcomes[c].litAtRest = exact.pixelsSeen;
                }
            }
        }
        std::printf("%u %d %d %lld %lld", seed, fractal.ruleCount, system,
                    static_cast<long long>(exact.pixelsSeen),
                    static_cast<long long>(exact.pixelsSeen - litAtTwoThirds));
        for (int c = 0; c < kRunCount; ++c) {
            const Outcome& outcome = outcomes[c];
            const long long missed = outcome.restAt < 0 ? 0 : exact.pixelsSeen - outcome.litAtRest;
            std::printf(" %lld %lld", static_cast<long long>(outcome.restAt), missed);
            Summary& summary = summaries[c];
            if (outcome.restAt >= 0) {
                ++summary.rested;
                summary.unDrawn += static_cast<double>(total - outcome.restAt) / total;
            }
            summary.missing += missed > 0;
            summary.missed += missed;
            summary.mostMissed = std::max(summary.mostMissed, missed);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("\nrule     rested  undrawn  missing  missed  most\n");
    for (int c = 0; c < kRunCount; ++c) {
        const Summary& summary = summaries[c];
        std::printf("%-9s", Name(kRules[c]).c_str());
        std::printf(" %6d  %6.1f%%  %7d  %6lld  %4lld\n", summary.rested,
                    100.0 * summary.unDrawn / std::max(seeds, 1), summary.missing, summary.missed,
                    summary.mostMissed);
    }
    return 0;
}
