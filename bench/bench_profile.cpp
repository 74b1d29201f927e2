// Cost of the private-profile calls on a settings file of the saver's size: one integer read
// (the drawing loop reads its settings while it runs) and one write (the dialog writes 51 keys
// on OK). Run with the Windows directory on the disk that matters, e.g.
//   NIMBOLUX_WINDIR=$HOME/.config/nimbolux-bench bench_profile
#include <windows.h>

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

const char kSection[] = "Screen Saver.Nimbolux";

// A Windows directory of our own with a control.ini holding all three profiles.
class SettingsFile {
public:
    SettingsFile() {
        const char* given = getenv("NIMBOLUX_WINDIR");
        if (given && *given) {
            directory = given;
        } else {
            std::string pattern = std::filesystem::temp_directory_path() / "nimbolux-bench-XXXXXX";
            directory = mkdtemp(pattern.data());
            owned = true;
            setenv("NIMBOLUX_WINDIR", directory.c_str(), 1);
        }
        std::filesystem::create_directories(directory);
        std::filesystem::remove(directory / "control.ini");
        WritePrivateProfileStringA("Desktop", "Pattern", "(None)", "control.ini");
        for (const char* profile : {"Solid", "Shade", "Intensity"}) {
            for (const char* key :
                 {"Enabled", "MinPoints", "MinTime", "Count", "Scale", "Centre", "MinIntensity"}) {
                Write(profile, key, "1");
            }
            for (int rules = 0; rules < 5; ++rules) {
                Write(profile, ("Rules" + std::to_string(rules)).c_str(), "2 6");
                Write(profile, ("RuleSystemEnabled" + std::to_string(rules)).c_str(), "1");
            }
        }
    }
    ~SettingsFile() {
        if (owned) std::filesystem::remove_all(directory);
    }

    static void Write(const char* profile, const char* key, const char* value) {
        std::string full = std::string(profile) + "." + key;
        WritePrivateProfileStringA(kSection, full.c_str(), value, "control.ini");
    }

private:
    std::filesystem::path directory;
    bool owned = false;
};

void BM_GetPrivateProfileInt(benchmark::State& state) {
    SettingsFile file;
    for (auto _ : state) {
        // The last profile's key: the reader walks the whole section to find it.
        benchmark::DoNotOptimize(
            GetPrivateProfileIntA(kSection, "Intensity.MinIntensity", 0, "control.ini"));
    }
}
BENCHMARK(BM_GetPrivateProfileInt)->Unit(benchmark::kMicrosecond);

void BM_WritePrivateProfileString(benchmark::State& state) {
    SettingsFile file;
    int value = 0;
    for (auto _ : state) {
        std::string text = std::to_string(value++ & 1023);
        benchmark::DoNotOptimize(
            WritePrivateProfileStringA(kSection, "Shade.MinPoints", text.c_str(), "control.ini"));
    }
}
BENCHMARK(BM_WritePrivateProfileString)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
