/*
 * Feeds a selected structure to a property engine as a molfile, patches the text report that comes
 * back, and splits it into single values for a properties dialog. The engine is set up on first
 * demand, and one process-wide state remembers how that went. In PropertiesDialogModel the order
 * matters: ExtractChemicalProperties stores the molfile, GenerateReport reads that stored molfile
 * and leaves its text in m_report, and SaveReportForDocument runs both before it writes the file.
 * The last function puts these operations behind the dialogs service slot.
 */
#include "PropertyReport.h"

#include "AbtBridge.h"
#include "AtomBondTable.h"
#include "ChemicalPropertyKinds.h"
#include "CwFile.h"
#include "Document.h"
#include "ErrorReporting.h"
#include "FinderFileType.h"
#include "MoleculeAnalyzer.h"
#include "Page.h"
#include "ResourceStrings.h"
#include "SpecialFolders.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZvDialogService.h"
#include "ZvFileTypeService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvViewService.h"
#include "compatErrorLog.h"

#include "Dunprop1.h"

#include "qkStringUtils.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace {

constexpr FinderFileType kMolfileType = FileTypeCode("mMOL");
constexpr FinderFileType kReportFileType = FileTypeCode("TEXT");
constexpr FinderFileType kReportCreator = FileTypeCode("ttxt");
// The engine's scratch file of measured-data texts, left in the items folder.
constexpr const char* kScratchTextName = "TempText.txt";
// Inclusive limit: 200 heavy atoms still qualify, 201 do not.
constexpr double kMaxHeavyAtoms = 200;

// `tried` keeps a failed set-up from being repeated on each query; `available` is set only after a
// successful set-up and alone decides whether there is a database to release.
struct EngineState {
    bool tried = false;
    bool available = false;
    ~EngineState()
    {
        // The engine's database is released when the program ends.
        if (available)
            Halcot_DLLDestroyDB();
    }
};

EngineState& Engine()
{
    // Built on the first call and shared by the whole process, so the destructor runs at exit only
    // if somebody asked for the engine.
    static EngineState state;
    return state;
}

// The text of a zero-filled engine buffer, never read past its end.
std::string BufferText(const std::vector<char>& buffer)
{
    return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

std::string SelectionMolfile(const ZvSelection& selection)
{
    // A failed conversion gives an empty string, so callers cannot tell it from an empty molfile.
    std::ostringstream out;
    if (ZvServices::FileTypes()->ConvertTo(kMolfileType, selection, &out, 0, 0, 0) != 0)
        return {};
    return out.str();
}

// Best effort: when the folder or the file cannot be reached it returns silently, and the report's
// own result stays as it was.
void RemoveScratchText()
{
    CwFile folder;
    if (GetWriteableZVItemsFolder(&folder) != 0)
        return;
    FSRef ref;
    if (folder.GetFileFSRef(&ref) != 0)
        return;
    CwFile scratch;
    scratch.SetParentFSRef(ref);
    if (scratch.SetName(std::string(kScratchTextName)) == 0 && scratch.TestExist() == 0)
        scratch.DeleteFile();
}

// Replaces the text from `offset` after the label's start up to the next carriage return (or
// the end) by the value; nothing when the label is absent or the start lies past the text.
void ReplaceAfterLabel(std::string& report, const std::string& label, std::size_t offset, const std::string& value)
{
    // The offset counts from the first character of the label, not from its end, so it has to
    // include the label's own length. Only the first occurrence of the label is changed.
    const std::size_t at = report.find(label);
    if (at == std::string::npos || at + offset >= report.size())
        return;
    const std::size_t start = at + offset;
    // Without a carriage return find gives npos, the largest size_t, and min turns that into the
    // end of the text.
    const std::size_t end = std::min(report.find('\r', start), report.size());
    report.replace(start, end - start, value);
}

// The molecular weight in default stream formatting (six significant digits), '.' as point.
std::string DefaultStreamText(double value)
{
    // For example 180.1574 becomes "180.157". The classic locale keeps a global locale from
    // bringing in a decimal comma or digit grouping.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// Tells whether the dialog can show values for this selection: exactly one fragment, no bond of
// order 4, no residue, not too many heavy atoms, and a positive exact mass. The formula is worked
// out only after the structural tests have passed.
bool Qualifies(const ZvSelection& selection)
{
    if (selection.GetNumFragments() != 1 || HoldsQuadrupleBondOrResidue(selection))
        return false;
    qk::qkFormulaProperties formula(selection.GetAnalyzer());
    return formula.GetNumHeavyAtoms() <= kMaxHeavyAtoms && formula.GetExactMass().GetValue() > 0;
}

std::string PolarSurfaceArea(const ZvSelection& selection)
{
    try {
        const DerivedAtomBondTable& derived = selection.GetDerivedAtomBondTable();
        if (derived.table.atoms.empty())
            return {};
        return qk::NumToStr(TopologicalPolarSurfaceArea(derived.table, 300));
    } catch (const MissingService&) {
        // These two handlers must stand before the catch-all, since handlers are tried in order;
        // otherwise a missing service would look like an empty value.
        throw;
    } catch (const NotBuilt&) {
        throw;
    } catch (...) {
        // The time limit or a failure of the core leaves the value empty.
        return {};
    }
}

// The engine's result codes are no error codes the error report knows: a failed report would
// reach the user as nothing at all, so it says in words why there is no file.
std::int16_t EngineFailure(std::int16_t result)
{
    // kPropertyReportTooLarge comes from GenerateReport's own size test. The plain 1 used for an
    // absent engine or a caught exception has no case of its own here.
    switch (result) {
    case Dunprop1::Result_no_molecule:
        return AppStringErr("There is no structure to report.");
    case Dunprop1::Result_several_molecules:
        return AppStringErr("The property report takes one structure at a time.");
    case kPropertyReportTooLarge:
        return AppStringErr("The structure is too large for the property report.");
    default:
        return AppStringErr("The property engine could not report this structure.");
    }
}

}  // namespace

// Makes at most one attempt to open the engine's database and afterwards answers from the stored
// state. A folder that appears after a failed attempt goes unnoticed until the state is reset.
bool IsKelmiroAvailable()
{
    EngineState& engine = Engine();
    if (engine.available || engine.tried)
        return engine.available;
    // Set before the folder is looked up, so that each early return below counts as an attempt
    // too.
    engine.tried = true;
    CwFile folder;
    if (GetSupportingFolder(Rsrc_GetString(kPropertyEngineFolderString), &folder) != 0 || !folder.IsDirectory())
        return false;
    std::string path = folder.GetFullPathNameForExternC();
    if (path.empty())
        return false;
    // The engine gets a path that ends in a slash: "/a/b" becomes "/a/b/", and "/a/b/" stays as it
    // is.
    if (path.back() != '/')
        path += '/';
    engine.available = Halcot_DLLInitDB(path.c_str()) == 0;
    return engine.available;
}

void ResetPropertyEngineForTesting()
{
    // Clearing both flags lets the next query try again, and clearing `available` also keeps the
    // destructor from releasing the same database twice.
    EngineState& engine = Engine();
    if (engine.available)
        Halcot_DLLDestroyDB();
    engine.available = false;
    engine.tried = false;
}

// Runs the engine on the selection and leaves the text in the caller's buffer. No length is
// passed, so the caller must supply enough room; GetMolString gives kPropertyReportBufferSize
// zeroed bytes and checks beforehand that the engine is available. An exception other than the two
// rethrown ones is logged and becomes result 1.
std::int16_t GeneratePropertyReport(bool lookup, char* buffer, const ZvSelection& selection)
{
    try {
        const std::string molfile = SelectionMolfile(selection);
        // The engine wants the address of a pointer, hence this local copy; callers read the text
        // from the buffer itself.
        char* report = buffer;
        const std::int16_t result = Halcot_WP_GenerateFullReport_FromMolecule(molfile.c_str(), lookup ? 1 : 0, &report);
        RemoveScratchText();
        return result;
    } catch (const MissingService&) {
        throw;  // a neighbour that is not there is named, not taken for a failed report
    } catch (const NotBuilt&) {
        throw;
    } catch (...) {
        compat::LogCurrentError("the property report");
        return 1;
    }
}

// Returns the engine's report text, not a molfile. Unlike GenerateReport it leaves the engine's
// own formula and weight in place. Empty when the engine is unavailable or reports a failure.
std::string GetMolString(const ZvSelection& selection)
{
    if (!IsKelmiroAvailable())
        return {};
    std::vector<char> buffer(kPropertyReportBufferSize, '\0');
    if (GeneratePropertyReport(false, buffer.data(), selection) != 0)
        return {};
    return BufferText(buffer);
}

const ZvSelection* GetDocumentSelection(const Document* document)
{
    if (document == nullptr)
        return nullptr;
    // The lasso counts only while it has a page; otherwise the whole document is taken.
    const ZvLassoedOnly* lassoed = document->LassoedOnly();
    if (lassoed != nullptr && lassoed->GetPageOfLasso() != nullptr)
        return lassoed;
    return document->AllObjects();
}

bool HoldsQuadrupleBondOrResidue(const ZvSelection& selection)
{
    const auto& bonds = selection.RefreshCachedBonds();
    const auto& atoms = selection.RefreshCachedAtoms();
    return std::any_of(bonds.begin(), bonds.end(), [](const ZVBond* b) { return b->GetOrder() == 4; }) ||
        std::any_of(atoms.begin(), atoms.end(), [](const ZVAtom* a) { return a->IsResidue(); });
}

// Returns true when the dialog has something new to show. False means no selection, an unchanged
// molfile, or a structure that does not qualify while nothing was held. When a qualifying
// structure gives way to one that does not, the result is true once and the map is left as it was
// passed in.
bool PropertiesDialogModel::ExtractChemicalProperties(PropertyMap& properties, Document* document)
{
    if (document == nullptr)
        document = ZvServices::View()->FrontDocument();
    const ZvSelection* selection = GetDocumentSelection(document);
    if (selection == nullptr)
        return false;
    if (selection->GetPage() != nullptr && Qualifies(*selection)) {
        const std::string molfile = SelectionMolfile(*selection);
        // The last molfile serves as the key for change: an equal one skips the engine run and
        // leaves the map alone.
        if (molfile == m_molfile)
            return false;
        // Must be stored before GenerateReport is called, because that method takes its structure
        // from this member.
        m_molfile = molfile;
        m_holdsProperties = true;

        std::map<ZVXChemicalPropertyType, std::string> values;
        // A failed report only leaves the engine's values empty; the values computed below are
        // still filled in.
        if (GenerateReport(false, document) == 0 && !m_report.empty()) {
            std::size_t from = 0;
            // The last line needs no newline. For "a:1\nb:2", seven characters long, the pieces
            // are 0 to 3 and 4 to 7; then `from` is 8 and the loop ends.
            while (from <= m_report.size()) {
                const std::size_t end = std::min(m_report.find('\n', from), m_report.size());
                const std::string piece = m_report.substr(from, end - from);
                if (piece.find(':') != std::string::npos)
                    for (ZVXChemicalPropertyType kind = kPropertyBoilingPoint; kind <= kPropertyHeatOfForm; ++kind) {
                        // Every line with a colon is offered to each kind of the report. The same
                        // entry of `values` is passed each time, so whatever an earlier line left
                        // there is seen again with the later ones.
                        const PropertyReportKey* key = GetPropertyReportKey(kind);
                        CheckForValue(piece, values[kind], key->key, key->occurrence);
                    }
                from = end + 1;
            }
        }
        ZvDialogService& dialogs = ZvServices::Dialogs().Get();
        if (dialogs.IsFragmentLogPAvailable()) {
            values[kPropertyRUdeD] = dialogs.CalculateRUdeD(*selection, false);
            values[kPropertyCMR] = dialogs.CalculateRUdeD(*selection, true);
        }
        values[kPropertytPSA] = PolarSurfaceArea(*selection);

        // Units are added only to values that exist, so a unit never stands alone. Critical volume
        // and MR take the dialog's unit, LogP and Henry's law constant none, and the other kinds
        // up to heat of formation the unit of their report key.
        for (ZVXChemicalPropertyType kind = kPropertyBoilingPoint; kind <= kPropertyCMR; ++kind) {
            std::string& value = values[kind];
            if (value.empty())
                continue;
            if (kind == kPropertyCriticalVolume || kind == kPropertyMR)
                value += kDialogMolarVolumeUnit;
            else if (kind != kPropertyLogP && kind != kPropertyHenrysLaw && kind <= kPropertyHeatOfForm)
                value += GetPropertyReportKey(kind)->unit;
        }
        // Empty values are written as well, so that a map used before keeps nothing from the
        // previous structure in this range.
        for (ZVXChemicalPropertyType kind = kPropertyBoilingPoint; kind <= kPropertyCMR; ++kind)
            properties[kind] = ZVVariant(values[kind]);
        return true;
    }
    if (!m_holdsProperties)
        return false;
    // With the molfile forgotten, the same structure counts as new when it comes back; otherwise
    // the comparison above would report no change.
    m_molfile.clear();
    m_holdsProperties = false;
    return true;
}

// Sends m_molfile to the engine and keeps the text in m_report. The document supplies only the
// formula and weight that are patched in, so it should be the one m_molfile was taken from.
std::int16_t PropertiesDialogModel::GenerateReport(bool lookup, Document* document)
{
    if (m_molfile.size() >= kPropertyReportBufferSize)
        return kPropertyReportTooLarge;
    // An engine that is not set up has nothing to say.
    std::int16_t result = 1;
    if (!IsKelmiroAvailable())
        return result;
    try {
        std::vector<char> buffer(kPropertyReportBufferSize, '\0');
        char* report = buffer.data();
        result = Halcot_WP_GenerateFullReport_FromMolecule(m_molfile.c_str(), lookup ? 1 : 0, &report);
        m_report = BufferText(buffer);
        if (const ZvSelection* selection = GetDocumentSelection(document)) {
            // The program's own formula and weight stand in for the engine's.
            qk::qkFormulaProperties formula(selection->GetAnalyzer());
            // "<Molecular formula>" has 19 characters and "<Molecular weight>" has 18, so offsets
            // 29 and 28 both keep the ten characters that follow the label and replace the rest of
            // the line.
            ReplaceAfterLabel(m_report, "<Molecular formula>", 29, formula.GetFormula());
            ReplaceAfterLabel(m_report, "<Molecular weight>", 28, DefaultStreamText(formula.GetMolWeight().GetValue()));
        }
    } catch (const MissingService&) {
        throw;
    } catch (const NotBuilt&) {
        throw;
    } catch (...) {
        compat::LogCurrentError("the property report");
        result = 1;
    }
    // Reached after a logged exception too, but not when one of the two service exceptions is
    // passed on.
    RemoveScratchText();
    return result;
}

std::int16_t PropertiesDialogModel::SaveReportForDocument(Document& document, CwFile& file)
{
    // The values are thrown away; the call is made because it fills m_molfile. The report is then
    // generated again, since the first call does not hand on the engine's result code.
    PropertyMap scratch;
    ExtractChemicalProperties(scratch, &document);
    if (const std::int16_t result = GenerateReport(false, &document); result != 0)
        return EngineFailure(result);
    file.type = kReportFileType;
    file.SetForWriting(true);
    if (const OSErr status = file.Open(kReportCreator); status != 0)
        return status;
    const std::string text = std::string(kPropertyReportHeader) + "\n" + m_report;
    // The buffered text is flushed before ftruncate sets the length directly on the descriptor.
    OSErr status = file.Write(text.data(), static_cast<std::uint32_t>(text.size()));
    if (status == 0)
        status = FlushFileBuffer(file);
    // A longer report saved there before must not leave its tail behind.
    if (status == 0 && ::ftruncate(file.DataForkDescriptor(), static_cast<off_t>(text.size())) != 0)
        status = compat::ioErr;
    // The file is closed even after a failed write, and the earlier error takes precedence over
    // one from closing. The file is opened for the user only if all steps succeeded.
    const OSErr closed = file.Close();
    if (status == 0)
        status = closed;
    if (status != 0)
        return status;
    return OpenFinderFile(&file);
}

namespace {

// The property report's members of the dialogs slot; the rest is the previous provider's.
class PropertyReportDialogs : public ForwardingDialogService {
public:
    using ForwardingDialogService::ForwardingDialogService;

    bool IsPropertyEngineAvailable() override { return IsKelmiroAvailable(); }
    // The leading :: selects the free function; without it the member would call itself.
    std::string GetMolString(const ZvSelection& selection) override { return ::GetMolString(selection); }
    std::int16_t SaveReportForDocument(Document& document, CwFile& file) override
    {
        // A fresh model for each save, so no molfile from an earlier one can cut the extraction
        // short.
        return PropertiesDialogModel().SaveReportForDocument(document, file);
    }
};

}  // namespace

void InstallPropertyReportServices()
{
    auto& slot = ZvServices::Dialogs();
    // The inner Install empties the slot and hands back the previous provider, which the new one
    // wraps. The argument is evaluated first, so the outer call then fills the empty slot. Each
    // further call would add another layer.
    slot.Install(std::make_shared<PropertyReportDialogs>(slot.Install(nullptr)));
}
