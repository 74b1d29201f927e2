// The chaos game of a Linear IFS written as one flat function over plain arrays: the yardstick
// for what the engine's Iterate costs. Same generator, rule choice, map and clamping.
#ifndef NIMBOLUX_BENCH_ENGINEREFERENCE_H
#define NIMBOLUX_BENCH_ENGINEREFERENCE_H

#include <cstdint>
#include <vector>

#include "IFS/IFS.h"
#include "IFS/IFSRandom.h"

// A 4-rule IFS whose orbits never escape (the fern's maps), with weight 1 each or the fern's
// unequal weights, so that every batch runs its full length.
inline IFSFractal FourRuleIFS(IFSRuleSystem system, bool equalWeights) {
    const double maps[4][6] = {{0, 0, 0, 0, 0.16, 0},
                               {0.85, 0.04, 0, -0.04, 0.85, 1.6},
                               {0.2, -0.26, 0, 0.23, 0.22, 1.6},
                               {-0.15, 0.28, 0, 0.26, 0.24, 0.44}};
    const double weights[4] = {0.01, 0.85, 0.07, 0.07};
    IFSFractal ifs;
    for (int i = 0; i < 4; ++i) {
        const double* m = maps[i];
        ifs.AddRule(
            IFSRule(system, equalWeights ? 1.0 : weights[i], m[0], m[1], m[2], m[3], m[4], m[5]));
    }
    return ifs;
}

struct FlatLinearIFS {
    std::vector<double> weight, a, b, c, d, e, f;
    double totalWeight = 0;
    double limit = 10000;
    int warmUp = 20;

    explicit FlatLinearIFS(const IFSFractal& ifs) : totalWeight(ifs.totalWeight) {
        for (int i = 0; i < ifs.ruleCount; ++i) {
            const IFSRule& r = ifs.rules[i];
            weight.push_back(r.weight);
            a.push_back(r.a);
            b.push_back(r.b);
            c.push_back(r.c);
            d.push_back(r.d);
            e.push_back(r.e);
            f.push_back(r.f);
        }
    }
};

// One batch; Branchless chooses the rule by counting, otherwise by the first remainder <= 0.
template <bool Branchless>
void ReferenceBatch(const FlatLinearIFS& ifs, int count, double* xs, double* ys) {
    const int n = static_cast<int>(ifs.weight.size());
    const double* weight = ifs.weight.data();
    const double *a = ifs.a.data(), *b = ifs.b.data(), *c = ifs.c.data();
    const double *d = ifs.d.data(), *e = ifs.e.data(), *f = ifs.f.data();
    const double limit = ifs.limit;
    std::uint32_t state = ifsRandomState;
    auto unit = [&state] {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF) * (1.0 / 32767.0);
    };
    double x = unit(), y = unit();
    auto step = [&] {
        double t = unit() * ifs.totalWeight;
        int k = 0;
        if constexpr (Branchless) {
            int pending = 1;
            for (int i = 0; i < n - 1; ++i) {
                t -= weight[i];
                pending &= !(t <= 0.0);
                k += pending;
            }
        } else {
            for (k = 0; k < n - 1; ++k) {
                t -= weight[k];
                if (t <= 0.0) break;
            }
        }
        double nx = a[k] * x + b[k] * y + c[k];
        double ny = d[k] * x + e[k] * y + f[k];
        x = nx;
        y = ny;
    };
    for (int i = 0; i < ifs.warmUp; ++i) step();
    for (int i = 0; i < count; ++i) {
        step();
        bool escaped = false;
        if (!(x >= -limit))
            x = -limit, escaped = true;
        else if (x > limit)
            x = limit, escaped = true;
        if (!(y >= -limit))
            y = -limit, escaped = true;
        else if (y > limit)
            y = limit, escaped = true;
        if (escaped) {
            for (int j = i; j < count; ++j) xs[j] = x, ys[j] = y;
            break;
        }
        xs[i] = x;
        ys[i] = y;
    }
    ifsRandomState = state;
}

#endif
