// A fixed amount of chaos game for counting instructions per point with callgrind:
//   bench_engine_points iterate|reference|branchy <system> <batches> [unequal]
// Run it twice with different batch counts; the difference divided by the extra rule
// applications (120 per batch) is the cost of one point, free of start-up work.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "IFS/IFS.h"
#include "IFS/IFSRandom.h"
#include "bench/EngineReference.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s iterate|reference|branchy <system> <batches> [unequal]\n",
                     argv[0]);
        return 2;
    }
    const IFSRuleSystem system = static_cast<IFSRuleSystem>(std::atoi(argv[2]));
    const long batches = std::atol(argv[3]);
    const bool equalWeights = argc < 5 || std::strcmp(argv[4], "unequal") != 0;
    IFSFractal ifs = FourRuleIFS(system, equalWeights);
    FlatLinearIFS flat(ifs);
    IFSPoint points[100];
    double xs[100], ys[100];
    double sum = 0;
    for (long i = 0; i < batches; ++i) {
        if (std::strcmp(argv[1], "iterate") == 0) {
            ifs.Iterate(100, points, nullptr);
            sum += points[99].x;
        } else if (std::strcmp(argv[1], "reference") == 0) {
            ReferenceBatch<true>(flat, 100, xs, ys);
            sum += xs[99];
        } else {
            ReferenceBatch<false>(flat, 100, xs, ys);
            sum += xs[99];
        }
    }
    std::printf("%g\n", sum);
    return 0;
}
