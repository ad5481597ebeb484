// Alkyl shape prefixes ("iso", "sec", "tert", "neo"): the straight chain named after one is
// reshaped at its far end or at the atom bearing the free valence.
#include "ChemNameException.h"
#include "nomMultiplierWords.h"
#include "nomPending.h"
#include "nomToken.h"
#include "qkPeriodicTable.h"

#include <algorithm>
#include <vector>

namespace {

bool IsChainRoot(const LigandNode* c)
{
    return c->type == kTypeRoot &&
        (c->subtype == kSubAlkane || c->subtype == kSubAlthet || c->subtype == kSubBranchedalk);
}

bool IsTrivialParent(const LigandNode* c)
{
    return c->subtype == kSubTrivial &&
        (c->IsRootLike() || c->type == kTypeAcid || c->type == kTypeInfix || c->subtype == kSubAminoacid);
}

// "s" may be the sulfur locant of a later word rather than "sec".
bool SMayBeALocant(const LigandNode* c)
{
    const LigandNode* root = Segment::FindLastRoot(c->next);
    if (root && root->locants.count("s"))
        return true;
    for (const LigandNode* n = root ? root->next : c->next; n; n = n->next)
        if (n->type == kTypeDeriveracid && n->FindHetero(16, -1) != -1)
            return true;
    return false;
}

}  // namespace

void Segment::DoTert()
{
    for (LigandNode* t = first; t;) {
        if (t->type != kTypeTert) {
            t = t->next;
            continue;
        }
        LigandNode* c = t->next;
        const bool fits = c && (IsChainRoot(c) || (t->subtype == kSubIso && IsTrivialParent(c)));
        const int n = fits ? c->NumAtoms() : 0;
        if (!fits || t->value > n || (t->name == "s" && SMayBeALocant(c))) {
            LigandNode* reread = ReplaceWithNextLexName(t);
            t = reread->type == kTypeTert ? reread->next : reread;
            continue;
        }
        c->BreakBond(n - 1, n - 2);
        if (t->subtype == kSubTert || t->subtype == kSubNeo)
            c->BreakBond(n - 2, n - 3);
        switch (t->subtype) {
        case kSubTert:
            c->CreateBond(0, n - 1, 1, false);
            c->CreateBond(0, n - 2, 1, false);
            break;
        case kSubSec:
            c->CreateBond(0, n - 1, 1, false);
            break;
        case kSubNeo:
            c->CreateBond(n - 1, n - 4, 1, false);
            c->CreateBond(n - 2, n - 4, 1, false);
            break;
        default:
            c->CreateBond(n - 1, n - 3, 1, false);
            break;
        }
        c->name = t->name + "-" + c->name;
        c->type = kTypeRoot;
        c->delimBefore = t->delimBefore;
        // An iso chain of four or more keeps its numbering from the free valence; the others
        // have no numbering of the straight chain left.
        if (!(t->subtype == kSubIso && n >= 4))
            c->ClearNumericLocants();
        DeleteNode(t, false);
        c->RemoveOmegaLocants();
        if (c->subtype != kSubTrivial)
            c->subtype = kSubBranchedalk;
        t = c->next;
    }
}

namespace {

// A bracketed oxidation state or valence number written right after an element word: a Roman
// numeral ("iron(III)") or a closed number below 9 ("sulfur(4)"). Bigger numbers are counts.
bool IsValenceLabel(const LigandNode* v, bool* roman)
{
    *roman = v->type == kTypeRoman && v->delimBefore != 'a' && v->delimAfter != 'a';
    if (*roman)
        return v->value > 0;
    if (v->subtype != kSubClosed || v->type == kTypeHydrolocant || v->name.empty() || v->name.size() > 1)
        return false;
    return v->name[0] >= '0' && v->name[0] <= '8';
}

// A valence label on a nonmetal followed by one anion word, and nothing else ("phosphorus(III)
// chloride", "sulfur(IV) oxide"), counts the anion out: the compound is the covalent one that
// the counted name states ("phosphorus trichloride", "sulfur dioxide"). The count, or 0 when the
// name is not of that shape; a valence the element does not take is refused by name.
int NonmetalLabelCount(const LigandNode* a, const LigandNode* v, int valence)
{
    const LigandNode* w = v->next;
    if (a->prev || !w || w->next || w->type != kTypeCounterion || w->NumAtoms() != 1 || w->attachOut.size() != 1 ||
        w->multiplier != 1 || w->explicitMultiplier || w->delimBefore != ' ')
        return 0;
    const int order = w->attachOut.front().second;
    const int element = a->mol.GetAtom(0)->GetElement();
    const qk::qkPeriodicTable* table = qk::qkPeriodicTable::m_pActiveTable;
    const std::vector<int>* valences = table && table->IsValid(element)
        ? &table->GetElements()[static_cast<size_t>(element)].m_valences.GetValues()
        : nullptr;
    if (!valences || std::find(valences->begin(), valences->end(), valence) == valences->end())
        throw ChemNameExceptionVerbose("Valence not taken by the element: " + a->name + "(" + v->name + ")", 1);
    if (order < 1 || valence % order != 0 || valence / order > 8)
        return 0;
    return valence / order;
}

}  // namespace

void Segment::AssignLabeledValences()
{
    for (LigandNode* a = first; a; a = a->next) {
        LigandNode* v = a->next;
        if (!v || !a->IsRootLike() || a->NumAtoms() != 1 || a->mol.GetAtom(0)->GetCharge() != 0 || a->HasAttachOut())
            continue;
        bool roman = false;
        if (!IsValenceLabel(v, &roman))
            continue;
        // On a nonmetal the label is a covalent valence, never a charge: the charge step would
        // make ions of it. Counted out on a lone anion word, as the counted name would be.
        if (!a->IsMetallicElement()) {
            const int count = NonmetalLabelCount(a, v, roman ? v->value : v->name[0] - '0');
            if (count < 1)
                nomNotBuilt(("Segment::AssignLabeledValences for the valence label of the nonmetal \"" + a->name +
                             "\" before these words")
                                .c_str());
            LigandNode* anion = v->next;
            a->name += "(" + v->name + ")";
            DeleteNode(v, true);
            if (count > 1) {
                auto* multiplier = new LigandNode(nomcount::MultiplierWord(count), kTypePrefix, kSubPrefix);
                multiplier->value = count;
                multiplier->delimBefore = anion->delimBefore;
                anion->delimBefore = 'a';
                InsertNodeBefore(multiplier, anion);
            }
            continue;
        }
        // On a transition metal a state above the highest the element table gives it
        // ("platinum(VI) chloride", "iron(VI) chloride") is not one the charge step can build
        // faithfully. The main-group metals' table holds their lower state only ("lead(IV)").
        const int state = roman ? v->value : v->name[0] - '0';
        const int z = a->mol.GetAtom(0)->GetElement();
        const bool transition = (z >= 21 && z <= 30) || (z >= 39 && z <= 48) || (z >= 57 && z <= 80) || z >= 89;
        if (const int highest = a->MaxValence(0, 0); transition && highest > 0 && state > highest)
            throw ChemNameExceptionVerbose("Oxidation state not taken by the element: " + a->name + "(" + v->name + ")",
                                           1);
        if (roman) {
            a->value = v->value;
            a->subtype = kSubMetal;
        } else {
            a->value = v->name[0] - '0';
        }
        a->name += "(" + v->name + ")";
        DeleteNode(v, true);
        // A second numeral is no label of this element: it is read as another word.
        if (a->next && a->next->type == kTypeRoman)
            ReplaceWithNextLexName(a->next);
    }
}
