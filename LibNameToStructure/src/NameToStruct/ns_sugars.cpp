// Carbohydrate names: configurational prefixes ("d-gluco"), chain-length words, ring, acid and
// alditol endings, anomeric descriptors and deoxy positions. A prefix is stored as the open-chain
// aldose of its D form with locants "1" .. n on the carbons and "o1" .. "on" on their oxygens;
// the pass only inverts its centres for L, so the configurations live in the lexicon alone.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomPending.h"
#include "nomToken.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

int SugarElementOf(const nomToken& t, int atom)
{
    return atom >= 0 && atom < t.mol.GetNA() ? t.mol.GetAtom(atom)->GetElement() : 0;
}

int AtomOf(const nomToken& t, const std::string& locant) { return t.LocantToAtomNum(locant, false, false, nullptr); }

bool IsSugarLocant(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

bool IsDigitLocant(const LigandNode* n) { return IsSugarLocant(n) && n->BeginsWithDigit(); }

bool IsEnder(const LigandNode* n) { return n && (n->type == kTypeEndersugar || n->type == kTypeStructsugarender); }

bool IsEnderOrPyranose(const LigandNode* n) { return n && (IsEnder(n) || n->type == kTypePyranose); }

bool IsChainLengthWord(const LigandNode* n) { return n && (n->type == kTypeMultsugar || n->IsNonMultiplyingPrefix()); }

bool IsOpenSugar(const LigandNode* n)
{
    return n && n->type == kTypeSugar && n->subtype != kSubTrivial && n->subtype != kSubDisugar;
}

bool IsAlpha(const LigandNode* n) { return IsSugarLocant(n) && (n->name == "a" || n->name == "alpha"); }

bool IsBeta(const LigandNode* n) { return IsSugarLocant(n) && (n->name == "b" || n->name == "beta"); }

bool IsAnomericWord(const LigandNode* n) { return IsAlpha(n) || IsBeta(n); }

bool IsChalcogen(int element)
{
    return element == 8 || element == 16 || element == 34 || element == 52 || element == 84;
}

int Highest(const nomToken& t)
{
    int h = 0;
    for (const auto& [text, atom] : t.locants) {
        if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos || atom < 0)
            continue;
        h = std::max(h, std::stoi(text));
    }
    return h;
}

int Flip(int code) { return code == vrStereoCodesNG::P1 ? vrStereoCodesNG::P2 : vrStereoCodesNG::P1; }

// The carbon number of a chain locant ("4" or "o4"), 0 for any other locant.
int SugarChainNumber(const std::string& text, bool& oxygen)
{
    oxygen = !text.empty() && text[0] == 'o';
    const std::string digits = oxygen ? text.substr(1) : text;
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(digits);
}

// Adds delta to the carbon number of every chain locant ("k" and "ok") from carbon `from` on.
void ShiftSugarChainLocants(nomToken& t, int delta, int from)
{
    const std::map<std::string, int32_t> old = t.locants;
    t.locants.clear();
    for (const auto& [text, atom] : old) {
        bool oxygen = false;
        const int k = SugarChainNumber(text, oxygen);
        if (k >= from && k > 0)
            t.locants.emplace((oxygen ? "o" : "") + std::to_string(k + delta), atom);
        else
            t.locants.emplace(text, atom);
    }
}

// Puts the fragment's first atom into the chain as carbon k: it is bonded to carbons k-1 and k
// (whose bond is broken), and the carbons from k on count one higher. A keto fragment (a carbon
// with its oxygen) takes the locants k and "ok" and, unless the aldehyde is kept, leaves carbon 1
// a CH2OH group. The chain's centres keep their codes: the new atom has the highest index, so
// each neighbour list only turns round.
void InsertSugarChainCarbon(nomToken& t, nomToken& fragment, const std::string& locant, bool keepAldehyde)
{
    bool oxygen = false;
    const int k = SugarChainNumber(locant, oxygen);
    const int before = oxygen || k < 2 ? -1 : AtomOf(t, std::to_string(k - 1));
    if (before == -1 || fragment.NumAtoms() < 1 || SugarElementOf(fragment, 0) != 6)
        throw ChemNameExceptionVerbose("Could not identify locant '" + locant + "'", 2);
    const int at = AtomOf(t, std::to_string(k));
    const int first = t.NumAtoms();
    t.mol.Merge(fragment.mol, 0);
    t.mol.Modified();
    if (at != -1)
        t.BreakBond(before, at);
    t.CreateBond(before, first, 1, false);
    if (at != -1)
        t.CreateBond(first, at, 1, false);
    const bool keto = fragment.NumAtoms() > 1;
    if (keto && !keepAldehyde) {
        const int bond = t.FindBond(AtomOf(t, "1"), AtomOf(t, "o1"));
        if (bond != -1 && t.BondOrder(bond) == 2)
            t.SetBondOrder(bond, 1);
    }
    ShiftSugarChainLocants(t, 1, k);
    t.AddLocant(std::to_string(k), first);
    if (keto && SugarElementOf(t, first + 1) == 8)
        t.AddLocant("o" + std::to_string(k), first + 1);
    t.MergeHeldStereo(fragment, first);
}

// The first carbon, by locant number, that carries a double-bonded oxygen; 0 when none does.
int CarbonylPosition(const nomToken& t)
{
    for (int k = 1; k <= Highest(t); ++k) {
        const int c = AtomOf(t, std::to_string(k));
        if (c >= 0 && t.HasAttachedAtomtype(c, 8, 2, 99, -1) != -1)
            return k;
    }
    return 0;
}

// The acid group of a uronic sugar at its last carbon, which lost its oxygen.
void BuildUronicCarboxyl(nomToken& t, const std::string& last)
{
    const int c = AtomOf(t, last);
    if (c == -1 || SugarElementOf(t, c) != 6 || t.FreeValences(c, false, false) < 3)
        throw ChemNameExceptionVerbose("Could not find attachment candidate for -" + t.name, 2);
    const int oxo = t.mol.AddAtom(vrMolecule::MakeAtom(8, 0.0, 0.0, 0.0));
    const int hydroxy = t.mol.AddAtom(vrMolecule::MakeAtom(8, 0.0, 0.0, 0.0));
    t.mol.Modified();
    t.CreateBond(c, oxo, 2, false);
    t.CreateBond(c, hydroxy, 1, false);
}

// The code of the anomeric centre is stated for its neighbours in the order of a stored prefix:
// the chain carbon before it (a ketose's), its own oxygen, the next ring carbon, the ring
// oxygen. Carbons put into the chain and rings closed later have other indices: the code is
// turned once per pair of those neighbours whose indices stand the other way round.
int AnomericCodeInIndexOrder(const nomToken& t, int anomeric, int code)
{
    int chain = -1, own = -1, ringCarbon = -1, ringHetero = -1;
    bool shaped = true;
    std::vector<int> ring;
    for (int i = 0; i < t.Natch(anomeric); ++i) {
        const int n = t.Aatch(anomeric, i);
        const bool carbon = SugarElementOf(t, n) == 6;
        if (t.IsInRing(n))
            ring.push_back(n);
        int& slot = t.IsInRing(n) ? (carbon ? ringCarbon : ringHetero) : (carbon ? chain : own);
        shaped = shaped && slot == -1;
        slot = n;
    }
    if (!shaped || own == -1 || ringCarbon == -1 || ringHetero == -1) {
        // Not the shape of a sugar ring: the ring neighbours alone are compared.
        if (ring.size() == 2) {
            const int low = std::min(ring[0], ring[1]);
            const int high = std::max(ring[0], ring[1]);
            if (IsChalcogen(SugarElementOf(t, low)) && !IsChalcogen(SugarElementOf(t, high)))
                code = Flip(code);
        }
        return code;
    }
    std::vector<int> order;
    for (int n : {chain, own, ringCarbon, ringHetero})
        if (n != -1)
            order.push_back(n);
    for (size_t i = 0; i < order.size(); ++i)
        for (size_t j = i + 1; j < order.size(); ++j)
            if (order[i] > order[j])
                code = Flip(code);
    return code;
}

// Closes the chain into its ring: the anomeric carbon (the first carbonyl carbon when -1) is
// bonded to the ring oxygen (the default one for the chain length when -1) and its carbonyl
// becomes a hydroxy. The anomeric carbon, or -1 when no ring can be made.
int MakeCycloSugar(nomToken& t, int ringOxygen, int anomeric)
{
    const int h = Highest(t);
    if (ringOxygen == -1)
        ringOxygen = AtomOf(t, "o" + std::to_string(h == 5 ? 4 : h == 6 ? 5 : std::min(h, 5)));
    int oxo = -1;
    if (anomeric == -1) {
        const int k = CarbonylPosition(t);
        if (k == 0)
            return -1;
        anomeric = AtomOf(t, std::to_string(k));
    }
    if (ringOxygen < 0 || anomeric < 0 || ringOxygen == anomeric || t.FindBond(ringOxygen, anomeric) != -1 ||
        SugarElementOf(t, ringOxygen) != 8 || t.Natch(ringOxygen) != 1)
        return -1;
    oxo = t.HasAttachedAtomtype(anomeric, 8, 2, 99, -1);
    if (oxo != -1)
        t.SetBondOrder(t.FindBond(anomeric, oxo), 1);
    t.CreateBond(anomeric, ringOxygen, 1, false);
    t.mol.Modified();
    return anomeric;
}

// The anomeric carbon of a token that has its ring already: the first ring carbon with at least
// three neighbours.
int FindAnomeric(const nomToken& t)
{
    for (int a = 0; a < t.NumAtoms(); ++a)
        if (SugarElementOf(t, a) == 6 && t.IsInRing(a) && t.Natch(a) >= 3)
            return a;
    return -1;
}

bool HasRings(const nomToken& t)
{
    for (int a = 0; a < t.NumAtoms(); ++a)
        if (t.IsInRing(a))
            return true;
    return false;
}

// Locants for locant-less acyl groups ("penta-O-acetyl"): one per hydroxy oxygen, in atom order.
void MarkHydroxysAsAcylLovers(nomToken& t)
{
    int c = 0;
    for (int a = 0; a < t.NumAtoms(); ++a)
        if (t.Natch(a) == 1 && SugarElementOf(t, a) != 6 && t.FreeValences(a, false, false) > 0)
            t.AddLocant("+acyl" + std::to_string(++c), a);
}

void MakeRoot(LigandNode* t)
{
    t->type = kTypeRoot;
    t->subtype = kSubRoot;
}

// Appends the ending's text to the sugar's and drops the ending.
void Absorb(Segment& list, LigandNode* t, LigandNode* r)
{
    t->name += r->name;
    list.DeleteNode(r, true);
}

class SugarPass {
public:
    explicit SugarPass(Segment& list)
        : list(list)
    {
    }
    void Run();

private:
    bool ChainForm(LigandNode* t);
    void Oside(LigandNode* t, int& anomeric);
    void CheckReadings();
    void GenericChains();
    void DAndL();
    void JoinPrefixes();
    void JoinTwoPrefixes(LigandNode* p, LigandNode* n);
    void ChainLength();
    LigandNode* FindUlose(LigandNode* from);
    void InsertKetoAndDeoxyCarbons(LigandNode* n, LigandNode* m, LigandNode* u);
    void Finish(LigandNode* t);
    void CloseFromEnding(LigandNode* t, LigandNode* r, int& anomeric);
    void ExplicitRingLocants(LigandNode* t, int& anomeric);
    void FirstDescriptorRule(LigandNode* t, int& anomeric);
    void SecondDescriptorRule(LigandNode* t, int& anomeric);
    void AcidEndings(LigandNode* t, int& anomeric);
    void Deoxy(LigandNode* t);
    LigandNode* Disaccharide(LigandNode* t);
    void Closing();
    void StoredGlycosyl(LigandNode* n);
    bool IsL(const LigandNode* t) const { return lSugars.count(t) != 0; }

    Segment& list;
    std::set<const LigandNode*> lSugars;
};

// An acyclic-form word ("aldehydo") before the sugar: joined into its name; true when it was.
bool SugarPass::ChainForm(LigandNode* t)
{
    if (!t)
        return false;
    LigandNode* c = t->prev;
    if (!c || c->type != kTypeSugarchainform || IsSugarLocant(c->prev))
        return false;
    if (t->type != kTypeSugar) {
        list.ReplaceWithNextLexName(c);
        return false;
    }
    if (HasRings(*t))
        throw ChemNameException("Cannot create acyclic cyclosugar", 0);
    t->name = c->name + "-" + t->name;
    list.DeleteNode(c, true);
    return true;
}

// A glycoside ending: the anomeric oxygen becomes the site where the aglycone word before the
// sugar ("methyl" of "methyl beta-d-glucopyranoside") is bonded, the way an ester's group takes
// the oxygen of the acid anion after it.
void SugarPass::Oside(LigandNode* t, int& anomeric)
{
    LigandNode* r = t->next;
    if (!IsEnder(r) || r->subtype != kSubOside || ChainForm(t))
        return;
    // The anomeric descriptor of a uronic glycoside ("beta-D-glucuronide") is still in front.
    const LigandNode* aglycone = IsAnomericWord(t->prev) ? t->prev->prev : t->prev;
    if (!aglycone)
        nomNotBuilt("Segment::BuildSugars for a glycoside without its aglycone");
    if (HasRings(*t)) {
        if (anomeric == -1)
            anomeric = FindAnomeric(*t);
    } else {
        anomeric = MakeCycloSugar(*t, -1, -1);
    }
    const int oxygen = anomeric == -1 ? -1 : t->HasAttachedAtomtype(anomeric, 8, 1, 1, -1);
    if (oxygen == -1)
        nomNotBuilt("Segment::BuildSugars for glycosides without an anomeric hydroxy");
    t->CreateAttachIn(oxygen, 1, false);
    Absorb(list, t, r);
    t->type = kTypeCounterion;
    t->subtype = kSubCounterion;
    if (!t->prev || !t->prev->IsNonMultiplyingPrefix())
        t->delimBefore = ' ';
}

void SugarPass::CheckReadings()
{
    for (LigandNode* t = list.first; t; t = t->next) {
        // "-pyranosiduronic", "-ulopyranosidonic": the glycoside's "id" before an acid ending
        // reads as the ido prefix, which would join a second chain to the sugar.
        if (t->type == kTypeSugar && t->name == "id" && t->prev && t->prev->type == kTypePyranose)
            throw ChemNameExceptionVerbose(
                "Glycoside acid names (\"-osiduronic acid\", \"-osidonic acid\") are not read", 1);
        if (t->type == kTypeSugar && t->subtype != kSubTrivial && (t->name.empty() || t->name.back() != 'o') &&
            !(IsEnderOrPyranose(t->next) || (t->next && t->next->type == kTypeMultsugar)))
            t = list.ReplaceWithNextLexName(t);
        if (IsEnder(t) && t->subtype == kSubIde) {
            const LigandNode* p = t->prev;
            if (p && (p->type == kTypeSugar || IsEnderOrPyranose(p)))
                t->subtype = kSubOside;
            else
                t = list.ReplaceWithNextLexName(t);
        }
    }
}

void SugarPass::GenericChains()
{
    for (LigandNode* e = list.first; e; e = e->next) {
        if (!IsEnderOrPyranose(e))
            continue;
        LigandNode* p = e->prev;
        if (!p || !p->IsNonMultiplyingPrefix() || p->value < 4)
            continue;
        const LigandNode* before = Segment::FindPriorNonOrdinal(p, false);
        if (before && before->type == kTypeSugar)
            continue;
        p->mol = vrMolecule();
        p->locants.clear();
        const int n = p->value;
        for (int k = 1; k <= n; ++k) {
            if (k == 1) {
                const int o = p->mol.AddAtom(vrMolecule::MakeAtom(8, 0.0, 0.0, 0.0));
                const int c = p->mol.AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
                p->CreateBond(o, c, 2, false);
                p->AddLocant("1", c);
                p->AddLocant("o1", o);
            } else {
                const int c = p->mol.AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
                const int o = p->mol.AddAtom(vrMolecule::MakeAtom(8, 0.0, 0.0, 0.0));
                p->CreateBond(c, o, 1, false);
                p->CreateBond(AtomOf(*p, std::to_string(k - 1)), c, 1, false);
                p->AddLocant(std::to_string(k), c);
                p->AddLocant("o" + std::to_string(k), o);
            }
        }
        p->mol.Modified();
        p->type = kTypeSugar;
        p->subtype = kSubHexose;
        p->value = 0;
        p->multiplier = 1;
    }
}

void SugarPass::DAndL()
{
    for (LigandNode* n = list.first; n; n = n->next) {
        if (n->type != kTypeSugar)
            continue;
        LigandNode* p = n->prev;
        if (p && p->type == kTypeThio)
            p = p->prev;
        if (!p || !(IsSugarLocant(p) || p->type == kTypeStereo) ||
            (p->name != "d" && p->name != "l" && p->name != "dl"))
            continue;
        if (p->name == "l") {
            for (int a = 0; a < n->NumAtoms(); ++a)
                if (n->HasAtomStereo(a))
                    n->InvertAtomStereo(a);
            lSugars.insert(n);
        } else if (p->name == "dl") {
            // Built in the D form; the racemate is one "and" group over all its centres, so the
            // structure does not claim the D enantiomer.
            n->heldStereo.emplace_back(p->name, StereoObj::kRac, "");
        }
        n->name = p->name + "-" + n->name;
        list.DeleteNode(p, false);
    }
}

void SugarPass::JoinPrefixes()
{
    for (LigandNode* n = list.first; n; n = n->next) {
        if (n->type != kTypeSugar)
            continue;
        LigandNode* g = n->prev;
        if (g && g->IsGreek() && g->prev && g->prev->type == kTypeSugar) {
            // "d-glycero-alpha-d-manno-...": the descriptor belongs in front of the pair.
            list.InsertNodeBefore(new LigandNode(*g), g->prev);
            list.DeleteNode(g, false);
        }
        LigandNode* p = n->prev;
        if (p && p->type == kTypeSugar && n->subtype != kSubTrivial && n->subtype != kSubDisugar &&
            p->subtype != kSubTrivial && p->subtype != kSubDisugar)
            JoinTwoPrefixes(p, n);
    }
}

// "d-glycero-d-gluco": the prefix nearer the ending gives the centres next to carbon 1, the one
// before it the far end of the chain. N loses its last carbon, P its aldehyde carbon, and P's
// carbon 2 is bonded to N's new last carbon and numbered after it.
void SugarPass::JoinTwoPrefixes(LigandNode* p, LigandNode* n)
{
    const int h = Highest(*n);
    if (h < 2 || Highest(*p) < 2)
        throw ChemNameException("Cannot join configurational prefixes", 0);
    // The racemate's descriptor stands for every centre of its token, which would take in the
    // other prefix's centres too.
    for (const LigandNode* x : {p, n})
        for (const StereoObj& held : x->heldStereo)
            if (held.kind == StereoObj::kRac)
                throw ChemNameExceptionVerbose(
                    "A racemic prefix joined to another (\"DL-glycero-D-gluco\") is not read", 1);
    n->DeleteAtom(AtomOf(*n, "o" + std::to_string(h)), false);
    n->DeleteAtom(AtomOf(*n, std::to_string(h)), false);
    p->DeleteAtom(AtomOf(*p, "o1"), false);
    p->DeleteAtom(AtomOf(*p, "1"), false);
    const int head = AtomOf(*p, "2");
    const int last = AtomOf(*n, std::to_string(h - 1));
    if (head == -1 || last == -1)
        throw ChemNameExceptionVerbose("Could not identify locant", 2);
    ShiftSugarChainLocants(*p, h - 2, 2);
    list.MergeAmbig(p, false, true);
    const int offset = n->NumAtoms();
    n->mol.Merge(p->mol, 0);
    n->mol.Modified();
    n->CreateBond(last, offset + head, 1, false);
    for (const auto& [text, atom] : p->locants) {
        bool oxygen = false;
        if (SugarChainNumber(text, oxygen) > 0)
            n->AddLocant(text, atom + offset);
    }
    n->MergeHeldStereo(*p, offset);
    n->name = p->name + "-" + n->name;
    lSugars.erase(p);
    list.DeleteNode(p, true);
}

bool IsUloseWord(const LigandNode* n) { return n && IsEnder(n) && n->subtype == kSubUlose; }

bool IsDigitLocantOtherThanOne(const LigandNode* n) { return IsDigitLocant(n) && n->name != "1"; }

int ChainNumberOf(const LigandNode* n)
{
    bool oxygen = false;
    return n ? SugarChainNumber(n->name, oxygen) : 0;
}

// The keto (ulose) word after the prefix ("hex-2-ulose", "hexopyranos-2-ulose", "hex-2,5-diulose"),
// found past the chain-length word, a ring ending and locants; a multiplier before it is folded
// into its count.
LigandNode* SugarPass::FindUlose(LigandNode* from)
{
    LigandNode* x = from;
    if (x && x->type == kTypePyranose)
        x = x->next;
    while (IsSugarLocant(x))
        x = x->next;
    if (!x)
        return nullptr;
    LigandNode* u = nullptr;
    if (x->IsNonMultiplyingPrefix() && IsUloseWord(x->next)) {
        u = x->next;
        list.MaybeExpandOnePrefix(u, true);
    } else if (x->subtype == kSubUlose && x->next && (IsEnder(x->next) || x->next->type == kTypePyranose)) {
        u = x;
    }
    // The alditol ending would leave the keto group standing.
    if (u && u->next && u->next->subtype == kSubItol)
        throw ChemNameExceptionVerbose("A keto word before an alditol ending (\"-ulitol\") is not read", 1);
    return u;
}

// A chain-length word after the prefix: keto and deoxy carbons are put into the prefix's chain
// at their locants, then the word is merged when it counts the chain's carbons.
void SugarPass::ChainLength()
{
    for (LigandNode* n = list.first; n; n = n->next) {
        if (!IsOpenSugar(n))
            continue;
        LigandNode* m = n->next;
        while (IsSugarLocant(m))
            m = m->next;
        if (!IsChainLengthWord(m))
            m = nullptr;
        for (LigandNode* x = m ? m->next : n->next; x &&
             (IsSugarLocant(x) || x->type == kTypePyranose || x->IsNonMultiplyingPrefix() ||
              x->subtype == kSubBondchange);
             x = x->next)
            if (x->subtype == kSubBondchange)
                nomNotBuilt("Segment::BuildSugars for unsaturated sugars");
        if (!m)
            continue;
        LigandNode* u = FindUlose(m->next);
        InsertKetoAndDeoxyCarbons(n, m, u);
        if (m->value == Highest(*n) && m == n->next) {
            n->name += "-" + m->name;
            list.DeleteNode(m, true);
            if (IsEnder(n->next) && n->next->subtype == kSubDialdo) {
                const int h = Highest(*n);
                n->SetBondOrder(n->FindBond(AtomOf(*n, std::to_string(h)), AtomOf(*n, "o" + std::to_string(h))), 2);
                Absorb(list, n, n->next);
            }
        } else if (m->type == kTypeMultsugar) {
            list.ReplaceWithNextLexName(m);
        } else if (m->next && m->next->type == kTypePyranose) {
            throw ChemNameException("Cannot close cyclosugar", 0);
        }
    }
}

// A deoxy position that a group word of the name takes ("5-acetamido-3,5-dideoxy-", "2-deoxy-
// 2-fluoro-"): its carbon stays a centre, which the configurational prefix counts.
bool SubstitutedAt(LigandNode* n, const std::vector<LigandNode*>& deoxyLocants, const LigandNode* d)
{
    // Only the sugar's own word: an aglycone word before it has locants of its own.
    for (LigandNode* x = n->delimBefore == ' ' ? nullptr : n->prev; x; x = x->delimBefore == ' ' ? nullptr : x->prev) {
        if (x == d || !IsDigitLocant(x) || x->name != d->name ||
            std::find(deoxyLocants.begin(), deoxyLocants.end(), x) != deoxyLocants.end())
            continue;
        const LigandNode* y = x->next;
        while (IsSugarLocant(y))
            y = y->next;
        if (y && y != n && y->type != kTypeDeoxy && y->type != kTypeSugar && y->type != kTypeThio &&
            y->type != kTypeStereo)
            return true;
    }
    return false;
}

// The keto carbons of the ulose word and the CH2 carbons of a deoxy word before the prefix go
// into the chain in rising order of their locants, which number the finished chain; a deoxy
// locant at either end of the chain then only takes that carbon's oxygen away.
void SugarPass::InsertKetoAndDeoxyCarbons(LigandNode* n, LigandNode* m, LigandNode* u)
{
    struct Insertion {
        int number;
        LigandNode* word;
        LigandNode* locant;
    };
    std::vector<Insertion> insertions;
    std::vector<LigandNode*> ketoLocants;
    if (u) {
        LigandNode* l = u->prev && u->prev->IsNonMultiplyingPrefix() ? u->prev->prev : u->prev;
        for (int i = 0; i < u->multiplier; ++i) {
            if (IsDigitLocantOtherThanOne(l) && ChainNumberOf(l) > 0) {
                ketoLocants.insert(ketoLocants.begin(), l);
                l = l->prev;
            } else {
                ketoLocants.insert(ketoLocants.begin(), nullptr);
            }
        }
        for (LigandNode* l : ketoLocants)
            insertions.push_back({l ? ChainNumberOf(l) : 2, u, l});
    }

    LigandNode* dx = n->prev;
    if (dx && dx->type == kTypeThio)
        dx = dx->prev;
    if (IsAnomericWord(dx))
        dx = dx->prev;
    while (dx && dx->type != kTypeDeoxy && dx->type != kTypeSugar && dx->type != kTypePyranose)
        dx = dx->prev;
    if (dx && dx->type != kTypeDeoxy)
        dx = nullptr;
    if (dx && IsSugarLocant(dx->prev) && AtomOf(*n, dx->prev->name) == -1)
        dx = nullptr;
    std::vector<LigandNode*> deoxyLocants;
    std::vector<LigandNode*> terminal;
    std::vector<LigandNode*> substituted;
    if (dx) {
        list.MaybeExpandOnePrefix(dx, false);
        for (LigandNode* l = dx->prev; static_cast<int>(deoxyLocants.size()) < dx->multiplier && IsSugarLocant(l);
             l = l->prev)
            deoxyLocants.insert(deoxyLocants.begin(), l);
        std::vector<LigandNode*> inner;
        for (LigandNode* d : deoxyLocants) {
            if (ChainNumberOf(d) <= 0)
                throw ChemNameExceptionVerbose("Could not find attachment candidate for -" + n->name, 2);
            if (SubstitutedAt(n, deoxyLocants, d))
                substituted.push_back(d);
            else
                (d->name == "1" ? terminal : inner).push_back(d);
        }
        // The highest locant is the chain's last carbon when it counts every carbon put in.
        const int length = Highest(*n) + static_cast<int>(insertions.size() + inner.size()) - 1;
        auto last = std::max_element(inner.begin(), inner.end(), [](const LigandNode* a, const LigandNode* b) {
            return ChainNumberOf(a) < ChainNumberOf(b);
        });
        if (last != inner.end() && ChainNumberOf(*last) == length) {
            terminal.push_back(*last);
            inner.erase(last);
        }
        for (LigandNode* d : inner)
            insertions.push_back({ChainNumberOf(d), dx, d});
    }
    std::stable_sort(insertions.begin(), insertions.end(),
                     [](const Insertion& a, const Insertion& b) { return a.number < b.number; });
    const bool keepAldehyde = m->next && m->next->type == kTypePyranose;
    for (const Insertion& in : insertions) {
        list.MergeAmbig(in.word, false, true);
        InsertSugarChainCarbon(*n, *in.word, std::to_string(in.number), in.word == u ? keepAldehyde : false);
    }
    for (LigandNode* d : terminal) {
        const int oxygen = AtomOf(*n, "o" + d->name);
        if (oxygen == -1 || (d->name != "1" && ChainNumberOf(d) != Highest(*n)))
            throw ChemNameExceptionVerbose("Could not find attachment candidate for -" + n->name, 2);
        n->DeleteAtom(oxygen, false);
    }
    // A substituted deoxy position keeps its carbon, a centre the prefix counts: its hydroxy
    // becomes the hydrogen that the group's word replaces, as without a chain-length word.
    for (LigandNode* d : substituted) {
        const int oxygen = AtomOf(*n, "o" + d->name);
        if (oxygen == -1 || n->Natch(oxygen) != 1)
            throw ChemNameExceptionVerbose("Could not find attachment candidate for -" + n->name, 2);
        const int carbon = n->Aatch(oxygen, 0);
        n->SetBondOrder(n->Batch(oxygen, 0), 1);
        n->SetAtomType(oxygen, 1);
        n->InvertAtomStereo(carbon);
    }

    // The words' texts go into the sugar's name, and the words leave the list.
    if (u) {
        for (LigandNode* l : ketoLocants)
            if (l) {
                u->name = l->name + "-" + u->name;
                list.DeleteNode(l, true);
            }
        m->name += "-" + u->name;
        LigandNode* after = u->next;
        list.DeleteNode(u, true);
        if (IsEnder(after) && after->subtype == kSubOse && m->next && m->next->type == kTypePyranose &&
            m->next->next == after) {
            m->name += after->name;
            list.DeleteNode(after, true);
        }
    }
    if (dx) {
        for (LigandNode* l : deoxyLocants) {
            n->name = l->name + "-" + dx->name + "-" + n->name;
            list.DeleteNode(l, true);
        }
        list.DeleteNode(dx, true);
    }
}

void SugarPass::CloseFromEnding(LigandNode* t, LigandNode* r, int& anomeric)
{
    const int c = CarbonylPosition(*t);
    if (c && r->type == kTypePyranose) {
        const int oxygen = AtomOf(*t, "o" + std::to_string(c - 1 + r->value));
        if (oxygen == -1)
            throw ChemNameException("Cannot close cyclosugar", 0);
        anomeric = MakeCycloSugar(*t, oxygen, -1);
    } else if (!c && r->type == kTypePyranose && !HasRings(*t)) {
        const int hydroxy = t->FindHydroxy(8, -1);
        if (hydroxy == -1)
            return;
        const int oxygen = AtomOf(*t, "o" + std::to_string(r->value));
        if (oxygen == -1)
            throw ChemNameException("Cannot close cyclosugar", 0);
        anomeric = MakeCycloSugar(*t, oxygen, t->Aatch(hydroxy, 0));
    }
}

void SugarPass::ExplicitRingLocants(LigandNode* t, int& anomeric)
{
    for (;;) {
        LigandNode* l1 = t->next;
        LigandNode* l2 = l1 ? l1->next : nullptr;
        if (!IsSugarLocant(l1) || !IsSugarLocant(l2) || !l2->next || l2->next->type != kTypePyranose)
            return;
        const int carbonyl = AtomOf(*t, l1->name);
        if (carbonyl == -1 || t->HasAttachedAtomtype(carbonyl, 8, 2, 99, -1) == -1 || AtomOf(*t, l2->name) == -1)
            return;
        ChainForm(t);
        const std::string first = l1->name;
        anomeric = MakeCycloSugar(*t, AtomOf(*t, "o" + l2->name), carbonyl);
        for (int i = 0; i < 3; ++i) {
            t->name += "-" + t->next->name;
            list.DeleteNode(t->next, true);
        }
        MakeRoot(t);
        if (IsEnder(t->next) && t->next->subtype == kSubOside) {
            // The glycoside's oxygen is the one of the carbonyl carbon the first locant names.
            const int oxygen = AtomOf(*t, "o" + first);
            if (oxygen == -1 || t->FreeValences(oxygen, false, false) < 1)
                throw ChemNameExceptionVerbose("Could not find attachment candidate for -" + t->name, 2);
            t->CreateAttachIn(oxygen, 1, false);
            Absorb(list, t, t->next);
            t->type = kTypeCounterion;
            t->subtype = kSubCounterion;
            t->delimBefore = ' ';
        }
    }
}

// The descriptor in front of a sugar with a ring ending, its code worked out from the ring.
void SugarPass::FirstDescriptorRule(LigandNode* t, int& anomeric)
{
    LigandNode* d = t->prev;
    if (d && d->type == kTypeThio)
        d = d->prev;
    if (d && d->type == kTypeDeoxy) {
        d = d->prev;
        while (IsDigitLocant(d))
            d = d->prev;
    }
    if (IsBeta(d) && IsAlpha(d->prev)) {
        if (!HasRings(*t))
            anomeric = MakeCycloSugar(*t, -1, -1);
        LigandNode* a = d->prev;
        t->name = a->name + "," + d->name + "-" + t->name;
        list.DeleteNode(d, true);
        list.DeleteNode(a, true);
        return;
    }
    if (!IsAnomericWord(d))
        return;
    int code = IsL(t) ? vrStereoCodesNG::P1 : vrStereoCodesNG::P2;
    if (IsAlpha(d))
        code = Flip(code);
    if (HasRings(*t)) {
        if (anomeric == -1)
            anomeric = FindAnomeric(*t);
    } else {
        anomeric = MakeCycloSugar(*t, -1, -1);
    }
    if (anomeric == -1)
        return;
    if (anomeric == AtomOf(*t, "1"))
        code = Flip(code);
    t->SetAtomStereo(anomeric, AnomericCodeInIndexOrder(*t, anomeric, code));
    t->name = d->name + "-" + t->name;
    list.DeleteNode(d, false);
}

void SugarPass::SecondDescriptorRule(LigandNode* t, int& anomeric)
{
    LigandNode* d = t->prev;
    if (d && d->type == kTypeThio)
        d = d->prev;
    if (IsBeta(d) && IsAlpha(d->prev)) {
        if (!HasRings(*t))
            anomeric = MakeCycloSugar(*t, -1, -1);
        LigandNode* a = d->prev;
        t->name = a->name + "," + d->name + "-" + t->name;
        list.DeleteNode(d, true);
        list.DeleteNode(a, true);
        return;
    }
    if (!IsAnomericWord(d))
        return;
    const int h = Highest(*t);
    const int oxygen = AtomOf(*t, "o" + std::to_string(h < 6 ? h : 5));
    if (oxygen == -1)
        return;
    if (HasRings(*t)) {
        if (anomeric == -1)
            anomeric = FindAnomeric(*t);
    } else {
        anomeric = MakeCycloSugar(*t, oxygen, -1);
    }
    if (anomeric == -1)
        return;
    const bool alpha = IsAlpha(d);
    int code = alpha ? vrStereoCodesNG::P2 : vrStereoCodesNG::P1;
    if (IsL(t))
        code = Flip(code);
    t->SetAtomStereo(anomeric, code);
    t->name = d->name + "-" + t->name;
    list.DeleteNode(d, true);
}

void SugarPass::AcidEndings(LigandNode* t, int& anomeric)
{
    LigandNode* n = t->next;
    if (!IsEnder(n))
        return;
    if (n->subtype == kSubUron) {
        ChainForm(t);
        const std::string last = std::to_string(Highest(*t));
        const int oxygen = AtomOf(*t, "o" + last);
        if (oxygen != -1)
            t->DeleteAtom(oxygen, false);
        Absorb(list, t, n);
        if (t->type != kTypeCounterion)
            MakeRoot(t);
        Oside(t, anomeric);
        LigandNode* y = t->next;
        while (IsEnder(y))
            y = y->next;
        if (t->type == kTypeCounterion) {
            // A glycoside ("phenyl beta-D-glucuronide", "methyl beta-D-glucopyranosiduronic
            // acid") is the counterion step's word, which the acid step takes for no parent: its
            // acid group is built here, and the acid words after it are its own.
            if (y && y->type == kTypeAcid && y->subtype == kSubIc && y->next && y->next->type == kTypePart2acid) {
                t->name += y->name + " " + y->next->name;
                list.DeleteNode(y->next, true);
                list.DeleteNode(y, true);
            } else if (y && (y->type == kTypeAcid || y->subtype == kSubAte || y->type == kTypeOrganometallicanion)) {
                return;
            }
            BuildUronicCarboxyl(*t, last);
            return;
        }
        // The anion ending ("glucuronate") is still read as the complex-anion word here; with no
        // element before it the acid step takes it as the acid's anion.
        if (y && (y->type == kTypeAcid || y->subtype == kSubAte || y->type == kTypeOrganometallicanion))
            return;
        LigandNode* p = y ? y->prev : list.LastChunkOf();
        const nomToken* ic = list.lexicon ? list.lexicon->LookForFirstLigand("ic-acid") : nullptr;
        if (!ic)
            nomNotBuilt("Segment::BuildSugars for uronic acids without their acid word");
        auto* acid = new LigandNode(*ic);
        auto* locant = new LigandNode(last, kTypeUnknown, kSubUnknown);
        list.InsertNodeAfter(acid, p);
        list.InsertNodeAfter(locant, p);
    } else if (n->subtype == kSubOn) {
        ChainForm(t);
        const int oxygen = AtomOf(*t, "o1");
        if (oxygen != -1)
            t->DeleteAtom(oxygen, false);
        // The positions along the acid chain: carbon 2 is "a"/"alpha", carbon 3 "b"/"beta" ...
        static const char* const kGreek[][2] = {{"a", "alpha"}, {"b", "beta"},    {"g", "gamma"},
                                                {"d", "delta"}, {"e", "epsilon"}, {"z", "zeta"}};
        for (int k = 2; k - 2 < 6; ++k) {
            const int c = AtomOf(*t, std::to_string(k));
            if (c == -1)
                break;
            t->AddLocant(kGreek[k - 2][0], c);
            t->AddLocant(kGreek[k - 2][1], c);
        }
        Absorb(list, t, n);
        MakeRoot(t);
    } else if (n->subtype == kSubAr && AtomOf(*t, "o1") != -1 && AtomOf(*t, "o" + std::to_string(Highest(*t))) != -1) {
        ChainForm(t);
        const std::string last = std::to_string(Highest(*t));
        t->DeleteAtom(AtomOf(*t, "o1"), false);
        const int c1 = AtomOf(*t, "1");
        const int oxo = t->mol.AddAtom(vrMolecule::MakeAtom(8, 0.0, 0.0, 0.0));
        t->mol.Modified();
        t->CreateBond(c1, oxo, 2, false);
        const int cn = AtomOf(*t, last);
        const int on = AtomOf(*t, "o" + last);
        t->SetBondOrder(t->FindBond(cn, on), 2);
        Absorb(list, t, n);
        t->type = kTypeRoot;
        t->subtype = kSubDiacid;
        t->value = cn;
    }
}

// A deoxy word without a chain-length word: each named (or first) hydroxy becomes a hydrogen.
void SugarPass::Deoxy(LigandNode* t)
{
    LigandNode* d = t->prev;
    if (d && d->type == kTypeThio)
        d = d->prev;
    if (IsAnomericWord(d))
        d = d->prev;
    if (t->HasAttachOut() && (!d || IsSugarLocant(d)))
        return;
    LigandNode* dx = d;
    while (dx && dx->type != kTypeDeoxy) {
        if (dx->type == kTypeSugar || dx->type == kTypePyranose)
            return;
        dx = dx->prev;
    }
    if (!dx || (dx->next && dx->next != t && dx->next->IsRootLike()))
        return;
    LigandNode* before = dx->prev;
    if (IsSugarLocant(before) && before->NumPrimes() > 0 && AtomOf(*t, before->name) == -1)
        for (int i = 0; i < before->NumPrimes(); ++i)
            t->PrimifyLocants();
    if (IsSugarLocant(dx->prev) && AtomOf(*t, dx->prev->name) == -1)
        return;
    list.MaybeExpandOnePrefix(dx, true);
    LigandNode* p = t->prev;
    if (IsAnomericWord(p) && !HasRings(*t)) {
        // The ring is closed first so that the descriptor has its centre.
        int r = 0;
        if (t->next && t->next->type == kTypePyranose)
            r = t->next->value;
        else
            r = Highest(*t) == 5 ? 4 : 5;
        const int a = MakeCycloSugar(*t, AtomOf(*t, "o" + std::to_string(std::min(r, Highest(*t)))), -1);
        if (a != -1) {
            int code = a == AtomOf(*t, "1") ? (IsAlpha(p) ? vrStereoCodesNG::P2 : vrStereoCodesNG::P1)
                                            : (IsAlpha(p) ? vrStereoCodesNG::P1 : vrStereoCodesNG::P2);
            if (IsL(t))
                code = Flip(code);
            t->SetAtomStereo(a, code);
            t->name = p->name + "-" + t->name;
            list.DeleteNode(p, true);
        }
    }
    const int count = dx->multiplier;
    const bool named = Segment::CheckPrevOrdinals(count, dx, *t, 0);
    if (named && count <= 0) {
        list.DeleteNode(dx, true);
        return;
    }
    std::vector<LigandNode*> locants;
    if (named) {
        LigandNode* l = dx->prev;
        for (int i = 0; i < count && IsSugarLocant(l); ++i, l = l->prev)
            locants.insert(locants.begin(), l);
    }
    for (int i = 0; i < count; ++i) {
        LigandNode* l = i < static_cast<int>(locants.size()) ? locants[static_cast<size_t>(i)] : nullptr;
        int oxygen = -1;
        if (l) {
            const std::string o = "o" + l->name;
            if (l->name == std::to_string(Highest(*t))) {
                // The last carbon becomes a methyl group.
                t->DeleteAtom(AtomOf(*t, o), false);
            } else {
                oxygen = AtomOf(*t, o);
                if (oxygen == -1 || t->Natch(oxygen) != 1)
                    throw ChemNameExceptionVerbose("Could not find attachment candidate for -" + t->name, 2);
            }
        } else {
            vrSet hydroxys = t->FindAllHydroxy(8, 1);
            if (hydroxys.IsEmpty())
                hydroxys = t->FindAllHydroxy(8, 2);
            if (hydroxys.IsEmpty())
                throw ChemNameExceptionVerbose("Could not find attachment candidate for -" + t->name, 2);
            if (!t->AtomsAreEquivalent(hydroxys, count - i, 0))
                t->arbitraryChoice = true;
            oxygen = hydroxys.NextMem(-1);
            if (t->Natch(oxygen) != 1)
                throw ChemNameExceptionVerbose("Could not find attachment candidate for -" + t->name, 2);
        }
        if (oxygen != -1) {
            const int carbon = t->Aatch(oxygen, 0);
            t->SetBondOrder(t->Batch(oxygen, 0), 1);
            t->SetAtomType(oxygen, 1);
            t->InvertAtomStereo(carbon);
        }
        t->name = dx->name + "-" + t->name;
        if (l) {
            t->name = l->name + "-" + t->name;
            list.DeleteNode(l, true);
        }
    }
    list.DeleteNode(dx, true);
}

void SugarPass::Finish(LigandNode* t)
{
    int anomeric = -1;
    if (t->subtype == kSubTrivial) {
        LigandNode* r = t->next;
        // A stored aldose is held open: the glycoside closes its ring first.
        if (IsEnder(r) && r->subtype == kSubOside && AtomOf(*t, "o1") != -1)
            Oside(t, anomeric);
    } else {
        LigandNode* r = t->next;
        bool ended = false;
        if (IsEnderOrPyranose(r)) {
            ended = true;
            CloseFromEnding(t, r, anomeric);
            if (r->subtype == kSubOse || r->type == kTypePyranose) {
                Absorb(list, t, r);
                FirstDescriptorRule(t, anomeric);
                LigandNode* y = t->next;
                while (IsEnder(y))
                    y = y->next;
                if (y && y->type == kTypeSuffix && y->subtype == kSubYl) {
                    if (HasRings(*t)) {
                        if (anomeric == -1)
                            anomeric = FindAnomeric(*t);
                    } else {
                        anomeric = MakeCycloSugar(*t, -1, -1);
                    }
                    if (IsDigitLocant(y->next) && y->next->next && y->next->next->subtype == kSubNatarrow) {
                        const int at = AtomOf(*t, y->next->name);
                        if (at != -1 && t->HasAttachedAtomtype(at, 8, 1, 1, -1) != -1)
                            anomeric = at;
                    }
                    if (anomeric != -1) {
                        t->AtomBecomesAttachOut(t->HasAttachedAtomtype(anomeric, 8, 1, 1, -1), false);
                        Absorb(list, t, y);
                    }
                }
                ChainForm(t);
                MakeRoot(t);
            } else if (r->subtype == kSubMakefree && AtomOf(*t, "o1") != -1) {
                ChainForm(t);
                t->AtomBecomesAttachOut(AtomOf(*t, "o1"), false);
                Absorb(list, t, r);
                MakeRoot(t);
            } else if (r->subtype == kSubItol) {
                ChainForm(t);
                const int c1 = AtomOf(*t, "1");
                const int o1 = AtomOf(*t, "o1");
                const int bond = t->FindBond(c1, o1);
                if (o1 != -1 && bond != -1 && t->BondOrder(bond) == 2)
                    t->SetBondOrder(bond, 1);
                Absorb(list, t, r);
                MakeRoot(t);
            }
        } else if (IsSugarLocant(r)) {
            ExplicitRingLocants(t, anomeric);
        }
        if (ended) {
            Oside(t, anomeric);
            AcidEndings(t, anomeric);
            LigandNode* after = t->next;
            if (after &&
                ((after->type == kTypeSuffix && after->subtype == kSubYl) ||
                 (after->type == kTypeYlene && after->subtype == kSubYlene)))
                after->preferredAttach = AtomOf(*t, "1");
        }
    }
    if (t->subtype != kSubDisugar)
        SecondDescriptorRule(t, anomeric);
    Deoxy(t);
    if (HasRings(*t)) {
        for (const auto& [anchor, locant] : {std::pair{"a-t", "1"}, std::pair{"a-b", "2"}, std::pair{"a-l", "3"}})
            if (AtomOf(*t, locant) != -1)
                t->AddLocant(anchor, AtomOf(*t, locant));
    }
    MarkHydroxysAsAcylLovers(*t);
}

// A disaccharide stored whole takes only its "ose" ending; a descriptor in front is held, since
// the stored structure leaves its reducing end open.
LigandNode* SugarPass::Disaccharide(LigandNode* t)
{
    LigandNode* r = t->next;
    if (!(IsEnder(r) && r->subtype == kSubOse) || ChainForm(t))
        return list.ReplaceWithNextLexName(t);
    Absorb(list, t, r);
    MakeRoot(t);
    LigandNode* d = t->prev;
    if (d && (d->name == "alpha" || d->name == "beta")) {
        t->name = d->name + "-" + t->name;
        list.DeleteNode(d, true);
        list.stereo.emplace_back(t->name, StereoObj::kOther, "");
    }
    MarkHydroxysAsAcylLovers(*t);
    return t;
}

// A glycosyl group of a stored aldose ("D-glucosaminyl"): the ring is closed as for the
// systematic names and carbon 1 gives up its hydroxy for the group's valence.
void SugarPass::StoredGlycosyl(LigandNode* n)
{
    int anomeric = HasRings(*n) ? FindAnomeric(*n) : MakeCycloSugar(*n, -1, -1);
    if (anomeric != AtomOf(*n, "1"))
        anomeric = -1;
    const int oxygen = anomeric == -1 ? -1 : n->HasAttachedAtomtype(anomeric, 8, 1, 1, -1);
    if (oxygen == -1)
        throw ChemNameExceptionVerbose("Could not find attachment candidate for -" + n->name, 2);
    n->AtomBecomesAttachOut(oxygen, false);
    Absorb(list, n, n->next);
}

void SugarPass::Closing()
{
    for (LigandNode* n = list.first; n; n = n->next) {
        if (n->type == kTypeSugarchainform) {
            n = list.ReplaceWithNextLexName(n);
            continue;
        }
        if (n->type != kTypeSugar || n->subtype != kSubTrivial)
            continue;
        n->type = kTypeRoot;
        if (n->next && n->next->type == kTypeSuffix && n->next->subtype == kSubYl && !n->HasAttachOut() &&
            AtomOf(*n, "o1") != -1)
            StoredGlycosyl(n);
        const int c1 = AtomOf(*n, "1");
        const int oxo = c1 == -1 ? -1 : n->HasAttachedAtomtype(c1, 8, 2, 1, -1);
        if (oxo == -1)
            n->subtype = kSubRoot;
        MarkHydroxysAsAcylLovers(*n);
    }
}

bool IsArrow(const LigandNode* n) { return IsSugarLocant(n) && n->subtype == kSubNatarrow; }

bool IsO(const LigandNode* n) { return IsSugarLocant(n) && n->name == "o"; }

// Where the acceptor unit after a linkage ends: at the next spaced word (not after an -ic word),
// or after the unit's own glycosyl ending, so that a further linkage stays for its own arrow.
LigandNode* AcceptorUnitEnd(LigandNode* first)
{
    for (LigandNode* x = first ? first->next : nullptr; x; x = x->next) {
        const LigandNode* q = x->prev;
        if (x->delimBefore == ' ' && !(q->type == kTypeAcid && q->subtype == kSubIc))
            return x;
        if (((q->type == kTypeSuffix && q->subtype == kSubYl) || (q->type == kTypeYlene && q->subtype == kSubYlene)) &&
            q->prev && (q->prev->type == kTypePyranose || q->prev->type == kTypeNucleotide))
            return x;
        if (q->IsRootLike() && q->subtype == kSubNucleotide && q->HasAttachOut())
            return x;
    }
    return nullptr;
}

[[noreturn]] void CouldNotJoin() { throw ChemNameExceptionVerbose("Could not join polysaccharide", 1); }

// One glycosidic linkage "G-(1->4)-T": both units are built on their own, then the glycosyl
// unit G bonds by its anomeric valence to the oxygen of T that the second locant names. Returns
// the node the walk goes on after.
LigandNode* JoinLinkage(Segment& list, LigandNode* a)
{
    // The units are built through the pipeline, which comes back here for a linkage inside an
    // acceptor unit; branched sugar names nest a few deep.
    thread_local int depth = 0;
    const nomNestingGuard nesting(depth, 16, "Glycosidic linkages");
    LigandNode* d1 = a->prev;
    LigandNode* d2 = a->next;
    LigandNode* e = IsO(d2->next) && !IsDigitLocant(d2->next->next) ? d2->next : d2;
    LigandNode* b = nullptr;
    for (LigandNode* x = d1->prev; x && !b; x = x->prev)
        if (x->delimBefore == ' ')
            b = x;
    TempSegment r(list.SplitSegment(e));
    TempSegment l(list.SplitSegment(d1));
    TempSegment g(list.SplitSegment(b ? b->prev : nullptr));
    LigandNode* end = AcceptorUnitEnd(r.first);
    TempSegment r2(r.SplitSegment(end ? end->prev : r.LastChunkOf()));
    g.ConsolidateChunks(false, false);
    r.ConsolidateChunks(false, false);
    list.AppendSegment(g);
    list.AppendSegment(l);
    list.AppendSegment(r);
    list.AppendSegment(r2);

    // The glycosyl part's build may have replaced its nodes: its last locant is found again.
    d1 = a->prev;
    LigandNode* g1 = IsDigitLocant(d1) ? d1->prev : nullptr;
    if (g1 && g1->IsRootLike() && IsO(g1->prev) && g1->prev == list.first) {
        g1->name = g1->prev->name + "-" + g1->name;
        list.DeleteNode(g1->prev, true);
    }
    if (!g1 || !g1->IsRootLike())
        CouldNotJoin();
    LigandNode* r1 = d2->next;
    if (!r1 || !(r1->IsRootLike() || (IsO(r1) && r1->next && r1->next->IsRootLike())))
        CouldNotJoin();
    LigandNode* t = r1->IsRootLike() ? r1 : r1->next;
    const std::string oxygen = "o" + d2->name;
    if (AtomOf(*t, oxygen) == -1)
        return a;
    g1->locants.clear();
    t->MergeLigand(*g1, oxygen, false, false, false, false);
    t->name = g1->name + "-(" + d1->name + a->name + d2->name + ")-" + t->name;
    if (IsO(t->prev))
        list.DeleteNode(t->prev, true);
    for (int k = 0; k < 4; ++k)
        list.DeleteNode(t->prev, true);
    return t;
}

void JoinGlycosidicLinkages(Segment& list)
{
    for (LigandNode* a = list.first; a; a = a->next) {
        if (!IsArrow(a) || !IsDigitLocant(a->prev) || !IsDigitLocant(a->next) || !a->next->next)
            continue;
        LigandNode* after = Segment::FindNextNonOrdinal(a, false);
        if (after && after->type == kTypeNatderiver && after->subtype == kSubNatabeo) {
            // An abeo arrow: the natural-product step reads the rest.
            list.DeleteNode(a, true);
            a = after;
            continue;
        }
        a = JoinLinkage(list, a);
    }
}

void SugarPass::Run()
{
    JoinGlycosidicLinkages(list);
    CheckReadings();
    GenericChains();
    bool any = false;
    for (const LigandNode* n = list.first; n; n = n->next)
        any = any || n->type == kTypeSugar;
    if (!any) {
        for (LigandNode* n = list.first; n; n = n->next)
            if (IsEnder(n) || n->type == kTypeSugarchainform)
                n = list.ReplaceWithNextLexName(n);
        return;
    }
    DAndL();
    JoinPrefixes();
    ChainLength();
    for (LigandNode* t = list.first; t; t = t->next) {
        if (IsEnder(t)) {
            t = list.ReplaceWithNextLexName(t);
            continue;
        }
        if (t->type == kTypeSugar && t->subtype == kSubDisugar)
            t = Disaccharide(t);
        else if (t->type == kTypeSugar)
            Finish(t);
    }
    Closing();
}

}  // namespace

void Segment::BuildSugars()
{
    SugarPass pass(*this);
    pass.Run();
}
