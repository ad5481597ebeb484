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
#include <string>
#include <utility>
#include <vector>

class Lexicon;
class LigandNode;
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

    StereoObj(const std::string& descriptor, StereoType kind, const std::string& locant);

    std::string descriptor;
    std::string locant;
    StereoType kind = 0;
    int32_t atom1 = -1;
    int32_t atom2 = -1;
    vrSet atoms;
    bool used = false;
};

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
    virtual bool HasAcidTermini(bool flag) const;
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
    void CleanMol(bool layOut, bool second);
    void Dekek();
    bool ConfirmValences() const;
    void RemoveOmegaLocants();
    void CreateAttachOut(int atom);
    int FreeValences(int atom) const;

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
    bool loaded = true;
    bool ambiguous = false;
    bool arbitraryChoice = false;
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

    // Unknown words and ordinals (locants, numbers): the nodes that stand for no fragment.
    bool IsUnknownOrOrdinal() const { return type == kTypeUnknown || type == kTypeOrdinal; }
    bool BeginsWithDigit() const;

    LigandNode* next = nullptr;
    LigandNode* prev = nullptr;
    char delimBefore = 'a';
    char delimAfter = 'a';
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

    // The passes that later work provides.
    void FuseMultiChunks();
    void NukeStopwords(bool strict);
    void RecognizeNotThisVersion(bool strict);
    void FindLongUnknowns();
    void DoCompoundWith();
    void ConsolidateChunks(bool inner, bool flag);
    void MergeImplicitEsters();
    void MergeStandaloneGroups();
    void MarkLeftoverRadicals();
    void DoStereo(bool flag);
    void CheckExacts();
    void PurgeHeldStereo();
    void MaybeMergeIsotope(LigandNode* node, LigandNode* other, bool flag);
    void BuildPrefixChains();
    void DoPoly(LigandNode* node, Segment& unit, Segment* second);
    void MergeAmbig(LigandNode* node, bool flag, bool second);
    void LinkSpiros();
    LigandNode* FindLastRoot();

    LigandNode* first = nullptr;
    Lexicon* lexicon = nullptr;
    std::vector<StereoObj> stereo;
    bool changed = false;
    bool subUnit = false;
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
