// Amino acid names: the skeleton word of an amino acid ("alan") with its ending ("ine", "yl"),
// the words in front of it that move its amino group ("beta-alanine") or set its configuration
// ("L-", "D-", "DL-"), and peptides written as residues in front of an amino acid.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomToken.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool IsAminoAcidType(int type)
{
    return type == kTypeAminoacid || type == kTypeReqineaminoacid || type == kTypeAminodiacid;
}

bool IsAminoAcidLike(const LigandNode* n) { return n && (IsAminoAcidType(n->type) || n->subtype == kSubAminoacid); }

bool IsWaitingSubtype(int subtype) { return subtype == kSubAne || subtype == kSubIne; }

bool IsConfigurationWord(const LigandNode* n)
{
    if (!n || (n->type != kTypeUnknown && n->type != kTypeOrdinal && n->type != kTypeStereo))
        return false;
    static const char* const kWords[] = {"d", "l", "dl", "+", "-", "+-", "+/-"};
    for (const char* w : kWords)
        if (n->name == w)
            return true;
    return false;
}

bool IsLocantToken(const LigandNode* n) { return n && (n->type == kTypeOrdinal || n->type == kTypeUnknown); }

bool OnlyNitrogenLocants(const std::string& locants)
{
    return !locants.empty() && locants.find_first_not_of("n,") == std::string::npos && locants.front() == 'n';
}

int AtomOf(const nomToken& t, const std::string& locant) { return t.LocantToAtomNum(locant, false, false, nullptr); }

void InvertEveryCentre(nomToken& t)
{
    for (int a = 0; a < t.NumAtoms(); ++a)
        if (t.HasAtomStereo(a))
            t.InvertAtomStereo(a);
}

// The atom of the second amino group ("n'") when its carbon is a centre that takes the same
// configuration as the alpha atom, else -1.
int SecondAminoCentre(const nomToken& t)
{
    const auto it = t.locants.find("n'");
    if (it == t.locants.end() || it->second < 0 || it->second >= t.NumAtoms() || t.Natch(it->second) != 1)
        return -1;
    const int c = t.Aatch(it->second, 0);
    return t.Natch(c) == 3 && t.FreeValences(c, false, false) > 0 ? c : -1;
}

// One configuration word on the amino acid: "d" inverts every centre and gives code 2, "l" code
// 1; the racemic words only note that no configuration is meant. Returns the centre it set.
int ApplyConfigurationWord(nomToken& t, const std::string& word, int centre, bool& racemic)
{
    int b = centre;
    if (word == "d") {
        InvertEveryCentre(t);
        t.SetAtomStereo(b, vrStereoCodesNG::P2);
    } else if (word == "l") {
        t.SetAtomStereo(b, vrStereoCodesNG::P1);
    } else if (word == "dl" || word == "+-" || word == "+/-") {
        racemic = true;
    }
    const int second = SecondAminoCentre(t);
    if (second >= 0) {
        b = second;
        if (word == "d")
            t.SetAtomStereo(b, vrStereoCodesNG::P2);
        else if (word == "l")
            t.SetAtomStereo(b, vrStereoCodesNG::P1);
    }
    return b;
}

int FirstNitrogenNeighbour(const nomToken& t)
{
    const int n = t.FindHetero(7, -1);
    return n >= 0 && t.Natch(n) > 0 ? t.Aatch(n, 0) : -1;
}

// The acid centre that the atom is, or that it carries; -1 when none.
int AcidAt(const nomToken& t, int atom)
{
    if (atom < 0)
        return -1;
    const vrSet acids = t.FindAcids();
    if (acids.IsMem(atom))
        return atom;
    for (int i = 0; i < t.Natch(atom); ++i)
        if (acids.IsMem(t.Aatch(atom, i)))
            return t.Aatch(atom, i);
    return -1;
}

// The hydroxy of the acid centre (a singly bonded atom with no other neighbour), or -1.
int HydroxyOf(const nomToken& t, int centre) { return centre < 0 ? -1 : t.HasAttachedAtomtype(centre, 0, 1, 1, -1); }

}  // namespace

void Segment::FixAminoAcidStereo(LigandNode* t, LigandNode* p)
{
    // "dehydro" right before the amino acid, alone: the alpha-beta bond becomes double.
    if (p && p->type == kTypeDehydro && p == t->prev) {
        LigandNode* q = p->prev;
        const bool prefixOk = !q || q->type != kTypePrefix || q->subtype == kSubPermult || q->subtype == kSubRingmult;
        if (prefixOk && p->multiplier <= 2 && !CheckPrevOrdinals(p->multiplier, p, *t, false)) {
            const int a = AtomOf(*t, "alpha");
            const int b = AtomOf(*t, "beta");
            const int bond = a >= 0 && b >= 0 ? t->FindBond(a, b) : -1;
            if (bond >= 0 && t->BondOrder(bond) == 1) {
                t->SetBondOrder(bond, 2);
                t->name = p->name + t->name;
                DeleteNode(p, true);
                p = q;
            }
        }
    }

    const int c = FirstNitrogenNeighbour(*t);
    bool racemic = false;
    while (IsConfigurationWord(p) && c != -1) {
        const int b = ApplyConfigurationWord(*t, p->name, c, racemic);
        // A one-letter word before an amino acid without a centre there is left as it is.
        if (p->name.size() == 1 && (b == -1 || t->Natch(b) < 3))
            break;
        t->name = p->name + "-" + t->name;
        LigandNode* before = p->prev;
        DeleteNode(p, false);
        p = before;
    }
    if (!racemic)
        for (const StereoObj& s : stereo)
            if ((s.kind == StereoObj::kR || s.kind == StereoObj::kS) && s.locant.empty() && s.atom1 == -1)
                racemic = true;

    // Without a configuration word an amino acid is the L form, unless R or S is written.
    if ((p && (p->name == "r" || p->name == "s")) || racemic || c == -1)
        return;
    if (t->Natch(c) <= 2) {
        const LigandNode* front = t->prev;
        const bool ylFront = front &&
            ((front->type == kTypeYlene && front->subtype == kSubYlene) ||
             (front->type == kTypeSuffix && front->subtype == kSubYl));
        if (!ylFront)
            return;
    }
    // A carbon of a double bond ("dehydroalanine") is no centre.
    if (t->HasAtomStereo(c) || t->NumAttachedBondsOfType(c, 2) > 0)
        return;
    if (t->Natch(c) > 3) {
        // A centre of four heavy neighbours is one only when the two that are not its own
        // amino and acid groups differ.
        vrSet rest;
        for (int i = 2; i < t->Natch(c); ++i)
            rest.SetMem(t->Aatch(c, i));
        if (!t->AtomsAreEquivalent(rest, 0, 1))
            t->SetAtomStereo(c, vrStereoCodesNG::P1);
        return;
    }
    t->SetAtomStereo(c, vrStereoCodesNG::P1);
}

namespace {

// What the walk does with one amino acid skeleton T; returns the node it goes on with.
LigandNode* FixOneAminoAcid(Segment& list, LigandNode* t)
{
    const bool waiting = IsAminoAcidLike(t) && IsWaitingSubtype(t->subtype);
    if (!(waiting && t->next)) {
        if ((IsAminoAcidType(t->type) && IsWaitingSubtype(t->subtype)) || t->type == kTypeEnderaminoacid)
            t = list.ReplaceWithNextLexName(t);
        return t->next;
    }
    LigandNode* n = t->next;
    if (t->type == kTypeReqineaminoacid && n->subtype != kSubIne) {
        t = list.ReplaceWithNextLexName(t);
        if (!IsAminoAcidLike(t) || !IsWaitingSubtype(t->subtype))
            return t->next;
    }
    // A diacid skeleton with the "ine" ending is the word's amide reading ("glutamine").
    if (t->type == kTypeAminodiacid && n->type == kTypeEnderaminoacid && n->subtype == kSubIne) {
        t = list.ReplaceWithNextLexName(t);
        if (!IsAminoAcidLike(t) || !IsWaitingSubtype(t->subtype))
            return t->next;
    }
    // The acid groups are the amino acid's functional groups, not places for its prefixes
    // ("methylglycine" is N-methylglycine, never the ester).
    const vrSet acids = t->FindAcids();
    for (int c = acids.NextMem(-1); c >= 0; c = acids.NextMem(c)) {
        t->rootAtoms.SetMem(c, false);
        t->functionalGroupAtoms.SetMem(c);
        for (int i = 0; i < t->Natch(c); ++i) {
            const int o = t->Aatch(c, i);
            if (t->Natch(o) == 1 && t->mol.GetAtom(o)->GetElement() != 6) {
                t->rootAtoms.SetMem(o, false);
                t->functionalGroupAtoms.SetMem(o);
            }
        }
    }
    LigandNode* p = t->prev;
    const int alpha = AtomOf(*t, "alpha");

    // A Greek letter in front moves the amino group to the atom it names ("beta-alanine").
    // Before an acyl ending it names the acid instead ("gamma-glutamyl"), unless the atom it
    // names holds none ("beta-alanyl").
    const bool namesAcid = p && AcidAt(*t, AtomOf(*t, p->name)) != -1;
    if (p && p->IsGreek() && p->name != "d" && AtomOf(*t, p->name) != 0 && (n->subtype != kSubYl || !namesAcid)) {
        const std::string key = "special-alpha-" + t->name;
        nomToken* special = AtomOf(*t, p->name) == alpha && alpha != -1 && list.lexicon
            ? list.lexicon->LookForFirstLigand(key)
            : nullptr;
        if (special) {
            auto* node = new LigandNode(*special);
            node->delimBefore = t->delimBefore;
            node->name = "alpha-" + t->name;
            list.InsertNodeBefore(node, t);
            list.DeleteNode(t, true);
            t = node;
        } else {
            t->BreakBond("nalpha", "alpha");
            t->CreateBond("nalpha", p->name, 1);
            t->name = p->name + "-" + t->name;
            if (p->name != "alpha" && p->name != "beta") {
                t->StoreLocant("n" + p->name, AtomOf(*t, p->name));
                t->EraseLocant("nalpha");
                t->EraseLocant("na");
            }
        }
        list.DeleteNode(p, true);
        p = t->prev;
    }

    // An amino modifier takes the place of the amino group.
    if (p && p->type == kTypeAminomodifier) {
        LigandNode* l = Segment::CheckPrevOrdinal(p, *t, 0, false);
        if (!l || AtomOf(*t, l->name) == alpha) {
            int g = AtomOf(*t, "n2");
            if (g < 0)
                g = AtomOf(*t, "n");
            if (l) {
                const std::string at = l->name;
                t->DeleteAtom(g, false);
                t->SetAtomStereo(AtomOf(*t, at), vrStereoCodesNG::NoValue);
                list.MergeAmbig(p, false, true);
                t->MergeLigand(*p, at, false, false, false, false);
            } else {
                t->AtomBecomesAttachOut(g, false);
                t->SetAtomStereo(t->attachOut.empty() ? 0 : t->attachOut.front().first, vrStereoCodesNG::NoValue);
                list.MergeAmbig(p, false, true);
                t->MergeCounterion(*p, std::string(), std::string(), false, false);
            }
            t->name = p->name + "-" + t->name;
            list.DeleteNode(p, true);
            if (l) {
                t->name = l->name + "-" + t->name;
                list.DeleteNode(l, true);
            }
            p = t->prev;
        }
    }

    // A Greek letter that names the acid of an acyl word ("D-alpha-aspartyl") stands between the
    // configuration word and the amino acid: the word before it configures the amino acid.
    LigandNode* configuration = p;
    if (p && p->IsGreek() && AcidAt(*t, AtomOf(*t, p->name)) != -1 && IsConfigurationWord(p->prev))
        configuration = p->prev;
    list.FixAminoAcidStereo(t, configuration);
    while (t->prev && (t->prev->type == kTypeDeriveracid || t->prev->type == kTypeThio))
        list.ReplaceWithNextLexName(t->prev);

    n = t->next;
    if (n && n->type == kTypePart2acid)
        n = list.ReplaceWithNextLexName(n);
    if (n && n->type == kTypeEnderaminoacid && n->next) {
        LigandNode* x = n->next;
        LigandNode* yl = nullptr;
        if (x->type == kTypeEnderaminoacid && x->subtype == kSubYl)
            yl = x;
        else if (x->type == kTypeChargegiver && x->next && x->next->type == kTypeEnderaminoacid &&
                 x->next->subtype == kSubYl)
            yl = x->next;
        if (yl) {
            t->name += n->name;
            list.DeleteNode(n, true);
            n = yl;
        }
    }
    if (!n)
        return list.ReplaceWithNextLexName(t)->next;

    bool acyl = false;
    if (n->type == kTypeEnderaminoacid) {
        if (n->subtype == kSubYl) {
            acyl = true;
        } else if (t->type == kTypeAminodiacid) {
            t->subtype = kSubDiacid;
            if (n->next && n->next->subtype == kSubAte) {
                t->name += n->name;
                list.DeleteNode(n, true);
            } else {
                n->type = kTypeAcid;
                n->subtype = kSubAcid;
            }
            return t->next;
        }
    } else if (n->type == kTypeAcid) {
        if (n->subtype == kSubMakefree) {
            const vrSet termini = t->FindAcidTermini(false);
            for (int a = t->NumAtoms() - 1; a >= 0; --a)
                if (termini.IsMem(a))
                    t->AtomBecomesAttachOut(a, false);
        }
        t->subtype = kSubAminoacid;
        return t->next;
    } else if (n->type == kTypeOrganometallicanion) {
        const nomToken* next = list.lexicon ? list.lexicon->LookForNextLigand(n) : nullptr;
        if (next && next->type == kTypeAcid) {
            list.ReplaceWithNextLexName(n);
            t->subtype = kSubAminoacid;
            return t->next;
        }
        return list.ReplaceWithNextLexName(t)->next;
    } else {
        return list.ReplaceWithNextLexName(t)->next;
    }

    if (acyl) {
        // The acyl group: the acid named by a locant in front, else the alpha acid, loses its
        // hydroxy and takes the free valence. The residue's own acids are named by Greek letters
        // on their carbons ("gamma-glutamyl"); a number in front is the parent's locant
        // ("2-glycyl-1,2,3,4-tetrahydroisoquinoline"), even where it also numbers the residue's
        // acid or alpha atom, and so is an element's letter ("O-glycyl-L-serine"), which would
        // name the acid's own oxygen.
        LigandNode* l = Segment::CheckPrevOrdinal(t, *t, 0, false);
        const int named = l ? AtomOf(*t, l->name) : -1;
        const bool ownAcid = l && !l->BeginsWithDigit() && named >= 0 && t->mol.GetAtom(named)->GetElement() == 6;
        int o = ownAcid ? AcidAt(*t, named) : -1;
        if (l && o != -1) {
            const int w = HydroxyOf(*t, o);
            if (w == -1)
                t->CreateAttachOut(AtomOf(*t, l->name), true, false);
            else
                t->AtomBecomesAttachOut(w, false);
            t->name = l->name + "-" + t->name;
            list.DeleteNode(l, true);
        } else {
            if (l &&
                !(l->IsUnknownOrOrdinal() && !l->name.empty() &&
                  std::isdigit(static_cast<unsigned char>(l->name[0]))) &&
                AtomOf(*t, l->name) == alpha) {
                t->name = l->name + "-" + t->name;
                list.DeleteNode(l, true);
            }
            o = AcidAt(*t, AtomOf(*t, "1"));
            // Proline's locant 1 is its ring nitrogen: the skeleton's first atom is the acid.
            if (o == -1)
                o = AcidAt(*t, 0);
            const int w = HydroxyOf(*t, o);
            if (w == -1)
                throw ChemNameExceptionVerbose("Could not form the acyl group of " + t->name, 1);
            t->AtomBecomesAttachOut(w, false);
        }
        t->name += n->name;
        list.DeleteNode(n, true);
        t->subtype = kSubTrivial;
        // Configuration words the stereo step left in front.
        bool racemic = false;
        while (IsConfigurationWord(t->prev) && t->FindHetero(7, -1) >= 0) {
            ApplyConfigurationWord(*t, t->prev->name, FirstNitrogenNeighbour(*t), racemic);
            t->name = t->prev->name + "-" + t->name;
            list.DeleteNode(t->prev, false);
        }
        return t->next;
    }

    // The anion ending ("glycinate") is the acid pass's anion word for the acids it holds.
    if (n->subtype == kSubAte) {
        n->type = kTypeAcid;
        t->subtype = kSubAminoacid;
        return t->next;
    }
    // The plain ending completes the amino acid.
    LigandNode* x = n->next;
    if (x &&
        ((x->type == kTypeEnderaminoacid && x->subtype == kSubSuffix) || x->type == kTypeAcid ||
         (x->type == kTypeDeriveracid && Segment::FindNextTypedChunk(x, kTypeAcid)))) {
        t->name += n->name;
        list.DeleteNode(n, true);
        t->subtype = kSubAminoacid;
        return t->next;
    }
    if (x) {
        if (x->type == kTypePart2acid) {
            n->type = kTypeAcid;
            n->subtype = kSubIc;
        } else if (x->type == kTypeOrganometallicanion) {
            const nomToken* next = list.lexicon ? list.lexicon->LookForNextLigand(x) : nullptr;
            if (!next || next->type != kTypeAcid)
                return list.ReplaceWithNextLexName(t)->next;
            t->name += n->name;
            list.ReplaceWithNextLexName(x);
            list.DeleteNode(n, true);
        } else if (x->type == kTypeLoveracid && x->subtype == kSubCounterion) {
            t->AtomBecomesAttachOut(0, false);
            t->name += n->name;
            list.DeleteNode(n, true);
        } else if (t->subtype == n->subtype) {
            n->type = kTypeAcid;
            n->subtype = kSubAcid;
        }
    } else if (t->subtype == n->subtype) {
        n->type = kTypeAcid;
        n->subtype = kSubAcid;
    }
    t->subtype = kSubAminoacid;
    return t->next;
}

// A residue word in front of groups on amino acid `c`'s nitrogen ("L-alanyl-N,N-dimethyl-L-alanine",
// "L-alanyl-1-methyl-L-proline") is joined to that nitrogen later, so it needs a hydrogen left
// there; without one the residue would be put on another atom, another compound.
void CheckResidueBeforeNGroups(const LigandNode& c)
{
    int n = -1;
    int taken = 0;
    const LigandNode* g = c.prev;
    while (g && g->IsRootLike() && g->HasAttachOut() && IsLocantToken(g->prev)) {
        const LigandNode* l = g->prev;
        int locants = 0;
        for (; IsLocantToken(l); l = l->prev, ++locants) {
            const int at = l->name == "n" || l->name == "1" ? AtomOf(c, l->name) : -1;
            if (at < 0 || c.mol.GetAtom(at)->GetElement() != 7 || (n >= 0 && at != n))
                return;
            n = at;
        }
        taken += std::max(locants, static_cast<int>(g->multiplier));
        if (l && IsAminoAcidLike(l) && l->HasAttachOut() && l->next->delimBefore != ' ') {
            if (c.FreeValences(n, false, false) - taken < 1)
                throw ChemNameExceptionVerbose("Could not chain peptides (" + l->name + "-" + c.name + ")", 1);
            return;
        }
        g = l;
    }
}

}  // namespace

void Segment::FixAminoAcidTails()
{
    for (LigandNode* t = first; t;)
        t = FixOneAminoAcid(*this, t);
    for (LigandNode* n = first; n; n = n->next)
        if (n->type == kTypeAminomodifier)
            n = ReplaceWithNextLexName(n);
}

void Segment::ChainPeptides()
{
    // Groups on a residue's side-chain oxygen or sulfur or on its ring nitrogen 1 (tryptophan's)
    // or N-tau or N-pi (histidine's), written in front of the residue word ("L-tyrosyl-O-methyl-L-seryl-..."), are that
    // residue's: the parent's would be an ester, or its carbon 1. So
    // is one group with the locant N among them where they open the word in front of the first
    // residue ("O-benzyl-N-(tert-butoxycarbonyl)-L-seryl-..."). So are those of the last amino
    // acid after a residue word ("glycyl-O-glycyl-L-serine"): an acyl group among them would
    // otherwise take the residue in front on its own nitrogen.
    for (LigandNode* r = first; r; r = r->next) {
        if (!IsAminoAcidLike(r))
            continue;
        std::vector<std::pair<LigandNode*, LigandNode*>> run;
        int nitrogens = 0;
        for (LigandNode* g = r->prev;
             g && g->IsRootLike() && g->HasAttachOut() && g->multiplier == 1 && IsLocantToken(g->prev);
             g = g->prev->prev) {
            const std::string& locant = g->prev->name;
            // Histidine's ring nitrogens are side-chain atoms too ("Ntau-methyl-L-histidyl").
            const bool ringNitrogen = locant == "ntau" || locant == "npi";
            const int element = locant == "n" || locant == "1" || ringNitrogen ? 7
                : locant == "o"                                                ? 8
                : locant == "s"                                                ? 16
                                                                               : 0;
            const int at = element != 0 ? AtomOf(*r, locant) : -1;
            if (at < 0 || r->mol.GetAtom(at)->GetElement() != element)
                break;
            nitrogens += locant == "n" ? 1 : 0;
            run.emplace_back(g, g->prev);
        }
        if (run.empty())
            continue;
        const LigandNode* opening = run.back().second;
        const bool opensWord = !opening->prev || opening->delimBefore == ' ';
        const bool afterResidue = opening->prev && !opensWord && IsAminoAcidLike(opening->prev);
        if (!r->HasAttachOut() && !afterResidue)
            continue;
        // After a residue word only this residue's groups; an N group only where the run opens the
        // word, and one only (two are refused below).
        if ((opening->prev && !opensWord && !afterResidue) || nitrogens > 1 ||
            (nitrogens == 1 && !afterResidue && (!opensWord || run.size() < 2)))
            continue;
        // An N group after a residue word ("glycyl-N-methylglycylglycine") is this residue's: the
        // residue in front takes the nitrogen's other hydrogen, so one must be left for it.
        if (nitrogens == 1 && afterResidue) {
            const int n = AtomOf(*r, "n");
            if (n < 0 || r->FreeValences(n, false, false) < 2)
                throw ChemNameExceptionVerbose("Could not chain peptides (" + opening->prev->name + "-" + r->name + ")",
                                               1);
        }
        for (auto& [g, l] : run) {
            const std::string locant = l->name;
            MergeAmbig(g, false, true);
            r->MergeLigand(*g, AtomOf(*r, locant), g->attachOut.front().first,
                           static_cast<short>(g->FirstAttachOutOrder()), locant, false, false, false);
            r->name = l->name + "-" + g->name + "-" + r->name;
            DeleteNode(g, true);
            DeleteNode(l, true);
        }
    }
    // Each residue in front of an amino acid joins its amino nitrogen.
    for (LigandNode* c = first; c; c = c->next) {
        LigandNode* p = c->prev;
        if (!IsAminoAcidLike(c) || !p)
            continue;
        if (!IsAminoAcidLike(p))
            CheckResidueBeforeNGroups(*c);
        const bool protecting = p->HasRootType() && p->subtype == kSubNprotect;
        if (!(IsAminoAcidLike(p) || protecting || p->name == "z"))
            continue;
        if ((!p->HasAttachOut() && p->name != "z") || p->multiplier != 1 || IsLocantToken(p->prev))
            continue;
        // A group with a nitrogen locant that opens the word in front of the first residue
        // ("N-acetyl-L-alanyl-L-alanine", "methyl N-acetyl-...") is on that residue's amino
        // nitrogen: the next residue's is taken by the residue itself. A Greek letter of the
        // residue's acid may stand between ("N-acetyl-L-alpha-aspartyl").
        LigandNode* g =
            p->prev && p->prev->IsGreek() && AcidAt(*p, AtomOf(*p, p->prev->name)) != -1 ? p->prev->prev : p->prev;
        // Two groups, or a counted one, on that nitrogen ("N,N-dimethylglycylglycine",
        // "N-acetyl-N-methyl-L-alanyl-..."): the road below would put one on the next residue's
        // nitrogen, another compound.
        if (g && IsLocantToken(g->prev) && OnlyNitrogenLocants(g->prev->name) && g->IsRootLike() &&
            IsAminoAcidLike(p)) {
            const LigandNode* before = g->prev->prev;
            if (g->multiplier > 1 ||
                (before && before->IsRootLike() && IsLocantToken(before->prev) &&
                 OnlyNitrogenLocants(before->prev->name)))
                throw ChemNameExceptionVerbose("Could not chain peptides (" + g->name + "-" + p->name + ")", 1);
        }
        // So is one on the side chain's oxygen or sulfur ("O-methyl-L-tyrosyl-L-alanine",
        // "S-benzyl-L-cysteinyl-...") and one on proline's ring nitrogen ("1-acetyl-L-prolyl-...").
        const std::string locant = g && IsLocantToken(g->prev) ? g->prev->name : std::string();
        const int element = locant == "n" || locant == "1" ? 7 : locant == "o" ? 8 : locant == "s" ? 16 : 0;
        if (element != 0 && (!g->prev->prev || g->prev->delimBefore == ' ') && g->IsRootLike() && g->HasAttachOut() &&
            g->multiplier == 1 && IsAminoAcidLike(p)) {
            const int at = AtomOf(*p, locant);
            if (at >= 0 && p->mol.GetAtom(at)->GetElement() == element) {
                LigandNode* l = g->prev;
                MergeAmbig(g, false, true);
                p->MergeLigand(*g, at, g->attachOut.front().first, static_cast<short>(g->FirstAttachOutOrder()), locant,
                               false, false, false);
                p->name = l->name + "-" + g->name + "-" + p->name;
                DeleteNode(g, true);
                DeleteNode(l, true);
            }
        }
        if (p->name == "z") {
            nomToken* z = lexicon ? lexicon->LookForFirstLigand("z-nprot") : nullptr;
            if (!z)
                continue;
            DeleteNode(p, true);
            p = new LigandNode(*z);
            p->delimBefore = c->delimBefore;
            InsertNodeBefore(p, c);
            p->name.assign(1, 'z');
        }
        int d = AtomOf(*c, "n2");
        if (d < 0)
            d = AtomOf(*c, "n3");
        if (d < 0)
            d = AtomOf(*c, "n");
        // A fully substituted amino nitrogen ("L-alanyl-1-methyl-L-proline") has no hydrogen for
        // the peptide bond.
        if (d < 0 || c->FreeValences(d, false, false) < 1)
            throw ChemNameExceptionVerbose("Could not chain peptides (" + p->name + "-" + c->name + ")", 1);
        int d2 = -1;
        if (c->subtype == kSubDiacid && p->multiplier > 1) {
            const int second = AtomOf(*c, "n'");
            bool attachIn = false;
            for (const auto& e : c->attachIn)
                attachIn = attachIn || e.first == second;
            if (second >= 0 && !attachIn)
                d2 = second;
        }
        if (p->HasRootType() && p->subtype == kSubNprotect)
            p->locants.clear();
        else
            c->locants.clear();
        MergeAmbig(p, false, true);
        for (int k = 0; k < p->multiplier; ++k) {
            const int a = p->attachOut.empty() ? 0 : p->attachOut.front().first;
            const short o = static_cast<short>(p->FirstAttachOutOrder());
            c->MergeLigand(*p, d, a, o, "n", false, false, false);
            if (d2 >= 0)
                d = d2;
        }
        c->name = p->name + "-" + c->name;
        DeleteNode(p, true);
    }

    // An acyl group written in front of an amino acid goes on its nitrogen.
    for (LigandNode* t = first; t; t = t->next) {
        LigandNode* a = t->prev;
        if (!IsAminoAcidLike(t) || t->attachIn.empty() || !a)
            continue;
        const int c = AtomOf(*t, "n2");
        if (c < 0 || !a->IsRootLike() || (a->HasRootType() && a->subtype == kSubNprotect))
            continue;
        if (Segment::CheckPrevOrdinal(a, *t, 0, false) && a->prev) {
            const int named = AtomOf(*t, a->prev->name);
            if (named >= 0 && t->mol.GetAtom(named)->GetElement() == 7)
                continue;
        }
        if (!a->LooksLikeAcyl() || a->multiplier != 1 || IsLocantToken(a->prev))
            continue;
        const int at = a->attachOut.empty() ? 0 : a->attachOut.front().first;
        if (a->mol.GetAtom(at)->GetElement() != 6)
            continue;
        if (a->delimBefore == 'a' && a->prev && a->prev->IsRootLike()) {
            t->ClearAttachIn(false);
            t->CreateAttachIn(c, 1, false);
            if (a->TotalAttachOut() > 1)
                t->CreateAttachIn(c, 1, false);
            t->delimBefore = ' ';
            continue;
        }
        t->MergeLigand(*a, c, at, static_cast<short>(a->TotalAttachOut()), "n2", false, false, false);
        t->name = a->name + t->name;
        DeleteNode(a, true);
    }
}

void Segment::BuildSequences()
{
    for (LigandNode* r = first; r; r = r->next) {
        if (r->type != kTypeSequence)
            continue;
        // A counted symbol, or one with a word written onto it, is read another way.
        if (r->multiplier > 1 || r->attachOut.empty() || r->attachIn.empty() ||
            (r->prev && r->delimBefore != ' ' && !IsConfigurationWord(r->prev))) {
            r = ReplaceWithNextLexName(r);
            continue;
        }
        FixAminoAcidStereo(r, r->prev);
        const int nTerminus = r->attachIn.front().first;
        int cTerminus = r->attachOut.front().first;
        // Each residue after a hyphen joins the acid carbon of the one before with its nitrogen.
        for (LigandNode* n = r->next; n;) {
            if (IsConfigurationWord(n) && n->next && n->next->type == kTypeSequence && n->delimBefore != ' ')
                n = n->next;
            if (n->type != kTypeSequence || n->delimBefore == ' ' || n->multiplier != 1 || n->attachIn.empty() ||
                n->attachOut.empty())
                break;
            FixAminoAcidStereo(n, n->prev);
            if (IsConfigurationWord(n->prev))
                break;
            const int offset = r->NumAtoms();
            const int next = n->attachOut.front().first;
            const int amino = n->attachIn.front().first;
            n->attachIn.clear();
            n->attachOut.clear();
            n->locants.clear();
            r->MergeMolecule(*n);
            r->CreateBond(cTerminus, offset + amino, 1, true);
            cTerminus = offset + next;
            r->name += "-" + n->name;
            LigandNode* following = n->next;
            DeleteNode(n, false);
            n = following;
        }
        // The chain ends in its acid; the amino end keeps its hydrogens.
        const int o = r->mol.AddAtom(vrMolecule::MakeAtom(8, 0.0, 0.0, 0.0));
        r->CreateBond(cTerminus, o, 1, true);
        r->functionalGroupAtoms.SetMem(o);
        (void)nTerminus;
        r->attachIn.clear();
        r->attachOut.clear();
        r->locants.clear();
        r->type = kTypeAminoacid;
        r->subtype = kSubAminoacid;
    }
}
