#pragma once
// The analysis palette: formula (with its character faces), exact mass, molecular weight, m/z
// peaks, elemental analysis and a small stick picture of the isotope pattern of the front
// document's selection (the whole drawing when nothing is selected), and a button that pastes the
// analysis as a property text. The values are computed once and kept until the plain formula
// text changes.

#include "NativePalettes.h"

#include "qkFormulaProperties.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class ZvSelection;

namespace palettes {

inline constexpr const char* kChemicalFormulaPlainKey = "plainChemicalFormula";
inline constexpr const char* kChemicalFormulaKey = "chemicalFormula";
inline constexpr const char* kExactMassKey = "exactMass";
inline constexpr const char* kMolecularWeightKey = "molecularWeight";
inline constexpr const char* kMassToChargeKey = "massToCharge";
inline constexpr const char* kElementalAnalysisKey = "elementalAnalysis";
inline constexpr const char* kMassChargeImageKey = "massToChargeImage";

// The isotope pattern picture: a 34 by 34 point drawing (y down) of a baseline and one vertical
// line per peak, shown at 48 by 48 points.
struct IsotopePicture {
    struct Line {
        double x1, y1, x2, y2;
        friend bool operator==(const Line&, const Line&) = default;
    };
    static constexpr double kSide = 34;
    static constexpr double kShownSide = 48;
    Line baseline{};
    std::vector<Line> peaks;
    // Draws it into a context whose user space is the 34-point square.
    void Draw(cairo_t* cr) const;
};

// One character of the formula with its face byte (bold, italic, subscript, superscript ...).
struct FormulaRun {
    char character = 0;
    unsigned char face = 0;
    friend bool operator==(const FormulaRun&, const FormulaRun&) = default;
};

// What the palette shows. Not computed: nothing asked yet; computed with empty texts: nothing to
// show.
struct AnalysisValues {
    bool computed = false;
    std::string plainChemicalFormula;  // UTF-8
    std::optional<std::vector<FormulaRun>> chemicalFormula;
    std::string exactMass;
    std::string molecularWeight;
    std::string massToCharge;
    std::string elementalAnalysis;
    std::optional<IsotopePicture> massToChargeImage;
    // The text of one of the six text keys; "" for any other key.
    std::string Text(const std::string& key) const;
};

// The analyzer's m/z text with each peak's mass written again with `decimals` fraction digits in
// the locale's form, the percentages as the analyzer wrote them.
std::string SGetMOverZ(qk::qkFormulaProperties& analyzer, int decimals);
// The picture of the isotope map at the palette's resolution; none for an empty map.
std::optional<IsotopePicture> MakeIsotopePicture(const qk::qkFormulaProperties::Distribution& map);
// The values of an analyzer (none: no selection); not computable leaves every text empty.
AnalysisValues ComputeAnalysisValues(qk::qkFormulaProperties* analyzer, bool computable, int decimals);
// A number with exactly `decimals` fraction digits, rounded half up, in the locale's form.
std::string FormatMass(double value, int decimals);

class AnalysisToolbarMac : public PaletteController {
public:
    // The analyzer of what is analysed and whether its formula is computable; none without a
    // selection. By default the analyzer without query interpretation of Selection().
    struct Source {
        qk::qkFormulaProperties* analyzer = nullptr;
        bool computable = false;
    };
    using SourceFunction = std::function<std::optional<Source>()>;

    explicit AnalysisToolbarMac(NativePaletteModel* model);

    compat::Rect ContentSize() const override { return {0, 0, 176, 300}; }
    std::string WindowTitle() const override { return "Analysis"; }
    void AwakeFromNib() override;
    void UpdateTicks() override;

    // The selection analysed: none without a front document; the lassoed objects when something
    // is lassoed; else all objects.
    static const ZvSelection* Selection();
    // The cached values, computed first when none are cached.
    const AnalysisValues& Values();
    bool EnablePaste();
    // Some chemical-property paste preference is on.
    static bool CanPaste();
    void Paste();
    // Drops the cached values and computes them again.
    void RevalidateValues();
    // The values key path ("values.<key>") or "enablePaste".
    std::string ValueForKeyPath(const std::string& path);
    int Revalidations() const { return m_revalidations; }
    void SetSourceForTesting(SourceFunction source) { m_source = std::move(source); }

protected:
    void DrawExtra(cairo_t* cr) override;

private:
    void SyncControls();

    std::string CurrentFormulaText() const;

    SourceFunction m_source;
    AnalysisValues m_values;
    int m_revalidations = 0;
};

}  // namespace palettes
