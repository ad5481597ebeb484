// Peptides: a linear chain of amino acids joined through their alpha amino and carboxy groups
// (aspartic and glutamic acid also through the side chain's) is named residue by residue from the
// amino end ("L-alanyl-L-alanine", "glycylglycine", "L-gamma-glutamyl-L-cysteinylglycine"), its
// carboxy end as the acid, its amide or an ester. Each residue is named as its own amino acid on
// a copy whose next amide nitrogen stands as the acid's hydroxy oxygen, so its L/D marker and
// retained name come from the ordinary assembly.

#include "sn_atomHelpers.h"
#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_fgSyntax.h"
#include "sn_functionalGroups.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structname.h"
#include "sn_structutils.h"
#include "sn_text.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrAtomCodes.h"
#include "vrBond.h"
#include "vrFragInfo.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using snatoms::ChargeOf;
using snatoms::ElementOf;
using snatoms::HeavyNeighbourCount;

const SNConfig& Options() { return StructName::Instance()->Config(); }

// While a substituted amino acid's copies are named, the road below stays out of their naming
// (a copy that keeps a group is asked whether the group belongs to the amino acid's own name).
thread_local bool g_substitutedAminoAcidCopy = false;

// The naming depth of the residue copies a peptide's name is made from, and of a salt's
// components, or -1.
thread_local int g_residueCopyDepth = -1;
thread_local int g_componentDepth = -1;

// A Greek letter as the names write it ('a' alpha, 'b' beta, 'g' gamma, 'p' pi, 't' tau).
std::string GreekLetter(char latin)
{
    if (Options().symbolFontMarkup)
        return std::string("<font face=\"Symbol\">") + latin + "</font>";
    return latin == 'a' ? "alpha" : latin == 'b' ? "beta" : latin == 'g' ? "gamma" : latin == 'p' ? "pi" : "tau";
}

// A residue word's own prefixes as the reader takes them back: one group, at one locant, on the
// side chain's oxygen or sulfur, on tryptophan's ring nitrogen (proline's: "1-") or histidine's, or with
// `nitrogenGroup` on the residue's alpha amino nitrogen.
bool ReadableResidueHead(const std::string& head, bool nitrogenGroup)
{
    if (head.empty())
        return true;
    int depth = 0, hyphens = 0;
    for (const char c : head) {
        depth += c == '(' || c == '[' ? 1 : c == ')' || c == ']' ? -1 : 0;
        hyphens += depth == 0 && c == '-' ? 1 : 0;
    }
    if (hyphens != 1 || head.find(',') < head.find('-'))
        return false;
    // The side chain's oxygen or sulfur, tryptophan's ring nitrogen (and proline's, on the first
    // residue only).
    if (head.rfind("<i>O</i>-", 0) == 0 || head.rfind("<i>S</i>-", 0) == 0 || head.rfind("1-", 0) == 0)
        return true;
    // Histidine's ring nitrogens.
    for (const char greek : {'p', 't'})
        if (head.rfind("<i>N</i><sup>" + GreekLetter(greek) + "</sup>-", 0) == 0)
            return true;
    // Lysine's alpha nitrogen beside its side chain's, histidine's beside its ring's.
    return nitrogenGroup &&
        (head.rfind("<i>N</i>-", 0) == 0 || head.rfind("<i>N</i><sup>2</sup>-", 0) == 0 ||
         head.rfind("<i>N</i><sup>" + GreekLetter('a') + "</sup>-", 0) == 0);
}

// A peptide bond: the acyl carbon and the amide nitrogen it is joined to, and the residue's alpha
// carbon (beside the acyl carbon, or further along an aspartic or glutamic acid side chain).
struct PeptideBond {
    int carbon = -1;
    int nitrogen = -1;
    int bond = -1;
    int alpha = -1;
};

std::string ResidueAcylWordWithin(const vrMolecule& mol, int carbon, int base, const vrSet& cutBonds,
                                  bool heads = false);

int BondOrderBetween(const vrMolecule& mol, int a, int b)
{
    for (int k = 0; k < vrNatch(mol, a); ++k)
        if (vrAatch(mol, a, k) == b)
            return SNBondOrder(mol, vrBatch(mol, a, k));
    return 0;
}

// A carbon with one C=O, which is the only oxygen on it.
bool HasOneOxo(const vrMolecule& mol, int c)
{
    int oxo = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        if (ElementOf(mol, x) == 8 && SNBondOrder(mol, vrBatch(mol, c, k)) == 2 && ChargeOf(mol, x) == 0 &&
            vrNatch(mol, x) == 1)
            ++oxo;
    }
    return oxo == 1;
}

// A carbon bearing a nitrogen by a single bond, other than `except`.
bool BearsAmino(const vrMolecule& mol, int c, int except)
{
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        if (x != except && ElementOf(mol, x) == 7 && ChargeOf(mol, x) == 0 && SNBondOrder(mol, vrBatch(mol, c, k)) == 1)
            return true;
    }
    return false;
}

// The carbon neighbour of an acyl carbon (its alpha carbon), or -1 when it has none or several.
int AlphaOfAcyl(const vrMolecule& mol, int acyl)
{
    int alpha = -1;
    for (int k = 0; k < vrNatch(mol, acyl); ++k) {
        const int x = vrAatch(mol, acyl, k);
        if (ElementOf(mol, x) != 6)
            continue;
        if (alpha >= 0)
            return -1;
        alpha = x;
    }
    return alpha;
}

// An open-chain carbon with one C=O and a single bond to an oxygen or nitrogen: a carboxy group,
// its ester or amide, or the acyl carbon of a peptide bond.
bool IsAcidFunctionCarbon(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || ChargeOf(mol, c) != 0 || vrIsAtomInRing(mol, c) || !HasOneOxo(mol, c))
        return false;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        if ((ElementOf(mol, x) == 8 || ElementOf(mol, x) == 7) && SNBondOrder(mol, vrBatch(mol, c, k)) == 1)
            return true;
    }
    return false;
}

// The alpha carbon of an amino acid whose side-chain carboxy carbon is `acyl` (aspartic acid one
// methylene away, glutamic acid two), with the number of methylenes; -1 for none.
int SideChainAlpha(const vrMolecule& mol, int acyl, int& methylenes)
{
    int previous = acyl;
    int current = AlphaOfAcyl(mol, acyl);
    for (methylenes = 1; methylenes <= 2 && current >= 0; ++methylenes) {
        if (vrIsAtomInRing(mol, current) || HeavyNeighbourCount(mol, current) != 2 || ChargeOf(mol, current) != 0)
            return -1;
        int next = -1;
        for (int k = 0; k < vrNatch(mol, current); ++k) {
            const int x = vrAatch(mol, current, k);
            if (x != previous && ElementOf(mol, x) != 1)
                next = ElementOf(mol, x) == 6 && SNBondOrder(mol, vrBatch(mol, current, k)) == 1 ? x : -1;
        }
        if (next < 0 || vrIsAtomInRing(mol, next))
            return -1;
        bool acid = false;
        for (int k = 0; k < vrNatch(mol, next) && !acid; ++k) {
            const int x = vrAatch(mol, next, k);
            acid = x != current && SNBondOrder(mol, vrBatch(mol, next, k)) == 1 && IsAcidFunctionCarbon(mol, x);
        }
        if (acid && BearsAmino(mol, next, -1))
            return next;
        previous = current;
        current = next;
    }
    return -1;
}

// Amide bonds whose acyl part is an alpha amino acid's carboxy group (C(=O) outside rings, one
// carbon neighbour bearing an amino nitrogen) or the side-chain carboxy group of aspartic or
// glutamic acid, to a neutral nitrogen with single bonds only. An alpha amino acid's primary
// amide (NH2) counts only with `amideEnds`: it joins no further residue.
std::vector<PeptideBond> FindPeptideBonds(const vrMolecule& mol, bool amideEnds)
{
    std::vector<PeptideBond> found;
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || ChargeOf(mol, c) != 0 || vrIsAtomInRing(mol, c) || vrNatch(mol, c) != 3 ||
            !HasOneOxo(mol, c))
            continue;
        const int next = AlphaOfAcyl(mol, c);
        if (next < 0)
            continue;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int n = vrAatch(mol, c, k);
            if (ElementOf(mol, n) != 7 || ChargeOf(mol, n) != 0 || SNBondOrder(mol, vrBatch(mol, c, k)) != 1)
                continue;
            bool single = true;
            for (int j = 0; j < vrNatch(mol, n); ++j)
                single = single && SNBondOrder(mol, vrBatch(mol, n, j)) == 1;
            const bool joins = HeavyNeighbourCount(mol, n) >= 2;
            if (!single || (!joins && !amideEnds))
                continue;
            int methylenes = 0;
            if (BearsAmino(mol, next, n))
                found.push_back({c, n, vrBatch(mol, c, k), next});
            else if (const int alpha = joins ? SideChainAlpha(mol, c, methylenes) : -1; alpha >= 0)
                found.push_back({c, n, vrBatch(mol, c, k), alpha});
        }
    }
    return found;
}

// The atoms reached from `start` without crossing the cut bonds.
vrSet ReachWithout(const vrMolecule& mol, int start, const vrSet& cutBonds)
{
    vrSet seen;
    std::vector<int> stack{start};
    seen.SetMem(start);
    while (!stack.empty()) {
        const int a = stack.back();
        stack.pop_back();
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            if (cutBonds.IsMem(vrBatch(mol, a, k)) || seen.IsMem(x))
                continue;
            seen.SetMem(x);
            stack.push_back(x);
        }
    }
    return seen;
}

// The acyl words of the amino acids the retained names give, by the acid's name.
const std::map<std::string, std::string>& AcylWords()
{
    static const std::map<std::string, std::string> words = {
        {"alanine", "alanyl"},         {"arginine", "arginyl"},
        {"asparagine", "asparaginyl"}, {"cysteine", "cysteinyl"},
        {"glutamine", "glutaminyl"},   {"glycine", "glycyl"},
        {"histidine", "histidyl"},     {"homocysteine", "homocysteinyl"},
        {"homoserine", "homoseryl"},   {"isoleucine", "isoleucyl"},
        {"leucine", "leucyl"},         {"lysine", "lysyl"},
        {"methionine", "methionyl"},   {"phenylalanine", "phenylalanyl"},
        {"proline", "prolyl"},         {"serine", "seryl"},
        {"threonine", "threonyl"},     {"tryptophan", "tryptophyl"},
        {"tyrosine", "tyrosyl"},       {"valine", "valyl"},
    };
    return words;
}

// Splits an amino acid's retained name into its configuration marker ("<i>L</i>-", "D-allo", "DL-"
// of a residue drawn without its centre's configuration) and the acid's word; false when the
// name is not of that form.
bool SplitAminoAcidName(const std::string& name, std::string& marker, std::string& word)
{
    size_t at = 0;
    for (const char* token : {"<i>DL</i>-", "<i>L</i>-", "<i>D</i>-", "DL-", "L-", "D-"})
        if (name.compare(0, std::strlen(token), token) == 0) {
            at = std::strlen(token);
            break;
        }
    if (name.compare(at, 4, "allo") == 0 && at > 0)
        at += 4;
    marker = name.substr(0, at);
    word = name.substr(at);
    return !word.empty();
}

// The carboxy end of a peptide: a free carboxy group, its anion, its amide (NH2) or an ester.
bool IsCarboxyCarbon(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || !HasOneOxo(mol, c))
        return false;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        if (SNBondOrder(mol, vrBatch(mol, c, k)) != 1)
            continue;
        const int heavy = HeavyNeighbourCount(mol, x);
        if (ElementOf(mol, x) == 8 && ChargeOf(mol, x) == -1 && heavy == 1)
            return true;
        if (ChargeOf(mol, x) != 0)
            continue;
        if ((ElementOf(mol, x) == 8 || ElementOf(mol, x) == 7) && heavy == 1)
            return true;
        if (ElementOf(mol, x) == 8 && heavy == 2)
            for (int j = 0; j < vrNatch(mol, x); ++j)
                if (const int y = vrAatch(mol, x, j); y != c && ElementOf(mol, y) == 6)
                    return true;
    }
    return false;
}

// The residue word of aspartic or glutamic acid joined through its alpha carboxy group
// (`sideChain` 0: "alpha-aspartyl", "alpha-glutamyl") or its side-chain one (1: "beta-aspartyl",
// 2: "gamma-glutamyl"); "" for any other acid or link.
std::string DicarboxylicResidueWord(const std::string& acid, int sideChain)
{
    const bool aspartic = acid == "aspartic acid", glutamic = acid == "glutamic acid";
    if ((!aspartic && !glutamic) || (sideChain != 0 && sideChain != (aspartic ? 1 : 2)))
        return {};
    return GreekLetter(sideChain == 0 ? 'a' : aspartic ? 'b' : 'g') + (aspartic ? "-aspartyl" : "-glutamyl");
}

// The amino acid of an amide or ester word ("alaninamide", "prolinate"): its acid's word.
std::string AcidOfWord(const std::string& word)
{
    for (const char* ending : {"amide", "ate"}) {
        const size_t n = std::strlen(ending);
        if (word.size() <= n || word.compare(word.size() - n, n, ending) != 0)
            continue;
        const std::string stem = word.substr(0, word.size() - n);
        if (AcylWords().count(stem + "e") > 0)
            return stem + "e";
        if (AcylWords().count(stem) > 0)
            return stem;
    }
    return word;
}

// The word of the last residue: an amino acid of a retained name as its acid, amide or anion
// ("alaninamide", "tryptophanamide", "glycinate").
bool IsLastResidueWord(const std::string& word)
{
    for (const auto& [acid, acyl] : AcylWords()) {
        const std::string stem = acid.back() == 'e' ? acid.substr(0, acid.size() - 1) : acid;
        if (word == acid || word == stem + "amide" || word == stem + "ate")
            return true;
    }
    return word == "aspartic acid" || word == "glutamic acid";
}

bool CitesDescriptors(std::string text);

// Splits a residue's or amino acid's name into its lead, the prefixes of its own groups and its
// configuration marker ("<i>O</i>-methyl-<i>L</i>-", "<i>N</i>-methyl" before "glycyl"), and the
// word `isWord` accepts; `head` is the prefixes alone. False where the name is not of that form
// or its prefixes cite descriptors.
bool SplitResidueName(const std::string& name, const std::function<bool(const std::string&)>& isWord, std::string& head,
                      std::string& lead, std::string& word)
{
    for (size_t p = 0; p < name.size(); ++p) {
        std::string marker, w;
        if (!SplitAminoAcidName(name.substr(p), marker, w) || !isWord(w))
            continue;
        head = name.substr(0, p);
        if (!head.empty()) {
            // Set off by a hyphen before a marker, joined to a word without one ("<i>N</i>-methylglycine").
            if (marker.empty() == (head.back() == '-'))
                continue;
            if (!marker.empty())
                head.pop_back();
            if (CitesDescriptors(head))
                return false;
        }
        lead = head.empty() ? marker : head + (marker.empty() ? "" : "-") + marker;
        word = w;
        return true;
    }
    return false;
}

// Whether the residue of `piece`, cut at its carbonyl carbon from the next residue's nitrogen,
// has the shape of an amino-acid residue as a substituent of the whole molecule.
bool SNPeptideResidueHasAcylShape(const SNNamedObject& whole, const vrSet& piece, int carbonyl, int nitrogen)
{
    std::vector<int> molToSub;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(whole.GetMolecule(), piece, {}, &molToSub);
    std::vector<int> subToMol(static_cast<size_t>(copy->GetNA()), -1);
    for (size_t a = 0; a < molToSub.size(); ++a)
        if (const int c = molToSub[a]; c >= 0 && c < copy->GetNA())
            subToMol[static_cast<size_t>(c)] = static_cast<int>(a);
    const SNNamedObjectSubstituent residue(&whole, *copy, vrMakeSet(molToSub[static_cast<size_t>(carbonyl)]),
                                           vrMakeSet(nitrogen), molToSub, {}, subToMol, {});
    return residue.MightPossiblyBeAminoAcidSubstituent();
}

bool AcylPrefixWord(const vrMolecule& mol, int acyl, int nitrogen, std::string& word);
bool GroupPrefixWord(const vrMolecule& mol, int start, int site, int bond, std::string& word);
bool SNHasPyrrolidineAminoRing(const vrMolecule& mol, const vrSet& aminoNitrogens);

// The acyl group on the amino nitrogen of the first residue (alpha carbon `alpha`): its prefix,
// with the nitrogen's locant, opens `text`, its atoms leave `residue` and its bond joins `cut`.
// True where there is none, or one named by its acyl word alone; false for any other group there.
bool NTerminalAcyl(const vrMolecule& mol, int alpha, vrSet& residue, vrSet& cut, std::string& text)
{
    int nitrogen = -1;
    for (int k = 0; k < vrNatch(mol, alpha) && nitrogen < 0; ++k)
        if (const int x = vrAatch(mol, alpha, k);
            ElementOf(mol, x) == 7 && residue.IsMem(x) && SNBondOrder(mol, vrBatch(mol, alpha, k)) == 1)
            nitrogen = x;
    // Proline's ring nitrogen, numbered 1 by the ring, holds its group outside the ring.
    const bool ringNitrogen = nitrogen >= 0 && vrIsAtomInRing(mol, nitrogen);
    if (nitrogen < 0 || HeavyNeighbourCount(mol, nitrogen) != (ringNitrogen ? 3 : 2) ||
        (ringNitrogen && !SNHasPyrrolidineAminoRing(mol, vrMakeSet(nitrogen))))
        return true;
    int acyl = -1;
    for (int k = 0; k < vrNatch(mol, nitrogen); ++k)
        if (const int x = vrAatch(mol, nitrogen, k);
            x != alpha && ElementOf(mol, x) != 1 && !(ringNitrogen && vrIsAtomInRing(mol, x)))
            acyl = x;
    if (acyl < 0 || ElementOf(mol, acyl) != 6)
        return false;
    // A group other than an acyl one stays on the residue, whose word cites it
    // ("<i>N</i>-methyl-<i>L</i>-alanyl").
    if (vrIsAtomInRing(mol, acyl) || !HasOneOxo(mol, acyl))
        return true;
    const int bond = SNFindBond(mol, nitrogen, acyl);
    std::string word;
    if (!AcylPrefixWord(mol, acyl, nitrogen, word) && !GroupPrefixWord(mol, acyl, nitrogen, bond, word))
        return false;
    residue -= ReachWithout(mol, acyl, vrMakeSet(bond));
    cut.SetMem(bond);
    text = (ringNitrogen ? "1-" : "<i>N</i>-") + word;
    return true;
}

// The prefix word of the acyl group of `acyl` on `nitrogen`: "" (false) where it cites
// descriptors of its own or is no plain acyl word; enclosed where it is more than letters.
bool AcylPrefixWord(const vrMolecule& mol, int acyl, int nitrogen, std::string& word)
{
    try {
        word = SNAcylWord(mol, acyl, nitrogen);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    if (word.empty() || word.find("<i>R") != std::string::npos || word.find("<i>S") != std::string::npos ||
        word.find("<i>E") != std::string::npos || word.find("<i>Z") != std::string::npos)
        return false;
    bool letters = word.front() != '(';
    for (const char c : word)
        letters = letters && std::isalpha(static_cast<unsigned char>(c));
    if (!letters && word.front() != '(')
        word = "(" + word + ")";
    return true;
}

// The prefix word of the group that `start` begins on `site` through `bond`, as the assembly
// names it as a substituent ("methyl", "(tert-butoxycarbonyl)"): enclosed where it is more than
// letters; false where it cites descriptors or has no name.
bool GroupPrefixWord(const vrMolecule& mol, int start, int site, int bond, std::string& word)
{
    SNNamedObject root(mol, &mol, nullptr);
    try {
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(&root, start, vrMakeSet(site), bond));
        auto* named = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
        if (!named)
            return false;
        word = named->GetStructureName();
        if (named->HasSubstituents() || word.find_first_of("-0123456789()[] ") != std::string::npos)
            word = "(" + word + ")";
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    return !word.empty() && word.find("<i>R") == std::string::npos && word.find("<i>S") == std::string::npos &&
        word.find("<i>E") == std::string::npos && word.find("<i>Z") == std::string::npos;
}

// An acyl group on a side-chain nitrogen of the residue, away from its own carbonyl `core`
// ("N6-acetyl" of lysine): its prefix with the locant N6, its atoms out of `residue`, its bond
// into `cut`. True where there is none or one named by its acyl word; the caller keeps the
// prefix for lysine only.
bool SideChainNitrogenAcyl(const vrMolecule& mol, int core, vrSet& residue, vrSet& cut, std::string& prefix)
{
    prefix.clear();
    for (int n = residue.NextMem(-1); n >= 0; n = residue.NextMem(n)) {
        if (ElementOf(mol, n) != 7 || ChargeOf(mol, n) != 0 || vrIsAtomInRing(mol, n) ||
            HeavyNeighbourCount(mol, n) != 2)
            continue;
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int acyl = vrAatch(mol, n, k);
            const int bond = vrBatch(mol, n, k);
            if (cut.IsMem(bond) || ElementOf(mol, acyl) != 6 || SNBondOrder(mol, bond) != 1 ||
                vrIsAtomInRing(mol, acyl) || !HasOneOxo(mol, acyl))
                continue;
            // A side chain's own amide (asparagine, glutamine) holds the residue's carbonyl.
            const vrSet group = ReachWithout(mol, acyl, vrMakeSet(bond));
            if (group.IsMem(core))
                continue;
            std::string word;
            if (!prefix.empty() || !AcylPrefixWord(mol, acyl, n, word))
                return false;
            residue -= group;
            cut.SetMem(bond);
            prefix = "<i>N</i><sup>6</sup>-" + word;
        }
    }
    return true;
}

}  // namespace

bool SNArePeptidesFound(const vrMolecule& mol) { return !FindPeptideBonds(mol, true).empty(); }

bool SNNamePeptide(const vrMolecule& mol, std::string& name, int& residues)
{
    residues = 0;
    const struct ResidueCopies {
        int before = g_residueCopyDepth;
        ResidueCopies() { g_residueCopyDepth = SNDrawnNamingDepth() + 1; }
        ~ResidueCopies() { g_residueCopyDepth = before; }
    } residueCopies;

    const std::vector<PeptideBond> links = FindPeptideBonds(mol, false);
    if (links.empty() || links.size() > 20)
        return false;
    vrSet cut;
    for (const PeptideBond& link : links)
        cut.SetMem(link.bond);

    // The residues: the pieces between peptide bonds, each with at most one bond in (on its amino
    // nitrogen) and one out (from its carbonyl), in one unbranched chain.
    std::vector<vrSet> pieces;
    std::vector<int> pieceOf(static_cast<size_t>(mol.GetNA()), -1);
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (pieceOf[static_cast<size_t>(a)] >= 0 || ElementOf(mol, a) == 1)
            continue;
        const vrSet piece = ReachWithout(mol, a, cut);
        for (int x = piece.NextMem(-1); x >= 0; x = piece.NextMem(x))
            pieceOf[static_cast<size_t>(x)] = static_cast<int>(pieces.size());
        pieces.push_back(piece);
    }
    if (pieces.size() != links.size() + 1)
        return false;
    std::vector<int> out(pieces.size(), -1), in(pieces.size(), -1);
    for (size_t i = 0; i < links.size(); ++i) {
        int& o = out[static_cast<size_t>(pieceOf[static_cast<size_t>(links[i].carbon)])];
        int& n = in[static_cast<size_t>(pieceOf[static_cast<size_t>(links[i].nitrogen)])];
        if (o >= 0 || n >= 0)
            return false;
        o = n = static_cast<int>(i);
    }
    int first = -1;
    for (size_t p = 0; p < pieces.size(); ++p)
        if (in[p] < 0) {
            if (first >= 0)
                return false;
            first = static_cast<int>(p);
        }
    if (first < 0)
        return false;
    std::vector<int> order;
    for (int p = first; p >= 0 && order.size() <= pieces.size();) {
        order.push_back(p);
        const int link = out[static_cast<size_t>(p)];
        p = link < 0 ? -1 : pieceOf[static_cast<size_t>(links[static_cast<size_t>(link)].nitrogen)];
    }
    if (order.size() != pieces.size())
        return false;

    // Each acylated nitrogen is its residue's alpha amino group: on the carbon beside the
    // residue's own carbonyl, or beside the free carboxy group of the last residue.
    for (size_t i = 0; i < order.size(); ++i) {
        const size_t p = static_cast<size_t>(order[i]);
        if (in[p] < 0)
            continue;
        const int n = links[static_cast<size_t>(in[p])].nitrogen;
        bool alpha = false;
        for (int k = 0; k < vrNatch(mol, n) && !alpha; ++k) {
            const int c = vrAatch(mol, n, k);
            if (ElementOf(mol, c) != 6 || !pieces[p].IsMem(c))
                continue;
            if (out[p] >= 0) {
                alpha = links[static_cast<size_t>(out[p])].alpha == c;
                continue;
            }
            for (int j = 0; j < vrNatch(mol, c) && !alpha; ++j) {
                const int acid = vrAatch(mol, c, j);
                alpha = pieces[p].IsMem(acid) && BondOrderBetween(mol, c, acid) == 1 && IsCarboxyCarbon(mol, acid) &&
                    AlphaOfAcyl(mol, acid) == c;
            }
        }
        if (!alpha)
            return false;
    }

    // Each residue but the last is an amino-acid substituent of the next residue's nitrogen: it
    // must have a residue's shape, and it is cited by its residue word, cut from the residues
    // before it. The last residue is the amino acid named by its retained name. A residue's
    // marker is set off by a hyphen from the word before it.
    const SNNamedObject whole(mol, &mol, nullptr);
    std::string text;
    auto append = [&text](const std::string& marker, const std::string& word) {
        if (!text.empty() && !marker.empty())
            text += "-";
        text += marker + word;
    };
    // An acyl group on the first residue's amino nitrogen is cited in front of its word with
    // that nitrogen's locant ("N-acetyl-L-alanyl-L-alanine").
    const size_t firstPiece = static_cast<size_t>(order.front());
    vrSet firstCut = cut;
    vrSet firstResidue = pieces[firstPiece];
    if (!NTerminalAcyl(mol, links[static_cast<size_t>(out[firstPiece])].alpha, firstResidue, firstCut, text))
        return false;
    // An acyl group on lysine's side-chain nitrogen is cited in front of the residue's word with
    // the locant N6 ("N6-acetyl-L-lysyl"); on the first residue beside an N-terminal one it is not.
    auto sideChainPrefix = [&](const std::string& sideChain, const std::string& word, std::string& marker) {
        if (sideChain.empty())
            return true;
        if (word.rfind("lysin", 0) != 0 && word != "lysyl")
            return false;
        marker = sideChain + "-" + marker;
        return true;
    };
    bool heads = false;
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        const size_t p = static_cast<size_t>(order[i]);
        const PeptideBond& link = links[static_cast<size_t>(out[p])];
        vrSet residue = i == 0 ? firstResidue : pieces[p];
        vrSet residueCut = i == 0 ? firstCut : cut;
        std::string sideChain;
        if (!SideChainNitrogenAcyl(mol, link.carbon, residue, residueCut, sideChain) ||
            (i == 0 && !sideChain.empty() && !text.empty()))
            return false;
        if (!SNPeptideResidueHasAcylShape(whole, residue, link.carbon, link.nitrogen))
            return false;
        // The residue word's own prefixes ("<i>O</i>-methyl-<i>L</i>-tyrosyl") are its groups'.
        std::string head, marker, word;
        auto residueWord = [](const std::string& w) {
            return std::any_of(AcylWords().begin(), AcylWords().end(),
                               [&w](const auto& entry) { return entry.second == w; }) ||
                w.find("-aspartyl") != std::string::npos || w.find("-glutamyl") != std::string::npos;
        };
        if (!SplitResidueName(ResidueAcylWordWithin(mol, link.carbon, link.nitrogen, residueCut, true), residueWord,
                              head, marker, word) ||
            !sideChainPrefix(sideChain, word, marker))
            return false;
        // The first residue's amino nitrogen holds at most one group; a later one's holds the
        // peptide bond and its own group ("<i>L</i>-alanyl-<i>N</i>-methyl-<i>L</i>-alanyl").
        if (!ReadableResidueHead(head, i > 0 || text.empty()))
            return false;
        heads = heads || !head.empty();
        // Beside an N-terminal group a side chain's group is cited in alphabetical order with it
        // ("<i>O</i>-benzyl-<i>N</i>-(<i>tert</i>-butoxycarbonyl)-<i>L</i>-seryl").
        if (i == 0 && !head.empty() && !text.empty()) {
            const std::string configuration = marker.size() > head.size() ? marker.substr(head.size() + 1) : "";
            const size_t own = head.find('-'), at = text.find('-');
            if (own == std::string::npos || at == std::string::npos)
                return false;
            const std::string terminalWord = text.substr(at + 1);
            text = SNLettersOfCompoundPrefix(head.substr(own + 1)) < SNLettersOfCompoundPrefix(terminalWord)
                ? head + "-" + text
                : text + "-" + head;
            marker = configuration;
        }
        append(marker, word);
    }
    {
        const size_t p = static_cast<size_t>(order.back());
        vrSet kept = pieces[p];
        vrSet lastCut = cut;
        std::string sideChain;
        if (!SideChainNitrogenAcyl(mol, links[static_cast<size_t>(in[p])].nitrogen, kept, lastCut, sideChain))
            return false;
        std::vector<int> molToCopy;
        const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, {}, &molToCopy);
        // The residue's descriptors must be the molecule's own at the same atoms.
        if (!SNCopyKeepsStereo(mol, *copy, molToCopy, &kept))
            return false;
        std::string acid;
        try {
            acid = SNAssembleName(*copy).name;
        } catch (const SNException& e) {
            // A residue the assembly cannot name leaves the peptide to the ordinary roads.
            if (e.m_code == 1240)
                throw;
            return false;
        }
        // An ester's words stand before the whole peptide ("methyl L-alanyl-L-alaninate").
        std::string esterWords;
        if (order.size() > 1)
            if (const size_t space = acid.rfind(' '); space != std::string::npos && acid.size() > 3 &&
                acid.compare(acid.size() - 3, 3, "ate") == 0 && acid.find("acid") == std::string::npos) {
                esterWords = acid.substr(0, space + 1);
                acid.erase(0, space + 1);
                // Ester words of their own descriptors or enclosed groups are left to the
                // ordinary roads.
                if (esterWords.find("yl") == std::string::npos || esterWords.find('(') != std::string::npos)
                    return false;
            }
        std::string head, marker, word;
        auto lastWord = [&esterWords](const std::string& w) {
            if (esterWords.empty())
                return IsLastResidueWord(w);
            return w.size() > 3 && w.compare(w.size() - 3, 3, "ate") == 0 && AcidOfWord(w) != w;
        };
        // A group on the last residue's amino nitrogen, beside the peptide bond, is read back on
        // it ("<i>L</i>-alanyl-<i>N</i>-methyl-<i>L</i>-alanine", "<i>L</i>-alanyl-<i>N</i>-acetyl-<i>L</i>-alanine");
        // before an ester's or anion's word a numbered nitrogen's group would be read on the side
        // chain's.
        if (!SplitResidueName(acid, lastWord, head, marker, word) || !sideChainPrefix(sideChain, word, marker) ||
            !ReadableResidueHead(head, true) ||
            (head.rfind("<i>N</i><sup>", 0) == 0 && word.size() > 3 && word.compare(word.size() - 3, 3, "ate") == 0))
            return false;
        heads = heads || !head.empty();
        // Beside a residue word with a Greek letter the reader places the groups' prefixes
        // otherwise.
        if (heads &&
            (text.find("-aspartyl") != std::string::npos || text.find("-glutamyl") != std::string::npos ||
             word.find("-aspartyl") != std::string::npos || word.find("-glutamyl") != std::string::npos))
            return false;
        append(marker, word);
        // Beside a residue word with a Greek letter the reader gives the acyl group of an ester's
        // first residue, and a side-chain nitrogen's, to the last residue ("methyl
        // N-acetyl-L-alpha-aspartyl-L-alaninate", "methyl N6-acetyl-L-lysyl-L-alpha-glutamyl-...").
        if ((text.find("-aspartyl") != std::string::npos || text.find("-glutamyl") != std::string::npos) &&
            (text.find("<i>N</i><sup>6</sup>") != std::string::npos ||
             (!esterWords.empty() && text.rfind("<i>N</i>-", 0) == 0)))
            return false;
        text = esterWords + text;
    }
    name = std::move(text);
    residues = static_cast<int>(order.size());
    return true;
}

bool SNNamedObject::ArePeptidesFound() const
{
    if (m_peptidesFound)
        return true;
    // The object's own atoms hold a peptide bond, or a substituent's do.
    if (SNArePeptidesFound(m_ownMolecule))
        return m_peptidesFound = true;
    const SNParentHydride& parent = GetParentBaseChain();
    parent.FindSubstituents();
    for (const auto& [atom, list] : parent.GetSubstituents())
        for (const SNParentSubstituent* substituent : list)
            if (const auto* named = dynamic_cast<const SNNamedObject*>(substituent); named && named->ArePeptidesFound())
                return m_peptidesFound = true;
    return false;
}

int SNNamedObject::GetAminoAcidCount() const
{
    if (m_aminoAcidCount > 0)
        return m_aminoAcidCount;
    const SNParentHydride& parent = GetParentBaseChain();
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
    int count = group && group->HasTrivialName() && group->GetNumMatches() > 0 && group->IsAminoAcid(*this) ? 1 : 0;
    parent.FindSubstituents();
    for (const auto& [atom, list] : parent.GetSubstituents())
        for (const SNParentSubstituent* substituent : list)
            if (const auto* named = dynamic_cast<const SNNamedObject*>(substituent))
                count += named->GetAminoAcidCount();
    return count;
}

namespace {

bool SNIsResidueChalcogenOrNitrogen(int element)
{
    return element == 7 || element == 8 || element == 16 || element == 34 || element == 52 || element == 84;
}

// A ring amino acid's nitrogen must lie in a saturated pyrrolidine ring (proline); false as
// well when such a ring has a multiple bond.
bool SNHasPyrrolidineAminoRing(const vrMolecule& mol, const vrSet& aminoNitrogens)
{
    const vrRingInfo* rings = vrGetRingInfo(mol);
    for (int r = 0; r < rings->GetNumRings(); ++r) {
        const vrSet& atoms = rings->GetRing(r).atoms;
        if (!atoms.Intersects(aminoNitrogens) ||
            rings->GetRBlocksRings(rings->GetRingsRBlock(r), vrRingInfo::kSSSR).Count() > 1)
            continue;
        const vrSet nitrogens = atoms & aminoNitrogens;
        int carbons = 0;
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            carbons += ElementOf(mol, a) == 6 ? 1 : 0;
        if (atoms.Count() != 5 || nitrogens.Count() != 1 || carbons != 4 ||
            rings->GetAtomsRings(nitrogens.NextMem(-1), vrRingInfo::kSSSR).Count() != 1)
            continue;
        const vrSet bonds = vrJoiningBonds(mol, atoms);
        for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
            if (SNBondOrder(mol, b) != 1)
                return false;
        return true;
    }
    return false;
}

}  // namespace

bool SNNamedObject::MightPossiblyBeAminoAcidSubstituent() const
{
    const vrMolecule& mol = m_ownMolecule;
    if (!IsSubstituent() || GetAttachmentAtoms().Count() != 1)
        return false;
    const int attachment = GetAttachmentAtoms().NextMem(-1);
    vrSet nitrogens, carbons;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (ElementOf(mol, a) == 7)
            nitrogens.SetMem(a);
        else if (ElementOf(mol, a) == 6)
            carbons.SetMem(a);
    }
    if (nitrogens.Count() == 0 || carbons.Count() < 2)
        return false;
    const bool inRing = vrIsAtomInRing(mol, attachment);
    const int attachedElement = ElementOf(mol, attachment);
    if (!(attachedElement == 7 && inRing && nitrogens.Count() > 1) && !(attachedElement == 6 && !inRing))
        return false;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    const vrSet acyclicCarbons = carbons - rings->RingAtoms();
    const vrSet ringCarbons = carbons - acyclicCarbons;
    if (acyclicCarbons.Count() == 0)
        return false;
    auto singlyBonded = [&](int a, int b) {
        const int bond = SNFindBond(mol, a, b);
        return bond >= 0 && SNBondOrder(mol, bond) == 1;
    };
    vrSet aminoCarbons;
    for (int c = carbons.NextMem(-1); c >= 0; c = carbons.NextMem(c)) {
        const vrSet near = vrAlpha_AA(mol, c) & nitrogens;
        for (int n = near.NextMem(-1); n >= 0; n = near.NextMem(n))
            if (singlyBonded(c, n))
                aminoCarbons.SetMem(c);
    }
    if (aminoCarbons.Count() == 0)
        return false;
    // Carbonyl candidates: open-chain carbons on an amino carbon, with no other carbon.
    vrSet carbonyls;
    for (int c = acyclicCarbons.NextMem(-1); c >= 0; c = acyclicCarbons.NextMem(c)) {
        const vrSet near = vrAlpha_AA(mol, c);
        bool onAmino = false;
        for (int x = (near & aminoCarbons).NextMem(-1); x >= 0 && !onAmino; x = (near & aminoCarbons).NextMem(x))
            onAmino = singlyBonded(c, x);
        if (onAmino && (near & carbons).Count() == 1 && (near.Count() > 1 || c == attachment))
            carbonyls.SetMem(c);
    }
    if (carbonyls.Count() == 0)
        return false;
    const vrSet alphaCarbons = aminoCarbons & vrAlpha_AA(mol, carbonyls);
    const vrSet aminoNitrogens = (nitrogens & vrAlpha_AA(mol, alphaCarbons)) - vrMakeSet(attachment);
    if (!aminoNitrogens.Intersects(nitrogens - rings->RingAtoms())) {
        // A ring amino acid: proline's ring.
        int inSeveralRings = 0;
        for (int n = aminoNitrogens.NextMem(-1); n >= 0; n = aminoNitrogens.NextMem(n))
            inSeveralRings += rings->GetAtomsRings(n, vrRingInfo::kSSSR).Count() > 1 ? 1 : 0;
        if (ringCarbons.Count() < 4 || (aminoNitrogens.Count() == 1 && inSeveralRings == 1))
            return false;
        if (!alphaCarbons.Intersects(acyclicCarbons) && !aminoNitrogens.Intersects(rings->RingAtoms()))
            return false;
        if (!SNHasPyrrolidineAminoRing(mol, aminoNitrogens))
            return false;
    }
    if (attachedElement == 7 || vrNatch(mol, attachment) < 2)
        return true;
    // An acyl carbon: a double bond to N or a chalcogen beside its alpha carbon.
    int doubleBond = -1, otherBond = -1;
    if (SNBondOrder(mol, vrBatch(mol, attachment, 1)) == 2) {
        doubleBond = vrBatch(mol, attachment, 1);
        otherBond = vrBatch(mol, attachment, 0);
    } else if (SNBondOrder(mol, vrBatch(mol, attachment, 0)) == 2) {
        doubleBond = vrBatch(mol, attachment, 0);
        otherBond = vrBatch(mol, attachment, 1);
    } else {
        return false;
    }
    const int across = (vrAlpha_BA(mol, doubleBond) - vrMakeSet(attachment)).NextMem(-1);
    const int alpha = (vrAlpha_BA(mol, otherBond) - vrMakeSet(attachment)).NextMem(-1);
    if (across < 0 || alpha < 0 || !SNIsResidueChalcogenOrNitrogen(ElementOf(mol, across)) ||
        ElementOf(mol, alpha) != 6)
        return false;
    if ((vrAlpha_AA(mol, alpha) & nitrogens).Count() > 0)
        return true;
    if (acyclicCarbons.Count() < 4)
        return false;
    // Beta and gamma amino acids: an unbranched chain whose next-to-last carbon bears the
    // amino group.
    vrSet excluded;
    if (mol.GetNA() > 0)
        excluded.FillRange(0, mol.GetNA() - 1);
    excluded -= acyclicCarbons;
    const vrSet reachable = vrPath_AA(mol, attachment, excluded) + vrMakeSet(attachment);
    if ((reachable.Count() != 4 && reachable.Count() != 5) || !reachable.Intersects(aminoCarbons))
        return false;
    vrSet visited = vrMakeSet(attachment);
    int current = attachment;
    for (int moves = 0;; ++moves) {
        const vrSet left = reachable - visited;
        if (left.Count() == 1 && vrAlpha_AA(mol, current).IsMem(left.NextMem(-1)))
            return aminoCarbons.IsMem(current) && (moves == 2 || moves == 3);
        const vrSet next = vrAlpha_AA(mol, current) & left;
        if (next.Count() != 1)
            return false;
        current = next.NextMem(-1);
        visited.SetMem(current);
    }
}

namespace {

const SNNamedObject& ResidueOutermost(const SNNamedObject& named)
{
    const SNNamedObject* object = &named;
    while (object->GetParent() && object->GetParent() != object)
        object = object->GetParent();
    return *object;
}

// The descriptors a prefix word cites ("(2S)-", "rac-"): a residue's word states its own
// configuration by its L or D alone.
bool CitesDescriptors(std::string text)
{
    for (const char* tag : {"<i>", "</i>"})
        for (size_t p = text.find(tag); p != std::string::npos; p = text.find(tag))
            text.erase(p, std::strlen(tag));
    for (const char* mark : {"R)", "S)", "R,", "S,", "E)", "Z)", "E,", "Z,", "r)", "s)", "rac", "rel", "*"})
        if (text.find(mark) != std::string::npos)
            return true;
    return false;
}

// The residue word of an amino acid's retained name, the acid named with its acyl carbon as the
// carboxy group: the configuration marker kept, and with `heads` the prefixes of the residue's
// own groups ("<i>N</i>-methyl-<i>L</i>-alanyl", a peptide's residue word), the acid's word turned
// into its acyl word. Aspartic and glutamic acid have two carboxy groups,
// whose residues the words cite by Greek letters that the names read here do not carry: they
// keep their systematic words. "" where the name is no such name.
std::string ResidueWordOf(const std::string& acid, bool heads)
{
    struct Word {
        const std::string& acid;
        const std::string& acyl;
    };
    for (const auto& entry : AcylWords()) {
        const Word word{entry.first, entry.second};
        if (acid.size() < word.acid.size() ||
            acid.compare(acid.size() - word.acid.size(), word.acid.size(), word.acid) != 0)
            continue;
        std::string head = acid.substr(0, acid.size() - word.acid.size());
        std::string marker;
        for (const char* token : {"<i>DL</i>-", "<i>L</i>-", "<i>D</i>-", "DL-", "L-", "D-"}) {
            const std::string t = token;
            for (const std::string& m : {t + "allo", t})
                if (head.size() >= m.size() && head.compare(head.size() - m.size(), m.size(), m) == 0 &&
                    (head.size() == m.size() || head[head.size() - m.size() - 1] == '-')) {
                    marker = m;
                    break;
                }
            if (!marker.empty())
                break;
        }
        head.resize(head.size() - marker.size());
        // Glycine alone has no configuration to state.
        if ((marker.empty() && word.acid != "glycine") || (!marker.empty() && word.acid == "glycine"))
            continue;
        // Prefixes of the residue's own groups are cited in a peptide's residue words only, set
        // off by a hyphen before a marker and joined to glycine's word ("<i>N</i>-methylglycyl").
        if ((!head.empty() && ((head.back() == '-') == marker.empty() || !heads)) || CitesDescriptors(head))
            continue;
        return head + marker + word.acyl;
    }
    return {};
}

}  // namespace

std::string SNResidueWordOf(const std::string& acidName) { return ResidueWordOf(acidName, true); }

namespace {

// The drawn molecule whose flat copy is being named for its lone stereo element, and whether a
// residue word stated that element.
thread_local const vrMolecule* g_residueStereoSource = nullptr;
thread_local bool g_residueCitedLoneElement = false;

}  // namespace

SNResidueStereoSource::SNResidueStereoSource(const vrMolecule* drawn)
    : m_before(g_residueStereoSource)
    , m_citedBefore(g_residueCitedLoneElement)
{
    g_residueStereoSource = drawn;
    g_residueCitedLoneElement = false;
}

SNResidueStereoSource::~SNResidueStereoSource()
{
    g_residueStereoSource = m_before;
    g_residueCitedLoneElement = m_citedBefore;
}

const vrMolecule* SNResidueStereoSource::Source() { return g_residueStereoSource; }

bool SNResidueStereoSource::CitedLoneElement(const std::string& name)
{
    // A road that asked for a residue word may have given way to another, whose name holds none.
    return g_residueCitedLoneElement &&
        (name.find("<i>L</i>-") != std::string::npos || name.find("<i>D</i>-") != std::string::npos);
}

namespace {

// The residue word of the acyl group of `carbon` on `base`; the group is what `carbon` reaches
// without crossing the bond to `base` or `cutBonds` (the other peptide bonds of a peptide).
std::string ResidueAcylWordWithin(const vrMolecule& mol, int carbon, int base, const vrSet& cutBonds, bool heads)
{
    if (carbon < 0 || base < 0 || carbon >= mol.GetNA() || base >= mol.GetNA() || ElementOf(mol, carbon) != 6 ||
        ChargeOf(mol, carbon) != 0 || vrIsAtomInRing(mol, carbon) || !HasOneOxo(mol, carbon))
        return {};
    const int link = SNFindBond(mol, carbon, base);
    const int baseElement = ElementOf(mol, base);
    if (link < 0 || SNBondOrder(mol, link) != 1 || (baseElement != 7 && baseElement != 8))
        return {};
    const int alpha = AlphaOfAcyl(mol, carbon);
    if (alpha < 0)
        return {};
    const vrSet piece = ReachWithout(mol, carbon, cutBonds + vrMakeSet(link));
    if (piece.IsMem(base))
        return {};
    // Only one amino acid's atoms are worth naming again: the alpha carbon bears a nitrogen (or
    // the acyl carbon is aspartic or glutamic acid's side-chain carboxy group), and no other acyl
    // group but a side chain's carboxamide (asparagine, glutamine) or the other carboxy group of
    // those two stands among them; the largest retained residue (tryptophyl) has fourteen heavy
    // atoms.
    int sideChain = 0;
    if (!BearsAmino(mol, alpha, base) && SideChainAlpha(mol, carbon, sideChain) < 0)
        return {};
    // A peptide's residue word cites the group on its amino nitrogen ("<i>N</i>-acetyl-<i>L</i>-alanyl"):
    // its atoms are no residue's.
    vrSet nitrogenGroups;
    if (heads)
        for (int k = 0; k < vrNatch(mol, alpha); ++k) {
            const int n = vrAatch(mol, alpha, k);
            if (n == base || ElementOf(mol, n) != 7 || !piece.IsMem(n) || vrIsAtomInRing(mol, n))
                continue;
            for (int j = 0; j < vrNatch(mol, n); ++j)
                if (const int x = vrAatch(mol, n, j); x != alpha && piece.IsMem(x))
                    nitrogenGroups += ReachWithout(mol, x, cutBonds + vrMakeSet(vrBatch(mol, n, j)));
        }
    if (nitrogenGroups.IsMem(alpha) || nitrogenGroups.IsMem(carbon))
        return {};
    int heavy = 0, carboxy = 0;
    for (int a = piece.NextMem(-1); a >= 0; a = piece.NextMem(a)) {
        if (ElementOf(mol, a) == 1 || nitrogenGroups.IsMem(a))
            continue;
        if (++heavy > 16)
            return {};
        if (a == carbon || ElementOf(mol, a) != 6 || !HasOneOxo(mol, a))
            continue;
        int nitrogens = 0, hydroxy = 0;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            nitrogens += ElementOf(mol, x) == 7 && vrNatch(mol, x) == 1 ? 1 : 0;
            hydroxy += ElementOf(mol, x) == 8 && vrNatch(mol, x) == 1 && SNBondOrder(mol, vrBatch(mol, a, k)) == 1 &&
                    ChargeOf(mol, x) == 0
                ? 1
                : 0;
        }
        carboxy += hydroxy == 1 ? 1 : 0;
        if (vrNatch(mol, a) != 3 || nitrogens + hydroxy != 1)
            return {};
    }
    if (carboxy > 1 || (sideChain > 0 && carboxy == 0))
        return {};
    // The amino acid itself: the parent atom stands as the acid's hydroxy oxygen. Its word
    // states the residue's configuration only where the copy keeps the molecule's. Of a flat copy
    // named for its lone stereo element, the drawn molecule's residue is named: its word states
    // that element where it lies in the residue (a stand-in copy with other elements there is no
    // copy of the drawn molecule).
    vrSet kept = piece;
    kept.SetMem(base);
    const vrMolecule* source = g_residueStereoSource;
    bool fromDrawn = source && source != &mol && source->GetNA() == mol.GetNA() && source->GetNB() == mol.GetNB();
    for (int a = kept.NextMem(-1); a >= 0 && fromDrawn; a = kept.NextMem(a))
        fromDrawn = ElementOf(*source, a) == ElementOf(mol, a) && ChargeOf(*source, a) == ChargeOf(mol, a) &&
            vrNatch(*source, a) == vrNatch(mol, a);
    const vrMolecule& drawn = fromDrawn ? *source : mol;
    std::vector<int> molToCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(drawn, kept, {{base, 8}}, &molToCopy);
    std::string word;
    {
        const SNStereoCopies free(nullptr);
        try {
            const std::string acid = SNNameCopy(*copy, true);
            // Aspartic and glutamic acid: the residue word names the carboxy group by its letter.
            std::string marker, stem;
            if (carboxy == 1 && SplitAminoAcidName(acid, marker, stem)) {
                const std::string twoCarboxy = DicarboxylicResidueWord(stem, sideChain);
                word = marker.empty() || twoCarboxy.empty() ? std::string() : marker + twoCarboxy;
            } else if (carboxy == 0) {
                word = ResidueWordOf(acid, heads);
            }
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            return {};
        }
        if (word.empty() || !SNCopyKeepsStereo(drawn, *copy, molToCopy, &piece))
            return {};
    }
    if (fromDrawn && word.find("DL") == std::string::npos && word.find("glycyl") == std::string::npos)
        g_residueCitedLoneElement = true;
    return word;
}

}  // namespace

std::string SNResidueAcylWord(const vrMolecule& mol, int carbon, int base)
{
    return ResidueAcylWordWithin(mol, carbon, base, vrSet());
}

namespace {

// A lone stereo element is cited once, in front of the name or by the residue word of the flat
// copy's naming: the drawn molecule's words leave a configured residue to that road.
bool LeavesLoneElementToFlatRoad(const SNNamedObject& outermost, const std::string& word)
{
    return !g_residueStereoSource && !word.empty() && word.find("DL") == std::string::npos &&
        word.find("glycyl") == std::string::npos && !SNEmbedsStereo(outermost);
}

}  // namespace

std::string SNResidueWordIn(const SNNamedObject& holder, int carbon, int base)
{
    const SNNamedObject& outermost = ResidueOutermost(holder);
    const int origCarbon = SNOutermostNumber(holder, carbon, false);
    const int origBase = SNOutermostNumber(holder, base, false);
    if (origCarbon < 0 || origBase < 0)
        return {};
    const std::string word = SNResidueAcylWord(outermost.GetMolecule(), origCarbon, origBase);
    return LeavesLoneElementToFlatRoad(outermost, word) ? std::string() : word;
}

std::string SNNamedObject::ResidueAmidoWord(int carbon, int nitrogen)
{
    const std::string word = SNResidueWordIn(*this, carbon, nitrogen);
    const int link = SNFindBond(m_ownMolecule, carbon, nitrogen);
    if (word.empty() || link < 0)
        return {};
    // The word states the residue's configuration: no other word cites its elements.
    CiteResidueStereo(ReachWithout(m_ownMolecule, carbon, vrMakeSet(link)));
    return word;
}

void SNNamedObject::CiteResidueStereo(const vrSet& atoms)
{
    const vrMolecule& mol = m_ownMolecule;
    const SNNamedObject& outermost = ResidueOutermost(*this);
    vrStereoCIP& cip = outermost.GetOrigCIP();
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        m_ignoredStereoAtoms.SetMem(a);
        const int orig = SNOutermostNumber(*this, a, false);
        if (orig < 0)
            continue;
        const vrCIPAtomType code = cip.GetAtomStereo(orig, true);
        if (code >= vrCIPAtomTypes::R && code <= vrCIPAtomTypes::s)
            outermost.m_citedStereoAtoms.SetMem(orig);
    }
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (!atoms.IsMem(bond->GetAtom1()) || !atoms.IsMem(bond->GetAtom2()))
            continue;
        m_ignoredStereoBonds.SetMem(b);
        const int orig = SNOutermostNumber(*this, b, true);
        if (orig < 0)
            continue;
        const vrCIPBondType code = cip.GetBondStereo(orig, true);
        if (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z)
            outermost.m_citedStereoBonds.SetMem(orig);
    }
}

bool SNNamedObject::NameAsAminoAcidResidue()
{
    const vrMolecule& mol = m_ownMolecule;
    const int attachment = GetAttachmentAtoms().NextMem(-1);
    if (attachment < 0 || ElementOf(mol, attachment) != 6)
        return false;
    // The residue's atoms in the outermost molecule, with the parent atom it is bonded to.
    const SNNamedObject& outermost = ResidueOutermost(*this);
    const vrMolecule& top = outermost.GetMolecule();
    vrSet piece;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int orig = SNOutermostNumber(*this, a, false);
        if (orig < 0 || orig >= top.GetNA())
            return false;
        piece.SetMem(orig);
    }
    const int origAttachment = SNOutermostNumber(*this, attachment, false);
    const vrSet outside = vrAlpha_AA(top, origAttachment) - piece;
    if (outside.Count() != 1)
        return false;
    const std::string word = SNResidueAcylWord(top, origAttachment, outside.NextMem(-1));
    if (word.empty() || LeavesLoneElementToFlatRoad(outermost, word))
        return false;

    // The word states every centre of the residue: no other part of the name cites them.
    vrSet all;
    if (mol.GetNA() > 0)
        all.FillRange(0, mol.GetNA() - 1);
    CiteResidueStereo(all);
    m_baseName = m_fullName = word;
    m_baseChain = std::make_unique<SNParentHydride>(this);
    m_baseChain->AddAtomsForTrivialName(all);
    m_baseAtoms = m_baseChain->GetChainAtoms();
    m_initialized = m_trivialName = true;
    SetNoNamePrefix(true);
    AddAminoAcidCount(1);
    return true;
}

std::string SNFGAcid::GetAminoAcidLocant(const SNNamedObject& named, const SNFunctionalGroup* group,
                                         const std::vector<SNNamedObjectSubstituent*>& substituents,
                                         std::map<int, SNLocant>& fixedAtomLocants, bool) const
{
    const vrMolecule& mol = named.GetMolecule();
    const SNParentHydride& parent = named.GetParentBaseChain();
    const vrSet& own = parent.GetChainAtoms();
    const SNFunctionalGroupMatches noMatches;
    const SNFunctionalGroupMatches& matches = group ? group->GetFunctionalMatches() : noMatches;
    vrSet principalNitrogens;
    if (const SNPrincipalGroup* principal = parent.GetPrincipalGroup()) {
        const vrSet members = principal->GetMemberAtoms();
        for (int a = members.NextMem(-1); a >= 0; a = members.NextMem(a))
            if (ElementOf(mol, a) == 7)
                principalNitrogens.SetMem(a);
    }
    auto locantOf = [&](int atom) {
        const auto fixed = fixedAtomLocants.find(atom);
        return fixed != fixedAtomLocants.end() ? fixed->second : named.GetAtomLocant(atom);
    };
    auto tag = [](int element) { return "<i>" + GetElementSymbol(element) + "</i>"; };
    // Heteroatoms of the parent that carry something outside it.
    vrSet outside;
    if (mol.GetNA() > 0)
        outside.FillRange(0, mol.GetNA() - 1);
    outside -= own;
    vrSet hetero;
    for (int a = own.NextMem(-1); a >= 0; a = own.NextMem(a))
        if (ElementOf(mol, a) != 6 && vrAlpha_AA(mol, a).Intersects(outside))
            hetero.SetMem(a);
    std::map<int, std::vector<int>> onElement;
    vrSet attached;
    for (const SNNamedObjectSubstituent* substituent : substituents) {
        const int k = substituent->GetParentAttachmentAtoms().NextMem(-1);
        attached.SetMem(k);
        onElement[ElementOf(mol, k)].push_back(k);
    }
    const SNSubstituentMap& map = parent.GetSubstituents();
    // One substituted nitrogen beside the acid carbon's neighbour: the element alone cites it.
    bool carbonAttached = false;
    if (named.IsSubstituent())
        for (int a = named.GetAttachmentAtoms().NextMem(-1); a >= 0; a = named.GetAttachmentAtoms().NextMem(a))
            carbonAttached = carbonAttached || ElementOf(mol, a) == 6;
    if (!named.IsSubstituent() || carbonAttached) {
        const int n = hetero.NextMem(-1);
        if (hetero.Count() == 1 && ElementOf(mol, n) == 7 && principalNitrogens.Count() == 0 && map.count(n) &&
            map.at(n).size() < 2)
            for (const SNFunctionalGroupMatch& match : matches)
                if (match.centralAtom >= 0 && vrAlpha_AA(mol, match.centralAtom).Intersects(vrAlpha_AA(mol, attached)))
                    return {};
    }
    auto inMatches = [](const SNFunctionalGroupMatches& list, int atom) {
        return std::any_of(list.begin(), list.end(),
                           [&](const SNFunctionalGroupMatch& m) { return m.memberAtoms.IsMem(atom); });
    };
    std::map<SNLocant, int> counted;
    for (const auto& [element, list] : onElement) {
        int ofElement = 0;
        for (int a = own.NextMem(-1); a >= 0; a = own.NextMem(a))
            ofElement += ElementOf(mol, a) == element ? 1 : 0;
        const bool single = ofElement <= 1 && principalNitrogens.Count() == 0;
        for (int k : list) {
            bool found = inMatches(matches, k);
            for (const SNParentHydride* chain : parent.GetDuplicateChains())
                if (const auto* other = dynamic_cast<const SNFunctionalGroup*>(chain->GetPrincipalGroup());
                    other && !found)
                    found = inMatches(other->GetFunctionalMatches(), k);
            if (found && matches.size() == 1) {
                ++counted[SNLocant()];
                continue;
            }
            SNLocant locant = locantOf(k);
            std::string text = locant.Get();
            if (text.empty()) {
                vrSet carbons;
                const vrSet near = vrAlpha_AA(mol, k) & own;
                for (int a = near.NextMem(-1); a >= 0; a = near.NextMem(a))
                    if (ElementOf(mol, a) == 6)
                        carbons.SetMem(a);
                if (carbons.Count() != 1)
                    ThrowSNException(1245);
                locant = locantOf(carbons.NextMem(-1));
                text = locant.Get();
                if (text.empty())
                    ThrowSNException(1245);
                if (found && matches.size() == 2) {
                    ++counted[locant];
                    continue;
                }
                // Two groups on the one nitrogen beside the acid carbon's neighbour are cited
                // by the element alone elsewhere.
                const int firstAtom = list.front();
                const bool oneAtom =
                    std::all_of(list.begin(), list.end(), [firstAtom](int x) { return x == firstAtom; });
                if (onElement.size() == 1 && element == 7 && map.size() == 1 && oneAtom && matches.size() == 1 &&
                    matches.front().centralAtom >= 0 &&
                    vrAlpha_AA(mol, list.front()).Intersects(vrAlpha_AA(mol, matches.front().centralAtom)) &&
                    substituents.size() >= 2)
                    continue;
            }
            if (named.IsSubstituent() && named.GetAttachmentAtoms().NextMem(-1) == k && ElementOf(mol, k) == 6) {
                ++counted[named.GetAtomLocant(k)];
                continue;
            }
            const std::string sup = found || (!single && text != "1") ? "<sup>" + text + "</sup>" : std::string();
            if (text == "1")
                ++counted[SNLocant(1, "")];
            else
                ++counted[SNLocant(-1, tag(element) + sup)];
        }
    }
    std::string result;
    for (const auto& [locant, count] : counted)
        for (int i = 0; i < count; ++i)
            result += (result.empty() ? "" : ",") + locant.Get();
    return result;
}

namespace {

// The residue-by-residue name of a linear peptide with its residue count; no count where the
// molecule is no such peptide or the name would cite its descriptors otherwise than drawn.
SNNamingAttempt NamePeptideByResidues(const vrMolecule& prepared, SNNamedObject& root)
{
    SNNamingAttempt attempt;
    attempt.peptidesFound = true;
    int residues = 0;
    if (!SNNamePeptide(prepared, attempt.name, residues) || SNNameCitesTooManyDescriptors(prepared, attempt.name) ||
        (Options().symbolFontMarkup && SNNameCitesTooFewDescriptors(prepared, attempt.name)))
        return SNNamingAttempt{};
    root.AddAminoAcidCount(residues);
    attempt.aminoAcidCount = root.GetAminoAcidCount();
    root.CheckNameCharacters(attempt.name);
    if (!Options().symbolFontMarkup)
        root.MakePlainText(attempt.name);
    return attempt;
}

}  // namespace

SNNamingAttempt SNAssembleWholeName(const vrMolecule& prepared)
{
    // The engine asks the object of the whole molecule whether it holds peptides, and in the
    // peptide pass how many amino acids its name counts.
    SNNamedObject root(prepared, &prepared, nullptr);
    if (bTryToFindPeptides) {
        // A linear peptide of retained amino acids is named residue by residue, every residue by
        // its amino acid: no other name counts more of them.
        if (SNNamingAttempt peptide = NamePeptideByResidues(prepared, root); peptide.aminoAcidCount > 0)
            return peptide;
        // Any other: a fresh object named by the general assembly, whose parent selection now
        // drops the chains it recognised as peptide chains, its residues named as amino-acid
        // substituents; its name stands where it counts an amino acid, else the first name does.
        // Where no parent of the first pass lay on a peptide chain and no salt component was
        // named, the fresh object would repeat its choices and its name: the first name stands.
        try {
            if (!SNPeptideModeMatters())
                return SNNamingAttempt{};
            if (SNNamingAttempt general = SNAssembleName(prepared); general.aminoAcidCount > 0) {
                general.peptidesFound = general.peptidesFound || root.ArePeptidesFound();
                return general;
            }
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
        }
        return SNNamingAttempt{};
    }
    if (SNDrawnNamingDepth() == 0)
        SNClearPeptideModeMatters();
    const bool peptides = root.ArePeptidesFound();
    try {
        SNNamingAttempt attempt = SNAssembleName(prepared);
        attempt.peptidesFound = peptides;
        return attempt;
    } catch (const SNException& e) {
        if (!peptides || e.m_code == 1240)
            throw;
        SNNamingAttempt attempt;
        attempt.peptidesFound = true;
        attempt.refusal = std::current_exception();
        return attempt;
    }
}

SNNamingAttempt SNAssembleComponentName(const vrMolecule& component)
{
    // A component is a molecule of its own: a substituted amino acid takes its retained name.
    const struct ComponentDepth {
        int before = g_componentDepth;
        ComponentDepth() { g_componentDepth = SNDrawnNamingDepth() + 1; }
        ~ComponentDepth() { g_componentDepth = before; }
    } componentDepth;
    // In the peptide pass a component that is a peptide takes its peptide name with its residues;
    // every other component is named as in the first pass, whose parent choice keeps its chains.
    SNNotePeptideModeMatters();
    if (bTryToFindPeptides) {
        if (SNNamingAttempt peptide = SNAssembleWholeName(component); peptide.aminoAcidCount > 0)
            return peptide;
    }
    struct ModeBack {
        bool before = bTryToFindPeptides;
        ~ModeBack() { bTryToFindPeptides = before; }
    } modeBack;
    bTryToFindPeptides = false;
    return SNAssembleName(component);
}

namespace {

// A group on a heteroatom of the amino acid: the heteroatom, the group's first atom, the bond
// between them and the group's atoms.
struct AminoAcidGroup {
    int site = -1;
    int start = -1;
    int bond = -1;
    vrSet atoms;
};

// The carboxy carbon of an alpha amino acid, with the atom of its end: an open-chain C(=O)
// whose one carbon neighbour bears a nitrogen and whose other neighbour is a hydroxy oxygen, its
// anion, an ester's oxygen or an amide's NH2 (`end`).
int AlphaAminoAcidCarbon(const vrMolecule& mol, int& end)
{
    int found = -1;
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || ChargeOf(mol, c) != 0 || vrIsAtomInRing(mol, c) || !HasOneOxo(mol, c))
            continue;
        int ends = 0, at = -1;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            if (SNBondOrder(mol, vrBatch(mol, c, k)) != 1 || vrIsAtomInRing(mol, x))
                continue;
            const int heavy = HeavyNeighbourCount(mol, x);
            if ((ElementOf(mol, x) == 8 && heavy <= 2 && (ChargeOf(mol, x) == 0 || heavy == 1)) ||
                (ElementOf(mol, x) == 7 && heavy == 1 && ChargeOf(mol, x) == 0)) {
                ++ends;
                at = x;
            }
        }
        const int alpha = AlphaOfAcyl(mol, c);
        if (ends != 1 || alpha < 0 || !BearsAmino(mol, alpha, -1))
            continue;
        if (found >= 0)
            return -1;
        found = c;
        end = at;
    }
    return found;
}

// The copy of the amino acid's atoms `core` named as a retained amino acid alone, its acid, amide
// or ester ("<i>L</i>-tyrosine", "glycine", "<i>L</i>-alaninamide", "methyl <i>L</i>-alaninate"):
// the ester's words, the marker and the word; false for any other name. `neutralOxygen`, a
// carboxylate's oxygen, is named as the acid's.
bool NameAminoAcidCore(const vrMolecule& mol, const vrSet& core, bool anion, std::string& esterWords,
                       std::string& marker, std::string& word, int neutralOxygen = -1)
{
    std::vector<int> molToCopy;
    SNElementChanges changes;
    if (neutralOxygen >= 0)
        changes.emplace_back(neutralOxygen, 8);
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, core, changes, &molToCopy);
    if (!SNCopyKeepsStereo(mol, *copy, molToCopy, &core))
        return false;
    std::string acid;
    {
        const SNStereoCopies free(nullptr);
        try {
            acid = SNNameCopy(*copy, true);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            return false;
        }
    }
    // An ester's words stand in front: plain group words only.
    esterWords.clear();
    if (const size_t space = acid.rfind(' '); space != std::string::npos && acid.find("acid") == std::string::npos) {
        esterWords = acid.substr(0, space + 1);
        acid.erase(0, space + 1);
        if (esterWords.find("yl") == std::string::npos || esterWords.find_first_of("()[]") != std::string::npos ||
            acid.size() < 3 || acid.compare(acid.size() - 3, 3, "ate") != 0)
            return false;
        // No configuration word of the ester's own group ("DL-2-aminopropyl").
        for (const char* marker : {"<i>DL</i>", "<i>L</i>", "<i>D</i>", "DL-", "L-", "D-"})
            if (esterWords.find(marker) != std::string::npos)
                return false;
    }
    // Aspartic and glutamic acid as free acids only ("<i>N</i>-acetyl-<i>L</i>-aspartic acid").
    const bool diacid =
        acid.find("aspartic acid") != std::string::npos || acid.find("glutamic acid") != std::string::npos;
    if (!SplitAminoAcidName(acid, marker, word) || !IsLastResidueWord(word) ||
        (word.find("acid") != std::string::npos && (!diacid || anion || !esterWords.empty())) ||
        (esterWords.empty() && !anion && word.size() >= 3 && word.compare(word.size() - 3, 3, "ate") == 0) ||
        (anion && (!esterWords.empty() || word.size() < 3 || word.compare(word.size() - 3, 3, "ate") != 0)))
        return false;
    // Glycine alone has no configuration to state; the others state theirs.
    return marker.empty() == (word.rfind("glycin", 0) == 0);
}

// The locant of a group's heteroatom in the amino acid `acid` (its retained name): the element
// alone where the acid has one atom of it outside its carboxy group ("<i>N</i>", "<i>O</i>",
// "<i>S</i>"), the nitrogen with the locant of the carbon it is on where there are several
// ("<i>N</i><sup>6</sup>" of lysine), "1" for proline's and tryptophan's ring nitrogen; "" where
// the group's place has no locant of the name's own (histidine's ring nitrogens, arginine's
// guanidino nitrogens, aspartic and glutamic acid's).
std::string AminoAcidGroupLocant(const vrMolecule& mol, const vrSet& core, int acidCarbon, const std::string& acid,
                                 int site)
{
    const int element = ElementOf(mol, site);
    if (acid == "proline")
        return element == 7 ? "1" : "";
    // Histidine's nitrogens by their Greek letters: the alpha amino group's, and the ring's pros
    // (beside the ring carbon of the side chain) and tele ones.
    if (acid == "histidine" && element == 7) {
        if (!vrIsAtomInRing(mol, site))
            return "<i>N</i><sup>" + GreekLetter('a') + "</sup>";
        bool pros = false;
        for (int k = 0; k < vrNatch(mol, site); ++k)
            if (const int x = vrAatch(mol, site, k); core.IsMem(x) && vrIsAtomInRing(mol, x))
                for (int j = 0; j < vrNatch(mol, x); ++j)
                    if (const int y = vrAatch(mol, x, j); core.IsMem(y) && !vrIsAtomInRing(mol, y))
                        pros = true;
        return "<i>N</i><sup>" + GreekLetter(pros ? 'p' : 't') + "</sup>";
    }
    // Tryptophan's ring nitrogen is the indole's 1.
    if (vrIsAtomInRing(mol, site))
        return acid == "tryptophan" && element == 7 ? "1" : "";
    if (element == 8)
        return acid == "serine" || acid == "threonine" || acid == "tyrosine" || acid == "homoserine" ? "<i>O</i>" : "";
    if (element == 16)
        return acid == "cysteine" || acid == "homocysteine" ? "<i>S</i>" : "";
    if (element != 7)
        return {};
    int nitrogens = 0;
    for (int a = core.NextMem(-1); a >= 0; a = core.NextMem(a))
        nitrogens += ElementOf(mol, a) == 7 ? 1 : 0;
    if (nitrogens == 1)
        return "<i>N</i>";
    if (acid != "lysine" && acid != "asparagine" && acid != "glutamine")
        return {};
    // The carbon the nitrogen is on, numbered from the carboxy carbon.
    int carbon = -1;
    for (int k = 0; k < vrNatch(mol, site); ++k)
        if (const int x = vrAatch(mol, site, k); core.IsMem(x) && ElementOf(mol, x) == 6)
            carbon = carbon < 0 ? x : -2;
    if (carbon < 0)
        return {};
    std::vector<int> path;
    const_cast<vrMolecule&>(mol).GetAdjInfo()->FindPath_AA(acidCarbon, carbon, path, nullptr);
    if (path.empty())
        return {};
    return "<i>N</i><sup>" + std::to_string(path.size()) + "</sup>";
}

}  // namespace

namespace {

// Substituted amino acids take their retained names as whole molecules and as a peptide's
// residues; the copies other roads name keep the systematic names those roads edit.
bool SubstitutedAminoAcidsAt(int depth)
{
    return !g_substitutedAminoAcidCopy && (depth == 1 || depth == g_residueCopyDepth || depth == g_componentDepth);
}

}  // namespace

bool SNSubstitutedAminoAcidsInCopies() { return SubstitutedAminoAcidsAt(SNDrawnNamingDepth() + 1); }

bool SNNamingSaltComponent() { return g_componentDepth >= 0 && SNDrawnNamingDepth() == g_componentDepth; }

bool SNNameSubstitutedAminoAcid(const vrMolecule& mol, std::string& name)
{
    const SNConfig& options = Options();
    // Acyl and amido words read the acid copy's prefixes from its systematic name.
    if (!SubstitutedAminoAcidsAt(SNDrawnNamingDepth()) || SNAcylWordDepth() > 0 || SNCarboxyAcylInPrefix() > 0 ||
        !options.useTrivialNames || !options.useGlobalTrivialNames || mol.GetNA() == 0 ||
        mol.GetAdjInfo()->GetFragInfo()->GetNumFrags() != 1)
        return false;
    int end = -1;
    const int acidCarbon = AlphaAminoAcidCarbon(mol, end);
    // Uncharged but for the carboxylate's oxygen; as a salt's component, an alpha ester's other
    // carboxylate ("sodium 1-methyl <i>L</i>-glutamate").
    const bool component = SNDrawnNamingDepth() == g_componentDepth;
    int otherAnion = -1;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (mol.GetAtom(a)->GetMassNumber() != 0)
            return false;
        if (ChargeOf(mol, a) == 0 || a == end)
            continue;
        if (!component || otherAnion >= 0 || end < 0 || ElementOf(mol, a) != 8 || ChargeOf(mol, a) != -1 ||
            HeavyNeighbourCount(mol, a) != 1 || ElementOf(mol, end) != 8 || HeavyNeighbourCount(mol, end) != 2)
            return false;
        bool carboxylate = false;
        for (int k = 0; k < vrNatch(mol, a); ++k)
            carboxylate = carboxylate || IsAcidFunctionCarbon(mol, vrAatch(mol, a, k));
        if (!carboxylate)
            return false;
        otherAnion = a;
    }
    const bool anion = end >= 0 && ChargeOf(mol, end) != 0;
    // Peptides are named residue by residue; the amino acid's own amide is its word's
    // ("<i>N</i>-acetyl-<i>L</i>-alaninamide").
    if (acidCarbon < 0 || !FindPeptideBonds(mol, false).empty())
        return false;

    // The amino acid's atoms, from its carboxy carbon; what a heteroatom carries away from them
    // is a group of the amino acid.
    vrSet core = vrMakeSet(acidCarbon);
    std::vector<AminoAcidGroup> groups;
    std::vector<int> stack{acidCarbon};
    while (!stack.empty()) {
        const int a = stack.back();
        stack.pop_back();
        const int element = ElementOf(mol, a);
        const bool site = a != acidCarbon && a != end && (element == 7 || element == 8 || element == 16);
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            if (core.IsMem(x) || ElementOf(mol, x) == 1)
                continue;
            if (site) {
                const vrSet branch = ReachWithout(mol, x, vrMakeSet(vrBatch(mol, a, k)));
                if (!branch.IsMem(acidCarbon)) {
                    // A hypohalite's halogen is no O-prefix of the acid: "(iodooxy)" names it.
                    const int head = ElementOf(mol, x);
                    if (groups.size() >= 4 || (element == 8 && (head == 9 || head == 17 || head == 35 || head == 53)))
                        return false;
                    groups.push_back({a, x, vrBatch(mol, a, k), branch});
                    continue;
                }
            }
            core.SetMem(x);
            stack.push_back(x);
        }
    }
    const struct CopyGuard {
        CopyGuard() { g_substitutedAminoAcidCopy = true; }
        ~CopyGuard() { g_substitutedAminoAcidCopy = false; }
    } guard;
    // A half ester of aspartic or glutamic acid names its ester group with the locant of its
    // carboxy group and the other one's hydrogen ("4-methyl hydrogen <i>L</i>-aspartate"): the
    // group on the alpha carboxy group's oxygen, or on the side chain's.
    AminoAcidGroup ester;
    std::string esterWords, marker, acid;
    bool named = !groups.empty() && NameAminoAcidCore(mol, core, anion, esterWords, marker, acid);
    // As a salt's component its anion is named after the ester group ("sodium 4-methyl
    // <i>L</i>-aspartate"); alone the anion's word would be read as the half ester's.
    bool esterAnion = !named && anion && component &&
        NameAminoAcidCore(mol, core, false, esterWords, marker, acid, end) && esterWords.empty() &&
        (acid == "aspartic acid" || acid == "glutamic acid");
    named = named || esterAnion;
    if (otherAnion >= 0 && named)
        return false;
    esterAnion = esterAnion || otherAnion >= 0;
    if (!named && !anion && ElementOf(mol, end) == 8 && HeavyNeighbourCount(mol, end) == 2)
        for (int k = 0; k < vrNatch(mol, end); ++k) {
            const int x = vrAatch(mol, end, k);
            if (x == acidCarbon || ElementOf(mol, x) == 1)
                continue;
            const vrSet branch = ReachWithout(mol, x, vrMakeSet(vrBatch(mol, end, k)));
            if (branch.IsMem(acidCarbon))
                break;
            named = NameAminoAcidCore(mol, core - branch, false, esterWords, marker, acid, otherAnion) &&
                esterWords.empty() && (acid == "aspartic acid" || acid == "glutamic acid");
            if (named) {
                ester = {end, x, vrBatch(mol, end, k), branch};
                core -= branch;
            }
        }
    if (!named)
        return false;
    if (ester.site < 0 && (acid == "aspartic acid" || acid == "glutamic acid"))
        for (size_t i = 0; i < groups.size(); ++i) {
            const int site = groups[i].site;
            if (ElementOf(mol, site) != 8 || HeavyNeighbourCount(mol, site) != 2)
                continue;
            int carbon = -1;
            for (int k = 0; k < vrNatch(mol, site); ++k)
                if (const int x = vrAatch(mol, site, k); x != groups[i].start && ElementOf(mol, x) != 1)
                    carbon = x;
            if (carbon < 0 || carbon == acidCarbon || !core.IsMem(carbon) || !IsAcidFunctionCarbon(mol, carbon))
                continue;
            ester = groups[i];
            groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    if (groups.empty() && ester.site < 0)
        return false;
    // A group the retained name holds stays in it (methionine is the S-methyl of homocysteine).
    for (size_t i = 0; i < groups.size();) {
        std::string keptEster, keptMarker, keptAcid;
        if (NameAminoAcidCore(mol, core + groups[i].atoms, anion, keptEster, keptMarker, keptAcid)) {
            core += groups[i].atoms;
            esterWords = keptEster;
            marker = keptMarker;
            acid = keptAcid;
            groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if ((groups.empty() && ester.site < 0) || (esterAnion && ester.site < 0))
        return false;

    // A group attached through a phosphorus atom without an oxo group has no prefix of its own
    // here ("a nitrogen on phosphorus here"); a phosphono group has. An amidine carbon's group is
    // the amino prefix's carbamimidoyl word.
    for (const AminoAcidGroup& group : groups) {
        for (int k = 0; k < vrNatch(mol, group.start); ++k)
            if (ElementOf(mol, group.start) == 6 && ElementOf(mol, vrAatch(mol, group.start, k)) == 7 &&
                SNBondOrder(mol, vrBatch(mol, group.start, k)) == 2)
                return false;
        if (ElementOf(mol, group.start) == 15) {
            bool oxo = false;
            for (int k = 0; k < vrNatch(mol, group.start); ++k)
                oxo = oxo ||
                    (ElementOf(mol, vrAatch(mol, group.start, k)) == 8 &&
                     SNBondOrder(mol, vrBatch(mol, group.start, k)) == 2);
            if (!oxo)
                return false;
        }
    }
    // A group holding a carbonyl, thiocarbonyl, imine or nitrile carbon of its own (beyond the
    // acyl carbon it is attached by) may hold a group that outranks the amino acid, or stand for
    // one in a copy another road names: such molecules are left to the general assembly.
    for (const AminoAcidGroup& group : groups)
        for (int a = group.atoms.NextMem(-1); a >= 0; a = group.atoms.NextMem(a)) {
            if (a == group.start || ElementOf(mol, a) != 6)
                continue;
            for (int k = 0; k < vrNatch(mol, a); ++k)
                if (SNBondOrder(mol, vrBatch(mol, a, k)) >= 2 && ElementOf(mol, vrAatch(mol, a, k)) != 6 &&
                    !vrIsAtomDeloc(mol, a))
                    return false;
        }
    // Each group's prefix, cited at its heteroatom's locant; alike groups are counted. A
    // substituent's word cites no descriptors: groups with stereo elements are left to the
    // general assembly.
    {
        SNNamedObject root(mol, &mol, nullptr);
        vrStereoCIP& cip = root.GetOrigCIP();
        std::vector<AminoAcidGroup> checked = groups;
        if (ester.site >= 0)
            checked.push_back(ester);
        for (const AminoAcidGroup& group : checked) {
            for (int a = group.atoms.NextMem(-1); a >= 0; a = group.atoms.NextMem(a))
                if (const vrCIPAtomType code = cip.GetAtomStereo(a, true);
                    code >= vrCIPAtomTypes::R && code <= vrCIPAtomTypes::s)
                    return false;
            for (int b = 0; b < mol.GetNB(); ++b)
                if (const vrBond* bond = mol.GetBond(b);
                    group.atoms.IsMem(bond->GetAtom1()) && group.atoms.IsMem(bond->GetAtom2()))
                    if (const vrCIPBondType code = cip.GetBondStereo(b, true);
                        code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z)
                        return false;
        }
    }
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> cited;
    for (const AminoAcidGroup& group : groups) {
        const std::string locant =
            AminoAcidGroupLocant(mol, core - vrMakeSet(end), acidCarbon, AcidOfWord(acid), group.site);
        if (locant.empty() || SNBondOrder(mol, group.bond) != 1)
            return false;
        // An acyl group's retained word ("acetyl"), else the group's substituent name.
        std::string word;
        const bool acyl = ElementOf(mol, group.start) == 6 && !vrIsAtomInRing(mol, group.start) &&
            HasOneOxo(mol, group.start) && ElementOf(mol, group.site) == 7;
        if (!(acyl && AcylPrefixWord(mol, group.start, group.site, word)) &&
            !GroupPrefixWord(mol, group.start, group.site, group.bond, word))
            return false;
        if (CitesDescriptors(word))
            return false;
        cited[{SNLettersOfCompoundPrefix(word), word}].push_back(locant);
    }
    std::string prefixes;
    for (auto& [key, locants] : cited) {
        std::sort(locants.begin(), locants.end());
        std::string text;
        for (const std::string& locant : locants)
            text += (text.empty() ? "" : ",") + locant;
        const int count = static_cast<int>(locants.size());
        const std::string& word = key.second;
        const std::string multiplier = count == 1 ? std::string()
            : word.front() == '('                 ? GetKisMultiplicityPrefix(count)
                                  : GetMultiplicityPrefix(count, false) + (word.rfind("<i>", 0) == 0 ? "-" : "");
        prefixes += (prefixes.empty() ? "" : "-") + text + "-" + multiplier + word;
    }
    if (ester.site >= 0) {
        // A plain group word: letters, or a <i>tert</i>- or <i>sec</i>- word; an acyl group
        // there would make an anhydride.
        std::string word;
        for (int k = 0; k < vrNatch(mol, ester.start); ++k)
            if (SNBondOrder(mol, vrBatch(mol, ester.start, k)) >= 2 &&
                ElementOf(mol, vrAatch(mol, ester.start, k)) != 6 && !vrIsAtomDeloc(mol, ester.start))
                return false;
        if (ElementOf(mol, ester.start) != 6 || !GroupPrefixWord(mol, ester.start, ester.site, ester.bond, word))
            return false;
        if (word.front() == '(' && word.back() == ')')
            word = word.substr(1, word.size() - 2);
        std::string letters = word;
        for (const char* italic : {"<i>tert</i>-", "<i>sec</i>-"})
            if (letters.rfind(italic, 0) == 0)
                letters.erase(0, std::strlen(italic));
        if (letters.empty() || !std::all_of(letters.begin(), letters.end(), [](char c) {
                return std::islower(static_cast<unsigned char>(c));
            }))
            return false;
        const bool aspartic = acid == "aspartic acid";
        esterWords = (ester.site == end ? "1"
                          : aspartic    ? "4"
                                        : "5") +
            ("-" + word) + (esterAnion ? " " : " hydrogen ");
        acid = aspartic ? "aspartate" : "glutamate";
    }
    name = esterWords + prefixes + (marker.empty() || prefixes.empty() ? "" : "-") + marker + acid;
    return true;
}

bool SNNamedObject::NameAsAminoAcidSubstituent()
{
    // Either the substituent is named here whole, or it is left as it was.
    std::unique_ptr<SNParentHydride> chainBefore = std::move(m_baseChain);
    const std::string baseBefore = m_baseName;
    const vrSet ignoredBefore = m_ignoredStereoAtoms;
    const bool prefixReadyBefore = m_prefixReady;
    // The residue's own molecules are no molecules of the run: a probe of parent choices is not
    // told of them.
    struct ProbeAside {
        BaseChainProbe before = InstallBaseChainProbe(nullptr);
        ~ProbeAside() { InstallBaseChainProbe(std::move(before)); }
    } probeAside;
    bool named = false;
    try {
        named = NameAminoAcidResidueByRetainedName();
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
    }
    if (named)
        return true;
    m_baseChain = std::move(chainBefore);
    m_baseName = baseBefore;
    m_ignoredStereoAtoms = ignoredBefore;
    m_prefixReady = prefixReadyBefore;
    m_fullName.clear();
    return false;
}

bool SNNamedObject::NameAminoAcidResidueByRetainedName()
{
    const vrMolecule& mol = m_ownMolecule;
    const vrSet& attachments = GetAttachmentAtoms();
    const int first = attachments.NextMem(-1);
    if (first < 0)
        return false;

    // The residue named as a molecule of its own: its retained name and its amino-acid group.
    SNNamedObject residue(mol, &GetOrigMolecule(), nullptr);
    const std::string residueName = residue.GetBaseName("-", "-");
    const SNParentHydride& residueChain = residue.GetParentBaseChain();
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(residueChain.GetPrincipalGroup());
    if (residueName.empty() || !group || !group->IsAminoAcid(residue))
        return false;
    const molecularBaseType kind = group->GetBaseType();
    if (kind == baseTypeCarboxylicAcidAnion || kind == baseTypeCarboxylicEster || kind == baseTypeCarboxylicNitrile)
        return false;
    const SNFunctionalGroupMatches& matches = group->GetFunctionalMatches();
    const vrSet members = group->GetMemberAtoms();

    // Aspartic and glutamic acid joined through the side chain's carbonyl carbon.
    bool sideChainAcid = residueName.find("aspart") != std::string::npos ||
        (residueName.find("glutam") != std::string::npos && residueName.find("glutamin") == std::string::npos);
    bool carbonAttached = false;
    for (int a = attachments.NextMem(-1); a >= 0; a = attachments.NextMem(a))
        carbonAttached = carbonAttached || ElementOf(mol, a) == 6;
    if (sideChainAcid && carbonAttached && !attachments.Intersects(members)) {
        sideChainAcid = false;
        if (vrNatch(mol, first) == 2) {
            int other = -1, others = 0;
            for (int k = 0; k < 2; ++k)
                if (ElementOf(mol, vrAatch(mol, first, k)) != 6) {
                    other = k;
                    ++others;
                }
            // The side chain's C=O, the one neighbour of the attachment that is not carbon.
            sideChainAcid = others == 1 && ElementOf(mol, vrAatch(mol, first, other)) == 8 &&
                SNBondOrder(mol, vrBatch(mol, first, other)) == 2;
        }
    }
    vrSet groupAtoms = members;
    for (const SNFunctionalGroupMatch& match : matches)
        if (match.centralAtom >= 0)
            groupAtoms.SetMem(match.centralAtom);
    groupAtoms += members;
    const bool atGroup = attachments.Intersects(groupAtoms);
    const vrSet& residueAtoms = residueChain.GetChainAtoms();
    if (!((carbonAttached && (atGroup || sideChainAcid)) ||
          (!carbonAttached && !atGroup && attachments.Intersects(residueAtoms) && kind != baseTypeAldehyde)))
        return false;

    // The residue's configuration marker: what its stereo markers put in front of its name.
    // The assembly keeps the markers apart from the base name: an amino acid's are its L, D or
    // DL configuration word. Any other descriptors leave the residue to its acyl word.
    std::string stereoPrefix;
    const std::string markers = residue.GetStereoMarkers();
    const std::string configured = residue.GetBaseName("-", "-");
    if (const size_t p = configured.find(residueName); configured != residueName && p != std::string::npos && p > 0) {
        stereoPrefix = configured.substr(0, p);
    } else if (!markers.empty()) {
        std::string marker, word;
        if (!SplitAminoAcidName(markers + residueName, marker, word) || marker != markers)
            return false;
        stereoPrefix = markers;
    }
    // A copy of a substituent's atoms need not carry the configuration of the centre beside its
    // attachment: an open centre is left to the acyl word, named on the molecule's own atoms.
    if (stereoPrefix.find("DL") != std::string::npos)
        return false;
    if (!stereoPrefix.empty())
        m_ignoredStereoAtoms += residue.GetIgnoredStereoAtoms();

    // The residue's chain and amino-acid group become this substituent's, numbered as the
    // residue's first numbering.
    m_baseChain = std::make_unique<SNParentHydride>(this);
    m_baseChain->AddAtomsForTrivialName(residueAtoms);
    auto* ownGroup = new SNFunctionalGroup(kind, matches);
    m_baseChain->AddPrincipalGroup(ownGroup);
    const SNNumberingChoices& choices = residueChain.GetNumberingChoices();
    if (!choices.empty())
        m_baseChain->SetFixedLocants(SNFixedSpecialLocants(choices.front().GetAtomLocants(), nullptr, nullptr));
    m_baseName = stereoPrefix + ownGroup->GetName(*this, nullptr);

    // A residue on its single amino nitrogen, no amide: the group's word is the whole name.
    vrSet residueNitrogens;
    for (int a = residueAtoms.NextMem(-1); a >= 0; a = residueAtoms.NextMem(a))
        if (ElementOf(mol, a) == 7)
            residueNitrogens.SetMem(a);
    const bool nTerminal =
        residueNitrogens.Count() == 1 && residueNitrogens.IsMem(first) && kind != baseTypeCarboxylicAmide;
    if (!nTerminal && !LocateAminoAcidAttachment(residue, *ownGroup, residueAtoms + members, sideChainAcid))
        return false;
    // The configuration word states the residue's centres: no other word cites them.
    if (!stereoPrefix.empty())
        CiteResidueStereo(residueAtoms + members);
    m_fullName = m_baseName;
    m_baseAtoms = m_baseChain->GetChainAtoms();
    m_initialized = m_trivialName = true;
    return true;
}

bool SNNamedObject::LocateAminoAcidAttachment(const SNNamedObject& residue, SNFunctionalGroup& ownGroup,
                                              const vrSet& core, bool sideChainAcid)
{
    const vrMolecule& mol = m_ownMolecule;
    const int first = GetAttachmentAtoms().NextMem(-1);
    const vrSet coreBonds = vrJoiningBonds(mol, core);
    std::vector<int> oldToNew, oldToNewBonds, newToOld, newToOldBonds;
    vrMolecule located(mol, core, &coreBonds, &oldToNew, &oldToNewBonds, &newToOld, &newToOldBonds);
    auto bondCode = [](int order) {
        return order == 3 ? vrBondCodes::Triple : order == 2 ? vrBondCodes::Double : vrBondCodes::Single;
    };
    // A carbon on the attachment atom stands for the parent; one on every other atom bonded into
    // the residue from outside stands for that side chain.
    struct Added {
        int carbon = -1;
        int bond = -1;
        int oldAtom = -1;
        int oldBond = -1;
    };
    std::vector<Added> added;
    auto addCarbon = [&](int coreAtom, int order, int oldAtom, int oldBond) {
        Added entry{located.AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0)), -1, oldAtom, oldBond};
        entry.bond = located.AddBond(
            vrMolecule::MakeBond(oldToNew[static_cast<size_t>(coreAtom)], entry.carbon, bondCode(order)));
        newToOld.push_back(oldAtom);
        newToOldBonds.push_back(oldBond);
        added.push_back(entry);
    };
    addCarbon(first, 1, -1, -1);
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (core.IsMem(a))
            continue;
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (const int c = vrAatch(mol, a, k); core.IsMem(c)) {
                addCarbon(c, SNBondOrder(mol, vrBatch(mol, a, k)), a, vrBatch(mol, a, k));
                break;
            }
    }
    located.Modified();
    vrSet kept;
    if (located.GetNA() > 0)
        kept.FillRange(0, located.GetNA() - 1);
    for (const Added& entry : added)
        kept.SetMem(entry.carbon, false);
    SNNamedObject within(located, nullptr, nullptr);
    within.GetBaseName("-", "-");
    std::vector<std::unique_ptr<SNParentSubstituent>> owned;
    std::vector<SNNamedObjectSubstituent*> atAttachment, sideChains;
    for (const Added& entry : added) {
        SNParentSubstituent* built = entry.oldAtom < 0
            ? SNParentHydride::BuildSubstituentFromAtom(&within, entry.carbon, kept, entry.bond)
            : SNParentHydride::BuildSubstituentFromAtom(this, entry.oldAtom, core, entry.oldBond);
        owned.emplace_back(built);
        if (auto* named = dynamic_cast<SNNamedObjectSubstituent*>(built))
            (entry.oldAtom < 0 ? atAttachment : sideChains).push_back(named);
    }
    const auto* withinGroup = dynamic_cast<const SNFunctionalGroup*>(within.GetParentBaseChain().GetPrincipalGroup());
    if (!withinGroup)
        return false;
    std::string locant = withinGroup->GetLocant(within, atAttachment, false);
    const std::string multiplier = GetMultiplicityPrefix(GetParentAttachmentAtoms().Count(), false);
    if (sideChainAcid) {
        m_prefixReady = true;
        locant = ownGroup.GetLocant(*this, sideChains, false);
        m_baseName += "-" + locant + "-" + multiplier + "yl";
    } else if (!locant.empty()) {
        if (ElementOf(mol, first) == 7 && residue.GetParentBaseChain().GetChainAtoms().IsMem(first)) {
            m_baseName = locant + "-" + m_baseName;
        } else {
            if (!m_baseName.empty() && std::strchr("aeiouyAEIOUY", m_baseName.back()))
                m_baseName.pop_back();
            m_baseName += "-" + locant + "-" + multiplier + "yl";
        }
    }
    return true;
}

std::string SNAminoAcidSubstituentWord(const SNNamedObjectSubstituent& group)
{
    if (!group.MightPossiblyBeAminoAcidSubstituent())
        return {};
    const std::string word = [&group]() -> std::string {
        // Named on a copy of the substituent: the group form that asks keeps its own state.
        SNNamedObjectSubstituent copy(group.GetParent(), group.GetMolecule(), group.GetAttachmentAtoms(),
                                      group.GetParentAttachmentAtoms(), group.GetMoleculeToSubAtoms(),
                                      group.GetMoleculeToSubBonds(), group.GetSubToMoleculeAtoms(),
                                      group.GetSubToMoleculeBonds());
        if (!copy.NameAsAminoAcidSubstituent())
            return {};
        // A word the reader takes back as a residue's: its configuration marker and an acyl word
        // ("<i>L</i>-alanyl", "glycyl", "<i>L</i>-<font>b</font>-aspartyl"). A residue whose
        // attachment the word would locate by a locant of its own is left to its acyl word.
        std::string found = copy.GetStructureName(), marker, stem;
        const bool residueWord = SplitAminoAcidName(found, marker, stem) &&
            (std::any_of(AcylWords().begin(), AcylWords().end(),
                         [&stem](const auto& entry) { return entry.second == stem; }) ||
             stem == DicarboxylicResidueWord("aspartic acid", 0) ||
             stem == DicarboxylicResidueWord("aspartic acid", 1) ||
             stem == DicarboxylicResidueWord("glutamic acid", 0) ||
             stem == DicarboxylicResidueWord("glutamic acid", 2)) &&
            marker.empty() == (stem == "glycyl");
        return residueWord ? found : std::string();
    }();
    return LeavesLoneElementToFlatRoad(ResidueOutermost(group), word) ? std::string() : word;
}
