#pragma once
// vrReaction: a reaction of the chemistry core. The reaction owns its component molecules,
// arranges them into units (the molecules on one side of an arrow) and steps (one arrow each:
// reactants, the units above and below the arrow, products; equilibrium and no-go marks), and
// keeps the atom-to-atom map between component atoms, the pair maps derived from it (one per
// reactant/product component pair that the steps connect), the reaction centres, the mapping
// version and origin marks for map and centres, and caches of its topology.
//
// The atom mapper sits above the reaction model: MakeAtomAtomMap reaches it through the atom
// mapper slot of vrServices.

#include "vrMolecule.h"
#include "vrMoleculeOrReaction.h"
#include "vrSet.h"
#include "vrStatistics.h"
#include "vrSuperatom.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class qkTimeout;
class vrStereo_Base;

// A mapped atom named by the position of its component in the reaction's component list and
// its atom index: an order of mapped atoms that does not depend on where molecules lie.
struct vrComponentAtomByIndex {
    int m_component = -1;
    int m_atom = -1;

    friend auto operator<=>(const vrComponentAtomByIndex&, const vrComponentAtomByIndex&) = default;
};

// The mapping version a mapping runs with: the stored version when it is set, otherwise the
// requested one (0 counting as 78) brought onto 22, 23, 44, 45 or 78.
int vrQuantumMappingVersion(int requested, unsigned short stored);

// The molecules on one side of an arrow, in insertion order (not owned; the same molecule may
// stand twice).
class vrReactionUnit {
public:
    const std::vector<vrMolecule*>& GetMolecules() const { return m_molecules; }
    void AddMolecule(vrMolecule* molecule) { m_molecules.push_back(molecule); }
    bool Contains(const vrMolecule* molecule) const;
    bool IsEmpty() const { return m_molecules.empty(); }
    int Count() const { return static_cast<int>(m_molecules.size()); }
    // Removes the first occurrence; false when the molecule is not in the unit.
    bool RemoveFirst(const vrMolecule* molecule);
    // Removes the entry at the position (out of range: nothing).
    void RemoveAt(int position);
    // Every atom of every molecule of the unit.
    vrSetPerMolecule GetAtoms() const;

private:
    std::vector<vrMolecule*> m_molecules;
};

// One arrow. Steps do not own their units: the reaction does, and consecutive steps share the
// unit between them (the products of one are the reactants of the next).
class vrReactionStep {
public:
    vrReactionStep() = default;
    vrReactionStep(const vrReactionStep&) = delete;
    vrReactionStep& operator=(const vrReactionStep&) = delete;

    // With deleteOld, a unit already in the slot is destroyed first: only for a unit that the
    // reaction does not list (callers set each slot once, on a fresh step).
    void SetReactants(vrReactionUnit* unit, bool deleteOld) { Set(m_reactants, unit, deleteOld); }
    void SetMoleculesAboveArrow(vrReactionUnit* unit, bool deleteOld) { Set(m_aboveArrow, unit, deleteOld); }
    void SetMoleculesBelowArrow(vrReactionUnit* unit, bool deleteOld) { Set(m_belowArrow, unit, deleteOld); }
    void SetProducts(vrReactionUnit* unit, bool deleteOld) { Set(m_products, unit, deleteOld); }
    // Null when the step has no such unit.
    vrReactionUnit* GetReactants() const { return m_reactants; }
    vrReactionUnit* GetMoleculesAboveArrow() const { return m_aboveArrow; }
    vrReactionUnit* GetMoleculesBelowArrow() const { return m_belowArrow; }
    vrReactionUnit* GetProducts() const { return m_products; }

    // The step runs both ways (an equilibrium arrow).
    bool IsEquilibrium() const { return m_equilibrium; }
    void SetEquilibrium(bool on) { m_equilibrium = on; }
    // The step is marked as not taking place (a crossed arrow).
    bool IsNoGo() const { return m_noGo; }
    void SetNoGo(bool on) { m_noGo = on; }

    // Among the reactants, or above or below the arrow (reagents count as reactants).
    bool IsReactant(const vrMolecule* molecule) const;
    bool HasUnit(const vrReactionUnit* unit) const;
    // Empties every slot that holds the unit; true when all four slots are then empty.
    bool ReleaseUnit(const vrReactionUnit* unit);

private:
    static void Set(vrReactionUnit*& slot, vrReactionUnit* unit, bool deleteOld);

    vrReactionUnit* m_reactants = nullptr;
    vrReactionUnit* m_aboveArrow = nullptr;
    vrReactionUnit* m_belowArrow = nullptr;
    vrReactionUnit* m_products = nullptr;
    bool m_equilibrium = false;
    bool m_noGo = false;
};

class vrReaction : public vrMoleculeOrReaction {
public:
    // Bits of the mask of AddComponentUsingComponentMask, tested in this order: above the arrow,
    // below the arrow, products (either bit), else reactants; kNoUnit keeps it out of every unit.
    static constexpr unsigned char kReactantMask = 0x01;
    static constexpr unsigned char kProductMask = 0x02;
    static constexpr unsigned char kProductMask2 = 0x10;
    static constexpr unsigned char kAboveArrowMask = 0x20;
    static constexpr unsigned char kBelowArrowMask = 0x40;
    static constexpr unsigned char kNoUnitMask = 0x80;

    // Origin bits of map and centres (GetCenterInfo); 0 means nothing perceived.
    static constexpr int kMapGenerated = 0x1;
    static constexpr int kMapFromOutside = 0x4;
    static constexpr int kMapOriginBits = 0xF;
    static constexpr int kCentersGenerated = 0x10;
    static constexpr int kCentersFromOutside = 0x20;

    // What MakeAdvancedMap and the centre perception may redo.
    using GenerateCtrInfo_Flags = unsigned;
    static constexpr GenerateCtrInfo_Flags kRemapAutomaticMap = 0x1;  // a map the library made
    static constexpr GenerateCtrInfo_Flags kRemapOutsideMap = 0x2;  // a map from outside
    static constexpr GenerateCtrInfo_Flags kExtendMap = 0x4;  // map again, keeping the map
    static constexpr GenerateCtrInfo_Flags kRedoGeneratedCenters = 0x8;
    static constexpr GenerateCtrInfo_Flags kRedoOtherCenters = 0x10;
    static constexpr GenerateCtrInfo_Flags kRedoSynthesizedCenters = 0x20;

    // The basic atom map: a symmetric relation between component atoms (b in the set of a
    // exactly when a is in the set of b), ordered by component address, then atom index.
    using AtomSet = std::set<vrComponentAtom>;
    using AtomMap = std::map<vrComponentAtom, AtomSet>;

    // A product-side component and whether the way there passes a no-go step.
    struct ProductAndNoGo {
        vrMolecule* m_product = nullptr;
        bool m_noGo = false;

        bool operator<(const ProductAndNoGo& other) const;
        bool operator==(const ProductAndNoGo& other) const = default;
    };
    // For a reactant-side component (null: a step without reactants), the product-side
    // components it leads to (null: a step without products).
    using ComponentPairMap = std::map<vrMolecule*, std::set<ProductAndNoGo>>;

    // One side of a component pair: per atom and per bond the partners on the other side, the
    // mapped atoms and bonds, and the unmapped explicit hydrogens that hydrogen counts on the
    // other side account for.
    class OneHalfPairMap {
    public:
        explicit OneHalfPairMap(vrMolecule* component);

        vrMolecule* m_component;
        std::vector<vrSet> m_atomPartners;
        std::vector<vrSet> m_bondPartners;
        vrSet m_mappedAtoms;
        vrSet m_mappedBonds;
        vrSet m_hydrogensAccounted;
        vrSet m_hydrogenBondsAccounted;
        vrSet m_leftoverHydrogensAccounted;
    };

    // The atom and bond correspondences of one reactant/product component pair.
    class OnePairMap {
    public:
        OnePairMap(const vrReaction& reaction, vrMolecule* reactant, vrMolecule* product, bool noGo);

        OneHalfPairMap m_reactant;
        OneHalfPairMap m_product;
        bool m_noGo;
    };

    // One side of a reaction centre: the centre atoms and bonds and a reaction-centre mark per
    // bond (vrRxnCenterMark).
    class HalfReactionCenter {
    public:
        explicit HalfReactionCenter(vrMolecule* component);

        vrMolecule* m_component;
        vrSet m_atoms;
        vrSet m_bonds;
        std::vector<vrRxnCenterMark> m_marks;
    };

    class OneReactionCenter {
    public:
        OneReactionCenter(vrMolecule* reactant, vrMolecule* product, bool noGo);

        HalfReactionCenter m_reactant;
        HalfReactionCenter m_product;
        bool m_noGo;
    };

    vrReaction();
    vrReaction(const vrReaction&) = delete;
    vrReaction& operator=(const vrReaction&) = delete;
    // Empty(), then release.
    ~vrReaction() override;

    int ObjType() const override { return 8; }
    bool IsRxn() const override { return true; }

    // ---- Change notification ----
    // Modified(false), then Modified() on every component.
    void Modified() override;
    // With true, Modified(). With false: clears the derived flags, drops pair maps, centres,
    // topology and formula caches, discards an automatically generated atom map (a map from
    // outside stays) and counts a change.
    virtual void Modified(bool alsoComponents);
    // A component was renumbered (old-to-new atom map; -1 drops the atom) or emptied (an empty
    // map): the atom map follows, then Modified(false). Nothing happens without a map.
    void UpdateRemappedComponent(const vrMolecule* component, const std::vector<int>* atomMap,
                                 const std::vector<int>* bondMap) override;

    vrMoleculeOrReaction* CloneByTransfer() override;
    // False at the first component that is not viable.
    bool IsStructureViable(ViableFlags flags, vrErr** errors) const override;
    // True when every component is empty (also with none).
    bool IsEmpty() const override;
    int GetNA() const override;
    int GetNB() const override;
    // Discards the atom map and its origin bits, the pair maps and centres, deletes components,
    // units and steps, then empties the base part.
    void Empty() override;
    // Options of Validate besides repair (8): kValidateNoSelfMapCheck lets atoms mapped to
    // themselves pass; kValidateSkipMapAndSteps skips the atom-map and step-count checks and
    // then leaves the reaction not flagged validated.
    static constexpr unsigned kValidateRepair = 0x8;
    static constexpr unsigned kValidateNoSelfMapCheck = 0x10;
    static constexpr unsigned kValidateSkipMapAndSteps = 0x40;
    // The base checks and every component's, then the reaction's own: empty components, steps
    // and units that repeat or contradict, units no step uses, size, mapping version, centres
    // and the atom map, and that there is a step. With repair (8) each problem is mended in
    // place and noted as a patch (only the first patch reaches a sink that already holds one);
    // without, the first problem ends it. Success flags the reaction validated, so later calls
    // return after the component checks.
    bool Validate(unsigned options, vrErr** errors, vrErr** patches, bool* patched = nullptr) override;

    // ---- Flags: each is set on the reaction and on every component ----
    using vrMoleculeOrReaction::ReactionCenterOrigin;
    vrMoleculeOrReaction& FlagIsInUseAsQuery(bool on) override;
    vrMoleculeOrReaction& FlagValidated(bool on) override;
    vrMoleculeOrReaction& FlagNormalized(bool on) override;
    vrMoleculeOrReaction& FlagDontNormalize(bool on) override;
    vrMoleculeOrReaction& FlagHasAutogeneratedMap(bool on) override;
    // Always ends with Modified(), so the derived data are dropped even when nothing changed.
    vrMoleculeOrReaction& FlagHasOpenValences(bool on) override;
    vrMoleculeOrReaction& ReactionCenterOrigin(int origin) override;

    // ---- Geometry over every component ----
    // -1 as soon as a component answers -1; otherwise the first answer while all agree, 0 once
    // two differ; 0 without components.
    int IsInAngstroms(bool* hasZ = nullptr, double* median = nullptr) const override;
    // The mean bond length over every bond of every component (the set is not used); 1e-50
    // without components or when the lengths add up to 0.
    double GetAvgBondLength(const vrSet* bonds, Dimensions2or3 dims) const override;
    // The square root of element n/2 of the sorted squared bond lengths (the set is not used),
    // at least 1e-50; 0 without bonds.
    double MedianBondLength(const vrSet* bonds, Dimensions2or3 dims) const override;
    // The sets number atoms and bonds through all components laid end to end in component
    // order; each component that receives an atom is coloured with its share.
    void SetColors(const vrSet& atoms, const vrSet& bonds, unsigned what, bool on);

    // ---- Components ----
    // Takes ownership; the molecule joins no unit and no map or flag changes.
    vrMolecule* AddComponentRaw(vrMolecule* molecule);
    // The usual way to add one molecule: to the last step (made when there is none), in the
    // slot its mask names (see the mask bits). With kTakeOwnership the molecule itself becomes
    // the component, else a copy. An empty molecule is refused: null, the warning "Rxn
    // component is empty" on the logger, nothing changes (one handed over is deleted). Adding
    // names an unnamed reaction after its molecules, discards the atom map (not its origin
    // bits) and clears Validated.
    vrMolecule* AddComponentUsingComponentMask(const vrMolecule* molecule, unsigned char mask,
                                               TransferOwnership transfer = kCopyOwnership, bool unused = false);
    int GetComponentCount() const { return static_cast<int>(m_components.size()); }
    vrMolecule* GetComponent(int i) const { return m_components[static_cast<size_t>(i)].get(); }
    // -1 when the molecule is no component of this reaction.
    int ComponentIndex(const vrMolecule* molecule) const;
    const vrMolecule* GetNextComponent(const vrMolecule* previous) const override;
    vrMolecule* GetNextComponent(vrMolecule* previous);
    // The components, in component order, that no unit holds.
    std::vector<vrMolecule*> GetComponentsNotInUnits() const;
    // Removes the molecule from every unit (a unit left empty goes, and a step left without
    // units), deletes it with every atom-map entry that names it, and drops the pair maps and
    // centres. Molecules that are not components are ignored.
    void DeleteComponent(const vrMolecule* molecule);

    // ---- Steps and units ----
    vrReactionStep* AddStepRaw();
    vrReactionUnit* AddUnitRaw();
    int GetStepCount() const { return static_cast<int>(m_steps.size()); }
    vrReactionStep* GetStep(int i) const { return m_steps[static_cast<size_t>(i)].get(); }
    const std::vector<std::unique_ptr<vrReactionStep>>& GetSteps() const { return m_steps; }
    int GetUnitCount() const { return static_cast<int>(m_units.size()); }
    vrReactionUnit* GetUnit(int i) const { return m_units[static_cast<size_t>(i)].get(); }
    // -1 when the unit is not the reaction's.
    int UnitIndex(const vrReactionUnit* unit) const;
    // The step goes; its units stay. Out-of-range indices are ignored.
    void DeleteStep(int index);
    // The unit leaves every step (a step left with four empty slots goes) and is deleted; its
    // molecules stay components. Out-of-range indices are ignored.
    void DeleteUnit(int index);

    // ---- Roles (by pointer, over every step) ----
    // Reactant, reagent or condition of some step, or product of an equilibrium step.
    bool IsReactant(const vrMolecule* molecule) const;
    // Product of some step, or reactant, reagent or condition of an equilibrium step.
    bool IsProduct(const vrMolecule* molecule) const;
    bool IsAboveArrow(const vrMolecule* molecule) const;
    bool IsBelowArrow(const vrMolecule* molecule) const;
    bool IsIntermed(const vrMolecule* molecule) const { return IsReactant(molecule) && IsProduct(molecule); }

    // ---- Topology (cached until Modified(false)) ----
    // One chain of steps: neither branched nor cyclic, every component in a unit, no molecule
    // in two places.
    bool IsLinearReaction() const;
    bool IsBranchedReaction() const;
    bool IsCyclicReaction() const;

    // ---- Basic atom map ----
    bool HasAaMap() const override { return !m_atomMap.empty(); }
    const AtomMap& GetBasicMap() const { return m_atomMap; }
    // The atoms mapped to the given one; a shared empty set when it has no entry.
    const AtomSet& GetAtomMap(const vrComponentAtom& atom) const;
    // a and b become mapped to each other, b to a's former partners and a to b's (one level).
    // Atoms that are not legal atoms of components of this reaction, and an atom mapped to
    // itself, are ignored. Derived data stay: callers with pair maps drop them.
    void AddAtomMapping(const vrComponentAtom& a, const vrComponentAtom& b);
    // Enters b into a's set and a into b's, without checks.
    void AddSingleAtomMapping(const vrComponentAtom& a, const vrComponentAtom& b);
    // Enters b into a's set only, as damaged stored data may hold it; for tests of validation.
    void AddOneWayMappingForTesting(const vrComponentAtom& a, const vrComponentAtom& b) { m_atomMap[a].insert(b); }
    // The next atom mapped to the given one in component order, then atom order, after the
    // atom's own position; with wrap the partners cycle. kNullComponentAtom when there is none.
    vrComponentAtom GetConsecutiveMappedAtom(const vrComponentAtom& atom, bool wrap) const;
    // The map is discarded (not its origin bits).
    void DiscardAtomMap() { m_atomMap.clear(); }

    // ---- Component pairs and pair maps ----
    // Each reactant-side component with the product-side components the steps lead it to,
    // closed over chained steps; includeNull keeps the null ends of steps without reactants or
    // products in the closure.
    void GetAllReactantProductComponentPairs(ComponentPairMap& pairs, bool includeNull) const;
    // The pairs of all that share a mapped atom, and every hydrogen component (one or two
    // hydrogen atoms) with every component it pairs with.
    void GetAllMappedReactantProductComponentPairs(const ComponentPairMap& all, ComponentPairMap& out) const;
    // Rebuilds the pair maps from the basic map.
    void MakeAdvancedMapFromBasicMap() const;
    // Makes sure a basic map exists, running the atom mapper when there is none or when the
    // flags ask to remap, and that the pair maps are built (not while the map is incomplete).
    // Version 0 stands for the stored version, or 78. True when it mapped or built pair maps.
    bool MakeAdvancedMap(GenerateCtrInfo_Flags flags, unsigned short version, qkTimeout* timeLimit);
    const std::vector<OnePairMap>& GetPairMaps() const { return m_pairMaps; }
    bool IsAdvancedMapDefined() const { return m_bAdvancedMapDefined; }
    // Drops the pair maps (and the incomplete mark) and the centres.
    void UndefineAdvancedMap() const;

    // ---- Atom mapper ----
    // Maps the reaction through the atom mapper slot of vrServices (2210 while it is empty).
    void MakeAtomAtomMap(qkTimeout* timeLimit, unsigned short version, unsigned directives);
    // Set by the mapper when it stopped before it was done.
    bool IsMapIncomplete() const { return m_bMapIncomplete; }
    void SetMapIncomplete(bool on) { m_bMapIncomplete = on; }
    unsigned short GetMappingVersion() const { return m_mappingVersion; }
    void SetMappingVersion(unsigned short version) { m_mappingVersion = version; }
    // The show-step-differences choice the reaction formula text was last built with.
    bool GetFormulaShowsDiffs() const { return m_bFormulaShowsDiffs; }
    void SetFormulaShowsDiffs(bool on) { m_bFormulaShowsDiffs = on; }
    int GetCenterInfo() const { return m_centerInfo; }
    void SetCenterInfo(int info) { m_centerInfo = info; }

    // ---- Reaction centres ----
    const std::vector<OneReactionCenter>& GetCenters() const { return m_centers; }
    std::vector<OneReactionCenter>& GetCenters() { return m_centers; }
    bool AreCentersPerceived() const { return m_bCentersPerceived; }
    void SetCentersPerceived(bool on) { m_bCentersPerceived = on; }
    // With a mapping version up to 75 the reaction-centre mark of every bond is cleared; the
    // centres go in any case.
    void ClearReactionCenters();
    // The whole way to centres: settles the mapping version and origin bits, maps (as the flags
    // ask) and perceives the centres. Version 0 lets the reaction choose.
    void GenerateCtrInfo(GenerateCtrInfo_Flags flags, unsigned short version, qkTimeout* timeLimit);
    // Makes sure centres exist: from the bond marks, or from the atom map when there are none or
    // the flags ask to redo centres of that origin. Without a map nothing is perceived.
    void PerceiveReactionCentersAsNeeded(GenerateCtrInfo_Flags flags, unsigned short version, qkTimeout* timeLimit);
    // Centres from the bond marks of every pair's components (always 0); a reaction of two or
    // more steps takes its centres from the map instead.
    int CreateAdvancedReactionCenterFromBasic(unsigned short version);
    // Centres from the atom map: what a mapped atom or bond changed across the arrow; unmapped
    // parts grow the centre (versions before 23) or are marked unmapped and made/broken.
    void CreateReactionCentersFromScratch(unsigned short version);
    // Whether some bond carries a mark that says something about the centre (not 0, not 7); with
    // requireReactantOrProduct only bonds of reactants and products count. Perceived centres
    // answer from their own marks.
    bool HasCenterInfo(bool requireReactantOrProduct) const;
    // The centre atoms (bonds) of every component over all centres; perceived on first use.
    vrSetPerMolecule GetRxnCtrAtoms() const;
    vrSetPerMolecule GetRxnCtrBonds() const;
    bool IsAtomInReactionCenter(const vrMolecule* component, int atom) const override;
    bool IsBondInReactionCenter(const vrMolecule* component, int bond) const override;

    // ---- Texts ----
    // The diagnostic dump on vrOut: arrangement, schematic, centres, flags, then every component.
    void Dump(unsigned flags, int level) const override;
    using vrMoleculeOrReaction::Dump;
    // Appends the next atom mapped to the component's atom ("%2d:%3d", component and atom
    // index), or six spaces, for the map column of molecule dumps.
    void DumpCompAaMap(const vrMolecule* component, int atom, std::string& out) const override;
    // One line: "A + B -> C" for a linear reaction (numbered: "0[R] + 1[R(a)] -> 2[P]"), else a
    // word on its shape.
    std::string Schematic(bool numbered) const;
    // Reaction SMILES of the first step, reactants>agents>products, with atom-map numbers from
    // the atom map; components in no unit join the products. ">>" without steps.
    std::string GetSMILES(unsigned options, vrErr** errors) const override;
    // The formula line: the components' formulas joined by "+" and the steps' arrows, with what
    // each step gains and loses when showDiffs; a reaction that is not linear gives its total
    // formula. Cached per showDiffs until the reaction changes.
    std::string GetFormulaString(bool showDiffs, std::vector<unsigned char>* styles, bool option1,
                                 bool option2) const override;
    using vrMoleculeOrReaction::GetFormulaString;

private:
    // The const questions perceive centres on first use; perception is derived data.
    void PerceiveCentersForQuery() const;
    // Adding or deleting components, units or steps changes what the topology and the formula
    // describe.
    void DropArrangementCaches();
    void ClearMapOrigin() { m_centerInfo &= ~kMapOriginBits; }

    AtomMap m_atomMap;
    mutable std::vector<OnePairMap> m_pairMaps;
    mutable bool m_bMapIncomplete = false;
    mutable bool m_bAdvancedMapDefined = false;
    mutable std::vector<OneReactionCenter> m_centers;
    mutable bool m_bCentersPerceived = false;
    // Set while mapping and centre perception run: the mapper and the centre comparison ask for
    // the components' symmetry, whose atom codes ask for the centres, which must then answer
    // from what exists instead of starting over.
    mutable bool m_perceivingCenters = false;
    unsigned short m_mappingVersion = 0;
    std::vector<std::unique_ptr<vrMolecule>> m_components;
    std::vector<std::unique_ptr<vrReactionUnit>> m_units;
    std::vector<std::unique_ptr<vrReactionStep>> m_steps;
    bool m_bFormulaShowsDiffs = true;
    mutable int m_linear = 0;
    mutable int m_branched = 0;
    mutable int m_cyclic = 0;
    int m_centerInfo = 0;
    // The formula line is written into a formula of the reaction's own: the cached total
    // formula is shared and never changed once built.
    mutable std::shared_ptr<vrFormula> m_formulaLine;
    mutable bool m_formulaLineOptions[2] = {false, false};
};

// The arrow of a step in texts: "<=X=> ", "<=> ", "-X-> ", "-> " (symbolic: a registered sign).
std::string GetArrowString(const vrReactionStep* step, bool symbolic);

// The pairs of one step: every molecule of the reactants, above-arrow and below-arrow units
// leads to the product (null for a step without products); an equilibrium step also leads the
// product back. A step without reactants pairs null with the product.
void PairReactantsWithProductInStep(vrMolecule* product, const vrReactionStep& step,
                                    vrReaction::ComponentPairMap& pairs);
// Whether (reactant -> product) is a pair of the map; the first element for the product (the
// one without no-go, if both exist) gives noGo, which is untouched otherwise.
bool IsReactantAndProductPair(const vrMolecule* product, const vrMolecule* reactant,
                              const vrReaction::ComponentPairMap& pairs, bool& noGo);

// Grows the centre atoms over the heteroatoms next to them (and on, through heteroatoms): the
// atoms added go to addedAtoms and centreAtoms, the bonds among them and their centre neighbours
// that are not yet centre bonds to addedBonds and centreBonds.
void MakeHet(const vrMolecule* mol, vrSet& addedAtoms, vrSet& addedBonds, vrSet& centreAtoms, vrSet& centreBonds);
// Whether a mapped stereo unit changed its configuration: the reactant model, read in the slot
// order of the product model through the pair's atom partners, against the product model's code.
// False when a reactant neighbour has no partner or more than one neighbour is not matched. The
// reactant model is changed.
bool MappedStereocentersChange(vrStereo_Base* productModel, vrStereo_Base* reactantModel,
                               const vrReaction::OneHalfPairMap& reactantHalf);
