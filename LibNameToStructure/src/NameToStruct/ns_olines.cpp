// "Oline" rings: five-membered rings with one double bond, named by the position of that bond
// ("2-pyrroline", "2-imidazoline"). The ring is read saturated and the bond raised here.
#include "nomToken.h"

#include "vrAtom.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <string>

namespace {

bool IsOrdinal(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

// A hydrogen group in front fixes the ring's numbering ("1-deuterio-2-pyrroline"): one-atom
// groups with an attach-out, passed over up to the first word with atoms and no attach-out.
bool HasHydrogenGroupBefore(const LigandNode* o)
{
    for (const LigandNode* p = o->prev; p; p = p->prev) {
        if (!p->HasAtoms())
            continue;
        if (!p->HasAttachOut())
            return false;
        if (p->NumAtoms() == 1 && p->mol.GetAtom(0)->GetElement() == 1)
            return true;
    }
    return false;
}

// The locant of the first hetero atom from 2 on that still has two free valences, when an ordinal
// before the ring names that same atom (a group on it): the bond then starts after it.
std::string LocantAfterSubstitutedHetero(const LigandNode* o)
{
    for (int k = 2;; ++k) {
        const std::string text = std::to_string(k);
        const int atom = o->LocantToAtomNum(text, false, false, nullptr);
        if (atom < 0)
            return {};
        const vrAtom* a = o->mol.GetAtom(atom);
        if (o->FreeValences(atom, false, false) < 2 || a->GetElement() - a->GetCharge() == 6)
            continue;
        for (const LigandNode* p = o->prev; p; p = p->prev) {
            if (IsOrdinal(p) && o->LocantToAtomNum(p->name, false, false, nullptr) == atom)
                return std::to_string(k + 1);
            if (p->IsRootLike() && !p->HasAttachOut())
                return {};
        }
        return {};
    }
}

}  // namespace

void Segment::FixOlines(bool first)
{
    for (LigandNode* o = this->first; o; o = o->next) {
        if (o->subtype != kSubOline)
            continue;
        LigandNode* l = CheckPrevOrdinal(o, *o, 0, false);
        if (l && o->QuoteNextAtom(l->name) == -1)
            l = nullptr;
        if (first && !l && !HasHydrogenGroupBefore(o))
            continue;
        if (l) {
            o->ChangeBondOrder(*o, l->name, std::string());
        } else {
            const vrRingInfo* rings = o->HasAtoms() ? o->mol.GetRingInfo(0) : nullptr;
            std::string at;
            if (rings && rings->GetNumRings() == 1 && rings->GetRing(0).Size() == 5)
                at = LocantAfterSubstitutedHetero(o);
            o->ChangeBondOrder(*o, at, std::string());
        }
        if (l) {
            o->name += "-" + l->name + "-";
            DeleteNode(l, true);
        }
        o->subtype = kSubHeterocyc;
    }
}
