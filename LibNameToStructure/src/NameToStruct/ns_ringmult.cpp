// Ring assemblies ("biphenyl", "2,2'-bipyridine", "p-terphenyl"): a ring multiplier before a
// parent makes that many copies of it, each bonded to the next by a single bond at the locant
// pairs written before the multiplier (later copies primed), at an o/m/p position, or at the
// first fitting atoms.
#include "ChemNameException.h"
#include "nomToken.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

bool IsRingmultLocantToken(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

bool IsRingMultiplier(const LigandNode* n) { return n && n->type == kTypePrefix && n->subtype == kSubRingmult; }

bool HasRings(const nomToken& t) { return t.HasAtoms() && t.mol.GetNB() >= t.mol.GetNA(); }

// The atom a locant names: as it stands, else among atoms of any valence.
int LocantAtom(const nomToken& t, const std::string& locant)
{
    const int atom = t.LocantToAtomNum(locant, false, false, nullptr);
    return atom != -1 ? atom : t.LocantToAtomNum(locant, true, true, nullptr);
}

// An aromatic nitrogen that takes a further bond carries it in place of its hydrogen.
void MarkSubstitutedAromaticNitrogen(nomToken& t, int atom)
{
    const vrAtom* a = t.mol.GetAtom(atom);
    if (a->GetElement() - a->GetCharge() == 7 && t.Natch(atom) >= 3 && t.NumAttachedBondsOfType(atom, 6) > 0)
        t.indicatedHydrogens.SetMem(atom);
}

std::string PrimedOMP(const std::string& omp)
{
    if (omp == "o" || omp == "ortho")
        return "2'";
    if (omp == "m" || omp == "meta")
        return "3'";
    return "4'";
}

// Each copy is drawn from the same origin as the host: laid over it, the copies' rings read as a
// perspective drawing and gave an open centre of the assembly a configuration of its own, which a
// descriptor then could not set. The copy goes to the right of what is drawn, one bond apart.
void PlaceBeside(const vrMolecule& host, vrMolecule& copy)
{
    if (host.GetNA() == 0 || copy.GetNA() == 0)
        return;
    double bondSum = 0;
    for (int b = 0; b < copy.GetNB(); ++b) {
        const vrPoint3D& p = copy.GetAtom(copy.GetBond(b)->GetAtom1())->GetPos();
        const vrPoint3D& q = copy.GetAtom(copy.GetBond(b)->GetAtom2())->GetPos();
        bondSum += std::hypot(p.x - q.x, p.y - q.y);
    }
    // A unit drawn without coordinates stays as it is: nothing is read from its geometry.
    if (bondSum <= 0)
        return;
    const double gap = bondSum / copy.GetNB();
    double right = host.GetAtom(0)->GetPos().x;
    for (int i = 1; i < host.GetNA(); ++i)
        right = std::max(right, host.GetAtom(i)->GetPos().x);
    double left = copy.GetAtom(0)->GetPos().x;
    for (int i = 1; i < copy.GetNA(); ++i)
        left = std::min(left, copy.GetAtom(i)->GetPos().x);
    for (int i = 0; i < copy.GetNA(); ++i)
        copy.GetAtom(i)->GetPos().x += right + gap - left;
    copy.Modified();
}

}  // namespace

void nomToken::RingAssemble(nomToken& other, int order, const std::string& hostLocant, const std::string& otherLocant,
                            int preferred)
{
    int y = -1;
    if (!otherLocant.empty()) {
        y = LocantAtom(other, otherLocant);
    } else if (preferred != -1 && other.FreeValences(preferred, false, false) > 0) {
        y = preferred;
    } else {
        // The same search as on this side, so that a ring nitrogen that would lose its
        // aromaticity is never taken.
        const vrSet fits = other.FindAllAttachmentCandidates(order, 0, -1, this);
        y = fits.IsEmpty() ? -1 : fits.NextMem(-1);
        if (y >= other.NumAtoms())
            y = -1;
        if (!other.AtomsAreEquivalent(fits, 1, order))
            arbitraryChoice = true;
    }
    int x = -1;
    if (!hostLocant.empty()) {
        x = LocantAtom(*this, hostLocant);
    } else if (preferred != -1 && FreeValences(preferred, false, false) > 0) {
        x = preferred;
    } else {
        const vrSet fits = FindAllAttachmentCandidates(order, 0, other.candidateLimit, &other);
        x = fits.IsEmpty() ? -1 : fits.NextMem(-1);
        if (x >= NumAtoms())
            x = -1;
        if (!AtomsAreEquivalent(fits, 1, order))
            arbitraryChoice = true;
    }
    if (x < 0 || y < 0)
        throw ChemNameExceptionVerbose("Could not identify locant '" + hostLocant + "'", 2);
    CheckIfMergingAmbig(other, y, otherLocant, false);
    CheckIfMergingAmbig(other, x, hostLocant, false);

    const int offset = NumAtoms();
    PlaceBeside(mol, other.mol);
    MergeMolecule(other);
    MergeHeldStereo(other, offset);
    MergeLocants(other, offset);
    MergeAttachIn(other, offset, -1, 0, false);
    for (int a = other.rootAtoms.NextMem(-1); a >= 0 && a < other.NumAtoms(); a = other.rootAtoms.NextMem(a))
        rootAtoms.SetMem(a + offset);
    for (int a = other.functionalGroupAtoms.NextMem(-1); a >= 0 && a < other.NumAtoms();
         a = other.functionalGroupAtoms.NextMem(a))
        functionalGroupAtoms.SetMem(a + offset);
    int joined = offset + y;
    RemoveExplicitHydrogenFromTetracoordinateStereocenter(x, &x, &joined, 0, nullptr);
    RemoveExplicitHydrogenFromTetracoordinateStereocenter(joined, &x, &joined, 0, nullptr);
    CreateBond(x, joined, static_cast<short>(order), false);
    if (!hostLocant.empty()) {
        MarkSubstitutedAromaticNitrogen(*this, x);
        MarkSubstitutedAromaticNitrogen(*this, joined);
    }
}

void Segment::ExpandRingmults()
{
    for (LigandNode* m = first; m;) {
        if (!IsRingMultiplier(m)) {
            m = m->next;
            continue;
        }
        LigandNode* r = m->next;
        if (!r || !r->IsRootLike()) {
            m = m->next;
            continue;
        }
        if (!HasRings(*r)) {
            if (!r->HasAttachOut() && r->NumAtoms() >= 2 && !ConfirmMinimumOrdinals(m, *m, 2, false) &&
                CountPrevOrdinals(m, true, false) != 2 && m->value == 2) {
                m->subtype = kSubPrefix;
                m = r->next;
                continue;
            }
            MergeAmbig(r, true, true);
            bool allSingle = true;
            for (int b = 0; b < r->mol.GetNB(); ++b)
                allSingle = allSingle && r->BondOrder(b) == 1;
            if (allSingle) {
                bool terminal = false;
                bool branched = false;
                for (int a = 0; a < r->NumAtoms(); ++a) {
                    terminal = terminal || r->Natch(a) < 2;
                    branched = branched || r->Natch(a) > 2;
                }
                const int out = r->attachOut.empty() ? 0 : r->attachOut.front().first;
                if (terminal && !branched && (!r->HasAttachOut() || r->Natch(out) <= 1)) {
                    // A chain of this shape is no assembly: the word has another reading.
                    m = ReplaceWithNextLexName(m);
                    continue;
                }
            }
        } else {
            MergeAmbig(r, true, true);
        }

        int order = 1;
        int a0 = -1;
        if (r->attachOut.size() == 1) {
            a0 = r->attachOut.front().first;
            order = r->FirstAttachOutOrder();
            r->attachOut.clear();
        }
        if (r->multiplier != 1 || r->explicitMultiplier)
            throw ChemNameExceptionVerbose(
                "Could not interpret strangely multiplied system (" + m->name + r->name + ")", 1);
        const int copies = m->value;
        r->multiplier = 2 * copies - 2;
        LigandNode* c = CheckPrevQuotedOrdinals(m, *r, *r);
        r->multiplier = 1;
        if (c && c->name != "1" && r->IsSimpleMonoelementalRing(false)) {
            // Every position of a ring of one element is alike, so the locants before it cannot
            // name the joining pair: they stay for the endings on the assembly ("4,4'-biphenyldiol").
            c = nullptr;
        }
        std::string position;
        LigandNode* omp = nullptr;
        if (!c && IsRingmultLocantToken(m->prev) && m->prev->delimAfter != 'a' && copies >= 3 &&
            nomToken::LooksLikeOrthoMetaPara(m->prev->name.c_str())) {
            omp = m->prev;
            position = "1";
            m->name.insert(0, omp->name + '-');
        }

        // An ending already built on the parent ("biphenyl-4-carboxylic acid") belongs to the
        // first ring only: the copies are the bare ring.
        nomToken unit = *r;
        if (!unit.rootAtoms.IsEmpty())
            for (int a = unit.NumAtoms() - 1; a >= 0; --a)
                if (!unit.rootAtoms.IsMem(a))
                    unit.DeleteAtom(a, false);
        r->name = m->name + r->name;
        std::string joined;
        for (int i = 1; i < copies; ++i) {
            nomToken copy = unit;
            if (c) {
                LigandNode* q = c->next;
                if (!IsRingmultLocantToken(q) || q == m)
                    throw ChemNameExceptionVerbose("Could not identify locant '" + c->name + "'", 2);
                r->RingAssemble(copy, order, c->name, q->UnPrime(), a0);
                joined += (joined.empty() ? "" : ":") + c->name + "," + q->name;
                LigandNode* nextC = q->next;
                DeleteNode(q, false);
                DeleteNode(c, false);
                c = nextC != m ? nextC : nullptr;
            } else if (!position.empty()) {
                r->RingAssemble(copy, order, position, "1", a0);
                position = i == 1 ? PrimedOMP(omp->name) : position + "'";
            } else {
                r->RingAssemble(copy, order, "", "", a0);
            }
        }
        if (omp)
            DeleteNode(omp, false);
        DeleteNode(m, false);
        r->multiplier = 1;
        if (!joined.empty())
            r->name = joined + "-" + r->name;
        // The indicated hydrogen written in front of the assembly ("1H,1'H-") now finds its atoms.
        for (LigandNode* look = r->prev; look && look->type == kTypeHydrolocant; look = r->prev) {
            const int atom = r->LocantToAtomNum(look->name, false, false, nullptr);
            if (atom < 0 || r->NumAttachedBondsOfType(atom, 6) == 0)
                throw ChemNameExceptionVerbose("Could not attach aromatic hydrogens: " + look->name + r->name, 2);
            r->AttachAromHydro(look);
            DeleteNode(look, true);
        }
        r->mol.Modified();
        m = r->next;
    }
    RemoveSuffixes();
}
