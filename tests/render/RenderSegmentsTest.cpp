// The segments a threaded render is cut into: they cover its batches in order without a gap, stay
// within the number the canvases can take, and, with as many as a Shade canvas per thread can
// take, the last ones are short, so that no thread is left drawing long after the others.
#include "render/RenderSegments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>

namespace {

struct Case {
    std::int64_t batches;
    int threads;
    std::size_t most = 0;  // 0: what Shade canvases take, 255 per thread
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    out << c.batches << "Batches" << c.threads << "Threads";
    if (c.most) out << "AtMost" << c.most;
    return out;
}

class RenderSegmentsOf : public ::testing::TestWithParam<Case> {};

TEST_P(RenderSegmentsOf, CoverTheBatchesInOrderAndEndShort) {
    const Case& c = GetParam();
    const std::size_t most = c.most ? c.most : 255 * static_cast<std::size_t>(c.threads);
    const render::RenderSegments segments(c.batches, c.threads, most);
    ASSERT_GE(segments.Count(), 1u);
    ASSERT_LE(segments.Count(), most);
    EXPECT_EQ(segments.Begin(0), 0);
    EXPECT_EQ(segments.End(segments.Count() - 1), c.batches);
    for (std::size_t k = 0; k < segments.Count(); ++k) {
        EXPECT_LT(segments.Begin(k), segments.End(k)) << "segment " << k << " is empty";
        if (k > 0) {
            EXPECT_EQ(segments.Begin(k), segments.End(k - 1)) << "gap before " << k;
        }
    }
    if (c.most) return;
    // What one thread draws, and the most its last segment may add to it.
    const std::int64_t perThread = c.batches / std::max(c.threads, 1);
    const std::int64_t shortEnough =
        std::max(render::RenderSegments::kFewestBatches, perThread / 20);
    const std::size_t last = std::min<std::size_t>(segments.Count(), c.threads);
    for (std::size_t k = segments.Count() - last; k < segments.Count(); ++k)
        EXPECT_LE(segments.End(k) - segments.Begin(k), shortEnough) << "segment " << k;
}

INSTANTIATE_TEST_SUITE_P(Renders, RenderSegmentsOf,
                         ::testing::Values(Case{1, 1}, Case{1, 15}, Case{7, 15}, Case{17, 2},
                                           Case{1000, 15}, Case{1000000, 1}, Case{1000000, 15},
                                           Case{1000000, 64}, Case{1000000, 500},
                                           Case{int64_t{1} << 40, 15}, Case{1000000, 15, 1},
                                           Case{1000000, 15, 7}),
                         ::testing::PrintToStringParamName());

}  // namespace
