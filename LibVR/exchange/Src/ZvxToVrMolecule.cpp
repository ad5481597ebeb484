// The entry point of the exchange reader, one conversion, the reading of a page and the road of
// problems.
#include "ZvxToVrMolecule.h"

#include "ZvxToVr.h"

#include "ZVXBracketedGroup.h"
#include "ZVXDocument.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXPage.h"
#include "ZVXReactionStep.h"
#include "vrGlobals.h"
#include "vrLogger.h"
#include "vrMolecule.h"
#include "vrReaction.h"
#include "vrStereo.h"
#include "vrStructureMechanic.h"

#include <cerrno>
#include <cstdlib>

namespace {

// Reading gives up after this long in the clean-up hook.
constexpr int kTimeLimitMs = 2000;

// A step that names only arrows, or an object that is no reaction step at all, is left out. If
// that leaves the list empty, XtoC_ReadPage builds a plain molecule instead of a reaction.
void AppendRxnStepIfContainsComponents(std::vector<const ZVXReactionStep*>& steps, const ZVXObject* object)
{
    const auto* step = dynamic_cast<const ZVXReactionStep*>(object);
    if (step &&
        (!step->ReactionStepReactants.empty() || !step->ReactionStepProducts.empty() ||
         !step->ReactionStepObjectsAboveArrow.empty() || !step->ReactionStepObjectsBelowArrow.empty()))
        steps.push_back(step);
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Whole decimal number, optionally signed.
bool ParseInteger(const std::string& text, long& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // errno is zeroed first because strtol sets it on overflow but does not reset it on success.
    // The end pointer rejects trailing text: "12" gives 12, while "12a" stops at the letter and
    // fails. The value is written even when the answer is false.
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0' && end != text.c_str();
}

}  // namespace

// Strict is the default: it is switched on unless the caller passes kLenient. Messages go to the
// reader's own list until Execute is given another one.
ZvxToVr::ZvxToVr(const ZVXDocument* document, unsigned options)
    : m_document(document)
    , m_messages(&m_ownMessages)
    , m_options(options)
    , m_colorMarking((options & ZvxToVrOptions::kColorMarking) != 0)
    , m_timeout(kTimeLimitMs, false)
{
    if (!(m_options & ZvxToVrOptions::kLenient))
        m_options |= ZvxToVrOptions::kStrict;
}

// The reader owns m_result until TakeResult hands it over, so a molecule left half-built by an
// exception is freed here.
ZvxToVr::~ZvxToVr() { delete m_result; }

// Ownership passes to the caller, and a second call returns null.
vrMoleculeOrReaction* ZvxToVr::TakeResult()
{
    vrMoleculeOrReaction* result = m_result;
    m_result = nullptr;
    return result;
}

// An unknown id gives the null atom, so callers test IsLegal() before they use the molecule
// pointer or the index.
vrComponentAtom ZvxToVr::LookUpAtomById(long id) const
{
    const auto found = m_atomIds.find(id);
    return found == m_atomIds.end() ? vrComponentAtom::kNullComponentAtom : found->second;
}

vrComponentBond ZvxToVr::LookUpBondById(long id) const
{
    const auto found = m_bondIds.find(id);
    return found == m_bondIds.end() ? vrComponentBond::kNullComponentBond : found->second;
}

// These tables describe the molecule in hand and partly point into it, so they must go when it is
// replaced. m_memberAtomIds is left alone here; XtoC_Abandon clears it separately.
void ZvxToVr::ClearForNewMolecule()
{
    m_atomIds.clear();
    m_bondIds.clear();
    m_outAtoms.clear();
    m_outBonds.clear();
    m_altGroupRefs.clear();
    m_positionless.clear();
    m_interiorAtoms.clear();
    m_interiorBonds.clear();
}

// Runs one conversion and leaves the outcome in m_result for TakeResult. The output maps are
// emptied before the early returns, so a missing document or page leaves them empty rather than
// stale. Errors leave as exceptions, which ZvxToVrMolecule catches.
void ZvxToVr::Execute(vrZvxAtomMap* atomsOut, vrZvxBondMap* bondsOut, std::vector<std::string>* messages)
{
    m_messages = messages ? messages : &m_ownMessages;
    delete m_result;
    m_result = nullptr;
    if (atomsOut)
        atomsOut->clear();
    if (bondsOut)
        bondsOut->clear();
    if (!m_document)
        return;
    // A length that is not positive would scale every coordinate to infinity.
    if (m_document->settings.bondLength.present && m_document->settings.bondLength.value > 0)
        m_bondLength = m_document->settings.bondLength.value;

    const ZVXPage* page = nullptr;
    // The search stops at the first page; further pages are not read.
    for (const auto& [tag, child] : m_document->ContainedObjects(ZVXDatumID(ZVXPage::kTag)))
        if ((page = dynamic_cast<const ZVXPage*>(child)))
            break;
    if (!page)
        return;
    XtoC_ReadPage(page);
    // A result without atoms counts as nothing read. After the drop TakeResult returns null, and
    // ZvxToVrMolecule answers with an empty molecule.
    if (!m_result || m_result->GetNA() == 0)
        XtoC_Abandon();
    // The maps are handed over: nothing reads the lists after the run.
    if (atomsOut)
        for (const auto& entry : m_outAtoms)
            atomsOut->insert(entry);
    if (bondsOut)
        for (const auto& entry : m_outBonds)
            bondsOut->insert(entry);
    m_outAtoms.clear();
    m_outBonds.clear();
}

void ZvxToVr::XtoC_Abandon()
{
    delete m_result;
    m_result = nullptr;
    ClearForNewMolecule();
    m_memberAtomIds.clear();
}

// The order of the steps matters. Fragments come first because they fill m_atomIds, which
// geometry, constraints and alternative groups look up. Cleaning and renumbering come last, when
// no later step adds atoms or uses the indexes noted earlier.
void ZvxToVr::XtoC_ReadPage(const ZVXPage* page)
{
    std::vector<const ZVXReactionStep*> steps;
    for (const auto& [tag, scheme] : page->ContainedObjects(kZVXObj_ReactionScheme))
        for (const auto& [stepTag, step] : scheme->ContainedObjects(kZVXObj_ReactionStep))
            AppendRxnStepIfContainsComponents(steps, step);
    for (const auto& [tag, step] : page->ContainedObjects(kZVXObj_ReactionStep))
        AppendRxnStepIfContainsComponents(steps, step);

    vrReaction* rxn = nullptr;
    if (!steps.empty())
        rxn = XtoC_RxnFromZvxInfo(steps, page);
    if (rxn) {
        // The id tables are not cleared on this road, since the reaction reader has just filled
        // them and the atom mapping below needs them.
        delete m_result;
        m_result = rxn;
        for (const ZVXReactionStep* step : steps)
            for (const ZVXIDPair& pair : step->ReactionStepAtomMap) {
                const vrComponentAtom a = LookUpAtomById(pair.first);
                const vrComponentAtom b = LookUpAtomById(pair.second);
                // Pairs with an unresolved id are skipped, and so is a pair whose two ids lead to
                // the same atom.
                if (a.IsLegal() && b.IsLegal() && !(a.m_mol == b.m_mol && a.m_index == b.m_index))
                    rxn->AddAtomMapping(a, b);
            }
    } else {
        auto* mol = dynamic_cast<vrMolecule*>(m_result);
        if (!mol) {
            delete m_result;
            m_result = mol = new vrMolecule();
            ClearForNewMolecule();
        }
        // One post-processing record collects from each fragment and then from the page itself,
        // which is read as a fragment too. The whole-molecule step therefore runs once, after
        // everything is in the molecule.
        ZvxToVrFragPostProcessing post;
        ZvxGetChildrenIgnoringGroups fragments(page, ZVXFragment::kTag);
        while (const ZVXObject* fragment = fragments.NextChild())
            XtoC_ReadFragment(fragment, mol, m_atomIds, m_bondIds, post, nullptr, nullptr, nullptr);
        XtoC_ReadFragment(page, mol, m_atomIds, m_bondIds, post, nullptr, nullptr, nullptr);
        XtoC_WholeMoleculeProcessing(mol, m_atomIds, m_bondIds, post);
    }

    // Geometry objects become atoms with ids of their own, so they must exist before the
    // constraints that may refer to them are read.
    XtoC_ReadGeom3d(page);
    XtoC_ReadConstraints(page);
    XtoC_ReadNamedAlternativeGroups(page, m_result);
    {
        ZvxGetChildrenIgnoringGroups brackets(page, kZVXObj_BracketedGroup);
        std::vector<const ZVXBracketedGroup*> groups;
        while (const ZVXObject* o = brackets.NextChild())
            if (const auto* group = dynamic_cast<const ZVXBracketedGroup*>(o))
                groups.push_back(group);
        for (const ZVXBracketedGroup* group : groups)
            XtoC_ProcessBracket(page, group, vrSet(), nullptr);
    }

    // The absolute flag: only the first absolute symbol is looked at.
    ZvxGetChildrenIgnoringGroups graphics(page, kZVXObj_Graphic);
    while (const ZVXObject* o = graphics.NextChild()) {
        const auto* graphic = dynamic_cast<const ZVXGraphic*>(o);
        if (!graphic || graphic->GraphicType != kZVXGraphicType_Symbol ||
            graphic->SymbolType != kZVXSymbolType_Absolute)
            continue;
        // One stereo-capable atom that is not marked Absolute, in any component, prevents the
        // Chiral flag. With capable atoms 2 and 5 where only 2 is Absolute, the flag is not set.
        // With no capable atoms nothing contradicts the symbol and the flag is set.
        bool all = true;
        for (const vrMolecule* c = m_result->GetNextComponent(nullptr); c && all; c = m_result->GetNextComponent(c)) {
            if (c->GetNA() == 0)
                continue;
            const vrSet centres = c->GetStereo()->Atoms().m_capable;
            for (int a = centres.NextMem(-1); a >= 0 && all; a = centres.NextMem(a))
                if (a < c->GetNA() && c->GetAtom(a)->GetEnhancedStereoType() != vrEnhancedStereo::Absolute)
                    all = false;
        }
        if (all)
            m_result->GetFlags().Set(vrMolFlags::Chiral);
        break;
    }

    std::vector<vrMolecule*> components;
    for (const vrMolecule* c = m_result->GetNextComponent(nullptr); c; c = m_result->GetNextComponent(c))
        components.push_back(const_cast<vrMolecule*>(c));
    // Each component is cleaned before any is renumbered, because the atom sets noted for cleaning
    // hold the old indexes. The collected pointers stay good, as cleaning swaps contents and not
    // objects.
    for (vrMolecule* c : components)
        XtoC_MaybeCleanMolecule(c);
    for (vrMolecule* c : components)
        XtoC_MaybeRenumberMolecule(c);

    const std::string& name = m_document->name.Text();
    // Titles are matched by prefix, so "Untitled Document-1" is ignored as well.
    if (!name.empty() && !StartsWith(name, "Untitled Document") && !StartsWith(name, "Sablewick - ") &&
        !StartsWith(name, "Derrowind - "))
        m_result->SetName(name);
}

// Runs the optional clean-up hook at most twice: first for the noted interior atoms and bonds,
// then for atoms that came without a position. Without a hook, or with kNoCleanup, the drawing
// stays as read.
void ZvxToVr::XtoC_MaybeCleanMolecule(vrMolecule* mol)
{
    if (!vrVarnesse::pSdg || (m_options & ZvxToVrOptions::kNoCleanup))
        return;
    const auto callHook = [&](const vrSet& atoms, const vrSet& bonds) {
        vrSet a = atoms;
        vrSet b = bonds;
        // The sets are copied and sized to the molecule as it is now, since they were noted while
        // it could still grow.
        a.Resize(mol->GetNA());
        b.Resize(mol->GetNB());
        vrErr* out = nullptr;
        std::unique_ptr<vrMolecule> cleaned(vrVarnesse::pSdg(*mol, 0, &a, &b, &out, &m_timeout));
        delete out;
        // Swapping keeps the address of mol, on which the id tables and the component list depend.
        // If the hook returns nothing, the molecule stays unchanged.
        if (cleaned)
            mol->Swap(*cleaned);
    };
    const auto interiorAtoms = m_interiorAtoms.find(mol);
    const auto interiorBonds = m_interiorBonds.find(mol);
    if (interiorAtoms != m_interiorAtoms.end() || interiorBonds != m_interiorBonds.end()) {
        callHook(interiorAtoms != m_interiorAtoms.end() ? interiorAtoms->second : vrSet(),
                 interiorBonds != m_interiorBonds.end() ? interiorBonds->second : vrSet());
        m_interiorAtoms.erase(mol);
        m_interiorBonds.erase(mol);
    }
    const auto positionless = m_positionless.find(mol);
    if (positionless != m_positionless.end()) {
        // The set is copied before the erase that would destroy it, and its bonds are worked out
        // only now because the first pass may have replaced the contents.
        const vrSet atoms = positionless->second;
        const vrSet bonds = mol->Alpha_AB(atoms);
        m_positionless.erase(mol);
        callHook(atoms, bonds);
    }
}

// Renumbers only when the atom number strings are exactly 0 to n-1 in some order. For three atoms
// "2", "0", "1" give the order {2, 0, 1}, so atom 0 moves to index 2. "1", "2", "3" fail because 3
// is out of range, and a single bad or repeated number leaves the molecule as it is.
bool ZvxToVr::XtoC_MaybeRenumberMolecule(vrMolecule* mol)
{
    if (m_options & ZvxToVrOptions::kNoRenumbering)
        return false;
    const int n = mol->GetNA();
    if (n == 0)
        return false;
    std::vector<int> order(static_cast<size_t>(n), -1);
    std::vector<bool> taken(static_cast<size_t>(n), false);
    bool identity = true;
    for (int i = 0; i < n; ++i) {
        long number = 0;
        if (!ParseInteger(mol->GetAtom(i)->GetAtomNumberString(), number) || number < 0 || number >= n ||
            taken[static_cast<size_t>(number)])
            return false;
        taken[static_cast<size_t>(number)] = true;
        order[static_cast<size_t>(i)] = static_cast<int>(number);
        identity = identity && number == i;
    }
    if (identity)
        return false;
    // The id maps follow the atoms.
    for (auto* map : {&m_atomIds}) {
        for (auto& [id, a] : *map)
            if (a.m_mol == mol && a.m_index >= 0 && a.m_index < n)
                a.m_index = order[static_cast<size_t>(a.m_index)];
    }
    // Execute copies this list to the caller after renumbering, so it needs the same translation.
    for (auto& [id, a] : m_outAtoms)
        if (a.m_mol == mol && a.m_index >= 0 && a.m_index < n)
            a.m_index = order[static_cast<size_t>(a.m_index)];
    mol->RemapAb(order, nullptr, true);
    return true;
}

// The text is recorded before the throw, so the caller's list has it either way. In lenient mode
// kError returns, and the calling code must be able to carry on.
void ZvxToVr::XtoC_ParseError(const std::string& text, ParseSeverity severity)
{
    m_messages->push_back(text);
    if (severity == kFatal || (severity == kError && (m_options & ZvxToVrOptions::kStrict)))
        throw vrZvxConversionError(text);
}

// Outside a fatal case, an interactive session asks the user, while a non-interactive one rejects
// in strict mode and merely notes the problem in lenient mode. The throwing paths record the text
// through XtoC_ParseError, so it is not listed twice.
void ZvxToVr::XtoC_UnsupportedFeature(const std::string& feature, ParseSeverity severity)
{
    const std::string text = "Zelvane structure contains features which cannot be translated (" + feature + ")";
    if (severity == kFatal)
        XtoC_ParseError(text, kFatal);
    if (vrGlob().m_nonInteractive == 0) {
        vrStructureMechanic_NoGui temporary;
        vrStructureMechanic* const previous = gvrpActiveStructureMechanic;
        vrStructureMechanic* mechanic = previous ? previous : &temporary;
        gvrpActiveStructureMechanic = mechanic;
        // The global is put back even when the rejection below throws. As the later local, this
        // guard is destroyed before the temporary mechanic, so the global does not outlive what it
        // points to.
        struct Restore {
            vrStructureMechanic* previous;
            ~Restore() { gvrpActiveStructureMechanic = previous; }
        } restore{previous};
        mechanic->Prime_Error(nullptr, new vrErr("%s", text.c_str()), 0x204, vrSetPerMolecule(), vrSetPerMolecule());
        mechanic->SetButtonText(StructureMechanic_Space::kIgnore, "Ignore problem");
        mechanic->SetButtonText(StructureMechanic_Space::kStop, "Reject structure");
        const int answer = mechanic->ResolveProblem(nullptr, nullptr, false, nullptr);
        if (answer != StructureMechanic_Space::kIgnore)
            XtoC_ParseError(text, kFatal);
    } else if (m_options & ZvxToVrOptions::kStrict) {
        XtoC_ParseError(text, kFatal);
    }
    m_messages->push_back(text);
}

// The caller owns the returned object. Null means failure, with the reason in error; a document
// with nothing to read gives an empty molecule instead.
vrMoleculeOrReaction* ZvxToVrMolecule(const ZVXDocument* document, vrZvxAtomMap* atomsOut, vrZvxBondMap* bondsOut,
                                      unsigned options, std::vector<std::string>* messages, vrErr** error)
{
    vrZvxAtomMap localAtoms;
    vrZvxBondMap localBonds;
    try {
        ZvxToVr reader(document, options);
        // Maps nobody asked for are not built.
        reader.Execute(atomsOut ? &localAtoms : nullptr, bondsOut ? &localBonds : nullptr, messages);
        std::unique_ptr<vrMoleculeOrReaction> result(reader.TakeResult());
        if (!result) {
            if (atomsOut)
                atomsOut->clear();
            if (bondsOut)
                bondsOut->clear();
            return new vrMolecule();
        }
        const bool valid = result->Validate(8, kvrErrThrow, error);
        // A reaction that fails validation and has no steps is flattened into one molecule. Other
        // results are returned even when validation reports failure.
        if (!valid && result->IsRxn()) {
            auto* rxn = static_cast<vrReaction*>(result.get());
            if (rxn->GetSteps().empty()) {
                auto flat = std::make_unique<vrMolecule>();
                for (int i = 0; i < rxn->GetComponentCount(); ++i) {
                    vrMolecule* component = rxn->GetComponent(i);
                    // The counts before the merge are the offsets for the moved atoms and bonds:
                    // after a first component of 5 atoms, atom 2 of the second becomes atom 7.
                    const int atomBase = flat->GetNA();
                    const int bondBase = flat->GetNB();
                    flat->Merge(*component, 0);
                    for (auto& [id, a] : localAtoms)
                        if (a.m_mol == component)
                            a = vrComponentAtom{flat.get(), a.m_index + atomBase};
                    for (auto& [id, b] : localBonds)
                        if (b.m_mol == component)
                            b = vrComponentBond{flat.get(), b.m_index + bondBase};
                }
                flat->SetName(rxn->GetName());
                // This destroys the reaction and its components, so the map entries and the name
                // must have been carried over by now.
                result = std::move(flat);
            }
        }
        if (atomsOut)
            *atomsOut = std::move(localAtoms);
        if (bondsOut)
            *bondsOut = std::move(localBonds);
        return result.release();
    } catch (const std::exception& e) {
        vrErr* err = new vrErr("%s", e.what());
        err->SetKeyMessage(true, 1);
        SetFRE(error, err->Chain("Incomprehensible ZVX"));
    } catch (...) {
        // Not a std::exception: it has no text to pass on.
        vrErr* err = new vrErr("Unknown ZVX reading error");
        err->SetKeyMessage(true, 1);
        SetFRE(error, err->Chain("Incomprehensible ZVX"));
    }
    // On failure the molecules are gone, so no entry pointing to them may reach the caller.
    if (atomsOut)
        atomsOut->clear();
    if (bondsOut)
        bondsOut->clear();
    return nullptr;
}
