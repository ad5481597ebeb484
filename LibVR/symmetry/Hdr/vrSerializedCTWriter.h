#pragma once
// The writer behind vrSerCtOut. A table is a header, a lead glob (counts, molecule data), one
// record per fragment and a trail glob (structure-wide properties, R-group table). A record is
// the atoms along a path through the fragment, each with the bond to an atom placed earlier,
// then the ring closures, stereo, tautomer and coordinate data and, in canonical version-31
// codes, the fragment's cross-fragment properties.
//
// Record parts live in their own units: path, atoms, bonds and superatoms in
// vrSerializedCTRecords.cpp; stereo lists, tautomers and coordinates in
// vrSerializedCTStereo.cpp; cross-fragment properties and the R-group table in
// vrSerializedCTCross.cpp. A reaction's fragments are grouped by unit, with role codes and
// step descriptions in the lead glob (vrSerializedCT.cpp).

#include "vrCodes.h"
#include "vrLentVector.h"
#include "vrSet.h"
#include "vrStatistics.h"
#include "vrStreamPacker.h"
#include "vrSymmetry.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Puts the few atoms of a list (fewer than half of the written ones) in increasing rank when each
// has one (below ranked, not negative); false otherwise, the list then perhaps part sorted, which
// a caller that goes on to order the atoms as a set may ignore. An insertion sort: a branch point
// has a handful of neighbours, and the ranks are distinct.
inline bool vrSortFewByRank(int* list, size_t count, const int* rankOf, size_t ranked, int written)
{
    if (2 * static_cast<long>(count) >= written)
        return false;
    if (count == 0)
        return true;
    if (static_cast<size_t>(list[0]) >= ranked || rankOf[list[0]] < 0)
        return false;
    for (size_t i = 1; i < count; ++i) {
        const int a = list[i];
        if (static_cast<size_t>(a) >= ranked || rankOf[a] < 0)
            return false;
        const int rank = rankOf[a];
        size_t j = i;
        for (; j > 0 && rankOf[list[j - 1]] > rank; --j)
            list[j] = list[j - 1];
        list[j] = a;
    }
    return true;
}

class vrAdj;
class vrAtom;
class vrBond;
class vrMolecule;
class vrMoleculeOrReaction;
class vrReaction;
class vrSetArray;
class vrSuperatom;
class vrSymmetry;
class vrVal;

// One atom as the table sees it under the writer's criteria.
struct AtomInfo {
    int objectType = 1;  // 1 atom, 2 query, 3 superatom, 4 delocalization node, 11 variable attachment, 12 geometry
    int element = 0;
    int charge = 0;
    int radical = 0;
    int isotopeMass = 0;
    bool highIsotopeBits = false;
    int enhancedType = 0;
    int enhancedGroup = 0;
    int colourClass = 0;
    int rxnStereo = 0;
    bool hasRxnStereo = false;
    bool hasValenceOverride = false;
    bool plain = true;

    bool IsFeaturelessOtherThanCharge() const
    {
        // One test of all the fields at once: every atom record asks, and nearly all answer yes.
        return (radical | isotopeMass | colourClass | (objectType ^ 1) | enhancedType | int{highIsotopeBits} |
                int{hasRxnStereo} | int{!plain}) == 0;
    }
};

// The order in which a fragment's atoms are written.
class vrPathThroughStructure {
public:
    struct PlacementEntry {
        int attachment = -1;  // path index of the atom it bonds to; -1 the atom just before
        int bond = -1;  // -1: no bond, the atom starts a new piece
        int atom = -1;
    };
    struct RingClosureEntry {
        int bond = -1;
        int earlier = -1;  // path indices
        int later = -1;
    };

    vrPathThroughStructure(const vrMolecule& mol, double coefficient);
    ~vrPathThroughStructure();
    vrPathThroughStructure(const vrPathThroughStructure&) = delete;
    vrPathThroughStructure& operator=(const vrPathThroughStructure&) = delete;

    const vrMolecule& GetMolecule() const { return *m_mol; }
    double GetCoefficient() const { return m_coefficient; }
    const std::vector<PlacementEntry>& Placements() const { return *m_placements; }
    const std::vector<RingClosureEntry>& RingClosures() const { return *m_closures; }
    // Atom indices by path index; bond indices in the order they were placed.
    const std::vector<int>& Atoms() const { return *m_atoms; }
    const std::vector<int>& Bonds() const { return *m_bonds; }
    int NumAtoms() const { return static_cast<int>(m_atoms->size()); }
    // (path atoms - 1, at least 0) + ring closures.
    int NumBondSlots() const;

    // -1 when the atom (bond) is not on the path.
    int FindPathIndexOfAtom(int atom) const { return Lookup(*m_atomToPath, atom); }
    int FindPathIndexOfBond(int bond) const { return Lookup(*m_bondToPath, bond); }

    // For the walk that places a fragment's atoms on a path made for it: the lists, sized for
    // every atom and bond of the molecule, are written in place (no room check per atom), and
    // EndWalk cuts them to the atoms and bonds placed.
    struct WalkLists {
        PlacementEntry* placements;
        int* atoms;
        int* bonds;
        int* bondToPath;
    };
    WalkLists BeginWalk()
    {
        m_placements->resize(m_atomToPath->size());
        m_atoms->resize(m_atomToPath->size());
        m_bonds->resize(m_bondToPath->size());
        return {m_placements->data(), m_atoms->data(), m_bonds->data(), m_bondToPath->data()};
    }
    void EndWalk(int atoms, int bonds)
    {
        m_placements->resize(static_cast<size_t>(atoms));
        m_atoms->resize(static_cast<size_t>(atoms));
        m_bonds->resize(static_cast<size_t>(bonds));
    }
    // The path index by atom, for the walk that places the atoms, which marks there the atoms it
    // has stacked (kStacked) until it places them.
    static constexpr int kStacked = -2;
    int* PathIndicesForWalk() { return m_atomToPath->data(); }
    // Room for the walk that places the atoms, kept with the path's lists.
    std::vector<int>& WalkStack() { return m_lists->stack; }
    std::vector<std::pair<int, int>>& WalkClosures() { return m_lists->closurePairs; }
    // A ring closure of the walk, for a bond of the molecule: its index list was sized for it at
    // construction.
    void AddMoleculeRingClosure(const RingClosureEntry& entry)
    {
        (*m_bondToPath)[static_cast<size_t>(entry.bond)] =
            static_cast<int>(m_placements->size()) - 1 + static_cast<int>(m_closures->size());
        m_bonds->push_back(entry.bond);
        m_closures->push_back(entry);
    }

private:
    static int Lookup(const std::vector<int>& index, int key)
    {
        return key >= 0 && static_cast<size_t>(key) < index.size() ? index[static_cast<size_t>(key)] : -1;
    }

    const vrMolecule* m_mol;
    double m_coefficient;
    // The lists, kept with the thread between paths: a code traces one path per fragment. One
    // block for the six spares is borrowed at once (a path made while another is alive on its
    // thread gets its own).
    struct Lists {
        std::vector<PlacementEntry> placements;
        std::vector<RingClosureEntry> closures;
        std::vector<int> atoms;
        std::vector<int> bonds;
        // Path index by atom (bond) index, -1 for those not on the path: dense, since a path
        // usually covers its whole fragment.
        std::vector<int> atomToPath;
        std::vector<int> bondToPath;
        // The walk's own lists: its stack and the ring closures it finds, in its order.
        std::vector<int> stack;
        std::vector<std::pair<int, int>> closurePairs;
        bool lent = false;
    };
    std::unique_ptr<Lists> m_ownLists;
    Lists* m_lists;
    std::vector<PlacementEntry>* m_placements;
    std::vector<RingClosureEntry>* m_closures;
    std::vector<int>* m_atoms;
    std::vector<int>* m_bonds;
    std::vector<int>* m_atomToPath;
    std::vector<int>* m_bondToPath;
};

class cSerCtiBase {
public:
    cSerCtiBase(unsigned short version, unsigned criteria, bool withHeader, bool extras, bool canonical);
    virtual ~cSerCtiBase();

    virtual int NumFragments() const = 0;
    virtual void SetNumFragments(int) { }
    virtual void SetStructure(const vrMolecule& mol, const vrSet& reducedAtoms, const vrSet& reducedBonds,
                              const std::vector<int>& atomOrder, const std::vector<int>& bondOrder,
                              const vrSetArray* colouring) = 0;

    unsigned short GetVersion() const { return m_version == 0 ? kDefaultVersion : m_version; }
    unsigned GetEquivCriteria() const { return m_criteria; }
    bool IsCanonical() const { return m_canonical; }
    bool HasExtras() const { return m_extras; }
    bool WithHeader() const { return m_withHeader; }
    bool IsReaction() const { return m_isReaction; }
    bool HasCrossFragmentData() const { return m_hasCrossFragmentData; }
    int GetTotalAtoms() const { return m_totalAtoms; }
    int GetTotalBonds() const { return m_totalBonds; }
    int GetHeaderLength() const { return m_headerBits; }
    // Reactions: molecules placed in units (-1 before a reaction is written), whether the
    // reaction is not linear, the step records (reactant, above-arrow, below-arrow and product
    // unit numbers; non-linear reactions only) and the equilibrium and no-go step positions.
    int GetMoleculeCount() const { return m_moleculeCount; }
    bool IsNonLinearReaction() const { return m_nonLinearReaction; }
    const std::vector<std::vector<int>>& GetStepRecords() const { return m_stepRecords; }
    const vrSet& GetEquilibriumSteps() const { return m_equilibriumSteps; }
    const vrSet& GetNoGoSteps() const { return m_noGoSteps; }
    const vrVecWithBitCount& GetLeadGlob() const
    {
        CutParts();
        return m_leadGlob;
    }
    const vrVecWithBitCount& GetTrailGlob() const
    {
        CutParts();
        return m_trailGlob;
    }
    const std::vector<vrVecWithBitCount>& GetRecords() const
    {
        CutParts();
        return m_records;
    }

    static constexpr unsigned short kDefaultVersion = vrSymCanVers::kDefaultVersion;

protected:
    bool m_extras;
    bool m_canonical;
    bool m_withHeader;
    unsigned short m_version;
    unsigned m_criteria;
    bool m_isReaction = false;
    bool m_nonLinearReaction = false;
    bool m_hasOpenValences = false;
    bool m_hasCrossFragmentData = false;
    // The table is written in one piece; its parts are cut out of it only when asked for.
    mutable vrVecWithBitCount m_leadGlob;
    mutable vrVecWithBitCount m_trailGlob;
    mutable std::vector<vrVecWithBitCount> m_records;
    // The table the parts are still to be cut from (null once cut, or before a table), and
    // where they end in it, in bits: the header, the lead glob, each record, the trail glob.
    mutable const std::vector<uint8_t>* m_uncutTable = nullptr;
    struct PartEndsTag;
    vrLentVector<int, PartEndsTag> m_partEnds;
    void CutParts() const
    {
        if (m_uncutTable)
            CutPartsOut();
    }
    void CutPartsOut() const;
    int m_headerBits = 0;
    int m_moleculeCount = -1;
    // Reaction steps (reactant, above-arrow, below-arrow, product unit numbers).
    std::vector<std::vector<int>> m_stepRecords;
    vrSet m_equilibriumSteps{7};
    vrSet m_noGoSteps{7};
    int m_totalAtoms = -1;
    int m_totalBonds = -1;
};

class cSerCtiOut : public cSerCtiBase {
public:
    // One component molecule as the writer sees it: the atoms and bonds written, and how their
    // priorities are decided (here by index; the canonical writer by canonical order).
    class FromMol {
    public:
        FromMol(const vrMolecule& mol, const vrSet& atoms, const vrSet& bonds);
        virtual ~FromMol();
        virtual bool OrderAtomsCanonically() const { return false; }
        virtual void SetNumAtomsEarlier(int) { }
        virtual void SetNumBondsEarlier(int) { }
        virtual int GetNumAtomsEarlier() const { return 0; }
        virtual int GetNumBondsEarlier() const { return 0; }
        // -1 for an empty set.
        virtual int HighestPriorityAtomOf(const vrSet& atoms) const;
        virtual int HighestPriorityBondOf(const vrSet& bonds) const;
        virtual void SortAtomsByPriority(const vrSet& atoms, std::vector<int>& out) const;
        // The few distinct atoms put in priority order in place, where that needs no set; false
        // (the atoms perhaps part sorted) where SortAtomsByPriority must decide.
        virtual bool SortFewByPriority(std::vector<int>&) const { return false; }
        // The rank by atom that SortFewByPriority orders by (-1 outside the order), or null when
        // it orders none: the path walk orders a branch point's few neighbours itself.
        virtual const std::vector<int>* AtomRanks() const { return nullptr; }
        virtual int FragmentPriorityCompare(const vrSet& a, const vrSet& b) const;

        const vrMolecule& GetMolecule() const { return *m_mol; }
        const vrSet& GetAtoms() const { return m_atoms; }
        const vrSet& GetBonds() const { return m_bonds; }
        int NumAtoms() const { return m_numAtoms; }

    protected:
        const vrMolecule* m_mol;
        vrSet m_atoms;
        vrSet m_bonds;
        int m_numAtoms;
    };

    class FromMolNonCanonical : public FromMol {
    public:
        explicit FromMolNonCanonical(const vrMolecule& mol);
        void SetNumAtomsEarlier(int n) override { m_atomsEarlier = n; }
        void SetNumBondsEarlier(int n) override { m_bondsEarlier = n; }
        int GetNumAtomsEarlier() const override { return m_atomsEarlier; }
        int GetNumBondsEarlier() const override { return m_bondsEarlier; }

    private:
        int m_atomsEarlier = 0;
        int m_bondsEarlier = 0;
    };

    // One fragment of a group: its atoms and bonds, its multiplicity and, in the canonical
    // writer, its packed record and label maps for sorting.
    struct FromFragment {
        const FromMol* fromMol = nullptr;
        vrSet atoms{0};
        vrSet bonds{0};
        int repeatReference = -1;
        int role = 0;
        double coefficient = 1.0;
        vrVecWithBitCount canonicalBits;
        std::unique_ptr<std::map<std::string, int>> rLabels;
        std::unique_ptr<std::map<std::string, int>> sruLabels;
        std::unique_ptr<std::map<int, std::map<int, int>>> enhancedStereo;

        FromFragment() = default;
        FromFragment(const FromFragment& other);
        FromFragment& operator=(const FromFragment& other);
        FromFragment(FromFragment&&) = default;
        FromFragment& operator=(FromFragment&&) = default;
        // More atoms first, then more bonds, then by packed bits, then by label maps.
        bool operator<(const FromFragment& other) const;
    };
    using FragmentGroup = std::vector<FromFragment>;

    // The fragment groups of one reaction unit and the unit's index in the reaction (-1 for the
    // components in no unit).
    struct FromUnit {
        std::vector<FragmentGroup> groups;
        int index = -1;
    };

    cSerCtiOut(unsigned short version, unsigned criteria, bool withHeader, bool extras);
    ~cSerCtiOut() override;

    int NumFragments() const override;
    void SetStructure(const vrMolecule&, const vrSet&, const vrSet&, const std::vector<int>&, const std::vector<int>&,
                      const vrSetArray*) override
    {
    }
    // The general entry (also for the inner molecules of superatoms): a molecule, or a reaction
    // (a vrReaction; another kind throws vrErr2 2210 "(No reaction support)"); colourings per
    // component molecule, or none.
    void SetStructure(const vrMoleculeOrReaction& structure,
                      const std::map<const vrMolecule*, const vrSetArray*>* colourings);
    // Null when the molecule cannot be written (the canonical writer without symmetry).
    virtual std::unique_ptr<FromMol> GenerateFromMol(const vrMolecule& mol, const vrSetArray* colouring);

    const std::vector<uint8_t>& GetOutput() const { return m_output; }
    // A component, or the inner molecule of a superatom, had no canonical order: nothing is
    // written, so that no path starts at atom -1.
    bool Failed() const { return m_failed; }

    // ---- What the record parts share ----------------------------------------------------
    // Path index (with a path) or running number in the table (without); -1 when not written.
    int MI_ComponentAtom_to_CanonicalIndex_W_or_F(const vrMolecule& mol, int atom,
                                                  const vrPathThroughStructure* path) const;
    int MI_ComponentBond_to_CanonicalIndex_W_or_F(const vrMolecule& mol, int bond,
                                                  const vrPathThroughStructure* path) const;
    vrSet MI_ComponentAtom_to_CanonicalIndex_W_or_F(const vrMolecule& mol, const vrSet& atoms,
                                                    const vrPathThroughStructure* path) const;
    vrSet MI_ComponentBond_to_CanonicalIndex_W_or_F(const vrMolecule& mol, const vrSet& bonds,
                                                    const vrPathThroughStructure* path) const;
    // Atom and bond ceilings of cross-fragment records: the path's counts from version 31 on
    // when there is a path, else the table's totals.
    int AtomCeiling(const vrPathThroughStructure* path) const;
    int BondCeiling(const vrPathThroughStructure* path) const;
    // Orders component atoms by their index in the table (canonical writer).
    bool CanonicalIndexCompare(const vrComponentAtom& a, const vrComponentAtom& b,
                               const vrPathThroughStructure* path) const;

    const AtomInfo& GetAtomInfo(int atom) const { return (*m_atomInfo)[static_cast<size_t>(atom)]; }
    const vrSet& IncapableStereoAtoms(const vrMolecule& mol) const;
    const vrSet& IncapableStereoBonds(const vrMolecule& mol) const;
    const FromMol* GetFromMol(const vrMolecule& mol) const;
    const vrMoleculeOrReaction* GetStructure() const { return m_structure; }

    // The tetrahedral centres and the stereo double bonds of the molecule's stereo perception
    // (those it does not find incapable), kept per molecule while it is written.
    // Inline: atom records ask per atom, mostly of the molecule asked about last.
    const vrSet& StereoCentres(const vrMolecule& mol)
    {
        if (m_lastDataOf == &mol && m_lastData->stereoCentres)
            return *m_lastData->stereoCentres;
        return FindStereoCentres(mol);
    }
    const vrSet& StereoDoubleBonds(const vrMolecule& mol);

    // Record parts (vrSerializedCTRecords.cpp).
    void MI_EncodeFragment(FromFragment& fragment, int number, vrStreamPacker& packer);
    void MI_TraceCanonicalPath_F(const FromFragment& fragment, vrPathThroughStructure& path);
    void MI_WriteAtom(const FromMol& fromMol, vrStreamPacker& packer, int atom, bool allFeatureless,
                      const vrPathThroughStructure& path);
    bool MI_WriteBond(const vrMolecule& mol, vrStreamPacker& packer, int bond);
    // The same two, inline in the record's walk along its path.
    void WriteAtomRecord(const FromMol& fromMol, vrStreamPacker& packer, int atom, bool allFeatureless,
                         const vrPathThroughStructure& path);
    bool WriteBondRecord(const vrMolecule& mol, vrStreamPacker& packer, int bond);
    void MI_WriteBondOrder(vrStreamPacker& packer, int code);
    static void WriteCharge(int charge, vrStreamPacker& packer);
    // Also writes R-group values (no molecule, no path).
    void MI_WriteSuperatom(vrStreamPacker& packer, const vrMolecule* mol, const vrSuperatom& superatom,
                           const vrPathThroughStructure* path);
    void MI_WriteOriginalAbNum_NonCanonical(const FromMol& fromMol, vrStreamPacker& packer,
                                            const vrPathThroughStructure& path, int atomCount);
    bool MI_AtomsHCountCanBeOmitted(const vrMolecule& mol, int atom) const;
    // The same for the atom in hand (inline in the atom record).
    // plainAtom: the atom is known to be of the plain atom type, so no link node.
    bool HCountCanBeOmitted(const vrMolecule& mol, int index, const vrAtom& atom, bool plainAtom = false) const;
    void MI_PerceiveAtom(const FromMol& fromMol, int atom, AtomInfo& info);
    // The same into an info that holds the defaults already. kPlain: a canonical code of a
    // version above 15 without colourings, outside a reaction, whose criteria clear none of
    // the atom's fields (PlainAtomsOf says when), so those tests are left out.
    template <bool kPlain = false>
    void PerceiveAtomInto(const FromMol& fromMol, int atom, AtomInfo& info);
    bool PlainAtomsOf(const vrMolecule& mol) const;
    // The perceived centre codes the plain atom reading tells capable centres by (set before it).
    const vrStereoCode* m_plainCentreCodes = nullptr;
    int m_plainCentreCount = 0;
    // A molecule whose every atom the records read, none of them of a generic type: it holds
    // no R-group atom, and the trailing record need not look.
    const vrMolecule* m_rGroupFreeMol = nullptr;

    // Stereo lists, tautomeric information and coordinates of one record
    // (vrSerializedCTStereo.cpp). smeared: the bonds whose record reported smeared or
    // alternating.
    void MI_WriteStereoTautomersAndCoordinates(const FromFragment& fragment, const vrPathThroughStructure& path,
                                               const vrSet& smeared, vrStreamPacker& packer);
    // Under tautomer-insensitive criteria, clears the charge or radical a tautomeric region
    // carries, before the atom records (vrSerializedCTStereo.cpp).
    void MI_ClearTautomericChargesAndRadicals(const FromFragment& fragment);
    // The charges and hydrogen counts of the tautomeric regions of the fragment, keyed by the path
    // indices of their end points.
    void MI_WriteTautomericInformation(const FromFragment& fragment, const vrPathThroughStructure& path,
                                       vrStreamPacker& packer);

    // Cross-fragment properties (vrSerializedCTCross.cpp): with a path those of one fragment,
    // without for the whole structure. Consumes the lists of geometry, variable-attachment
    // and delocalization atoms met in atom records.
    void MI_Write_CrossFragmentProperties(vrStreamPacker& packer, const vrPathThroughStructure* path,
                                          const FromFragment* fragment);
    void MI_WriteRGroupTable(vrStreamPacker& packer);
    // The reaction's pairs, centres and atom map (plain writer, reactions only).
    void MI_Write_ReactionInfo(vrStreamPacker& packer);

protected:
    struct MolData {
        vrSet incapableAtoms{0};
        vrSet incapableBonds{0};
        // The molecule's wrapper, and the same when the data own it (the canonical writer
        // keeps a molecule it is handed with its orders in place).
        FromMol* fromMol = nullptr;
        std::unique_ptr<FromMol> ownFromMol;
        void Adopt(std::unique_ptr<FromMol> wrapper)
        {
            ownFromMol = std::move(wrapper);
            fromMol = ownFromMol.get();
        }
        // Lent per thread: a writer lives for one code, and these lists for one molecule.
        struct AtomPositionsTag;
        struct BondPositionsTag;
        vrLentVector<int, AtomPositionsTag> atomPositions;
        vrLentVector<int, BondPositionsTag> bondPositions;
        std::optional<vrSet> stereoCentres;
        std::optional<vrSet> stereoBonds;
    };

    void Reinitialize(const vrMoleculeOrReaction& structure);
    // Inline for the molecule last asked (nearly every call), out of line for another.
    MolData& DataOf(const vrMolecule& mol) { return m_lastDataOf == &mol ? *m_lastData : DataOfAnother(mol); }
    MolData& DataOfAnother(const vrMolecule& mol);
    const vrSet& FindStereoCentres(const vrMolecule& mol);
    // Header flags, fragments, totals, globs, records and assembly for a molecule whose
    // FromMol is in place.
    void WriteMolecule(const vrMolecule& mol);
    void MI_GenerateFragmentsOfComponent(const FromMol& fromMol, FragmentGroup& group);
    void MI_GenerateFragmentsOfMolecule(const vrMolecule& mol);
    // Units, groups, role codes, steps and molecule numbering of a reaction, then the table.
    void MI_GenerateFragmentsOfReaction();
    // One group per molecule, or (canonical writer) one canonically ordered group of all.
    std::vector<FragmentGroup> MI_GroupsOfMolecules(const std::vector<vrMolecule*>& molecules);
    void MI_DescribeSteps(const vrReaction& rxn, const std::vector<FromUnit>& units, bool reordered);
    void MI_NumberMoleculesAcrossGroups();
    // Roles, missing products and steps, after the totals of the lead glob.
    void WriteReactionFields(vrStreamPacker& packer);
    const vrSetArray* ColouringOf(const vrMolecule& mol) const;
    void MI_CanonicalizeFragmentOrder(FragmentGroup& group);
    void SetCanonicalBits(FromFragment& fragment);
    bool FragmentsAreLinked(const vrMolecule& mol, const FromFragment& a, const FromFragment& b) const;
    void ComputeTotals();
    // Header, lead glob, records and trail glob, in one packer, after the totals.
    void WriteTable();
    void WriteLeadGlob(vrStreamPacker& packer);
    void WriteRecords(vrStreamPacker& packer);
    void WriteTrailGlob(vrStreamPacker& packer);
    void OS_WriteCommonHeader(vrStreamPacker& packer);
    void ResetRunningNumbers();
    // Stereo analysis: the atoms and bonds that symmetry makes incapable of stereo.
    void MarkIncapableBySymmetry(const vrMolecule& mol, const vrSymmetry& symmetry, MolData& data);

    // What every atom record asks of the molecule last written, fetched once for it (valid
    // while the molecule is unchanged, cleared with each structure).
    struct AtomFacts {
        const vrMolecule* mol = nullptr;
        const vrVal* val = nullptr;
        const vrAdj* adj = nullptr;
        // The valence data's rare sets and its open-valence answer, asked per atom record.
        const vrSet* nonStandard = nullptr;
        const vrSet* indeterminate = nullptr;
        bool openValences = false;
        // Whether the rare sets have members at all: most molecules have none.
        bool anyNonStandard = false;
        bool anyIndeterminate = false;
        bool HasIndeterminateValence(int atom) const
        {
            return openValences || (anyIndeterminate && indeterminate->IsMem(atom));
        }
        bool HasNonStandardValence(int atom) const { return anyNonStandard && nonStandard->IsMem(atom); }
    };
    const AtomFacts& FactsOf(const vrMolecule& mol) const
    {
        if (m_facts.mol != &mol)
            FetchFacts(mol);
        return m_facts;
    }
    void FetchFacts(const vrMolecule& mol) const;
    mutable AtomFacts m_facts;

    const vrMoleculeOrReaction* m_structure = nullptr;
    std::vector<uint8_t> m_output;
    // The table of a structure that could not be written, kept for its parts.
    std::vector<uint8_t> m_unwrittenTable;
    bool m_failed = false;
    // The first molecule's data has a slot of its own, the others' (a reaction's) a map:
    // a one-molecule structure then takes no map node, and its look-ups no search.
    const vrMolecule* m_soleMol = nullptr;
    MolData m_soleData;
    std::map<const vrMolecule*, MolData> m_molData;
    // Null for a molecule without data.
    const MolData* FindData(const vrMolecule& mol) const
    {
        if (&mol == m_soleMol)
            return &m_soleData;
        const auto it = m_molData.find(&mol);
        return it == m_molData.end() ? nullptr : &it->second;
    }
    // The entry last asked for: records ask per atom and bond, mostly of one molecule (map
    // entries stay where they are until the map is cleared).
    const vrMolecule* m_lastDataOf = nullptr;
    MolData* m_lastData = nullptr;
    // Whether a path has numbered atoms or bonds since the running numbers were last cleared.
    bool m_positionsWritten = false;
    // Lent per thread, as a writer lives for one code.
    vrLentVector<AtomInfo> m_atomInfo;
    // The cyclically alternating bonds of the molecule last asked about: every atom and bond
    // record asks, and the aromaticity data keep the set as long as the molecule is unchanged.
    const vrSet& AlternatingBonds(const vrMolecule& mol) const
    {
        if (m_alternatingOf != &mol)
            FetchAlternatingBonds(mol);
        return *m_alternating;
    }
    void FetchAlternatingBonds(const vrMolecule& mol) const;
    mutable const vrMolecule* m_alternatingOf = nullptr;
    mutable const vrSet* m_alternating = nullptr;

public:
    // Filled while a fragment is written; moved into the fragment after its canonical bits.
    std::map<std::string, int> m_rLabels;
    std::map<int, std::map<int, int>> m_enhancedStereo;  // per type: group -> first-seen number
    std::map<std::string, int> m_sruLabels;
    int m_atomsWritten = 0;
    int m_bondsWritten = 0;
    std::unique_ptr<std::map<const vrMolecule*, const vrSetArray*>> m_colourings;
    // Met in atom records, written with the cross-fragment properties.
    std::vector<vrComponentAtom> m_geom3dAtoms;
    std::vector<vrComponentAtom> m_varAttachAtoms;
    std::vector<vrComponentAtom> m_delocAtoms;
    std::vector<FragmentGroup> m_groups;
};

class cSerCtiOutCanonical : public cSerCtiOut {
public:
    // The reduced atoms and bonds of symmetry with their canonical orders.
    class FromMolCanonical : public FromMol {
    public:
        FromMolCanonical(const vrMolecule& mol, const vrSet& reducedAtoms, const vrSet& reducedBonds,
                         const std::vector<int>& atomOrder, const std::vector<int>& bondOrder);
        bool OrderAtomsCanonically() const override { return true; }
        int HighestPriorityAtomOf(const vrSet& atoms) const override;
        int HighestPriorityBondOf(const vrSet& bonds) const override;
        void SortAtomsByPriority(const vrSet& atoms, std::vector<int>& out) const override;
        bool SortFewByPriority(std::vector<int>& atoms) const override;
        const std::vector<int>* AtomRanks() const override { return &m_atomRank; }
        int FragmentPriorityCompare(const vrSet& a, const vrSet& b) const override;

    private:
        std::vector<int> m_atomOrder;
        std::vector<int> m_bondOrder;
        // Each atom's first place in m_atomOrder, -1 for atoms outside it. Lent per thread: a
        // writer, and its molecules, live for one code.
        struct AtomRankTag;
        vrLentVector<int, AtomRankTag> m_atomRankList;
        std::vector<int>& m_atomRank = *m_atomRankList;
    };

private:
    // The molecule handed with its orders: in place, not a block per code.
    std::optional<FromMolCanonical> m_fromMolInPlace;

public:
    cSerCtiOutCanonical(unsigned short version, unsigned criteria, bool withHeader);

    void SetStructure(const vrMolecule& mol, const vrSet& reducedAtoms, const vrSet& reducedBonds,
                      const std::vector<int>& atomOrder, const std::vector<int>& bondOrder,
                      const vrSetArray* colouring) override;
    using cSerCtiOut::SetStructure;
    std::unique_ptr<FromMol> GenerateFromMol(const vrMolecule& mol, const vrSetArray* colouring) override;
};
