// Glycol names: the glycol word after an alkylene ("ethylene glycol", "propylene glycol") or an
// alkene word puts a hydroxy group on each free valence; a multiplier in front chains the units
// through their oxygens ("diethylene glycol").
#include "ChemNameException.h"
#include "nomPending.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

// The numeric locant of a glycol carbon, or empty.
std::string GlycolCarbonLocant(const nomToken& r, int carbon)
{
    for (const auto& [text, atom] : r.locants)
        if (atom == carbon && !text.empty() && std::isdigit(static_cast<unsigned char>(text[0])))
            return text;
    return std::string();
}

bool IsPlainMultiplier(const LigandNode* n)
{
    return n && n->type == kTypePrefix && n->subtype != kSubPermult && n->subtype != kSubRingmult;
}

bool IsCounterion(const LigandNode* n) { return n && (n->type == kTypeCounterion || n->subtype == kSubCounterion); }

// Opens the alkene's double bonds into free valences, one bond for each count of the glycol
// word; false when it has none.
bool OpenDoubleBonds(LigandNode* r, int count)
{
    vrSet bonds = r->DoubleBondToAttachOutCandidates(false);
    if (bonds.Count() == 0)
        return false;
    // Which bonds open is the reader's choice when there are more than the word needs.
    if (bonds.Count() > count)
        r->ambiguous = true;
    for (int i = 0; i < count && bonds.Count() > 0; ++i) {
        const int b = bonds.NextMem(-1);
        r->DoubleBondToAttachOuts(b);
        bonds.SetMem(b, false);
    }
    return true;
}

// Every free valence of R takes one hydroxy oxygen of the glycol word.
void JoinGlycol(Segment& list, LigandNode* r, LigandNode* g)
{
    if (r->TotalAttachOut() > 1) {
        list.MergeAmbig(r, false, true);
        const int order = r->attachOut.front().second;
        if (order >= 2) {
            const int atom = r->attachOut.front().first < 0 ? 0 : r->attachOut.front().first;
            r->attachOut.clear();
            for (int i = 0; i < order; ++i)
                r->CreateAttachOut(atom, true, false);
        }
    }
    list.MaybeMergeIsotope(g, nullptr, true);
    // Bounded: a parent never carries more valences than atoms can take.
    for (int guard = 0; r->HasAttachOut() && guard < 64; ++guard) {
        nomToken oxygen(*g);
        r->MergeCounterion(oxygen, std::string(), std::string(), false, false);
    }
    r->name += " " + g->name;
    if (r->subtype == kSubYlene)
        r->subtype = kSubRoot;
    r->RemoveOmegaLocants();
}

// "di", "tri" ... before the name: that many units, each bonded through the carbon that lost
// its first hydroxy oxygen to the last oxygen of the chain so far.
void RepeatUnits(Segment& list, LigandNode* r)
{
    LigandNode* u = r->prev;
    if (!IsPlainMultiplier(u) || u->value < 2)
        return;
    list.MergeAmbig(r, false, true);
    if (r->NumAtoms() < 3)
        throw ChemNameExceptionVerbose("Could not identify atom", 2);
    LigandNode unit(*r);
    unit.AtomBecomesAttachOut(unit.NumAtoms() - 2, false);
    for (int i = 1; i < u->value; ++i) {
        r->CreateAttachIn(r->NumAtoms() - 1, 1, false);
        LigandNode copy(unit);
        r->MergeLigand(copy, std::string(), false, false, false, false);
    }
    r->name = u->name + r->name;
    list.DeleteNode(u, true);
}

// Ester words after the glycol ("ethylene glycol diacetate"): each takes the place of one
// hydroxy oxygen, the highest first. The node after the consumed words is returned.
LigandNode* JoinGlycolEsters(Segment& list, LigandNode* r, LigandNode* e)
{
    // An anion word of its own chunk ("diacetate") was built into an anion root first.
    auto isEster = [](const LigandNode* n) {
        return IsCounterion(n) || (n && n->freedAcidAnion && n->type == kTypeRoot);
    };
    // A count word of its own ("di" of "diacetate") goes to the anion word it counts.
    if (IsPlainMultiplier(e) && isEster(e->next) && e->next->multiplier == 1) {
        LigandNode* counted = e->next;
        counted->multiplier = e->value;
        counted->explicitMultiplier = true;
        counted->name = e->name + counted->name;
        list.DeleteNode(e, true);
        e = counted;
    }
    while (isEster(e)) {
        if (r->FindHydroxy(8, -1) == -1)
            break;
        vrSet h = r->FindAllHydroxy(8, 1);
        const int count = e->multiplier;
        // One anion of two sites after a glycol of two hydroxy groups ("ethylene glycol
        // carbonate", "... sulfate", "... oxalate") is the cyclic ester across both.
        if (count == 1 && !e->explicitMultiplier && h.Count() == 2 && !e->next &&
            (e->attachOut.empty() ? e->attachIn.size() : e->attachOut.size()) == 2) {
            if (e->attachOut.size() == 2) {
                // Sites that are open bonds (carbonate, sulfate): both oxygens leave the glycol
                // and each site bonds one of the carbons.
                list.MergeAmbig(e, false, true);
                std::vector<int> oxygens;
                for (int o = h.NextMem(-1); o >= 0; o = h.NextMem(o))
                    oxygens.push_back(o);
                for (auto it = oxygens.rbegin(); it != oxygens.rend(); ++it)
                    r->AtomBecomesAttachOut(*it, false);
                nomToken ester(*e);
                ester.multiplier = 1;
                r->MergeCounterion(ester, std::string(), std::string(), false, false);
                // The merge bonds one site; the other and the carbon left open close the ring.
                if (r->attachOut.size() != 2 || r->attachOut[0].second != 1 || r->attachOut[1].second != 1)
                    throw ChemNameExceptionVerbose("Could not close the cyclic ester of " + r->name, 2);
                const int carbon = r->attachOut[0].first;
                const int oxygen = r->attachOut[1].first;
                r->attachOut.Erase(carbon);
                r->attachOut.Erase(oxygen);
                r->CreateBond(carbon, oxygen, 1, false);
                r->name += " " + e->name;
                LigandNode* following = e->next;
                list.DeleteNode(e, true);
                return following;
            }
            // An acid anion's oxygens (oxalate): read as the located form "ethylene glycol
            // 1,2-oxalate", which the implicit-ester step closes.
            std::vector<std::string> texts;
            for (int o = h.NextMem(-1); o >= 0; o = h.NextMem(o))
                if (const std::string text = GlycolCarbonLocant(*r, r->Aatch(o, 0)); !text.empty())
                    texts.push_back(text);
            if (texts.size() == 2 && texts[0] != texts[1]) {
                for (const std::string& text : texts) {
                    auto* ordinal = new LigandNode(text, kTypeOrdinal, kSubUnknown);
                    ordinal->delimBefore = text == texts.front() ? e->delimBefore : ',';
                    list.InsertNodeBefore(ordinal, e);
                }
                e->delimBefore = '-';
                // As the located anion built alone: the anion root whose sites that step closes.
                if (e->type == kTypeCounterion) {
                    e->freedAcidAnion = e->subtype == kSubCounterion;
                    e->type = kTypeRoot;
                    e->subtype = kSubRoot;
                }
                return e->prev->prev;
            }
        }
        // "ethylene glycol triacetate" names more esters than the glycol has hydroxy groups; the
        // surplus copies had been dropped without a word.
        if (count > h.Count())
            throw ChemNameExceptionVerbose("More ester groups than hydroxy groups on " + r->name, 1);
        // Which oxygens take the esters is a choice only when some stay free.
        if (h.Count() > count && !r->AtomsAreEquivalent(h, count, 1))
            r->ambiguous = r->arbitraryChoice = true;
        std::vector<int> atoms;
        for (int a = h.NextMem(-1); a >= 0; a = h.NextMem(a))
            atoms.push_back(a);
        if (static_cast<int>(atoms.size()) > count)
            atoms.resize(count > 0 ? count : 0);
        // From the highest down, so that removing an oxygen does not renumber the next one.
        for (auto it = atoms.rbegin(); it != atoms.rend(); ++it) {
            r->AtomBecomesAttachOut(*it, false);
            list.MergeAmbig(e, false, true);
            nomToken ester(*e);
            ester.multiplier = 1;
            // Each copy of the anion takes one hydroxy oxygen at one of its sites; the other sites
            // stay the anion's own, as after one group ("ethyl phosphate"): "ethylene glycol
            // phosphate" is the half ester, "ethylene glycol diphosphate" the diester of both.
            // Open sites and sites that take groups alike: the first open one bonds, the rest
            // keep their hydrogen.
            if (ester.attachOut.empty() && !ester.attachIn.empty())
                ester.AttachInBecomesOut();
            while (ester.attachOut.size() > 1)
                ester.attachOut.erase(ester.attachOut.end() - 1);
            // The other acid group of an acid anion ("monosuccinate") stays the acid's own, as
            // after one group ("ethyl succinate"); left a site, it would be charged and make a
            // neutral name an ion.
            if (ester.attachOut.size() == 1 && !ester.attachIn.empty())
                ester.ClearAttachIn(false);
            r->MergeCounterion(ester, std::string(), std::string(), false, false);
            r->name += " " + e->name;
        }
        LigandNode* following = e->next;
        list.DeleteNode(e, true);
        e = following;
    }
    return e;
}

// A group in a word of its own before the glycol ("methyl ethylene glycol", "dimethyl ethylene
// glycol") names an ether of its hydroxy oxygens; a group written into the alkylene's word
// ("methylethylene glycol") substitutes the alkylene and is merged later, and so does a located
// one ("2-methoxy ethylene glycol"). A metal before it ("sodium ethylene glycol") takes the
// hydroxy protons its charge balances: the alkoxide salt.
void JoinGlycolEthers(Segment& list, LigandNode* r)
{
    auto isGroup = [](const LigandNode* n) { return n && (n->IsRootLike() || n->type == kTypeInfix); };
    LigandNode* v = r->prev;
    if (!isGroup(v) || r->delimBefore != ' ')
        return;
    if (const LigandNode* before = v->prev) {
        if (before->IsUnknownOrOrdinal())
            return;
        if (IsPlainMultiplier(before) &&
            ((before->prev && before->prev->IsUnknownOrOrdinal()) ||
             (before->value > 2 && static_cast<int>(r->attachIn.size()) < before->value)))
            return;
    }
    list.MaybeExpandOnePrefix(v, true);
    for (LigandNode* o = r->prev; isGroup(o) && (o->HasAttachOut() || o->IsMetal()) && r->FindHydroxy(8, -1) != -1;
         o = r->prev) {
        list.MergeAmbig(o, false, true);
        const int copies = o->multiplier > 0 ? o->multiplier : 1;
        const int joint = o->attachOut.empty() ? -1 : o->attachOut.front().first;
        const bool metal = o->IsMetal();
        const vrSet hydroxys = r->FindAllHydroxy(8, 1);
        if (copies > hydroxys.Count())
            throw ChemNameExceptionVerbose("More ether groups than hydroxy groups on " + r->name, 1);
        // Which oxygens take the groups is a choice only when some stay free, as for the esters.
        if (hydroxys.Count() > copies && !r->AtomsAreEquivalent(hydroxys, copies, 1))
            r->ambiguous = r->arbitraryChoice = true;
        if (o->multiplier == 1 && r->attachIn.size() >= 2) {
            const int atom = r->attachIn.front().first;
            r->ClearAttachIn(false);
            r->CreateAttachIn(atom, 1, false);
        }
        for (int copy = 0; copy < copies; ++copy) {
            const int oxygen = r->FindHydroxy(8, -1);
            LigandNode unit(*o);
            unit.multiplier = 1;
            unit.explicitMultiplier = false;
            if (metal) {
                // The metal's cation and one alkoxide oxygen for each of its charges.
                unit.attachOut.clear();
                if (unit.TotalCharge() == 0)
                    unit.SetPreferredCharge(0);
                unit.subtype = kSubRoot;
                int charge = unit.TotalCharge();
                for (int h = oxygen; charge > 0; h = r->FindHydroxy(8, -1), --charge) {
                    if (h == -1)
                        throw ChemNameExceptionVerbose("Too few hydroxy groups on " + r->name + " for " + o->name, 1);
                    r->SetAtomCharge(h, -1, -1);
                }
                r->MergeIon(unit);
                continue;
            }
            // The group's own oxygen ("methoxy") takes the hydroxy oxygen's place; a carbon
            // ("methyl") bonds the hydroxy oxygen.
            const bool carbon = joint >= 0 && joint < o->NumAtoms() && o->mol.GetAtom(joint)->GetElement() == 6;
            r->ClearAttachIn(false);
            if (carbon)
                r->CreateAttachIn(oxygen, 1, false);
            else
                r->AtomBecomesAttachIn(oxygen, true);
            r->MergeLigand(unit, std::string(), false, false, false, false);
        }
        r->name = o->name + "-" + r->name;
        list.DeleteNode(o, true);
    }
}

}  // namespace

void nomBuildGlycols(Segment& list)
{
    for (LigandNode* g = list.first; g;) {
        if (g->type != kTypeGlycol) {
            g = g->next;
            continue;
        }
        LigandNode* r = g->prev;
        if (!r) {
            if (!g->next)
                break;
            g = list.ReplaceWithNextLexName(g);
            continue;
        }
        // A one-valent group is no alkylene, and a word that is no parent takes no glycol word.
        const bool oneValent = r->IsRootLike() && r->TotalAttachOut() == 1;
        if (oneValent || !r->IsRootLike()) {
            g = list.ReplaceWithNextLexName(g);
            continue;
        }
        if (r->mol.HasNonStoichiometryMoleculeProperty())
            throw ChemNameExceptionVerbose("Could not create bond to polymeric unit", 1);
        if (!r->HasAttachOut() && !OpenDoubleBonds(r, g->multiplier > 0 ? g->multiplier : 1)) {
            g = list.ReplaceWithNextLexName(g);
            continue;
        }
        JoinGlycol(list, r, g);
        RepeatUnits(list, r);
        LigandNode* e = g->next;
        list.DeleteNode(g, true);
        e = JoinGlycolEsters(list, r, e);
        JoinGlycolEthers(list, r);
        g = e;
    }
}
