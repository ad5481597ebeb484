// Residue commands: one- and three-letter names, L and D forms, the stereo bonds that go with
// them, selecting a sequence's backbone, merging drawn atoms into an expanded residue, and taking
// cross-links out of a chain while its backbone is walked.

#include "SequenceEditor.h"

#include "CommandStash.h"
#include "DeferralGuards.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "UndoTitleText.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVChemicalProperty.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZvSelection.h"
#include "ZvTextObjectService.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cctype>

namespace {

std::string LowerSequenceText(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The text that names the atom's residue: a contracted amino acid's label, or the display of
// the expanded amino acid that holds the atom.
ZVText* ResidueText(const ZVAtom* atom, bool& contracted)
{
    contracted = false;
    if (atom == nullptr || (!atom->IsResidue() && atom->GetBonds().size() == 1))
        return nullptr;
    if (atom->IsPeptide() && atom->GetLabel() != nullptr) {
        contracted = true;
        return atom->GetLabel();
    }
    if (atom->IsInExpandedPeptide())
        if (const ZVChemicalProperty* residue = atom->GetExpandedResidue())
            return residue->GetDisplay();
    return nullptr;
}

// The residue name in a text: a one-character name itself, else the longest nickname at its
// start, else the whole name; protecting groups in parentheses are not part of it.
std::string NameKey(const std::string& text)
{
    const std::string name = text.substr(0, text.find('('));
    if (name.size() == 1)
        return name;
    const auto match = ZvServices::TextObjects()->GetLongestMatchingNickname(name);
    return match ? match->first : name;
}

std::string ReplaceFirst(const std::string& text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        return text;
    return text.substr(0, at) + to + text.substr(at + from.size());
}

ZVAtom* AtomOfLabel(const ZVText* text)
{
    return text != nullptr ? dynamic_cast<ZVAtom*>(text->GetLabelAtom()) : nullptr;
}

// Residue texts in set order, each once, with whether any is a contracted residue's label.
ZVObjectSet<ZVText*> ResidueTexts(const ZVObjectSet<ZVAtom*>& atoms, bool& anyContracted)
{
    ZVObjectSet<ZVText*> texts;
    anyContracted = false;
    for (ZVAtom* atom : atoms) {
        bool contracted = false;
        if (ZVText* text = ResidueText(atom, contracted)) {
            texts.insert(text);
            anyContracted = anyContracted || contracted;
        }
    }
    return texts;
}

bool FragmentZigZag(const ZVFragment* fragment) { return fragment->GetDrawSetting(kZVXProp_ResidueZigZag).AsBool(); }

}  // namespace

// ---- name maps ----

void SequenceEditor::GetSingleAndTripleLetterMaps(std::map<std::string, std::string>& oneToThree,
                                                  std::map<std::string, std::string>& threeToOne) const
{
    for (const Hotkey& hotkey : ZvServices::Preferences()->GetHotkeys("AA1")) {
        oneToThree[hotkey.value] = hotkey.description;
        oneToThree[LowerSequenceText(hotkey.value)] = "D-" + hotkey.description;
        threeToOne[hotkey.description] = hotkey.value;
        threeToOne["D-" + hotkey.description] = LowerSequenceText(hotkey.value);
    }
}

void SequenceEditor::GetDAndLMaps(std::map<std::string, std::string>& lToD,
                                  std::map<std::string, std::string>& dToL) const
{
    for (const Hotkey& hotkey : ZvServices::Preferences()->GetHotkeys("AA1")) {
        const std::string& v = hotkey.value;
        const std::string& d = hotkey.description;
        lToD[v] = LowerSequenceText(v);
        lToD[d] = "D-" + d;
        lToD["b" + d] = "D-b" + d;
        dToL[LowerSequenceText(v)] = v;
        dToL["D-" + d] = d;
        dToL["D-b" + d] = "b" + d;
    }
}

bool SequenceEditor::IsAminoAcidNameChangeable(const ZVAtom* atom) const
{
    bool contracted = false;
    const ZVText* text = ResidueText(atom, contracted);
    if (text == nullptr)
        return false;
    std::map<std::string, std::string> oneToThree;
    std::map<std::string, std::string> threeToOne;
    GetSingleAndTripleLetterMaps(oneToThree, threeToOne);
    const std::string key = NameKey(text->GetText());
    return oneToThree.count(key) != 0 || threeToOne.count(key) != 0;
}

// ---- switching names ----

void SequenceEditor::SwitchAminoAcidType(ZVFragment* fragment, const ZVObjectSet<ZVAtom*>& atoms)
{
    if (fragment == nullptr || fragment->GetSequenceType() == 0)
        return;
    std::map<std::string, std::string> oneToThree;
    std::map<std::string, std::string> threeToOne;
    GetSingleAndTripleLetterMaps(oneToThree, threeToOne);
    bool anyContracted = false;
    const ZVObjectSet<ZVText*> texts = ResidueTexts(atoms, anyContracted);
    if (texts.empty())
        return;
    for (ZVText* text : texts) {
        const std::string old = text->GetText();
        const std::string key = NameKey(old);
        text->UndoByObject(std::make_unique<UndoTitleText>(text));
        ZVAtom* atom = AtomOfLabel(text);
        const bool label = atom != nullptr;
        if (const auto three = oneToThree.find(key); three != oneToThree.end()) {
            text->SetText(ReplaceFirst(old, key, three->second), label);
            if (label) {
                text->SetEditable(!atom->IsSingleLetterResidue());
                atom->CheckBondAttachments(static_cast<int>(text->GetText().size()));
            }
        } else if (const auto one = threeToOne.find(key); one != threeToOne.end()) {
            text->SetText(ReplaceFirst(old, key, one->second), label);
            text->SetEditable(false);
            if (label)
                atom->CheckBondAttachments(static_cast<int>(text->GetText().size()));
        }
        ZvServices::TextObjects()->SetStylesForAminoAcids(*text);
        text->ModifiedBounds();
    }
    if (anyContracted)
        CleanUp(fragment, FragmentZigZag(fragment), false);
    if (m_document != nullptr)
        m_document->SetUndoLabel(280);
}

void SequenceEditor::SwitchAminoAcidStereo(ZVFragment* fragment, const ZVObjectSet<ZVAtom*>& atoms)
{
    if (fragment == nullptr)
        return;
    std::map<std::string, std::string> lToD;
    std::map<std::string, std::string> dToL;
    GetDAndLMaps(lToD, dToL);
    bool anyContracted = false;
    const ZVObjectSet<ZVText*> texts = ResidueTexts(atoms, anyContracted);
    for (ZVText* text : texts) {
        const std::string old = text->GetText();
        text->UndoByObject(std::make_unique<UndoTitleText>(text));
        auto mapped = lToD.find(old);
        if (mapped == lToD.end())
            mapped = dToL.find(old);
        if (mapped != lToD.end() && mapped != dToL.end()) {
            const std::string next = ReplaceFirst(old, old, mapped->second);
            if (ZVAtom* atom = AtomOfLabel(text)) {
                if (atom->InvertChirality()) {
                    text->SetText(next, true);
                    atom->CheckBondAttachments(static_cast<int>(next.size()));
                }
            } else {
                // The display of an expanded residue: flip the residue's own bonds.
                ZVObjectSet<ZVObject*> basis;
                for (ZVAtom* atom : atoms)
                    if (const ZVChemicalProperty* residue = atom->GetExpandedResidue();
                        residue != nullptr && residue->GetDisplay() == text)
                        if (ZVFragment* own = atom->GetFragment()) {
                            ZVObjectSet<ZVObject*> all;
                            own->GetAllContainedObjects(all);
                            for (ZVObject* object : all)
                                if (residue->HasBasisObject(object))
                                    basis.insert(object);
                        }
                if (InvertChirality(basis))
                    text->SetText(next, true);
            }
        }
        ZvServices::TextObjects()->SetStylesForAminoAcids(*text);
    }
    CleanUp(fragment, FragmentZigZag(fragment), false);
}

bool InvertChirality(const ZVObjectSet<ZVObject*>& objects)
{
    // Hashed wedges and wedges trade places; hollow wedges become wedges.
    static constexpr std::pair<std::int8_t, std::int8_t> kSwaps[] = {{4, 7}, {5, 8}, {10, 7}, {11, 8}};
    bool changed = false;
    for (ZVObject* object : objects) {
        auto* bond = dynamic_cast<ZVBond*>(object);
        if (bond == nullptr || bond->GetOrder() != 1)
            continue;
        for (const auto& [first, second] : kSwaps) {
            if (bond->GetType() != first && bond->GetType() != second)
                continue;
            bond->SetTypeAndOrder(bond->GetType() == first ? second : first, 1, false);
            bond->ChemistryChanged();
            changed = true;
            break;
        }
    }
    return changed;
}

void GetAtomsAndGroups(const ZvSelection& selection, ZVObjectSet<ZVGroupLikeThing*>& groups,
                       ZVObjectSet<ZVAtom*>& atoms)
{
    for (ZVGroupLikeThing* group : selection.RefreshCachedGroups())
        groups.insert(group);
    for (ZVObject* object : selection.GetObjects())
        if (auto* atom = dynamic_cast<ZVAtom*>(object)) {
            atoms.insert(atom);
            if (ZVFragment* fragment = atom->GetFragment())
                groups.insert(fragment);
        }
}

namespace {

template <class Switch>
void SwitchResidues(const ZvSelection& selection, Switch change)
{
    Page* page = selection.GetObjectsPage();
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    auto* editor = document != nullptr ? dynamic_cast<SequenceEditor*>(document->GetSequenceHandler()) : nullptr;
    if (editor == nullptr)
        return;
    page->InvalLasso();
    ZVObjectSet<ZVGroupLikeThing*> groups;
    ZVObjectSet<ZVAtom*> atoms;
    GetAtomsAndGroups(selection, groups, atoms);
    for (ZVGroupLikeThing* group : groups) {
        auto* fragment = dynamic_cast<ZVFragment*>(group);
        if (fragment == nullptr)
            continue;
        ZVObjectSet<ZVObject*> objects;
        fragment->GetAllContainedObjects(objects);
        ZVObjectSet<ZVAtom*> own;
        for (ZVAtom* atom : atoms)
            if (objects.count(atom) != 0)
                own.insert(atom);
        change(*editor, fragment, own);
    }
}

}  // namespace

void SwitchAminoAcidType(const ZvSelection& selection)
{
    SwitchResidues(selection, [](SequenceEditor& editor, ZVFragment* fragment, const ZVObjectSet<ZVAtom*>& atoms) {
        editor.SwitchAminoAcidType(fragment, atoms);
    });
}

void SwitchAminoAcidStereo(const ZvSelection& selection)
{
    SwitchResidues(selection, [](SequenceEditor& editor, ZVFragment* fragment, const ZVObjectSet<ZVAtom*>& atoms) {
        editor.SwitchAminoAcidStereo(fragment, atoms);
    });
}

// ---- the two residue commands ----

namespace {

// The selected residues the document's sequence handler can rename; none without a handler.
std::vector<ZVAtom*> ConvertibleSelectedResidues(EnableVisitor* visitor)
{
    std::vector<ZVAtom*> found;
    ZvSelection* selection = visitor != nullptr ? visitor->GetActiveSelection(false) : nullptr;
    Page* page = selection != nullptr ? selection->GetObjectsPage() : nullptr;
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    const auto* editor = document != nullptr ? dynamic_cast<SequenceEditor*>(document->GetSequenceHandler()) : nullptr;
    if (editor == nullptr)
        return found;
    for (ZVAtom* atom : selection->RefreshCachedAtoms())
        if (editor->IsAminoAcidNameChangeable(atom))
            found.push_back(atom);
    return found;
}

EnableStatus EnableIfConvertibleAminoAcidSelected(EnableVisitor* visitor)
{
    return ConvertibleSelectedResidues(visitor).empty() ? kDisabled : kEnabled;
}

// An amino acid is selected and some selected atom carries stereo bonds.
EnableStatus EnableIfChiralAminoAcidSelected(EnableVisitor* visitor)
{
    if (ConvertibleSelectedResidues(visitor).empty())
        return kDisabled;
    ZvSelection* selection = visitor->GetActiveSelection(false);
    for (const ZVAtom* atom : selection->RefreshCachedAtoms())
        if (atom->HasStereoBonds())
            return kEnabled;
    return kDisabled;
}

}  // namespace

void RegisterSequenceCommands()
{
    // The command framework keeps the handlers for the program's life.
    new VoidCommandHandlerWhichobj(2055, "switchAminoAcidType", SwitchAminoAcidType,
                                   EnableIfConvertibleAminoAcidSelected, nullptr);
    new VoidCommandHandlerWhichobj(2066, "switchAminoAcidStereo", SwitchAminoAcidStereo,
                                   EnableIfChiralAminoAcidSelected, nullptr);
}

// ---- backbone selection ----

void SequenceEditor::GetBiopolymerBackboneSet(const ZvSelection& selection, ZVObjectSet<ZVObject*>& result)
{
    ZVObjectSet<ZVGroupLikeThing*> groups;
    ZVObjectSet<ZVAtom*> atoms;
    GetAtomsAndGroups(selection, groups, atoms);
    for (ZVGroupLikeThing* group : groups) {
        auto* fragment = dynamic_cast<ZVFragment*>(group);
        if (fragment == nullptr)
            continue;
        CleanUpBridges(fragment);
        ZVObjectSet<ZVObject*> objects;
        fragment->GetAllContainedObjects(objects);
        if (objects.size() < 5)
            continue;
        const ZVObjectSet<ZVBond*> taken = GetBridgedOrCyclicBonds(objects);
        const DeleteAndRestoreBridgedBonds out(taken);
        const std::vector<ZVObjectSet<ZVObject*>> sections = GetSectionsWithout(objects, taken);
        for (const ZVObjectSet<ZVObject*>& section : sections) {
            std::vector<ZVAtom*> backbone;
            std::vector<ZVBond*> bonds;
            GetBackboneAtomsAndBonds(taken, section, backbone, bonds);
            const ZVObjectSet<ZVAtom*> stopBase(backbone.begin(), backbone.end());
            for (ZVAtom* p : backbone) {
                const ZVChemicalProperty* residue = p->GetExpandedResidue();
                if (residue != nullptr && p->IsInExpandedNucleotide()) {
                    ZVObjectSet<ZVAtom*> stop = stopBase;
                    stop.erase(p);
                    for (ZVObject* object : objects)
                        if (auto* a = dynamic_cast<ZVAtom*>(object);
                            a != nullptr && residue->HasBasisObject(a) && a->IsElement(7, true))
                            stop.insert(a);
                    ZVObjectSet<ZVAtom*> reached;
                    p->GetAtomsConnectedTo(&reached, &stop, nullptr);
                    for (ZVAtom* a : reached) {
                        result.insert(a);
                        for (ZVBond* bond : a->GetBonds())
                            if (reached.count(bond->OtherAtom(a)) != 0)
                                result.insert(bond);
                    }
                } else if (p->IsCarbonyl() || p->IsPhosphate()) {
                    for (ZVBond* bond : p->GetBonds())
                        if (ZVAtom* o = bond->OtherAtom(p); o != nullptr && o->IsElement(8, true)) {
                            result.insert(o);
                            result.insert(bond);
                        }
                }
                result.insert(p);
            }
            result.insert(bonds.begin(), bonds.end());
        }
    }
}

void SequenceEditor::SelectSequenceBackbone(const ZvSelection& selection)
{
    const UpdateDeferral defer;
    ZVObjectSet<ZVObject*> backbone;
    GetBiopolymerBackboneSet(selection, backbone);
    if (m_document != nullptr)
        m_document->LassoObjectsInSet(backbone, true);
}

// ---- merging into an expanded residue ----

void SequenceEditor::MergeResidue(const ZvSelection& selection)
{
    ZVObjectSet<ZVChemicalProperty*> residues;
    std::map<ZVChemicalProperty*, ZVFragment*> fragments;
    for (ZVObject* object : selection.GetObjects())
        if (auto* atom = dynamic_cast<ZVAtom*>(object))
            if (ZVChemicalProperty* residue = atom->GetExpandedResidue()) {
                residues.insert(residue);
                fragments[residue] = atom->GetFragment();
            }
    for (ZVChemicalProperty* residue : residues) {
        ZVFragment* fragment = fragments[residue];
        if (fragment == nullptr)
            continue;
        ZVObjectSet<ZVObject*> all;
        fragment->GetAllContainedObjects(all);
        ZVObjectSet<ZVObject*> basis;
        ZVObjectSet<ZVAtom*> sideChain;
        for (ZVObject* object : all)
            if (residue->HasBasisObject(object)) {
                basis.insert(object);
                if (auto* atom = dynamic_cast<ZVAtom*>(object))
                    sideChain.insert(atom);
            }
        if (sideChain.empty())
            continue;
        std::vector<ZVAtom*> path;
        std::vector<ZVBond*> pathBonds;
        FindShortestPathBetweenTermini(all, nullptr, path, pathBonds);
        for (ZVAtom* atom : path)
            sideChain.erase(atom);
        ZVObjectSet<ZVAtom*> stop = sideChain;
        stop.insert(path.begin(), path.end());
        ZVObjectSet<ZVObject*> merged = basis;
        const auto inResidueOrNone = [residue](const ZVAtom* atom) {
            const ZVChemicalProperty* own = atom->GetExpandedResidue();
            return own == nullptr || own == residue;
        };
        for (ZVAtom* boundary : sideChain) {
            bool leaves = false;
            for (const ZVBond* bond : boundary->GetBonds())
                leaves = leaves || !residue->HasBasisObject(bond);
            if (!leaves)
                continue;
            ZVObjectSet<ZVAtom*> reached;
            for (ZVBond* bond : boundary->GetBonds()) {
                ZVAtom* next = bond->OtherAtom(boundary);
                if (next != nullptr && stop.count(next) == 0)
                    next->GetAtomsConnectedTo(&reached, &stop, nullptr);
            }
            for (ZVAtom* c : reached) {
                if (!inResidueOrNone(c))
                    continue;
                merged.insert(c);
                for (ZVBond* bond : c->GetBonds()) {
                    const ZVAtom* other = bond->OtherAtom(c);
                    if (other != nullptr && !(other->IsResidue() && other->GetExpandedResidue() == nullptr) &&
                        inResidueOrNone(other))
                        merged.insert(bond);
                }
            }
        }
        if (merged == basis)
            continue;
        ZVText* display = residue->GetDisplay();
        const qk::PointTemplate3D<double> kept = display != nullptr ? display->GetPos() : qk::PointTemplate3D<double>();
        residue->ReplaceBasisObjects(merged);
        if (display != nullptr) {
            display->SetPos(kept);
            display->Select();
        }
        if (m_document != nullptr) {
            m_document->LassoObjectsInSet(merged, true);
            m_document->SetUndoLabel(276);
        }
    }
}

// ---- cross-links out of the way ----

DeleteAndRestoreBridgedBonds::DeleteAndRestoreBridgedBonds(const ZVObjectSet<ZVBond*>& bonds)
{
    for (ZVBond* bond : bonds) {
        Taken taken{bond, -1, -1};
        for (auto [atom, index] :
             {std::pair{bond->GetAtom1(), &taken.first}, std::pair{bond->GetAtom2(), &taken.second}}) {
            std::vector<ZVBond*>& list = atom->Bonds();
            const auto it = std::find(list.begin(), list.end(), bond);
            if (it == list.end())
                continue;
            *index = static_cast<int>(it - list.begin());
            list.erase(it);
        }
        m_taken.push_back(taken);
    }
}

DeleteAndRestoreBridgedBonds::~DeleteAndRestoreBridgedBonds() { RestoreBridges(); }

void DeleteAndRestoreBridgedBonds::RestoreBridges()
{
    // Back into the very places they were taken from, last taken first.
    for (auto it = m_taken.rbegin(); it != m_taken.rend(); ++it) {
        for (auto [atom, index] :
             {std::pair{it->bond->GetAtom2(), it->second}, std::pair{it->bond->GetAtom1(), it->first}}) {
            if (index < 0)
                continue;
            std::vector<ZVBond*>& list = atom->Bonds();
            list.insert(list.begin() + std::min<std::ptrdiff_t>(index, static_cast<std::ptrdiff_t>(list.size())),
                        it->bond);
        }
    }
    m_taken.clear();
}
