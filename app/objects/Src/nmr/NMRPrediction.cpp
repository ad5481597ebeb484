// The NMR commands, the engine's data, the engine's view of the selection and the calculator.

#include "NMRPrediction.h"

#include "AtomBondTable.h"
#include "CwFile.h"
#include "CwModal.h"
#include "Document.h"
#include "DocumentList.h"
#include "EnableVisitor.h"
#include "ErrorReporting.h"
#include "InputPolling.h"
#include "MoleculeAnalyzer.h"
#include "Page.h"
#include "ResourceStrings.h"
#include "SpecialFolders.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "qkPeriodicTable.h"

namespace {

constexpr int kDerivedTableOptions =
    kAbtExpandLabels | kAbtAromaticAsDouble | kAbtHydrogenDotAtoms | kAbtResolveDative;  // 23
constexpr int kFrequencyItem = 3;
// DoSpinquill enforces these two bounds itself, because the dialog's own lower limit is 1 and not
// 60.
constexpr int kMinFrequency = 60;
constexpr int kMaxFrequency = 1000;

// An empty string reports failure, and InitializeSpinquill and IsSpinquillAvailable both take it
// as having no data. Any other answer ends in a slash.
std::string DefaultDataFolder()
{
    CwFile folder;
    if (GetSupportingFolder(Rsrc_GetString(kNMRDataFolderString), &folder) != 0)
        return {};
    std::string path = folder.GetFullPathName();
    if (path.empty())
        return {};
    if (path.back() != '/')
        path += '/';
    return path;
}

// The dialog is given the address of the caller's variable. DoSpinquill takes an answer of 1 as
// acceptance and every other answer as cancelling.
short DefaultAskFrequency(int& value)
{
    CwModal dialog(kNMRFrequencyDialog);
    dialog.SetTitle(Rsrc_GetString(kNMRFrequencyTitleString));
    dialog.ParamText(Rsrc_GetString(kNMRFrequencyPromptString), "", "", "");
    dialog.AssignInt(kFrequencyItem, &value);
    dialog.SetLimits(kFrequencyItem, 1, kMaxFrequency);
    return dialog.DoModal(nullptr);
}

// The commands reach the data files, the engine, the option key and the frequency dialog through
// this table, so a caller of GetSpinquillHooks can replace each of them. ResetSpinquillForTesting
// puts this set back.
SpinquillHooks BuiltInHooks()
{
    SpinquillHooks hooks;
    hooks.dataFolder = DefaultDataFolder;
    hooks.loadData = [](const std::string& system, const std::string& user) { return LoadNMRData(system, user); };
    hooks.hasDataFiles = [](const std::string& folder) { return HasNMRDataFiles(folder); };
    hooks.calc = [](Spinquill::Molecule* molecule, int is13C, Spinquill::Results* results, double frequency,
                    int solvent, bool systemData, bool userData, double low, double high, int points, double width) {
        return CalcNMR(molecule, is13C, results, frequency, solvent, systemData, userData, low, high, points, width);
    };
    hooks.releaseData = [] { ReleaseNMRData(); };
    hooks.optionKeyDown = [] { return KB_TestKeyDown(11); };
    hooks.askFrequency = DefaultAskFrequency;
    return hooks;
}

// Never destroyed: the disposers below still release the data through it at process exit.
SpinquillHooks& Hooks()
{
    static SpinquillHooks* const hooks = new SpinquillHooks(BuiltInHooks());
    return *hooks;
}

// Whether loading was tried, its answer, and the same for the look at the data files.
bool nmrSuccessfullyInitialized = false;
// Set before the attempt is made, so a failed load is remembered too and is not repeated until the
// reset.
bool loadTried = false;
bool availabilityChecked = false;
bool nmrAvailable = false;

// The engine's data are released and the calculator deleted when the program ends.
struct SpinquillDisposer {
    ~SpinquillDisposer()
    {
        // Data that were never loaded are not released, and clearing the flag keeps a later call
        // from releasing them twice.
        if (nmrSuccessfullyInitialized && Hooks().releaseData)
            Hooks().releaseData();
        nmrSuccessfullyInitialized = false;
    }
};
struct NMRInstanceDisposer {
    ~NMRInstanceDisposer() { SpinquillCalculator::DisposeInstance(); }
};
// The order of these two matters: statics are destroyed in reverse, so the calculator is deleted
// first and the engine's data are released after it.
const SpinquillDisposer spinquillDisposer;
const NMRInstanceDisposer instanceDisposer;

int BondType(const BondTabEntry& bond)
{
    // A double bond with display 0x40 becomes type 4. Orders 1 to 3 pass unchanged, and anything
    // else, such as 0 or 4, is given to the engine as a single bond.
    if (bond.order == 2 && bond.display == 0x40)
        return 4;
    return bond.order >= 1 && bond.order <= 3 ? bond.order : 1;
}

// The context menu's test of a selection of atoms or bonds, which the commands build on.
EnableStatus AtomOrBondSelected(EnableVisitor* visitor)
{
    const ZvSelection* active = visitor->GetActiveSelection(true);
    return active != nullptr && (!active->RefreshCachedAtoms().empty() || !active->RefreshCachedBonds().empty())
        ? kEnabled
        : kDisabled;
}

// The engine reads neither attachment points, multi-centre nodes nor biopolymer residues, nor
// bonds above triple, nor a label the analysis could not read.
bool SelectionIsPredictable(const ZvSelection& selection)
{
    for (const AnalysisError& error : selection.GetAnalyzer().errors)
        if (error.kind == kErrNotParseable)
            return false;
    for (const ZVAtom* atom : selection.RefreshCachedAtoms()) {
        const std::int32_t type = atom->GetAtomType();
        if (type == kAtomExternalConnection || type == kAtomMultiCenter)
            return false;
        // The range test includes both ends and relies on the residue kinds having consecutive
        // values from kConnectionResidue to kConnectionRNA.
        const std::int32_t residue = atom->GetExternalConnectionType();
        if (residue >= kConnectionResidue && residue <= kConnectionRNA)
            return false;
    }
    for (const ZVBond* bond : selection.RefreshCachedBonds())
        if (bond->GetOrder() > 3)
            return false;
    return true;
}

}  // namespace

SpinquillHooks& GetSpinquillHooks() { return Hooks(); }

void ResetSpinquillForTesting()
{
    // The calculator goes first, then the data are released through the hook that is installed
    // now. Putting the built-in hooks back earlier would send the release to the wrong one.
    SpinquillCalculator::DisposeInstance();
    if (nmrSuccessfullyInitialized && Hooks().releaseData)
        Hooks().releaseData();
    nmrSuccessfullyInitialized = false;
    loadTried = false;
    availabilityChecked = false;
    nmrAvailable = false;
    Hooks() = BuiltInHooks();
}

bool InitializeSpinquill()
{
    if (loadTried)
        return nmrSuccessfullyInitialized;
    loadTried = true;
    const std::string path = Hooks().dataFolder();
    if (path.empty())
        return false;
    // One folder serves as both the system and the user location.
    nmrSuccessfullyInitialized = Hooks().loadData(path, path);
    return nmrSuccessfullyInitialized;
}

bool IsSpinquillAvailable()
{
    // This answer is kept apart from the load: enabling a command just looks for the files, and
    // the loading itself waits until a command runs.
    if (!availabilityChecked) {
        availabilityChecked = true;
        const std::string path = Hooks().dataFolder();
        nmrAvailable = !path.empty() && Hooks().hasDataFiles(path);
    }
    return nmrAvailable;
}

// ---- the engine's molecule ----

SpinquillAtomImpl::SpinquillAtomImpl(SpinquillMoleculeImpl& molecule, int id) { m_id = molecule.Add(this, id); }

SpinquillBondImpl::SpinquillBondImpl(SpinquillMoleculeImpl& molecule, int id, int type, SpinquillAtomImpl* first,
                                     SpinquillAtomImpl* second)
    : m_type(type)
    , m_first(first)
    , m_second(second)
{
    // The molecule owns the bond from here on and deletes it. The bond does not enter itself at
    // its two atoms; whoever creates it must call AddBond on both.
    m_id = molecule.Add(this, id);
}

// A null table is replaced by an empty one, so GetTable has a table to refer to in either case.
SpinquillMoleculeImpl::SpinquillMoleculeImpl(std::unique_ptr<DerivedAtomBondTable> table)
    : m_table(table ? std::move(table) : std::make_unique<DerivedAtomBondTable>())
{
}

SpinquillMoleculeImpl::~SpinquillMoleculeImpl()
{
    for (Spinquill::Atom* atom : m_atoms)
        delete atom;
    for (Spinquill::Bond* bond : m_bonds)
        delete bond;
}

int SpinquillMoleculeImpl::Add(SpinquillAtomImpl* atom, int id)
{
    // A negative id asks for the next free one. A given id is kept and the counter moves past it:
    // with the counter at 3, adding id 7 sets it to 8, and the next -1 receives 8.
    if (id < 0)
        id = m_nextId++;
    else if (id >= m_nextId)
        m_nextId = id + 1;
    // The id decides the atom's place in the ordered set, so it is set before the insertion.
    atom->m_id = id;
    m_atoms.insert(atom);
    m_atomById[id] = atom;
    return id;
}

int SpinquillMoleculeImpl::Add(SpinquillBondImpl* bond, int id)
{
    // Bonds draw from the same counter as atoms, so an automatically numbered bond never takes an
    // id already given to an atom. Bonds have no lookup by id.
    if (id < 0)
        id = m_nextId++;
    else if (id >= m_nextId)
        m_nextId = id + 1;
    bond->m_id = id;
    m_bonds.insert(bond);
    return id;
}

SpinquillAtomImpl* SpinquillMoleculeImpl::GetAtomById(int id) const
{
    const auto found = m_atomById.find(id);
    return found == m_atomById.end() ? nullptr : found->second;
}

// ---- the calculator ----

const SpinquillCalculator::Nucleus SpinquillCalculator::nuc_13C{"13C"};
const SpinquillCalculator::Nucleus SpinquillCalculator::nuc_1H{"1H"};
SpinquillCalculator* SpinquillCalculator::m_instance = nullptr;

SpinquillCalculator::SpinquillCalculator()
    : m_initialized(InitializeSpinquill())
{
    // Throwing here means that no calculator exists without loaded data. GetInstance turns the
    // exception into null, and a later call fails again quickly because the load is not retried.
    if (!m_initialized)
        throw InitializationError();
}

SpinquillCalculator* SpinquillCalculator::GetInstance()
{
    if (m_instance == nullptr) {
        try {
            m_instance = new SpinquillCalculator();
        } catch (const InitializationError&) {
            return nullptr;
        }
    }
    return m_instance;
}

void SpinquillCalculator::DisposeInstance()
{
    delete m_instance;
    m_instance = nullptr;
}

std::int16_t SpinquillCalculator::ConvertForSpinquill(const ZVObjectSet<ZVObject*>& objects,
                                                      std::unique_ptr<SpinquillMoleculeImpl>& molecule, int& carbons,
                                                      int& hydrogens)
{
    // The outputs are cleared first, so an early return leaves no molecule and zero counts. A
    // return of 0 with a null molecule means there was nothing to convert, which Calculate tests
    // for separately.
    molecule.reset();
    carbons = 0;
    hydrogens = 0;
    if (objects.empty())
        return 0;
    const ZvSetSelection selection((*objects.begin())->GetPage(), objects, false);
    auto table = std::make_unique<DerivedAtomBondTable>(selection, kDerivedTableOptions);
    if (table->table.atoms.empty())
        return 0;
    // The table moves into the molecule and has to be read through it from here on; the later
    // steps use it to get from engine ids back to drawn atoms.
    auto made = std::make_unique<SpinquillMoleculeImpl>(std::move(table));
    const AtomBondTable& abt = made->GetTable().table;
    const qk::qkPeriodicTable* elements = qk::qkPeriodicTable::m_pActiveTable;
    for (std::size_t i = 0; i < abt.atoms.size(); ++i) {
        const AtomTabEntry& entry = abt.atoms[i];
        // Engine ids are table indices plus one, so entry 0 becomes id 1. SproutAtoms and
        // CreateObjectTags subtract the one again. The molecule already owns the atom, so the
        // early return below leaks nothing.
        auto* atom = new SpinquillAtomImpl(*made, static_cast<int>(i) + 1);
        atom->SetXy(entry.position[0], entry.position[1]);
        atom->SetXyz(entry.position[0], entry.position[1], entry.position[2]);
        atom->SetCharge(entry.charge);
        if (elements == nullptr || !elements->IsValid(entry.element))
            return AppStringErr(Rsrc_GetString(kNMRUnknownElementString, entry.symbol));
        atom->SetType(entry.element == 1 && entry.isotope == 2 ? std::string("D") : elements->GetSymbol(entry.element));
        // A labelled isotope (13C, D) is no nucleus of the kind observed.
        if (entry.element == 1 && entry.isotope == 0)
            ++hydrogens;
        if (entry.element == 6 && entry.isotope == 0)
            ++carbons;
        // Hydrogens without an entry of their own are counted here: two carbon entries with three
        // hydrogens each give 2 carbons and 6 hydrogens.
        hydrogens += entry.hydrogens;
    }
    std::int16_t status = 0;
    for (const BondTabEntry& entry : abt.bonds) {
        SpinquillAtomImpl* first = made->GetAtomById(entry.begin + 1);
        SpinquillAtomImpl* second = made->GetAtomById(entry.end + 1);
        if (first == nullptr || second == nullptr) {
            // A bond without both ends ends the conversion with -1. The partial molecule is still
            // handed over, but Calculate returns on the status before the engine sees it.
            const std::string none[4];
            ZvServices::Platform()->StringAlert(0, kNMRBrokenBondString, nullptr, none);
            status = -1;
            break;
        }
        auto* bond = new SpinquillBondImpl(*made, -1, BondType(entry), first, second);
        first->AddBond(bond);
        second->AddBond(bond);
    }
    molecule = std::move(made);
    return status;
}

std::int16_t SpinquillCalculator::Calculate(const ZvSelection& selection, const Nucleus& nucleus,
                                            std::unique_ptr<SpinquillResults>& results)
{
    // The result document is made first because the engine works on the copied structure in it,
    // not on the user's selection. Added hydrogens and tags therefore land in the copy.
    auto made = std::make_unique<SpinquillResults>(selection, nucleus);
    const ZVObjectSet<ZVObject*> objects = made->GetResultObjects();
    std::unique_ptr<SpinquillMoleculeImpl> molecule;
    int carbons = 0;
    int hydrogens = 0;
    const std::int16_t converted = ConvertForSpinquill(objects, molecule, carbons, hydrogens);
    if (converted != 0 || !molecule) {
        results = std::move(made);
        return converted;
    }
    const bool is13C = nucleus == nuc_13C;
    // Returning here leaves the caller's results untouched, and the hidden document is closed as
    // the local object is destroyed.
    if ((is13C ? carbons : hydrogens) == 0)
        return is13C ? kNMRNoCarbonStatus : kNMRNoHydrogenStatus;

    auto& preferences = ZvServices::Preferences();
    const bool systemData = preferences->GetPrefBool(is13C ? "nmrCSystemData" : "nmrHSystemData");
    const double frequency = preferences->GetPrefInteger("nmrHFrequency");
    const int solvent = preferences->GetPrefInteger("nmrHSolvent");
    const bool userData = preferences->GetPrefBool("nmrHUserData");
    Spinquill::Results shifts;
    const std::string message = Hooks().calc(molecule.get(), is13C ? 1 : 0, &shifts, frequency, solvent, systemData,
                                             userData, 0.0, 0.0, 5001, 0.8);
    std::int16_t status = 0;
    // A message counts as an error just when no shifts came with it. ProcessResultData then
    // returns at once and the document stays hidden.
    if (!message.empty() && shifts.shifts.empty())
        status = AppStringErr(message);
    made->ProcessResultData(shifts, *molecule);
    results = std::move(made);
    return status;
}

// ---- the commands ----

std::int16_t DoSpinquill(const ZvSelection& selection, CommandNumber command)
{
    if (!InitializeSpinquill())
        return -43;
    // With the option key held, the 1H command edits the stored frequency instead of predicting.
    if (command == kPredict1HCommand && Hooks().optionKeyDown()) {
        auto& preferences = ZvServices::Preferences();
        int value = preferences->GetPrefInteger("nmrHFrequency");
        for (;;) {
            if (Hooks().askFrequency(value) != 1)
                return 0;
            // A value out of range is moved to the nearest bound and the dialog comes up again
            // with it, so 40 returns as 60 and must be confirmed. Cancelling stores nothing.
            if (value < kMinFrequency)
                value = kMinFrequency;
            else if (value > kMaxFrequency)
                value = kMaxFrequency;
            else
                break;
        }
        preferences->SetPrefInteger("nmrHFrequency", value);
        return 0;
    }
    std::int16_t status = 0;
    if (SpinquillCalculator* calculator = SpinquillCalculator::GetInstance()) {
        const SpinquillCalculator::Nucleus& nucleus =
            command == kPredict13CCommand ? SpinquillCalculator::nuc_13C : SpinquillCalculator::nuc_1H;
        std::unique_ptr<SpinquillResults> results;
        status = calculator->Calculate(selection, nucleus, results);
        // The results object dies at the end of this block, and its destructor closes the document
        // unless CreateDocument has made it visible.
        if (results)
            results->CreateDocument();
    }
    HandleDocumentListChange();
    return status;
}

EnableStatus EnableIfNMRDoableOnSelection(EnableVisitor* visitor)
{
    const EnableStatus base = visitor->TestCallback(AtomOrBondSelected);
    if (base != kEnabled && base != kEnabledUncached)
        return base;
    const ZvSelection* selection = visitor->GetActiveSelection(true);
    // The test for data files comes before the analysis of the selection, which is skipped when
    // there are none. The base status is returned as it came, so kEnabledUncached is preserved.
    if (selection == nullptr || !IsSpinquillAvailable() || !SelectionIsPredictable(*selection))
        return kDisabled;
    return base;
}
