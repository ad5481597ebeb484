#pragma once
// Tokens of a chemical name: a name fragment with its own small connection table, the node that
// holds a token in a parse's doubly linked token list, and the list itself.

#include "nomTokenTypes.h"
#include "vrAtom.h"
#include "vrMolecule.h"
#include "vrObject.h"
#include "vrSet.h"

#include <cstdint>
#include <ios>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Lexicon;
class LigandNode;
class OuterAtoms;
class Segment;

// Attachment points: (atom, bond order) pairs in insertion order, duplicates allowed.
class BondOrderMap : public std::vector<std::pair<int32_t, int16_t>> {
public:
    void AddAttachment(int atom, short order, bool atFront);
    // Removes the first pair of that atom; false when there is none or the atom is -1.
    bool Erase(int atom);
};

// One stereodescriptor ("R", "cis", "alpha" ...) with its locant, until it is applied.
class StereoObj : public vrObject {
public:
    using StereoType = int32_t;

    enum : StereoType {
        kNone = 0,
        kOther,
        kR,
        kS,
        kRStar,
        kSStar,
        kE,
        kZ,
        kCis,
        kTrans,
        kCisTrans,
        kAllCis,
        kAllTrans,
        kMeso,
        kAlpha,
        kBeta,
        kXi,
        kRac,
        kRel,
        kEnt,
        kEndo,
        kExo,
        kSyn,
        kAnti,
    };

    StereoObj(const std::string& descriptor, StereoType kind, const std::string& locant);
    // Reads one descriptor text (a locant and one descriptor word, lower case); strict where a
    // descriptor cannot be told from an ordinary word. Anything else gives kNone.
    StereoObj(const std::string& text, bool strict);
    // A copy starts unused; an assignment keeps the flag.
    StereoObj(const StereoObj& other);
    StereoObj& operator=(const StereoObj& other);
    ~StereoObj() override;

    std::string descriptor;
    std::string locant;
    StereoType kind = 0;
    int32_t atom1 = -1;
    int32_t atom2 = -1;
    vrSet atoms;
    // Which component of a "compound with" name the descriptor was written in (0 the first).
    int32_t component = 0;
    bool used = false;
};

// The reader works on the name in lower case, where an R and a pseudo-asymmetric r read alike.
// The case of each located R, S, r and s of the name as written is kept for the one step that
// must tell them apart (centres that rank each other, set together); one naming at a time per
// thread, the next name replaces it.
void nomRememberDescriptorCases(const std::string& name);
// 1 when the name wrote the descriptor of this locant (lower-case letter r or s) only in upper
// case, -1 only in lower case, 0 when not written or written both ways.
int nomDescriptorCase(const std::string& locant, char letter);

class nomToken : public vrObject {
public:
    nomToken(const std::string& name, nomTokenType type, nomTokenSubtype subtype);
    nomToken(const std::string& name, const std::string& type, const std::string& subtype);
    nomToken(const nomToken& other);
    nomToken& operator=(const nomToken&) = delete;
    ~nomToken() override;

    // The code of the first type (subtype) in code order whose text begins with the given text
    // (case ignored, at least two letters unless the whole text); 1 "unknown" when none.
    static int StringToTokenType(const char* text);
    static int StringToTokenSubtype(const char* text);

    virtual int TotalAttachOut() const;
    virtual int TotalAttachIn() const;
    virtual int TotalCharge() const;
    virtual int ZwitterionCount() const;
    // The number of acid termini (FindAcidTermini), not a yes-or-no answer.
    virtual int HasAcidTermini(bool includeRingAtoms) const;
    virtual void PurgeHeldStereo();
    virtual bool HasStashedLocant(const std::string& locant) const;
    virtual bool HasSpaceBefore() const;
    virtual int FirstAttachOutOrder() const;
    virtual int HighestAttachOutOrder() const;

    bool IsSuffixlike() const;
    bool IsGreek() const;
    bool IsNonNumericOrdinal() const;
    bool IsBridge() const;
    bool IsElement() const;
    bool IsMetal() const;
    bool IsMetallicElement() const;
    static bool LooksLikeOrthoMetaPara(const char* text);

    // Root, amino acid and acid parents that other tokens are merged into; HasRootType leaves out
    // the amino acids known by subtype alone.
    bool IsRootLike() const;
    bool HasRootType() const;
    // A prefix other than the multipliers "permult" and "ringmult".
    bool IsNonMultiplyingPrefix() const;
    // Heterocycles and the fusion operators that stand for one.
    bool IsHeterocycleLike() const;

    int FindAtomType(int element) const;
    int FindAtomType(int element, int charge, int after) const;
    int Aatch(int atom, int i) const;
    int Natch(int atom) const;
    // The molecule's neighbour table, rebuilt when atoms or bonds were added to the molecule
    // after it was built.
    const vrAdj& Adjacency() const;
    void SetAtomType(int atom, int element);
    void SetAtomStereo(int atom, vrStereoCodeNG code);
    void SetBondStereo(int bond, vrStereoCodeNG code);
    void SetAsClosed();
    void DeleteLocant(const std::string& locant);
    void AddLocant(const std::string& locant, int atom);

    std::string UnPrime() const;
    std::string UnPrimePartial(int step, const nomToken* target) const;
    int NumPrimes() const;

    // Steps of the passes that later work provides.
    // Rewrites every delocalised bond as single or double.
    void Dekek();
    bool AromToAlternating(int start, int mode, vrSet& ambiguity);
    bool BreakAromAtAtom(int atom, vrSet& ambiguity);
    bool ConfirmValences() const;
    // Edits of the locant map.
    void AssignHeteroLocants();
    void MigrateLocants(int from, int to);
    void ActivateAcidLocants();
    void ClearNonNumericLocants();
    // Erases both forms of the six Greek-letter locants ("a"/"alpha" ... "zeta").
    void ClearGreekLocants();
    // Gives up to six atoms the Greek-letter locants in order, from the atom first: along its
    // numbering when it has a numeric locant, else the atoms first to last by index; each also
    // with the suffix appended when it is not empty.
    void AssignAlphabeticLocants(int first, int last, const std::string& suffix);
    void ClearNumericLocants();
    void AssignOmegaLocants(int atom);
    void RemoveOmegaLocants();
    void RemoveOrthoLocants();
    void PrimifyLocants();

    // ---- Edits of the connection table that keep locants, attach lists, held stereo and atom
    // sets in step (-1 is no atom everywhere).
    void DeleteAtom(int atom, bool renumberOnly);
    void InvertAtomStereo(int atom);
    void FuseAtoms(int keep, int drop, bool moveLocants);
    void CreateBond(int a, int b, short order, bool joinUnits);
    void CreateBond(const std::string& locantA, const std::string& locantB, short order);
    void BreakBond(int a, int b);
    void BreakBond(const std::string& locantA, const std::string& locantB);
    // Natural-product skeleton edits: nor removes the atom (a chain atom's neighbours are joined),
    // seco breaks the bond, homo puts a new carbon after the first locant's atom.
    bool DoNor(const std::string& locant);
    bool DoSeco(const std::string& first, const std::string& second);
    bool DoHomo(const std::string& first, const std::string& second);
    void SetAtomCharge(int atom, int charge, int hydrogenChange);
    void PreserveValenceAfterCreatingBond(int atom, int order);
    void RemoveExplicitHydrogenFromTetracoordinateStereocenter(int atom, int* index1, int* index2, int offset2,
                                                               int* count);
    bool TautomerizeToSingle(int atom);
    // Deletes the first bare hydrogen on the atom other than except; a and b follow the
    // renumbering. False when there is none.
    bool DeleteBareHydrogenOf(int atom, int except, int& a, int& b);
    void SetAtomValence(int atom, int valence);
    void SetBondOrder(int bond, int order);

    // ---- Valence and structure queries.
    // Bonds the atom can still take, never negative.
    int FreeValences(int atom, bool ignoreAttachIn = false, bool ignoreAttachOut = false) const;
    int TotalFreeValences(bool includeGroupAtoms, vrSet* atoms, int multiple) const;
    // A nitrogen with hydrogens left, on which an amidate anion takes the groups of its own word.
    bool HasAmideNitrogen() const;
    // A phosphorus, arsenic or boron atom with a free valence (a phosphonate's P-H, an arsonate's
    // As-H, a boronate's B-H), which takes the group of the anion's own word.
    bool HasOpenAcidCentre() const;
    bool CanAcceptBond(const int& order, int atom, bool aromaticCarbonAccepts) const;
    int NumRingsOfAtom(int atom) const;
    int SmallestRingSizeOfAtom(int atom) const;
    bool IsInRing(int atom) const;
    int HasAttachedAtomtype(int atom, int element, int order, int maxNeighbours, int exclude) const;
    int NumAttachedBondsOfType(int atom, int order) const;
    int SumOfBondOrdersToAtom(int atom) const;
    int NumImplicitHydrogens(int atom) const;
    int TotalNumHydrogens(int atom) const;
    int Batch(int atom, int i) const;
    int FindBond(int a, int b) const;
    int FindHetero(int element, const int& after) const;
    int BondOrder(int bond) const;
    bool HasAtomStereo(int atom) const;
    bool IsBareHydrogen(int atom) const;
    bool IsLikeSulfur(int atom) const;
    bool IsSimpleRing(bool rootOnly) const;
    bool IsSimpleMonoelementalRing(bool rootOnly) const;
    static int MaxAromBonds(int isoelectronicElement);
    int MaxValence(int atom, int chargeOffset) const;
    // The charge that makes the atom a simple ion given its bonds (a stated oxidation state in
    // value first), and the oxidation states the endings -ic and -ous stand for (0 for none).
    int GetPreferredCharge(int atom) const;
    void SetPreferredCharge(int atom);
    int IcValence(int atom) const;
    int OusValence(int atom) const;
    bool AtomsAreEquivalent(const vrSet& atoms, int count, int order) const;
    // Whether the atoms share one orbit of the symmetry that leaves out the `ignored` features
    // (vrEquivalence flags); attach-out points play no part.
    bool AtomsShareOrbit(const vrSet& atoms, int ignored) const;
    bool AtomsAreEquivalent(const BondOrderMap& list, int count, int step) const;
    StereoObj* FindUnusedTetStereo();
    void CheckIfMergingAmbig(nomToken& other, const int& atom, const std::string& locant, bool flag);

    // ---- Locants.
    int LocantToAtomNum(const std::string& locant, bool respectAttachIn, bool anyValence, bool* stereoSuffix) const;
    // LocantToAtomNum without the final range check.
    int FindLocantAtom(const std::string& locant, bool respectAttachIn, bool anyValence, bool* stereoSuffix) const;
    int PrimedChainAtom(int r, int z, int primes) const;
    int AtomNumToNumericLocant(int atom) const;
    void HoldAlphaBeta(std::string& locant, int atom1, int atom2);
    int QuoteNextAtom(const std::string& locant) const;
    int32_t* StoreLocant(const std::string& name, int atom);
    void EraseLocant(const std::string& locant) { locants.erase(locant); }
    void MergeLocants(const nomToken& other, int offset);
    void MarkAcidLocants(int atom, int acidAtom);
    void IncrementLocants(int delta, int from);
    void CheckNLocantStatus(const nomToken& ligand, const std::string& locant);
    // Puts the element (and charge) of the replacement's atom 0 on the atom the locant names, or
    // without a locant on the first carbon that can take it; valence above 0 is fixed on it.
    // Joins two acid centres (the given ones, else the token's acids) through the word's atom 0.
    bool DoAnhydride(nomToken& word, vrSet& centres);
    // Closes the cyclic imide: the imide's nitrogen bonded to the acid carbons a and b, each made
    // a carbonyl, and the ring numbered as its heterocycle; false when the two do not fit.
    bool DoImide(nomToken& imide, int a, int b);
    // Free valences of order 1 on bonded atoms become one more bond between them.
    bool JoinAdjacentRadicals();
    void SubstituteLigand(const nomToken& replacement, const std::string& locant, int valence);
    void CheckPLocantStatus(const nomToken& ligand);

    // ---- Groups of a token.
    int FindHydroxy(int element, const int& after) const;
    vrSet FindAllHydroxy(int element, int order) const;
    vrSet FindAcids() const;
    // The single-bonded, one-neighbour chalcogens of the token's acid groups.
    vrSet FindAcidTermini(bool includeRingAtoms) const;
    bool LooksLikeAcyl() const;

    // ---- Attach points and merging of ligands.
    void MergeLigand(nomToken& ligand, const std::string& locant, bool searchCandidates, bool ligandIntoRoot,
                     bool ligandIntoGroup, bool fromEnd);
    void MergeLigand(nomToken& ligand, const int& target, const int& ligandAtom, short order, const std::string& text,
                     bool ligandIntoRoot, bool ligandIntoGroup, bool fromEnd);
    void CreateAttachOut(int atom, bool markAne = true, bool atFront = false);
    void CreateAttachIn(int atom, int order, bool atFront);
    void ClearAttachIn(bool moveToGroup);
    int FindAttachmentCandidate(const int& order, int start, int limit, nomToken* ligand);
    vrSet FindAllAttachmentCandidates(const int& order, int start, int limit, nomToken* ligand);
    // The atom a chemist means for a hydroxy or oxo suffix written without a locant; -1 when the
    // search's own answer stands.
    int SuffixAtomWithoutLocant(nomToken& ligand, int order, int limit);
    void MergeMolecule(nomToken& other);
    void MergeHeldStereo(const nomToken& other, int offset);
    void MergeAttachIn(const nomToken& other, int offset, int skipAtom, int skipOrder, bool atFront);
    void MergeAttachOut(const nomToken& other, int offset, int skipAtom, int skipOrder, bool atFront);
    void MergeIon(nomToken& ion);
    void AtomBecomesAttachIn(int atom, bool atFront);
    // Neighbours of the atom, less its attach points unless withAttachPoints; never negative.
    int NumAttach(int atom, bool withAttachPoints) const;
    void AttachInBecomesOut();
    void AttachOutBecomesIn();
    bool AttachOutToCation();
    bool AttachInToAnion();
    void AttachOutBecomesRadical(int atom);
    void SplitAttachOuts();
    void ConsolidateAttachOuts(int n);
    bool DoubleBondToAttachOuts(int bond);
    vrSet DoubleBondToAttachOutCandidates(bool includeTriple) const;
    bool DoubleBondToCation(int count);
    void AtomBecomesAttachOut(int atom, bool atFront);

    // ---- Bond order changes, indicated hydrogen and clean-up.
    void ChangeBondOrder(nomToken& bondChange, const std::string& locantA, const std::string& locantB);
    int FindBondChangeCandidate(const int& order, int start);
    int FindHydroCandidate(int lowest, int highest) const;
    bool AttachAromHydro(const nomToken* locant);
    void MergeAromHydro(const nomToken& other, int offset);
    // Lays the table out; with steroidWedges a steroid skeleton gets its ring-junction wedges.
    void CleanMol(bool steroidWedges, bool polygonsOnly);

    // ---- Fused ring systems.
    // Replaces the locants of a token that is one polycyclic system by its fusion numbering.
    void NumberAtomsOfOrthoPeriSystem();
    void AssignEdgeLocants(OuterAtoms& walk);
    // Fuses the prefix onto this base: the k-th atoms of the two lists become one atom; counts
    // give, per copy of this base (its multiplier), how many list entries belong to that copy.
    // Merges the other token in and makes its atom and this token's atom one spiro atom; the
    // offset of the other token's atoms. Without locant texts the first candidates are taken.
    int AttachSpiro(nomToken& other, const int& hostAtom, const int& otherAtom);
    // Appends the other token and bonds its atom to one of this token's atoms (by locant, the
    // preferred atom when it is free, else the first candidates).
    void RingAssemble(nomToken& other, int order, const std::string& hostLocant, const std::string& otherLocant,
                      int preferred);
    int AttachSpiro(nomToken& other, const std::string& hostLocant, const std::string& otherLocant);
    // Bonds a bridge's two attach-out ends to the atoms the locants name (without them, to the
    // attach-in atoms or the first candidates); with skeleton its atoms join the root atoms.
    void AttachBridge(nomToken& bridge, const std::string& first, const std::string& second, bool ignoreAttachIn,
                      bool skeleton, bool swapEnds);
    // Replaces the locants by numbers from offset + 1, forwards from atom `from` or backwards.
    void AssignNumericLocants(int from, int to, int offset);
    // Fuses the benzo token onto this ring of n atoms at the bond of its locants n-1 and n, which
    // become (n-2)a and (n+2)a; the benzo atoms continue the ring's numbers.
    void BenzoFuse(const nomToken& benzo);
    void OPFuse(nomToken& prefix, const std::vector<int>& baseAtoms, const std::vector<int>& prefixAtoms,
                const std::vector<int>& counts);

    // ---- Acid groups.
    // Builds the acid ending's group on this parent (at the locant's atom, else a free centre or
    // a new carbon on a ring); the acid centre, or -1 when the ending does not fit here.
    int TryToAddAcid(nomToken& acid, vrSet& acids, const std::string& locant, const std::string& locant2,
                     bool keepHydroxys);
    // Replaces a terminal oxygen of one acid centre by the deriver's atom; false when none takes it.
    bool DeriveAcid(nomToken& deriver, vrSet& acids, const std::string& locant);
    // Bonds the counterion group into this token at the locant's atom, else at this token's
    // attach-out or the first candidate; with skeleton its atoms join the root-atom set.
    // The atom an oxide word without a locant bonds to; throws when the token has none.
    int OxideBaseAtom(int order);
    bool OpenDoubleBondForOxide(int atom);
    void MergeCounterion(nomToken& group, const std::string& locant, const std::string& locant2, bool last,
                         bool skeleton);

    int NumAtoms() const { return mol.GetNA(); }
    bool HasAtoms() const { return mol.GetNA() > 0; }

    std::string name;
    nomTokenType type;
    nomTokenSubtype subtype;
    int32_t multiplier = 1;
    bool explicitMultiplier = false;
    int32_t value = -1;
    vrMolecule mol;
    Segment* owner = nullptr;
    std::map<std::string, int32_t> locants;
    BondOrderMap attachIn;
    BondOrderMap attachOut;
    std::vector<StereoObj> heldStereo;
    int32_t candidateLimit = -1;
    int32_t preferredAttach = -1;
    // The open end of the last component of a unit chained from bridges ("ethane-2,1-diylsulfanediyl"):
    // all its atoms are the unit's own, so only this tells the two ends apart.
    int32_t lastComponentEnd = -1;
    bool loaded = true;
    bool ambiguous = false;
    bool arbitraryChoice = false;
    // A doubly bonded copy of a counted suffix whose partners are still to be placed
    // ("naphthalene-1,4-diimine"): the ring's alternating form is judged at the last copy.
    bool ringBondsSettleLater = false;
    std::streampos lexiconPos = std::streampos(std::streamoff(-1));
    vrSet rootAtoms;
    vrSet functionalGroupAtoms;
    vrSet indicatedHydrogens;
    bool tildeMark = false;
    bool equalsMark = false;
    bool aneMark = false;
    bool ineMark = false;
};

class LigandNode : public nomToken {
public:
    explicit LigandNode(const nomToken& token);
    LigandNode(const std::string& name, nomTokenType type, nomTokenSubtype subtype);
    LigandNode(const LigandNode& other);
    ~LigandNode() override;

    int TotalAttachOut() const override;
    int TotalAttachIn() const override;
    int TotalCharge() const override;
    int ZwitterionCount() const override;
    void PurgeHeldStereo() override;
    bool HasStashedLocant(const std::string& locant) const override;
    bool HasSpaceBefore() const override;
    int FirstAttachOutOrder() const override;
    int HighestAttachOutOrder() const override;
    virtual int NumAcidTermini(bool flag) const;
    // An attach-out entry, or a stashed "yl" suffix.
    bool HasAttachOut() const;
    bool HasAttachIn() const;
    // Valences the children will take from the node at places the name did not give.
    int AmbigValences() const;

    // Unknown words and ordinals (locants, numbers): the nodes that stand for no fragment.
    bool IsUnknownOrOrdinal() const { return type == kTypeUnknown || type == kTypeOrdinal; }
    bool BeginsWithDigit() const;

    LigandNode* next = nullptr;
    LigandNode* prev = nullptr;
    char delimBefore = 'a';
    char delimAfter = 'a';
    // An acid anion whose word carries groups of its own in front ("4-aminobenzoate"): those
    // groups are its substituents, not the groups of an ester.
    bool anionWithPrefixes = false;
    // An acid anion that stood alone in its word and became an anion root: a group or cation in
    // the word before it still takes its oxygen.
    bool freedAcidAnion = false;
    // An acid's anion whose word stood after a space: the acid pass joins it to the word before,
    // the salt of a base still needs to know it was a word of its own.
    bool spacedAnion = false;
    // Counted by "bis", "tris" ...: separate groups, never one chain of that many units.
    bool kisCounted = false;
    LigandNode* stashedPrefixes = nullptr;
    LigandNode* stashedSuffixes = nullptr;
    bool stashEnabled = true;
};

// A token list. It does not own its nodes: DeleteAll frees them (TempSegment does so itself).
// Copies are shallow: the copy takes the same nodes.
class Segment {
public:
    explicit Segment(Lexicon* lexicon = nullptr);
    Segment(const Segment& other);
    Segment& operator=(const Segment& other);
    virtual ~Segment();

    void CopyOf(const Segment& source);
    void DeleteAll();
    LigandNode* LastChunkOf();
    void InsertNodeAfter(LigandNode* node, LigandNode* anchor);
    void InsertNodeBefore(LigandNode* node, LigandNode* anchor);
    void DeleteNode(LigandNode* node, bool hyphenRule);
    // The same, and the caller's pointer becomes null.
    void DeleteNodeAndClear(LigandNode*& node, bool hyphenRule);
    Segment SplitSegment(LigandNode* node);
    void AppendSegment(Segment& other);
    void PrependSegment(Segment& other);
    bool MaybeExpandOnePrefix(LigandNode* node, bool join);
    int CountMulticycleAtoms(LigandNode* node);
    LigandNode* ReplaceWithNextLexName(LigandNode* node);
    // Appends a node behind the last one.
    void Append(LigandNode* node) { InsertNodeBefore(node, nullptr); }
    int Count() const;
    bool IsEmpty() const { return first == nullptr; }

    // The raw token list before the passes: words the parser cut apart, and unknown words.
    void FuseMultiChunks();
    void FindLongUnknowns();
    static bool LooksLikeRatio(LigandNode* first, LigandNode* second);

    // The pass pipeline: reduces the list, ideally to one token holding the whole structure.
    void ConsolidateChunks(bool skipAmbigSweep, bool strictLocants);
    bool IsFullyParsed() const;
    void ConsolidateAndedChunks(const std::vector<int>& ratios);
    void MarkLeftoverRadicals();

    // Passes of the pipeline.
    void FixAlkPrefixes();
    void DoTert();
    // An oxidation state or valence number in brackets after an element word becomes its value.
    void AssignLabeledValences();
    void ChainKetones();
    void PrepKetones();
    // Imines after their parent: amide endings, bridges, or carbonyl words read otherwise.
    void ClassifyImines();
    void MergeCarbonylModifiers();
    // A doubled group with a quoted locant for each copy before a ketone or ether word.
    void MakeSimpleKetones();
    // Element letters after locants or a multiplier ("2,3-di-O-methyl") joined to those locants.
    void FixSugarOrdinals();
    void MakeCycles();
    void AttachAneIne();
    void ExpandSuffixPrefixes();
    void RemoveSuffixes();
    void MergeGroups(bool strictLocants);
    bool JoinLocatedBridge(LigandNode*& group, LigandNode* parent, LigandNode* multiplier, int count,
                           std::vector<LigandNode*>& written);
    // Settles, before the groups are merged, which groups written in front of a substituent
    // belong to it rather than to the parent after it.
    void MergeSemiambigousGroups();
    // The group merging's compound substituents: a group whose locants name atoms of the group
    // written after it joins that group first, where the parent leaves a choice.
    void MergeCompoundSubstituents();
    // Merges the group in front of s into s when it substitutes s rather than p; the compound
    // group, or null when nothing changed.
    LigandNode* MergeCompoundSubstituent(LigandNode* s, LigandNode* p);
    bool ExamineSemiambigousGroup(LigandNode*& group, LigandNode*& previous, bool& moved);
    // Folds the multipliers the later steps read as counts (those of hydro and dehydro words).
    void ExpandPrefixes();
    void FoldHydroMultiplier(LigandNode* hydro, LigandNode* multiplier);
    void ExpandWordGroupMultipliers();
    void ExpandKisCompoundGroups();
    static bool CountsWholeGroupWord(LigandNode* multiplier, LigandNode* last);
    void DoLambda(LigandNode* node, bool noDefaultLocant);
    void MaybeRemoveNAlkanePrefix(LigandNode* root, LigandNode* other);

    // The passes that later work provides.
    void NukeStopwords(bool strict);
    void RecognizeNotThisVersion(bool strict);
    void DoCompoundWith();
    void MergeImplicitEsters();
    void MergeStandaloneGroups();
    // A ring parent and a chain compound written as one word ("benzeneacetic acid"): the ring
    // takes the chain; false when the list has no such shape.
    bool JoinConjunctiveParents();
    // The same for a chain acid's anion word ("benzeneacetate"): the ring joins the anion.
    bool JoinRingIntoChainAnion(LigandNode* anion);
    void DoStereo(bool leaveUnapplied);
    // A list built to one group word ("(R)-butan-2-yl" before an ester's anion word) holds its R
    // and S descriptors on the word, so that they name its own centres, not the whole name's.
    void HoldGroupWordStereo();
    // A multiplied anion word's bare R or S ("bis((R)-P-phenylphosphonamidate)") held on the
    // word for each copy's own acid centre; false where the list is no such word.
    bool HoldMultipliedAnionStereo();
    // Takes the stereodescriptors out of the locants of the list and holds them.
    void RemoveDefiniteStereo();
    // Heterocycle stems: a stem without heteroatom prefixes before it takes its next reading.
    void CheckHeterocyc();
    void DoReplacements();
    void FixLoverAcids();
    void PrepCharges();
    // "per" groups on every free valence of the parent after them.
    // Per groups whose parent takes other groups of its word first: each is taken out of the
    // list with its parent and put on it after the group merging.
    using PendingPerGroups = std::vector<std::pair<std::unique_ptr<LigandNode>, LigandNode*>>;
    void PrepPermult(PendingPerGroups& pending);
    void MergePendingPerGroups(PendingPerGroups& pending);
    void BuildHydroLocants();
    // Primes the locants of the token each run of primed locants refers to.
    void FixPrimes();
    void DoAromaticHydros();
    // Added hydrogen written before a suffix ("2(1H)-one") on the parent the suffix goes to;
    // extra is the suffix's locant, whose atom takes it as well. True when any was attached.
    bool MaybeAttachAromHydros(LigandNode* target, LigandNode* node, LigandNode* extra);
    void MakeSpiros();
    // Puts the lexicon entry key in place of a heteroatom prefix r and its stem h.
    LigandNode* ReplaceWithSpecial(LigandNode* r, LigandNode* h, const char* key);
    void CheckExacts();
    // The same for each component of a several-component name ("ethanol compound with hydrogen
    // cyanide (1:1)", "hydrogen cyanide hydrate"), before its words are read one by one.
    void CheckComponentExacts();
    void PurgeHeldStereo();
    void MaybeMergeIsotope(LigandNode* node, LigandNode* other, bool flag);
    void BuildPrefixChains();
    void DoPoly();
    void DoPoly(LigandNode* node, Segment& unit, Segment* second);
    // Named ring classes and skeleton words: phenanthrolines, crown ethers and annulenes, acenes,
    // quinones, chalcogen replacement ("thio"), the toluene family, acyloins ("benzoin") and
    // isotope labels.
    // A name ending in a nitrogen group word takes the locant of that nitrogen into the word.
    void FixEndingInos();
    void BuildPhenanthrolines();
    void BuildCrowns();
    void MakeAcenes();
    void PrepQuinones();
    void ReplaceThio();
    void BuildToluene();
    void BuildAcetins();
    void DoImines();
    void BuildOins();
    void PrepIsotopes();
    // Groups named without locants: set aside on their parent, placed later by MergeAmbig.
    void MergeAmbig(LigandNode* node, bool ignoreYlGroups, bool keepStashOpen);
    bool StashAmbigPre(LigandNode* node, LigandNode** group, int placed);
    bool StashAmbigPost(LigandNode* node, LigandNode** group, int placed);
    // Substituents in front of substituents, and the "n" marker of straight chains.
    void MergeLinkingChains();
    void RemoveAlkaneNPrefixes();
    // Hydro prefixes on the parent that follows them.
    void MergeHydroGroups();
    // A hydro word directly in front of parent: true when it was consumed.
    bool MaybeAttachHydroRoots(LigandNode* parent);
    void LinkSpiros();
    // Ring assemblies: copies of the parent after a ring multiplier, bonded in a row.
    void ExpandRingmults();
    // Multiplicative names: a many-valent group bonded to each copy of the component after it,
    // and runs of two-ended bridges joined into one; azo words as bridges between two copies of
    // their parent.
    void MakeBridges();
    void ChainBridges();
    void AssignAzos();
    // The double bond of an "oline" ring; first handles only rings whose position is fixed.
    void FixOlines(bool first);
    // Fusion names: prefixes fused onto the ring components to their right.
    void FixFalseOPFusers();
    // Simple benzo names ("1-benzothiophene", "1,3-benzodioxole"): a benzo ring fused onto the
    // one hetero ring after it; a benzo it cannot place so is left to DoOrthoPeri.
    void MakeBenzos();
    void DoOrthoPeri();
    // Builds a ring component alone with the heteroatom prefixes (and their locants) right
    // before it; the token now in its place, the core itself when nothing was done.
    LigandNode* MaybeMergeReplacementsForOneCore(LigandNode* core);
    // Bridge prefixes: alkane stems with "ano" become bridges, bonded across their parent.
    void BuildMethanos();
    void AttachMethanos();

    // Amino acid names: a skeleton word and its ending become one amino acid (or aminoacyl
    // group); the configuration words before it set the alpha centre. Residues written in
    // front of an amino acid are joined to its nitrogen.
    void FixAminoAcidTails();
    void FixAminoAcidStereo(LigandNode* node, LigandNode* before);
    void ChainPeptides();
    // Residue symbols joined by hyphens ("Gly-Ala") become one peptide.
    void BuildSequences();

    // Carbohydrate names: configurational prefixes with their chain, ring and acid endings.
    void BuildSugars();
    // Nucleoside and nucleotide words with their endings and deoxy words.
    void BuildNucleotides();
    // Cyanic-type acid words with their acid, ester and anion words.
    void BuildCyanics();
    // Modifier words (nor, homo, seco, abeo, cyclo, ent, 5alpha) on natural-product parents.
    void ModifyNaturals();
    // Imine words with two locants in one ring system become bridges.
    void ClassifyBridgingImines();

    // Acids, amines and ions.
    void AttachAcids();
    // Joins the groups written before an infix word into it ("trimethylsilyl").
    void RemoveInfixes();
    void BuildAmines();
    void AttachCounterions();
    LigandNode* BuildAnionWithPrefixes(LigandNode* anion);
    // Builds the word from start to last on its own, the rest of the list set aside meanwhile:
    // the built parent when the word comes out as one root-like chunk, else null. The list gets
    // all its nodes back either way, also when building throws. The descriptors the word's own
    // build left go to wordStereo when given.
    LigandNode* BuildWordAlone(LigandNode* start, LigandNode* last, std::vector<StereoObj>* wordStereo = nullptr);
    bool MergeEsterGroupWords(LigandNode* anion, bool choiceBeforeSites);
    void ConsolidateSpacedChunks();
    void PrepSalts();
    LigandNode* PrepSaltOf(LigandNode* saltOf);
    LigandNode* JoinBuiltAnionWord(Segment& work, LigandNode* glycol, LigandNode* last);
    void JoinEsters();
    // Ether and peroxide words: groups before them joined through their chalcogen.
    void PrepEthers();
    void PrepPeroxides();
    void JoinIons();

    // Inorganic names, charges, imides and radicals.
    void BuildOrganometallicAnions();
    void CloseImides();
    void AttachOxychlorides();
    void DoBasics();
    void AttachReplacementChargegivers();
    void AttachChargegivers();
    void FixMetalCarbonyls();
    void FixInorganicIdos();
    void ChargeInnerSalts();
    void SetRadicals();

    // Walks of the list (they read nodes and change nothing). Node arguments may be null.
    static LigandNode* FindPrevRoot(LigandNode* node);
    static LigandNode* FindPrevRootOrInfix(LigandNode* node);
    static LigandNode* FindPrevRootOrInfixOrPermult(LigandNode* node);
    static LigandNode* FindNextRoot(LigandNode* node, bool withinWord, bool allowHydrochloride);
    static LigandNode* FindNextAcid(LigandNode* node);
    static LigandNode* FindNextAcidEnder(LigandNode* node);
    static LigandNode* FindNextTypedChunk(LigandNode* node, int type);
    static LigandNode* FindNextTypedChunk(LigandNode* node, int type, int subtype);
    static LigandNode* FindPrevTypedChunk(LigandNode* node, int type);
    static LigandNode* FindPrevTypedChunk(LigandNode* node, int type, int subtype);
    static int CountTypedChunks(LigandNode* node, int type);
    static LigandNode* FindPrevCation(LigandNode* node);
    static LigandNode* FindNextAnion(LigandNode* node);
    static LigandNode* FindPrevBeforeDelim(LigandNode* node, char ch);
    static LigandNode* FindNextAfterDelim(LigandNode* node, char ch);
    static LigandNode* FindPriorNonOrdinal(LigandNode* node, bool withinWord);
    static LigandNode* FindNextNonOrdinal(LigandNode* node, bool withinWord);
    static LigandNode* FindStartOfNextRoot(LigandNode* node);
    static LigandNode* FindLastRoot(LigandNode* node);
    LigandNode* FindLastRoot() { return FindLastRoot(first); }
    static LigandNode* FindNextSuffix(LigandNode* node);
    bool IsAllPrefixes(LigandNode* node) const;
    int NumNodes() const { return Count(); }
    static bool IsBetween(LigandNode* from, LigandNode* node, LigandNode* to);

    // Which locants before (or after) a node belong to a target token.
    LigandNode* FindPrevOrdinal(LigandNode* node, LigandNode* target, int minFree);
    static LigandNode* CheckPrevOrdinal(LigandNode* node, nomToken& target, int minFree, bool lambdaAware);
    static bool CheckPrevOrdinals(int count, LigandNode* node, nomToken& target, int minFree);
    static LigandNode* CheckNextOrdinal(LigandNode* node, nomToken& target);
    static LigandNode* CheckPrevQuotedOrdinals(LigandNode* node, LigandNode& target, LigandNode& counter);
    bool ConfirmMinimumOrdinals(LigandNode* node, LigandNode& target, int minimum, bool throwIfShort);
    static int CountPrevOrdinals(LigandNode* node, bool includeClosed, bool numericOnly);
    static int CountNextOrdinals(LigandNode* node, bool includeClosed);
    void CountPrevRoots(LigandNode* node, int& groups, int& valences, int* charge, bool skipLocants, LigandNode* stopAt,
                        bool checkAnionicAttach);

    LigandNode* first = nullptr;
    Lexicon* lexicon = nullptr;
    std::vector<StereoObj> stereo;
    // Descriptors already set on the structure: a stored whole-name entry that replaces it
    // takes them again.
    std::vector<StereoObj> appliedStereo;
    // The whole structure's descriptors applied while groups still held theirs, and those of them
    // left unapplied: they are given again once the groups' are set (a cyclitol parent whose
    // centres are ranked through its cyclitol group's).
    std::vector<StereoObj> deferredGiven;
    std::vector<StereoObj> deferredUnapplied;
    bool changed = false;
    bool subUnit = false;
    // Acid hydrogens that each copy of the anion keeps, where the name writes a hydrogen word
    // between a metal's word and an anion word that has no hydrogen form of its own ("calcium
    // hydrogen phenylphosphonate"); the ion joining balances the salt with that anion.
    int keptAnionHydrogens = 0;
};

// A token list that owns its nodes.
class TempSegment : public Segment {
public:
    using Segment::Segment;
    TempSegment(const Segment& other)
        : Segment(other)
    {
    }
    ~TempSegment() override;
};

// Completes a fusion atom list whose last two atoms are not bonded by the shortest path between
// them; false when they are not connected.
bool FindImpliedFusionAtoms(const nomToken& token, std::vector<int>& atoms);
// Gives a mancude ring system stored in one Kekule form (azulene) aromatic ring bonds, so that
// its double bonds are laid out afresh; false when it is not one.
bool MakeKekuleBaseAromatic(nomToken& b);

// Whether one of the n locants written before from names position 1 of target.
bool HasOrdinalAt1Position(LigandNode* target, int n, LigandNode* from);
// Whether joining first's attach-out atom to second's far end would only lengthen a chain of
// like atoms.
bool TwoRootsWillProduceCH2CH2Chain(LigandNode* first, LigandNode* second, bool skipValenceTest);
