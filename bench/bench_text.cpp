// Glyph drawing from the glyph cache, in nanoseconds per glyph (the "per_glyph" counter):
// TextOutA of a line of 1, 8 or 64 Latin-1 characters on a 32-bit memory DC in the dialog font
// (transparent and opaque) and a large font, DrawTextA of that line with a mnemonic and of a
// wrapped paragraph, GetTextExtentPoint32A, and two references: the same glyphs blended into a
// plain array with no DC (the least drawing can cost) and rasterising them with FreeType on
// every use (what the cache saves).
//   build/bench/bench_text --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gdi/text/FontCache.h"
#include "gdi/text/FontFace.h"
#include "gdi/text/FontFinder.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// 64 characters: letters, digits, punctuation and accented Latin-1 letters.
const std::string kLine =
    "The quick brown fox, 0123456789: jumps over the lazy dog! \xE9\xE8\xFC\xE7\xC5\xDF";

void CountGlyphs(benchmark::State& state, std::size_t glyphs) {
    state.counters["per_glyph"] = benchmark::Counter(
        static_cast<double>(glyphs),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A 32-bit memory DC with a font selected and one line drawn, so every glyph is cached.
class TextCanvas {
public:
    explicit TextCanvas(HFONT font) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
        oldBitmap = SelectObject(dc, bitmap);
        oldFont = SelectObject(dc, font);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(192, 192, 192));
        SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, 0, 0, kLine.data(), static_cast<int>(kLine.size()));
    }
    ~TextCanvas() {
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    TextCanvas(const TextCanvas&) = delete;
    TextCanvas& operator=(const TextCanvas&) = delete;
    HDC dc = nullptr;

private:
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    HGDIOBJ oldFont = nullptr;
};

HFONT DialogFont() {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void TextOutCached(benchmark::State& state) {
    TextCanvas canvas(DialogFont());
    const int glyphs = static_cast<int>(state.range(0));
    int y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextOutA(canvas.dc, 4, y, kLine.data(), glyphs));
        y = (y + 13) % (kHeight - 20);
    }
    CountGlyphs(state, static_cast<std::size_t>(glyphs));
}
BENCHMARK(TextOutCached)->ArgName("glyphs")->Arg(1)->Arg(8)->Arg(64);

void TextOutOpaque(benchmark::State& state) {
    TextCanvas canvas(DialogFont());
    SetBkMode(canvas.dc, OPAQUE);
    int y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            TextOutA(canvas.dc, 4, y, kLine.data(), static_cast<int>(kLine.size())));
        y = (y + 13) % (kHeight - 20);
    }
    CountGlyphs(state, kLine.size());
}
BENCHMARK(TextOutOpaque);

// A 32-pixel em: about eight times the pixels of the dialog font's glyphs.
void TextOutLargeFont(benchmark::State& state) {
    HFONT font = CreateFontA(-32, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0,
                             "DejaVu Sans");
    {
        TextCanvas canvas(font);
        int y = 0;
        for (auto _ : state) {
            benchmark::DoNotOptimize(
                TextOutA(canvas.dc, 0, y, kLine.data(), static_cast<int>(kLine.size())));
            y = (y + 37) % (kHeight - 40);
        }
    }
    DeleteObject(font);
    CountGlyphs(state, kLine.size());
}
BENCHMARK(TextOutLargeFont);

void DrawTextSingleLineWithMnemonic(benchmark::State& state) {
    TextCanvas canvas(DialogFont());
    const std::string text = "&" + kLine;
    RECT rect{4, 4, kWidth - 4, 40};
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawTextA(canvas.dc, text.data(), static_cast<int>(text.size()),
                                           &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER));
    CountGlyphs(state, kLine.size());
}
BENCHMARK(DrawTextSingleLineWithMnemonic);

// Four lines' worth wrapped into 200 pixels, as a message box or static text does.
void DrawTextWordBreak(benchmark::State& state) {
    TextCanvas canvas(DialogFont());
    const std::string text = kLine + " " + kLine + " " + kLine + " " + kLine;
    RECT rect{4, 4, 204, kHeight - 4};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            DrawTextA(canvas.dc, text.data(), static_cast<int>(text.size()), &rect, DT_WORDBREAK));
    CountGlyphs(state, text.size());
}
BENCHMARK(DrawTextWordBreak);

void TextExtent(benchmark::State& state) {
    TextCanvas canvas(DialogFont());
    SIZE size{};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            GetTextExtentPoint32A(canvas.dc, kLine.data(), static_cast<int>(kLine.size()), &size));
    CountGlyphs(state, kLine.size());
}
BENCHMARK(TextExtent);

// The dialog font's face, as the DC above resolves it.
platform::FontFace* DialogFace() {
    LOGFONTA logical{};
    GetObjectA(DialogFont(), sizeof logical, &logical);
    std::lock_guard guard(platform::TextLock());
    return platform::ResolveFace(logical);
}

// The glyphs of the line blended into a bare pixel array with the drawing's arithmetic: no
// handle lookup, locks, clipping or pixel format.
void BareBlendReference(benchmark::State& state) {
    platform::FontFace* face = DialogFace();
    if (!face) {
        state.SkipWithError("no font");
        return;
    }
    std::vector<const platform::Glyph*> glyphs;
    for (char c : kLine) glyphs.push_back(&face->GlyphOf(static_cast<unsigned char>(c)));
    const int ascent = face->Metrics().ascent;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight, 0xC0C0C0u);
    std::uint32_t ink = 0x000000u;
    benchmark::DoNotOptimize(ink);
    int y = 8;
    for (auto _ : state) {
        int x = 4;
        for (const platform::Glyph* glyph : glyphs) {
            const int left = x + glyph->left;
            const int top = y + ascent - glyph->top;
            for (int row = 0; row < glyph->height; ++row) {
                std::uint32_t* out =
                    pixels.data() + static_cast<std::size_t>(top + row) * kWidth + left;
                const std::uint8_t* coverage =
                    glyph->coverage.data() + static_cast<std::size_t>(row) * glyph->width;
                for (int column = 0; column < glyph->width; ++column) {
                    const std::uint32_t alpha = coverage[column];
                    if (alpha == 0) continue;
                    if (alpha == 255) {
                        out[column] = ink;
                        continue;
                    }
                    std::uint32_t mixed = 0;
                    for (int shift = 0; shift <= 16; shift += 8) {
                        const std::uint32_t under = (out[column] >> shift) & 0xFF;
                        const std::uint32_t over = (ink >> shift) & 0xFF;
                        mixed |= ((under * (255 - alpha) + over * alpha + 127) / 255) << shift;
                    }
                    out[column] = mixed;
                }
            }
            x += glyph->advance;
        }
        benchmark::ClobberMemory();
        y = 8 + (y + 13) % (kHeight - 48);
    }
    CountGlyphs(state, kLine.size());
}
BENCHMARK(BareBlendReference);

// Without the cache: each distinct character of the line rasterised by FreeType afresh (a new
// face per iteration, opened outside the timing).
void RasteriseUncached(benchmark::State& state) {
    platform::FontFace* cached = DialogFace();
    const platform::FontFile file = platform::FindFontFile(platform::FontRequest{});
    if (!cached || file.path.empty()) {
        state.SkipWithError("no font");
        return;
    }
    const std::string distinct = [] {
        std::string characters;
        for (char c : kLine)
            if (characters.find(c) == std::string::npos) characters.push_back(c);
        return characters;
    }();
    const int em = cached->Metrics().emPixels;
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        std::unique_ptr<platform::FontFace> face =
            platform::FontFace::Open(file.path, file.index, em, error);
        state.ResumeTiming();
        if (!face) {
            state.SkipWithError(error.c_str());
            break;
        }
        for (char c : distinct)
            benchmark::DoNotOptimize(&face->GlyphOf(static_cast<unsigned char>(c)));
        state.PauseTiming();
        face.reset();
        state.ResumeTiming();
    }
    CountGlyphs(state, distinct.size());
}
BENCHMARK(RasteriseUncached);

}  // namespace

int main(int argc, char** argv) {
    setenv("NIMBOLUX_BACKEND", "headless", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
