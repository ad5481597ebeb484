#pragma once
// What the name assembly names of oxygen and nitrogen: the characteristic groups with suffixes
// and prefixes of their own (acids, nitriles, aldehydes, ketones, alcohols, primary amines),
// ethers as alkoxy prefixes and nitro groups.

#include "sn_basetype.h"
#include "vrSet.h"

#include <array>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class SNHydrideNumberingChoice;
class SNNamedObject;
class SNParentHydride;
struct SNCitedPrefixes;
class vrMolecule;
class vrStereoCIP;

// Atoms of a stand-in copy given another element: (atom of the molecule, new element).
using SNElementChanges = std::vector<std::pair<int, int>>;

// The stand-in copy a naming road names in the molecule's place: the kept atoms with the bonds
// between them, the changed atoms turned into their new elements and uncharged. molToCopy, when
// given, maps the molecule's atoms to the copy's.
std::unique_ptr<vrMolecule> SNChangedCopy(const vrMolecule& mol, const vrSet& kept,
                                          const SNElementChanges& changes = {}, std::vector<int>* molToCopy = nullptr);

// A whole copy of the owner's molecule, atom for atom, whose `changed` atoms were marked
// (another mass, another element): its double bonds that the marks made stereo elements, where
// the molecule has none (by the owner's calculation), lose the geometry they were drawn with.
void SNForgetGainedBondGeometries(const SNNamedObject& owner, const vrSet& changed, vrMolecule& copy);

// The name the assembly gives a stand-in copy (see SNChangedCopy); with retainedNames false the
// retained names are switched off for it and put back after, also when it throws. Under an
// SNStereoCopies guard the copy must keep the molecule's stereo elements; with `within`, only
// those of these atoms (the others are cited by other words of the name). With
// `multipliedUnits` the copy may be named on the finder's multiplied parent.
std::string SNNameChangedCopy(const vrMolecule& mol, const vrSet& kept, const SNElementChanges& changes = {},
                              bool retainedNames = true, const vrSet* within = nullptr, bool multipliedUnits = false);
std::string SNNameCopy(const vrMolecule& copy, bool retainedNames, bool multipliedUnits = false);
// SNNameChangedCopy, with the empty text where the copy is refused; the time-out passes on.
std::string SNNameChangedCopyOrEmpty(const vrMolecule& mol, const vrSet& kept, const SNElementChanges& changes,
                                     bool retainedNames = true);

// While one lives (the outermost naming run holds one), what SNKeptCopyAnswer computes about a
// copy is kept for the run: the tie-breaks between candidate parents name the same groups' acid
// copies again for every candidate. Inner ones keep the outermost one's answers.
class SNCopyAnswersKept {
public:
    SNCopyAnswersKept();
    ~SNCopyAnswersKept();
    SNCopyAnswersKept(const SNCopyAnswersKept&) = delete;
    SNCopyAnswersKept& operator=(const SNCopyAnswersKept&) = delete;

private:
    bool m_outermost;
};
// The answer `compute` gives about a copy (`kind` tells the questions apart), computed once per
// naming run for the same drawing under the same naming modes: the key holds every atom and bond
// as drawn, in order, and every mode the naming reads (the options, the guards, the depths).
// A refusal (an SNException) is kept as an answer and thrown again; a time-out, or anything once
// the run's time is up, is not kept. Computed afresh, and not kept, outside an SNCopyAnswersKept,
// where a mode collects what the naming meets, or where the copy holds more than atoms and bonds.
// A new mode that changes how a copy is named belongs in the key.
std::string SNKeptCopyAnswer(const vrMolecule& copy, char kind, const std::function<std::string()>& compute);
// The CIP calculation (every descriptor, unspecified units included) of a molecule as drawn and
// perceived, made once per naming run for molecules alike: the named objects of one molecule and
// its copies each ask for it. Null outside an SNCopyAnswersKept and where the molecule holds more
// than atoms and bonds; the calculation keeps its own copy of the molecule.
std::shared_ptr<vrStereoCIP> SNKeptCIP(const vrMolecule& mol);
// The modes the key reads that live in other files.
int SNAcylWordDepth();
// Whether a copy named now may take a substituted amino acid's retained name.
bool SNSubstitutedAminoAcidsInCopies();
// Whether the molecule being named is a component of a salt, named apart from its ions.
bool SNNamingSaltComponent();
// How many amido words' acyl groups are being named around the current naming (0: none).
int SNCarboxyAcylInPrefix();
// While it lives, the acyl words asked for are those of prefixes of a parent that outranks a
// free acid they hold (a cation's or an acid's), which cite that acid as a carboxy prefix.
// `whole` is the molecule whose parent that is, whose alike acids call for a multiplied name
// rather than carboxy prefixes.
struct SNCarboxyAcylPrefixScope {
    explicit SNCarboxyAcylPrefixScope(const vrMolecule* whole = nullptr);
    ~SNCarboxyAcylPrefixScope();
    SNCarboxyAcylPrefixScope(const SNCarboxyAcylPrefixScope&) = delete;
    SNCarboxyAcylPrefixScope& operator=(const SNCarboxyAcylPrefixScope&) = delete;

private:
    const vrMolecule* m_before;
};
const vrMolecule* SNRingCarboxylateParent();
bool SNSulfateAnionOfSaltOn();
// The word of the group that links the `linked` atoms, numbered as an ester's alcohol part is
// (as a multiplied parent's link is): the copy without the `removed` atoms, each linked atom an
// oxygen with an acetyl group, named as its ester ("pentane-1,5-diyl diacetate" gives
// "pentane-1,5-diyl"); the empty text where the copy's name is of another form.
std::string SNLinkWordFromEsterCopy(const vrMolecule& mol, const std::vector<int>& linked, const vrSet& removed);

bool SNFinderMultipliedChainsOn();
bool SNLabelMovedOn();

// Whether a stand-in copy (molToCopy from SNChangedCopy) has the molecule's stereo elements, given
// or merely possible, at the same atoms and bonds with the same descriptors, and no other: only
// then are the descriptors the copy's name cites the molecule's own.
// With `within`, only the elements of those atoms of the molecule count (a bond: both its ends).
// With `possibleMayGo`, an element the molecule leaves unspecified may be none in the copy (it is
// cited by no descriptor either way).
bool SNCopyKeepsStereo(const vrMolecule& mol, const vrMolecule& copy, const std::vector<int>& molToCopy,
                       const vrSet* within = nullptr, bool possibleMayGo = false);
// As SNCopyKeepsStereo, after turning the drawn configuration of each centre or double bond of the
// copy whose descriptor reads the other way than the molecule's: the copy's other groups rank
// differently (a hydroxy group in place of an ester's acyloxy), and so its name cites the
// molecule's descriptors. False where the copy still differs.
bool SNAlignCopyStereo(const vrMolecule& mol, vrMolecule& copy, const std::vector<int>& molToCopy,
                       const vrSet* within = nullptr);

// While one lives, descriptors come from the guarded molecule only: a changed copy of it is
// named only where it keeps every stereo element (SNCopyKeepsStereo), so that the descriptors its
// name cites are the molecule's, and a CIP calculation of any other molecule refuses the naming.
class SNStereoCopies {
public:
    explicit SNStereoCopies(const vrMolecule* guarded);
    ~SNStereoCopies();
    SNStereoCopies(const SNStereoCopies&) = delete;
    SNStereoCopies& operator=(const SNStereoCopies&) = delete;
    static const vrMolecule* Guarded();

private:
    const vrMolecule* m_before;
};

// While one lives, the acid copy named for an acyl word cites its descriptors in its own words
// even where it holds a single stereo element: a lone marker in front of the copy's name would
// stand before the acyl word, away from its centre. The molecule's own check
// (SNCitePrefixCopyStereo) compares them with its descriptors.
class SNAcylCopyEmbedsStereo {
public:
    explicit SNAcylCopyEmbedsStereo(const vrMolecule* copy);
    ~SNAcylCopyEmbedsStereo();
    SNAcylCopyEmbedsStereo(const SNAcylCopyEmbedsStereo&) = delete;
    SNAcylCopyEmbedsStereo& operator=(const SNAcylCopyEmbedsStereo&) = delete;
    static const vrMolecule* Copy();

private:
    const vrMolecule* m_before;
};

// While one lives, the base-group finder files the carboxylic esters of a whole molecule among
// its characteristic groups, so that the full-name assembly names an ester itself: the groups on
// the ester oxygens become the words in front ("ethyl acetate", "1-ethyl 4-methyl butanedioate").
// Naming runs on the main thread only.
class SNEsterGroupsFiled {
public:
    SNEsterGroupsFiled();
    ~SNEsterGroupsFiled();
    SNEsterGroupsFiled(const SNEsterGroupsFiled&) = delete;
    SNEsterGroupsFiled& operator=(const SNEsterGroupsFiled&) = delete;
    static bool On();

private:
    bool m_before;
};

// While one lives, the base-group finder files the oxygen of a ring nitrogen oxide as a
// heteroatom oxide, the "oxido" prefix of the ring where that ring is a substituent
// ("(1-oxidopyridin-1-ium-4-yl)methanol"), instead of an amine or imine oxide group. Naming runs
// on the main thread only.
class SNRingNitrogenOxidesAsPrefixes {
public:
    SNRingNitrogenOxidesAsPrefixes();
    ~SNRingNitrogenOxidesAsPrefixes();
    SNRingNitrogenOxidesAsPrefixes(const SNRingNitrogenOxidesAsPrefixes&) = delete;
    SNRingNitrogenOxidesAsPrefixes& operator=(const SNRingNitrogenOxidesAsPrefixes&) = delete;
    static bool On();

private:
    bool m_before;
};

// Whether the atom is the N+ or the O- of a ring nitrogen's oxide, N+(-O-) in a ring, which
// the assembly files as the ring's oxido prefix while an SNRingNitrogenOxidesAsPrefixes lives.
bool SNIsRingNitrogenOxideAtom(const vrMolecule& mol, int a);

// While one lives, the phosphorus ester the acid pass files as the most senior group of a whole
// molecule is its principal group, named by the full assembly on a parent without atoms (the
// thio acid esters that keep an acid hydrogen: "O,O-diethyl S-hydrogen phosphorodithioate").
class SNPhosphorusEsterFiled {
public:
    SNPhosphorusEsterFiled();
    ~SNPhosphorusEsterFiled();
    SNPhosphorusEsterFiled(const SNPhosphorusEsterFiled&) = delete;
    SNPhosphorusEsterFiled& operator=(const SNPhosphorusEsterFiled&) = delete;
    static bool On();

private:
    bool m_before;
};

// While one lives, the diesters of carbonic acid, O=C(OR)OR' outside rings, are filed as the
// carbon ester the acid words name ("diethyl carbonate"); the carbonate roads decide which
// molecules are theirs and name them so. With a `centre`, that carbonate is the principal group,
// the others its groups' prefixes.
class SNCarbonatesFiled {
public:
    explicit SNCarbonatesFiled(int centre = -1, bool alikeUnits = false);
    ~SNCarbonatesFiled();
    SNCarbonatesFiled(const SNCarbonatesFiled&) = delete;
    SNCarbonatesFiled& operator=(const SNCarbonatesFiled&) = delete;
    static bool On();
    static int Centre();
    // Alike carbonates on one polyol: each is a unit of a multiplied parent without atoms.
    static bool AlikeUnits();

private:
    bool m_before;
    int m_centreBefore;
    bool m_alikeUnitsBefore;
};

// While one lives, the base-group finder files the amides of one kind of a whole molecule
// (carboxamides, or sulfonamides and the other chalcogen amides) among its characteristic groups,
// so that the full-name assembly names an amide itself: the groups on the amide nitrogens take
// N-locants ("N-methylacetamide", "N,N-dimethylbenzenesulfonamide").
class SNAmideGroupsFiled {
public:
    explicit SNAmideGroupsFiled(molecularBaseType kind = baseTypeCarboxylicAmide);
    ~SNAmideGroupsFiled();
    SNAmideGroupsFiled(const SNAmideGroupsFiled&) = delete;
    SNAmideGroupsFiled& operator=(const SNAmideGroupsFiled&) = delete;
    static bool On();
    // The kind filed, baseTypeNone where none is.
    static molecularBaseType Kind();

private:
    molecularBaseType m_before;
};

// The molecule with every given configuration cleared.
std::unique_ptr<vrMolecule> SNWithoutStereo(const vrMolecule& mol);
// Clears the drawn parity of each protonated amine nitrogen (three single bonds to other atoms
// and one hydrogen): its configuration goes as the proton comes off, and no name cites it.
void SNForgetProtonatedAmineParities(vrMolecule& mol);

// Switches the retained names off while it lives.
class SNRetainedNamesOff {
public:
    SNRetainedNamesOff();
    ~SNRetainedNamesOff();
    SNRetainedNamesOff(const SNRetainedNamesOff&) = delete;
    SNRetainedNamesOff& operator=(const SNRetainedNamesOff&) = delete;
    // Whether the retained names were on before.
    bool WereOn() const { return m_before; }

private:
    bool m_before;
};

// While one lives with `on` false, a whole molecule's principal groups are not put on the
// base-group finder's multiplied chains: the roads that name changed copies edit those names as
// names of one chain.
class SNFinderMultipliedChains {
public:
    explicit SNFinderMultipliedChains(bool on);
    ~SNFinderMultipliedChains();
    SNFinderMultipliedChains(const SNFinderMultipliedChains&) = delete;
    SNFinderMultipliedChains& operator=(const SNFinderMultipliedChains&) = delete;

private:
    bool m_before;
};

// The oxygens of the molecule's carboxylic esters on open-chain carbons (oxo and ether oxygen of
// each), their number of groups in `groups` when given, each group's (oxo, ether) oxygens in
// `pairs` when given.
vrSet SNCarboxylicEsterOxygens(const vrMolecule& mol, int* groups = nullptr,
                               std::vector<std::pair<int, int>>* pairs = nullptr);
// Whether the nitrogen `n` holding an ester's oxygen is a saturated ring nitrogen between two ring
// carbons or nitrogens: the ester of its N-hydroxy ring, whose group is the ring's 1-yl group
// ("piperidin-1-yl acetate", "1H-benzotriazol-1-yl acetate").
bool SNIsRingNitrogenEsterNitrogen(const vrMolecule& mol, int n);
// An oxime's nitrogen as the alcohol atom of the ester oxygen `oxygen` ("(acyloxy)imino").
bool SNIsOximeEsterNitrogen(const vrMolecule& mol, int n, int oxygen);
// The oxygens of the O-acyl oximes among the carboxylic esters (the oxo and the one on the
// oxime's nitrogen); with `groups`, how many such esters.
vrSet SNOximeEsterOxygens(const vrMolecule& mol, int* groups = nullptr);

// The acyl carbons of the molecule's carboxamides on open-chain carbons: an oxo oxygen, one
// open-chain nitrogen bonded to carbons or hydrogen only, and a carbon or hydrogen arm; their
// number in `groups` when given.
vrSet SNCarboxamideCarbons(const vrMolecule& mol, int* groups = nullptr);
// The sulfurs of the molecule's sulfonamides on open-chain sulfurs: two oxo oxygens, one carbon,
// and one open-chain nitrogen bonded to carbons or hydrogen only.
vrSet SNSulfonamideSulfurs(const vrMolecule& mol);
// The acyl carbons of the molecule's carbohydrazides on open-chain carbons: an oxo oxygen, an
// open-chain N-N on single bonds whose nitrogens hold no other heteroatom, and a carbon or
// hydrogen arm.
vrSet SNCarbohydrazideCarbons(const vrMolecule& mol);

// Throws 9999 for an oxygen or nitrogen outside those groups (heterocycles, esters, amides,
// secondary amines, peroxides ...), before a wrong name can come out. With `heteroAcidPrefixes`
// the arms of phosphorus acid groups a senior acid takes as prefixes are let through.
void SNRefuseUnnamedGroups(const vrMolecule& mol, bool heteroAcidPrefixes = false);

// The carbons of carboxy and cyano groups (other than the given atom): cited with their group,
// never in a substituent's chain.
vrSet SNPrefixGroupCarbons(const vrMolecule& mol, int kept);

// Whether the molecule has the four open-chain heteroatoms between other atoms that a chain named
// by skeletal replacement needs at the least.
bool SNMayHoldReplacementChain(const vrMolecule& mol);

// The name of a whole molecule whose principal group is an ester, carboxylate (alone or with
// alkali metal counter-ions), acid halide, amide or anhydride of carboxylic acids; false when
// it holds none. Throws 9999 for the forms not written (half esters, imides, mixed kinds ...).
// With carryStereo the molecule's descriptors are cited from the acid's copy, which must keep
// them all (SNCopyKeepsStereo); anhydrides and imides, named from two copies, are then refused.
bool SNNameAcidDerivative(const vrMolecule& prepared, std::string& name, bool carryStereo = false);
// A whole molecule whose principal group is a carboxylic ester, named by the full-name assembly
// with the ester groups filed (SNEsterGroupsFiled): the words in front, their locants, the
// descriptors of the rest after them. False where another kind is principal; throws where the
// assembly cannot name the molecule.
// `esterGroups`, when given, receives the number of ester groups filed (before any refusal); with
// `maxGroups` above 0, a molecule of more groups is false too.
// `onParent`, when given, receives the number of them the parent carries (the others are
// prefixes), `words` the number of distinct words in front. With `allOnParent`, a molecule whose
// parent does not carry every ester group is false before it is named. With `stereoInWordsOnly`,
// so is one whose acid part (all but the words in front) holds a stereo descriptor. With
// `hydrogenLabelsCited`, labelled hydrogens are named where the name cites every one.
bool SNNameEsterByAssembly(const vrMolecule& prepared, std::string& name, int* esterGroups = nullptr, int maxGroups = 0,
                           int* onParent = nullptr, int* words = nullptr, bool allOnParent = false,
                           bool stereoInWordsOnly = false, bool hydrogenLabelsCited = false);
// The road of the whole-molecule naming for esters of one ester group or of several on the
// parent with one word in front ("diethyl hexanedioate"): the full-name assembly's name, or false
// where it does not name the molecule (the older roads then do). With `hasStereo`, only an ester
// whose descriptors all lie in its words in front ("(<i>S</i>)-<i>sec</i>-butyl acetate").
// Rethrows the time limit.
bool SNNameOneEsterByAssembly(const vrMolecule& prepared, std::string& name, bool hasStereo = false);
// The esters of a polyol with alike acids named by the full assembly: the acids are the units of
// a multiplied parent, the alcohol part the one word on all their ester oxygens
// ("propane-1,2,3-triyl triacetate"). False where the molecule is not of that form (or, with
// `stereoInAlcoholOnly`, where an acid holds descriptors); throws where the assembly refuses it.
bool SNNamePolyolEsterByAssembly(const vrMolecule& prepared, std::string& name, bool stereoInAlcoholOnly = false);

// A whole molecule whose principal group is a carboxamide, named by the full-name assembly with
// the amide groups filed (SNAmideGroupsFiled). False where another kind is principal; throws
// where the assembly cannot name the molecule. `amideGroups` receives the number of groups
// filed, `onParent` the number the parent carries. With `routed`, a molecule of several groups
// is false before it is named where the parent does not carry them all or, with `hasStereo`,
// at once.
// `kind` is the amide kind filed: baseTypeCarboxylicAmide or baseTypeChalcogenAmide (sulfonamides).
bool SNNameAmideByAssembly(const vrMolecule& prepared, std::string& name, int* amideGroups = nullptr,
                           int* onParent = nullptr, bool routed = false, bool hasStereo = false,
                           molecularBaseType kind = baseTypeCarboxylicAmide);
// The road of the whole-molecule naming for carboxamides and sulfonamides of one amide group, or
// of several all on the parent ("N-methylacetamide", "propanediamide",
// "N,4-dimethylbenzene-1-sulfonamide"): the full-name assembly's name, or false
// where it does not name the molecule (the older roads then do); with `hasStereo`, of one amide
// group only. Rethrows the time limit.
bool SNNameOneAmideByAssembly(const vrMolecule& prepared, std::string& name, bool hasStereo = false);

// The group of carbons joining the nitrogens `links` of alike amides, which is every atom outside
// `others` and the links, bonded once to each nitrogen, with the nitrogens' locants
// ("<i>N</i>,<i>N</i>'-(ethane-1,2-diyl)"); false where the atoms are not of that form.
bool SNCarbonNitrogenLinkerText(const vrMolecule& mol, const vrSet& links, const vrSet& others, std::string& text);
// The group of ring atoms `group` with a free valence at each of its bonds to `links`, named from
// the polyol with a hydroxy group in place of each link ("1,4-phenylene", "naphthalene-1,5-diyl",
// "[1,1'-biphenyl]-4,4'-diyl"). Throws 9999 where the polyol's name is not of that form.
std::string SNRingPolyolGroupName(const vrMolecule& mol, const vrSet& group, const vrSet& links);
// Two `links` joined through two alike ring units and one group between them, every atom outside
// `others` and the links: "carbonylbis(4,1-phenylene)", "(propane-2,2-diyl)bis(4,1-phenylene)";
// false where they are not of that form.
bool SNCompositeLinkName(const vrMolecule& mol, const vrSet& links, const vrSet& others, std::string& text);
// Two `links` on methylene groups of one ring system that holds the rest of `group`:
// "(1,4-phenylene)bis(methylene)"; false where the group is not of that form.
bool SNRingBisMethyleneName(const vrMolecule& mol, const vrSet& links, const vrSet& group, std::string& text);
// Two alike unbranched chains on one ether oxygen, sulfide sulfur or NH, each ending at one of the
// two `links`: "oxydi(ethane-2,1-diyl)", "azanediyldi(ethane-2,1-diyl)"; "" for any other group.
std::string SNAlikeChainsOnOneAtomGroupName(const vrMolecule& mol, const vrSet& group, const vrSet& links);

// The name of a whole molecule whose cations are protonated amines, alone or with halide
// counter-ions ("ethanaminium chloride"); false when it has no such centre. With asDrawn only a
// cation named as drawn beside its counter-ions is written, which keeps its stereo descriptors;
// anything else gives false.
bool SNNameAmmoniumCation(const vrMolecule& prepared, std::string& name, bool asDrawn = false);
// An inner salt of the ring nitrogen cation `nitrogen` and the carboxylate oxygen `oxygen`, whose
// carbon sits on the cation's own ring system: the ring keeps its "ium" ending and the anion is
// its suffix ("1-methylpyridin-1-ium-3-carboxylate"). False where the carboxylate sits elsewhere
// or the cation's name does not cite the drawn acid group as the ring's one "carboxy" prefix.
bool SNNameRingCationOwnCarboxylate(const vrMolecule& mol, int nitrogen, int oxygen, std::string& name);

// The other drawings of a molecule's ring amidinium cations (imidazolium): the charge moved to
// the uncharged ring nitrogen across the carbon, the double bond with it; empty when it has none.
// At most `limit` forms are made (1 to ask only whether there is one).
std::vector<std::unique_ptr<vrMolecule>> SNAmidiniumForms(const vrMolecule& mol, size_t limit = 32);

// Which of the names of two drawings of one cation is preferred: negative for the first,
// positive for the second, 0 when the locants do not decide.
int SNCompareAmidiniumNames(const std::string& a, const std::string& b);

// The name of an inner salt of one carboxylate and one acyclic ammonium nitrogen in one
// molecule, the anion senior and the cation its ammonio prefix ("(trimethylammonio)acetate");
// false when the molecule is not such a zwitterion.
bool SNNameInnerSalt(const vrMolecule& prepared, std::string& name);

// The retained name of an unsubstituted carbon-centred amide parent ("urea", "thiourea",
// "guanidine", "guanidinium", "semicarbazide"); false for every other structure.
bool SNNameCarbonAmideParent(const vrMolecule& prepared, std::string& name);

// The name of a whole molecule whose principal groups are sulfonic or sulfinic acids or their
// unsubstituted amides on carbon ("benzenesulfonic acid"); false when it holds none. Throws 9999
// when other groups senior to amines stand beside them.
bool SNNameSulfurAcid(const vrMolecule& prepared, std::string& name);
// The sulfur acid of a copy named for a prefix word, guarded as a whole molecule is: the copies it
// is named from in turn (its alcohol, where a centre beside the sulfur ranks apart:
// "(1-methylcyclopentyl)methanol") keep its descriptors.
bool SNNameSulfurAcidCopy(const vrMolecule& copy, std::string& name);
// The sulfonic acid of a sulfonyl prefix's word whose group holds groups the acid's own name would
// rank above it (a carboxylic acid): the one sulfonic acid at `sulfur` is the suffix and every
// other group a prefix ("4-carboxybenzene-1-sulfonic acid" for "4-carboxybenzene-1-sulfonyl").
bool SNNameSulfonylPrefixAcid(const vrMolecule& mol, int sulfur, std::string& name);
// The sulfur acid of a sulfonyl word's copy with the group at `sulfur` as its suffix: the copy's
// own name where no other sulfur group could take the suffix, else the name of that one acid.
bool SNNameSulfurAcidAt(const vrMolecule& copy, int sulfur, std::string& name);

// Whether an atom of a group on a sulfur amide's nitrogen belongs to a group the amide outranks
// and its prefix names inside its own word (an ether, a ketone, a hydroxy, amino or nitro group).
bool SNIsJuniorToSulfurAmide(const vrMolecule& mol, int atom);
// An uncharged sulfur outside rings with one or two oxo atoms and single bonds to two carbons:
// a sulfoxide's or sulfone's, the sulfinyl or sulfonyl link of a prefix.
bool SNIsCarbonSulfinylOrSulfonyl(const vrMolecule& mol, int s);
// The sulfur of a sulfite or sulfate diester between two carbons, C-O-S(=O)-O-C or
// C-O-S(=O)(=O)-O-C: a link of alike units ("sulfinylbis(oxy)").
bool SNIsSulfiteOrSulfateLinkSulfur(const vrMolecule& mol, int s);
// Whether the molecule holds an ester of a sulfur or phosphorus acid outside rings (a sulfite, a
// sulfate, a phosphate or phosphonate with an oxygen on carbon), which outranks the sulfonyl
// halides of its groups: their halosulfonyl prefixes ("4-(chlorosulfonyl)phenyl ethyl sulfite").
// With `acidHydrogen`, only one that keeps a hydroxy group: an acid, which also outranks the
// sulfonate esters of its groups ("2-((methanesulfonyl)oxy)ethyl hydrogen sulfate").
bool SNHoldsSulfurOrPhosphorusEster(const vrMolecule& mol, bool acidHydrogen = false);
// An atom of a sulfonyl halide C-S(=O)(=O)-X outside rings (X fluorine, chlorine or bromine): its
// sulfur, oxo atoms or halogen.
bool SNIsSulfonylHalideAtom(const vrMolecule& mol, int a);
// An atom of a sulfonate ester C-S(=O)(=O)-O-C outside rings: its sulfur, oxo atoms or ester oxygen.
bool SNIsSulfonateEsterAtom(const vrMolecule& mol, int a);

// Whether the selenium atom belongs to a selenocyanato or isoselenocyanato group, which is a
// prefix.
bool SNInSelenocyanateGroup(const vrMolecule& mol, int atom);

// Whether the sulfur is a sulfo or sulfamoyl group on carbon beside a carboxylic acid group that
// outranks it (a free acid for sulfo; an acid, ester, acid halide or amide for sulfamoyl, or a
// free phosphonic or arsonic acid).
bool SNSulfonylGroupIsPrefix(const vrMolecule& mol, int sulfur);
// Whether `sulfur` is a sulfonyl group on one carbon bonded to the imino nitrogen `imino` of an
// amidine, which outranks the sulfonamide: its N'-prefix ("N'-(benzenesulfonyl)").
bool SNIsSulfonylOnAmidineImino(const vrMolecule& mol, int imino, int sulfur);
// Whether `c` is the carbon of an open-chain amidine C(=N)N with one carbon or hydrogen arm, both
// nitrogens uncharged and outside rings.
bool SNIsAcyclicAmidineCarbon(const vrMolecule& mol, int c);
// Whether `c` is the acyl carbon of an open-chain carbohydrazide, C(=O)-N(H or C)-N with one
// carbon or hydrogen arm: a kind below the amides, cited as hydrazinecarbonyl beside them.
bool SNIsOpenHydrazideCarbon(const vrMolecule& mol, int c);
// Whether `c` is such a carbon of a bare group, C(=O)NHNH2: the hydrazinecarbonyl prefix of a
// urea, guanidine or semicarbazide beside it.
bool SNIsBareHydrazideCarbon(const vrMolecule& mol, int c);
// Whether `c` is an open-chain urea, thiourea or guanidine carbon, or a semicarbazide's, with one
// amino nitrogen of carbons and hydrogen alone, beside carbohydrazides that are all bare and more
// than three bonds away: a kind above them, which names the molecule with their
// hydrazinecarbonyl prefixes.
bool SNCarbonAmideSeniorToHydrazides(const vrMolecule& mol, int c);
// Whether `sulfur` is a sulfonyl group on one carbon bonded to the amino nitrogen `amino` (NH) of
// an amidine C(=NH) on an open-chain carbon with one carbon or hydrogen arm: its N-prefix
// ("N-(4-chlorobenzene-1-sulfonyl)ethanimidamide").
bool SNIsSulfonylOnAmidineAmino(const vrMolecule& mol, int amino, int sulfur);

// Whether the molecule holds a free oxo acid of phosphorus or arsenic outside rings (an oxo atom
// and a hydroxy group on the centre), which outranks every amide and sulfonamide.
bool SNHasFreePhosphorusOrArsenicAcid(const vrMolecule& mol);

// The oxo, hydroxy, alkoxy, sulfanyl and amino arms of an open-chain phosphorus or arsenic acid
// centre (one oxo or thioxo atom, the other arms hydroxy, alkoxy, alkylsulfanyl, amide nitrogens
// with carbon groups, or carbon groups) that a
// senior carboxylic acid, or for its esters a carboxylic ester, takes as a prefix; empty where the
// centre is not one. Callers ask `SNPhosphorusPrefixesFor` whether the molecule is the one drawn.
vrSet SNHeteroAcidPrefixArms(const vrMolecule& mol, int centre);
// An atom of an isocyanato group -N=C=O on one carbon, never a principal group: its prefix.
bool SNIsIsocyanatoAtom(const vrMolecule& mol, int a);
// A free sulfonic acid group S(=O)(=O)OH outside rings on the atom `on`, named "sulfo" where a
// senior group takes it as a prefix.
bool SNIsSulfoGroupOn(const vrMolecule& mol, int s, int on);
// The group of carbons that holds the alike ester oxygens `links` of the acid groups `acid` (their
// centres and every atom of theirs), named with a free valence per link ("1,4-phenylene"); empty
// where the rest of the molecule is no such group or holds what its name cannot cite.
std::string SNAlikeEstersGroupName(const vrMolecule& mol, const vrSet& links, const vrSet& acid);
// Whether the ester group `group` of a phosphorus acid with no acid hydrogen holds only what the
// ester outranks, cited as its prefixes: amines, hydroxy, ketones, nitriles, ethers, sulfides and,
// with `amides`, carboxamides, sulfonamides and hydrazides (which a phosphorus amide does not
// outrank).
bool SNIsPlainPhosphorusEsterGroup(const vrMolecule& mol, const vrSet& group, bool amides = true);
// What stops a phosphorus, arsenic or silicon centre beyond its standard bonding number that no
// road named, where its arms tell it: a peroxy or hypohalite arm, or six halogens on an uncharged
// centre (the hexahalide anion drawn without its charge). Empty otherwise.
std::string SNUnnamedHypervalentCentre(const vrMolecule& mol, int centre);
// The unlike groups on a phosphorus centre in alphanumerical order, alike ones multiplied; a
// compound group (true) and every lone group after the first are enclosed so that none runs into
// the next ("ethyl(methyl)", "(morpholinomethyl)[2-(pyridin-2-yl)ethyl]", "diethoxy").
std::string SNCitedGroupWords(const std::vector<std::pair<std::string, bool>>& groups);

// Whether the sulfur is one of an open-chain disulfide between two carbons, C-S-S-C.
bool SNIsDisulfideSulfur(const vrMolecule& mol, int s);
// Whether the carbon is a guanidine's, C(=N)(N)N outside rings, with an acyl group on a nitrogen.
bool SNIsAcylGuanidineCarbon(const vrMolecule& mol, int c);

// Whether the amine nitrogen's neighbour is a sulfur on one carbon, its sulfanyl prefix.
bool SNIsSulfanylOnAmine(const vrMolecule& mol, int nitrogen, int sulfur);
// The sulfur of an S-nitroso group C-S-N=O whose nitroso nitrogen is `nitrogen`, its
// nitrososulfanyl prefix; -1 for any other atom.
int SNNitrososulfanylSulfur(const vrMolecule& mol, int nitrogen);

// The composite group of two alike unbranched chains on one ether oxygen, each ending at one of
// the two links ("oxydi(ethane-2,1-diyl)"); "" where the group is not of that form.
std::string SNEtherOfAlikeChainsGroupName(const vrMolecule& mol, const vrSet& group, const vrSet& links);

// Whether a group that outranks a thiol stands outside the parent hydride: a carbonyl or thione
// on carbon, a hydroxy or oxido group on carbon, a nitrile. Beside one, thiols are sulfanyl.
bool SNMoleculeHasGroupSeniorToThiol(const vrMolecule& mol);

// The word of a lone counter-cation (an alkali metal or ammonium), or null.
const char* SNLoneCationWord(const vrMolecule& mol, int atom);
// The word of an alkali metal cation ("sodium"), or null for any other element.
const char* SNAlkaliMetalWord(int element);
// A group word on a nitrogen, cited count times with its N locants ("<i>N</i>,<i>N</i>-diethyl").
std::string SNNLocantedWord(const std::string& word, int count);
// Words of one kind with their counts in alphabetical order, multiplied ("diethyl",
// "bis(2-chloroethyl)"), joined by spaces; the words in `compound` are substituted groups, which
// are enclosed too ("bis(chloromethyl)").
std::string SNCiteCountedWords(const std::vector<std::string>& words, const std::set<std::string>& compound = {});

// The name of a molecule with one oxidised ring sulfur: the name without its oxo atoms and the
// oxide term ("thiolane 1,1-dioxide"); false when no ring sulfur carries one. Throws 9999 for
// several ring sulfurs, or where the name without the oxide is not a one-word name.
bool SNNameRingSulfurOxide(const vrMolecule& prepared, std::string& name);
// A ring phosphorus of five bonds with a doubly bonded oxygen, sulfur or selenium: the name of the
// trivalent ring compound without it and the term of its class word ("2-methoxy-1,3,2-
// dioxaphospholane 2-oxide", "1-phenylphospholane 1-sulfide"); false when no ring phosphorus
// carries one. Throws 9999 where the name without it is not one word or does not number them.
bool SNNameRingPhosphorusOxide(const vrMolecule& prepared, std::string& name);
// Ring nitrogens drawn N+-O-: the name with the nitrogens uncharged and the oxide term
// ("pyridine 1-oxide"); false when no ring nitrogen carries one. Throws 9999 where another ring
// nitrogen of that ring system could take the locant, or the name is not a one-word name.
bool SNNameRingNitrogenOxide(const vrMolecule& prepared, std::string& name);
// The anion of a ring N-hydroxy compound, named from the hydroxy compound's "-ol" as "-olate".
bool SNNameRingNitrogenOlate(const vrMolecule& prepared, std::string& name);
// A ring oxoammonium ion R2N+=O, named from its iminium ion as "1-oxo...-1-ium"; false for other
// molecules.
bool SNNameRingOxoammonium(const vrMolecule& prepared, std::string& name);
// The oxide of a tertiary amine drawn N+-O-: the amine's name and the class word "oxide"
// ("N,N-diethylethanamine oxide"); false where the molecule holds no such group.
bool SNNameAmineOxide(const vrMolecule& prepared, std::string& name);
// A diamine with groups on its nitrogens: the bare diamine and its N-prefixes
// ("N<sup>1</sup>,N<sup>1</sup>-diethylbutane-1,4-diamine"); false where the molecule is none.
bool SNNameNSubstitutedDiamine(const vrMolecule& prepared, std::string& name);

// The functional class name of an ester or salt of sulfuric, phosphoric, phosphonic,
// phosphoramidic, boric or boronic acid with hydrocarbon groups ("triethyl phosphate"), or of a
// free acid with a carbon group on phosphorus or boron ("phenylphosphonic acid"); false when the
// molecule holds no such acid. Throws 9999 when other groups stand in it.
bool SNNameInorganicEster(const vrMolecule& prepared, std::string& name);
// The descriptor of a phosphorus centre named under the stereo guard where the molecule has
// further stereo elements, "(<i>R</i>)-", cited before the acid word; empty otherwise.
std::string SNPhosphorusCentreMarker(SNNamedObject& root, const vrMolecule& mol, int atom);
// The name the full assembly gives a whole molecule whose most senior group the acid pass files
// as a carbon acid, ester or pseudohalide of `kind` (the acid words on a parent without atoms);
// empty where the pass files another kind first. The unsupported-group check runs on `prefixes`
// where one is given.
std::string SNCarbonAcidByAssembly(const vrMolecule& mol, molecularBaseType kind, const vrMolecule* prefixes);
// While one lives, phosphorus groups are cited as prefixes under a senior carboxylic acid or
// ester only in the molecule it names itself: the molecules that roads name in its place (an
// acid standing in for its amide) hold acids the molecule does not. An inner one leaves the
// outer one's molecule in place unless `inItsPlace` (the molecule drawn without descriptors).
class SNPhosphorusPrefixesFor {
public:
    explicit SNPhosphorusPrefixesFor(const vrMolecule* named, bool inItsPlace = false);
    ~SNPhosphorusPrefixesFor();
    SNPhosphorusPrefixesFor(const SNPhosphorusPrefixesFor&) = delete;
    SNPhosphorusPrefixesFor& operator=(const SNPhosphorusPrefixesFor&) = delete;
    static bool Allowed(const vrMolecule& mol);
    // The molecule named in its place, or null.
    static const vrMolecule* For();

private:
    const vrMolecule* m_before;
};
// While one lives, an ether oxygen between an open-chain trivalent phosphorus with carbon groups
// and a carbon is that group's phosphanyloxy prefix ("((diphenylphosphanyl)oxy)"): the ester
// groups of alike phosphinites, where one ester is the name's and the others are its prefixes.
class SNPhosphanyloxyPrefixes {
public:
    SNPhosphanyloxyPrefixes();
    ~SNPhosphanyloxyPrefixes();
    SNPhosphanyloxyPrefixes(const SNPhosphanyloxyPrefixes&) = delete;
    SNPhosphanyloxyPrefixes& operator=(const SNPhosphanyloxyPrefixes&) = delete;
    static bool On();

private:
    bool m_before;
};
// The name of a salt's sulfate monoester anion on `atoms` of `mol` ("methyl sulfate"), named
// apart from its cation; empty where the atoms are no such anion.
std::string SNSulfateMonoesterAnionName(const vrMolecule& mol, const vrSet& atoms);

// The functional class name of a phosphonic diamide, a phosphonamidate ester or a
// phosphorodithioic acid O,O-diester with plain groups ("phenylphosphonic diamide",
// "ethyl P-phenylphosphonamidate", "O,O-diethyl S-hydrogen phosphorodithioate"); false when the
// molecule is none or holds other groups, which the later roads judge.
bool SNNamePhosphorusAmideOrThioAcid(const vrMolecule& prepared, std::string& name);
// Sulfonic acids on ring carbons beside phosphorus acid, ester or amide groups, which rank below
// them and are their prefixes: named through the copy with a carboxy group in each sulfo group's
// place, the same senior acid on the same ring atom, whose name cites the phosphorus groups as
// prefixes ("2-amino-5-(phosphonooxy)benzene-1-sulfonic acid"). False where the molecule is not of
// that form or the copy's name ends in no carboxylic acid suffix.
bool SNNameRingSulfonicAcidsBesidePhosphorus(const vrMolecule& mol, std::string& name);

// The radical name of a neutral iodine of two bonds and no hydrogen, one electron unpaired, bearing
// two carbon groups ("bis(4-fluorophenyl)-lambda3-iodanyl"); false for every other molecule.
bool SNNameIodanylRadical(const vrMolecule& prepared, std::string& name);
// The prefix of an open-chain sulfilimine or sulfoximine sulfur double bonded to `nitrogen`, two
// carbon groups and at most one oxo on it ("methyl(phenyl)-λ4-sulfanylidene",
// "dimethyl(oxo)-λ6-sulfanylidene"), with the atoms it covers; false for any other sulfur. A
// nitrogen of -1 reads a substituent's own molecule, its double bond to the parent outside it.
// With `citeCentre`, where the whole molecule is named under the stereo guard, the word opens with
// the sulfur's own descriptor and its S=N bond's.
bool SNSulfanylideneOnNitrogenWord(const vrMolecule& mol, int sulfur, int nitrogen, vrSet& group, std::string& word,
                                   bool citeCentre = false);
// Whether a ring sulfur of two single bonds to carbons is double bonded to the open-chain
// `nitrogen`: the ring is then that nitrogen's ylidene group ("1λ4-thiolan-1-ylidene").
bool SNIsRingSulfanylideneOnNitrogen(const vrMolecule& mol, int sulfur, int nitrogen);
// The same for an open-chain phosphorus with three carbon groups ("triphenyl-λ5-phosphanylidene").
bool SNPhosphanylideneOnNitrogenWord(const vrMolecule& mol, int phosphorus, int nitrogen, vrSet& group,
                                     std::string& word);

// The name of an open-chain sulfoximine S(=O)(=NH) with two plain carbon groups, the only group
// with a suffix: the oxo sulfane with its bonding number ("imino(dimethyl)-λ6-sulfanone"); false
// for every other molecule.
bool SNNameSulfanone(const vrMolecule& prepared, std::string& name);
// The name of a sulfine (thiocarbonyl S-oxide) C=S=O on a carbon whose groups hold no
// suffix: the ylidene group on the oxo sulfane ("(diphenylmethylidene)-λ4-sulfanone"); false
// for every other molecule.
bool SNNameSulfine(const vrMolecule& prepared, std::string& name);

// The functional class name of a peroxide or hydroperoxide with plain alkyl or aryl groups, or of
// a diacyl peroxide ("di-tert-butyl peroxide", "tert-butyl hydroperoxide", "benzoic
// peroxyanhydride");
// false when the molecule holds no O-O bond. Throws 9999 for other groups on the oxygens.
bool SNNamePeroxide(const vrMolecule& prepared, std::string& name);

// Hydroperoxides beside an oxime or oxime ether, which outranks them: their hydroperoxy prefixes
// on the oxime's name, through a halogen standing in for each ("2-hydroperoxycyclohexan-1-one
// O-methyl oxime"); false where the molecule is of another kind or no stand-in gives the name.
bool SNNameHydroperoxidesBesideOxime(const vrMolecule& prepared, std::string& name);

// The name of a whole molecule whose principal groups are thiols on carbon
// ("4-methylbenzene-1-thiol"); false when it holds none or a senior group stands beside them.
// Throws 9999 when groups other than amines, ethers, sulfides, nitro and halogens stand beside.
bool SNNameThiol(const vrMolecule& prepared, std::string& name);

// The name of a whole molecule with a free carboxylic acid and one ester group cited as an
// acyloxy prefix ("2-(acetyloxy)benzoic acid"); false when it has no such pair. Throws 9999 when
// other prefixes stand beside it.
bool SNNameAcyloxyAcid(const vrMolecule& prepared, std::string& name);

// The name of a whole molecule whose principal group is the sulfur analogue of a carboxylic acid,
// amide or aldehyde ("ethanethioic S-acid", "ethanethioamide", "ethanethial"); false when it
// holds none. Throws 9999 for two such groups or another group of the acid family beside it.
bool SNNameThioAnalogue(const vrMolecule& prepared, std::string& name);
// Amidines, R-C(=NH)-NR2, by the suffix "imidamide" on the parent of their amide.
bool SNNameAmidine(const vrMolecule& prepared, std::string& name);
// An amidine beside other stereo elements, which its amide copy keeps: their descriptors in the
// copy's words, that of its own C=N in front ("(<i>Z</i>)-<i>N</i>'-hydroxy-4-((<i>E</i>)-prop-1-en-1-yl)
// benzene-1-carboximidamide"). False where it holds none, or where the C=N's letter would call for
// a locant.
bool SNNameAmidineBesideStereo(const vrMolecule& prepared, std::string& name);
// Hydrazides, R-C(=O)-NR-NH2, by the hydrazide ending of their amide.
bool SNNameHydrazide(const vrMolecule& prepared, std::string& name);
// The name of an amide copy (`kept`, the molecule without the hydrazides' outer nitrogens) whose
// inner nitrogens hold, by single bonds, the groups of the outer ones, each (inner, outer, group):
// the copy's N-prefixes become primed N'-prefixes with the groups' own words ("N'-benzylidene"
// for the copy's "N-benzyl"). Throws where the copy's name does not cite them so.
std::string SNHydrazideNameFromAmideCopy(const vrMolecule& mol, const vrSet& kept,
                                         const std::vector<std::array<int, 3>>& moved);
// A hydrazide whose outer nitrogen carries the acyl group of the same acid
// ("N'-benzoylbenzohydrazide"); false for any other molecule.
bool SNNameDiacylHydrazine(const vrMolecule& prepared, std::string& name);
// The same molecule drawn with one C=C descriptor in each acid unit.
bool SNNameDiacylHydrazineWithStereo(const vrMolecule& prepared, std::string& name);
// Two alike acyl or thioacyl groups on a disulfide, R-C(=X)-S-S-C(=X)-R, or on one sulfur: the
// thio ester of the one acid whose S-group is the other acyl on a sulfanyl, or the other acyl
// ("S-(benzoylsulfanyl) benzenecarbothioate", "dimethylcarbamothioyl
// dimethylcarbamodithioate"); false for any other molecule.
bool SNNameAcylDisulfide(const vrMolecule& prepared, std::string& name);
// Whether `atoms` are thiocyanic acid, H-S-C#N, with one hydrogen on the sulfur, or with none
// the thiocyanate ion, [S-]-C#N; with `chalcogen` 8 cyanic acid and the cyanate ion.
bool SNIsThiocyanicUnit(const vrMolecule& mol, const vrSet& atoms, int sulfurHydrogens, int chalcogen = 16);
// The name of an acid's unit in a multiplicative name whose link sits on the acyl carbon of
// `part` (the unit's atoms without the link), with that carbon's locant: "4-oxobutanoic acid" and
// "4"; false where the unit is no chain acid with the acyl carbon as its one oxo group.
bool SNOxoAcidUnitName(const vrMolecule& mol, const vrSet& part, std::string& locant, std::string& unit);
// Whether `replacement` in place of the stand-in prefix of `length` letters at `at` of `name`
// leaves every prefix of the enclosing word in its alphanumerical place, at the stand-in's own
// level and at each level of marks around it, so that the numbering holds for the real group.
bool SNStandInPrefixOrderHolds(const std::string& name, size_t at, size_t length, const std::string& replacement);
// A halogen that stands in a group's place on a copy, its prefix word and the stem no other word
// of the copy's name may hold.
struct SNHalogenStandIn {
    int element;
    const char* word;
    const char* stem;
};
// The halogen stand-ins absent from the molecule, fluorine first (it ranks nearest to oxygen and
// nitrogen for the descriptors), then bromine and iodine.
std::vector<SNHalogenStandIn> SNAbsentHalogenStandIns(const vrMolecule& mol);
// The group joining the nitrogens `links` of alike groups, the atoms outside `others` and the
// links, with the nitrogens' locants: a carbon group bonded once to each ("N,N'-(ethane-1,2-diyl)",
// "N,N'-1,4-phenylene"), or two alike ring units on one group between them
// ("N,N'-(methylenebis(4,1-phenylene))"); false where they are not of that form.
bool SNNitrogenLinkerText(const vrMolecule& mol, const vrSet& links, const vrSet& others, std::string& text);
// The same group for a parent that numbers each linked nitrogen 1: its locants ("1,1'") and the
// group's text after them ("(ethane-1,2-diyl)"); false where SNNitrogenLinkerText is.
bool SNNumberedNitrogenLinkerText(const vrMolecule& mol, const vrSet& links, const vrSet& others, std::string& locants,
                                  std::string& link);
// The joining group of alike amides whose nitrogens each hold a hydrazine-1-carbonyl or -carbonothioyl
// group, the hydrazones' =N- ends on one ylidene group: "N,N'-(2,2'-(1,4-phenylenebis(methanylylidene))
// bis(hydrazine-1-carbonothioyl))"; false where the atoms outside `others` and the links are not
// of that form or a C=N is drawn with a configuration.
bool SNHydrazoneCarbonylLinkText(const vrMolecule& mol, const vrSet& links, const vrSet& others, std::string& text);
// Carbodiimides with carbon groups on their nitrogens ("N,N'-dicyclohexylmethanediimine"); false
// for other molecules and for methanediimine itself.
bool SNNameCarbodiimide(const vrMolecule& prepared, std::string& name);
// Cyanamides with plain carbon groups on their amino nitrogen ("N,N-dimethylcyanamide"); false
// for other molecules and for cyanamide itself.
bool SNNameCyanamide(const vrMolecule& prepared, std::string& name);
// Esters of carboximidic and carbamimidic acids with plain ester groups ("ethyl
// benzenecarboximidate"), and carbonimidic dihalides ("N-phenylcarbonimidic dichloride"); false for
// other molecules.
bool SNNameImidicEster(const vrMolecule& prepared, std::string& name);
bool SNNameCarbonimidicDihalide(const vrMolecule& prepared, std::string& name);
// The lone anion of a carboximidic or carbamimidic acid, its one charge on the oxygen
// ("N-phenylethanimidate", "N'-phenylcarbamimidate"); false for other molecules.
bool SNNameImidateAnion(const vrMolecule& prepared, std::string& name);
// A ring cation whose group holds a second, junior cation on a saturated monocycle's nitrogen or
// an open-chain ammonium nitrogen, cited as that group's "-ium-yl" or ammonio prefix, or the one
// anion of a zwitterion whose group holds a monocycle's nitrogen cation; false for other
// molecules.
bool SNNameCationBesideJuniorRingCation(const vrMolecule& prepared, std::string& name);
// Whether the prefixes of two names stand in the same alphabetical order, level by level of
// marks: a word put in place of another there moves no prefix.
bool SNSameCitationOrder(const std::string& before, const std::string& after);
// Whether the atom carries one of the charges of a nitro, azido or isocyano group, whose charges
// cancel within the group.
bool SNInChargeSeparatedGroup(const vrMolecule& mol, int a);
// Whether a positive atom of the molecule is a cation's, which outranks every acid group and its
// derivatives: not one of a charge-separated group (a nitro group, an N-oxide, an azide: a
// negative atom beside it).
bool SNHoldsCation(const vrMolecule& mol);
// Whether a ring atom carries a positive charge outside a charge-separated group (a pyrylium or
// pyridinium cation, which outranks every neutral parent).
bool SNHoldsRingCation(const vrMolecule& mol);
// Either nitrogen of a diazonium group C-N+#N outside rings, on an uncharged carbon: the cation
// is the principal group ("benzenediazonium").
bool SNIsDiazoniumNitrogen(const vrMolecule& mol, int n);
// The one charged atom of the molecule: a carbon of charge +1 with three single bonds to carbon
// or hydrogen, outside rings (the centre of a carbenium ion, "propan-2-ylium").
bool SNIsLoneCarbenium(const vrMolecule& mol, int c);
// An O- on one uncharged carbon outside rings, in a structure whose every charge is such an
// oxygen: the alcoholate is the principal group ("ethanolate", "phenolate").
bool SNIsAlcoholateOxygen(const vrMolecule& mol, int o);
// The other nitrogen of a hydrazine unit N-N outside rings with carbon groups (or a hydrazone's
// chain ylidene) on it, or -1.
int SNHydrazinePartner(const vrMolecule& mol, int n);
// Whether a suffix group or a nitrogenous heterocycle outranks hydrazine, which is then a prefix.
bool SNHydrazineIsPrefix(const vrMolecule& mol);
// Substituted hydrazines and hydrazones where hydrazine is the parent ("phenylhydrazine",
// "1,1-dimethylhydrazine", "(propan-2-ylidene)hydrazine").
bool SNNameHydrazine(const vrMolecule& prepared, std::string& name);
// The ester of a hydrazonothioic acid, R-C(=N-NR'2)-S-R'', its hydrazone's groups cited as the
// hydrazide of the same acid cites them ("ethyl N'-(4-methylphenyl)-2-oxopropanehydrazonothioate").
bool SNNameHydrazonothioate(const vrMolecule& prepared, std::string& name);
// A hydrazinium cation as the parent, its charged nitrogen 1 ("1,1,1-trimethylhydrazin-1-ium").
bool SNNameHydrazinium(const vrMolecule& prepared, std::string& name);
// Two acyl hydrazones on one linking group, alike or one on a ring and one on a chain, named on
// one hydrazide (the ring's) with the other in its N'-ylidene prefix
// ("N'-(4-((2-benzoylhydrazinylidene)methyl)benzylidene)benzohydrazide"); false for any other
// structure.
bool SNNameAcylHydrazonesOnOneLink(const vrMolecule& mol, std::string& name);
// A ring nitrogen's carbohydrazide or carbothiohydrazide, R2N-C(=X)-NH-N<, its outer nitrogen
// holding carbon groups or an ylidene: the hydrazide of the ring's carbamic acid, those groups its
// N'-prefixes ("N'-benzylidenemorpholine-4-carbothiohydrazide"). False where the molecule is not
// of that form or its ring cites prefixes of its own.
bool SNNameRingCarbohydrazide(const vrMolecule& mol, std::string& name);
// Hydroxylamines with carbon groups on their nitrogen or oxygen where nothing outranks them
// ("O-methylhydroxylamine", "N,N-diethylhydroxylamine").
bool SNNameHydroxylamine(const vrMolecule& prepared, std::string& name);
// The oxygen of a hydroxy group on a nitrogen outside rings that carries carbon groups on single
// bonds only, a hydroxyamino prefix where a senior group makes hydroxylamine a prefix; -1 where
// nitrogen n is none ("2-(2-(hydroxyamino)propan-2-yl)cyclohexan-1-one").
int SNHydroxyaminoPrefixOxygen(const vrMolecule& mol, int n);
// The oxygen of an alkoxyamine R-N(R'')-O-R' outside rings whose nitrogen n carries carbon groups
// or hydrogen otherwise: beside a senior group the nitrogen is an alkoxyamino prefix
// ("(methoxyamino)", "(methoxy(methyl)amino)"); -1 otherwise.
int SNAlkoxyaminoPrefixOxygen(const vrMolecule& mol, int n);
// The oxygen of an O-substituted hydroxylamine R2N-O-R' outside rings whose nitrogen n carries
// carbon groups or hydrogen only: beside a senior group the oxygen is an aminooxy prefix
// ("(aminooxy)", "((dimethylamino)oxy)"); -1 otherwise.
int SNAminooxyPrefixOxygen(const vrMolecule& mol, int n);
// Triazenes with carbon groups on their end nitrogens where nothing outranks them
// ("3,3-dimethyl-1-phenyltriaz-1-ene").
bool SNNameTriazene(const vrMolecule& prepared, std::string& name);
// The middle nitrogen of the triazene N1=N2-N3 outside rings that holds atom n, whose N1 carries
// one carbon group and N3 carbon groups or hydrogen; -1 where n is in none.
int SNTriazeneMiddle(const vrMolecule& mol, int n);
// The other nitrogen of an azo group C-N=N-C outside rings, or -1.
int SNDiazenePartner(const vrMolecule& mol, int n);
// Azo compounds where diazene is the parent ("diphenyldiazene", "methyl(phenyl)diazene").
bool SNNameDiazene(const vrMolecule& prepared, std::string& name);
// An azoxy compound with alike groups on its two nitrogens: the diazene's name and the class
// word "oxide" ("diphenyldiazene oxide"); false where the molecule is none. Unlike groups would
// need the locant of the oxidized nitrogen and are refused.
bool SNNameAzoxy(const vrMolecule& prepared, std::string& name);
// A nitrile oxide R-C#N(+)-O(-) whose nitrile is the principal group: the nitrile's name and the
// class word "oxide" ("benzonitrile oxide"); false where the molecule holds none.
bool SNNameNitrileOxide(const vrMolecule& prepared, std::string& name);
// Hydrazine and diazene parents whose one stereo element is the unit's C=N or N=N, cited in front.
bool SNNameNitrogenParentWithStereo(const vrMolecule& prepared, std::string& name);

// The functional class name of a molecule whose aldehyde or ketone groups are all oximes C=N-OH
// ("propan-2-one oxime", "(<i>E</i>)-benzaldehyde oxime"); false when it has no oxime. Throws
// 9999 beside other carbonyl groups, a senior group or stereo elements other than the C=N bonds.
bool SNNameOxime(const vrMolecule& prepared, std::string& name);
// Whether a carbonyl compound's name holds a retained ketone name whose oximes are named from the
// systematic parent ("acetophenone", "benzil").
bool SNHasRetainedOximeKetoneStem(const std::string& parent);
// Whether an oxime's O-substituent is enclosed after its O marks: it starts with a locant or an
// italic prefix, or holds marks of its own ("O-(2-chloroethyl)").
bool SNOximeOSubstituentNeedsEnclosing(const std::string& groupName);

// Prefixes keyed by (ordering letters, cited word) with their numeric locants, in that order,
// each with all its locants and a multiplier ("1,5-bis(1-phenylethylidene)-2-methyl"); a word
// starting with an enclosing mark or an italic descriptor takes the matching multiplier form.
std::string SNCiteNumberedPrefixes(std::map<std::pair<std::string, std::string>, std::vector<int>>& cited);

// Esters of hydrazine-1-carboxylic acid whose groups hold carbon and halogens only, and the alike
// diesters of hydrazine- and diazene-1,2-dicarboxylic acid ("ethyl 2-ethylidenehydrazine-1-
// carboxylate", "diethyl diazene-1,2-dicarboxylate"); false when the molecule is none.
bool SNNameHydrazineCarboxylate(const vrMolecule& prepared, std::string& name);
// While one lives on the thread, SNNameHydrazineCarboxylate also names the free acid
// ("2-ethylidenehydrazine-1-carboxylic acid"): the copy that a hydrazine's peroxy acid is named
// from. The acid itself is left to the other roads.
class SNHydrazineAcidCopies {
public:
    SNHydrazineAcidCopies();
    ~SNHydrazineAcidCopies();
    SNHydrazineAcidCopies(const SNHydrazineAcidCopies&) = delete;
    SNHydrazineAcidCopies& operator=(const SNHydrazineAcidCopies&) = delete;
    static bool On();

private:
    bool m_before;
};
// Two alike fused ring systems joined by a single bond and nothing else ("2,2'-biquinoline",
// "1,2'-binaphthalene"); false when the molecule is none or a component's name needs hydrogen
// or hydro prefixes.
bool SNNameFusedRingAssembly(const vrMolecule& prepared, std::string& name);
// The one bond of a ring assembly's chain bonds outside its rings when it is a double bond: two
// components cited in their ylidene forms, each with its own hydro prefixes and indicated
// hydrogen; -1 otherwise.
int SNRingAssemblyDoubleJoint(const vrMolecule& mol, const vrSet& chainBonds);
// Of the numberings of such an assembly, those that number both components as their ylidene
// name does (the component name fixes its own locants); all of them where none does.
void SNKeepYlideneNumberings(const SNParentHydride& parent, std::list<SNHydrideNumberingChoice>& choices);
// Whether an assembly's units are mancude heteromonocycles on single bonds that cite indicated
// hydrogen and hold no ring ketone: their hydrogen then ranks before the junctions.
bool SNAssemblyUnitsCiteIndicatedHydrogen(const SNParentHydride& parent);
// An iminium cation outside rings beside groups a ketone outranks too, its nitrogen's groups
// N-prefixes ("N,N-dimethylpropan-2-iminium"); false when the molecule holds no such cation.
bool SNNameIminiumCation(const vrMolecule& prepared, std::string& name);
// The functional class name of an ester of carbamic acid whose groups hold carbon and halogens
// only ("butyl carbamate", "naphthalen-1-yl methylcarbamate"); false when it has no such group.
bool SNNameCarbamate(const vrMolecule& prepared, std::string& name);
// The same for the thio and dithio analogues ("ethyl dimethylcarbamodithioate",
// "S-methyl phenylcarbamothioate"); false when the molecule has no such group.
bool SNNameThiocarbamate(const vrMolecule& prepared, std::string& name);

// The name of a carboxylic acid or ester whose one other group is an acylamino group, cited as
// an amido prefix ("2-acetamidoethanoic acid", "diethyl 2-benzamidopropanedioate"); false when
// the molecule has no such pair.
bool SNNameAcylaminoAcid(const vrMolecule& prepared, std::string& name);
// Whether an open-chain thiourea carries an acyl group on one of its nitrogens: the acyl group
// then belongs to its carbamothioyl prefix ("(benzoylcarbamothioyl)amino"), not to an amido one.
bool SNHasAcylthiourea(const vrMolecule& mol);

// The refusal of an acid word whose own prefixes the N-prefixes cannot stand among (a fully
// substituted parent's, cited without locants); roads that try another form keep it by this text.
inline constexpr const char* kSNAcidPrefixesBesideNPrefixes =
    "an acid's prefixes that its amide's N-prefixes cannot stand among";

// Whether the nitrogen is the NH of an acylamino group R-C(=O)-NH- on a carbon that is no acyl
// carbon, and the amido prefix of such a group ("acetamido", "(cyclohexanecarboxamido)"); the
// word throws 9999 where the acyl group's acid has prefixes of its own.
bool SNIsAcylaminoNitrogen(const vrMolecule& mol, int nitrogen);
std::string SNAmidoWord(const vrMolecule& mol, int carbon, int nitrogen);
// Whether the amide group of the acyl carbon and its nitrogen (hydrogen or hydrocarbon groups on
// it) is a prefix beside the molecule's free carboxylic acid, which outranks it: carbamoyl on a
// ring ("4-carbamoylbenzoic acid"), amino and oxo on a chain ("4-amino-4-oxobutanoic acid").
bool SNIsCarbamoylPrefixBesideAcid(const vrMolecule& mol, int carbon, int nitrogen);
// Whether the nitrogen of an amide beside a senior group is the amino prefix of its acyl group:
// an NH between the acyl carbon and a carbon (the amido word, "acetamido"), or with a second
// carbon group or a hydroxy group on it ("[acetyl(methyl)amino]", "[acetyl(hydroxy)amino]").
bool SNIsAcylAminoPrefixNitrogen(const vrMolecule& mol, int nitrogen);
// Whether the nitrogen of the acyl carbon is an open-chain imine nitrogen doubly bonded to a
// carbon: beside a senior acid or ester the acyl group and its imine are one acylimino prefix of
// that carbon ("(acetylimino)").
bool SNIsAcyliminoNitrogen(const vrMolecule& mol, int nitrogen, int carbon);

// Whether the acyl carbon `carbon` on the nitrogen `nitrogen` belongs to an open-chain imide that a
// free acid beside it cites as one prefix: two acyl groups on a nitrogen bound to a third carbon
// ("4-(diacetylamino)benzoic acid"), or a carbamoyl group whose nitrogen holds the second acyl group
// ("2-(acetyl(methyl)carbamoyl)benzoic acid").
bool SNIsImidePrefixBesideAcid(const vrMolecule& mol, int carbon, int nitrogen);
// The name of an amide `word` whose parent's prefixes are those its named object cited
// (`GetCitedPrefixes`, none for a bare parent) with the N-prefixes `entries` (ordering letters,
// cited text) in one alphabetical order; one group on both shares a multiplier
// ("4-amino-N-phenylbenzene-1-sulfonamide", "N,4-dimethyl..."). Throws 9999 where the word does
// not split into those prefixes.
std::string SNCiteWithNPrefixes(const SNCitedPrefixes& cited, const std::string& word,
                                std::vector<std::pair<std::string, std::string>> entries);
// The name `word` of a copy (`copy`, named with or without retained names) with the groups on
// `nitrogen` that begin at `starts`, named as far as `barrier`, cited as its N-prefixes in one
// alphabetical order with the copy's own ("<i>N</i>-ethyl-2-oxo-<i>N</i>,1,2-triphenylethane-1-
// sulfonamide"). Throws `refusal` where a group has no prefix name. `rewrite`, when given, may
// change the copy's cited prefixes and the word with them before they are cited (a stand-in
// group of the copy cited as the molecule's own).
using SNCitedPrefixRewrite = void (*)(SNCitedPrefixes& cited, std::string& word);
std::string SNNameWithNPrefixes(const vrMolecule& mol, int nitrogen, const std::vector<int>& starts,
                                const vrSet& barrier, const vrMolecule& copy, bool retainedNames,
                                const std::string& word, const char* refusal, SNCitedPrefixRewrite rewrite = nullptr);
// The sulfonamide `amide` with the N-prefix `word`, cited among the prefixes of its sulfonyl
// half `kept` (its oxo atoms left out); groups the sulfonamide outranks may stand on that half.
// False where the half holds a senior group or its prefixes do not split so.
bool SNCiteSulfonamideNPrefix(const vrMolecule& mol, int sulfur, const vrSet& kept, const std::string& amide,
                              const std::string& word, std::string& name);
// Splits the prefixes at the front of `word`, as the named object of the prefixes cited them,
// into entries of ordering letters and cited text, and the parent word after them: `word` begins
// with them; every entry cites its locants, those it omitted in the word too ("1,1,1-trifluoro"
// of "trifluoromethanesulfonamide"); false where an entry has none to cite or they do not make
// up its prefix.
bool SNSplitCitedPrefixes(const SNCitedPrefixes& cited, const std::string& word,
                          std::vector<std::pair<std::string, std::string>>& entries, std::string& parentWord);
// Whether the molecule holds a free carboxylic acid group C(=O)OH.
bool SNHasFreeCarboxylicAcid(const vrMolecule& mol);
// Whether the molecule holds an alkoxide or phenolate oxygen, C-O(-) on a carbon without an oxo
// atom: the anion outranks the acids, whose groups are its prefixes ("4-(sulfooxy)phenolate").
bool SNHasOlateOxygen(const vrMolecule& mol);
// Whether `c` is the acyl carbon of an S-ester R-C(=O)-S-R' beside a carboxylic acid or ester,
// which outranks it and takes it as a prefix.
bool SNIsThioesterBesideOxygenAcid(const vrMolecule& mol, int c);
// Whether `c` is the thioxo carbon of a dithioester R-C(=S)-S-R' or a trithiocarbonate beside a
// carboxylic acid or ester, which outranks it and takes it as a prefix.
bool SNIsThioxoEsterBesideOxygenAcid(const vrMolecule& mol, int c);
// Whether a carboxylic acid or one of its O-esters stands on a carbon other than `c` (of the
// atoms `within`, where given).
bool SNCarboxylicAcidOrEsterBesides(const vrMolecule& mol, int c, const vrSet* within = nullptr);
// The ring side of a carbonyl carbon `centre` (its oxygen `oxo`) on a ring nitrogen, named
// alone, and the locant of that nitrogen, which the copy with the carbonyl drawn as a nitroso
// group gives ("pyrrolidine", "1"); false where the ring carries a group of its own or either
// name is not of that form.
bool SNRingNitrogenLocant(const vrMolecule& mol, const vrSet& ringSide, int centre, int oxo, std::string& ringName,
                          std::string& locant);
// The carbon c outside rings of a urea or thiourea with one nitrogen in a ring and the other
// open, with `links` carbon groups on single bonds (1 in a molecule for an NH link, 0 in the
// group that link begins; -1: any groups): its chalcogen, ring nitrogen and open nitrogen
// (false for any other carbon).
bool SNRingCarboxamidoCentre(const vrMolecule& mol, int c, int links, int* chalcogen = nullptr, int* ringN = nullptr,
                             int* openN = nullptr);
// The word of the ring on the nitrogen ringN of a carbonyl or thiocarbonyl carbon c (chalcogen
// its oxo or thioxo atom) with the ending `suffix`: the bare ring's name and that nitrogen's
// locant ("piperidine-1-carbothioyl"), or a ring with groups numbered as its amine would be
// ("4-methylpiperazine-1-carbonyl"); empty where neither names it. Given `marker`, a ring with
// two or more stereo elements under the molecule's stereo guard gives their marker there, for the
// front of the ring's part of the name; given `tail`, the ring's own prefixes as that word cites
// them, for others to be ordered among.
std::string SNRingNitrogenAcylWord(const vrMolecule& mol, int ringN, int c, int chalcogen, const char* suffix,
                                   std::string* marker = nullptr, SNCitedPrefixes* tail = nullptr);
// The same word for a ring whose groups outrank an amine but rank below a carboxamide, from the
// ring named as the substituent on that nitrogen ("4-acetylpiperazine-1-carboxylate"); empty
// where the ring is no plain substituent or carries stereo. Given `marker`, a ring with stereo
// under the molecule's stereo guard is named too, the marker of its own descriptors (the
// molecule's, cited by the substituent) given there; given `tail`, the entries of the
// substituent's prefix as its name cited them.
std::string SNRingNitrogenSubstituentWord(const vrMolecule& mol, int ringN, int c, const char* suffix,
                                          std::string* marker = nullptr, SNCitedPrefixes* tail = nullptr);
// The amido prefix of such a centre in a group begun at its open nitrogen: the ring nitrogen's carboxamide
// or carbothioamide ending as "-amido" ("piperidine-1-carboxamido",
// "4-methylpiperazine-1-carbothioamido"); empty where the ring's name is not of that form.
std::string SNRingCarboxamidoWord(const vrMolecule& mol, int c);
// The carbon c of a semicarbazone or thiosemicarbazone, R2C=N(1)-NH(2)-C(=X)-NH(4)-, or of its
// 1-acyl analogue RC(=O)-NH(1)-, whose ylidene or acyl group holds nothing senior and whose nitrogen 4 has `links`
// carbon groups (1 in a molecule for an NH link, 0 in the group that link begins): nitrogen 1 and the chalcogen (false
// for any other carbon). Beside a senior acid it is the hydrazine-1-carboxamido prefix.
bool SNHydrazoneCarboxamidoCentre(const vrMolecule& mol, int c, int links, int* n1 = nullptr, int* chalcogen = nullptr,
                                  bool plainGroup = false);
// Whether the carbon is the carbonyl of a carbamate N-C(=O)-O-R outside rings, R and the
// nitrogen's other groups hydrocarbon groups, beside a free carboxylic acid, which outranks it:
// the nitrogen is then an amino prefix holding an alkoxycarbonyl group
// ("[(tert-butoxycarbonyl)amino]"). A prefix's own molecule, which lacks the acid, is asked
// with `needAcid` false.
bool SNIsCarbamatePrefixBesideAcid(const vrMolecule& mol, int carbon, bool needAcid = true);
// The sulfonyl word of an open-chain sulfonyl sulfur s on nitrogen n with one carbon group,
// named from its sulfonic acid ("methanesulfonyl"); empty where it is no such group.
std::string SNSulfonylWordOnNitrogen(const vrMolecule& mol, int s, int n);
// Whether the carbon is the carbonyl of a carbamate N-C(=O)-O-C outside rings whose nitrogen
// carries hydrocarbon groups only: beside a senior acid or ester it is a (carbamoyl)oxy prefix.
bool SNIsCarbamoyloxyCarbon(const vrMolecule& mol, int carbon);
// The acyl prefix of the group whose acyl carbon `carbon` is bonded to the parent atom `base`
// ("acetyl", "benzoyl", "(cyclohexanecarbonyl)"); throws 9999 where its acid has prefixes or
// other groups of its own.
// With `acidCopy`, the copy the word was named from (the base atom its hydroxy oxygen) and the
// map of the molecule's atoms onto it.
std::string SNAcylWord(const vrMolecule& mol, int carbon, int base, std::unique_ptr<vrMolecule>* acidCopy = nullptr,
                       std::vector<int>* molToCopy = nullptr);
// The O-acyl ester of a thio acid whose thione centre is `centre` and whose ester oxygen `oxygen`
// bears the acyl carbon: the thio acid's O-methyl ester name with the acyl word for methyl
// ("O-propanoyl propanoylcarbamothioate"); false where a copy's name is not of that form.
bool SNNameAcylEsterOfThioAcid(const vrMolecule& mol, int centre, int oxygen, std::string& name);
// The same for the one oxygen of the molecule between an open-chain thione carbon and an acyl
// carbon; false where there is not exactly one.
bool SNNameAcylEsterOfThioAcid(const vrMolecule& mol, std::string& name);
// The acyl word of an acid copy whose every carboxy group stands for an acyl group
// ("propanedioyl", "propane-1,2,3-tricarbonyl"); "" where its name gives none.
std::string SNPolyacylWord(const vrMolecule& acid);
// A polyacid whose every acyl group is joined through an oxygen to an alike sulfonyl or
// phosphoryl residue: the mixed anhydrides named as the acyl esters of the inorganic acid
// ("propanedioyl dibenzenesulfonate"); false for other structures.
bool SNNamePolyacylAnhydride(const vrMolecule& mol, std::string& name);
// Whether the molecule is such a polyacid's mixed anhydride, whatever its residues' words.
bool SNIsPolyacylAnhydride(const vrMolecule& mol);
// The carbamoyl prefix of the carbonyl carbon `carbon` with its nitrogen `nitrogen`, whose groups
// hold carbon and halogens only ("carbamoyl", "(phenylcarbamoyl)" is written "phenylcarbamoyl").
std::string SNCarbamoylWord(const vrMolecule& mol, int carbon, int nitrogen);

// The name of a sulfoxide or sulfone of hydrocarbon groups, cited as a sulfinyl or sulfonyl
// prefix ("(methanesulfinyl)methane"); false for other structures.
bool SNNameSulfinylOrSulfonylHydride(const vrMolecule& prepared, std::string& name);
