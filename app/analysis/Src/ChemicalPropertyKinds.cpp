/*
 * Computes the text of each chemical property kind from the molecule analyzer, the naming engine,
 * the property engine's report or a separate calculator. PropertyImpls holds one object per kind
 * and hands it out by kind. UpdatePropertyValue receives a seed value and either replaces its text
 * through Store or returns and leaves the seed as it came, for instance when the selection or
 * analyzer it needs is null. The kinds read from the report look for a labelled number with
 * GetChemPropertyString and, if none is found, for a stated reason with
 * GetChemPropertyMissingReason.
 */
#include "ChemicalPropertyKinds.h"

#include "AbtBridge.h"
#include "AtomBondTable.h"
#include "Document.h"
#include "MoleculeAnalyzer.h"
#include "NumberText.h"
#include "Page.h"
#include "StructureToNameFrontEnd.h"
#include "ZvAnalysisService.h"
#include "ZvDialogService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include "ZVXDrawingSettings.h"

#include "qkStringUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

// Shared base: the kind is a template argument, the label comes from the constructor, and
// availability follows ChemicalPropertyImpl unless a subclass overrides it.
template <ZVXChemicalPropertyType Kind>
class KindOf : public ChemicalPropertyImpl {
public:
    using ChemicalPropertyImpl::ChemicalPropertyImpl;
    ZVXChemicalPropertyType GetPropertyType() const override { return Kind; }
    std::string GetPropertyDisplayLabel() const override { return m_label; }

protected:
    // The value keeps the seed's runs; its text is the one computed.
    void Store(PropertyText& value, std::string text)
    {
        // The copy has to come before the move below, which gives the string's content away. The
        // value and m_value then hold the same text.
        value.text = text;
        m_value = std::move(text);
    }
};

// Keeps the preference within 0 to 8: a setting of 12 becomes 8, and -3 becomes 0.
int AnalyzeDecimals() { return std::clamp(ZvServices::Preferences()->GetPrefInteger("analyzeDecimals"), 0, 8); }

// A basis with labels the analyzer could not total has no formula, masses or analysis.
bool Indeterminate(const MoleculeAnalyzer* analyzer)
{
    // A null analyzer counts as indeterminate too, so callers can use m_analyzer directly once
    // this has returned false.
    return analyzer == nullptr || !analyzer->GetLabelCounts().empty();
}

class ZVPropertyUnspecified : public KindOf<kPropertyUnspecified> {
public:
    ZVPropertyUnspecified()
        : KindOf("Unspecified Property: ")
    {
    }
    // Not offered to the user; the object serves as the answer of PropertyImpls::Get for kinds it
    // does not know.
    bool IsAvailable() const override { return false; }
};

class ZVStructureName : public KindOf<kPropertyName> {
public:
    ZVStructureName()
        : KindOf("")
    {
    }
    bool IsAvailable() const override { return ZvServices::Analysis()->IsStructToNameAvailable(); }
    void UpdatePropertyValue(PropertyText& value) override
    {
        // A partial fragment gets no name. The value is left as it was, not set to the failure
        // sentence below.
        if (m_selection == nullptr || !m_selection->RefreshCachedPartialFragments().empty())
            return;
        // The engine's styled name keeps its italics, scripts and Greek letters.
        PropertyText named = value;
        // Cleared so that an empty text afterwards means no name came; that is the only test made.
        // As the engine writes into a copy, the value keeps its own styles on failure.
        named.text.clear();
        GetNameFromStructure(*m_selection, named);
        if (named.text.empty()) {
            Store(value, "A name could not be generated for this structure.");
            return;
        }
        value.styles = named.styles;
        Store(value, named.text);
    }
};

class ZVChemicalFormula : public KindOf<kPropertyFormula> {
public:
    ZVChemicalFormula()
        : KindOf("Chemical Formula: ")
    {
    }
    void UpdatePropertyValue(PropertyText& value) override
    {
        if (Indeterminate(m_analyzer))
            return;
        std::vector<unsigned char> codes;
        const std::string formula = m_analyzer->GetFormula(&codes);
        // The first run of the seed supplies everything but start and face for all characters, so
        // it has to be read before the runs are cleared. A seed without runs falls back to the
        // document's caption style.
        CaptionStyleElement base = value.styles.empty() ? DocumentCaptionStyle() : value.styles.front();
        value.styles.clear();
        for (std::size_t i = 0; i < formula.size(); ++i) {
            CaptionStyleElement run = base;
            run.start = static_cast<std::int16_t>(i);
            // The codes may be fewer than the characters; a missing one counts as 0 and takes the
            // last branch.
            const unsigned char code = i < codes.size() ? codes[i] : 0;
            // The mask clears the bits 32 and 64. With base.face 1, a code with 64 gives 65, one
            // with 32 gives 33 and any other gives 97. With base.face 33, a code with 32 gives 96
            // instead. If a code has both bits, 64 wins.
            const auto plain = static_cast<std::int16_t>(base.face & ~96);
            if (code & 64)
                run.face = static_cast<std::int16_t>(plain | 64);
            else if (code & 32)
                run.face = (base.face & 32) ? std::int16_t(96) : static_cast<std::int16_t>(plain | 32);
            else
                run.face = static_cast<std::int16_t>(base.face | 96);
            // One run is stored per character, even where neighbours have the same face.
            value.styles.push_back(run);
        }
        Store(value, formula);
    }

private:
    CaptionStyleElement DocumentCaptionStyle() const
    {
        return ::DocumentCaptionStyle(m_selection != nullptr ? m_selection->GetPage() : nullptr);
    }
};

template <ZVXChemicalPropertyType Kind>
class MassKind : public KindOf<Kind> {
public:
    using KindOf<Kind>::KindOf;
    void UpdatePropertyValue(PropertyText& value) override
    {
        // The this-> is needed because the base depends on the template argument, and the compiler
        // does not look for plain names there.
        if (Indeterminate(this->m_analyzer))
            return;
        // The choice depends on the template argument alone: ZVExactMass reads the exact mass,
        // ZVMolWeight the molecular weight. Both are formatted with the same number of decimals.
        const double mass = Kind == kPropertyExactMass ? this->m_analyzer->GetExactMass().GetValue()
                                                       : this->m_analyzer->GetMolWeight().GetValue();
        this->Store(value, FormatFloatingPoint(static_cast<char>(AnalyzeDecimals()), mass, true));
    }
};

class ZVExactMass : public MassKind<kPropertyExactMass> {
public:
    ZVExactMass()
        : MassKind("Exact Mass: ")
    {
    }
};

class ZVMolWeight : public MassKind<kPropertyMolWeight> {
public:
    ZVMolWeight()
        : MassKind("Molecular Weight: ")
    {
    }
};

class ZVPropertyMOverZ : public KindOf<kPropertyMOverZ> {
public:
    ZVPropertyMOverZ()
        : KindOf("m/z: ")
    {
    }
    void UpdatePropertyValue(PropertyText& value) override
    {
        // The analyzer builds this text itself and is given the same number of decimals as the
        // masses use.
        if (!Indeterminate(m_analyzer))
            Store(value, m_analyzer->GetMOverZ(AnalyzeDecimals()));
    }
};

class ZVElementalAnalysis : public KindOf<kPropertyAnalysis> {
public:
    ZVElementalAnalysis()
        : KindOf("Elemental Analysis: ")
    {
    }
    void UpdatePropertyValue(PropertyText& value) override
    {
        if (!Indeterminate(m_analyzer))
            Store(value, m_analyzer->GetAnalysis());
    }
};

// The kinds read from the property engine's report; offered only while the engine is installed.
template <ZVXChemicalPropertyType Kind>
class EngineKind : public KindOf<Kind> {
public:
    using KindOf<Kind>::KindOf;
    bool IsAvailable() const override { return ZvServices::Dialogs()->IsPropertyEngineAvailable(); }
    void UpdatePropertyValue(PropertyText& value) override
    {
        // Store runs even when the number and the reason are both missing, so an old value does
        // not survive an update.
        std::string text = GetChemPropertyString(this->m_report, Kind);
        // A method that failed says so rather than leaving the line blank.
        if (text.empty())
            text = GetChemPropertyMissingReason(this->m_report, Kind);
        this->Store(value, std::move(text));
    }
};

// The classes made here differ only in kind and label. A new one also needs a row in
// GetPropertyReportKey and an entry in LoadImpls.
#define ENGINE_KIND(Class, Kind, Label)                                                                                \
    class Class : public EngineKind<Kind> {                                                                            \
    public:                                                                                                            \
        Class()                                                                                                        \
            : EngineKind(Label)                                                                                        \
        {                                                                                                              \
        }                                                                                                              \
    };
ENGINE_KIND(ZVPropertyBoilingPoint, kPropertyBoilingPoint, "Boiling Point: ")
ENGINE_KIND(ZVPropertyMeltingPoint, kPropertyMeltingPoint, "Melting Point: ")
ENGINE_KIND(ZVPropertyCriticalTemp, kPropertyCriticalTemp, "Critical Temp: ")
ENGINE_KIND(ZVPropertyCriticalPressure, kPropertyCriticalPressure, "Critical Pres: ")
ENGINE_KIND(ZVPropertyCriticalVolume, kPropertyCriticalVolume, "Critical Vol: ")
ENGINE_KIND(ZVPropertyGibbsEnergy, kPropertyGibbsEnergy, "Gibbs Energy: ")
ENGINE_KIND(ZVPropertyLogP, kPropertyLogP, "Log P: ")
ENGINE_KIND(ZVPropertyMR, kPropertyMR, "MR: ")
ENGINE_KIND(ZVPropertyHenrysLaw, kPropertyHenrysLaw, "Henry's Law: ")
ENGINE_KIND(ZVPropertyHeatOfForm, kPropertyHeatOfForm, "Heat of Form: ")
#undef ENGINE_KIND

class ZVPropertytPSA : public KindOf<kPropertytPSA> {
public:
    ZVPropertytPSA()
        : KindOf("tPSA: ")
    {
    }
    void UpdatePropertyValue(PropertyText& value) override
    {
        if (m_selection == nullptr)
            return;
        // Store is the last step of the block, so anything thrown on the way leaves the value as
        // it was passed in. The two named exceptions have to be caught before the catch-all, which
        // would swallow them.
        try {
            const DerivedAtomBondTable derived(*m_selection,
                                               kAbtExpandLabels | kAbtAromaticAsDouble | kAbtHydrogenDotAtoms);
            // No atoms means no calculation: the value stays as it is, where a result of zero
            // would look like a real one.
            if (derived.table.atoms.empty())
                return;
            // A large structure must not hold the editor up.
            Store(value, qk::NumToStr(TopologicalPolarSurfaceArea(derived.table, 300)));
        } catch (const MissingService&) {
            throw;  // a part that is not built is named, not shown as an empty value
        } catch (const NotBuilt&) {
            throw;
        } catch (...) {
            // Any other failure, the time limit included, leaves the value empty.
        }
    }
};

template <ZVXChemicalPropertyType Kind>
class LogPEngineKind : public KindOf<Kind> {
public:
    using KindOf<Kind>::KindOf;
    bool IsAvailable() const override { return ZvServices::Dialogs()->IsFragmentLogPAvailable(); }
    void UpdatePropertyValue(PropertyText& value) override
    {
        // One calculator serves both kinds, and the flag that tells them apart is true only for
        // kPropertyCMR.
        if (this->m_selection != nullptr)
            this->Store(value, ZvServices::Dialogs()->CalculateRUdeD(*this->m_selection, Kind == kPropertyCMR));
    }
};

class ZVPropertyRUdeD : public LogPEngineKind<kPropertyRUdeD> {
public:
    ZVPropertyRUdeD()
        : LogPEngineKind("RUdeD: ")
    {
    }
};

class ZVPropertyCMR : public LogPEngineKind<kPropertyCMR> {
public:
    ZVPropertyCMR()
        : LogPEngineKind("CMR: ")
    {
    }
};

// Their calculators give nothing: the line shows its label alone.
class ZVPropertyLogS : public KindOf<kPropertyLogS> {
public:
    ZVPropertyLogS()
        : KindOf("LogS: ")
    {
    }
    void UpdatePropertyValue(PropertyText& value) override { Store(value, ""); }
};

class ZVPropertyPKa : public KindOf<kPropertyPKa> {
public:
    ZVPropertyPKa()
        : KindOf("PKa: ")
    {
    }
    void UpdatePropertyValue(PropertyText& value) override { Store(value, ""); }
};

// The engine's section titles of the families it reports even when their methods fail.
const char* MethodSectionTitle(ZVXChemicalPropertyType kind)
{
    // Only these three kinds have a section title. For the others the null makes
    // GetChemPropertyMissingReason return an empty string, so their lines get no reason.
    switch (kind) {
    case kPropertyLogP:
        return "Estimation of logarithm of Partition Coefficient";
    case kPropertyMR:
        return "Estimation of Molar Refractivity";
    case kPropertyHenrysLaw:
        return "Estimation of Henry's Constant (H)";
    default:
        return nullptr;
    }
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

CaptionStyleElement DocumentCaptionStyle(const Page* page)
{
    // Without a page the default-constructed style goes back; without a document only the colour
    // keeps its default.
    CaptionStyleElement run;
    if (page == nullptr)
        return run;
    run.font = static_cast<std::int16_t>(page->GetDrawSetting(kZVXProp_CaptionStyleFont).AsInt());
    run.face = static_cast<std::int16_t>(page->GetDrawSetting(kZVXProp_CaptionStyleFace).AsInt());
    run.size = page->GetDrawSetting(kZVXProp_CaptionStyleSize).AsDouble();
    if (const Document* document = page->GetDocument())
        run.color = document->GetForegroundColor();
    return run;
}

const PropertyReportKey* GetPropertyReportKey(ZVXChemicalPropertyType kind)
{
    // The rows follow the kinds from kPropertyBoilingPoint to kPropertyHeatOfForm, because the
    // lookup goes by position; a kind added in between needs its row at the same place. The middle
    // field counts the matches to skip, so 1 takes the second boiling point label in the report.
    static const PropertyReportKey keys[] = {
        {"Normal Boiling Point [p=1atm]:", 1, " [K]"},
        {"Freezing Point [p=1atm]:", 0, " [K]"},
        {"Critical Temperature:", 0, " [K]"},
        {"Critical Pressure:", 0, " [Bar]"},
        {"Critical Volume:", 0, " [cm3/mol]"},
        {"Gibbs Energy [T=298.15K, p=1atm]:", 0, " [kJ/mol]"},
        {"Log(p)........:", 0, ""},
        {"MR............:", 0, " [cm3/mol]"},
        {"method: H =", 0, ""},
        {"Heat of Formation [T=298.15K, p=1atm]:", 0, " [kJ/mol]"},
    };
    if (kind < kPropertyBoilingPoint || kind > kPropertyHeatOfForm)
        return nullptr;
    // The range check above keeps this index within the ten rows. kPropertyCriticalTemp, two after
    // the first kind, gives row 2.
    return &keys[kind - kPropertyBoilingPoint];
}

void CheckForValue(const std::string& text, std::string& output, const std::string& label, int occurrence)
{
    std::size_t at = text.find(label);
    // With occurrence 0 the first match is used, with 1 the loop moves on once to the second. If
    // the text has fewer matches, the position becomes npos and output is not touched.
    for (; occurrence > 0 && at != std::string::npos; --occurrence)
        at = text.find(label, at + 1);
    // An output that already has text is kept, so several labels can be tried in turn and the
    // first value found stays.
    if (occurrence > 0 || at == std::string::npos || !output.empty())
        return;
    std::size_t i = at + label.size();
    while (i < text.size() && text[i] == ' ')
        ++i;
    // Only a number on the label's own line counts: strtod would skip a line end to the next one.
    const char first = i < text.size() ? text[i] : '\0';
    const bool startsNumber =
        std::isdigit(static_cast<unsigned char>(first)) || first == '-' || first == '+' || first == '.';
    const char* start = text.c_str() + i;
    char* end = nullptr;
    double number = 0;
    if (startsNumber) {
        // The report is the engine's own text, always with '.' as its point.
        qk::qkPushNumericLocale c("C");
        number = std::strtod(start, &end);
    }
    // This also refuses a sign without digits, where strtod leaves end at start, and a number such
    // as 1e999, which overflows to infinity.
    if (!startsNumber || end == start || !std::isfinite(number)) {
        output.clear();
        return;
    }
    // Formatting happens after the C locale has been released at the end of its block, so only the
    // parsing depends on it.
    output = FormatFloatingPoint(2, number, false);
}

std::string GetChemPropertyString(const std::string& report, ZVXChemicalPropertyType kind)
{
    const PropertyReportKey* key = GetPropertyReportKey(kind);
    // The first line of the report has to contain a colon. A report that opens with a line without
    // one is refused as a whole, even if the wanted label follows further down.
    if (key == nullptr || report.empty() || report.substr(0, report.find('\n')).find(':') == std::string::npos)
        return {};
    std::string value;
    CheckForValue(report, value, key->key, key->occurrence);
    // The unit is added only to a value that was found, so that empty still means no value and
    // EngineKind goes on to look for a reason.
    return value.empty() ? value : value + key->unit;
}

std::string GetChemPropertyMissingReason(const std::string& report, ZVXChemicalPropertyType kind)
{
    // The engine's own words for a method that gives no value.
    static const char* const reasons[] = {
        "Missing fragment.",
        "Radicals are not allowed for predictive methods.",
        "The Method is not usable for this type of molecule",
    };
    const char* title = MethodSectionTitle(kind);
    // The position npos covers both a kind without a title and a title that is not in the report.
    const std::size_t at = title != nullptr ? report.find(title) : std::string::npos;
    if (at == std::string::npos)
        return {};
    // The title stands between two rows of stars; the section runs to the next row of stars.
    const std::size_t opened = report.find("*****", at);
    if (opened == std::string::npos)
        return {};
    std::size_t begin = opened;
    while (begin < report.size() && !IsLineEnd(report[begin]))
        ++begin;
    // The search starts past the line with the first stars, or it would find the same row again. A
    // last section without a closing row runs to the end of the report, since min turns npos into
    // its size.
    const std::size_t end = std::min(report.find("*****", begin), report.size());
    // Starting from the section's end makes its limit part of the comparison. With a section from
    // 120 to 300 and reasons at 250, 180 and 350, the one at 180 wins, and the one at 350 is out
    // of reach.
    std::size_t first = end;
    const char* found = nullptr;
    for (const char* reason : reasons)
        if (const std::size_t where = report.find(reason, begin); where < first) {
            first = where;
            found = reason;
        }
    return found != nullptr ? found : std::string();
}

void PropertyImpls::LoadImpls()
{
    // A second call returns at once, so pointers already handed out by Get stay valid.
    if (!m_impls.empty())
        return;
    std::unique_ptr<ChemicalPropertyImpl> made[] = {
        std::make_unique<ZVPropertyUnspecified>(),
        std::make_unique<ZVStructureName>(),
        std::make_unique<ZVChemicalFormula>(),
        std::make_unique<ZVExactMass>(),
        std::make_unique<ZVMolWeight>(),
        std::make_unique<ZVPropertyMOverZ>(),
        std::make_unique<ZVElementalAnalysis>(),
        std::make_unique<ZVPropertyBoilingPoint>(),
        std::make_unique<ZVPropertyMeltingPoint>(),
        std::make_unique<ZVPropertyCriticalTemp>(),
        std::make_unique<ZVPropertyCriticalPressure>(),
        std::make_unique<ZVPropertyCriticalVolume>(),
        std::make_unique<ZVPropertyGibbsEnergy>(),
        std::make_unique<ZVPropertyLogP>(),
        std::make_unique<ZVPropertyMR>(),
        std::make_unique<ZVPropertyHenrysLaw>(),
        std::make_unique<ZVPropertyHeatOfForm>(),
        std::make_unique<ZVPropertytPSA>(),
        std::make_unique<ZVPropertyRUdeD>(),
        std::make_unique<ZVPropertyCMR>(),
        std::make_unique<ZVPropertyLogS>(),
        std::make_unique<ZVPropertyPKa>(),
    };
    for (auto& impl : made) {
        // The kind comes from the object itself, read before it moves into the map. If two classes
        // reported the same kind, the later one in the list would replace the earlier.
        const ZVXChemicalPropertyType kind = impl->GetPropertyType();
        m_impls[kind] = std::move(impl);
    }
}

ChemicalPropertyImpl* PropertyImpls::Get(ZVXChemicalPropertyType kind) const
{
    const auto found = m_impls.find(kind);
    // Not null once LoadImpls has run; on an empty map at() throws std::out_of_range. The map
    // keeps ownership, so the pointer must not be used after this object is gone.
    return found != m_impls.end() ? found->second.get() : m_impls.at(kPropertyUnspecified).get();
}
