// Cyclic imides of diacids ("succinimide", "phthalimide"): the imide word's nitrogen closes the
// ring between the diacid's two acid carbons, each of which becomes a carbonyl.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomToken.h"

#include <string>

bool nomToken::DoImide(nomToken& imide, int a, int b)
{
    if (a < 0 || b < 0 || a >= NumAtoms() || b >= NumAtoms() || a == b || !imide.HasAtoms())
        return false;
    // The retained imide names keep the acid's numbering ("3-nitrophthalimide"); the nitrogen
    // is "N".
    const int n = NumAtoms();
    const int charge = imide.mol.GetAtom(0)->GetCharge();
    MergeMolecule(imide);
    for (int x = n; x < NumAtoms(); ++x)
        rootAtoms.SetMem(x);
    const int o1 = mol.AddAtom(vrMolecule::MakeAtom(8, 0.0, 0.0, 0.0));
    const int o2 = mol.AddAtom(vrMolecule::MakeAtom(8, 0.0, 0.0, 0.0));
    rootAtoms.SetMem(o1);
    rootAtoms.SetMem(o2);
    CreateBond(a, o1, 2, false);
    CreateBond(b, o2, 2, false);
    CreateBond(a, n, 1, false);
    CreateBond(b, n, 1, false);
    if (charge != 0)
        SetAtomCharge(n, charge, 0);
    locants["n"] = n;
    mol.Modified();
    return true;
}

void Segment::CloseImides()
{
    for (LigandNode* m = first; m; m = m->next) {
        if (m->type != kTypeImide)
            continue;
        LigandNode* d = m->prev;
        if (!d || !d->IsRootLike() || d->subtype != kSubDiacid || (m->next && m->next->type == kTypeAcid)) {
            m = ReplaceWithNextLexName(m);
            continue;
        }
        // The salt of an imide ("potassium phthalimide"): its nitrogen is the anion.
        if (FindPrevRootOrInfix(d) && !FindPrevTypedChunk(m, kTypeLoveracid) &&
            (FindPrevTypedChunk(m, kTypeRoot, kSubMetal) || FindPrevCation(m)) && m->HasAtoms())
            m->SetAtomCharge(0, -1, 0);
        MergeAmbig(m, false, true);
        if (!d->DoImide(*m, 0, d->value))
            throw ChemNameExceptionVerbose("Could not close imide: " + d->name + m->name, 1);
        LigandNode* ord = d->prev;
        if (ord && ord->IsUnknownOrOrdinal() && d->HasAttachOut() &&
            m->LocantToAtomNum(ord->name, false, true, nullptr) >= 0) {
            d->name = ord->name + "-" + d->name;
            DeleteNode(ord, true);
        }
        d->name += m->name;
        d->subtype = kSubRoot;
        d->tildeMark = false;
        d->value = -1;
        DeleteNode(m, true);
        m = d;
    }
}
