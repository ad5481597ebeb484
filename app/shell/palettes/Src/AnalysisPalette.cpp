/*
 * Shows the formula, masses, m/z, elemental analysis and isotope pattern of the front document's
 * selection, and pastes the analysis into the document. ComputeAnalysisValues turns an analyzer
 * into texts and a picture, which Values keeps in m_values until RevalidateValues drops them.
 * UpdateTicks drives this by comparing the selection's present formula with the kept one.
 * SyncControls and DrawExtra only read the kept values, so these must be computed first.
 */
#include "AnalysisPalette.h"

#include "AnalysisCommands.h"
#include "Document.h"
#include "MoleculeAnalyzer.h"
#include "NumberText.h"
#include "Page.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvViewService.h"
#include "compatTextEncoding.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace palettes {

namespace {

constexpr const char* kChemicalPastePreferences[] = {
    "pasteChemicalPropertyBoilingPoint",
    "pasteChemicalPropertyMeltingPoint",
    "pasteChemicalPropertyCriticalTemperature",
    "pasteChemicalPropertyCriticalVolume",
    "pasteChemicalPropertyCriticalPressure",
    "pasteChemicalPropertyGibbsEnergy",
    "pasteChemicalPropertyLogP",
    "pasteChemicalPropertyMR",
    "pasteChemicalPropertyHenrysLaw",
    "pasteChemicalPropertyHeatOfFormation",
    "pasteChemicalPropertyPSA",
    "pasteChemicalPropertyRUdeD",
    "pasteChemicalPropertyCMR",
};

// The six text keys with where the palette shows them.
struct AnalysisRow {
    const char* key;
    const char* label;
};
// The order matters: SyncControls gives the nth field control the value of the nth row.
constexpr AnalysisRow kRows[] = {
    {kChemicalFormulaKey, "Formula"}, {kExactMassKey, "Exact Mass"},       {kMolecularWeightKey, "Molecular Weight"},
    {kMassToChargeKey, "m/z"},        {kElementalAnalysisKey, "Analysis"},
};

constexpr int kAnalysisPasteButtonTag = 1;

// The clamp bounds the precision, and snprintf cuts a text that would not fit the buffer.
std::string FixedDecimals(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 20), value);
    return text;
}

}  // namespace

void IsotopePicture::Draw(cairo_t* cr) const
{
    cairo_save(cr);
    // The picture's own rectangle clips it, as its page would.
    cairo_rectangle(cr, 0, 0, kSide, kSide);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, baseline.x1, baseline.y1);
    cairo_line_to(cr, baseline.x2, baseline.y2);
    for (const Line& line : peaks) {
        // Peak positions are whole numbers, so the added half centres the one-unit line on a
        // column instead of straddling two.
        cairo_move_to(cr, line.x1 + 0.5, line.y1);
        cairo_line_to(cr, line.x2 + 0.5, line.y2);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

std::string AnalysisValues::Text(const std::string& key) const
{
    if (key == kChemicalFormulaPlainKey)
        return plainChemicalFormula;
    // The runs hold one Mac Roman byte each, so they are joined before conversion and their faces
    // are dropped. The size allows three UTF-8 bytes per character, the most a Mac Roman character
    // needs.
    if (key == kChemicalFormulaKey) {
        std::string text;
        if (chemicalFormula)
            for (const FormulaRun& run : *chemicalFormula)
                text += run.character;
        return compat::ConvertToUTF8(compat::kTextEncodingMacRoman, text, text.size() * 3 + 4).value_or("");
    }
    if (key == kExactMassKey)
        return exactMass;
    if (key == kMolecularWeightKey)
        return molecularWeight;
    if (key == kMassToChargeKey)
        return massToCharge;
    if (key == kElementalAnalysisKey)
        return elementalAnalysis;
    return {};
}

// Rounds before printing because printf may round an exact tie to even: 0.125 with 2 decimals
// becomes floor(12.5 + 0.5) / 100 = 0.13, where printf alone can give 0.12.
std::string FormatMass(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, 15);
    // Half up, as the number formatter rounds.
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::floor(value * scale + 0.5) / scale;
    return Internationalize(FixedDecimals(rounded, decimals), true, false, false);
}

// Rewrites each mass with the wanted decimals and leaves its bracketed part as it is. With 2
// decimals, "18.0106 (100.0%), 19.0148 (0.2%)" is cut at each closing bracket; the second piece,
// ", 19.0148 (0.2%", is read from its first digit and gives "19.01 (0.2%". Internationalize then
// has its say on the number alone.
std::string SGetMOverZ(qk::qkFormulaProperties& analyzer, int decimals)
{
    const std::string text = analyzer.GetMOverZ(15);
    std::string result;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(')', start);
        const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        const std::size_t digit = piece.find_first_of("0123456789");
        // Skips a remainder without a number, such as trailing punctuation.
        if (digit == std::string::npos)
            continue;
        result += Internationalize(FixedDecimals(std::atof(piece.c_str() + digit), decimals), true, false, false);
        if (const std::size_t open = piece.find(" ("); open != std::string::npos)
            result += piece.substr(open);
        result += "), ";
    }
    // Without its last ", ".
    if (result.size() >= 2)
        result.resize(result.size() - 2);
    return result;
}

// Relies on the map being sorted by mass, as its first and last entries serve as the range. An
// empty map gives no picture.
std::optional<IsotopePicture> MakeIsotopePicture(const qk::qkFormulaProperties::Distribution& map)
{
    if (map.empty())
        return std::nullopt;
    constexpr double minX = 0, minY = 0, maxX = IsotopePicture::kSide, maxY = IsotopePicture::kSide;
    constexpr double width = maxX - minX, height = maxY - minY;
    IsotopePicture picture;
    picture.baseline = {minX, maxY - 2, maxX, maxY - 2};
    const double smallest = map.begin()->first;
    const double largest = map.rbegin()->first;
    // Leaves a margin of 5 at both sides: masses 18, 19 and 20 land at 5, the middle and width -
    // 5. A single mass would divide by zero, so it takes scale 1 and stands at 5.
    const double scale = largest != smallest ? (width - 10) / (largest - smallest) : 1;
    double tallest = 0;
    for (const auto& [mass, abundance] : map)
        tallest = std::max(tallest, abundance);
    for (const auto& [mass, abundance] : map) {
        const double x = std::trunc(minX + 5 + (mass - smallest) * scale);
        // Lengths are relative to the tallest peak, which gets height + 2 and so runs from the
        // baseline past the top edge, where Draw clips it. Without any abundance the length is 0
        // rather than a division by zero.
        const double length = tallest > 0 ? std::trunc((height + 2) * abundance / tallest) : 0;
        picture.peaks.push_back({x, std::trunc(maxY - 2), x, std::trunc(maxY - 2 - length)});
    }
    return picture;
}

// Gives empty texts and no picture when there is no analyzer, nothing computable or no formula.
// The computed flag is set before those early returns, so an empty result is kept as well and
// Values does not ask again on each call.
AnalysisValues ComputeAnalysisValues(qk::qkFormulaProperties* analyzer, bool computable, int decimals)
{
    AnalysisValues values;
    values.computed = true;
    if (!analyzer || !computable)
        return values;
    std::vector<unsigned char> faces;
    const std::string formula = analyzer->GetFormula(&faces);
    if (formula.empty())
        return values;
    values.plainChemicalFormula =
        compat::ConvertToUTF8(compat::kTextEncodingMacRoman, formula, formula.size() * 3 + 4).value_or("");
    if (values.plainChemicalFormula.empty())
        return values;
    std::vector<FormulaRun> runs;
    // The faces may be fewer than the characters; those left over get face 0.
    for (std::size_t i = 0; i < formula.size(); ++i)
        runs.push_back({formula[i], i < faces.size() ? faces[i] : static_cast<unsigned char>(0)});
    values.chemicalFormula = std::move(runs);
    values.exactMass = FormatMass(analyzer->GetExactMass().GetValue(), decimals);
    values.molecularWeight = FormatMass(analyzer->GetMolWeight().GetValue(), decimals);
    values.elementalAnalysis = analyzer->GetAnalysis();
    values.massToCharge = SGetMOverZ(*analyzer, decimals);
    // One unit of the last decimal shown: 2 decimals give 0.01, and 0 or fewer give 1.
    const double resolution = decimals > 0 ? 1 / std::pow(10.0, decimals) : 1;
    values.massToChargeImage = MakeIsotopePicture(analyzer->GetMWMap(resolution));
    return values;
}

// ---- controller ----------------------------------------------------------------------------------

AnalysisToolbarMac::AnalysisToolbarMac(NativePaletteModel* model)
    : PaletteController(model)
    , m_source([]() -> std::optional<Source> {
        // Looked up afresh on each call, so the controller keeps no analyzer pointer that could
        // outlive its document. An analyzer in error is still handed over, but marked as not
        // computable.
        const ZvSelection* selection = Selection();
        if (!selection)
            return std::nullopt;
        auto& analyzer = const_cast<MoleculeAnalyzer&>(selection->GetAnalyzerNoQuery());
        return Source{&analyzer, !analyzer.inError};
    })
{
}

// A lasso counts only while it has a page; otherwise the whole document is analysed. Null means
// there is no front document.
const ZvSelection* AnalysisToolbarMac::Selection()
{
    Document* document = ZvServices::View()->FrontDocument();
    if (!document)
        return nullptr;
    if (ZvLassoedOnly* lassoed = document->LassoedOnly(); lassoed && lassoed->GetPageOfLasso())
        return lassoed;
    return document->AllObjects();
}

// Must convert the formula just as ComputeAnalysisValues does, since UpdateTicks compares the two
// texts; a difference in conversion would cause a recomputation on every tick.
std::string AnalysisToolbarMac::CurrentFormulaText() const
{
    const std::optional<Source> source = m_source();
    if (!source || !source->analyzer || !source->computable)
        return {};
    const std::string& formula = source->analyzer->GetFormula();
    return compat::ConvertToUTF8(compat::kTextEncodingMacRoman, formula, formula.size() * 3 + 4).value_or("");
}

// Computes at most once until m_values is reset. The decimals preference is read only at that
// moment.
const AnalysisValues& AnalysisToolbarMac::Values()
{
    if (m_values.computed)
        return m_values;
    const int decimals = ZvServices::Preferences()->GetPrefInteger("analyzeDecimals");
    const std::optional<Source> source = m_source();
    m_values = source ? ComputeAnalysisValues(source->analyzer, source->computable, decimals)
                      : ComputeAnalysisValues(nullptr, false, decimals);
    return m_values;
}

// One preference switched on is enough.
bool AnalysisToolbarMac::CanPaste()
{
    for (const char* key : kChemicalPastePreferences)
        if (ZvServices::Preferences()->GetPrefBool(key))
            return true;
    return false;
}

// Reads the kept values without computing, so it is false until Values has produced an exact mass.
bool AnalysisToolbarMac::EnablePaste() { return CanPaste() && !m_values.exactMass.empty(); }

// Checks everything again because the button's state dates from the last SyncControls; the
// selection, its page or the document's writability may have changed since.
void AnalysisToolbarMac::Paste()
{
    if (!CanPaste())
        return;
    const ZvSelection* selection = Selection();
    if (!selection || !selection->GetPage())
        return;
    Document* document = selection->GetPage()->GetDocument();
    if (!document || !document->Writable())
        return;
    SPasteAnalysisPropertiesForSelection(selection);
}

void AnalysisToolbarMac::RevalidateValues()
{
    ++m_revalidations;
    // The reset clears the computed flag; without it Values would return the old result.
    m_values = AnalysisValues{};
    Values();
    SyncControls();
}

std::string AnalysisToolbarMac::ValueForKeyPath(const std::string& path)
{
    if (path == "enablePaste")
        return EnablePaste() ? "1" : "0";
    // Drops the seven characters of the prefix, so the rest is one of the keys Text knows; an
    // unknown key gives an empty text.
    if (path.rfind("values.", 0) == 0)
        return Values().Text(path.substr(7));
    return {};
}

void AnalysisToolbarMac::UpdateTicks()
{
    const std::string current = CurrentFormulaText();
    const std::string& cached = m_values.plainChemicalFormula;
    // True exactly when the two texts differ, including a formula that appears or vanishes. A new
    // selection with the same formula therefore keeps the values.
    if ((!current.empty() && cached.empty()) || (!current.empty() && current != cached) ||
        (current.empty() && !cached.empty()))
        RevalidateValues();
}

// The values come first because SyncControls only copies them. Five rows at a step of 22 move top
// from 6 to 116, which puts the paste button at 146 to 168.
void AnalysisToolbarMac::AwakeFromNib()
{
    Values();
    int top = 6;
    for (const AnalysisRow& row : kRows) {
        PaletteControl label;
        label.kind = PaletteControl::kLabel;
        label.frame = {static_cast<std::int16_t>(top), 6, static_cast<std::int16_t>(top + 18), 112};
        label.title = row.label;
        label.tag = -1;
        PaletteControl field;
        field.kind = PaletteControl::kField;
        field.frame = {static_cast<std::int16_t>(top), 114, static_cast<std::int16_t>(top + 18), 294};
        field.title = row.key;  // replaced by SyncControls
        m_controls.push_back(label);
        m_controls.push_back(field);
        top += 22;
    }
    PaletteControl paste;
    paste.tag = kAnalysisPasteButtonTag;
    paste.frame = {static_cast<std::int16_t>(top + 30), 200, static_cast<std::int16_t>(top + 52), 294};
    paste.title = "Paste";
    paste.action = [this](PaletteControl&) { Paste(); };
    m_controls.push_back(paste);
    SyncControls();
}

// Fields are matched by their order in m_controls, so a further field placed among them would
// shift the texts. It redraws only while a window exists.
void AnalysisToolbarMac::SyncControls()
{
    std::size_t row = 0;
    for (PaletteControl& control : m_controls) {
        if (control.kind == PaletteControl::kField && row < std::size(kRows))
            control.title = m_values.Text(kRows[row++].key);
        if (control.tag == kAnalysisPasteButtonTag)
            control.enabled = EnablePaste();
    }
    if (Window())
        Redraw();
}

void AnalysisToolbarMac::DrawExtra(cairo_t* cr)
{
    if (!m_values.massToChargeImage)
        return;
    cairo_save(cr);
    // The offset is set before scaling, so it counts in window units: 118 lies just below the last
    // row, which ends at 112. The scale then brings the picture from kSide to kShownSide.
    cairo_translate(cr, 6, 118);
    const double s = IsotopePicture::kShownSide / IsotopePicture::kSide;
    cairo_scale(cr, s, s);
    m_values.massToChargeImage->Draw(cr);
    cairo_restore(cr);
}

}  // namespace palettes
