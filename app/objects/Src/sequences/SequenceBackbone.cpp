// Reading a drawn biopolymer as a chain: its termini, the backbone path between them, the atoms
// of each residue and side chain, and the bonds that cross-link residues or close a ring of them.

#include "SequenceEditor.h"

#include "LabelParser.h"
#include "Page.h"
#include "SequenceSets.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVChemicalProperty.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using sequencesets::AtomsOf;
using sequencesets::BondsOf;

bool Has(const ZVObjectSet<ZVObject*>& set, const ZVObject* object)
{
    return set.count(const_cast<ZVObject*>(object)) != 0;
}

bool Has(const ZVObjectSet<ZVAtom*>& set, const ZVAtom* atom) { return set.count(const_cast<ZVAtom*>(atom)) != 0; }

bool Has(const ZVObjectSet<ZVBond*>& set, const ZVBond* bond) { return set.count(const_cast<ZVBond*>(bond)) != 0; }

bool LabelIs(const ZVAtom* atom, const char* text)
{
    return atom != nullptr && atom->GetLabel() != nullptr && atom->GetLabel()->GetText() == text;
}

bool InExpandedPeptide(const ZVAtom* atom)
{
    return atom != nullptr && atom->GetExpandedResidue() != nullptr && !atom->IsPhosphate() &&
        !atom->IsElement(15, true);
}

// A residue neighbour reached through the bond: contracted, or an atom of an expanded residue.
bool PeptideNeighbour(const ZVAtom* atom) { return atom != nullptr && (atom->IsPeptide() || InExpandedPeptide(atom)); }

bool NucleotideNeighbour(const ZVAtom* atom)
{
    return atom != nullptr &&
        (atom->IsNucleotide() || (atom->GetExpandedResidue() != nullptr && !InExpandedPeptide(atom)));
}

// The objects of the atom's fragment (or the atom's whole structure when it has none).
ZVObjectSet<ZVObject*> FragmentObjects(const ZVAtom* atom)
{
    ZVObjectSet<ZVObject*> objects;
    if (ZVFragment* fragment = atom->GetFragment()) {
        fragment->GetAllContainedObjects(objects);
    } else {
        ZVObjectSet<ZVAtom*> atoms;
        atom->GetAtomsInSameStructure(atoms, {}, {});
        for (ZVAtom* a : atoms) {
            objects.insert(a);
            objects.insert(a->GetBonds().begin(), a->GetBonds().end());
        }
    }
    return objects;
}

int NodeType(const ZVAtom* atom)
{
    const ZVText* label = atom->GetLabel();
    const LabelParser* parser = label != nullptr ? label->GetParser() : nullptr;
    return parser != nullptr ? parser->Classify() : 0;
}

}  // namespace

// ---- free helpers ----

int NumAdjacentBondsInSet(const ZVAtom* atom, const ZVObjectSet<ZVBond*>& bonds)
{
    int n = 0;
    for (const ZVBond* bond : atom->GetBonds())
        if (Has(bonds, bond))
            ++n;
    return n;
}

bool CompareAtomsByTopLeft(const ZVAtom* a, const ZVAtom* b)
{
    const auto round = [](double v) { return std::floor(v + 0.5); };
    const double ay = round(a->GetPos().y);
    const double by = round(b->GetPos().y);
    if (ay != by)
        return ay < by;
    return round(a->GetPos().x) < round(b->GetPos().x);
}

bool CompareObjectSets(const ZVObjectSet<ZVObject*>& a, const ZVObjectSet<ZVObject*>& b)
{
    const auto ra = a.GetRect();
    const auto rb = b.GetRect();
    return (ra.top + ra.bottom) / 2 < (rb.top + rb.bottom) / 2;
}

void GetTermini(ZVAtom* atom, const ZVAtom* internal, std::vector<ZVAtom*>& pair)
{
    if (internal == nullptr || pair.size() < 2)
        return;
    if (internal->IsElement(7, true) || internal->IsPhosphate())
        pair[0] = atom;
    else if (internal->IsCarbonyl() || internal->IsElement(8, true))
        pair[1] = atom;
}

std::vector<ZVAtom*> GetOrderedSequenceTermini(ZVObjectSet<ZVAtom*>& candidates)
{
    ZVAtom* head = nullptr;
    ZVAtom* tail = nullptr;
    std::vector<ZVAtom*> headFallbacks;
    std::vector<ZVAtom*> tailFallbacks;
    for (ZVAtom* atom : candidates) {
        if (head != nullptr && tail != nullptr)
            break;
        const ZVBond* headBond = atom->GetBondToAdjacentHead();
        if (headBond != nullptr && head == nullptr) {
            const ZVAtom* neighbour = headBond->OtherAtom(atom);
            if ((PeptideNeighbour(neighbour) && atom->IsElement(1, true)) ||
                (NucleotideNeighbour(neighbour) && atom->IsElement(8, true)))
                head = atom;
            else
                headFallbacks.push_back(atom);
            if (LabelIs(atom, "3'"))
                tail = atom;
            continue;
        }
        const ZVBond* tailBond = headBond != nullptr ? nullptr : atom->GetBondToAdjacentTail();
        if (LabelIs(atom, "5'")) {
            head = atom;
            continue;
        }
        if (tailBond == nullptr || tail != nullptr) {
            if (LabelIs(atom, "3'"))
                tail = atom;
            continue;
        }
        const ZVAtom* neighbour = tailBond->OtherAtom(atom);
        if ((PeptideNeighbour(neighbour) && atom->IsElement(8, true)) ||
            (NucleotideNeighbour(neighbour) && atom->IsElement(1, true)))
            tail = atom;
        else
            tailFallbacks.push_back(atom);
    }
    if (head == nullptr && !headFallbacks.empty())
        head = headFallbacks.front();
    if (tail == nullptr && !tailFallbacks.empty())
        tail = tailFallbacks.front();
    if (head == nullptr || tail == nullptr) {
        candidates.erase(head);
        candidates.erase(tail);
        for (ZVAtom** missing : {&head, &tail}) {
            if (*missing == nullptr && !candidates.empty()) {
                *missing = *candidates.begin();
                candidates.erase(candidates.begin());
            }
        }
    }
    return {head, tail};
}

void FindTerminalAtoms(ZVObjectSet<ZVAtom*>& termini, const ZVObjectSet<ZVBond*>& excluded,
                       const std::vector<ZVObjectSet<ZVObject*>>& residues)
{
    for (const ZVObjectSet<ZVObject*>& residue : residues) {
        ZVObjectSet<ZVBond*> inner = BondsOf(residue);
        inner.Subtract(excluded);
        ZVObjectSet<ZVBond*> all;
        for (ZVAtom* atom : AtomsOf(residue))
            all.insert(atom->GetBonds().begin(), atom->GetBonds().end());
        all.Subtract(excluded);
        if (all.size() - inner.size() > 1)
            continue;
        for (ZVBond* bond : all) {
            if (Has(inner, bond))
                continue;
            termini.insert(Has(residue, bond->GetAtom1()) ? bond->GetAtom1() : bond->GetAtom2());
            break;
        }
    }
}

// ---- termini and backbone ----

std::vector<ZVAtom*> SequenceEditor::FindTermini(const ZVObjectSet<ZVObject*>& objects) const
{
    ZVObjectSet<ZVAtom*> all;
    ZVObjectSet<ZVAtom*> typed;
    ZVObjectSet<ZVAtom*> termini;
    ZVObjectSet<ZVBond*> bridged;
    for (ZVObject* object : objects) {
        auto* atom = dynamic_cast<ZVAtom*>(object);
        if (atom == nullptr)
            continue;
        all.insert(atom);
        if (atom->GetExternalConnectionType() == 9) {
            typed.insert(atom);
        } else if (atom->IsTerminus()) {
            termini.insert(atom);
        } else {
            for (ZVBond* bond : atom->GetBonds()) {
                if (bond->GetConnectivity() == kConnectivityBridged)
                    bridged.insert(bond);
                if (bond->GetConnectivity() == kConnectivityCyclic) {
                    const ZVAtom* internal = bond->GetAtom1()->GetInternalAtomForExternalBond(bond);
                    if (internal != nullptr && internal->IsElement(7, true))
                        return {bond->GetAtom1(), bond->GetAtom2()};
                    return {bond->GetAtom2(), bond->GetAtom1()};
                }
            }
        }
    }
    if (typed.size() == 2)
        return GetOrderedSequenceTermini(typed);
    if (termini.size() < 2) {
        std::vector<ZVObjectSet<ZVObject*>> residues;
        ZVObjectSet<ZVAtom*> pending = all;
        while (!pending.empty()) {
            ZVObjectSet<ZVObject*> residue;
            AddObjectsInResidue(residues, *pending.begin(), residue);
            const std::size_t before = pending.size();
            pending.Subtract(residue);
            if (pending.size() == before)
                pending.erase(pending.begin());
        }
        FindTerminalAtoms(termini, bridged, residues);
        if (termini.size() < 2)
            return {};
    }
    return GetOrderedSequenceTermini(termini);
}

void SequenceEditor::GetBackboneAtomsAndBonds(const ZVObjectSet<ZVBond*>& bridgedOrCyclic,
                                              const ZVObjectSet<ZVObject*>& objects, std::vector<ZVAtom*>& atoms,
                                              std::vector<ZVBond*>& bonds) const
{
    atoms.clear();
    bonds.clear();
    std::vector<ZVAtom*> pair;
    for (ZVBond* bond : bridgedOrCyclic) {
        ZVAtom* a = bond->GetAtom1();
        ZVAtom* b = bond->GetAtom2();
        if (bond->GetConnectivity() != kConnectivityCyclic || !Has(objects, a) || !Has(objects, b) || !a->IsResidue() ||
            !b->IsResidue() || a->GetBonds().empty() || b->GetBonds().empty())
            continue;
        const ZVAtom* ia = a->GetInternalAtomForExternalBond(a->GetBonds().front());
        const ZVAtom* ib = b->GetInternalAtomForExternalBond(b->GetBonds().front());
        pair = {nullptr, nullptr};
        if (ia != nullptr && ib != nullptr) {
            GetTermini(a, ib, pair);
            GetTermini(b, ia, pair);
        } else {
            GetTermini(a, a, pair);
            GetTermini(b, b, pair);
        }
        break;
    }
    if (pair.empty())
        pair = FindTermini(objects);
    if (pair.size() == 2 && pair[0] != nullptr && pair[1] != nullptr)
        FindShortestPathBetweenAtoms(pair[0], pair[1], nullptr, atoms, bonds);
}

void SequenceEditor::FindShortestPathBetweenTermini(const ZVObjectSet<ZVObject*>& objects,
                                                    const ZVObjectSet<ZVAtom*>* avoid, std::vector<ZVAtom*>& atoms,
                                                    std::vector<ZVBond*>& bonds) const
{
    atoms.clear();
    bonds.clear();
    const std::vector<ZVAtom*> pair = FindTermini(objects);
    if (pair.size() == 2 && pair[0] != nullptr && pair[1] != nullptr)
        FindShortestPathBetweenAtoms(pair[0], pair[1], avoid, atoms, bonds);
}

ZVObjectSet<ZVBond*> SequenceEditor::GetBridgedOrCyclicBonds(const ZVObjectSet<ZVObject*>& objects)
{
    ZVObjectSet<ZVBond*> taken;
    for (ZVObject* object : objects)
        if (auto* bond = dynamic_cast<ZVBond*>(object))
            if (bond->GetConnectivity() == kConnectivityBridged || bond->GetConnectivity() == kConnectivityCyclic)
                taken.insert(bond);
    return taken;
}

std::vector<ZVObjectSet<ZVObject*>> SequenceEditor::GetSectionsWithout(const ZVObjectSet<ZVObject*>& objects,
                                                                       const ZVObjectSet<ZVBond*>& taken) const
{
    std::vector<ZVObjectSet<ZVObject*>> sections;
    if (taken.empty()) {
        sections.push_back(objects);
    } else {
        ZVObjectSet<ZVObject*> kept = objects;
        kept.Subtract(taken);
        GetDisconnectedSequenceSections(kept, sections);
    }
    return sections;
}

void SequenceEditor::GetDisconnectedSequenceSections(const ZVObjectSet<ZVObject*>& objects,
                                                     std::vector<ZVObjectSet<ZVObject*>>& sections) const
{
    sections.clear();
    ZVObjectSet<ZVAtom*> pending = AtomsOf(objects);
    while (!pending.empty()) {
        ZVObjectSet<ZVAtom*> reached;
        (*pending.begin())->GetAtomsConnectedTo(&reached, nullptr, nullptr);
        reached.insert(*pending.begin());
        ZVObjectSet<ZVObject*> section;
        for (ZVAtom* atom : reached) {
            if (!Has(pending, atom))
                continue;
            section.insert(atom);
            section.insert(atom->GetBonds().begin(), atom->GetBonds().end());
        }
        pending.Subtract(reached);
        sections.push_back(std::move(section));
    }
    std::stable_sort(sections.begin(), sections.end(), CompareObjectSets);
}

// ---- residues and side chains ----

void SequenceEditor::GetObjectsInResidue(const std::vector<ZVAtom*>& backbone, ZVAtom* atom,
                                         ZVObjectSet<ZVObject*>& objects) const
{
    if (atom == nullptr)
        return;
    const std::size_t bondCount = atom->GetBonds().size();
    if ((bondCount == 2 && atom->IsResidue()) || (bondCount == 1 && atom->IsTerminus())) {
        objects.insert(atom);
        return;
    }
    objects.insert(atom);
    const ZVObjectSet<ZVObject*> fragment = FragmentObjects(atom);
    ZVObjectSet<ZVAtom*> barrier;
    if (const ZVChemicalProperty* expanded = atom->GetExpandedResidue()) {
        for (ZVObject* object : fragment)
            if (expanded->HasBasisObject(object))
                objects.insert(object);
        barrier.insert(backbone.begin(), backbone.end());
    } else {
        const bool own = NodeType(atom) >= 5;
        for (ZVAtom* b : backbone)
            if (own || b->GetExpandedResidue() != nullptr || NodeType(b) >= 5)
                barrier.insert(b);
    }
    for (ZVObject* object : objects)
        if (auto* a = dynamic_cast<ZVAtom*>(object))
            barrier.erase(a);
    for (ZVAtom* a : AtomsOf(objects))
        for (ZVBond* bond : a->GetBonds())
            if (bond->GetConnectivity() == kConnectivityBridged || bond->GetConnectivity() == kConnectivityCyclic)
                if (ZVAtom* other = bond->OtherAtom(a); other != nullptr && !Has(objects, other))
                    barrier.insert(other);
    for (ZVAtom* a : AtomsOf(fragment)) {
        if (Has(objects, a))
            continue;
        const bool end = !backbone.empty() && (a == backbone.front() || a == backbone.back()) && a->IsTerminus();
        if (a->IsResidue() || a->GetExpandedResidue() != nullptr || end)
            barrier.insert(a);
    }
    ZVObjectSet<ZVAtom*> reached;
    atom->GetAtomsConnectedTo(&reached, &barrier, nullptr);
    reached.insert(atom);
    for (ZVAtom* a : reached) {
        objects.insert(a);
        for (ZVBond* bond : a->GetBonds())
            if (Has(reached, bond->OtherAtom(a)))
                objects.insert(bond);
    }
}

void SequenceEditor::AddObjectsInResidue(std::vector<ZVObjectSet<ZVObject*>>& residues, ZVAtom* atom,
                                         ZVObjectSet<ZVObject*>& objects) const
{
    GetObjectsInResidue({}, atom, objects);
    if (std::find(residues.begin(), residues.end(), objects) == residues.end())
        residues.push_back(objects);
}

void SequenceEditor::GetBackboneAtomsWithinResidue(const std::vector<ZVAtom*>& backbone,
                                                   const ZVObjectSet<ZVObject*>& objects, ZVObjectSet<ZVAtom*>& atoms,
                                                   std::vector<ZVAtom*>& backboneWithin) const
{
    atoms.Union(AtomsOf(objects));
    if (atoms.size() == 1) {
        backboneWithin.push_back(*atoms.begin());
        return;
    }
    for (ZVAtom* atom : backbone)
        if (Has(atoms, atom))
            backboneWithin.push_back(atom);
}

std::vector<ZVObjectSet<ZVObject*>> SequenceEditor::GetSideChains(ZVObjectSet<ZVObject*>& objects,
                                                                  const std::vector<ZVAtom*>& backbone,
                                                                  const ZVObjectSet<ZVBond*>& barrierBonds) const
{
    ZVObjectSet<ZVAtom*> barrier(backbone.begin(), backbone.end());
    for (ZVBond* bond : barrierBonds) {
        barrier.insert(bond->GetAtom1());
        barrier.insert(bond->GetAtom2());
    }
    ZVObjectSet<ZVBond*> visited;
    std::vector<ZVAtom*> starts;
    for (ZVAtom* atom : backbone) {
        if (atom->GetBonds().size() < 3)
            continue;
        bool barrierEnd = false;
        for (ZVBond* bond : barrierBonds)
            barrierEnd = barrierEnd || bond->GetAtom1() == atom || bond->GetAtom2() == atom;
        if (barrierEnd)
            continue;
        for (ZVBond* bond : atom->GetBonds()) {
            visited.insert(bond);
            ZVAtom* other = bond->OtherAtom(atom);
            if (bond->GetOrder() == 1 && other != nullptr && other->GetBonds().size() >= 2 && !Has(barrier, other) &&
                Has(objects, other))
                starts.push_back(other);
        }
    }
    std::vector<ZVObjectSet<ZVObject*>> chains;
    for (ZVAtom* start : starts) {
        if (Has(barrier, start))
            continue;
        ZVObjectSet<ZVAtom*> reached;
        start->GetAtomsConnectedTo(&reached, &barrier, &visited);
        reached.insert(start);
        if (reached.size() > 1) {
            ZVObjectSet<ZVObject*> chain;
            for (ZVAtom* a : reached) {
                chain.insert(a);
                for (ZVBond* bond : a->GetBonds())
                    if (!Has(visited, bond))
                        chain.insert(bond);
            }
            if (!chain.empty())
                chains.push_back(std::move(chain));
        }
        barrier.Union(reached);
    }
    return chains;
}

// ---- bridges and rings ----

void SequenceEditor::CleanUpBridges(ZVFragment* fragment)
{
    if (fragment == nullptr)
        return;
    ZVObjectSet<ZVObject*> objects;
    fragment->GetAllContainedObjects(objects);
    const ZVObjectSet<ZVAtom*> atoms = AtomsOf(objects);
    PerceiveBridgedBonds(atoms);
    bool bridged = false;
    for (ZVBond* bond : BondsOf(objects))
        bridged = bridged || bond->GetConnectivity() == kConnectivityBridged;
    PerceiveCyclicBonds(atoms);
    if (!bridged)
        return;
    std::vector<ZVAtom*> path;
    std::vector<ZVBond*> pathBonds;
    FindShortestPathBetweenTermini(objects, nullptr, path, pathBonds);
    const double L = fragment->GetMedianBondLength();
    std::map<ZVBond*, int> open;
    std::vector<bool> levels;
    for (ZVAtom* atom : path) {
        if (!atom->IsResidue())
            continue;
        for (ZVBond* bond : atom->GetBonds()) {
            if (bond->GetConnectivity() != kConnectivityBridged)
                continue;
            if (const auto it = open.find(bond); it != open.end()) {
                levels[static_cast<std::size_t>(it->second)] = false;
                open.erase(it);
                continue;
            }
            std::size_t level = 0;
            while (level < levels.size() && levels[level])
                ++level;
            if (level == levels.size())
                levels.push_back(false);
            levels[level] = true;
            open[bond] = static_cast<int>(level);
            bond->SetDrawSetting(kZVXProp_HashSpacing, ZVVariant(0.5 * L + static_cast<double>(level) * L / 10));
        }
    }
}

void SequenceEditor::PerceiveBridgedBonds(const ZVObjectSet<ZVAtom*>& atoms) const
{
    for (ZVAtom* atom : atoms) {
        if (!atom->IsResidue() || atom->GetBonds().size() != 3 || atom->GetLabel() == nullptr)
            continue;
        const auto* contracted = dynamic_cast<const LabelParserContracted*>(atom->GetLabel()->GetParser());
        if (contracted == nullptr)
            continue;
        const LabelParserContracted::ECMap& external = contracted->GetECMap();
        if (external.size() != 3)
            return;
        int residues = 0;
        for (const auto& [inner, bond] : external) {
            const ZVAtom* far = bond != nullptr ? bond->OtherAtom(atom) : nullptr;
            if (far != nullptr && !far->IsResidue() && !far->IsTerminus())
                return;
            residues += far != nullptr && far->IsResidue() ? 1 : 0;
        }
        if (residues < 2)
            return;
        std::vector<ZVAtom*> sulfurs;
        for (ZVObject* object : contracted->GetObjects()) {
            auto* s = dynamic_cast<ZVAtom*>(object);
            const int type = s != nullptr ? NodeType(s) : -1;
            if (s != nullptr && s->IsElement(16, false) && (type <= 2 || type == 4) && s->GetBonds().size() == 1)
                sulfurs.push_back(s);
        }
        if (sulfurs.size() != 3)
            return;
        // The two sulfurs closest along bonds are the residue's own chain ends; the third is the
        // one that links out.
        std::pair<ZVAtom*, ZVAtom*> best{sulfurs[0], sulfurs[1]};
        std::size_t length = static_cast<std::size_t>(-1);
        for (const auto& [x, y] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}}) {
            std::vector<ZVAtom*> path;
            std::vector<ZVBond*> pathBonds;
            FindShortestPathBetweenAtoms(sulfurs[static_cast<std::size_t>(x)], sulfurs[static_cast<std::size_t>(y)],
                                         nullptr, path, pathBonds);
            if (!path.empty() && path.size() < length) {
                length = path.size();
                best = {sulfurs[static_cast<std::size_t>(x)], sulfurs[static_cast<std::size_t>(y)]};
            }
        }
        ZVAtom* linking = nullptr;
        for (ZVAtom* s : sulfurs)
            if (s != best.first && s != best.second)
                linking = s;
        const auto it = std::find_if(external.begin(), external.end(),
                                     [linking](const auto& entry) { return entry.first == linking; });
        if (it == external.end() || it->second == nullptr)
            continue;
        ZVBond* bond = it->second;
        if ((bond->GetAtom1() == atom || bond->GetAtom2() == atom) && bond->GetConnectivity() != kConnectivityLinear)
            bond->SetConnectivity(kConnectivityBridged);
    }
}

void SequenceEditor::PerceiveCyclicBonds(const ZVObjectSet<ZVAtom*>& atoms) const
{
    ZVObjectSet<ZVAtom*> residues;
    for (ZVAtom* atom : atoms)
        if (atom->IsResidue())
            residues.insert(atom);
    ZVObjectSet<ZVBond*> staggered;
    ZVObjectSet<ZVBond*> excluded;
    ZVObjectSet<ZVBond*> candidates;
    for (ZVAtom* atom : residues) {
        for (ZVBond* bond : atom->GetBonds()) {
            const ZVAtom* other = bond->OtherAtom(atom);
            const std::int32_t c = bond->GetConnectivity();
            if (other == nullptr || !other->IsResidue() || c == kConnectivityBridged || c == kConnectivityCyclic)
                excluded.insert(bond);
            else if (c == kConnectivityStaggered)
                staggered.insert(bond);
            else
                candidates.insert(bond);
        }
    }
    if (candidates.empty())
        candidates = staggered;
    else
        excluded.Union(staggered);
    for (ZVBond* bond : candidates)
        excluded.erase(bond);

    std::vector<ZVAtom*> leaves;
    for (ZVAtom* atom : residues)
        if (NumAdjacentBondsInSet(atom, candidates) <= 1)
            leaves.push_back(atom);
    const auto peel = [&] {
        while (!leaves.empty()) {
            ZVAtom* leaf = leaves.back();
            leaves.pop_back();
            for (ZVBond* bond : leaf->GetBonds()) {
                if (!Has(candidates, bond))
                    continue;
                candidates.erase(bond);
                excluded.insert(bond);
                ZVAtom* other = bond->OtherAtom(leaf);
                if (other != nullptr && NumAdjacentBondsInSet(other, candidates) <= 1)
                    leaves.push_back(other);
            }
        }
    };
    peel();
    while (!residues.empty()) {
        ZVAtom* r = *residues.begin();
        residues.erase(residues.begin());
        for (ZVBond* bond : r->GetBonds()) {
            if (!Has(candidates, bond))
                continue;
            ZVObjectSet<ZVBond*> barred = excluded;
            barred.insert(bond);
            ZVObjectSet<ZVAtom*> reached;
            r->GetAtomsConnectedTo(&reached, nullptr, &barred);
            reached.insert(r);
            if (Has(reached, bond->OtherAtom(r))) {
                std::vector<ZVAtom*> ring;
                for (ZVAtom* a : reached)
                    if (a->IsResidue())
                        ring.push_back(a);
                std::stable_sort(ring.begin(), ring.end(), CompareAtomsByTopLeft);
                if (!ring.empty())
                    if (ZVBond* tail = ring.front()->GetBondToAdjacentTail()) {
                        tail->SetConnectivity(kConnectivityCyclic);
                        tail->Invalidate();
                    }
            }
            residues.Subtract(reached);
            for (ZVBond* b : barred)
                candidates.erase(b);
            for (ZVAtom* a : reached)
                for (ZVBond* b : a->GetBonds())
                    candidates.erase(b);
            break;
        }
        peel();
    }
}
