// The settings store against the real "control.ini" in a private Windows directory: one read of
// the kind the saver makes at every new screen, and the 51 writes of the settings dialog's OK.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "settings/NimboluxINI.h"

namespace {

// A temporary NIMBOLUX_WINDIR for the length of one benchmark.
class ScratchWindowsDirectory {
public:
    ScratchWindowsDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nimbolux-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
        setenv("NIMBOLUX_WINDIR", path.c_str(), 1);
    }
    ~ScratchWindowsDirectory() {
        unsetenv("NIMBOLUX_WINDIR");
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchWindowsDirectory(const ScratchWindowsDirectory&) = delete;
    ScratchWindowsDirectory& operator=(const ScratchWindowsDirectory&) = delete;

    std::filesystem::path path;
};

const IFSColourSystem colourSystems[] = {Solid, Shade, Intensity};

// What the settings dialog writes on OK: 17 keys per profile, each its own write.
void WriteAllProfiles() {
    for (IFSColourSystem colourSystem : colourSystems) {
        const NimboluxINI profile(colourSystem);
        profile.WriteEnabled(profile.DefaultEnabled());
        profile.WriteMinPoints(profile.DefaultMinPoints());
        profile.WriteMinTime(profile.DefaultMinTime());
        for (int rule = 0; rule < 5; ++rule) {
            int minimum = 0, maximum = 0;
            profile.DefaultRules(rule, minimum, maximum);
            profile.WriteRules(rule, minimum, maximum);
            profile.WriteRuleSystemEnabled(rule, profile.DefaultRuleSystemEnabled(rule));
        }
        double scaleMinimum = 0, scaleMaximum = 0;
        profile.DefaultScale(scaleMinimum, scaleMaximum);
        profile.WriteScale(scaleMinimum, scaleMaximum);
        int countMinimum = 0, countMaximum = 0;
        profile.DefaultCount(countMinimum, countMaximum);
        profile.WriteCount(countMinimum, countMaximum);
        profile.WriteCentre(profile.DefaultCentre());
        profile.WriteMinIntensity(profile.DefaultMinIntensity());
    }
}

// One read from a full file of all three profiles, as the drawing loop makes it.
void BM_ReadMinPoints(benchmark::State& state) {
    const ScratchWindowsDirectory directory;
    WriteAllProfiles();
    const NimboluxINI profile(Intensity);
    for (auto _ : state) benchmark::DoNotOptimize(profile.ReadMinPoints());
}
BENCHMARK(BM_ReadMinPoints)->Unit(benchmark::kMillisecond)->UseRealTime();

// The dialog's OK on a file that already holds every key, so each write replaces one line.
void BM_DialogOkWrites(benchmark::State& state) {
    const ScratchWindowsDirectory directory;
    WriteAllProfiles();
    for (auto _ : state) WriteAllProfiles();
    state.counters["writes"] = 51;
}
BENCHMARK(BM_DialogOkWrites)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
