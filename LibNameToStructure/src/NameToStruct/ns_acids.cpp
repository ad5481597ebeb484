// Acid words: the acid groups an ending builds on its parent ("ethanoic", "benzoic"), the words
// after it that replace part of an acid group ("acid", amides), and the typing that tells the
// later passes whether an acid names a neutral acid or an anion ("acetate").
#include "ChemNameException.h"
#include "nomAcidSteps.h"
#include "nomLexicon.h"
#include "nomManager.h"
#include "nomPending.h"
#include "nomRingAcylStems.h"
#include "nomToken.h"

#include "vrAtom.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// The hydro word of a parent's own word, its indicated hydrogen between them passed over.
const LigandNode* HydroRootBefore(const LigandNode* p)
{
    const LigandNode* b = p ? p->prev : nullptr;
    while (b && (b->type == kTypeHydrolocant || b->type == kTypeHydroh))
        b = b->prev;
    return b && b->type == kTypeRoot && b->subtype == kSubHydroroot ? b : nullptr;
}

bool IsAcidChalcogen(int e) { return e == 8 || e == 16 || e == 34 || e == 52 || e == 84; }

int AcidElementAt(const nomToken& t, int atom)
{
    return atom >= 0 && atom < t.mol.GetNA() ? t.mol.GetAtom(atom)->GetElement() : 0;
}

bool IsAcidCounterionWord(const LigandNode* n)
{
    return n && (n->type == kTypeCounterion || n->subtype == kSubCounterion);
}

bool IsCarbonHeaded(const nomToken& t) { return AcidElementAt(t, 0) == 6; }

// The text of the highest plain-number locant of t, empty when it has none.
std::string HighestNumberLocant(const nomToken& t)
{
    int highest = 0;
    for (const auto& [text, atom] : t.locants)
        if (!text.empty() && atom >= 0 && text.size() <= 6 && text.find_first_not_of("0123456789") == std::string::npos)
            highest = std::max(highest, std::stoi(text));
    return highest > 0 ? std::to_string(highest) : std::string();
}

// Greek-letter positions count from the atom next to the acid carbon ("gamma" is 4).
std::string GreekToNumber(const std::string& text)
{
    static const char* const kGreek[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta"};
    for (int i = 0; i < 6; ++i)
        if (text == kGreek[i])
            return std::to_string(i + 2);
    return text;
}

void EraseAll(BondOrderMap& list, int atom)
{
    while (list.Erase(atom)) { }
}

// Keeps a set of atom indices in step with the deletion of one atom.
void ShiftAfterDelete(vrSet& set, int deleted)
{
    vrSet shifted;
    for (int x = set.NextMem(-1); x >= 0; x = set.NextMem(x))
        if (x != deleted)
            shifted.SetMem(x > deleted ? x - 1 : x);
    set = shifted;
}

}  // namespace

LigandNode* nomReRead(Segment& list, LigandNode* node)
{
    LigandNode* n = list.ReplaceWithNextLexName(node);
    // A word with no further reading names nothing: its fragment must not reach a structure.
    if (n->type == kTypeUnknown) {
        for (int a = n->NumAtoms() - 1; a >= 0; --a)
            n->DeleteAtom(a, false);
        n->attachIn.clear();
        n->attachOut.clear();
    }
    return n;
}

namespace {

// The centre an ending brings itself, bonded to its atom 0: the sulfur of a sulfonic ending
// (atom 2), the carbon of "carbonitrile" or "carbaldehyde" and the sulfur of "sulfinyl" (atom
// 1); -1 for an ending built on the parent's own carbon ("oic", "nitrile").
int OwnAcidCentre(const nomToken& acid)
{
    // A hydrazide's second nitrogen hangs on its first one: it is no centre of its own.
    if (acid.NumAtoms() >= 3 && acid.FindBond(0, 2) >= 0 && AcidElementAt(acid, 2) != 7)
        return 2;
    if (acid.NumAtoms() == 2 && acid.FindBond(0, 1) >= 0 && acid.mol.GetAtom(1)->GetElement() != 8)
        return 1;
    return -1;
}

}  // namespace

namespace {

// A named ring atom that has not `needed` hydrogens to give up until a hydro word is applied.
bool NeedsHydroFirst(const nomToken& p, const std::string& locant, int needed = 1)
{
    const int atom = p.LocantToAtomNum(locant, false, false, nullptr);
    return atom >= 0 && p.IsInRing(atom) && p.FreeValences(atom, true, true) < needed;
}

// Replacement prefixes with their locants may stand between a ring parent's hydro word and the
// parent ("decahydro-2-silanaphthalene-4a-carbonitrile"). Silicon, germanium, tin and lead take
// the ring's double bonds as carbon does, and so do boron, nitrogen, phosphorus, arsenic and
// antimony between two ring atoms: the hydro word may then saturate the carbon parent first. It,
// its locants and the indicated hydrogen after it are moved next to the parent, and the
// replacement pass still finds each prefix's locants before the prefix. Other heteroatoms change
// the parent's double bonds, and the hydro word waits for them.
void BringHydroWordPastReplacements(Segment& list, LigandNode* p)
{
    LigandNode* q = p->prev;
    bool replacement = false;
    bool trivalent = false;
    bool betweenTwo = true;
    for (; q && q->delimBefore != ' ' &&
         (q->type == kTypeReplacement || q->IsUnknownOrOrdinal() ||
          (q->type == kTypePrefix && !q->HasAtoms() && q->next && q->next->type == kTypeReplacement));
         q = q->prev) {
        if (q->IsUnknownOrOrdinal()) {
            const int atom = p->LocantToAtomNum(q->name, false, false, nullptr);
            betweenTwo = betweenTwo && atom >= 0 && p->Natch(atom) == 2;
            continue;
        }
        if (q->type != kTypeReplacement)
            continue;
        const int e = q->HasAtoms() ? q->mol.GetAtom(0)->GetElement() : 0;
        const bool likeCarbon = e == 14 || e == 32 || e == 50 || e == 82;
        trivalent = trivalent || !likeCarbon;
        if (!likeCarbon && e != 5 && e != 7 && e != 15 && e != 33 && e != 51)
            return;
        replacement = true;
    }
    if (!replacement || !q || (trivalent && !betweenTwo))
        return;
    LigandNode* last = q;
    while (q && q->type == kTypeHydrolocant && q->delimBefore != ' ')
        q = q->prev;
    if (!q || q->type != kTypeRoot || q->subtype != kSubHydroroot)
        return;
    LigandNode* start = q;
    if (start->prev && start->prev->type == kTypePrefix && !start->prev->HasAtoms() && start->delimBefore != ' ')
        start = start->prev;
    while (start->prev && start->prev->IsUnknownOrOrdinal() && start->delimBefore != ' ')
        start = start->prev;
    LigandNode* run = last->next;
    const char delim = start->delimBefore;
    std::vector<LigandNode*> moved;
    for (LigandNode* n = start;; n = n->next) {
        moved.push_back(n);
        if (n == last)
            break;
    }
    for (LigandNode* n : moved) {
        auto* copy = new LigandNode(*n);
        list.InsertNodeBefore(copy, p);
        if (n == start)
            copy->delimBefore = '-';
    }
    for (LigandNode* n : moved)
        list.DeleteNode(n, false);
    run->delimBefore = delim;
}

// The indicated hydrogen and the hydro word right before a ring parent, applied now rather than
// by the hydro passes; whether the hydro word was applied.
bool SettleHydroWordsBefore(Segment& list, LigandNode* p)
{
    BringHydroWordPastReplacements(list, p);
    for (LigandNode* look = p->prev; look && look->type == kTypeHydrolocant; look = p->prev) {
        const int atom = p->LocantToAtomNum(look->name, false, false, nullptr);
        if (atom < 0 || p->NumAttachedBondsOfType(atom, 6) == 0)
            break;
        p->AttachAromHydro(look);
        list.DeleteNode(look, true);
    }
    return list.MaybeAttachHydroRoots(p);
}

}  // namespace

int nomToken::TryToAddAcid(nomToken& acid, vrSet& acids, const std::string& locant, const std::string& locant2, bool)
{
    // A lactone closes its ring from the acid's oxygen to the named position: find it first, so
    // that a failure changes nothing.
    int ringAtom = -1;
    int ringHydroxy = -1;
    if (acid.subtype == kSubLactone) {
        const int element = acid.NumAtoms() > 0 ? AcidElementAt(acid, 0) : 8;
        if (!locant2.empty()) {
            ringAtom = LocantToAtomNum(locant2, false, false, nullptr);
        } else {
            // Without a position the ring closes at the far end of a retained stem
            // ("butyrolactone" is the gamma lactone), else at a hydroxy carbon, else at omega.
            const int omega = LocantToAtomNum("omega", false, false, nullptr);
            if (locant.empty() && omega < 0 && !HighestNumberLocant(*this).empty())
                ringAtom = LocantToAtomNum(HighestNumberLocant(*this), false, false, nullptr);
            if (ringAtom < 0) {
                const int h = FindHydroxy(element, -1);
                if (h >= 0 && Natch(h) == 1) {
                    ringAtom = Aatch(h, 0);
                    const vrSet all = FindAllHydroxy(element, 1);
                    if (all.Count() > 1 && !AtomsAreEquivalent(all, 0, 1))
                        arbitraryChoice = true;
                }
            }
            if (ringAtom < 0)
                ringAtom = omega;
            // On a chain the five-membered ring is the one meant without a position; a default
            // that closes another while that one was possible is a choice the answer reports.
            const int gamma = IsInRing(0) ? -1 : LocantToAtomNum("4", false, false, nullptr);
            if (ringAtom >= 0 && gamma >= 0 && ringAtom != gamma && FindHydroxy(element, -1) < 0)
                arbitraryChoice = true;
        }
        if (ringAtom < 0)
            return -1;
        // A hydroxy on the ring carbon is the oxygen the ring takes the place of.
        ringHydroxy = HasAttachedAtomtype(ringAtom, element, 1, 1, -1);
    }
    const int na = NumAtoms();
    int c = locant.empty() ? -1 : LocantToAtomNum(locant, false, false, nullptr);
    // A group's own bond is where an acyl ending written after it goes ("(naphthalen-2-yl)
    // sulfonyl", "(1,2,3,4-tetrahydroquinazolin-3-yl)sulfonyl", "(2-methylhydrazinyl)sulfonyl",
    // "(propan-2-yl)sulfonyl"): at the lowest free ring atom, or the chain's first carbon with room
    // for it (the hydrazinyl's methyl), the ending made another compound and left the group's bond
    // open.
    if (c < 0 && acid.subtype == kSubMakefree && OwnAcidCentre(acid) >= 0 && attachOut.size() == 1 &&
        attachOut.front().second == 1 && attachOut.front().first >= 0 && attachOut.front().first < na)
        c = attachOut.front().first;
    // A named acid centre, else a carbon of the centre set that can still take a whole group.
    if (c < 0)
        for (int x = acids.NextMem(-1); x >= 0 && x < na; x = acids.NextMem(x))
            if (AcidElementAt(*this, x) == 6 && FreeValences(x, true, true) >= 3) {
                c = x;
                break;
            }
    if (c < 0 && na > 0 && IsInRing(0) && FreeValences(0, true, true) > 0 && subtype != kSubSteroid) {
        // A ring takes the group on a new carbon at its lowest free root atom.
        for (int x = 0; x < na; ++x)
            if ((rootAtoms.IsEmpty() || rootAtoms.IsMem(x)) && FreeValences(x, true, true) > 0) {
                c = x;
                break;
            }
    }
    if (c < 0 && na > 0 && !IsInRing(0))
        for (int x = 0; x < na; ++x)
            if (AcidElementAt(*this, x) == 6 && FreeValences(x, true, true) >= 3) {
                if (x != 0 && subtype == kSubBranchedalk)
                    throw ChemNameExceptionVerbose("Could not derive acid on branched alkane", 1);
                c = x;
                break;
            }
    // An ending with its own carbon needs one bond of the chain: on a one-carbon parent the
    // third copy goes where the first two are ("methanetricarboxylic acid").
    if (c < 0 && na > 0 && AcidElementAt(*this, 0) == 6 && !IsInRing(0) && rootAtoms.Count() == 1 &&
        rootAtoms.IsMem(0) && OwnAcidCentre(acid) >= 0 && FreeValences(0, true, true) >= 1)
        c = 0;
    if (c < 0)
        return -1;
    // The Greek letters count from the atom next to the acid carbon ("alpha-chloropropanoic
    // acid"); a stem that has them already keeps them unless they start at the acid carbon.
    if (acid.subtype != kSubLactone && c + 1 < na) {
        const int alpha = LocantToAtomNum("alpha", false, false, nullptr);
        if (alpha == -1 || (alpha == c && LocantToAtomNum("beta", false, false, nullptr) != -1)) {
            const int start = AcidElementAt(*this, c + 1) == 7 ? c + 2 : c + 1;
            ClearGreekLocants();
            if (start < na)
                AssignAlphabeticLocants(start, 9999, std::string());
        }
    }
    // A sulfonic or carbo- ending brings its own centre: it takes one bond of the parent, on a
    // ring atom as on a chain ("butane-1,4-dicarboxylic acid" is adipic acid).
    const int ownCentre = OwnAcidCentre(acid);
    if (ownCentre >= 0) {
        if (FreeValences(c, true, true) < 1)
            return -1;
        EraseAll(attachIn, c);
        EraseAll(attachOut, c);
        const int b = NumAtoms();
        MergeMolecule(acid);
        mol.Modified();
        MergeHeldStereo(acid, b);
        MergeLocants(acid, b);
        MergeAttachIn(acid, b, -1, 0, false);
        for (int x = 0; x < acid.NumAtoms(); ++x)
            functionalGroupAtoms.SetMem(b + x);
        tildeMark = false;
        CreateBond(c, b + ownCentre, 1, true);
        // A "sulfonyl" ending leaves the group's bond on its centre, an acylamino one
        // ("carboxamido") on its nitrogen; an imidoyl one ("carboximidoyl"), whose nitrogen is
        // doubly bonded, on its centre.
        if (acid.subtype == kSubMakefree) {
            const int bond = acid.FindBond(0, ownCentre);
            const bool onNitrogen = AcidElementAt(acid, 0) == 7 && (bond < 0 || acid.BondOrder(bond) == 1);
            CreateAttachOut(b + (onNitrogen ? 0 : ownCentre), true, false);
        }
        acids.SetMem(b + ownCentre);
        return b + ownCentre;
    }
    // Two oxygens need a carbon that takes three bonds; a ring atom gets a new carbon for them.
    if (acid.NumAtoms() >= 2 && !IsInRing(c) && FreeValences(c, true, true) < 3)
        return -1;
    // "al" and "oyl" name a carbon of the chain itself; the retained ring acyls ("naphthoyl",
    // "furoyl", "toluoyl", "anisoyl", "thienoyl") take "oyl" on a new carbon, as their acids do.
    const bool ringAcyl = acid.subtype == kSubMakefree && nomFindRingAcylStem(name);
    if (IsInRing(c) && (acid.subtype == kSubKetone || acid.subtype == kSubMakefree) && acid.value == 1 && !ringAcyl)
        return -1;
    // An acyl ending needs its oxo bond and the group's bond on that carbon.
    if (acid.subtype == kSubMakefree && !IsInRing(c) && FreeValences(c, true, true) < 3)
        return -1;
    EraseAll(attachIn, c);
    EraseAll(attachOut, c);
    if (IsInRing(c)) {
        const int carbon = mol.AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
        CreateBond(c, carbon, 1, true);
        functionalGroupAtoms.SetMem(carbon);
        c = carbon;
    }
    acids.SetMem(c);
    int b = NumAtoms();
    MergeMolecule(acid);
    mol.Modified();
    MergeHeldStereo(acid, b);
    MergeLocants(acid, b);
    MergeAttachIn(acid, b, -1, 0, false);
    for (int x = 0; x < acid.NumAtoms(); ++x)
        functionalGroupAtoms.SetMem(b + x);
    tildeMark = false;
    if (acid.subtype == kSubNitrile) {
        CreateBond(c, b, 3, true);
        return c;
    }
    // An aldehyde ending is the oxo oxygen alone.
    if (acid.subtype == kSubKetone) {
        CreateBond(c, b, 2, true);
        return c;
    }
    if (acid.subtype == kSubMakefree) {
        // The acylamino ending of an amide's name ("propanamido", "1-naphthamido") leaves the
        // group's bond on its nitrogen, the oxo oxygen beside it.
        if (acid.NumAtoms() == 2 && AcidElementAt(acid, 0) == 7 && AcidElementAt(acid, 1) == 8) {
            CreateBond(c, b, 1, true);
            CreateBond(c, b + 1, 2, true);
            CreateAttachOut(b, true, false);
            return c;
        }
        // The oxo oxygen of "oyl", the sulfur of "thioyl" ("ethanethioyl") or the lone imino
        // nitrogen of "imidoyl" ("ethanimidoyl chloride").
        if (acid.NumAtoms() >= 1 &&
            (AcidElementAt(acid, 0) == 8 || AcidElementAt(acid, 0) == 16 ||
             (acid.NumAtoms() == 1 && AcidElementAt(acid, 0) == 7)))
            CreateBond(c, b, 2, true);
        CreateAttachOut(c, true, false);
        return c;
    }
    if (acid.NumAtoms() >= 2)
        CreateBond(c, b + 1, 2, true);
    if (acid.NumAtoms() >= 1)
        CreateBond(c, b, 1, true);
    if (ringAtom >= 0) {
        const bool hydroxyGoes = ringHydroxy >= 0 && ringHydroxy != c;
        if (ringAtom == c || FindBond(ringAtom, b) >= 0 || (!hydroxyGoes && FreeValences(ringAtom, true, true) < 1))
            throw ChemNameExceptionVerbose("Could not close lactone ring at " + locant2, 2);
        if (hydroxyGoes) {
            DeleteAtom(ringHydroxy, false);
            AdjustSetForDeletedMember(acids, ringHydroxy);
            ringAtom -= ringHydroxy < ringAtom ? 1 : 0;
            c -= ringHydroxy < c ? 1 : 0;
            b -= 1;
        }
        CreateBond(ringAtom, b, 1, true);
    }
    return c;
}

bool nomToken::DeriveAcid(nomToken& deriver, vrSet& acids, const std::string&)
{
    if (deriver.type == kTypeCounterion && deriver.subtype == kSubOxide)
        return false;
    if (acids.IsEmpty())
        acids = FindAcids();
    if (deriver.attachOut.empty())
        throw ChemNameExceptionVerbose("Could not derive acid", 2);
    const int y = deriver.attachOut.front().first < 0 ? 0 : deriver.attachOut.front().first;
    const int q = deriver.attachOut.front().second;
    // A bare oxygen ("acid") names the group as it stands.
    if (AcidElementAt(deriver, y) == 8 && deriver.Natch(y) == 0)
        return true;
    int x = -1;
    int oxygen = -1;
    for (int m = acids.NextMem(-1); m >= 0 && m < NumAtoms(); m = acids.NextMem(m)) {
        oxygen = HasAttachedAtomtype(m, 8, q, 1, -1);
        if (oxygen >= 0) {
            x = m;
            break;
        }
    }
    if (x < 0)
        return false;
    // The site of an anion of one site on the replaced oxygen moves to the deriver's open end
    // ("tert-butyl peroxybenzoate": the ester group goes on the far oxygen of the O-O). Beside
    // another site it stays away: that group is the anion and the derived one the acid
    // ("magnesium monoperoxyphthalate").
    // Counted peroxy chains ("di-tert-butyl hexanediperoxoate") stand in every group's place,
    // each taking its own group's site: a site already on a peroxy chain's end is no other one.
    const bool peroxy = deriver.name.rfind("perox", 0) == 0;
    std::vector<int16_t> sites;
    bool otherSite = false;
    for (const auto& [atom, order] : attachIn) {
        if (atom == oxygen)
            sites.push_back(order);
        else if (!(peroxy && (deriver.multiplier >= 2 || HasAttachedAtomtype(atom, 8, 1, 4, -1) >= 0)))
            otherSite = true;
    }
    if (otherSite)
        sites.clear();
    EraseAll(attachIn, oxygen);
    DeleteAtom(oxygen, false);
    if (x > oxygen)
        --x;
    ShiftAfterDelete(acids, oxygen);
    const int b = NumAtoms();
    MergeMolecule(deriver);
    mol.Modified();
    MergeHeldStereo(deriver, b);
    MergeLocants(deriver, b);
    MergeAttachIn(deriver, b, -1, 0, false);
    for (int k = 0; k < deriver.NumAtoms(); ++k)
        functionalGroupAtoms.SetMem(b + k);
    CreateBond(x, y + b, static_cast<short>(q), true);
    if (!sites.empty()) {
        int end = -1;
        for (int k = 0; k < deriver.NumAtoms() && end < 0; ++k)
            if (k != y && deriver.FreeValences(k, false, false) > 0)
                end = k;
        if (end < 0)
            throw ChemNameExceptionVerbose("Could not derive the anion: " + deriver.name + " leaves no site", 1);
        for (const int16_t order : sites)
            attachIn.emplace_back(b + end, order);
    }
    return true;
}

namespace {

// "hypo" before an inorganic acid stem takes one oxo oxygen from its centre ("hypochlorous acid"
// from chlorous acid), "per" adds one ("perchloric acid"); false when the word does not apply.
// Only halogen centres: per and hypo acids of other elements are other acids than one oxygen more
// or less (hypophosphorous acid keeps two hydrogens on phosphorus, hyponitrous acid is a dimer,
// persulfuric acid a peroxy acid), so those names are refused.
bool nomPerModifyAcid(nomToken& p, const nomToken& modifier, vrSet& centres)
{
    if (modifier.multiplier != 1)
        return false;
    vrSet acids = centres.IsEmpty() ? p.FindAcids() : centres;
    const int lowest = acids.NextMem(-1);
    if (lowest < 0 || lowest >= p.NumAtoms() || AcidElementAt(p, lowest) == 6)
        return false;
    for (int x = acids.NextMem(-1); x >= 0; x = acids.NextMem(x)) {
        const int e = AcidElementAt(p, x);
        if (e != 17 && e != 35 && e != 53)
            throw ChemNameExceptionVerbose(
                "\"" + modifier.name + p.name +
                    "\" is not read: that acid is not its parent with one oxygen more or less",
                1);
    }
    // "hypo" goes with an -ous acid, "per" with an -ic one ("hypochloric acid" names nothing).
    const std::string stem = p.name.substr(0, p.name.find(' '));
    const std::string ending = modifier.subtype == kSubHypoacid ? "ous" : "ic";
    if (stem.size() <= ending.size() || stem.compare(stem.size() - ending.size(), ending.size(), ending) != 0)
        return false;
    if (modifier.subtype == kSubHypoacid) {
        if (acids.Count() > 1)
            throw ChemNameExceptionVerbose(modifier.name + p.name, 3);
        const int x = lowest;
        const int oxo = p.HasAttachedAtomtype(x, 8, 2, 1, -1);
        if (oxo < 0)
            return false;
        p.DeleteAtom(oxo, false);
        AdjustSetForDeletedMember(centres, oxo);
    } else if (modifier.subtype == kSubPeracid) {
        for (int x = acids.NextMem(-1); x >= 0; x = acids.NextMem(x)) {
            const int oxygen = p.mol.AddAtom(vrMolecule::MakeAtom(8, 0.0, 0.0, 0.0));
            p.CreateBond(x, oxygen, 2, true);
            p.functionalGroupAtoms.SetMem(oxygen);
        }
    } else {
        return false;
    }
    p.ambiguous = p.ambiguous || modifier.ambiguous;
    p.arbitraryChoice = p.arbitraryChoice || modifier.arbitraryChoice;
    return true;
}

// A hypo word stands before an inorganic acid stem: the words after it are read again until one
// is; with none, or a locant next, the hypo word is no modifier.
void SettleHypoWords(Segment& list)
{
    for (LigandNode* h = list.first; h; h = h->next) {
        if (h->type != kTypePeracid || h->subtype != kSubHypoacid)
            continue;
        while (h->next && h->next->type != kTypeLoveracid && !h->next->IsUnknownOrOrdinal())
            nomReRead(list, h->next);
        if (!h->next || h->next->type != kTypeLoveracid)
            h = nomReRead(list, h);
    }
}

// -ic and -ous words that no acid word, counterion or anhydride follows name nothing here.
void ReReadLoneIcWords(Segment& list)
{
    for (LigandNode* x = list.first; x; x = x->next) {
        if (x->type != kTypeAcid || (x->subtype != kSubIc && x->subtype != kSubOus))
            continue;
        LigandNode* g = Segment::FindNextNonOrdinal(x, false);
        if (g && (g->type == kTypeCounterion || g->type == kTypePart2acid || g->subtype == kSubCounterion))
            continue;
        // The first acid of a mixed anhydride: other acids and the anhydride word follow, the
        // second acid's word with its groups and their counts ("trifluoroacetic"), its alkyl
        // groups too ("2-methylpropanoic"), its bond changes ("but-2-enoic") and its indicated
        // hydrogen ("9H-fluorene-9-carboxylic").
        bool anhydride = false;
        for (LigandNode* n = x->next; n && !anhydride; n = n->next) {
            if (n->type == kTypePart2acid && n->subtype == kSubAnhydride)
                anhydride = true;
            else if (!n->HasRootType() && n->type != kTypeAcid && !n->IsUnknownOrOrdinal() &&
                     n->type != kTypeHydrolocant && !(n->type == kTypePrefix && n->subtype == kSubPrefix) &&
                     !(n->type == kTypeSuffix && (n->subtype == kSubYl || n->subtype == kSubBondchange)))
                break;
        }
        if (anhydride)
            continue;
        bool ester = false;
        for (LigandNode* n = x->next; n; n = n->next)
            ester = ester || n->type == kTypeEster;
        if (ester) {
            x->subtype = kSubAcid;
            continue;
        }
        bool onlyDerivers = x->prev != nullptr;
        for (LigandNode* n = x->prev; n; n = n->prev)
            onlyDerivers = onlyDerivers && n->type == kTypeDeriveracid;
        if (!onlyDerivers)
            x = nomReRead(list, x);
    }
}

bool IsChalcogenLocant(const LigandNode* n)
{
    return n && n->IsUnknownOrOrdinal() && (n->name == "o" || n->name == "s" || n->name == "se" || n->name == "te");
}

// The chalcogen letters between a thio acid's ending and its "acid" word ("thioacetic S-acid")
// say which chalcogen keeps the hydrogen; they are taken off the list and spelt into the word.
std::vector<std::string> TakeChalcogenLocants(Segment& list, LigandNode* t)
{
    std::vector<std::string> taken;
    if (!t->next || !t->next->IsUnknownOrOrdinal())
        return taken;
    LigandNode* w = Segment::FindNextNonOrdinal(t, false);
    if (!w || w->type != kTypePart2acid)
        return taken;
    while (IsChalcogenLocant(t->next)) {
        taken.push_back(t->next->name);
        list.DeleteNode(t->next, true);
    }
    if (taken.empty())
        return taken;
    std::string joined;
    for (const std::string& c : taken)
        joined += (joined.empty() ? "" : ",") + c;
    if (t->next && t->next->IsUnknownOrOrdinal())
        throw ChemNameExceptionVerbose("Could not derive partially specificied heteroacid: " + t->prev->name + t->name +
                                           " " + joined + "-" + w->name,
                                       1);
    w->name = joined + "-" + w->name;
    return taken;
}

// Each chalcogen letter names the atom of the acid centre that bears the single bond (and the
// hydrogen): when the named element is the doubly bonded one, the two bonds change places.
void PlaceChalcogenHydrogens(nomToken& p, vrSet& centres, const std::vector<std::string>& chalcogens)
{
    if (chalcogens.empty())
        return;
    if (centres.IsEmpty())
        centres = p.FindAcids();
    const int c = centres.NextMem(-1);
    if (c < 0 || c >= p.NumAtoms())
        return;
    std::vector<int> used;
    const auto terminal = [&](int element, int order) {
        for (int i = 0; i < p.Natch(c); ++i) {
            const int n = p.Aatch(c, i);
            if (AcidElementAt(p, n) == element && p.BondOrder(p.Batch(c, i)) == order && p.Natch(n) == 1 &&
                std::find(used.begin(), used.end(), n) == used.end())
                return n;
        }
        return -1;
    };
    for (const std::string& text : chalcogens) {
        const int element = text == "o" ? 8 : text == "s" ? 16 : text == "se" ? 34 : 52;
        int x = terminal(element, 1);
        if (x < 0) {
            x = terminal(element, 2);
            if (x < 0)
                return;
            int y = -1;
            for (int e : {8, 16, 34, 52})
                if (y < 0)
                    y = terminal(e, 1);
            if (y < 0)
                return;
            p.BreakBond(c, x);
            p.BreakBond(c, y);
            p.CreateBond(c, y, 2, false);
            p.CreateBond(c, x, 1, false);
            bool wasAttachIn = false;
            for (auto it = p.attachIn.begin(); it != p.attachIn.end();)
                if (it->first == y) {
                    it = p.attachIn.erase(it);
                    wasAttachIn = true;
                } else {
                    ++it;
                }
            if (wasAttachIn)
                p.attachIn.emplace_back(x, 1);
        }
        used.push_back(x);
    }
}

// Derivers written before the acid's parent ("peroxybenzoic acid"), one count each; one that
// does not fit the acid is read again.
void DeriveBeforeParent(Segment& list, LigandNode* t, LigandNode* p, vrSet& centres)
{
    if (p->type == kTypeAminoacid || p->type == kTypeReqineaminoacid || p->type == kTypeAminodiacid ||
        p->subtype == kSubAminoacid)
        return;
    LigandNode* before = Segment::FindPrevRootOrInfix(p);
    while (p->prev && p->prev->type == kTypeDeriveracid) {
        LigandNode* r = p->prev;
        if (r->prev && r->prev->IsUnknownOrOrdinal() && t->subtype != kSubMakefree && before &&
            (before->HasAttachOut() || !Segment::CheckPrevOrdinal(r, *before, 0, false)))
            return;
        if (r->multiplier < 1 || p->delimBefore == ' ')
            return;
        list.MergeAmbig(r, false, true);
        if (!p->DeriveAcid(*r, centres, std::string())) {
            nomReRead(list, r);
            continue;
        }
        if (p->IsRootLike() && p->subtype == kSubDiacid && !r->explicitMultiplier) {
            list.MergeAmbig(r, false, true);
            vrSet second;
            second.SetMem(p->value);
            p->DeriveAcid(*r, second, std::string());
            if (r->multiplier > 1)
                --r->multiplier;
        }
        t->name = r->name + t->name;
        if (r->multiplier < 2)
            list.DeleteNode(r, true);
        else
            --r->multiplier;
    }
}

// The words after the acid word that replace part of its groups, and the typing of the parent.
// Returns the node the walk goes on with.
LigandNode* DeriveAndType(Segment& list, LigandNode* t, LigandNode* p, vrSet& centres, bool ownAcid)
{
    const std::vector<std::string> chalcogens = TakeChalcogenLocants(list, t);
    bool firstDeriver = true;
    bool partial = false;
    LigandNode* e = t->next;
    while (e && t->subtype != kSubMakefree && t->subtype != kSubAte) {
        const bool qualifies = (IsAcidCounterionWord(e) && e->type != kTypeLoveracid) ||
            (e->type == kTypePart2acid && e->subtype != kSubAnhydride);
        if (!qualifies || e->subtype == kSubLactone || e->multiplier < 1)
            break;
        list.MergeAmbig(e, false, true);
        if (!p->DeriveAcid(*e, centres, std::string())) {
            if (partial)
                throw ChemNameExceptionVerbose("Could only partially derive acid: " + p->name + t->name, 1);
            if (!IsAcidCounterionWord(e)) {
                e = nomReRead(list, e);
                continue;
            }
            break;
        }
        t->name += (e->delimBefore == ' ' ? " " : "") + e->name;
        if (e->type != kTypePart2acid)
            partial = true;
        if (e->multiplier < 2) {
            LigandNode* following = e->next;
            list.DeleteNode(e, true);
            e = following;
        } else {
            --e->multiplier;
        }
        firstDeriver = false;
    }

    // Derivers written before the acid word ("thio"), one count each.
    while (!ownAcid && t->prev && t->prev->type == kTypeDeriveracid && t->prev->multiplier >= 1) {
        LigandNode* r = t->prev;
        list.MergeAmbig(r, false, true);
        if (!p->DeriveAcid(*r, centres, std::string())) {
            if (nomReRead(list, r)->type == kTypeDeriveracid)
                continue;
            break;
        }
        t->name = r->name + t->name;
        if (r->multiplier < 2)
            list.DeleteNode(r, true);
        else
            --r->multiplier;
    }

    // A diacid deriver after the acid words ("succinic acid monoamide") derives the second acid
    // group, which its locant may name.
    if (p->IsRootLike() && p->subtype == kSubDiacid && p->value >= 0) {
        LigandNode* n = t->next;
        if (n && n->IsUnknownOrOrdinal() && p->LocantToAtomNum(n->name, false, false, nullptr) == p->value)
            n = n->next;
        if (n && n->type == kTypeTailderiverdiacid) {
            list.MergeAmbig(n, false, true);
            vrSet second;
            second.SetMem(p->value);
            if (!p->DeriveAcid(*n, second, std::string()))
                throw ChemNameExceptionVerbose("Could not derive acid: " + n->name, 2);
            if (n->prev != t) {
                n->name = n->prev->name + "-" + n->name;
                list.DeleteNode(n->prev, true);
            }
            t->name += " " + n->name;
            list.DeleteNode(n, true);
        }
    }

    // "per" and "hypo" before the parent.
    if (LigandNode* q = p->prev; q && q->type == kTypePeracid) {
        if (nomPerModifyAcid(*p, *q, centres)) {
            p->name = q->name + p->name;
            list.DeleteNode(q, true);
        } else {
            nomReRead(list, q);
        }
    }
    DeriveBeforeParent(list, t, p, centres);
    PlaceChalcogenHydrogens(*p, centres, chalcogens);

    // The oxygens of an anion ending are marked as anion sites (order 2), which a leftover
    // anion turns into charges; an anion ending makes its parent the anion.
    if (t->subtype == kSubAte || t->subtype == kSubIte) {
        for (int c = centres.NextMem(-1); c >= 0 && c < p->NumAtoms(); c = centres.NextMem(c))
            for (int i = 0; i < p->Natch(c); ++i) {
                const int n = p->Aatch(c, i);
                if (!IsAcidChalcogen(AcidElementAt(*p, n)))
                    continue;
                if (p->Natch(n) == 2) {
                    for (int j = 0; j < 2; ++j) {
                        const int m = p->Aatch(n, j);
                        for (auto& entry : p->attachIn)
                            if (entry.first == m && IsAcidChalcogen(AcidElementAt(*p, m)))
                                entry.second = 2;
                    }
                } else {
                    for (auto& entry : p->attachIn)
                        if (entry.first == n)
                            entry.second = 2;
                }
            }
        p->subtype = kSubCounterion;
    }

    if (t != p) {
        LigandNode* afterAcid = t->next;
        if (nomBuildMixedAnhydrideHalf(list, t, p, centres))
            return afterAcid;
    }
    if (t != p && nomBuildAnhydride(list, t, p, centres))
        return p->next;

    LigandNode* after = t->next;
    if (t != p) {
        p->name += t->name;
        list.DeleteNode(t, true);
    }
    centres = vrSet();
    if (p->subtype == kSubCounterion) {
        // A hydrogen or a metal before the anion makes the acid itself; a hydro prefix
        // ("1,4-dihydroquinoline-3-carboxylate") is no hydrogen ion. An acid group on a ring
        // whose first atom is a heteroatom ("sodium furan-2-carboxylate", "sodium
        // thiophene-2-sulfonate") makes an organic anion as on a carbon-headed parent.
        const int site = p->attachIn.empty() ? -1 : p->attachIn.front().first;
        const bool ringAcid = site >= 0 && p->IsInRing(0) && p->Natch(site) == 1 && p->Aatch(site, 0) != 0;
        const bool neutral = site >= 0 && !IsCarbonHeaded(*p) && !ringAcid && p->prev &&
            IsAcidChalcogen(AcidElementAt(*p, site)) &&
            (p->prev->IsMetal() ||
             (p->prev->IsRootLike() && p->prev->subtype != kSubHydroroot && p->prev->HasAtoms() &&
              AcidElementAt(*p->prev, 0) == 1));
        if (neutral) {
            p->attachOut.clear();
            p->type = kTypeRoot;
            p->subtype = kSubRoot;
        } else if (firstDeriver && p->attachOut.size() >= 2 &&
                   p->FreeValences(p->attachOut.front().first, true, true) > 1) {
            p->attachOut.erase(p->attachOut.begin());
            p->type = kTypeInfix;
            p->subtype = kSubDoublebondable;
        } else if (firstDeriver && ownAcid) {
            p->type = kTypeRoot;
            p->subtype = kSubInfix;
        } else {
            p->type = kTypeCounterion;
            // Replacement prefixes, bonding numbers and their locants sit between the anion and
            // the groups of its word ("4-methyl-1,8-diazanaphthalene-3-carboxylate",
            // "1,1-dioxo-1lambda6-thiophene-2-carboxylate").
            const LigandNode* q = p;
            while (q->delimBefore != ' ' && q->prev &&
                   (q->prev->type == kTypeReplacement || q->prev->type == kTypeLambda ||
                    q->prev->IsUnknownOrOrdinal() || q->prev->type == kTypeHydrolocant ||
                    (q->prev->type == kTypePrefix && !q->prev->HasAtoms())))
                q = q->prev;
            const LigandNode* before = q->delimBefore != ' ' ? q->prev : nullptr;
            p->anionWithPrefixes = before && p->delimBefore != ' ' &&
                (before->HasAttachOut() || (before->type == kTypeSuffix && before->subtype == kSubYl));
        }
        if (p->delimBefore == ' ') {
            p->delimBefore = 'a';
            p->spacedAnion = true;
        }
    } else if (p->type == kTypeLoveracid) {
        if (ownAcid && p->next && p->next->subtype == kSubMakefree) {
            p->AttachInBecomesOut();
            p->name += p->next->name;
        }
        p->type = kTypeRoot;
    }
    list.MaybeMergeIsotope(p, nullptr, false);
    if (IsAcidCounterionWord(p) && !p->attachIn.empty() && !p->prev) {
        for (LigandNode* n = p->next; n; n = n->next)
            if (n->type == kTypeEster) {
                p->attachOut.clear();
                p->type = kTypeRoot;
                p->subtype = kSubRoot;
                break;
            }
    }
    if (p->IsRootLike() && (p->subtype == kSubDiacid || p->subtype == kSubPolyacid)) {
        p->subtype = kSubRoot;
        p->value = -1;
    }
    (void)after;
    return p->next;
}

// One acid word: its parent, its groups on the parent, then what derives and types them.
// Returns the node the walk goes on with, or null when the pass ends here.
LigandNode* AttachOneAcid(Segment& list, LigandNode* t, bool& endPass)
{
    if (t->type == kTypeLoveracid) {
        // An inorganic stem: the parent of a later acid word, or an acid of its own.
        if (LigandNode* a = Segment::FindNextAcid(t)) {
            a->preferredAttach = 0;
            t->type = kTypeRoot;
            if (a->attachIn.empty() && a->subtype != kSubMakefree)
                t->ClearAttachIn(true);
            return t->next;
        }
        if (!Segment::FindNextAcidEnder(t)) {
            while (t->next && t->next->type == kTypeDeriveracid)
                list.ReplaceWithNextLexName(t->next);
            if (!Segment::FindNextAcidEnder(t)) {
                if (Segment::FindNextAcid(t)) {
                    endPass = true;
                    return nullptr;
                }
                return nomReRead(list, t)->next;
            }
        }
        LigandNode* q = t->next;
        while (q && q->type == kTypeDeriveracid)
            q = q->next;
        // A carbon stem with a valence left is the parent of the acid word; a whole carbon acid
        // ("carbonocyanidic acid", "carbonochloridic acid") is its own acid, as sulfuric acid is.
        if (IsCarbonHeaded(*t) && t->FreeValences(0, true, true) > 0 && q && q->type == kTypePart2acid) {
            t->type = kTypeRoot;
            return t->next;
        }
        vrSet own;
        own.SetMem(0);
        return DeriveAndType(list, t, t, own, true);
    }
    // "acid" with no acid ending before it names nothing here.
    if (t->type == kTypePart2acid && t->subtype != kSubAmide &&
        !(t->prev && (t->prev->type == kTypeAcid || t->prev->type == kTypePart2acid)))
        return nomReRead(list, t)->next;
    if (t->type == kTypePart2acid)
        return t->next;
    LigandNode* p = Segment::FindPrevRootOrInfix(t);
    // "sulfonyl" with no parent before it, in front of a counted component, is the centre the
    // bridge pass builds ("sulfonylbis(4,1-phenylene) diacetate"): the acid words after the
    // component still take their own parents.
    if (!p && t->subtype == kSubMakefree && t->multiplier == 1 && t->next && t->next->IsRootLike() &&
        t->next->multiplier >= 2)
        return t->next;
    if (!p) {
        endPass = true;
        return nullptr;
    }
    // The ending must follow its parent, apart from locants and bond changes.
    if (p->next && p->next->type == kTypeSuffix && p->next->subtype != kSubBondchange && p->next->subtype != kSubYl &&
        !(t->prev && t->prev->IsUnknownOrOrdinal()))
        return nomReRead(list, t)->next;
    if (p->HasRootType() && (p->subtype == kSubNprotect || p->subtype == kSubUnderivable))
        return nomReRead(list, t)->next;

    // An amino acid holds its acid groups already: its acid ending names them as they stand
    // ("glutamic acid", "glutamate").
    const bool aminoAcid = p->type == kTypeAminoacid || p->type == kTypeReqineaminoacid ||
        p->type == kTypeAminodiacid || p->subtype == kSubAminoacid;
    if (aminoAcid && !p->FindAcidTermini(false).IsEmpty()) {
        vrSet own = p->FindAcids();
        // The acid carbon is locant 1, or the skeleton's first atom where 1 is proline's ring
        // nitrogen.
        const int one = p->LocantToAtomNum("1", false, false, nullptr);
        const int alphaAcid = one >= 0 && !own.IsMem(one) && own.IsMem(0) ? 0 : one;
        const bool amide = t->subtype == kSubAcid && t->HasAtoms() && AcidElementAt(*t, 0) != 8;
        const bool aldehyde = t->subtype == kSubKetone;
        // Other endings (nitriles, lactones ...) are not amino acid names.
        if (!amide && !aldehyde && t->subtype != kSubAcid && t->subtype != kSubIc && t->subtype != kSubAte &&
            t->subtype != kSubIte)
            return nomReRead(list, t)->next;
        if ((amide || aldehyde) && (alphaAcid < 0 || !own.IsMem(alphaAcid)))
            return nomReRead(list, t)->next;
        // An aldehyde ending takes the alpha acid's hydroxy away ("alaninal").
        if (aldehyde) {
            const int hydroxy = p->HasAttachedAtomtype(alphaAcid, 8, 1, 1, -1);
            if (hydroxy < 0)
                return nomReRead(list, t)->next;
            p->DeleteAtom(hydroxy, false);
            own = p->FindAcids();
        }
        // An amide ending takes the place of the alpha acid's hydroxy ("glycinamide").
        if (amide) {
            LigandNode group(t->name, kTypeRoot, kSubRoot);
            group.mol.AddAtom(vrMolecule::MakeAtom(AcidElementAt(*t, 0), 0.0, 0.0, 0.0));
            group.CreateAttachOut(0, false, false);
            vrSet centre;
            centre.SetMem(alphaAcid);
            if (!p->DeriveAcid(group, centre, std::string()))
                return nomReRead(list, t)->next;
            own = p->FindAcids();
        }
        if (t->subtype == kSubAte || t->subtype == kSubIte) {
            const vrSet termini = p->FindAcidTermini(false);
            for (int x = termini.NextMem(-1); x >= 0; x = termini.NextMem(x))
                p->CreateAttachIn(x, 1, false);
        }
        return DeriveAndType(list, t, p, own, false);
    }

    // An ending that makes an atom of its parent the acid atom, written after a group word
    // ("methylamide", "benzylamide", "phosphoryl trimethylamide"), has no parent: on the
    // group's carbon it had made formamide, benzamide and carbamoyl groups. Endings that bring
    // their own carbon or bond ("methylcarboxamide", "methylsulfonyl") are read as before.
    if (t != p && t->type == kTypeAcid && t->subtype != kSubMakefree && OwnAcidCentre(*t) < 0 &&
        p->subtype != kSubTrivial && p->subtype != kSubDiacid) {
        const bool yl = p->next && p->next->type == kTypeSuffix && p->next->subtype == kSubYl;
        if (yl || p->HasAttachOut()) {
            std::string words;
            for (const LigandNode* w = p; w && w != t->next; w = w->next)
                words += w->name;
            throw ChemNameExceptionVerbose("An acid ending after a group word (\"" + words + "\") names no parent", 1);
        }
    }

    // "diperoxo" before a chain's acid ending counts the acid groups, each with its O-O-H
    // ("hexanediperoxoic acid", "di-tert-butyl but-2-enediperoxoate"): the peroxy chain stands
    // once in each hydroxy place, which one acid group has only one of.
    // The chain's ene or yne ending with its locants may stand between ("but-2-enediperoxoate").
    if (LigandNode* r = t->prev; r && r->type == kTypeDeriveracid && r->name.rfind("perox", 0) == 0 &&
        r->multiplier >= 2 && t->multiplier == 1 && t->type == kTypeAcid &&
        (t->subtype == kSubIc || t->subtype == kSubAte) && OwnAcidCentre(*t) < 0 && t->NumAtoms() == 2 &&
        p->IsRootLike() && p->subtype == kSubAlkane) {
        const LigandNode* before = r->prev;
        while (before && before != p &&
               (before->IsUnknownOrOrdinal() || (before->type == kTypeSuffix && before->subtype == kSubBondchange)))
            before = before->prev;
        if (before == p)
            t->multiplier = r->multiplier;
    }

    vrSet centres;
    if ((p->IsRootLike() || p->type == kTypeInfix) && (p->subtype == kSubTrivial || p->subtype == kSubDiacid)) {
        int c = 0;
        if (p->attachOut.size() == 1) {
            c = p->attachOut.front().first;
            p->attachOut.clear();
        } else if (p->subtype == kSubTrivial) {
            p->subtype = kSubAlkane;
        }
        centres.SetMem(c);
        const int oxo = p->HasAttachedAtomtype(c, 8, 2, 1, -1);
        if (oxo >= 0) {
            p->DeleteAtom(oxo, false);
            if (p->value > oxo)
                --p->value;
        }
    } else if (!IsCarbonHeaded(*p) && p->Natch(0) + 1 < p->NumAtoms()) {
        centres = p->FindAcids();
    }

    // A yl between the parent and its acid word names the acid's bond, not a second one
    // ("methylsulfonyl" is the methanesulfonyl group).
    if (t != p && t->type == kTypeAcid && p->next && p->next->next == t && p->next->type == kTypeSuffix &&
        p->next->subtype == kSubYl) {
        p->name += p->next->name;
        list.DeleteNode(p->next, true);
    }
    if (p->multiplier >= 2 && t->multiplier == p->multiplier)
        t->multiplier = 1;

    // Copies of an ending that fill every free atom of a ring parent need no locants
    // ("benzenehexacarboxylic acid"): each goes to the next of those atoms, by its locant.
    std::vector<std::string> filled;
    if (t->multiplier >= 2 && !(t->prev && t->prev->IsUnknownOrOrdinal()) &&
        !(p->prev && p->prev->IsUnknownOrOrdinal()) && p->NumAtoms() > 0 && p->IsInRing(0) &&
        p->subtype != kSubSteroid && OwnAcidCentre(*t) >= 0) {
        for (int x = 0; x < p->NumAtoms(); ++x)
            if ((p->rootAtoms.IsEmpty() || p->rootAtoms.IsMem(x)) && p->FreeValences(x, true, true) > 0) {
                std::string text;
                for (const auto& [locant, atom] : p->locants)
                    if (atom == x && !locant.empty() && locant[0] >= '1' && locant[0] <= '9' &&
                        (text.empty() || locant.size() < text.size()))
                        text = locant;
                filled.push_back(text);
            }
        bool named = static_cast<int>(filled.size()) == t->multiplier;
        for (const std::string& text : filled)
            named = named && !text.empty();
        if (!named)
            filled.clear();
    }

    // A locant written twice ("1H-indene-1,1,2-tricarbonitrile") needs two hydrogens of its ring
    // atom: the indicated hydrogen and hydro words before the parent are settled first, as for a
    // fusion carbon below, wherever the locant stands in the list.
    if (t->subtype != kSubLactone && t->multiplier >= 3) {
        std::map<std::string, int> written;
        for (const LigandNode* l = t->prev; l && l != p && l->IsUnknownOrOrdinal(); l = l->prev)
            ++written[l->name];
        for (const auto& [text, count] : written) {
            if (count >= 2 && NeedsHydroFirst(*p, text, count)) {
                SettleHydroWordsBefore(list, p);
                break;
            }
        }
    }
    while (t->multiplier >= 1) {
        LigandNode* l1 = nullptr;
        // A ring nitrogen marked as the one holding the ring's hydrogen loses the mark when the
        // ending goes to another reading.
        int markedNitrogen = -1;
        auto reRead = [&]() {
            if (markedNitrogen >= 0)
                p->indicatedHydrogens.SetMem(markedNitrogen, false);
            return nomReRead(list, t)->next;
        };
        if (t->prev && t->prev->IsUnknownOrOrdinal()) {
            // An ending with its own centre needs one free valence at the named atom.
            const bool ownCentre = OwnAcidCentre(*t) >= 0;
            // A fusion carbon takes the ending once the hydro words before the parent have given
            // it a hydrogen ("decahydronaphthalene-4a-carbaldehyde"): those words are settled
            // first; any of the locants written straight after the parent may name one
            // ("decahydro...dipyrrole-3a,6a-dicarboxylic acid").
            bool hydroFirst = false;
            const LigandNode* written = t->prev;
            for (; written && written != p && written->IsUnknownOrOrdinal(); written = written->prev)
                hydroFirst = hydroFirst || NeedsHydroFirst(*p, written->name);
            // The parent's ene or yne ending with its locants may stand between them
            // ("...spiro[cyclopentane-1,1'-inden]-3-ene-3',3'-dicarbonitrile").
            if (written && written != p && written->type == kTypeSuffix && written->subtype == kSubBondchange)
                for (written = written->prev; written && written != p && written->IsUnknownOrOrdinal();)
                    written = written->prev;
            if (t->subtype != kSubLactone && written == p && hydroFirst)
                SettleHydroWordsBefore(list, p);
            // A locant of a five-membered ring's nitrogen names the one that holds the ring's
            // hydrogen, which the ending's group replaces ("pyrazole-1-carboxamide"), wherever it
            // stands among the ending's locants ("pyrazole-1,3-dicarboxamide").
            if (Segment::FindPrevRootOrInfix(t) == p)
                for (const LigandNode* l = t->prev; l && l != p && l->IsUnknownOrOrdinal() && markedNitrogen < 0;
                     l = l->prev) {
                    const int named = p->LocantToAtomNum(l->name, false, false, nullptr);
                    if (nomRingNitrogenHoldsTheHydrogen(*p, named, l->name))
                        markedNitrogen = named;
                }
            // A system stored in one Kekule form (azulene) takes aromatic bonds first where a
            // hydro word stands before it, so that a hydro position takes two of the ending's
            // groups ("1,5,6,7,8,8a-hexahydroazulene-1,1-dicarbonitrile").
            if (HydroRootBefore(p) && nomIsKekuleRingSystem(*p))
                MakeKekuleBaseAromatic(*p);
            l1 = list.FindPrevOrdinal(t, p, ownCentre ? 1 : 3);
            // A ring atom takes the group on a new carbon, so one free valence is enough there.
            if (!l1 && p->name != "benz" && p->name != "benzo" && p->subtype != kSubSteroid &&
                p->subtype != kSubNatural) {
                l1 = list.FindPrevOrdinal(t, p, 1);
                if (l1 && !ownCentre && !p->IsInRing(p->LocantToAtomNum(l1->name, false, false, nullptr)))
                    l1 = nullptr;
            }
            // The locant names an atom of the parent that cannot take the ending: placed
            // elsewhere it made another compound.
            if (!l1 && t->subtype != kSubLactone && t->prev->delimBefore != ' ' &&
                p->LocantToAtomNum(t->prev->name, false, false, nullptr) >= 0 && Segment::FindPrevRootOrInfix(t) == p)
                throw ChemNameExceptionVerbose("Could not identify locant '" + t->prev->name + "'", 2);
        } else if (p->next == t && p->prev && p->prev->IsUnknownOrOrdinal()) {
            // A locant written before a ring parent that the ending follows directly names the
            // ending's ring atom ("p-toluenesulfonic acid", "3-pyridinecarboxylic acid").
            l1 = Segment::CheckPrevOrdinal(p, *p, 1, false);
            if (l1 && !p->IsInRing(p->LocantToAtomNum(l1->name, false, false, nullptr)))
                l1 = nullptr;
            // A diacid word that holds both acid carbons ("terephthal") places its ending
            // there: a ring locant in front is another word's ("ethylene glycol
            // 1,2-terephthalate"), and taken here it moved one acid group onto the ring.
            if (l1 && p->subtype == kSubDiacid && p->value >= 0)
                l1 = nullptr;
        }
        LigandNode* q = p->next;
        if (q != t && !q->IsUnknownOrOrdinal() && !q->IsSuffixlike() && q->type != kTypeIsotope &&
            q->type != kTypeDeriveracid && q->type != kTypeDeriverdiacid && q->type != kTypeTailderiverdiacid)
            return reRead();
        // A lactone names the ring position with the locant before it or before its parent
        // ("butan-4-olide", "gamma-butyrolactone"), the acid carbon with one more in front.
        LigandNode* l2 = nullptr;
        std::string ring;
        if (t->subtype == kSubLactone) {
            l1 = nullptr;
            LigandNode* before = t->prev && t->prev->IsUnknownOrOrdinal() ? t->prev : nullptr;
            if (!before && p->prev && p->prev->IsUnknownOrOrdinal())
                before = p->prev;
            if (before) {
                ring = GreekToNumber(before->name);
                if (p->LocantToAtomNum(ring, false, false, nullptr) >= 0) {
                    l2 = before;
                    if (before->prev && before->prev->IsUnknownOrOrdinal() &&
                        p->LocantToAtomNum(before->prev->name, false, false, nullptr) >= 0)
                        l1 = before->prev;
                }
            }
            // A locant that names no atom is not this lactone's; with none the default position holds.
            if (before && !l2)
                return reRead();
        }
        list.MergeAmbig(t, false, true);
        const std::string place = l1 ? l1->name
            : filled.empty()         ? std::string()
                                     : filled[filled.size() - t->multiplier];
        int r = p->TryToAddAcid(*t, centres, place, l2 ? ring : std::string(), false);
        if (r != -1 && l2) {
            t->name = "-" + l2->name + "-" + t->name;
            list.DeleteNode(l2, true);
        }
        if (r == -1)
            return reRead();
        if (l1) {
            t->name = "-" + l1->name + "-" + t->name;
            list.DeleteNode(l1, true);
        }
        if (p->IsRootLike() && p->subtype == kSubDiacid && p->value >= 0) {
            centres.SetMem(p->value);
            const int oxo = p->HasAttachedAtomtype(p->value, 8, 2, 1, -1);
            if (oxo >= 0)
                p->DeleteAtom(oxo, false);
            // A diacid deriver before the ending ("am" of "succinamic acid") makes the second
            // acid group its own derivative.
            if (LigandNode* d = t->prev; d && d->type == kTypeDeriverdiacid) {
                list.MergeAmbig(d, false, true);
                d->ClearAttachIn(false);
                r = p->TryToAddAcid(*d, centres, std::string(), std::string(), false);
                if (r == -1)
                    return nomReRead(list, t)->next;
                t->name = d->name + t->name;
                list.DeleteNode(d, true);
            } else {
                const int before = p->NumAtoms();
                list.MergeAmbig(t, false, false);
                r = p->TryToAddAcid(*t, centres, std::string(), std::string(), false);
                if (r != -1 && p->NumAtoms() == before)
                    throw ChemNameExceptionVerbose("Could not find attachment candidate for -" + t->name, 2);
            }
        }
        if (t->multiplier < 2)
            break;
        --t->multiplier;
        if (r == -1)
            break;
    }
    return DeriveAndType(list, t, p, centres, false);
}

}  // namespace

namespace {

// A ring assembly that carries an acid ending in its own word ("biphenyl-4,4'-dicarboxylic
// acid", "methyl biphenyl-4-carboxylate") is assembled first, as its bracketed form is: the
// ending's primed locants name atoms of the second ring, which the parent gains only then.
void BuildRingAssembliesBeforeAcidEndings(Segment& list)
{
    LigandNode* next = nullptr;
    for (LigandNode* m = list.first; m; m = next) {
        next = m->next;
        if (m->type != kTypePrefix || m->subtype != kSubRingmult)
            continue;
        LigandNode* r = m->next;
        if (!r || !r->IsRootLike() || r->multiplier != 1 || r->mol.GetNB() < r->NumAtoms() || r->NumAtoms() == 0)
            continue;
        LigandNode* a = r->next;
        while (a && a->delimBefore != ' ' &&
               (a->IsUnknownOrOrdinal() ||
                (a->type == kTypePrefix && a->subtype != kSubPermult && a->subtype != kSubRingmult && !a->HasAtoms())))
            a = a->next;
        if (!a || a->type != kTypeAcid || a->delimBefore == ' ')
            continue;
        LigandNode* start = m;
        while (start->prev && start->prev->IsUnknownOrOrdinal() && start->delimBefore != ' ')
            start = start->prev;
        // Building may delete the word's nodes, m among them, also when it gives no single
        // parent: the walk goes on after the word, whose first node stays as it was.
        LigandNode* const after = r->next;
        LigandNode* const built = list.BuildWordAlone(start, r);
        next = built ? built->next : after;
    }
}

// Two phosphonic or arsonic units joined by oxygen, HX(O)(OH)-O-X(O)(OH)H, in place of the
// one unit of the word n: each centre keeps the one free valence of its own word for a group
// before it ("diphenyldiarsonic acid"). False where the word holds other atoms. Unlike
// BuildPhosphateAnionChain, which grows an ester's anion word copy by copy and keeps its
// attachment oxygens where they were, the acid word is built anew, both centres first, before
// any group is placed on it.
bool CondenseTwoAcidUnitsCentresFirst(LigandNode& n)
{
    const vrMolecule& unit = n.mol;
    if (unit.GetNA() != 4 || unit.GetNB() != 3 || (n.name != "phosphonic" && n.name != "arsonic") || n.HasAttachIn() ||
        n.HasAttachOut())
        return false;
    const int element = unit.GetAtom(0)->GetElement();
    int oxo = 0;
    for (int a = 1; a < 4; ++a) {
        const int b = n.FindBond(0, a);
        if (unit.GetAtom(a)->GetElement() != 8 || b < 0)
            return false;
        oxo += n.BondOrder(b) == 2 ? 1 : 0;
    }
    if ((element != 15 && element != 33) || oxo != 1)
        return false;
    // Both centres first, so that the groups before the word find a centre before any oxygen.
    const int valence = unit.GetAtom(0)->GetValenceOverride();
    vrMolecule condensed;
    for (int e : {element, element, 8, 8, 8, 8, 8})
        condensed.AddAtom(vrMolecule::MakeAtom(e, 0.0, 0.0, 0.0));
    for (int c : {0, 1})
        condensed.GetAtom(c)->SetValenceOverride(valence);
    for (const auto& [a, b, order] : {std::tuple{0, 2, 2}, {0, 3, 1}, {0, 4, 1}, {4, 1, 1}, {1, 5, 2}, {1, 6, 1}})
        condensed.AddBond(vrMolecule::MakeBond(a, b, order));
    condensed.Modified();
    n.mol = condensed;
    n.name = "di" + n.name;
    // The element letters of the centres ("P,P'-diphenyldiphosphonic acid").
    const std::string letter = element == 15 ? "p" : "as";
    n.AddLocant(letter, 0);
    n.AddLocant(letter + "'", 1);
    return true;
}

// A count with nothing before it that holds the copies: the nodes of an acid of several
// centres joined by oxygen. A parent ("benzene-1,4-diarsonic acid") or a group of two ends
// ("methylenediphosphonic acid") before the count holds the copies itself.
// beforeEndings: the stems have not yet taken their endings.
const LigandNode* CountOfCondensedAcid(const LigandNode* n, bool beforeEndings)
{
    if (n->type != kTypeLoveracid || n->subtype != kSubTrivial)
        return nullptr;
    const LigandNode* m = n->prev;
    if (!m || !m->IsNonMultiplyingPrefix() || m->value < 2)
        return nullptr;
    const LigandNode* before = m->prev;
    // Before the stems take their endings, a group of one free valence is its "yl" without a
    // counted set of locants ("hexyl", not "ethane-1,2-diyl").
    const LigandNode* count = before ? before->prev : nullptr;
    // Element letters there are the centres' own ("P,P'-diphenyl"), no ends of one group.
    const bool counted = count && count->IsNonMultiplyingPrefix() && count->prev && count->prev->IsUnknownOrOrdinal() &&
        count->prev->name.find_first_of("0123456789") != std::string::npos;
    const bool oneValence = before &&
        ((before->IsRootLike() && before->TotalAttachOut() == 1 && before->HasAttachOut()) ||
         (beforeEndings && before->type == kTypeSuffix && before->subtype == kSubYl && before->value == 1 && !counted));
    return !before || oneValence ? m : nullptr;
}

// A count on an inorganic acid word that no earlier step read as condensed units ("diarsonic
// acid", "diphenyldiarsonic acid" are; "diphosphoric acid" is a word of its own, "triarsonic acid"
// is not) names an acid of several centres joined by oxygen, which no step builds; read on, the
// groups had been refused as too many for one centre.
void RefuseCondensedInorganicAcids(const Segment& list)
{
    for (const LigandNode* n = list.first; n; n = n->next)
        if (const LigandNode* m = CountOfCondensedAcid(n, false))
            throw ChemNameExceptionVerbose(
                "Acids of several centres joined by oxygen (\"" + m->name + n->name + " acid\") are not read", 1);
}

}  // namespace

// Two phosphonic or arsonic units joined by oxygen are read as one word before any group is
// placed on them, so that the groups before the count find both centres.
void nomCondenseCountedAcidUnits(Segment& list)
{
    for (LigandNode* n = list.first; n; n = n->next)
        if (const LigandNode* m = CountOfCondensedAcid(n, true);
            m && m->value == 2 && CondenseTwoAcidUnitsCentresFirst(*n))
            list.DeleteNode(n->prev, false);
}

void Segment::AttachAcids()
{
    SettleHypoWords(*this);
    RefuseCondensedInorganicAcids(*this);
    ReReadLoneIcWords(*this);
    BuildRingAssembliesBeforeAcidEndings(*this);
    bool endPass = false;
    for (LigandNode* n = first; n && !endPass;) {
        if (n->type != kTypeAcid && n->type != kTypePart2acid && n->type != kTypeLoveracid) {
            n = n->next;
            continue;
        }
        n = AttachOneAcid(*this, n, endPass);
    }
    if (endPass)
        return;
    // Derivers that no acid word took name nothing.
    for (LigandNode* n = first; n; n = n->next)
        if (n->type == kTypeDeriveracid || n->type == kTypeLoveracid || n->type == kTypePeracid ||
            n->type == kTypeTailderiverdiacid)
            n = nomReRead(*this, n);
    // Nor does a retained acid stem without its ending ("form" of "chloroform" is no parent):
    // its word is read another way, or the name fails, rather than standing for a chain.
    for (LigandNode* n = first; n; n = n->next) {
        if (n->type != kTypeRoot || n->subtype != kSubTrivial || !lexicon)
            continue;
        const nomToken* entry = lexicon->LookForFirstLigand(n->name);
        // A stem that took up the "e" ending its word ("nicotine") is the same stem.
        if (!entry && n->name.size() > 1 && n->name.back() == 'e')
            entry = lexicon->LookForFirstLigand(n->name.substr(0, n->name.size() - 1));
        if (entry && entry->type == kTypeRoot && entry->subtype == kSubTrivial && entry->NumAtoms() == n->NumAtoms())
            n = nomReRead(*this, n);
    }
}
