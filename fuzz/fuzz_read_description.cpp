// libFuzzer target for the description reader: any file content must give success or one of
// the reports, and a failed read must leave the target exactly as it was. A successful read is
// written out and read back, which must succeed too.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "IFS/IFS.h"

namespace {

std::string TempName(const char* what) {
    return std::string("/tmp/fuzz_read_description_") + std::to_string(getpid()) + "_" + what;
}

bool WriteFile(const std::string& name, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(name.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

IFSFractal Marked() {
    IFSFractal ifs;
    ifs.AddRule(IFSRule(Trig, 2, 1, 2, 3, 4, 5, 6));
    ifs.colourSystem = Intensity;
    ifs.solidColour = {1, 2, 3};
    ifs.xMin = -42;
    return ifs;
}

bool IsMarked(const IFSFractal& ifs) {
    return ifs.ruleCount == 1 && ifs.rules[0].ruleSystem == Trig && ifs.rules[0].f == 6 &&
           ifs.totalWeight == 2 && ifs.colourSystem == Intensity && ifs.solidColour.blue == 3 &&
           ifs.xMin == -42 && ifs.yMin == -1 && ifs.xMax == 1 && ifs.yMax == 1;
}

// Ten significant digits can round a value near the largest double beyond it.
bool WritesBackReadably(const IFSFractal& ifs) {
    auto small = [](double v) { return std::fabs(v) < 1e300; };
    if (!small(ifs.xMin) || !small(ifs.yMin) || !small(ifs.xMax) || !small(ifs.yMax)) return false;
    for (int i = 0; i < ifs.ruleCount; ++i) {
        const IFSRule& r = ifs.rules[i];
        for (double v : {r.weight, r.a, r.b, r.c, r.d, r.e, r.f, r.red, r.green, r.blue, r.blend})
            if (!small(v)) return false;
        if (r.weight < 1e-300) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string input = TempName("in.ifs");
    static const std::string output = TempName("out.ifs");
    if (!WriteFile(input, data, size)) return 0;

    IFSFractal ifs = Marked();
    Error error = ifs.ReadDescription(input.c_str());
    if (error.Failed()) {
        if (error.severity != SeverityError || error.code != 0 || !IsMarked(ifs)) std::abort();
        return 0;
    }
    if (!WritesBackReadably(ifs)) return 0;
    if (ifs.WriteDescription(output.c_str()).Failed()) std::abort();
    IFSFractal again;
    if (again.ReadDescription(output.c_str()).Failed()) std::abort();
    if (again.ruleCount != ifs.ruleCount || again.colourSystem != ifs.colourSystem) std::abort();
    return 0;
}
