// Polymers named from their source: a poly word before the monomer ("polyethene",
// "poly(prop-1-ene)") or before monomers joined by copolymer words ("poly(ethene-co-prop-1-ene)").
// The monomers are built one by one and stand in one connection table, each under a "Monomer"
// bracket and, for more than one, all under a copolymer bracket of the stated kind. What cannot
// be drawn that way (a repeating unit with two open ends, counted units, units of opposite
// charges) is refused with its own message.
#include "ChemNameException.h"
#include "nomToken.h"

#include "vrMolecule.h"
#include "vrMoleculeProperty.h"

#include <cctype>
#include <memory>
#include <string>

namespace {

bool IsCopolymerKindWord(const LigandNode* n)
{
    return n && n->type == kTypePolymer && n->subtype >= kSubCopolymeralt && n->subtype <= kSubRandom;
}

bool IsMonomerOfASequence(const LigandNode* n)
{
    return n->type == kTypeAminoacid || n->type == kTypeReqineaminoacid || n->type == kTypeAminodiacid ||
        n->type == kTypeNucleotide || n->subtype == kSubAminoacid || n->subtype == kSubAlthet ||
        n->subtype == kSubNucleotide;
}

// A bracket of the kind over every atom and bond of the molecule, holding its brackets so far.
void BracketWholeMolecule(vrMolecule& mol, vrMoleculeProperty::PropertyType kind)
{
    auto bracket = std::make_unique<vrMoleculeProperty>(kind);
    for (auto& held : mol.GetProperties())
        bracket->GetNested().push_back(std::move(held));
    mol.GetProperties().clear();
    vrSet atoms;
    for (int a = 0; a < mol.GetNA(); ++a)
        atoms.SetMem(a);
    vrSet bonds;
    for (int b = 0; b < mol.GetNB(); ++b)
        bonds.SetMem(b);
    bracket->SetAtoms(atoms);
    bracket->SetBonds(bonds);
    mol.AddProperty(bracket.release());
    mol.Modified();
}

vrMoleculeProperty::PropertyType CopolymerKind(int subtype)
{
    switch (subtype) {
    case kSubCopolymeralt:
        return vrMoleculeProperty::kCopolymerAlternating;
    case kSubCopolymerblock:
        return vrMoleculeProperty::kCopolymerBlock;
    case kSubRandom:
        return vrMoleculeProperty::kCopolymerRandom;
    default:
        return vrMoleculeProperty::kCopolymer;
    }
}

// Builds one monomer on its own, as a name of its own.
void BuildPolymerComponent(Segment& component)
{
    component.FuseMultiChunks();
    component.FindLongUnknowns();
    component.ConsolidateChunks(false, false);
    if (component.first && component.first->IsRootLike())
        component.MaybeMergeIsotope(component.first, nullptr, true);
    component.DoStereo(false);
    component.DoStereo(false);
    component.CheckExacts();
    component.PurgeHeldStereo();
}

}  // namespace

void Segment::DoPoly()
{
    for (LigandNode* n = LastChunkOf(); n;) {
        if (n->IsRootLike()) {
            if (n->mol.HasNonStoichiometryMoleculeProperty() && n->next && !n->next->next &&
                n->next->IsUnknownOrOrdinal() && !n->next->name.empty() &&
                std::isdigit(static_cast<unsigned char>(n->next->name[0])))
                throw ChemNameExceptionVerbose("Cannot represent source-based polymer with specific repeat count: " +
                                                   n->name + " " + n->next->name,
                                               1);
            n = n->prev;
            continue;
        }
        if (n->type != kTypePolymer) {
            n = n->prev;
            continue;
        }
        if (IsCopolymerKindWord(n)) {
            if (n->prev && n->next) {
                n = n->prev;
            } else {
                n = ReplaceWithNextLexName(n)->prev;
            }
            continue;
        }
        LigandNode* before = n->prev;
        if (before && before->IsNonMultiplyingPrefix()) {
            n->name = before->name + n->name;
            DeleteNode(before, true);
            n = ReplaceWithNextLexName(n)->prev;
            continue;
        }
        if (!FindLastRoot(n->next)) {
            n = n->prev;
            continue;
        }
        // The unit is the rest of the name, up to its first glycol word or else its first ylene
        // word ("polyethylene glycol"); what follows stays aside.
        LigandNode* end = nullptr;
        for (LigandNode* k = n->next; k && !end; k = k->next)
            if (k->type == kTypeGlycol)
                end = k;
        for (LigandNode* k = n->next; k && !end; k = k->next)
            if (k->type == kTypeYlene)
                end = k;
        TempSegment unit(SplitSegment(n));
        TempSegment aside(lexicon);
        if (end) {
            Segment rest = unit.SplitSegment(end);
            aside.AppendSegment(rest);
        }
        unit.ConsolidateChunks(false, false);
        unit.DoStereo(false);
        unit.DoStereo(false);
        unit.CheckExacts();
        unit.PurgeHeldStereo();
        LigandNode* after = n->prev;
        if (unit.first && unit.first->IsRootLike() && unit.first->multiplier == 1) {
            Segment rest = unit.SplitSegment(unit.first);
            TempSegment more(lexicon);
            more.AppendSegment(rest);
            more.AppendSegment(aside);
            aside.AppendSegment(more);
            DoPoly(n, unit, nullptr);
        } else {
            n = ReplaceWithNextLexName(n);
            after = n->prev;
        }
        AppendSegment(unit);
        AppendSegment(aside);
        n = after;
    }
}

void Segment::DoPoly(LigandNode* polymer, Segment& unit, Segment* second)
{
    // Each stretch between two copolymer words is a monomer, built on its own.
    {
        TempSegment built(lexicon);
        while (unit.first) {
            if (IsCopolymerKindWord(unit.first)) {
                Segment rest = unit.SplitSegment(unit.first);
                Segment word = unit.SplitSegment(nullptr);
                built.AppendSegment(word);
                unit.AppendSegment(rest);
                continue;
            }
            LigandNode* kind = nullptr;
            for (LigandNode* k = unit.first; k && !kind; k = k->next)
                if (IsCopolymerKindWord(k))
                    kind = k;
            TempSegment rest(lexicon);
            if (kind) {
                Segment tail = unit.SplitSegment(kind->prev);
                rest.AppendSegment(tail);
            }
            TempSegment component(lexicon);
            {
                Segment all = unit.SplitSegment(nullptr);
                component.AppendSegment(all);
            }
            BuildPolymerComponent(component);
            built.AppendSegment(component);
            unit.AppendSegment(rest);
        }
        Segment all = built.SplitSegment(nullptr);
        unit.AppendSegment(all);
    }

    bool negative = false;
    bool positive = false;
    int components = 0;
    for (LigandNode* k = unit.first; k; k = k->next) {
        if (k->type == kTypeConjunction && k->prev && k->next)
            continue;
        if (k->TotalAttachOut() == 2)
            throw ChemNameException(
                polymer->name + "[" + (k != unit.first ? "..." : "") + k->name + (k->next ? "..." : "") + "]", 12);
        if (IsCopolymerKindWord(k)) {
            // A copolymer word stands between two monomers.
            if (!k->prev || !k->next || IsCopolymerKindWord(k->prev) || IsCopolymerKindWord(k->next))
                throw ChemNameExceptionVerbose("Cannot build polymer: " + polymer->name, 1);
            if (polymer->subtype == kSubPolyacid || polymer->subtype == kSubPolymer ||
                polymer->subtype == kSubCopolymerco || polymer->subtype == kSubPoly || polymer->subtype == k->subtype) {
                polymer->subtype = k->subtype;
                continue;
            }
            throw ChemNameExceptionVerbose("Cannot build polymer: " + polymer->name, 1);
        }
        if (!k->IsRootLike() || k->multiplier >= 2 || k->HasAttachOut())
            throw ChemNameExceptionVerbose("Cannot build polymer: " + polymer->name, 1);
        if (IsMonomerOfASequence(k) && !IsCopolymerKindWord(k->next) && !IsCopolymerKindWord(k->prev))
            throw ChemNameException(polymer->subtype == kSubPolymer ? k->name + " " + polymer->name
                                                                    : polymer->name + "[" + k->name + "]",
                                    12);
        ++components;
        negative = negative || k->TotalCharge() < 0;
        positive = positive || k->TotalCharge() > 0;
    }
    if (negative && positive)
        throw ChemNameExceptionVerbose("Cannot build structure-based polymer involving salts", 1);
    if ((polymer->multiplier > 1 || polymer->explicitMultiplier) && components != polymer->multiplier)
        throw ChemNameExceptionVerbose(
            "Cannot build source-based polymer with specific number of polymeric units: " + polymer->name, 1);
    if (polymer->type != kTypePolymer || !unit.first)
        return;

    if (second) {
        Segment all = second->SplitSegment(nullptr);
        unit.PrependSegment(all);
    }
    LigandNode* head = unit.first;
    while (head && (head->type == kTypeConjunction || IsCopolymerKindWord(head)))
        head = head->next;
    if (!head)
        throw ChemNameExceptionVerbose("Cannot build polymer: " + polymer->name, 1);
    std::string text;
    bool folded = false;
    for (LigandNode* k = head; k;) {
        LigandNode* following = k->next;
        if (k->type == kTypeConjunction || IsCopolymerKindWord(k)) {
            unit.DeleteNode(k, true);
            k = following;
            continue;
        }
        BracketWholeMolecule(k->mol, vrMoleculeProperty::kMonomer);
        text += (text.empty() ? "" : "-co-") + k->name;
        if (k != head) {
            head->MergeIon(*k);
            unit.DeleteNode(k, true);
            folded = true;
        }
        k = following;
    }
    if (folded)
        BracketWholeMolecule(head->mol, CopolymerKind(polymer->subtype));
    head->name = polymer->name + "[" + text + "]";
    head->SetAsClosed();
    head->delimBefore = polymer->delimBefore;
    DeleteNode(polymer, true);
}
