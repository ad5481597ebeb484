#pragma once
// The kinds a chemical property text shows (formula, masses, m/z, analysis, name, predicted
// physical properties), each with the object that keeps its label and computes its value.

#include "StyledString.h"

#include "ZVXChemicalProperty.h"
#include "ZVXDatumID.h"

#include <map>
#include <memory>
#include <string>

class MoleculeAnalyzer;
class Page;
class ZvSelection;

enum : ZVXChemicalPropertyType {
    kPropertyUnspecified = 0,
    kPropertyName = 1,
    kPropertyFormula = 2,
    kPropertyExactMass = 3,
    kPropertyMolWeight = 4,
    kPropertyMOverZ = 5,
    kPropertyAnalysis = 6,
    kPropertyBoilingPoint = 7,
    kPropertyMeltingPoint = 8,
    kPropertyCriticalTemp = 9,
    kPropertyCriticalPressure = 10,
    kPropertyCriticalVolume = 11,
    kPropertyGibbsEnergy = 12,
    kPropertyLogP = 13,
    kPropertyMR = 14,
    kPropertyHenrysLaw = 15,
    kPropertyHeatOfForm = 16,
    kPropertytPSA = 17,
    kPropertyRUdeD = 18,
    kPropertyCMR = 19,
    kPropertyLogS = 20,
    kPropertyPKa = 21,
    kPropertyKindCount = 22,
};

using PropertyText = StyledString<char>;

// The setting that holds a kind's label (KelmiroName for the name ... KelmiroPKa); the
// unspecified kind's, 2995, stands for none.
constexpr ZVXDatumID kPropertyNoLabelSetting = ZVXDatumID(2995);
constexpr ZVXDatumID PropertyLabelSetting(ZVXChemicalPropertyType kind) { return ZVXDatumID(2995 + kind); }

class ChemicalPropertyImpl {
public:
    explicit ChemicalPropertyImpl(std::string label)
        : m_label(std::move(label))
    {
    }
    ChemicalPropertyImpl(const ChemicalPropertyImpl&) = delete;
    ChemicalPropertyImpl& operator=(const ChemicalPropertyImpl&) = delete;
    virtual ~ChemicalPropertyImpl() = default;

    virtual bool IsAvailable() const { return true; }
    virtual std::string GetPropertyMenuLabel() const { return m_label; }
    virtual std::string GetPropertyDisplayLabel() const { return m_label; }
    virtual ZVXChemicalPropertyType GetPropertyType() const = 0;
    // On entry the value is the seed (an empty text with one style run) and the inputs are set;
    // on return it holds the kind's value, which the object keeps as its value text too.
    virtual void UpdatePropertyValue(PropertyText&) { }
    virtual void SetPropertyName(const std::string& label)
    {
        if (label != m_label)
            m_label = label;
    }

    ZVXDatumID GetLabelSetting() const
    {
        return GetPropertyType() == kPropertyUnspecified ? kPropertyNoLabelSetting
                                                         : PropertyLabelSetting(GetPropertyType());
    }
    // The last value text computed.
    const std::string& GetValue() const { return m_value; }
    // What one computation reads; borrowed for it only.
    void SetInputs(const std::string& report, const ZvSelection* selection, MoleculeAnalyzer* analyzer)
    {
        m_report = report;
        m_selection = selection;
        m_analyzer = analyzer;
    }

protected:
    std::string m_label;
    std::string m_report;
    const ZvSelection* m_selection = nullptr;
    MoleculeAnalyzer* m_analyzer = nullptr;
    std::string m_value;
};

// One implementation object per kind 0 to 21, owned; a kind it does not know is looked up as the
// unspecified kind (a property read with such a number is then unsupported).
class PropertyImpls {
public:
    PropertyImpls() { LoadImpls(); }
    PropertyImpls(const PropertyImpls&) = delete;
    PropertyImpls& operator=(const PropertyImpls&) = delete;

    void LoadImpls();
    ChemicalPropertyImpl* Get(ZVXChemicalPropertyType kind) const;

private:
    std::map<ZVXChemicalPropertyType, std::unique_ptr<ChemicalPropertyImpl>> m_impls;
};

// Where a kind's value stands in a property engine report: the key, which occurrence of it
// counts (0 the first), and the unit a property text appends to the value.
struct PropertyReportKey {
    const char* key;
    int occurrence;
    const char* unit;
};
// The key of kinds 7 to 16; null for every other kind.
const PropertyReportKey* GetPropertyReportKey(ZVXChemicalPropertyType kind);
// Reads the number after that occurrence of the label in the text into output, with at most two
// decimals in the user's locale; output becomes empty when no number follows the label. Nothing
// changes when the occurrence is not there or output already holds a value (the first one wins).
void CheckForValue(const std::string& text, std::string& output, const std::string& label, int occurrence);
// The number after the kind's key in a property engine report, with at most two decimals and
// the kind's unit; empty for a kind without a key, an empty report, a report whose first line
// holds no ":", or a key without a number after it.
std::string GetChemPropertyString(const std::string& report, ZVXChemicalPropertyType kind);
// Why the report holds no value of the kind, in the engine's words ("Missing fragment."): the
// first reason its method section gives, for logP, molar refractivity and Henry's law, whose
// sections the engine writes even when their methods fail; empty otherwise.
std::string GetChemPropertyMissingReason(const std::string& report, ZVXChemicalPropertyType kind);
// The run of the page document's caption style: font, face, size and foreground colour.
CaptionStyleElement DocumentCaptionStyle(const Page* page);
