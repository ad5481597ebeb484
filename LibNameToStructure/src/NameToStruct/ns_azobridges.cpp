// Multiplicative names: a many-valent group (the bridge) in front of a component that is taken
// several times ("4,4'-methylenedianiline"), runs of two-ended bridges, and azo compounds, whose
// azo group is such a bridge between two copies of the parent after it.
#include "ChemNameException.h"
#include "nomPending.h"
#include "nomToken.h"
#include "vrAtom.h"
#include "vrKekule.h"

#include <cctype>
#include <string>

namespace {

bool IsOrdinal(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

bool IsPlainMultiplier(const LigandNode* n) { return n && n->IsNonMultiplyingPrefix(); }

bool IsRootOrInfix(const LigandNode* n) { return n && (n->IsRootLike() || n->type == kTypeInfix); }

bool IsAlkaneRoot(const LigandNode* n)
{
    return n && n->type == kTypeRoot &&
        (n->subtype == kSubAlkane || n->subtype == kSubAlthet || n->subtype == kSubBranchedalk);
}

bool IsAminoAcidToken(const LigandNode* n)
{
    return n &&
        (n->type == kTypeAminoacid || n->type == kTypeReqineaminoacid || n->type == kTypeAminodiacid ||
         n->subtype == kSubAminoacid);
}

bool IsCounterionWord(const LigandNode* n) { return n && (n->type == kTypeCounterion || n->subtype == kSubCounterion); }

int FirstAttachOutAtom(const LigandNode* n) { return n->attachOut.empty() ? 0 : n->attachOut.front().first; }

int ElementOf(const nomToken& t, int atom)
{
    return atom < 0 || atom >= t.NumAtoms() ? 0 : t.mol.GetAtom(atom)->GetElement();
}

int OmegaAtom(const nomToken& t) { return t.LocantToAtomNum("omega", false, false, nullptr); }

bool IsTransitionMetal(int z)
{
    return (z >= 21 && z <= 30) || (z >= 39 && z <= 48) || (z >= 57 && z <= 80) || (z >= 89 && z <= 112);
}

// Entries on the same atom become one entry with the sum of their orders, in first-seen order.
BondOrderMap CombineByAtom(const BondOrderMap& list)
{
    BondOrderMap combined;
    for (const auto& [atom, order] : list) {
        bool found = false;
        for (auto& entry : combined)
            if (entry.first == atom) {
                entry.second = static_cast<int16_t>(entry.second + order);
                found = true;
                break;
            }
        if (!found)
            combined.emplace_back(atom, order);
    }
    return combined;
}

// An azo word re-read where it stands between a group and its parent ("phenylazo") links the two:
// one end keeps its attach-out towards the parent, the other becomes the chain's far ("omega") end,
// which the group before it takes, as for any linking group.
LigandNode* ExchangeAzo(Segment& list, LigandNode* a)
{
    a = list.ReplaceWithNextLexName(a);
    if (a->IsRootLike() && a->attachOut.size() == 2 && a->attachOut[0].first != a->attachOut[1].first) {
        const int far = a->attachOut[1].first;
        a->attachOut.erase(a->attachOut.begin() + 1);
        a->AddLocant("omega", far);
    }
    return a;
}

// An azole nitrogen written as the place of a link ("1,1'-carbonyldiimidazole") carries it in
// place of its hydrogen, as a group there does; a pyridine-type nitrogen, whose ring would lose
// its alternating form, does not.
bool TakesLinkInPlaceOfHydrogen(nomToken& n, int a, int order)
{
    const vrAtom* atom = n.mol.GetAtom(a);
    if (order != 1 || atom->GetElement() != 7 || atom->GetCharge() != 0 || n.Natch(a) != 2 ||
        n.NumAttachedBondsOfType(a, 6) != 2)
        return false;
    vrMolecule copy(n.mol);
    const int x = copy.AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
    copy.AddBond(vrMolecule::MakeBond(a, x, 1));
    copy.Modified();
    // Not fully alternating: the linked nitrogen gives its lone pair, as a pyrrole nitrogen does.
    vrDekekInfo info(copy, 0x37C, nullptr, false);
    if (!vrDekekulize(info))
        return false;
    n.indicatedHydrogens.SetMem(a);
    return true;
}

// "oxy" or "thio" at the head of a name with nothing but locants before it, in front of a
// counted component ("oxydibenzene", "4,4'-oxydibenzoic acid", "2,2'-thiodiethanol"), links the
// copies: its one atom becomes a two-ended bridge. With a group before it, it stays the linking
// atom of that group.
// The S-S of "dithio" (ns_disulfanyls.cpp) links copies the same way, at its far sulfur.
void MakeOxyBridge(LigandNode* b, const LigandNode* n)
{
    if (!n || !n->IsRootLike() || n->multiplier < 2 || b->multiplier != 1 || b->attachOut.size() != 1 ||
        b->attachOut.front().first != 0 || b->attachOut.front().second != 1)
        return;
    const bool oneAtom = b->NumAtoms() == 1 && (ElementOf(*b, 0) == 8 || ElementOf(*b, 0) == 16) && b->Natch(0) == 0 &&
        OmegaAtom(*b) == 0;
    const bool disulfide = b->NumAtoms() == 2 && ElementOf(*b, 0) == 16 && ElementOf(*b, 1) == 16 && b->Natch(0) == 1 &&
        b->Natch(1) == 1 && OmegaAtom(*b) == 1;
    if (!oneAtom && !disulfide)
        return;
    for (const LigandNode* p = b->prev; p; p = p->prev)
        if (!IsOrdinal(p))
            return;
    b->attachOut.AddAttachment(OmegaAtom(*b), 1, false);
    b->RemoveOmegaLocants();
}

// "sulfonyl" or "sulfinyl" that found no parent before it, with nothing but locants there, in
// front of a counted component ("sulfonyldibenzene", "sulfinylbis(methylene)") is the S(=O)n
// that links the copies: both bonds go on its sulfur. So are their selenium twins
// ("seleninyldibenzene").
void MakeSulfonylBridge(LigandNode* b, const LigandNode* n)
{
    if (!n || !n->IsRootLike() || n->multiplier < 2 || b->type != kTypeAcid || b->subtype != kSubMakefree ||
        b->multiplier != 1 || b->explicitMultiplier || !b->attachOut.empty() || !b->attachIn.empty())
        return;
    int centre = -1;
    for (int x = 0; x < b->NumAtoms(); ++x)
        if (ElementOf(*b, x) == 16 || ElementOf(*b, x) == 34)
            centre = centre < 0 ? x : -2;
    if (centre < 0)
        return;
    for (const LigandNode* p = b->prev; p; p = p->prev)
        if (!IsOrdinal(p))
            return;
    // The oxo bonds used the sulfur's lowest valence; the two links take it to the next one.
    int oxo = 0;
    for (int x = 0; x < b->NumAtoms(); ++x)
        oxo += ElementOf(*b, x) == 8 ? 1 : 0;
    b->SetAtomValence(centre, 2 * oxo + 2 + 1);  // the field holds valence plus one
    if (b->FreeValences(centre, true, true) < 2)
        return;
    b->type = kTypeRoot;
    b->subtype = kSubRoot;
    b->attachOut.AddAttachment(centre, 1, false);
    b->attachOut.AddAttachment(centre, 1, false);
}

// The copies of an acid that a bridge multiplies ("oxybis(phenylarsinic acid)") join it at the
// hydrogen of their centre, never at a hydroxy oxygen: that link (O-O-O, O-S-O) is an ester or
// anhydride, which its own word names. An acid whose centre has no hydrogen left
// ("oxybis(phenylphosphonic acid)") names no place for the bridge. After a space the copies are
// the esters of a group word ("ethane-1,2-diyl bis(methyl carbonate)"), which do join there.
void MoveBridgeEndOffAcidHydroxy(LigandNode& n, int order)
{
    if (n.attachOut.empty())
        return;
    const int end = n.attachOut.front().first;
    if (end < 0 || end >= n.NumAtoms() || n.Natch(end) != 1)
        return;
    const int e = ElementOf(n, end);
    if (e != 8 && e != 16 && e != 34 && e != 52)
        return;
    const int centre = n.Aatch(end, 0);
    // The acid test passes over an oxygen that holds an open end: ask it without this one.
    const BondOrderMap kept = n.attachOut;
    n.attachOut.Erase(end);
    const bool acid = n.FindAcids().IsMem(centre);
    n.attachOut = kept;
    if (!acid || n.BondOrder(n.FindBond(end, centre)) != 1)
        return;
    if (n.FreeValences(centre, true, false) < order || !n.CanAcceptBond(order, centre, false))
        throw ChemNameExceptionVerbose(
            "Could not place the bridge on the acid: its centre has no hydrogen for the bridge to replace", 1);
    n.attachOut.front().first = centre;
}

}  // namespace

void Segment::MakeBridges()
{
    for (LigandNode* b = first; b;) {
        LigandNode* n = b->next;
        // The component may still have its multiplier in front of it ("methylenedi(aniline)"):
        // the multiplier stands for the component's count while the pair is judged, and goes
        // only when the bridge is built.
        LigandNode* counted = nullptr;
        if (IsPlainMultiplier(n) && n->value >= 2 && IsRootOrInfix(n->next) && n->next->multiplier == 1 &&
            !n->next->explicitMultiplier && !FindNextRoot(n->next, false, false)) {
            counted = n;
            n = n->next;
            n->multiplier = counted->value;
        }
        auto advance = [&]() {
            if (counted && n)
                n->multiplier = 1;
            b = b->next;
        };

        // Added hydrogen ("2-sulfanyldecahydronaphthalene") is no component the word before it
        // links copies of: the hydro word's count is its hydrogens, not copies of a parent.
        const bool hydro = n && n->type == kTypeRoot && n->subtype == kSubHydroroot;
        if (!hydro) {
            MakeOxyBridge(b, n);
            MakeSulfonylBridge(b, n);
        }
        if (b->attachOut.empty() && b->TotalAttachOut() >= 2)
            MergeAmbig(b, false, true);
        if (!IsRootOrInfix(b) || !b->HasAttachOut() || !IsRootOrInfix(n) || hydro || n->equalsMark || n->tildeMark) {
            advance();
            continue;
        }
        LigandNode* locants = CheckPrevQuotedOrdinals(b, *n, *n);

        // Acceptance.
        bool accept = false;
        if (b->subtype == kSubCyclo && n->multiplier >= 2) {
            advance();
            continue;
        }
        if (static_cast<int>(n->attachIn.size()) + n->TotalFreeValences(true, nullptr, 1) != 0) {
            accept = true;
        } else {
            const int h = b->attachOut.size() < 2 ? 1 : b->HighestAttachOutOrder();
            if (n->multiplier >= 2 && n->HasAttachOut() && n->multiplier * h == b->TotalAttachOut() &&
                !FindNextRoot(n, false, false)) {
                accept = true;
            } else if (n->subtype == kSubInfix && n->NumAtoms() == 1 && n->TotalAttachOut() >= 2) {
                MergeAmbig(n, false, true);
                accept = n->HighestAttachOutOrder() > 1;
            } else {
                accept = b->TotalAttachOut() >= 2 && locants;
            }
        }
        if (!accept) {
            advance();
            continue;
        }

        // A component that is doubly bonded to what goes before it is screened.
        if (n->attachIn.size() == 1 && (ElementOf(*b, FirstAttachOutAtom(b)) == 6 || n->delimBefore == ' ')) {
            bool keep = false;
            const int omega = OmegaAtom(*n);
            if (IsAminoAcidToken(n) ||
                (n->delimBefore != ' ' && omega >= 0 && n->FreeValences(omega, false, false) > 0) || locants) {
                keep = true;
            } else if (n->delimBefore != ' ' && b->TotalAttachOut() >= 2) {
                MergeAmbig(n, false, true);
                keep = b->HighestAttachOutOrder() >= 2 && b->HighestAttachOutOrder() == n->multiplier;
            }
            if (!keep && b->TotalAttachOut() >= 2 && n->multiplier == 1 && !n->explicitMultiplier) {
                n->multiplier = b->TotalAttachOut();
                locants = CheckPrevQuotedOrdinals(b, *n, *n);
                LigandNode* p1 = b->prev;
                LigandNode* p2 = p1 ? p1->prev : nullptr;
                int a1 = p1 ? n->LocantToAtomNum(p1->UnPrime(), true, false, nullptr) : -1;
                int a2 = p2 ? n->LocantToAtomNum(p2->UnPrime(), true, false, nullptr) : -1;
                auto isAttachIn = [&](int a) {
                    for (const auto& entry : n->attachIn)
                        if (entry.first == a)
                            return true;
                    return false;
                };
                if (locants && a1 >= 0 && a2 >= 0 && isAttachIn(a1) && isAttachIn(a2))
                    keep = true;
                else
                    n->multiplier = 1;
            }
            if (!keep) {
                advance();
                continue;
            }
        }

        // Count test.
        const int total = b->TotalAttachOut();
        const int entries = static_cast<int>(b->attachOut.size());
        if (n->multiplier < 2 || !(n->multiplier == total || n->multiplier == entries || n->multiplier < total)) {
            advance();
            continue;
        }

        // Join test.
        const int single = n->FindAttachmentCandidate(1, 0, -1, nullptr);
        bool w;
        LigandNode* after = n->next;
        if (n->TotalAttachOut() >= 2 && n->TotalAttachOut() == n->HighestAttachOutOrder() && OmegaAtom(*n) >= 1 &&
            after && after->IsRootLike() && !after->HasAttachOut() &&
            after->TotalFreeValences(false, nullptr, 1) >= total + n->multiplier * n->TotalAttachOut())
            w = false;
        else if (IsAlkaneRoot(n) && n->TotalAttachOut() == 1 && !locants)
            w = false;
        else if (b->Natch(FirstAttachOutAtom(b)) > 1 || (single >= 0 && n->Natch(single) > 1))
            w = true;
        else if (IsAlkaneRoot(n))
            w = n->HasAttachIn() || locants || ElementOf(*b, FirstAttachOutAtom(b)) != ElementOf(*n, single);
        else
            w = true;
        if (w && n->HasAttachOut() && n->delimBefore == ' ') {
            LigandNode* last = FindLastRoot(n->next);
            if (last && last->delimBefore == ' ' && !last->attachIn.empty())
                w = false;
        }
        if (w && n->TotalAttachOut() == 1 && after && after->multiplier <= 1 && !after->IsUnknownOrOrdinal()) {
            if (LigandNode* r = FindLastRoot(n)) {
                const int a = r->FindAttachmentCandidate(4, 0, -1, nullptr);
                if (r->FreeValences(a, true, false) > 3 || IsTransitionMetal(ElementOf(*r, a))) {
                    advance();
                    continue;
                }
                w = n->subtype != kSubClosed;
            }
        }
        if (!w) {
            advance();
            continue;
        }

        // A locant that names an atom of the bridge itself belongs to the bridge.
        if (CheckPrevOrdinal(b, *b, 0, false) && (b->subtype != kSubYlene || !n->HasAttachOut()) &&
            !(b->prev && n->LocantToAtomNum(b->prev->UnPrime(), false, false, nullptr) >= 0)) {
            advance();
            continue;
        }

        // Shape the bridge's attach-outs to the number of copies.
        const int copies = n->multiplier;
        if (total == copies || (copies >= 2 && total > copies && entries < copies)) {
            b->SplitAttachOuts();
        } else if (entries > copies) {
            BondOrderMap combined = CombineByAtom(b->attachOut);
            if (static_cast<int>(combined.size()) == copies)
                b->attachOut = combined;
        }

        // Two words doubly bonded to each other stand apart rather than bridge.
        const int omega = OmegaAtom(*n);
        const int bAtom = FirstAttachOutAtom(b);
        if (copies == b->TotalAttachOut() && n->attachIn.size() == 1 && n->attachIn.front().second == 2 && !locants &&
            (n->delimBefore == ' ' ||
             (ElementOf(*n, omega) == 6 && ElementOf(*b, bAtom) == 6 && !n->IsInRing(omega) && !b->IsInRing(bAtom)))) {
            b->subtype = kSubRoot;
            if (ElementOf(*b, bAtom) == 6) {
                if (n->delimBefore == ' ')
                    n->RemoveOmegaLocants();
                else if (TwoRootsWillProduceCH2CH2Chain(b, n, false) || !IsOrdinal(b->prev))
                    n->delimBefore = ' ';
                else
                    n->RemoveOmegaLocants();
            }
            advance();
            continue;
        }

        // From here the bridge is built: the multiplier word is consumed.
        if (counted) {
            n->name = counted->name + n->name;
            DeleteNode(counted, true);
            counted = nullptr;
        }
        MergeAmbig(n, false, true);

        // A simple ring and the alkane after it form one component first.
        if (n->IsSimpleRing(false) && IsAlkaneRoot(n->next) && n->next->multiplier == 1) {
            const int kept = n->multiplier;
            n->multiplier = 1;
            TempSegment tail(lexicon);
            {
                Segment rest = SplitSegment(n->next);
                tail.AppendSegment(rest);
            }
            TempSegment stretch(lexicon);
            {
                Segment part = SplitSegment(b);
                stretch.AppendSegment(part);
            }
            stretch.ConsolidateChunks(false, false);
            n = stretch.LastChunkOf();
            AppendSegment(stretch);
            AppendSegment(tail);
            if (!n)
                return;
            n->multiplier = kept;
        }

        // Locant-directed bridge.
        if (b->TotalAttachOut() >= 2 && n->IsRootLike() && (!n->HasAttachOut() || n->TotalAttachOut() == 1)) {
            locants = CheckPrevQuotedOrdinals(b, *n, *n);
            if (locants) {
                if (n->LocantToAtomNum("1", false, false, nullptr) >= 0) {
                    b->Dekek();
                    b->ClearNumericLocants();
                    b->ClearNonNumericLocants();
                }
                b->RemoveOrthoLocants();
                // A group's atoms on a ring copy took primed locants beside the ring's own ("1'"
                // for the methyl of "6-methylpyridine"); merged into the bridge they would hold the
                // primes of the next copies' ring atoms ("1,1',1''-trioxide").
                if (n->multiplier >= 2 && n->IsSimpleRing(false))
                    for (auto it = n->locants.begin(); it != n->locants.end();) {
                        const std::string& text = it->first;
                        const bool primedNumber = !text.empty() && std::isdigit(static_cast<unsigned char>(text[0])) &&
                            text.find('\'') != std::string::npos;
                        if (primedNumber && !n->IsInRing(it->second))
                            it = n->locants.erase(it);
                        else
                            ++it;
                    }
                const BondOrderMap kept = n->attachOut;
                LigandNode* l = locants;
                const int count = n->multiplier;
                for (int i = 0; i < count && l && IsOrdinal(l); ++i) {
                    n->attachOut = kept;
                    l->name = l->UnPrimePartial(i, n);
                    const int a = n->LocantToAtomNum(l->name, false, false, nullptr);
                    if (a >= 0)
                        for (const auto& entry : n->attachIn)
                            if (entry.first == a) {
                                n->DeleteLocant(l->name);
                                n->attachIn.Erase(a);
                                n->AddLocant(l->name, a);
                                break;
                            }
                    // A written locant on an atom that has no bond to spare (a pyridine nitrogen)
                    // would need a charge the name does not give.
                    if (a >= 0 && n->FreeValences(a, true, false) < b->FirstAttachOutOrder() &&
                        !TakesLinkInPlaceOfHydrogen(*n, a, b->FirstAttachOutOrder()))
                        throw ChemNameExceptionVerbose("Could not identify locant '" + l->name + "'", 2);
                    // A copy that is a group of its own ("4,4'-oxydibenzoyl dichloride") joins
                    // the bridge at the written locant and keeps its own open end for the words
                    // after it.
                    const bool ownEnd = a >= 0 && !kept.empty() && kept.front().first != a;
                    n->CreateAttachOut(a, true, ownEnd);
                    if (b->HasAttachOut() && b->FirstAttachOutOrder() != 1 && !n->attachOut.empty())
                        n->attachOut.front().second = static_cast<int16_t>(b->FirstAttachOutOrder());
                    LigandNode copy(*n);
                    copy.multiplier = 1;
                    b->MergeCounterion(copy, "", "", true, false);
                    if (a >= 0)
                        n->attachOut.Erase(a);
                    if (b->TotalAttachOut() <= 1)
                        b->subtype = kSubRoot;
                    b->name += "-" + l->name + "-" + n->name;
                    LigandNode* used = l;
                    l = l->next;
                    DeleteNode(used, true);
                }
                n->attachOut = kept;
                if (OmegaAtom(*n) >= 0)
                    b->RemoveOmegaLocants();
                // The bridge that takes a freed anion's copies ("methylenedicarbamate") carries its
                // anion sites, which a group word before it still esterifies.
                b->freedAcidAnion = b->freedAcidAnion || n->freedAcidAnion;
                DeleteNode(n, true);
                continue;
            }
        }

        // General bridge.
        if (n->subtype == kSubInfix && n->NumAtoms() == 1 && n->TotalAttachOut() >= 2) {
            MergeAmbig(n, false, true);
            const int m = n->FirstAttachOutOrder();
            if (m >= 2) {
                const int f = b->FirstAttachOutOrder();
                const int k = (f >= 2 && f < m) ? m + 1 - f : m;
                n->attachOut.clear();
                for (int i = 0; i < k; ++i)
                    n->CreateAttachOut(-1, true, false);
                if (f >= 2 && !n->attachOut.empty())
                    n->attachOut.back().second = static_cast<int16_t>(f);
            }
        }
        bool prepared = false;
        if (n->TotalAttachOut() < 2 || (n->HasAttachOut() && n->FirstAttachOutOrder() == n->TotalAttachOut())) {
            // An omega that a substituent brought along ("4-methylphenol", "dimethylamine") is
            // the far end of that group, not a place of the component's own parent.
            int om = OmegaAtom(*n);
            if (om >= 0 && !n->rootAtoms.IsEmpty() && !n->rootAtoms.IsMem(om))
                om = -1;
            const int nAmino = n->LocantToAtomNum("n", false, false, nullptr);
            if (n->HasAttachOut() && n->FirstAttachOutOrder() >= 2 && !n->attachOut.empty()) {
                const int atom = n->attachOut.front().first;
                const int o = n->attachOut.front().second;
                n->attachOut.Erase(atom);
                for (int i = 0; i < o; ++i)
                    n->CreateAttachOut(atom, true, false);
            } else if (om >= 0 && (n->attachIn.empty() || n->attachIn.front().second == 2)) {
                int x = om;
                const int o = b->HasAttachOut() ? b->FirstAttachOutOrder() : 1;
                if (!n->CanAcceptBond(o, x, false)) {
                    const int c = n->FindAttachmentCandidate(o, 0, -1, nullptr);
                    if (c != -1 && (n->rootAtoms.IsMem(c) || n->functionalGroupAtoms.IsMem(c)) &&
                        n->CanAcceptBond(o, c, false))
                        x = c;
                }
                const bool had = n->HasAttachOut();
                n->CreateAttachOut(x, false, true);
                if (!had && b->HasAttachOut() && !n->attachOut.empty())
                    n->attachOut.front().second = static_cast<int16_t>(b->FirstAttachOutOrder());
                prepared = true;
            } else if (IsAminoAcidToken(n) && nAmino >= 0 && n->FreeValences(nAmino, false, false) > 1) {
                n->CreateAttachOut(nAmino, false, true);
                prepared = true;
            } else {
                if (!n->attachIn.empty() && ElementOf(*n, n->attachIn.front().first) == 7 &&
                    ElementOf(*b, FirstAttachOutAtom(b)) == 6) {
                    n->AttachInBecomesOut();
                } else {
                    n->CreateAttachOut(n->preferredAttach, true, false);
                    if (!n->attachOut.empty())
                        n->attachOut.front().second = static_cast<int16_t>(b->FirstAttachOutOrder());
                }
                prepared = true;
            }
        }
        // Locants before the centre of a two-ended unit ("2,2'-oxybis(ethane-2,1-diyl)") name the
        // end of each copy that joins it, which the unit's own first locant names already; left in
        // the list, they put the class words after it on the wrong atoms. Locants that name any
        // other atom contradict the unit's own.
        if (n->multiplier >= 2 && n->attachOut.size() == 2 && n->TotalAttachOut() == 2) {
            if (LigandNode* l = CheckPrevQuotedOrdinals(b, *n, *n)) {
                std::vector<LigandNode*> used;
                vrSet ends;
                ends.SetMem(n->attachOut[0].first);
                ends.SetMem(n->attachOut[1].first);
                const bool alike = ends.Count() == 2 && n->AtomsAreEquivalent(ends, 1, 1);
                for (int i = 0; i < n->multiplier && IsOrdinal(l); ++i, l = l->next) {
                    const int a = n->LocantToAtomNum(l->UnPrime(), false, false, nullptr);
                    if (a < 0 || !(a == n->attachOut[0].first || (alike && ends.IsMem(a))))
                        throw nomWordsContradict("the locant " + l->name + " before " + b->name +
                                                     " names another atom than the joining end of its repeated unit",
                                                 0);
                    used.push_back(l);
                }
                for (LigandNode* u : used)
                    DeleteNode(u, true);
            }
        }
        // A repeated unit whose two ends are unlike atoms ("bis(4,1-phenyleneoxy)") joins the centre
        // at the end its first locant names, on the unit's first component: the last component is
        // the unit's parent, and the copies join at the first entry. A unit chained from bridges
        // has all its atoms on the parent, and the last component's end says which is which. A unit
        // of one component has both ends on its parent, in the order of its locants: the first joins
        // the centre ("methylenebis(piperidine-4,1-diyl)"). Otherwise the unit is refused.
        if (n->multiplier >= 2 && n->attachOut.size() == 2 &&
            ElementOf(*n, n->attachOut[0].first) != ElementOf(*n, n->attachOut[1].first)) {
            const int last = n->lastComponentEnd;
            const bool chained = last >= 0 && (last == n->attachOut[0].first || last == n->attachOut[1].first);
            const bool firstOnParent =
                chained ? last == n->attachOut[0].first : n->rootAtoms.IsMem(n->attachOut[0].first);
            const bool secondOnParent =
                chained ? last == n->attachOut[1].first : n->rootAtoms.IsMem(n->attachOut[1].first);
            const bool oneComponent = !chained && firstOnParent && secondOnParent && n->lastComponentEnd < 0;
            if (firstOnParent == secondOnParent && !oneComponent)
                nomNotBuilt("Segment::MakeBridges for a repeated unit whose two ends differ");
            if (firstOnParent && !oneComponent)
                std::swap(n->attachOut[0], n->attachOut[1]);
        }
        if (n->delimBefore != ' ')
            MoveBridgeEndOffAcidHydroxy(*n, b->HasAttachOut() ? b->FirstAttachOutOrder() : 1);
        const int count = n->multiplier;
        const int bEntries = static_cast<int>(b->attachOut.size());
        if (bEntries > count + 1)
            throw ChemNameExceptionVerbose(
                "Could not build bridge from component with " + std::to_string(bEntries) + " connection points", 1);
        bool aside = false;
        std::pair<int32_t, int16_t> asideEntry{-1, 0};
        if (count >= 2) {
            if (!prepared && (bEntries < 2 || b->attachOut.back().second != n->FirstAttachOutOrder()) &&
                b->TotalAttachOut() - b->FirstAttachOutOrder() == count * (n->FirstAttachOutOrder() - 1))
                b->SplitAttachOuts();
            if (static_cast<int>(b->attachOut.size()) == count + 1) {
                asideEntry = b->attachOut.front();
                b->attachOut.erase(b->attachOut.begin());
                aside = true;
            }
        }
        for (int i = 0; i < n->multiplier; ++i) {
            if (b->FirstAttachOutOrder() != n->FirstAttachOutOrder() && n->attachOut.size() == 2) {
                std::swap(n->attachOut[0], n->attachOut[1]);
                if (b->FirstAttachOutOrder() != n->FirstAttachOutOrder())
                    std::swap(n->attachOut[0], n->attachOut[1]);
            }
            if (b->FirstAttachOutOrder() != n->FirstAttachOutOrder())
                throw ChemNameExceptionVerbose("Could not build bridge from components with mismatching connection "
                                               "orders: " +
                                                   b->name + " and " + n->name,
                                               1);
            LigandNode copy(*n);
            copy.multiplier = 1;
            b->MergeCounterion(copy, "", "", false, true);
            b->name += n->name;
        }
        if (aside)
            b->attachOut.insert(b->attachOut.begin(), asideEntry);
        DeleteNode(n, true);
        if (b->TotalAttachOut() >= 2 && b->type != kTypeImine)
            b->subtype = kSubBridge;
    }
}

void Segment::ChainBridges()
{
    auto oneFragment = [](const LigandNode* t) {
        if (t->NumAtoms() == 0)
            return false;
        // Walk the bonds from atom 0: every atom reached means one fragment.
        std::vector<bool> seen(t->NumAtoms(), false);
        std::vector<int> todo{0};
        seen[0] = true;
        int reached = 1;
        while (!todo.empty()) {
            const int a = todo.back();
            todo.pop_back();
            for (int k = 0; k < t->Natch(a); ++k) {
                const int c = t->Aatch(a, k);
                if (c >= 0 && c < t->NumAtoms() && !seen[c]) {
                    seen[c] = true;
                    ++reached;
                    todo.push_back(c);
                }
            }
        }
        return reached == t->NumAtoms();
    };
    auto isChainable = [&](const LigandNode* t) { return t && t->IsBridge() && t->multiplier == 1 && oneFragment(t); };
    // "methylene" before a one-atom chalcogen bridge ("methylenesulfanediyl") is the -CH2- of a
    // chained unit: read as =CH2 on the bridge atom it would give that atom four bonds, a valence
    // its name does not state.
    auto isMethyleneLink = [&](const LigandNode* t) {
        const LigandNode* y = t ? t->next : nullptr;
        if (!t || t->type != kTypeRoot || t->multiplier != 1 || t->NumAtoms() != 1 || ElementOf(*t, 0) != 6 ||
            t->attachOut.size() != 1 || t->attachOut.front().second != 2 || t->name.size() < 5 ||
            t->name.compare(t->name.size() - 5, 5, "ylene") != 0 || IsOrdinal(t->prev) || !isChainable(y) ||
            y->NumAtoms() != 1 || y->attachOut.size() != 2 || y->TotalAttachOut() != 2)
            return false;
        const int e = ElementOf(*y, 0);
        return e == 8 || e == 16 || e == 34 || e == 52;
    };
    for (LigandNode* x = first; x; x = x->next) {
        if (isMethyleneLink(x))
            x->SplitAttachOuts();
        if (!isChainable(x))
            continue;
        for (LigandNode* y = x->next;
             isChainable(y) && x->attachOut.size() == 2 && y->attachOut.size() == 2 && !CheckPrevOrdinals(2, x, *y, 0);
             y = x->next) {
            if (x->attachOut[1].second != y->attachOut[0].second && x->attachOut[1].second == y->attachOut[1].second)
                std::swap(y->attachOut[0], y->attachOut[1]);
            // A piece with a single and a double free valence on one atom ("methanylylidene")
            // joins the piece after it by the bond that piece takes; the other faces the part
            // cited before it ("hydrazine-1,2-diylidenebis(methanylylidene-4,1-phenylene)").
            if (x->attachOut[1].second != y->attachOut[0].second && x->attachOut[0].second == y->attachOut[0].second &&
                x->attachOut[0].first == x->attachOut[1].first)
                std::swap(x->attachOut[0], x->attachOut[1]);
            const int a = y->attachOut[0].first;
            y->CreateAttachIn(a, y->attachOut[0].second, true);
            y->attachOut.Erase(a);
            y->lastComponentEnd = y->attachOut.empty() ? -1 : y->attachOut.front().first;
            y->MergeLigand(*x, "", false, true, false, true);
            y->name = x->name + "-" + y->name;
            DeleteNode(x, true);
            x = y;
        }
    }
}

void Segment::AssignAzos()
{
    for (LigandNode* a = first; a; a = a ? a->next : nullptr) {
        if (a->type != kTypeAzo)
            continue;
        if (a->subtype == kSubDiazo) {
            LigandNode* ion = a->next;
            if (IsCounterionWord(ion) && ion->multiplier == 1) {
                MergeAmbig(ion, false, true);
                a->MergeLigand(*ion, "", false, false, false, false);
                a->type = kTypeCounterion;
                a->subtype = kSubCounterion;
                a->name += ion->name;
                DeleteNode(ion, true);
            } else {
                a = ReplaceWithNextLexName(a);
            }
            continue;
        }
        LigandNode* r = FindNextRoot(a, false, false);
        if (!r) {
            if (a->next && a->next->multiplier >= 2) {
                a = ExchangeAzo(*this, a);
                if (!a->IsRootLike())
                    a = ExchangeAzo(*this, a);
            } else if (a->prev) {
                a = ExchangeAzo(*this, a);
            }
            continue;
        }
        // Before a counted group it is the centre of a multiplied link, both ends bonding
        // ("[azoxybis(4,1-phenylene)]").
        if (a->next == r && r->multiplier == 2 && r->HasAttachOut()) {
            a = ReplaceWithNextLexName(a);
            continue;
        }
        bool exchange = r->HasAttachOut();
        if (!exchange && IsOrdinal(a->prev) && !IsOrdinal(a->prev->prev) &&
            r->LocantToAtomNum(a->prev->name, false, false, nullptr) < 0)
            exchange = true;
        if (!exchange) {
            LigandNode* i = FindPrevRootOrInfix(a);
            if (i && !i->IsRootLike())
                i = nullptr;
            if (i && !IsPlainMultiplier(r->prev)) {
                if (i == first) {
                    exchange = true;
                } else if (i->HasAttachOut()) {
                    MergeAmbig(i, false, true);
                    exchange = i->IsInRing(FirstAttachOutAtom(i));
                }
            }
        }
        if (exchange) {
            a = ExchangeAzo(*this, a);
            continue;
        }

        // Endings already on the parent ("azobenzene-4-sulfonic acid") would be copied onto both
        // sides of the azo group; such a name is refused rather than read wrong.
        if (!r->functionalGroupAtoms.IsEmpty() || r->rootAtoms.Count() < r->NumAtoms()) {
            // Locants in front make it the bridge of a multiplicative name instead
            // ("4,4'-azoxydibenzoic acid"), whose units keep their own endings.
            if (IsOrdinal(a->prev) &&
                ((IsPlainMultiplier(r->prev) && r->prev->prev == a) || (a->next == r && r->multiplier == 2))) {
                a = ReplaceWithNextLexName(a);
                continue;
            }
            throw ChemNameExceptionVerbose("Could not build azo compound on " + r->name, 1);
        }
        // "azodinaphthalene" counts the parent's two sides itself: the count is the one the azo
        // group gives.
        if (r->multiplier == 1 && !r->explicitMultiplier && IsPlainMultiplier(r->prev) && r->prev->value == 2 &&
            r->prev->prev == a)
            DeleteNode(r->prev, true);
        // The parent stands on both sides of the azo group.
        if (r->multiplier == 1 && !r->explicitMultiplier && !IsPlainMultiplier(r->prev))
            r->multiplier = 2;
        LigandNode* z = ReplaceWithNextLexName(a);
        if (!z->IsRootLike())
            z = ReplaceWithNextLexName(z);
        if (!z->IsRootLike()) {
            a = z;
            continue;
        }

        LigandNode* s = nullptr;
        if (r->name == "benzene" && z->prev && z->prev->UnPrime() != "1") {
            s = z->prev;
        } else {
            for (LigandNode* p = z->prev; p; p = p->prev)
                if (!IsOrdinal(p)) {
                    s = p;
                    break;
                }
        }
        if (r->next && r->next->IsRootLike() && r->next->NumAtoms() == 1 && ElementOf(*r->next, 0) == 7) {
            r->next->type = kTypeCounterion;
            r->next->CreateAttachOut(-1, true, false);
        }
        while (IsCounterionWord(r->next))
            r = r->next;

        TempSegment tail(lexicon);
        {
            Segment rest = SplitSegment(r);
            tail.AppendSegment(rest);
        }
        TempSegment stretch(lexicon);
        {
            Segment part = SplitSegment(s);
            stretch.AppendSegment(part);
        }
        // Multipliers inside the stretch need the prefix expansion, which is not built.
        for (LigandNode* p = stretch.first; p; p = p->next)
            if (IsPlainMultiplier(p))
                nomNotBuilt("Segment::ExpandPrefixes for a multiplier inside the stretch of an azo name");
        stretch.MakeBridges();
        if (stretch.first && stretch.first->IsBridge() && !stretch.first->HasAttachOut())
            stretch.first->subtype = kSubRoot;
        LigandNode* head = stretch.first;
        AppendSegment(stretch);
        AppendSegment(tail);
        a = head;
    }
}
