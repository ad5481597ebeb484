#include "PreferenceItems.h"

#include "CHotkeyXMLParser.h"
#include "DocumentKeystrokes.h"
#include "PreferenceStore.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"

#include <langinfo.h>

#include <map>
#include <memory>

namespace {

constexpr const char* kGeneral = "General";
// The hot-link search service has no address of its own here: the user sets one.
constexpr const char* kHotlinkBaseURL = "https://hotlink.invalid/hotlink1.0/";

bool MetricUnits()
{
    // 1 metric, 2 the US customary units (the locale's measurement system).
    const char* system = nl_langinfo(_NL_MEASUREMENT_MEASUREMENT);
    return !system || system[0] != 2;
}

std::map<std::string, PreferenceItem>& Items()
{
    static std::map<std::string, PreferenceItem> items;
    return items;
}

bool sVoskAsked = false;
bool sVosk = false;

PreferenceItem* Find(const char* key)
{
    const auto found = Items().find(key ? key : "");
    return found == Items().end() ? nullptr : &found->second;
}

struct ObsoleteFlags {
    const char* testedName;
    const char* obsoleteKey;
    std::int32_t fallback;
    std::vector<const char*> bits;
};

const ObsoleteFlags kObsoleteFlags[] = {
    {"Show Valence Warnings",
     "Warnings To Show",
     -1,
     {"showWarnValence", "showWarnParens", "showWarnIsotopes", "showWarnStrayBonds", "showWarnStrayAtoms",
      "showWarnUndefinedStereo", "showWarnAmbigStereo", "showWarnStereoBtw", "showWarnLinearAtoms", "showWarnMisc"}},
    {"Paste Property Formula",
     "Analyze Properties",
     -1,
     {"pastePropertyFormula", "pastePropertyExactMass", "pastePropertyMolWt", "pastePropertyAnalysis",
      "pastePropertyMOverZ"}},
    {"Paste Chemical Property Boiling Point",
     "Chemical Properties",
     -1,
     {"pasteChemicalPropertyBoilingPoint", "pasteChemicalPropertyMeltingPoint",
      "pasteChemicalPropertyCriticalTemperature", "pasteChemicalPropertyCriticalPressure",
      "pasteChemicalPropertyCriticalVolume", "pasteChemicalPropertyGibbsEnergy", "pasteChemicalPropertyLogP",
      "pasteChemicalPropertyMR", "pasteChemicalPropertyHenrysLaw", "pasteChemicalPropertyHeatOfFormation",
      "pasteChemicalPropertyPSA", "pasteChemicalPropertyRUdeD", "pasteChemicalPropertyCMR"}},
    {"Fragmentation Highlights Include Mass",
     "Fragmentation Highlight",
     7,
     {"fragmentationHighlightTypeMass", "fragmentationHighlightTypeFormula", "fragmentationHighlightTypeFragment",
      "fragmentationHighlightTypeIsotopes"}},
};

class PreferenceServices : public ZvPreferenceService {
public:
    bool GetPrefBool(const char* key) override { return ::GetPrefBool(key); }
    double GetPrefDouble(const char* key) override { return ::GetPrefDouble(key); }
    int GetPrefInteger(const char* key) override { return ::GetPrefInteger(key); }
    std::string GetPrefString(const char* key) override { return ::GetPrefString(key); }
    void SetPrefBool(const char* key, bool value) override { ::SetPrefBool(key, value); }
    void SetPrefInteger(const char* key, int value) override { ::SetPrefInteger(key, value); }
    bool IsVoskVersion() override { return ::IsVoskVersion(); }
    // A fresh reader each time, so an edited hotkeys file counts at once.
    std::vector<Hotkey> GetHotkeys(const std::string& objectType) override
    {
        const CHotkeyXMLParser parser;
        std::vector<Hotkey> hotkeys;
        for (const CHotkey* hotkey : parser.GetHotkeys(objectType))
            hotkeys.push_back({hotkey->GetKey(), hotkey->GetDescription(), hotkey->GetValue()});
        return hotkeys;
    }
    std::int16_t DoHotKey(Document& document, std::uint16_t key) override { return Document_DoHotKey(document, key); }
};

}  // namespace

const std::vector<PreferenceItemDefinition>& PreferenceDefinitions()
{
    static const std::vector<PreferenceItemDefinition> definitions = {
        {"prefUnit", "Units", ZVVariant(std::int32_t{MetricUnits() ? 2 : 1}), ZVVariant(), ZVVariant()},
        {"tolerance", "Tolerance", ZVVariant(std::int32_t{5}), ZVVariant(std::int32_t{1}), ZVVariant(std::int32_t{20})},
        {"analyzeDecimals", "Analyze Decimal Places", ZVVariant(std::int32_t{2}), ZVVariant(std::int32_t{0}),
         ZVVariant(std::int32_t{8})},
        {"tiffColor", "Colors", ZVVariant(std::int32_t{4}), ZVVariant(std::int32_t{1}), ZVVariant(std::int32_t{4})},
        {"tiffCompression", "Compression", ZVVariant(std::int32_t{5}), ZVVariant(std::int32_t{1}),
         ZVVariant(std::int32_t{5})},
        {"tiffResolution", "Resolution", ZVVariant(std::int32_t{300}), ZVVariant(std::int32_t{72}),
         ZVVariant(std::int32_t{1440})},
        {"epsColor", "Colors", ZVVariant(std::int32_t{1}), ZVVariant(std::int32_t{1}), ZVVariant(std::int32_t{4})},
        {"epsResolution", "Resolution", ZVVariant(std::int32_t{300}), ZVVariant(std::int32_t{72}),
         ZVVariant(std::int32_t{1440})},
        {"pngResolution", "PNGResolution", ZVVariant(std::int32_t{300}), ZVVariant(std::int32_t{72}),
         ZVVariant(std::int32_t{1440})},
        {"openFormat", "Open Format", ZVVariant(std::int32_t{0}), ZVVariant(std::int32_t{0}),
         ZVVariant(std::int32_t{40})},
        {"openTool", "Open Tool", ZVVariant(std::int32_t{0}), ZVVariant(std::int32_t{0}), ZVVariant(std::int32_t{3})},
        {"saveFormat", "Save Format", ZVVariant(std::int32_t{0}), ZVVariant(std::int32_t{0}),
         ZVVariant(std::int32_t{40})},
        {"autoSaveMinutes", "AutoSave Minutes", ZVVariant(5.0), ZVVariant(1.0), ZVVariant(99.0)},
        {"INTLFontName", "INTL Font Name", ZVVariant(std::string("")), ZVVariant(), ZVVariant()},
        {"currentThemeName", "Current Theme Name", ZVVariant(std::string("ZelvaneThemeID")), ZVVariant(), ZVVariant()},
        {"tableRowsDefault", "Table Rows Default", ZVVariant(std::int32_t{2}), ZVVariant(std::int32_t{1}),
         ZVVariant(std::int32_t{100})},
        {"tableColsDefault", "Table Columns Default", ZVVariant(std::int32_t{2}), ZVVariant(std::int32_t{1}),
         ZVVariant(std::int32_t{100})},
        {"textFileEOL", "Text File EOL", ZVVariant(std::int32_t{DefaultEOL()}), ZVVariant(std::int32_t{0}),
         ZVVariant(std::int32_t{2})},
        {"graphicsOutputBorder", "Graphics Output Border", ZVVariant(40.0), ZVVariant(std::int32_t{0}),
         ZVVariant(std::int32_t{1024})},
        {"nmrHSolvent", "HNMR Solvent", ZVVariant(std::int32_t{1}), ZVVariant(std::int32_t{0}),
         ZVVariant(std::int32_t{1})},
        {"nmrHFrequency", "HNMR Frequency", ZVVariant(std::int32_t{300}), ZVVariant(std::int32_t{60}),
         ZVVariant(std::int32_t{1000})},
        {"tlcLanesDefault", "TLC Lanes Default", ZVVariant(std::int32_t{3}), ZVVariant(std::int32_t{1}),
         ZVVariant(std::int32_t{25})},
        {"expandGenericMaxNumMols", "Expand Generic - Maximum Number of Structures", ZVVariant(std::int32_t{500}),
         ZVVariant(std::int32_t{1}), ZVVariant()},
        {"customInstallation", "Custom", ZVVariant(std::string("")), ZVVariant(), ZVVariant()},
        {"basePairsDefault", "Base Pairs Default", ZVVariant(std::int32_t{1000000}), ZVVariant(std::int32_t{0}),
         ZVVariant(std::int32_t{2147483647})},
        {"splineSmoothing", "Spline Smoothing Control", ZVVariant(60.0), ZVVariant(1.0), ZVVariant(std::int32_t{500})},
        {"splinePrecision", "Spline Precision Control", ZVVariant(3.0), ZVVariant(1.0), ZVVariant(std::int32_t{500})},
        {"shadowRatio", "Shadow Ratio", ZVVariant(0.25), ZVVariant(0.0), ZVVariant(1.0)},
        {"fragmentationMode", "Fragmentation Mode", ZVVariant(std::int32_t{1}), ZVVariant(std::int32_t{0}),
         ZVVariant(std::int32_t{3})},
        {"hotlinkBaseURL", "Hotlink Base URL", ZVVariant(std::string(kHotlinkBaseURL)), ZVVariant(), ZVVariant()},
        {"sciFinderProxyURL", "SciFinder Proxy URL", ZVVariant(std::string("")), ZVVariant(), ZVVariant()},
        // The 32-character key that deciphers the online menu's header values; a setting, never
        // built into the program.
        {"onlineEncryptionPassword", "Online Encryption Password", ZVVariant(std::string("")), ZVVariant(),
         ZVVariant()},
        {"slideGuides", "Slide Guides", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"drawFooter", "Show Footer", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"putPSHeader", "Put PostScript Header", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"putStructure", "Put Structure on Clipboard", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"printBGColor", "Print Background Color", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"lblOptReturn", "Label Option Return", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"ttlOptReturn", "Caption Option Return", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"autoLasso", "Automatic Lasso", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"autoLabels", "Automatic Atom Label Alignment", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"checkCopy", "Check Structure", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"putSketch", "Put ISIS Sketch on Clipboard", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"putZVX", "Put ZVX on Clipboard", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"showAttachRank", "Show Attachment Rank Indicators", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"showRxnMap", "Display Reaction Mapping", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"autoRxnMap", "Automatic Reaction Mapping", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"showRxnMapViewOnly", "Display Reaction Mapping When View-Only", ZVVariant(false), ZVVariant(false),
         ZVVariant(true)},
        {"showStereoViewOnly", "Display Stereochemistry When View-Only", ZVVariant(false), ZVVariant(false),
         ZVVariant(true)},
        {"showRxnIndViewOnly", "Display Reaction Indicators When View-Only", ZVVariant(true), ZVVariant(false),
         ZVVariant(true)},
        {"showChemicalWarnings", "Show Chemical Warnings", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"suppressWideStereo", "Suppress Wide-End-Only Stereo", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"saveZVXAsBase64", "Save ZVX As Base64", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"useOpenFormat", "Use Open Format", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"useDocsDirectory", "Use Documents Directory", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"useSaveFormat", "Use Save Format", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"autoSave", "AutoSave", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"promptForComment", "Prompt For Comment", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"warnAboutDataLoss", "Warn About Data Loss", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"showXHair", "Show XHair", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"showRulers", "Show Rulers", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"gifTransparent", "Transparent GIFs", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"gifAntialiased", "Antialiased GIFs", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"paginatePDFs", "Paginate PDFs", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"embedMetadataInPDFs", "Embed Metadata in PDFs", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"displayAntialiased", "Antialiased Display", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"psPreviewUsesWMF", "PostScript Preview Uses WMF", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"psPreviewUsesTIFF", "PostScript Preview Uses TIFF", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"useInPlaceEditiong", "Use Inplace Editing", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"useAntialiasedMetafiles", "Antialiased Metafiles", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"checkFileExtensionsWhenLaunching", "Check Extensions When Launching", ZVVariant(true), ZVVariant(false),
         ZVVariant(true)},
        {"showRxnInterpretation", "Show Reaction Interpretation", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"nmrHSystemData", "HNMR System data", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"nmrHUserData", "HNMR User data", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"nmrCSystemData", "CNMR System data", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"expandGenericCleanGeneratedMols", "Expand Generic - Clean Up Results", ZVVariant(false), ZVVariant(false),
         ZVVariant(true)},
        {"putPostScript", "Put PostScript on Clipboard", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"saveTIFFWithZVX", "Save TIFF With ZVX", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"saveEPSWithZVX", "Save EPS With ZVX", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"saveMolFileWithZVX", "Save MolFile With ZVX", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"enableSequenceEdit", "Enable Sequence Edit", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"splitters", "Splitters", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"openingStationeryChangesDefault", "Opening Stationery Changes Default", ZVVariant(true), ZVVariant(false),
         ZVVariant(true)},
        {"rectifyHydrogens", "Rectify Hydrogens", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"tryToCapitalizeLabels", "Try To Capitalize Atom Labels", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"sproutRingsInsteadOfSpiro", "Sprout Rings Instead Of Spiro When Clicking", ZVVariant(false), ZVVariant(false),
         ZVVariant(true)},
        {"includeStereoParens", "Include Parentheses When Showing Stereochemistry", ZVVariant(true), ZVVariant(false),
         ZVVariant(true)},
        {"autoMarkRegion", "Automatically Bracket Plasmid Region With Markers", ZVVariant(false), ZVVariant(false),
         ZVVariant(true)},
        {"labelOnExpand", "Label On Expand", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"fragmentationAutoUpdate", "Fragmentation AutoUpdate", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"fragmentationSpectrum", "Fragmentation Spectrum", ZVVariant(true), ZVVariant(false), ZVVariant(false)},
        {"disablePerspectiveStereoPerception", "Disable Interpretation of Perspective Stereochemistry",
         ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"dragAndDrop", "Enable Drag and Drop", ZVVariant(false), ZVVariant(false), ZVVariant(true)},
        {"showWarnValence", "Show Valence Warnings", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"showWarnParens", "Show Parentheses Warnings", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"showWarnIsotopes", "Show Isotopes Warnings", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"showWarnStrayBonds", "Show Stray Bonds Warnings", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"showWarnStrayAtoms", "Show Stray Atoms Warnings", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"showWarnUndefinedStereo", "Show Undefined Stereo Warnings", ZVVariant(true), ZVVariant(false),
         ZVVariant(true)},
        {"showWarnAmbigStereo", "Show Ambiguous Stereo Warnings", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"showWarnStereoBtw", "Show Stereo Bonds Between Chiral Atom Warnings", ZVVariant(true), ZVVariant(false),
         ZVVariant(true)},
        {"showWarnLinearAtoms", "Show Linear Atom Warnings", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"showWarnMisc", "Show Miscellaneous Warnings", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"pastePropertyFormula", "Paste Property Formula", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"pastePropertyExactMass", "Paste Property Exact Mass", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"pastePropertyMolWt", "Paste Property Molecular Weight", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"pastePropertyAnalysis", "Paste Property Analysis", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"pastePropertyMOverZ", "Paste Property Mass over Charge", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"pasteChemicalPropertyBoilingPoint", "Paste Chemical Property Boiling Point", ZVVariant(true),
         ZVVariant(false), ZVVariant(true)},
        {"pasteChemicalPropertyMeltingPoint", "Paste Chemical Property Melting Point", ZVVariant(true),
         ZVVariant(false), ZVVariant(true)},
        {"pasteChemicalPropertyCriticalTemperature", "Paste Chemical Property Critical Temperature", ZVVariant(true),
         ZVVariant(false), ZVVariant(true)},
        {"pasteChemicalPropertyCriticalVolume", "Paste Chemical Property Critical Volume", ZVVariant(true),
         ZVVariant(false), ZVVariant(true)},
        {"pasteChemicalPropertyCriticalPressure", "Paste Chemical Property Critical Pressure", ZVVariant(true),
         ZVVariant(false), ZVVariant(true)},
        {"pasteChemicalPropertyGibbsEnergy", "Paste Chemical Property Gibbs Energy", ZVVariant(true), ZVVariant(false),
         ZVVariant(true)},
        {"pasteChemicalPropertyLogP", "Paste Chemical Property LogP", ZVVariant(true), ZVVariant(false),
         ZVVariant(true)},
        {"pasteChemicalPropertyLogS", "Paste Chemical Property LogS", ZVVariant(true), ZVVariant(false),
         ZVVariant(true)},
        {"pasteChemicalPropertyMR", "Paste Chemical Property MR", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"pasteChemicalPropertyHenrysLaw", "Paste Chemical Property Henrys Law", ZVVariant(true), ZVVariant(false),
         ZVVariant(true)},
        {"pasteChemicalPropertyHeatOfFormation", "Paste Chemical Property Heat of Formation", ZVVariant(true),
         ZVVariant(false), ZVVariant(true)},
        {"pasteChemicalPropertyPSA", "Paste Chemical Property PSA", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"pasteChemicalPropertyRUdeD", "Paste Chemical Property RUdeD", ZVVariant(true), ZVVariant(false),
         ZVVariant(true)},
        {"pasteChemicalPropertyCMR", "Paste Chemical Property CMR", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"pasteChemicalPropertyPKA", "Paste Chemical Property PKA", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"fixedLength", "Fixed Lengths", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"fixedAngle", "Fixed Angles", ZVVariant(true), ZVVariant(false), ZVVariant(true)},
        {"fragmentationHighlightTypeMass", "Fragmentation Highlights Include Mass", ZVVariant(true), ZVVariant(false),
         ZVVariant(true)},
        {"fragmentationHighlightTypeFormula", "Fragmentation Highlights Include Formula", ZVVariant(true),
         ZVVariant(false), ZVVariant(true)},
        {"fragmentationHighlightTypeFragment", "Fragmentation Highlights Include Fragment", ZVVariant(true),
         ZVVariant(false), ZVVariant(true)},
        {"fragmentationHighlightTypeIsotopes", "Fragmentation Highlights Include Isotopes", ZVVariant(true),
         ZVVariant(false), ZVVariant(true)},
        {"disableLonePairDiradicals", "Disable LonePair Diradicals", ZVVariant(false), ZVVariant(false),
         ZVVariant(true)},
    };
    return definitions;
}

PreferenceItem::PreferenceItem(const PreferenceItemDefinition& definition)
    : m_definition(definition)
    , m_current(definition.defaultValue)
    , m_saved(definition.defaultValue)
{
}

void PreferenceItem::LoadValue()
{
    m_dirty = false;
    m_current = ReadPrefVariant(m_definition.storedName.c_str(), m_definition.defaultValue, kGeneral);
    m_saved = m_current;
}

void PreferenceItem::SetValue(const ZVVariant& value)
{
    if (value == m_current)
        return;
    m_current = value;
    m_dirty = !(m_current == m_saved);
}

void PreferenceItem::SaveIfDirty()
{
    if (!m_dirty)
        return;
    WritePrefVariant(m_definition.storedName.c_str(), m_current, kGeneral);
    m_saved = m_current;
    m_dirty = false;
}

void LoadPreferences()
{
    if (!Items().empty())
        return;
    for (const PreferenceItemDefinition& definition : PreferenceDefinitions()) {
        if (definition.key.empty())
            break;
        PreferenceItem item(definition);
        item.LoadValue();
        Items().emplace(definition.key, std::move(item));
    }
}

void ReadTypedPreferences()
{
    LoadPreferences();
    for (const ObsoleteFlags& group : kObsoleteFlags) {
        if (IsPrefSet(group.testedName, kGeneral) || !IsPrefSet(group.obsoleteKey, kGeneral))
            continue;
        const std::int32_t flags = ReadPrefLong(group.obsoleteKey, group.fallback, kGeneral);
        for (std::size_t bit = 0; bit < group.bits.size(); ++bit)
            SetPrefBool(group.bits[bit], ((static_cast<std::uint32_t>(flags) >> bit) & 1u) != 0);
    }
}

ZVVariant GetPrefVariant(const char* key)
{
    const PreferenceItem* item = Find(key);
    return item ? item->Current() : ZVVariant();
}

bool GetPrefBool(const char* key)
{
    const PreferenceItem* item = Find(key);
    return item && item->Current().AsBool();
}

std::int32_t GetPrefInteger(const char* key) { return GetPrefVariant(key).AsInt(); }
double GetPrefDouble(const char* key) { return GetPrefVariant(key).AsDouble(); }
std::string GetPrefString(const char* key) { return GetPrefVariant(key).AsString(); }

bool SetPrefVariant(const char* key, const ZVVariant& value)
{
    PreferenceItem* item = Find(key);
    if (!item)
        return false;
    item->SetValue(value);
    return true;
}

bool SetPrefBool(const char* key, bool value) { return SetPrefVariant(key, ZVVariant(value)); }
bool SetPrefInteger(const char* key, std::int32_t value) { return SetPrefVariant(key, ZVVariant(value)); }
bool SetPrefString(const char* key, const std::string& value) { return SetPrefVariant(key, ZVVariant(value)); }
bool IsPrefKnown(const char* key) { return Find(key) != nullptr; }

namespace {

ZVVariant DefinitionField(const char* key, ZVVariant PreferenceItemDefinition::*field)
{
    const PreferenceItem* item = Find(key);
    return item ? item->Definition().*field : ZVVariant();
}

}  // namespace

ZVVariant GetDefaultPrefVariant(const char* key)
{
    return DefinitionField(key, &PreferenceItemDefinition::defaultValue);
}
ZVVariant GetPrefMinimum(const char* key) { return DefinitionField(key, &PreferenceItemDefinition::minimum); }
ZVVariant GetPrefMaximum(const char* key) { return DefinitionField(key, &PreferenceItemDefinition::maximum); }

bool WriteDirtyPreferenceItems()
{
    for (auto& [key, item] : Items())
        item.SaveIfDirty();
    return WriteDirtyPreferences();
}

bool IsVoskVersion()
{
    if (!sVoskAsked) {
        sVoskAsked = true;
        sVosk = GetPrefString("customInstallation").find("|VOSK|") != std::string::npos;
    }
    return sVosk;
}

StPrefRestorer::StPrefRestorer(const char* key)
    : m_saved(GetPrefVariant(key))
    , m_key(key ? key : "")
{
}

StPrefRestorer::~StPrefRestorer() { SetPrefVariant(m_key.c_str(), m_saved); }

void InstallPreferenceServices() { ZvServices::Preferences().Install(std::make_shared<PreferenceServices>()); }

void ResetPreferencesForTesting()
{
    Items().clear();
    sVoskAsked = false;
    sVosk = false;
}
