// IFSFractal: an Iterated Function System with its rules, the range of the plane to show, the
// escape limit and its colours; the chaos game that samples it, the fitting of the range, random
// generation and the description text format. Also the colour-system and keyword name tables.
#ifndef NIMBOLUX_IFS_IFS_H
#define NIMBOLUX_IFS_IFS_H

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>

#include "IFS/IFSNameTable.h"
#include "IFS/IFSRULE.h"
#include "IFS/IFSRuleTable.h"
#include "foundation/Error.h"

enum IFSColourSystem : std::int32_t {
    Solid = 0,
    Shade = 1,
    Intensity = 2,
};

// The line keywords of the description format.
enum IFSKeyword : std::int32_t {
    ColourSystem = 0,
    SolidColour = 1,
    Range = 2,
    Rule = 3,
};

// "Solid", "Shade", "Intensity".
extern constinit const IFSNameTable<IFSColourSystem> colourSystemNames;
// "ColourSystem", "SolidColour", "Range", "Rule".
extern constinit const IFSNameTable<IFSKeyword> keywordNames;

struct IFSPoint {
    double x, y;
};

// Components 0 to 255.
struct IFSColour {
    std::int32_t red, green, blue;
};

class IFSFractal {
public:
    explicit IFSFractal(std::int32_t warmUp_ = 20) : warmUp(warmUp_) {}
    IFSFractal(const IFSFractal& other);
    // Deep copy of the rules and every other field; self-assignment changes nothing.
    IFSFractal& operator=(const IFSFractal& other);
    virtual ~IFSFractal() = default;

    // Appends a copy of the rule; totalWeight grows by its weight. Each call copies the rules
    // before it: ReplaceRules sets many at once.
    void AddRule(const IFSRule& rule);
    // Replaces the rules by a copy of `count` rules and sums their weights in order.
    void ReplaceRules(const IFSRule* newRules, std::int32_t count);

    // Replaces this IFS by a random one: minRules to maxRules - 1 rules (exactly minRules when
    // the two are equal) of one rule system, coefficients uniform in [-1, 1], weight 1, and
    // random colours no darker than minIntensity.
    void GenerateRandom(std::int32_t ruleSystem, std::int32_t minRules, std::int32_t maxRules,
                        std::int32_t minIntensity, std::int32_t colourSystem);
    // A random colour whose components sum to at least minIntensity (after at most 1001 tries).
    static void RandomColour(std::int32_t minIntensity, std::int32_t& red, std::int32_t& green,
                             std::int32_t& blue);

    // One draw; the rule whose share of totalWeight the draw falls into.
    IFSRule& ChooseRule();
    // Pins v to [-limit, limit]; returns whether it had escaped. NaN counts as escaped (to
    // -limit), so no point leaves the chaos game without finite coordinates.
    bool ClampToLimit(double& v) const { return PinToLimit(v, limit); }
    static bool PinToLimit(double& v, double limit_) {
        if (!(v >= -limit_)) {
            v = -limit_;
            return true;
        }
        if (v > limit_) {
            v = limit_;
            return true;
        }
        return false;
    }
    // One batch of the chaos game: count points of an orbit from a random start after warmUp
    // discarded steps; colours (may be null) receive the points' colours.
    void Iterate(std::int32_t count, IFSPoint* points, IFSColour* colours);
    // The same batch drawn from the caller's generator state instead of the process-wide one.
    // It reads the rule table made by the other Iterate or PrepareRuleTable and makes none, so
    // threads may share the IFS; without a table for the rules as they are it computes each
    // choice (the same rules, more slowly).
    void Iterate(std::int32_t count, IFSPoint* points, IFSColour* colours,
                 std::uint32_t& randomState) const;
    // Iterate with each colour packed as red | green << 8 | blue << 16 (a COLORREF's layout).
    void IterateRgb(std::int32_t count, IFSPoint* points, std::uint32_t* colours);
    void IterateRgb(std::int32_t count, IFSPoint* points, std::uint32_t* colours,
                    std::uint32_t& randomState) const;
    // Makes the rule table for the rules and weights as they are now, unless it is made.
    void PrepareRuleTable();
    // Sets the range to the bounding box of `samples` sampled points.
    void FitRange(std::int32_t samples);
    // Zooms the range log-uniformly between the scales and shifts it at random by up to
    // `centring` times its half size.
    void ScaleAndCentre(double centring, double minScale, double maxScale);

    // The description text format. A failed read leaves this object untouched. The reader holds
    // no more than these, far beyond any description written by hand or by the engine, so a
    // device or an endless stream is refused instead of filling the memory.
    static constexpr std::int64_t kDescriptionMostBytes = 16 * 1024 * 1024;
    static constexpr std::int64_t kDescriptionMostLineBytes = 64 * 1024;
    static constexpr std::int64_t kDescriptionMostRules = 65536;
    // A failed read gives in `failedLine` (when asked for) the line it stopped at, counted from
    // 1, or 0 when the failure concerns the input as a whole (a file that cannot be opened or
    // read, or one too large); "Error reading file" then carries the system's reason.
    Error ReadDescription(const char* fileName, std::int64_t* failedLine = nullptr);
    Error ReadDescription(std::istream& in, std::int64_t* failedLine = nullptr);
    Error WriteDescription(const char* fileName) const;
    // The same lines into a stream (each ended by "\n"); fails when the stream is not good
    // after them.
    Error WriteDescription(std::ostream& out) const;

    std::int32_t ruleCount = 0;
    std::unique_ptr<IFSRule[]> rules;
    double totalWeight = 0.0;
    std::int32_t warmUp = 20;
    double xMin = -1.0, yMin = -1.0, xMax = 1.0, yMax = 1.0;
    double limit = 10000.0;
    IFSColourSystem colourSystem = Solid;
    IFSColour solidColour = {255, 255, 255};

protected:
    // Iterate's batch with the colours stored as IFSColour or packed (IterateRgb), choosing the
    // rules by `table`, which the caller has checked against the rules, or without one.
    template <typename Out>
    void IterateInto(std::int32_t count, IFSPoint* points, Out* colours, std::uint32_t& state,
                     const IFSRuleTable* table) const;
    // The rule table when it still matches the rules, else null.
    const IFSRuleTable* MatchingRuleTable() const;

    // The rule choice by table (IFSRuleTable) for the weights it was made for; shared by copies.
    std::shared_ptr<const IFSRuleTable> ruleTable;

    // Whether every name the description needs exists; the lines of the description.
    bool Writable() const;
    void WriteLines(std::ostream& out) const;
};

#endif
