// The stereo descriptors cited in front of a name: "(2<i>R</i>,3<i>S</i>)-", "(<i>E</i>)-". One
// descriptor and no further potential stereo element is cited without a locant; otherwise every
// descriptor takes the locant of its atom (a bond: the lower of its atoms' locants). A lone
// stereo element of the molecule is cited in front of the whole name wherever it lies
// ("(<i>S</i>)-4-(1-hydroxyethyl)benzoic acid"). With two or more, each substituent cites the
// descriptors of its own chain in front of its own name, enclosed with it
// ("1-[(<i>S</i>)-butan-2-yl]-2-[(<i>S</i>)-2-methylbutyl]benzene"), and the parent those of
// its own atoms. An amino acid with a retained name writes its alpha carbon D or L instead
// ("<i>L</i>-alanine").

#include "sn_exception.h"
#include "sn_fgSyntax.h"
#include "sn_functionalGroups.h"
#include "sn_ions.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structname.h"
#include "sn_structutils.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrAtomCodes.h"
#include "vrCommonStereoAnalysis.h"
#include "vrFragInfo.h"
#include "vrGraphicalStereo.h"
#include "vrRingInfo.h"
#include "vrStereo.h"
#include "vrStereoUtilities.h"
#include "vrSymmetry.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// What stopped a name: the descriptor the word that holds its centre or double bond cannot cite.
const char* const kStereoNotInPrefixCopy = "a stereo descriptor that the copy named for a prefix does not keep";
const char* const kStereoCentreCitedByNoWord = "a stereo centre that no word of the name cites";
const char* const kStereoBondCitedByNoWord = "a double bond's E or Z that no word of the name cites";
const char* const kStereoOfAminoAcid = "an amino acid's configuration with these stereo elements";
const char* const kStereoWithoutLocant = "a stereo descriptor whose atom has no locant in its word";
// The name reader ranks a double bond's ends by the configuration of their sides' centres (the
// alkylidene or imine of a meso ring ketone) only where its letter stands at its locant.
const char* const kStereoBondRankedByConfiguration =
    "a double bond's E or Z ranked only by the configuration of an end's two alike sides";
// A configured centre that is stereogenic (inverting it makes another stereoisomer) while the
// CIP rules give it no descriptor: in some cyclitols (a cyclopentanepentol's C4 and C5, a
// cyclohexanehexol's C4 beside an open C1) the two ring arms differ only in ways the rules do
// not rank. A name without it names the mixture of both epimers.
const char* const kStereoCentreWithoutDescriptor = "a stereo centre to which the CIP rules give no descriptor";

bool IsDescriptor(vrCIPAtomType code) { return code >= vrCIPAtomTypes::R && code <= vrCIPAtomTypes::s; }
bool IsPotential(vrCIPAtomType code)
{
    return code == vrCIPAtomTypes::UnspecifiedEven || code == vrCIPAtomTypes::UnspecifiedOdd;
}

// A carbon of three bonds and a double one (a ring fusion atom of an aromatic system) is no
// centre, whatever the perception reports for the drawing's Kekule form: it calls for no locants.
bool TrigonalCarbonOfMarkers(const vrMolecule& mol, int atom)
{
    return mol.GetAtom(atom)->GetElement() == 6 && vrNatch(mol, atom) + vrNumImplicitHydrogens(mol, atom) == 3;
}

const SNNamedObject& Outermost(const SNNamedObject& named)
{
    const SNNamedObject* object = &named;
    while (object->GetParent() && object->GetParent() != object)
        object = object->GetParent();
    return *object;
}

// A double bond from a parent atom to a substituent's ylidene atom: the substituent's own
// molecule does not hold the parent's end, so the parent cites it at its own atom's locant
// ("(2E)-2-((2E)-but-2-en-1-ylidene)...").
bool YlideneBondOfParent(const vrMolecule& mol, const vrSet& located, int bond)
{
    const vrBond* b = mol.GetBond(bond);
    return located.IsMem(b->GetAtom1()) != located.IsMem(b->GetAtom2());
}

// A copy with every centre's configuration open and every double bond's kept: each configured
// centre takes a stored unspecified code, which outranks whatever the drawing shows (wedges, a
// ring drawn bent, coordinates in depth).
std::unique_ptr<vrMolecule> WithoutCentreStereo(const vrMolecule& mol)
{
    auto open = std::make_unique<vrMolecule>(mol);
    const vrStereo* stereo = mol.GetStereo();
    for (int a = 0; a < open->GetNA(); ++a) {
        const vrStereoCode code = stereo ? stereo->Atoms().GetCode(a) : vrStereoCodes::Incapable;
        const bool configured = code == vrStereoCodes::P1 || code == vrStereoCodes::P2;
        open->GetAtom(a)->GetFlags().SetStereoNG(configured ? vrStereoCodesNG::Unspecified : 0);
    }
    for (int b = 0; b < open->GetNB(); ++b)
        if (SNBondOrder(*open, b) != 2) {
            open->GetBond(b)->GetFlags().SetStereoNG(0);
            open->GetBond(b)->SetGStereo(vrGStereo::NoStereo);
        }
    open->Modified();
    return open;
}

}  // namespace

// An atom or bond of a substituent in the outermost object's numbers; -1 when it has none.
int SNOutermostNumber(const SNNamedObject& named, int number, bool bond)
{
    const SNNamedObject* object = &named;
    while (number >= 0 && object->IsSubstituent()) {
        const auto* substituent = dynamic_cast<const SNNamedObjectSubstituent*>(object);
        if (!substituent)
            return -1;
        const std::vector<int>& map =
            bond ? substituent->GetSubToMoleculeBonds() : substituent->GetSubToMoleculeAtoms();
        number = static_cast<size_t>(number) < map.size() ? map[static_cast<size_t>(number)] : -1;
        object = object->GetParent();
    }
    return number;
}

bool SNBondTakesDescriptor(const vrMolecule& mol, int bond)
{
    // A double bond in a ring of up to seven atoms can only be cis: no descriptor.
    const vrRingInfo* rings = vrGetRingInfo(mol);
    for (int r = 0; r < rings->GetNumRings(); ++r)
        if (rings->GetRing(r).bonds.IsMem(bond) && rings->GetRing(r).Size() <= 7)
            return false;
    return true;
}

bool SNHasStereoDescriptors(SNNamedObject& named)
{
    const vrMolecule& mol = named.GetMolecule();
    // Without a drawn configuration there is no descriptor: the calculation waits for a question
    // that needs it.
    if (vrStereoCIP::GivesNoDescriptors(mol))
        return false;
    vrStereoCIP& cip = named.GetOrigCIP();
    for (int a = 0; a < mol.GetNA(); ++a)
        if (IsDescriptor(cip.GetAtomStereo(a, true)))
            return true;
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        if ((code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) && SNBondTakesDescriptor(mol, b))
            return true;
    }
    return false;
}

vrCIPAtomType SNOutermostAtomStereo(const SNNamedObject& parent, int atom)
{
    const int orig = SNOutermostNumber(parent, atom, false);
    return orig >= 0 ? Outermost(parent).GetOrigCIP().GetAtomStereo(orig, true) : vrCIPAtomTypes::None;
}

void SNRecordCitedStereoAtom(const SNNamedObject& parent, int atom)
{
    const SNNamedObject& outermost = Outermost(parent);
    if (const int orig = SNOutermostNumber(parent, atom, false); orig >= 0)
        outermost.m_citedStereoAtoms.SetMem(orig);
}

void SNCitePrefixCopyStereo(const SNNamedObject& parent, const vrSet& atoms, const vrMolecule& copy,
                            const std::vector<int>& parentToCopy, int restated)
{
    const SNNamedObject& outermost = Outermost(parent);
    vrStereoCIP& cip = outermost.GetOrigCIP();
    SNNamedObject copyRoot(copy, &copy, nullptr);
    // The copy's descriptors are compared with the molecule's here, so a guard may let them be
    // computed.
    vrStereoCIP& copyCIP = [&]() -> vrStereoCIP& {
        const SNStereoCopies free(nullptr);
        return copyRoot.GetOrigCIP();
    }();
    const bool embedded = SNEmbedsStereo(outermost);
    auto mapped = [&](int atom) {
        return atom >= 0 && static_cast<size_t>(atom) < parentToCopy.size() ? parentToCopy[static_cast<size_t>(atom)]
                                                                            : -1;
    };
    const vrMolecule& parentMol = parent.GetMolecule();
    vrSet cited;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int c = mapped(a), orig = SNOutermostNumber(parent, a, false);
        const vrCIPAtomType own = c >= 0 ? copyCIP.GetAtomStereo(c, true) : vrCIPAtomTypes::None;
        const vrCIPAtomType whole = orig >= 0 ? cip.GetAtomStereo(orig, true) : vrCIPAtomTypes::None;
        if (!IsDescriptor(own) && !IsDescriptor(whole))
            continue;
        if (!embedded || (own != whole && a != restated) || orig < 0)
            ThrowSNUnsupported(kStereoNotInPrefixCopy);
        cited.SetMem(orig);
    }
    // Double bonds within the word: the copy's descriptors must be the molecule's too.
    for (int b = 0; b < parentMol.GetNB(); ++b) {
        const vrBond* bond = parentMol.GetBond(b);
        if (!atoms.IsMem(bond->GetAtom1()) || !atoms.IsMem(bond->GetAtom2()))
            continue;
        const int from = mapped(bond->GetAtom1()), to = mapped(bond->GetAtom2());
        const int cb = from >= 0 && to >= 0 ? SNFindBond(copy, from, to) : -1;
        const int orig = SNOutermostNumber(parent, b, true);
        const bool own = cb >= 0 && SNBondTakesDescriptor(copy, cb) &&
            (copyCIP.GetBondStereo(cb, true) == vrCIPBondTypes::E ||
             copyCIP.GetBondStereo(cb, true) == vrCIPBondTypes::Z);
        const bool whole = orig >= 0 && SNBondTakesDescriptor(outermost.GetMolecule(), orig) &&
            (cip.GetBondStereo(orig, true) == vrCIPBondTypes::E || cip.GetBondStereo(orig, true) == vrCIPBondTypes::Z);
        if (!own && !whole)
            continue;
        if (!embedded || !own || !whole || copyCIP.GetBondStereo(cb, true) != cip.GetBondStereo(orig, true))
            ThrowSNUnsupported(kStereoNotInPrefixCopy);
        outermost.m_citedStereoBonds.SetMem(orig);
    }
    outermost.m_citedStereoAtoms += cited;
}

namespace {

// The one centre and the one double bond of a molecule whose stereo elements need no locants,
// each with its descriptor (-1 and empty where there is none); false where the molecule has
// several of a kind, one left undrawn, or none drawn.
struct SNLoneStereoElements {
    int atom = -1, bond = -1;
    std::string atomText, bondText;
};

bool FindLoneStereoElements(const vrMolecule& mol, SNLoneStereoElements& lone)
{
    SNNamedObject root(mol, &mol, nullptr);
    vrStereoCIP& cip = root.GetOrigCIP();
    int atoms = 0, bonds = 0, drawnAtoms = 0, drawnBonds = 0;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrCIPAtomType code = cip.GetAtomStereo(a, true);
        atoms += IsPotential(code) || IsDescriptor(code);
        drawnAtoms += IsDescriptor(code);
        // A lone pseudo-asymmetric centre cannot be: its r or s needs a partner element.
        if (code == vrCIPAtomTypes::R || code == vrCIPAtomTypes::S) {
            lone.atom = a;
            lone.atomText = GetAtomStereoString(code);
        }
    }
    for (int b = 0; b < mol.GetNB(); ++b) {
        if (!SNBondTakesDescriptor(mol, b))
            continue;
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        if (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) {
            ++bonds;
            ++drawnBonds;
            lone.bond = b;
            lone.bondText = GetBondStereoString(code);
        } else if (code == vrCIPBondTypes::UnspecifiedCrossed || code == vrCIPBondTypes::UnspecifiedCorresponding)
            ++bonds;
    }
    // A lone centre and a lone double bond are counted apart: an R or S can only be the one
    // centre's, an E or Z only the one double bond's, whatever the other kind leaves undrawn
    // ("(R)-1-(acetyloxy)propan-2-yl pent-2-enoate").
    const bool loneAtom = atoms == 1 && !lone.atomText.empty();
    const bool loneBond = bonds == 1 && !lone.bondText.empty();
    return drawnAtoms + drawnBonds > 0 && (drawnAtoms == 0 || loneAtom) && (drawnBonds == 0 || loneBond);
}

std::string LoneMarkerText(const std::string& atomText, const std::string& bondText)
{
    if (atomText.empty() && bondText.empty())
        return {};
    return "(" + atomText + (atomText.empty() || bondText.empty() ? "" : ",") + bondText + ")-";
}

// An acid's atom that an ester's chalcogen may stand on: one outside aromatic rings with a double
// bond to O, S, Se, Te or N (a carbonyl, imidothioate or hydrazonothioate carbon, a phosphoryl
// phosphorus, a sulfonyl sulfur).
bool IsAcidCentre(const vrMolecule& mol, int atom)
{
    if (vrIsAtomDeloc(mol, atom))
        return false;
    for (int k = 0; k < vrNatch(mol, atom); ++k) {
        const int element = mol.GetAtom(vrAatch(mol, atom, k))->GetElement();
        if (SNBondOrder(mol, vrBatch(mol, atom, k)) == 2 && (IsChalcogenElement(element) || element == 7))
            return true;
    }
    return false;
}

// The atoms an ester's words in front can stand for: every group on a chalcogen that parts it
// from an acid's atom, as far as the next such chalcogen, with its own. A group that holds the
// acid's atom of another ester goes to `nested`: it is a word that cites an ester of its own
// ("2-((propoxycarbonyl)amino)butyl"), or the acid seen from an acyloxy prefix's oxygen, which
// the structure alone does not tell apart.
vrSet EsterGroupAtoms(const vrMolecule& mol, vrSet& nested)
{
    struct Link {
        int chalcogen, group;
    };
    std::vector<Link> links;
    vrSet chalcogens, acids;
    for (int x = 0; x < mol.GetNA(); ++x) {
        if (!IsChalcogenElement(mol.GetAtom(x)->GetElement()) || vrNatch(mol, x) != 2 ||
            SNBondOrder(mol, vrBatch(mol, x, 0)) != 1 || SNBondOrder(mol, vrBatch(mol, x, 1)) != 1)
            continue;
        for (int side = 0; side < 2; ++side) {
            const int acid = vrAatch(mol, x, side), group = vrAatch(mol, x, 1 - side);
            if (!IsAcidCentre(mol, acid))
                continue;
            vrSet blocked;
            blocked.SetMem(x);
            if (vrPath_AA(mol, group, blocked).IsMem(acid))
                continue;
            links.push_back({x, group});
            chalcogens.SetMem(x);
            acids.SetMem(acid);
        }
    }
    vrSet words;
    for (const Link& link : links) {
        vrSet part = vrPath_AA(mol, link.group, chalcogens);
        const bool holdsAcid = part.Intersects(acids);
        part.SetMem(link.chalcogen);
        (holdsAcid ? nested : words) += part;
    }
    return words;
}

// Where the words in front of an ester's name end: the place after the last word's space. The
// name is words of groups ("ethyl", "tert-butyl", "methyl-d3", "hydrogen") and one acid word
// ending "ate"; npos for any other.
size_t WordsInFrontEnd(const std::string& name)
{
    // The spaces at the top level of the name, outside marks and markup.
    std::vector<size_t> spaces;
    int depth = 0;
    bool inTag = false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (inTag)
            inTag = c != '>';
        else if (c == '<')
            inTag = true;
        else if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if (c == ')' || c == ']' || c == '}')
            --depth;
        else if (c == ' ' && depth == 0)
            spaces.push_back(i);
    }
    if (spaces.empty() || name.size() < 3 || name.compare(name.size() - 3, 3, "ate") != 0)
        return std::string::npos;
    size_t start = 0;
    for (const size_t space : spaces) {
        const std::string word = name.substr(start, space - start);
        const size_t yl = word.rfind("yl");
        // A group's word ends "yl", or its label descriptor follows ("methyl-d3").
        const bool group =
            word == "hydrogen" || (yl != std::string::npos && (yl + 2 == word.size() || word[yl + 2] == '-'));
        if (!group)
            return std::string::npos;
        start = space + 1;
    }
    return start;
}

// A word in front of an ester that is an alkyl chain (or benzyl) with one enclosed substituent
// and nothing else ("(oxolan-2-yl)methyl", "2-(oxan-2-yl)ethyl", "4-(oxolan-2-yl)benzyl"), its
// ester chalcogen on an open-chain atom and the centre on a ring: that ring is the substituent's,
// so its descriptor is cited inside the marks, as the assembly cites a substituent's own centres
// ("((R)-oxolan-2-yl)methyl"). Empty for a word of another shape: the centre of "1-phenylethyl"
// is the chain's own, and a substituent with marks of its own leaves the marker where it was.
std::string WordWithEnclosedCentre(const vrMolecule& flat, const vrSet& words, int centre, const std::string& word,
                                   const std::string& marker)
{
    if (centre < 0 || !words.IsMem(centre) || !vrIsAtomInRing(flat, centre))
        return {};
    // The chain atoms on the ester chalcogens must be open-chain.
    for (int x = words.NextMem(-1); x >= 0; x = words.NextMem(x)) {
        bool ester = false, onRing = false;
        for (int k = 0; k < vrNatch(flat, x); ++k) {
            const int group = vrAatch(flat, x, k);
            ester = ester || !words.IsMem(group);
            onRing = onRing || (words.IsMem(group) && vrIsAtomInRing(flat, group));
        }
        if (IsChalcogenElement(flat.GetAtom(x)->GetElement()) && ester && onRing)
            return {};
    }
    size_t open = 0;
    while (open < word.size() && std::isdigit(static_cast<unsigned char>(word[open])))
        ++open;
    if (open > 0 && (open >= word.size() || word[open++] != '-'))
        return {};
    if (open >= word.size() || word[open] != '(')
        return {};
    // A substituent without marks of its own (square brackets are a fusion's or an assembly's).
    const size_t close = word.find(')', open);
    if (close == std::string::npos || word.find_first_of("({", open + 1) < close)
        return {};
    const std::string tail = word.substr(close + 1);
    // Benzyl's ring holds no centre: one on a ring is the substituent's too.
    static const char* const kChains[] = {"methyl", "ethyl", "propyl", "butyl", "pentyl", "hexyl",
                                          "heptyl", "octyl", "nonyl",  "decyl", "benzyl"};
    if (std::none_of(std::begin(kChains), std::end(kChains), [&](const char* chain) { return tail == chain; }))
        return {};
    return word.substr(0, open + 1) + marker + word.substr(open + 1);
}

// An acid word of an inorganic acid, with its hydrogens, without locants or groups of its own:
// "hydrogen phosphate", "dihydrogen diphosphate", "sulfate", "carbonate", "borate".
bool IsInorganicAcidWord(const std::string& rest)
{
    static const std::regex word(
        R"(^((mono|di|tri|tetra)?hydrogen )?(di|tri)?(phosph|sulf|bor|carbon|silic|nitr|arsen|selen)[a-z]*ate$)");
    return std::regex_match(rest, word);
}

// The words in front of an ester's acid word with the marker before the one word that nests a
// group of its own through oxygen, sulfur or a carbonyl ("methyl (Z)-2-((octadec-9-enoyl)oxy)propyl
// hydrogen"), or before them all where no one word does.
std::string MarkerBeforeNestingWord(const std::string& words, const std::string& marker)
{
    std::vector<size_t> starts{0};
    int depth = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const char c = words[i];
        if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if (c == ')' || c == ']' || c == '}')
            --depth;
        else if (c == ' ' && depth == 0 && i + 1 < words.size())
            starts.push_back(i + 1);
    }
    size_t nesting = std::string::npos;
    for (size_t k = 0; k < starts.size(); ++k) {
        const size_t stop = k + 1 < starts.size() ? starts[k + 1] : words.size();
        const std::string word = words.substr(starts[k], stop - starts[k]);
        if (word.find("oxy") == std::string::npos && word.find("carbonyl") == std::string::npos &&
            word.find("sulfanyl") == std::string::npos)
            continue;
        if (nesting != std::string::npos)
            return marker + words;
        nesting = starts[k];
    }
    // Several descriptors stand before the first word, where the reader takes an unlocated list.
    if (nesting == std::string::npos || marker.find(',') != std::string::npos)
        return marker + words;
    return words.substr(0, nesting) + marker + words.substr(nesting);
}

}  // namespace

std::string SNLoneStereoMarker(const vrMolecule& mol)
{
    SNLoneStereoElements lone;
    return FindLoneStereoElements(mol, lone) ? LoneMarkerText(lone.atomText, lone.bondText) : std::string();
}

std::string SNMarkerWithLoneDoubleBond(const vrMolecule& mol, const std::string& name)
{
    const size_t close = name.find(")-");
    if (name.empty() || name[0] != '(' || close == std::string::npos || name.find('(', 1) < close)
        return {};
    const std::string marker = name.substr(1, close - 1);
    if (marker.find_first_of("EZ") != std::string::npos || marker.find_first_of("0123456789") == std::string::npos)
        return {};
    SNNamedObject root(mol, &mol, nullptr);
    vrStereoCIP& cip = root.GetOrigCIP();
    int bonds = 0;
    std::string letter;
    for (int b = 0; b < mol.GetNB(); ++b) {
        if (!SNBondTakesDescriptor(mol, b))
            continue;
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        if (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z)
            letter = GetBondStereoString(code);
        else if (code != vrCIPBondTypes::UnspecifiedCrossed && code != vrCIPBondTypes::UnspecifiedCorresponding)
            continue;
        ++bonds;
    }
    if (bonds != 1 || letter.empty())
        return {};
    const std::string cited = "(" + marker + "," + letter + name.substr(close);
    return SNNameCitesEveryDescriptor(mol, cited) ? cited : std::string();
}

std::unique_ptr<vrMolecule> SNLoneDoubleBondOnly(const vrMolecule& mol, bool keepCentre)
{
    SNLoneStereoElements lone;
    if (!FindLoneStereoElements(mol, lone) || lone.atom < 0 || lone.bond < 0)
        return nullptr;
    auto copy = std::make_unique<vrMolecule>(mol);
    if (keepCentre) {
        // The double bond gives its geometry up as a crossed one does.
        vrBond* bond = copy->GetBond(lone.bond);
        bond->GetFlags().SetStereoNG(0);
        bond->SetGStereo(vrGStereo::Either);
    } else {
        // The centre goes, with the wedges that drew it.
        for (int a = 0; a < copy->GetNA(); ++a)
            copy->GetAtom(a)->GetFlags().SetStereoNG(0);
        for (int b = 0; b < copy->GetNB(); ++b)
            if (SNBondOrder(*copy, b) != 2) {
                copy->GetBond(b)->GetFlags().SetStereoNG(0);
                copy->GetBond(b)->SetGStereo(vrGStereo::NoStereo);
            }
    }
    copy->Modified();
    return copy;
}

std::string SNPlaceLoneStereoMarker(const vrMolecule& drawn, const vrMolecule& flat, const std::string& name)
{
    SNNamedObject root(drawn, &drawn, nullptr);
    auto plain = [&](std::string text) {
        if (!StructName::Instance()->Config().symbolFontMarkup)
            root.MakePlainText(text);
        return text;
    };
    SNLoneStereoElements lone;
    if (!FindLoneStereoElements(drawn, lone))
        return name;
    const std::string marker = plain(LoneMarkerText(lone.atomText, lone.bondText));
    if (drawn.GetAdjInfo()->GetFragInfo()->GetNumFrags() > 1 || flat.GetNA() != drawn.GetNA())
        return SNPlaceSaltStereoMarker(drawn, flat, name, marker);
    // A polyacid's acyl esters of an inorganic acid cite their acyl word first, which holds
    // the polyacid's stereo elements: the marker opens the name ("(E)-but-2-enedioyl
    // dimethanesulfonate").
    if (SNIsPolyacylAnhydride(flat))
        return marker + name;
    // The descriptors of everything but the words in front stand after them; a word's own
    // centre, or a double bond on its atoms, is cited in front of it ("(S)-butan-2-yl acetate").
    const size_t end = WordsInFrontEnd(name);
    vrSet nested;
    const vrSet words = end == std::string::npos ? vrSet() : EsterGroupAtoms(flat, nested);
    if (words.Count() == 0 && nested.Count() == 0)
        return marker + name;
    // Words that cite no ester of their own leave the nested groups to the acid's word.
    const std::string wordsText = name.substr(0, end);
    const bool plainWords = wordsText.find("oxy") == std::string::npos &&
        wordsText.find("carbonyl") == std::string::npos && wordsText.find("sulfanyl") == std::string::npos;
    // 0: after the words, 1: in front of them, -1: not known.
    auto place = [&](std::initializer_list<int> atoms) {
        bool inNested = false;
        for (const int a : atoms) {
            if (words.IsMem(a))
                return 1;
            inNested = inNested || nested.IsMem(a);
        }
        return inNested && !plainWords ? -1 : 0;
    };
    const int atomPlace = lone.atom >= 0 ? place({lone.atom}) : 0;
    int bondPlace = 0;
    if (lone.bond >= 0) {
        const vrBond* bond = drawn.GetBond(lone.bond);
        bondPlace = place({bond->GetAtom1(), bond->GetAtom2()});
    }
    // An acid word that opens with its amino acid's D or L ("DL-phenylalaninate" of the flat
    // copy) takes no descriptor in front.
    const std::string rest = name.substr(end);
    const bool configured = rest.rfind("DL-", 0) == 0 || rest.rfind("D-", 0) == 0 || rest.rfind("L-", 0) == 0 ||
        rest.rfind("<i>D", 0) == 0 || rest.rfind("<i>L", 0) == 0;
    const bool anyAfter = (lone.atom >= 0 && atomPlace == 0) || (lone.bond >= 0 && bondPlace == 0);
    // An inorganic acid's word ("hydrogen phosphate", "sulfate") holds no stereo element: one the
    // words do not hold lies in a group nested in them ("2-((but-2-enoyl)oxy)ethyl"), so it is
    // cited in front, not before the acid's word.
    // (The acid's own phosphorus may be a centre: "... (R)-phosphonate".)
    const bool acidCentre = lone.atom >= 0 && atomPlace == 0 && drawn.GetAtom(lone.atom)->GetElement() != 6;
    if (anyAfter && !acidCentre && IsInorganicAcidWord(rest))
        return MarkerBeforeNestingWord(wordsText, marker) + rest;
    if (atomPlace < 0 || bondPlace < 0 || (configured && anyAfter))
        return marker + name;
    std::string front[2], after[2];
    (atomPlace == 1 ? front : after)[0] = lone.atomText;
    (bondPlace == 1 ? front : after)[1] = lone.bondText;
    std::string frontWords = wordsText;
    // One word whose centre lies in its enclosed ring substituent cites it there.
    if (atomPlace == 1 && bondPlace != 1 && end >= 2 && frontWords.find(' ') == end - 1) {
        const std::string enclosed = WordWithEnclosedCentre(flat, words, lone.atom, frontWords.substr(0, end - 1),
                                                            plain(LoneMarkerText(lone.atomText, {})));
        if (!enclosed.empty()) {
            frontWords = enclosed + " ";
            front[0].clear();
        }
    }
    return plain(LoneMarkerText(front[0], front[1])) + frontWords + plain(LoneMarkerText(after[0], after[1])) +
        name.substr(end);
}

std::string SNCiteLinkBondStereo(const SNNamedObject& object, int bond)
{
    const SNNamedObject& outermost = Outermost(object);
    if (!SNEmbedsStereo(outermost))
        return {};
    const int orig = SNOutermostNumber(object, bond, true);
    if (orig < 0 || !SNBondTakesDescriptor(outermost.GetMolecule(), orig))
        return {};
    const vrCIPBondType code = outermost.GetOrigCIP().GetBondStereo(orig, true);
    if (code != vrCIPBondTypes::E && code != vrCIPBondTypes::Z)
        return {};
    outermost.m_citedStereoBonds.SetMem(orig);
    return "(" + GetBondStereoString(code) + ")-";
}

std::string SNYlideneWordMarkerWithLink(const SNNamedObject& group, const std::string& ownMarker, int ylidene,
                                        const std::string& linkText)
{
    const SNNamedObject& outermost = Outermost(group);
    const vrMolecule& mol = group.GetMolecule();
    vrStereoCIP& cip = outermost.GetOrigCIP();
    const vrSet located = group.GetParentBaseChain().GetAllChainAtoms();
    auto locantOf = [&](int atom) {
        const SNLocant locant = located.IsMem(atom) ? group.GetAtomLocant(atom) : SNLocant();
        return locant.Get().empty() || locant.Get() == "0" ? SNLocant() : locant;
    };
    std::vector<SNStereoCitation> cited;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int orig = SNOutermostNumber(group, a, false);
        if (orig >= 0 && located.IsMem(a) && IsDescriptor(cip.GetAtomStereo(orig, true)))
            cited.push_back({locantOf(a), false, GetAtomStereoString(cip.GetAtomStereo(orig, true))});
        if (orig == ylidene)
            cited.push_back({locantOf(a), true, linkText});
    }
    for (int b = 0; b < mol.GetNB(); ++b) {
        const int orig = SNOutermostNumber(group, b, true);
        if (orig < 0 || !located.Contains(vrAlpha_BA(mol, b)) || !SNBondTakesDescriptor(outermost.GetMolecule(), orig))
            continue;
        const vrCIPBondType code = cip.GetBondStereo(orig, true);
        if (code != vrCIPBondTypes::E && code != vrCIPBondTypes::Z)
            continue;
        const SNLocant l1 = locantOf(mol.GetBond(b)->GetAtom1()), l2 = locantOf(mol.GetBond(b)->GetAtom2());
        cited.push_back(
            {l1.IsEmpty() || l2.IsEmpty() ? SNLocant() : std::min(l1, l2), true, GetBondStereoString(code)});
    }
    // The same descriptors as the word's own marker, and the link, each at a locant.
    size_t own = 0;
    for (size_t at = ownMarker.find("<i>"); at != std::string::npos; at = ownMarker.find("<i>", at + 1))
        ++own;
    if (cited.size() != own + 1 ||
        std::any_of(cited.begin(), cited.end(), [](const SNStereoCitation& c) { return c.locant.IsEmpty(); }))
        return {};
    return SNStereoMarkerText(std::move(cited));
}

std::string SNParentYlideneBondMarker(const vrMolecule& mol, const std::vector<std::pair<int, int>>& atomLocants)
{
    // A molecule with descriptors is named by these roads under its stereo guard; without one no
    // descriptor is cited, and its CIP calculation is saved.
    if (SNStereoCopies::Guarded() != &mol)
        return {};
    SNNamedObject root(mol, &mol, nullptr);
    if (!SNEmbedsStereo(root))
        return {};
    vrStereoCIP& cip = root.GetOrigCIP();
    std::vector<std::pair<int, vrCIPBondType>> given;
    int possible = 0;
    for (const auto& [atom, locant] : atomLocants)
        for (int k = 0; k < vrNatch(mol, atom); ++k) {
            const int b = vrBatch(mol, atom, k);
            if (SNBondOrder(mol, b) != 2 || !SNBondTakesDescriptor(mol, b))
                continue;
            const vrCIPBondType code = cip.GetBondStereo(b, true);
            if (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) {
                given.emplace_back(locant, code);
                ++possible;
            } else if (code == vrCIPBondTypes::UnspecifiedCrossed || code == vrCIPBondTypes::UnspecifiedCorresponding)
                ++possible;
        }
    if (given.empty())
        return {};
    std::sort(given.begin(), given.end());
    std::string text;
    for (const auto& [locant, code] : given)
        text += (text.empty() ? "" : ",") + (possible > 1 ? std::to_string(locant) : std::string()) +
            GetBondStereoString(code);
    return "(" + text + ")-";
}

namespace {

// The retained acid words that state their double bond's configuration: fumaric and cinnamic
// acid are the E acids, maleic acid the Z acid (with their -ate, -amide, -oyl, -aldehyde and
// -onitrile forms; not maleimide, a ring).
int RetainedConfigurationWordCount(const std::string& name)
{
    int words = 0;
    for (const char* stem : {"fumar", "male", "cinnam"})
        for (size_t at = name.find(stem); at != std::string::npos; at = name.find(stem, at + 1)) {
            const std::string rest = name.substr(at + std::strlen(stem), 3);
            words += rest.rfind("ic", 0) == 0 || rest.rfind("ate", 0) == 0 || rest.rfind("am", 0) == 0 ||
                    rest.rfind("oyl", 0) == 0 || rest.rfind("ald", 0) == 0 || rest.rfind("oni", 0) == 0
                ? 1
                : 0;
        }
    return words;
}

// How many copies a word at `from` stands for: the product of the multipliers of the groups that
// enclose it ("di((E)-prop-1-en-1-yl)", "bis(((R)-2-chloropropyl)amino)").
int CopiesAt(const std::string& name, size_t from)
{
    int copies = 1;
    int depth = 0;
    for (size_t at = from; at-- > 0;) {
        const char c = name[at];
        if (c == ')' || c == ']' || c == '}')
            ++depth;
        else if ((c == '(' || c == '[' || c == '{') && depth > 0)
            --depth;
        else if (c == '(' || c == '[' || c == '{') {
            int count = 1;
            for (const auto& [word, n] : {std::pair<const char*, int>{"di", 2},
                                          {"bis", 2},
                                          {"tri", 3},
                                          {"tris", 3},
                                          {"tetra", 4},
                                          {"tetrakis", 4},
                                          {"penta", 5},
                                          {"pentakis", 5},
                                          {"hexa", 6},
                                          {"hexakis", 6}}) {
                const size_t length = std::strlen(word);
                if (at >= length && name.compare(at - length, length, word) == 0)
                    count = std::max(count, n);
            }
            copies *= count;
        }
    }
    return copies;
}

// The R, S, r, s, E and Z descriptors the name's markers cite, each as often as the groups that
// enclose its marker multiply it.
int MarkerDescriptorCount(const std::string& name)
{
    // Descriptors stand in markers: "(", locants and descriptors between commas, then ")-". An
    // italic S elsewhere is a locant ("S,S-dimethyl").
    int cited = 0;
    for (size_t open = name.find('('); open != std::string::npos; open = name.find('(', open + 1)) {
        int here = 0;
        size_t at = open + 1;
        bool marker = false;
        while (at < name.size()) {
            if (at + 8 <= name.size() && name.compare(at, 3, "<i>") == 0 && name.compare(at + 4, 4, "</i>") == 0 &&
                name[at + 3] != '\0' && std::strchr("RSrsEZ", name[at + 3])) {
                ++here;
                at += 8;
            } else if (name.compare(at, 8, "<i>N</i>") == 0) {
                // A C=N bond outside the numbered parent is cited at its nitrogen ("<i>N</i>'<i>E</i>").
                at += 8;
            } else if (name.compare(at, 5, "<sup>") == 0 || name.compare(at, 6, "</sup>") == 0) {
                // An interior atom's superscript locant ("3a<sup>1</sup><i>R</i>").
                at += name[at + 1] == '/' ? 6 : 5;
            } else if (std::isdigit(static_cast<unsigned char>(name[at])) || name[at] == ',' || name[at] == '\'' ||
                       (name[at] >= 'a' && name[at] <= 'z')) {
                ++at;
            } else {
                marker = name.compare(at, 2, ")-") == 0 && here > 0;
                break;
            }
        }
        if (marker)
            cited += here * CopiesAt(name, open);
    }
    return cited;
}

// The molecule's stereo elements with a descriptor, and the descriptors the name cites.
std::pair<int, int> DescriptorCounts(const vrMolecule& mol, const std::string& name)
{
    SNNamedObject root(mol, &mol, nullptr);
    vrStereoCIP& cip = root.GetOrigCIP();
    int elements = 0;
    for (int a = 0; a < mol.GetNA(); ++a)
        elements += IsDescriptor(cip.GetAtomStereo(a, true));
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        elements += (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) && SNBondTakesDescriptor(mol, b);
    }
    int cited = MarkerDescriptorCount(name);
    // The one acid word of a symmetric anhydride stands for both its halves
    // ("(<i>E</i>)-but-2-enoic anhydride").
    if (const std::string tail = " anhydride";
        name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0) {
        int depth = 0;
        bool oneWord = true;
        for (size_t i = 0; i + tail.size() < name.size(); ++i) {
            depth += name[i] == '(' || name[i] == '[' ? 1 : name[i] == ')' || name[i] == ']' ? -1 : 0;
            oneWord = oneWord && !(name[i] == ' ' && depth == 0);
        }
        if (oneWord)
            cited *= 2;
    }
    cited += RetainedConfigurationWordCount(name);
    for (const char* token : {"<i>L</i>-", "<i>D</i>-"})
        for (size_t at = name.find(token); at != std::string::npos; at = name.find(token, at + 1)) {
            const std::string rest = name.substr(at + std::strlen(token), 12);
            // A residue word in a multiplied group stands for each copy ("bis(<i>L</i>-lysylamino)").
            cited += (rest.rfind("allothreon", 0) == 0 || rest.rfind("threon", 0) == 0 ||
                              rest.rfind("alloisoleuc", 0) == 0 || rest.rfind("isoleuc", 0) == 0
                          ? 2
                          : 1) *
                CopiesAt(name, at);
        }
    return {elements, cited};
}

}  // namespace

bool SNNameHoldsDescriptorMarker(const std::string& name) { return MarkerDescriptorCount(name) > 0; }

bool SNNameCitesEveryDescriptor(const vrMolecule& mol, const std::string& name)
{
    const auto [elements, cited] = DescriptorCounts(mol, name);
    return cited == elements;
}

bool SNNameCitesTooManyDescriptors(const vrMolecule& mol, const std::string& name)
{
    if (name.find("<i>") == std::string::npos)
        return false;
    const auto [elements, cited] = DescriptorCounts(mol, name);
    return cited > elements;
}

bool SNNameCitesTooFewDescriptors(const vrMolecule& mol, const std::string& name)
{
    const auto [elements, cited] = DescriptorCounts(mol, name);
    return cited < elements;
}

bool SNEmbedsStereo(const SNNamedObject& outermost)
{
    if (!outermost.HasStereoElements())
        return false;
    const vrMolecule& mol = outermost.GetMolecule();
    vrStereoCIP& cip = outermost.GetOrigCIP();
    int atoms = 0, potentialAtoms = 0, bonds = 0, potentialBonds = 0;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrCIPAtomType code = cip.GetAtomStereo(a, true);
        atoms += IsDescriptor(code);
        potentialAtoms += IsPotential(code);
    }
    // A hindered biaryl axis drawn without its configuration is a stereo unit the reader counts
    // as well, though the ranking reports it at one of its ends in some atom orders and at
    // neither in others: counted once, so that the name cites its descriptors alike in every
    // order.
    if (potentialAtoms == 0 && atoms > 0)
        for (int a = 0; a < mol.GetNA() && potentialAtoms == 0; ++a)
            potentialAtoms +=
                mol.GetGraphicalStereo()->Atoms().GetInterpretation(a) == vrGStereoInterpretations::HinderedBiaryl;
    for (int b = 0; b < mol.GetNB(); ++b) {
        if (!SNBondTakesDescriptor(mol, b))
            continue;
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        bonds += code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z;
        potentialBonds +=
            code == vrCIPBondTypes::UnspecifiedCrossed || code == vrCIPBondTypes::UnspecifiedCorresponding;
    }
    // An acyl word's acid copy cites even a single element in its words.
    if (SNAcylCopyEmbedsStereo::Copy() == outermost.GetOutermostMolecule() && atoms + bonds > 0)
        return true;
    return (atoms > 0 && atoms + potentialAtoms >= 2) || (bonds > 0 && bonds + potentialBonds >= 2);
}

bool SNHasUnsetStereoCentre(const SNNamedObject& named)
{
    vrStereoCIP& cip = Outermost(named).GetOrigCIP();
    for (int a = 0; a < named.GetMolecule().GetNA(); ++a) {
        const int orig = SNOutermostNumber(named, a, false);
        if (orig >= 0 && IsPotential(cip.GetAtomStereo(orig, true)))
            return true;
    }
    return false;
}

bool SNEndSidesAlikeDrawnFlat(const vrMolecule& mol, int atom, int partner)
{
    std::vector<int> sides;
    for (int k = 0; k < vrNatch(mol, atom); ++k)
        if (vrAatch(mol, atom, k) != partner)
            sides.push_back(vrAatch(mol, atom, k));
    if (sides.size() != 2 || mol.GetAtom(sides[0])->GetElement() != mol.GetAtom(sides[1])->GetElement())
        return false;
    const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(mol);
    const vrSymmetry* symmetry =
        flat ? flat->GetSymmetry(vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo, 0) : nullptr;
    if (!symmetry || !symmetry->IsAvailable() || !symmetry->AtomsEquivalentTo(sides[0]).IsMem(sides[1]))
        return false;
    // Sides told apart by another double bond's configuration (a quinone dioxime, a quinoid
    // diylidene) are ranked by it, which the name reader ranks as well: only sides alike but for
    // their centres' configuration are ranked by what the reader does not rank.
    const std::unique_ptr<vrMolecule> centresOpen = WithoutCentreStereo(mol);
    const int bond = SNFindBond(mol, atom, partner);
    vrStereoCIP cip(*centresOpen, vrStereoCIP::kUnspecifiedButNoBonds, true, true, true);
    const vrCIPBondType code = bond >= 0 ? cip.GetBondStereo(bond, true) : vrCIPBondTypes::None;
    return code != vrCIPBondTypes::E && code != vrCIPBondTypes::Z;
}

namespace {

void RefuseBondsRankedByConfiguration(const vrMolecule& mol, vrStereoCIP& cip)
{
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        if ((code != vrCIPBondTypes::E && code != vrCIPBondTypes::Z) || !SNBondTakesDescriptor(mol, b))
            continue;
        const int a1 = mol.GetBond(b)->GetAtom1(), a2 = mol.GetBond(b)->GetAtom2();
        if (SNEndSidesAlikeDrawnFlat(mol, a1, a2) || SNEndSidesAlikeDrawnFlat(mol, a2, a1))
            ThrowSNUnsupported(kStereoBondRankedByConfiguration);
    }
}

// Whether the name holds an E or Z descriptor without a locant ("(E)-", "(1R,5S,E)"): only such
// a letter is one the name reader cannot give to a double bond ranked by its sides' centres,
// while a located one ("(1R,3E,5S)", "(2S,NE,N'Z)") it ranks at its bond.
bool NameCitesBareBondDescriptor(const std::string& name)
{
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] != 'E' && name[i] != 'Z')
            continue;
        size_t before = i, after = i + 1;
        if (before >= 3 && name.compare(before - 3, 3, "<i>") == 0)
            before -= 3;
        if (name.compare(after, 4, "</i>") == 0)
            after += 4;
        const char left = before > 0 ? name[before - 1] : ' ';
        const char right = after < name.size() ? name[after] : ' ';
        if ((left == '(' || left == ',') && (right == ')' || right == ','))
            return true;
    }
    return false;
}

}  // namespace

void SNCheckStereoCited(const SNNamedObject& outermost, const vrSet* cover)
{
    const vrMolecule& mol = outermost.GetMolecule();
    vrStereoCIP& cip = outermost.GetOrigCIP();
    for (int a = 0; a < mol.GetNA(); ++a)
        if (IsDescriptor(cip.GetAtomStereo(a, true)) && !outermost.m_citedStereoAtoms.IsMem(a) &&
            !(cover && cover->IsMem(a)))
            ThrowSNUnsupported(kStereoCentreCitedByNoWord);
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        if ((code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) && SNBondTakesDescriptor(mol, b) &&
            !outermost.m_citedStereoBonds.IsMem(b) && !(cover && cover->Contains(vrAlpha_BA(mol, b))))
            ThrowSNUnsupported(kStereoBondCitedByNoWord);
    }
}

void SNRefuseCentresWithoutDescriptor(const vrMolecule& mol)
{
    const vrStereo* stereo = mol.GetStereo();
    if (!stereo)
        return;
    // With two or more centres open, a configured one may be stereogenic only together with
    // them, and the name as it stands names the same mixture: it is kept.
    std::vector<int> configured;
    int open = 0;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrStereoCode code = stereo->Atoms().GetCode(a);
        if ((code == vrStereoCodes::P1 || code == vrStereoCodes::P2) && mol.GetAtom(a)->GetElement() == 6) {
            // Racemic and relative centres are described on the smaller enantiomer's copy.
            const vrEnhancedStereoType kind = vrGetRelativeStereoForAtom(mol, a, 0, 0);
            if (kind == vrEnhancedStereo::Or || kind == vrEnhancedStereo::And)
                return;
            configured.push_back(a);
        }
        open += code == vrStereoCodes::Unspecified;
    }
    if (configured.empty() || open > 1)
        return;
    vrStereoCIP cip(mol, vrStereoCIP::kUnspecifiedButNoBonds, true, true, true);
    for (const int a : configured)
        if (!vrIsRealCIPDescriptor(cip.GetAtomStereo(a, true)))
            ThrowSNUnsupported(kStereoCentreWithoutDescriptor);
}

void SNRefuseBondsRankedByConfiguration(const vrMolecule& mol, const std::string& name)
{
    if (!NameCitesBareBondDescriptor(name))
        return;
    vrStereoCIP cip(mol, vrStereoCIP::kUnspecifiedButNoBonds, true, true, true);
    RefuseBondsRankedByConfiguration(mol, cip);
}

std::string SNNamedObject::GetAminoAcidConfiguration(const std::map<int, vrCIPAtomType>& atoms,
                                                     const std::map<int, vrCIPBondType>& bonds)
{
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(GetParentBaseChain().GetPrincipalGroup());
    if (!group || !group->HasTrivialName() || group->GetNumMatches() == 0 ||
        !group->GetSyntax()->IsAminoAcidTrivialName(*this, group->GetFunctionalMatches()))
        return {};
    // The alpha carbon: next to an acid carbon and bearing the amino nitrogen.
    const vrMolecule& mol = m_ownMolecule;
    int alpha = -1;
    for (const SNFunctionalGroupMatch& match : group->GetFunctionalMatches())
        for (int k = 0; k < vrNatch(mol, match.centralAtom) && alpha < 0; ++k) {
            const int c = vrAatch(mol, match.centralAtom, k);
            if (mol.GetAtom(c)->GetElement() != 6)
                continue;
            for (int j = 0; j < vrNatch(mol, c); ++j)
                if (mol.GetAtom(vrAatch(mol, c, j))->GetElement() == 7)
                    alpha = c;
        }
    const std::string& name = m_baseName;
    const bool threonine = name.find("threon") != std::string::npos;
    const bool isoleucine = !threonine && name.find("isoleuc") != std::string::npos;
    auto isRS = [](vrCIPAtomType code) { return code == vrCIPAtomTypes::R || code == vrCIPAtomTypes::S; };
    if (atoms.empty() && bonds.empty()) {
        // The bare name is read as the L acid: an alpha centre drawn without its configuration
        // is the DL name. (Threonine and isoleucine with an unset centre are not named so.)
        // An alpha centre set aside (the acid's, while an ester's words cite their own centres)
        // is stated by the acid's word, not here ("sec-butyl DL-alaninate").
        const int orig = alpha < 0 || m_ignoredStereoAtoms.IsMem(alpha) ? -1 : SNOutermostNumber(*this, alpha, false);
        if (orig < 0 || !IsPotential(Outermost(*this).GetOrigCIP().GetAtomStereo(orig, true)))
            return {};
        if (threonine || isoleucine)
            ThrowSNUnsupported(kStereoOfAminoAcid);
        return "<i>DL</i>-";
    }
    const auto at = atoms.find(alpha);
    if (at == atoms.end() || !bonds.empty() || !isRS(at->second))
        ThrowSNUnsupported(kStereoOfAminoAcid);
    if (threonine || isoleucine) {
        // The second centre, on the beta carbon, is part of the name: the allo forms have it
        // turned round. Both centres must be given.
        int beta = -1;
        for (int j = 0; j < vrNatch(mol, alpha); ++j) {
            const int c = vrAatch(mol, alpha, j);
            if (mol.GetAtom(c)->GetElement() == 6 && atoms.count(c))
                beta = c;
        }
        if (beta < 0 || atoms.size() != 2 || !isRS(atoms.at(beta)))
            ThrowSNUnsupported(kStereoOfAminoAcid);
        const bool alphaS = at->second == vrCIPAtomTypes::S;
        const bool betaS = atoms.at(beta) == vrCIPAtomTypes::S;
        // L-threonine is (2S,3R), L-isoleucine (2S,3S).
        const bool allo = threonine ? alphaS == betaS : alphaS != betaS;
        return (alphaS ? "<i>L</i>-" : "<i>D</i>-") + std::string(allo ? "allo" : "");
    }
    if (atoms.size() != 1)
        ThrowSNUnsupported(kStereoOfAminoAcid);
    // Cysteine's sulfur turns the priorities round: L-cysteine is R.
    const bool inverted = name.find("cystein") != std::string::npos && name.find("homocystein") == std::string::npos;
    const bool isS = at->second == vrCIPAtomTypes::S;
    return (isS != inverted ? "<i>L</i>" : "<i>D</i>") + std::string("-");
}

namespace {

// The group named by an amino acid's retained name: its object's descriptors are its own even
// where substituents leave theirs to the parent.
bool SNStereoNamedByAminoAcid(const SNNamedObject& named, const SNParentHydride& parent)
{
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
    return group && group->IsAminoAcid(named);
}

// No E or Z on a bond whose every ring has fewer than eight atoms.
bool SNStereoBondInSmallRingsOnly(const vrMolecule& mol, const vrRingInfo& rings, int bond)
{
    if (!vrIsBondInRing(mol, bond))
        return false;
    const vrSet held = rings.GetBondsRings(bond, 0);
    for (int r = held.NextMem(-1); r >= 0; r = held.NextMem(r))
        if (rings.GetRing(r).Size() >= 8)
            return false;
    return true;
}

}  // namespace

void SNNamedObject::GetStereoChemicalInfo(const SNParentHydride& parent, SNStereoAtomMap& stereoAtoms,
                                          SNStereoBondMap& stereoBonds, vrSet& potentialAtoms,
                                          vrSet& potentialBonds) const
{
    // A substituent whose parent cites its descriptors records none.
    if (IsSubstituent() && !SNStereoNamedByAminoAcid(*this, parent) && !GetTopLevelBaseGroup()->EmbedStereochemistry())
        return;
    for (const auto& [bond, code] : m_constructionBondStereo)
        stereoBonds[bond] = code;
    // The descriptors are those of the molecule the naming run started from.
    const SNNamedObject& outermost = Outermost(*this);
    if (!outermost.HasStereoElements())
        return;
    const vrMolecule& mol = m_ownMolecule;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    vrStereoCIP& cip = outermost.GetOrigCIP();
    for (int a = mol.GetNA() - 1; a >= 0; --a) {
        const int orig = SNOutermostNumber(*this, a, false);
        if (orig < 0)
            continue;
        const vrCIPAtomType code = cip.GetAtomStereo(orig, true);
        if (IsDescriptor(code))
            stereoAtoms[a] = code;
        else if (IsPotential(code))
            potentialAtoms.SetMem(a);
    }
    for (int b = mol.GetNB() - 1; b >= 0; --b) {
        if (SNStereoBondInSmallRingsOnly(mol, *rings, b))
            continue;
        const int orig = SNOutermostNumber(*this, b, true);
        if (orig < 0)
            continue;
        const vrCIPBondType code = cip.GetBondStereo(orig, true);
        if (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z)
            stereoBonds[b] = code;
        else if (code == vrCIPBondTypes::UnspecifiedCrossed || code == vrCIPBondTypes::UnspecifiedCorresponding)
            potentialBonds.SetMem(b);
    }
}

bool SNNamedObject::HasStereoElements() const
{
    // Most molecules hold no stereo unit at all, which the perception tells without a ranking.
    if (m_anyStereoElement < 0 && vrStereoCIP::HoldsNoStereoUnits(GetOrigMolecule()))
        m_anyStereoElement = 0;
    if (m_anyStereoElement < 0) {
        vrStereoCIP& cip = GetOrigCIP();
        bool any = false;
        for (int a = 0; a < m_ownMolecule.GetNA() && !any; ++a) {
            const vrCIPAtomType code = cip.GetAtomStereo(a, true);
            any = IsDescriptor(code) || IsPotential(code);
        }
        for (int b = 0; b < m_ownMolecule.GetNB() && !any; ++b) {
            const vrCIPBondType code = cip.GetBondStereo(b, true);
            any = code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z ||
                code == vrCIPBondTypes::UnspecifiedCrossed || code == vrCIPBondTypes::UnspecifiedCorresponding;
        }
        m_anyStereoElement = any ? 1 : 0;
    }
    return m_anyStereoElement == 1;
}

const SNStereoAtomMap& SNNamedObject::GetStereoAtoms() const
{
    const SNStereoAtomMap& recorded = GetParentBaseChain().GetStereoAtoms();
    return HasTrivialName() && recorded.empty() ? m_ownStereoAtoms : recorded;
}

const SNStereoBondMap& SNNamedObject::GetStereoBonds() const
{
    const SNStereoBondMap& recorded = GetParentBaseChain().GetStereoBonds();
    return HasTrivialName() && recorded.empty() ? m_ownStereoBonds : recorded;
}

const vrSet& SNNamedObject::GetPotentialStereoAtoms() const
{
    const vrSet& recorded = GetParentBaseChain().GetPotentialStereoAtoms();
    return HasTrivialName() && recorded.Count() == 0 ? m_ownPotentialStereoAtoms : recorded;
}

const vrSet& SNNamedObject::GetPotentialStereoBonds() const
{
    const vrSet& recorded = GetParentBaseChain().GetPotentialStereoBonds();
    return HasTrivialName() && recorded.Count() == 0 ? m_ownPotentialStereoBonds : recorded;
}

vrCIPAtomType SNNamedObject::GetAtomStereo(int atom) const
{
    const SNStereoAtomMap& recorded = GetParentBaseChain().GetStereoAtoms();
    if (const auto found = recorded.find(atom); found != recorded.end())
        return found->second;
    if (const auto found = m_ownStereoAtoms.find(atom); found != m_ownStereoAtoms.end())
        return found->second;
    return vrCIPAtomTypes::None;
}

vrCIPBondType SNNamedObject::GetBondStereo(int bond) const
{
    const SNStereoBondMap& recorded = GetParentBaseChain().GetStereoBonds();
    if (const auto found = recorded.find(bond); found != recorded.end())
        return found->second;
    if (const auto found = m_ownStereoBonds.find(bond); found != m_ownStereoBonds.end())
        return found->second;
    if (const auto found = m_constructionBondStereo.find(bond); found != m_constructionBondStereo.end())
        return found->second;
    return vrCIPBondTypes::None;
}

bool SNNamedObject::AtomHasStereo(const int& atom) const { return GetStereoAtoms().count(atom) > 0; }

bool SNNamedObject::BondHasStereo(const int& bond) const
{
    return GetStereoBonds().count(bond) > 0 || m_constructionBondStereo.count(bond) > 0;
}

bool SNNamedObject::AtomHasPotentialStereo(const int& atom) const
{
    return atom >= 0 && GetPotentialStereoAtoms().IsMem(atom);
}

bool SNNamedObject::BondHasPotentialStereo(const int& bond) const
{
    return bond >= 0 && GetPotentialStereoBonds().IsMem(bond);
}

vrSet SNNamedObject::GetSubstituentIgnoredStereoAtomsAsParentAtomNumbers() const
{
    vrSet atoms;
    const SNParentHydride& parent = GetParentBaseChain();
    parent.FindSubstituents();
    const auto addFrom = [&atoms](const SNParentSubstituent* substituent) {
        const auto* named = dynamic_cast<const SNNamedObjectSubstituent*>(substituent);
        if (!named)
            return;
        const vrSet below = named->GetSubstituentIgnoredStereoAtomsAsParentAtomNumbers();
        const std::vector<int>& toParent = named->GetSubToMoleculeAtoms();
        for (int a = below.NextMem(-1); a >= 0; a = below.NextMem(a))
            if (a < static_cast<int>(toParent.size()) && toParent[static_cast<size_t>(a)] >= 0)
                atoms.SetMem(toParent[static_cast<size_t>(a)]);
    };
    for (const auto& [atom, list] : parent.GetSubstituents())
        for (const SNParentSubstituent* substituent : list)
            addFrom(substituent);
    if (const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup())) {
        group->FindSubstituents(parent);
        for (const SNParentSubstituent* substituent : group->GetSubstituents())
            addFrom(substituent);
        for (const auto& merged : group->GetMergedSubstituents())
            addFrom(merged.get());
    }
    atoms += m_ignoredStereoAtoms;
    return atoms;
}

std::string SNNamedObject::GetStereoMarkers()
{
    if (!m_setStereoMarkers.empty())
        return m_setStereoMarkers;
    const SNNamedObject& outermost = Outermost(*this);
    const bool embedded = SNEmbedsStereo(outermost);
    if (IsSubstituent() && !embedded)
        return {};
    Initialize();
    const vrMolecule& mol = m_ownMolecule;
    vrStereoCIP& cip = outermost.GetOrigCIP();
    const SNParentHydride& parent = GetParentBaseChain();
    // A retained name's parent hydride records no stereo elements: the object keeps its own.
    if (HasTrivialName())
        GetStereoChemicalInfo(parent, m_ownStereoAtoms, m_ownStereoBonds, m_ownPotentialStereoAtoms,
                              m_ownPotentialStereoBonds);
    vrSet located = parent.GetAllChainAtoms();
    if (located.Count() == 0 && mol.GetNA() > 0)
        located.FillRange(0, mol.GetNA() - 1);

    // With embedded descriptors, an object cites only the descriptors of its own chain (those
    // of its substituents are theirs); unspecified elements anywhere in it still call for
    // locants.
    std::map<int, vrCIPAtomType> atoms;
    std::map<int, vrCIPBondType> bonds;
    int potentialAtoms = 0;
    int potentialBonds = 0;
    // The configurations the principal group's retained word states ("fumaric acid") are
    // its name's, not cited here again.
    static const vrSet noneImplied;
    const auto* principal = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
    const vrSet& impliedAtoms = principal ? principal->GetIgnoredStereoAtoms() : noneImplied;
    const vrSet& impliedBonds = principal ? principal->GetIgnoredStereoBonds() : noneImplied;
    // Elements another part of the name cites (those after the words in front of an ester
    // name) are left out.
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int orig = SNOutermostNumber(*this, a, false);
        if (orig < 0 || m_ignoredStereoAtoms.IsMem(a))
            continue;
        const vrCIPAtomType code = cip.GetAtomStereo(orig, true);
        if (impliedAtoms.IsMem(a)) {
            if (IsDescriptor(code))
                outermost.m_citedStereoAtoms.SetMem(orig);
            continue;
        }
        if (IsDescriptor(code)) {
            if (!embedded || located.IsMem(a))
                atoms[a] = code;
        } else if (IsPotential(code) && !TrigonalCarbonOfMarkers(mol, a))
            ++potentialAtoms;
    }
    for (int b = 0; b < mol.GetNB(); ++b) {
        const int orig = SNOutermostNumber(*this, b, true);
        if (orig < 0 || m_ignoredStereoBonds.IsMem(b) || !SNBondTakesDescriptor(outermost.GetMolecule(), orig))
            continue;
        const vrCIPBondType code = cip.GetBondStereo(orig, true);
        if (impliedBonds.IsMem(b)) {
            if (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z)
                outermost.m_citedStereoBonds.SetMem(orig);
            continue;
        }
        if (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) {
            if (!embedded || located.Contains(vrAlpha_BA(mol, b)) || YlideneBondOfParent(mol, located, b))
                bonds[b] = code;
        } else if (code == vrCIPBondTypes::UnspecifiedCrossed || code == vrCIPBondTypes::UnspecifiedCorresponding)
            ++potentialBonds;
    }
    // The double bond from an ylidene substituent's atom to a parent atom off the parent's chain
    // (an amide's or hydrazide's nitrogen), which no locant of the parent cites: the
    // substituent's, at its own atom ("<i>N</i>'-((1<i>R</i>,5<i>S</i>,6<i>E</i>)-...-6-ylidene)").
    std::vector<std::pair<int, vrCIPBondType>> offChainLinks;  // own ylidene atom, the bond's E or Z
    if (const SNNamedObject* up = GetParent(); IsSubstituent() && embedded && up && SNYlideneLinkCitations::Active()) {
        const vrMolecule& outer = outermost.GetMolecule();
        const vrSet upChain = up->GetParentBaseChain().GetAllChainAtoms();
        const vrSet& on = GetParentAttachmentAtoms();
        const vrSet& own = GetAttachmentAtoms();
        for (int y = own.NextMem(-1); y >= 0; y = own.NextMem(y))
            for (int p = on.NextMem(-1); p >= 0; p = on.NextMem(p)) {
                const int origY = SNOutermostNumber(*this, y, false), origP = SNOutermostNumber(*up, p, false);
                const int bond = origY < 0 || origP < 0 ? -1 : SNFindBond(outer, origY, origP);
                // Not skipped where the record holds the bond already: a parent tried and dropped
                // may have cited it in one of its prefixes, and only this word cites it here.
                if (bond < 0 || upChain.IsMem(p) || SNBondOrder(outer, bond) != 2 ||
                    !SNBondTakesDescriptor(outer, bond))
                    continue;
                const vrCIPBondType code = cip.GetBondStereo(bond, true);
                if (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z)
                    offChainLinks.emplace_back(y, code);
            }
    }
    if (atoms.empty() && bonds.empty() && offChainLinks.empty())
        return IsSubstituent() || potentialAtoms == 0 ? std::string() : GetAminoAcidConfiguration(atoms, bonds);
    // Every descriptor cited here is recorded with the outermost object, which checks that
    // none was left out of its name.
    auto record = [&]() {
        for (const auto& entry : atoms)
            outermost.m_citedStereoAtoms.SetMem(SNOutermostNumber(*this, entry.first, false));
        for (const auto& entry : bonds)
            outermost.m_citedStereoBonds.SetMem(SNOutermostNumber(*this, entry.first, true));
    };
    if (!IsSubstituent())
        if (const std::string dl = GetAminoAcidConfiguration(atoms, bonds); !dl.empty()) {
            record();
            return dl;
        }
    // The locant of a parent atom; a descriptor that needs one elsewhere is not written.
    auto locantOf = [&](int atom) {
        if (!located.IsMem(atom))
            ThrowSNUnsupported(kStereoWithoutLocant);
        const SNLocant locant = GetAtomLocant(atom);
        if (locant.Get().empty() || locant.Get() == "0")
            ThrowSNUnsupported(kStereoWithoutLocant);
        return locant;
    };
    std::vector<SNStereoCitation> cited;
    const bool locateAll = !IsSubstituent() && SNLocatedStereoMarkers::Active() &&
        (atoms.size() + bonds.size() > 1 || SNLocatedStereoMarkers::EvenOne());
    // A substituent's lone centre on a substituent's chain atom beside a centre drawn without
    // its configuration (not the atom that chain hangs on by) takes its locant: without one it
    // is read as that centre's.
    int unsetElsewhere = 0;
    const auto* self = dynamic_cast<const SNNamedObjectSubstituent*>(this);
    const SNNamedObject* up = GetParent();
    if (self && atoms.size() == 1 && potentialAtoms == 0 && up && up != &outermost && up->IsSubstituent()) {
        const vrMolecule& upMol = up->GetMolecule();
        const vrSet chain = up->GetAtoms() - up->GetAttachmentAtoms();
        const vrSet& on = self->GetParentAttachmentAtoms();
        for (int p = on.NextMem(-1); p >= 0 && p < upMol.GetNA(); p = on.NextMem(p))
            for (int k = 0; k < vrNatch(upMol, p); ++k)
                if (const int n = vrAatch(upMol, p, k); chain.IsMem(n))
                    if (const int orig = SNOutermostNumber(*up, n, false);
                        orig >= 0 && IsPotential(cip.GetAtomStereo(orig, true)))
                        ++unsetElsewhere;
    }
    // So does one beside a sulfinyl prefix whose sulfur is a centre: without a locant it is read
    // as the sulfur's ("((1<i>R</i>)-1-((<i>S</i>)-benzenesulfinyl)ethyl)benzene").
    if (self && atoms.size() == 1 && unsetElsewhere == 0)
        for (int b = 0; b < mol.GetNB() && unsetElsewhere == 0; ++b) {
            const int a1 = mol.GetBond(b)->GetAtom1(), a2 = mol.GetBond(b)->GetAtom2();
            const int out = located.IsMem(a1) ? a2 : a1;
            if (located.IsMem(a1) == located.IsMem(a2) || mol.GetAtom(out)->GetElement() != 16)
                continue;
            if (const int orig = SNOutermostNumber(*this, out, false);
                orig >= 0 && IsDescriptor(cip.GetAtomStereo(orig, true)))
                ++unsetElsewhere;
        }
    // So does one off the atom the substituent hangs by where that atom holds two alike groups
    // (a centre only while the name is read and its groups still differ): without a locant the
    // reader sets it there ("(3<i>S</i>)-1-(4-...phenyl)-3-methylcyclohexyl" on a like phenyl).
    if (self && atoms.size() == 1 && unsetElsewhere == 0) {
        const vrMolecule& outer = outermost.GetMolecule();
        const vrSymmetry& symmetry = outermost.GetSymmetryIgnoringStereo();
        const vrSet& hangs = GetAttachmentAtoms();
        for (int h = hangs.NextMem(-1); h >= 0 && unsetElsewhere == 0; h = hangs.NextMem(h)) {
            const int o = SNOutermostNumber(*this, h, false);
            if (h == atoms.begin()->first || o < 0 || o >= outer.GetNA() || vrNatch(outer, o) < 3)
                continue;
            // Only a group that hangs by one bond there; a diyl's bare descriptor is read after
            // both its groups are bound.
            int inside = 0;
            for (int k = 0; k < vrNatch(mol, h); ++k)
                if (const int n = SNOutermostNumber(*this, vrAatch(mol, h, k), false); n >= 0 && n != o)
                    for (int i = 0; i < vrNatch(outer, o); ++i)
                        inside += vrAatch(outer, o, i) == n ? 1 : 0;
            if (vrNatch(outer, o) - inside != 1)
                continue;
            for (int i = 0; i < vrNatch(outer, o) && unsetElsewhere == 0; ++i)
                for (int j = i + 1; j < vrNatch(outer, o); ++j)
                    if (symmetry.AtomsOrbitNumber(vrAatch(outer, o, i)) ==
                        symmetry.AtomsOrbitNumber(vrAatch(outer, o, j))) {
                        ++unsetElsewhere;
                        break;
                    }
        }
    }
    bool atomLocants = static_cast<int>(atoms.size()) + potentialAtoms + unsetElsewhere > 1 || locateAll;
    bool bondLocants = static_cast<int>(bonds.size() + offChainLinks.size()) + potentialBonds > 1 || locateAll;
    // A lone double bond ranked only by its sides' centres (the imine of a meso ring ketone) is
    // read at its bond only where its letter stands at a locant.
    // Sides alike when drawn flat but told apart drawn need another stereo element to tell them
    // apart: without one the sides test (a copy and its symmetry per bond) is skipped.
    bool otherElement = false;
    if (!bondLocants) {
        const vrMolecule& outer = outermost.GetMolecule();
        int doubleBonds = 0;
        for (int a = 0; a < outer.GetNA() && !otherElement; ++a)
            otherElement = IsDescriptor(cip.GetAtomStereo(a, true));
        for (int b = 0; b < outer.GetNB() && !otherElement; ++b) {
            const vrCIPBondType code = cip.GetBondStereo(b, true);
            doubleBonds += code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z ? 1 : 0;
            otherElement = doubleBonds > 1;
        }
    }
    if (!bondLocants && otherElement) {
        const vrMolecule& outer = outermost.GetMolecule();
        auto alike = [&](int outerBond) {
            if (outerBond < 0 || outerBond >= outer.GetNB())
                return false;
            const int a1 = outer.GetBond(outerBond)->GetAtom1(), a2 = outer.GetBond(outerBond)->GetAtom2();
            return SNEndSidesAlikeDrawnFlat(outer, a1, a2) || SNEndSidesAlikeDrawnFlat(outer, a2, a1);
        };
        for (const auto& entry : bonds)
            bondLocants = bondLocants || alike(SNOutermostNumber(*this, entry.first, true));
        for (const auto& entry : offChainLinks) {
            const int y = SNOutermostNumber(*this, entry.first, false);
            for (int k = 0; y >= 0 && k < vrNatch(outer, y) && !bondLocants; ++k)
                if (const int b = vrBatch(outer, y, k); SNBondOrder(outer, b) == 2)
                    bondLocants = alike(b);
        }
    }
    // Where one kind is located the other is too: no descriptor stands without its locant among
    // located ones ("(7Z,10R,11E)", not "(R,7Z,11E)"), if every atom has a locant to cite.
    if (atomLocants != bondLocants && !atoms.empty() && !(bonds.empty() && offChainLinks.empty())) {
        auto hasLocant = [&](int atom) {
            const std::string text = located.IsMem(atom) ? GetAtomLocant(atom).Get() : std::string();
            return !text.empty() && text != "0";
        };
        bool all = true;
        for (const auto& entry : atoms)
            all = all && hasLocant(entry.first);
        for (const auto& entry : offChainLinks)
            all = all && hasLocant(entry.first);
        for (const auto& entry : bonds) {
            const vrSet ends = vrAlpha_BA(mol, entry.first);
            for (int a = ends.NextMem(-1); a >= 0; a = ends.NextMem(a))
                if (located.IsMem(a) || !located.Intersects(ends))
                    all = all && hasLocant(a);
        }
        if (all)
            atomLocants = bondLocants = true;
    }
    for (const auto& [atom, code] : atoms)
        cited.push_back({atomLocants ? locantOf(atom) : SNLocant(), false, GetAtomStereoString(code)});
    for (const auto& [bond, code] : bonds) {
        SNLocant locant;
        if (bondLocants) {
            const vrSet ends = vrAlpha_BA(mol, bond);
            std::vector<SNLocant> candidates;
            // A bond to an ylidene group takes its parent atom's locant.
            for (int a = ends.NextMem(-1); a >= 0; a = ends.NextMem(a))
                if (located.IsMem(a) || !located.Intersects(ends))
                    candidates.push_back(locantOf(a));
            locant = *std::min_element(candidates.begin(), candidates.end());
        }
        cited.push_back({locant, true, GetBondStereoString(code)});
    }
    // The units of a multiplied parent cite their groups once, in the one unit's word: so the
    // alike C=N of every other unit, alike with its geometry, is cited by this word too.
    const vrMolecule& whole = outermost.GetMolecule();
    const vrSymmetry* units = outermost.GetParentBaseChain().GetDuplicateChains().empty()
        ? nullptr
        : whole.GetSymmetry(vrEquivalence::kUnspecifiedDbd | vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo,
                            0);
    for (const auto& [atom, code] : offChainLinks) {
        cited.push_back({bondLocants || atomLocants ? locantOf(atom) : SNLocant(), true, GetBondStereoString(code)});
        const int outer = SNOutermostNumber(*this, atom, false);
        for (int k = 0; k < vrNatch(whole, outer); ++k) {
            const int b = vrBatch(whole, outer, k);
            if (SNBondOrder(whole, b) != 2)
                continue;
            outermost.m_citedStereoBonds.SetMem(b);
            const int far = vrAatch(whole, outer, k);
            for (int o = 0; units && o < whole.GetNB(); ++o) {
                const vrBond* bond = whole.GetBond(o);
                const int one = bond->GetAtom1(), two = bond->GetAtom2();
                if (o != b && SNBondOrder(whole, o) == 2 && cip.GetBondStereo(o, true) == code &&
                    ((units->AtomsOrbitNumber(one) == units->AtomsOrbitNumber(outer) &&
                      units->AtomsOrbitNumber(two) == units->AtomsOrbitNumber(far)) ||
                     (units->AtomsOrbitNumber(two) == units->AtomsOrbitNumber(outer) &&
                      units->AtomsOrbitNumber(one) == units->AtomsOrbitNumber(far))))
                    outermost.m_citedStereoBonds.SetMem(o);
            }
        }
    }
    record();
    return SNStereoMarkerText(std::move(cited));
}

namespace {

// Per thread: each naming run sets and restores them around its own calls.
thread_local bool g_locatedStereoMarkers = false;
thread_local bool g_locatedLoneStereoMarker = false;

}  // namespace

SNLocatedStereoMarkers::SNLocatedStereoMarkers(bool evenOne)
    : m_before(g_locatedStereoMarkers)
    , m_evenOneBefore(g_locatedLoneStereoMarker)
{
    g_locatedStereoMarkers = true;
    g_locatedLoneStereoMarker = evenOne;
}

SNLocatedStereoMarkers::~SNLocatedStereoMarkers()
{
    g_locatedStereoMarkers = m_before;
    g_locatedLoneStereoMarker = m_evenOneBefore;
}

bool SNLocatedStereoMarkers::Active() { return g_locatedStereoMarkers; }

bool SNLocatedStereoMarkers::EvenOne() { return g_locatedLoneStereoMarker; }

namespace {

// Per thread, as the located markers above.
thread_local bool g_ylideneLinkCitations = false;

}  // namespace

SNYlideneLinkCitations::SNYlideneLinkCitations(bool bySubstituents)
    : m_before(g_ylideneLinkCitations)
{
    g_ylideneLinkCitations = bySubstituents;
}

SNYlideneLinkCitations::~SNYlideneLinkCitations() { g_ylideneLinkCitations = m_before; }

bool SNYlideneLinkCitations::Active() { return g_ylideneLinkCitations; }

bool SNHasNitrogenDoubleBondDescriptor(const vrMolecule& mol)
{
    SNNamedObject root(mol, &mol, nullptr);
    vrStereoCIP& cip = root.GetOrigCIP();
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrBond* bond = mol.GetBond(b);
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        if ((code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) && SNBondTakesDescriptor(mol, b) &&
            (mol.GetAtom(bond->GetAtom1())->GetElement() == 7 || mol.GetAtom(bond->GetAtom2())->GetElement() == 7))
            return true;
    }
    return false;
}

std::string SNStereoMarkerText(std::vector<SNStereoCitation> cited)
{
    // Descriptors without locants stand first (atoms, then bonds after the located ones);
    // located ones in locant order, an atom's before a bond's at one locant.
    auto group = [](const SNStereoCitation& c) { return c.locant.IsEmpty() ? (c.bond ? 2 : 0) : 1; };
    std::stable_sort(cited.begin(), cited.end(), [&](const SNStereoCitation& x, const SNStereoCitation& y) {
        if (group(x) != group(y))
            return group(x) < group(y);
        if (x.locant < y.locant || y.locant < x.locant)
            return x.locant < y.locant;
        return !x.bond && y.bond;
    });
    std::string text;
    for (const SNStereoCitation& c : cited)
        text += (text.empty() ? "" : ",") + (c.locant.IsEmpty() ? std::string() : c.locant.Get()) + c.text;
    return "(" + text + ")-";
}

namespace {

SNLocant LocantOfUnitText(const std::string& text)
{
    size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
        ++digits;
    return digits == 0 ? SNLocant() : SNLocant(std::stoi(text.substr(0, digits)), text.substr(digits));
}

}  // namespace

std::string SNUnitsStereoMarker(const vrMolecule& mol, vrStereoCIP& cip, const std::vector<vrSet>& units,
                                const std::vector<std::vector<std::string>>& locants, bool sameOnly,
                                const vrSet* within, const std::vector<size_t>* fixedPrimes)
{
    struct Element {
        size_t unit;
        std::string locant;
        bool bond;
        std::string text;
        int rank;  // 0 for R, Z and r, which take the lower locant
    };
    auto unitOf = [&](int a) {
        for (size_t i = 0; i < units.size(); ++i)
            if (units[i].IsMem(a))
                return static_cast<int>(i);
        return -1;
    };
    auto locantOf = [&](int u, int a) {
        return u < 0 || static_cast<size_t>(a) >= locants[static_cast<size_t>(u)].size()
            ? std::string()
            : locants[static_cast<size_t>(u)][static_cast<size_t>(a)];
    };
    std::vector<Element> elements;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrCIPAtomType code = cip.GetAtomStereo(a, true);
        if (!IsDescriptor(code) || (within && !within->IsMem(a)))
            continue;
        const int u = unitOf(a);
        const std::string locant = locantOf(u, a);
        if (locant.empty())
            return {};
        const int rank = code == vrCIPAtomTypes::S || code == vrCIPAtomTypes::s ? 1 : 0;
        elements.push_back({static_cast<size_t>(u), locant, false, GetAtomStereoString(code), rank});
    }
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        if ((code != vrCIPBondTypes::E && code != vrCIPBondTypes::Z) || !SNBondTakesDescriptor(mol, b))
            continue;
        const int a1 = mol.GetBond(b)->GetAtom1(), a2 = mol.GetBond(b)->GetAtom2();
        if (within && (!within->IsMem(a1) || !within->IsMem(a2)))
            continue;
        const int u = unitOf(a1);
        const std::string l1 = locantOf(u, a1), l2 = locantOf(unitOf(a2) == u ? u : -1, a2);
        if (l1.empty() || l2.empty())
            return {};
        elements.push_back({static_cast<size_t>(u), LocantOfUnitText(l1) < LocantOfUnitText(l2) ? l1 : l2, true,
                            GetBondStereoString(code), code == vrCIPBondTypes::E ? 1 : 0});
    }
    if (elements.empty())
        return {};
    std::vector<std::set<std::pair<std::string, std::string>>> perUnit(units.size());
    for (const Element& e : elements)
        perUnit[e.unit].insert({e.locant, e.text});
    const bool same = std::all_of(perUnit.begin(), perUnit.end(), [&](const auto& u) { return u == perUnit.front(); });
    if (sameOnly && !same)
        return {};
    std::vector<size_t> primes(units.size());
    for (size_t i = 0; i < primes.size(); ++i)
        primes[i] = i;
    if (fixedPrimes) {
        if (fixedPrimes->size() != units.size())
            return {};
        primes = *fixedPrimes;
    }
    std::string best;
    std::vector<int> bestKey;
    do {
        std::vector<SNStereoCitation> cited;
        for (const Element& e : elements)
            cited.push_back({LocantOfUnitText(e.locant + std::string(primes[e.unit], '\'')), e.bond, e.text});
        std::vector<std::pair<SNLocant, int>> ordered;
        for (size_t k = 0; k < cited.size(); ++k)
            ordered.emplace_back(cited[k].locant, elements[k].rank);
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        std::vector<int> key;
        for (const auto& entry : ordered)
            key.push_back(entry.second);
        if (best.empty() || key < bestKey) {
            bestKey = key;
            best = SNStereoMarkerText(std::move(cited));
        }
    } while (!same && !fixedPrimes && std::next_permutation(primes.begin(), primes.end()));
    return best;
}
