#pragma once
// What the substructure search asks of a query or a target, behind one interface: atoms and
// bonds, neighbours, rings, stereo codes, query constraints, reaction roles and centres,
// tautomeric regions and the special atom classes. vrMolSource answers over a live molecule, or
// over a reaction merged side by side into one molecule of its own.

#include "AbasSpecialAtomSets.h"
#include "vrCodes.h"
#include "vrMoleculeProperty.h"
#include "vrPoint3D.h"
#include "vrSet.h"
#include "vrSetArray.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class vrAdj;
class vrAlf;
class vrConstraint;
class vrMolecule;
class vrMoleculeOrReaction;
class vrSearchOptions;
class vrStereoModel_Tet;
class vrTautomericRegion;
class vrVal;

// The pairing of a reactant and a product component of a loaded reaction, with the reaction
// centre atoms of both sides and one reaction-centre mark per bond of the merged molecule.
struct vrAbasMappedPair {
    unsigned m_reactantComponent = 0;  // 1-based in component order; 0 none
    unsigned m_productComponent = 0;
    vrSet m_asReactant;
    vrSet m_asProduct;
    std::vector<vrRxnCenterMark> m_bondMarks;
    bool m_noGo = false;
};

class vrMolOrMstSource {
public:
    vrMolOrMstSource() = default;
    vrMolOrMstSource(const vrMolOrMstSource&) = delete;
    vrMolOrMstSource& operator=(const vrMolOrMstSource&) = delete;

    virtual bool HasChiralFlag() const = 0;
    virtual int FindBond(int atom1, int atom2) const = 0;
    virtual bool AIsInRing(int atom) const = 0;
    virtual bool BIsInRing(int bond) const = 0;
    virtual bool BIsAromatic(int bond) const = 0;
    virtual vrSet GetCyclicallyAlternatingBonds() const = 0;
    virtual bool HasAStereo() const = 0;
    virtual bool HasBStereo() const = 0;
    virtual int GetAtm1(int bond) const = 0;
    virtual int GetAtm2(int bond) const = 0;
    virtual int GetMappedAtom(int atom) const = 0;
    // The neighbours' row, read in place; an empty row of size 0 for an index outside the molecule.
    virtual vrSetRow Alpha_AA(int atom) const = 0;
    virtual vrSetRow Alpha_AB(int atom) const = 0;
    virtual vrSet JoiningBonds(const vrSet& atoms) const = 0;
    virtual vrSet Path_AA(int atom, const vrSet& excludedAtoms) const = 0;
    virtual vrSet Path_BB(int bond, const vrSet& excludedBonds) const = 0;
    virtual int AType(int atom) const = 0;
    virtual int ACharge(int atom) const = 0;
    virtual int Natch(int atom) const = 0;
    virtual int Aatch(int atom, int k) const = 0;
    virtual int BType(int bond) const = 0;
    virtual int GetRadical(int atom) const = 0;
    virtual int Isotope(int atom) const = 0;
    virtual int GetIsotopicAbundance(int atom) const = 0;
    // Code 4 (unperceived) for an index outside the molecule.
    virtual vrStereoCode GetAtomsStereo_ST(int atom) const = 0;
    virtual vrStereoCode GetBondsStereo_ST(int bond) const = 0;
    virtual vrStereoCode GetBondsStereo_GS(int bond) const = 0;
    virtual int GetEnhancedStereoType(int atom) const = 0;
    virtual int GetEnhancedStereoGroupNum(int atom) const = 0;
    virtual int GetValence(int atom) const = 0;
    virtual const std::string* GetLabel(int atom) const = 0;
    // The query properties; a plain atom or bond answers as a query atom or bond with nothing set.
    virtual const vrSet& GetAtomsFlexTypes(int atom) const = 0;
    virtual const vrSet& GetBondsFlexTypes(int bond) const = 0;
    virtual const vrPoint3D& GetCoordinates(int atom) const = 0;
    virtual bool IsSimpleHydrogen(int atom) const = 0;
    virtual int GetAtomsObjectType(int atom) const = 0;
    virtual bool IsVariableAtom(int atom) const = 0;
    virtual void AreAtomsFeatureless(std::vector<int>& featureless) const = 0;
    // One atom's entry of AreAtomsFeatureless.
    virtual bool IsAtomFeatureless(int atom) const = 0;
    virtual const vrSet& AtomsWithMultipleBonds() const = 0;
    virtual std::pair<int, int> LinkNodeRepeatCount(int atom) const = 0;
    virtual std::pair<int, int> GetRingBondCount(int atom) const = 0;
    virtual std::pair<int, int> GetSubCountRange(int atom) const = 0;
    virtual std::pair<int, int> GetHCountRange(int atom) const = 0;
    virtual int GetUnsaturation(int atom) const = 0;
    virtual int GetBondTopology(int bond) const = 0;
    virtual const std::vector<vrConstraint>& Get3dConstraints() const = 0;
    virtual const std::vector<vrTautomericRegion>& GetTautomericRegions() const = 0;
    virtual const vrMoleculePropertyList& GetMoleculeProperties() const = 0;
    virtual vrSet GetSymmetricallyRedundantAtoms() const = 0;
    virtual bool IsRxn() const = 0;
    virtual int NumFrags() const = 0;
    virtual bool HasStoichiometry() const = 0;
    virtual double GetStoichiometryOfAtom(int atom) const = 0;
    // -1, and the empty set, for an atom in no component (every atom of a molecule).
    virtual int GetComponentOfAtom(int atom) const = 0;
    virtual vrSet GetAtomsInAtomsComponent(int atom) const = 0;
    virtual const vrMoleculeOrReaction* ProduceMoleculeOrReaction() const = 0;
    virtual unsigned short GetTargetVersion() const = 0;
    virtual int TotalNumHydrogens(int atom) const = 0;
    virtual int NumImplicitHydrogens(int atom) const = 0;
    virtual bool SuppressStereoScreens() const = 0;
    virtual bool IsAromatic(int atom) const = 0;
    virtual bool IsPolymerBead(int atom) const = 0;
    virtual bool IsEWG(int atom) const = 0;
    virtual bool IsEDG(int atom) const = 0;
    virtual bool IsAlkyl(int attachment, int substituent) const = 0;
    virtual bool IsAliphatic(int attachment, int substituent) const = 0;

    virtual ~vrMolOrMstSource();
    virtual const vrSet& ReactantAtoms() const { return m_asReactant; }
    virtual const vrSet& ProductAtoms() const { return m_asProduct; }
    virtual const vrSet& RxnCtrAtomsOverall() const { return m_asRxnCtrOverall; }
    virtual const vrSet& RxnCtrBondsOverall() const { return m_bsRxnCtrOverall; }

    // Follows double bonds from "from" through the bond to the end of a cumulene; the four
    // outputs (preset to -1 by the caller) receive up to two outer neighbours of the end and
    // their bonds.
    void FindEndOfCumulene(int& bond, int& end, int& from, int& neighbour1, int& neighbour2, int& bond1,
                           int& bond2) const;
    // A new tetrahedral model of the atom (the caller owns it) carrying the atom's code: about
    // the axis bond when one is given, a cumulene model for an atom with two bonds, else sp3.
    std::unique_ptr<vrStereoModel_Tet> GetTetModelForAtom(int atom, int axisBond) const;
    void MakeExplicitHydrogen();
    bool IsFeaturelessAtom(int atom) const;
    vrSet Alpha_BA(int bond) const;
    vrSet Alpha_BB(int bond) const;
    vrSet Alpha_AA(const vrSet& atoms) const;
    vrSet Alpha_AB(const vrSet& atoms) const;
    vrSet Alpha_BA(const vrSet& bonds) const;
    vrSet Alpha_BB(const vrSet& bonds) const;
    vrSet GetAtomsInAtomsFrag(int atom) const;
    bool IsIntermediateAtom(int atom) const;

    int m_numAtoms = 0;
    int m_numBonds = 0;
    vrSet m_asReactant;
    vrSet m_asProduct;
    vrSet m_bsRxnCtrOverall;
    vrSet m_asRxnCtrOverall;
    std::vector<vrAbasMappedPair> m_mappedPairs;
    vrSet m_asExplicitH;
    vrSet m_asLoneH;
    vrSet m_asRelStereo;
    vrSet m_asBondRelStereo;
    vrSet m_bsTautomeric;
    vrSet m_asTautomeric;
    vrSet m_bsTautomericNonRing;
};

class vrMolSource : public vrMolOrMstSource {
public:
    vrMolSource() = default;
    ~vrMolSource() override;

    // Loads the object: a molecule in place (the caller keeps it alive and unchanged) or as a
    // copy of the source's own; a reaction always as one merged molecule the source owns.
    void UseMol(const vrMoleculeOrReaction& object, bool useInPlace, const vrSearchOptions& options,
                bool tetStereoOfInterest, unsigned short version);
    void DeallocateLastMol();
    const vrMolecule* GetMolecule() const { return m_molecule; }
    bool OwnsMolecule() const { return m_ownsMolecule; }
    const vrSetArray& GetComponentAtoms() const { return m_componentAtoms; }
    const AbasSpecialAtomSets* PeekSpecialAtomSets() const { return m_specialAtomSets.get(); }

    bool HasChiralFlag() const override;
    int FindBond(int atom1, int atom2) const override;
    bool AIsInRing(int atom) const override;
    bool BIsInRing(int bond) const override;
    bool BIsAromatic(int bond) const override;
    vrSet GetCyclicallyAlternatingBonds() const override;
    bool HasAStereo() const override;
    bool HasBStereo() const override;
    int GetAtm1(int bond) const override;
    int GetAtm2(int bond) const override;
    int GetMappedAtom(int) const override { return -1; }
    using vrMolOrMstSource::Alpha_AA;
    using vrMolOrMstSource::Alpha_AB;
    vrSetRow Alpha_AA(int atom) const override;
    vrSetRow Alpha_AB(int atom) const override;
    vrSet JoiningBonds(const vrSet& atoms) const override;
    vrSet Path_AA(int atom, const vrSet& excludedAtoms) const override;
    vrSet Path_BB(int bond, const vrSet& excludedBonds) const override;
    int AType(int atom) const override;
    int ACharge(int atom) const override;
    int Natch(int atom) const override;
    int Aatch(int atom, int k) const override;
    int BType(int bond) const override;
    int GetRadical(int atom) const override;
    int Isotope(int atom) const override;
    int GetIsotopicAbundance(int atom) const override;
    vrStereoCode GetAtomsStereo_ST(int atom) const override;
    vrStereoCode GetBondsStereo_ST(int bond) const override;
    vrStereoCode GetBondsStereo_GS(int bond) const override;
    int GetEnhancedStereoType(int atom) const override;
    int GetEnhancedStereoGroupNum(int atom) const override;
    int GetValence(int atom) const override;
    const std::string* GetLabel(int atom) const override;
    const vrSet& GetAtomsFlexTypes(int atom) const override;
    const vrSet& GetBondsFlexTypes(int bond) const override;
    const vrPoint3D& GetCoordinates(int atom) const override;
    bool IsSimpleHydrogen(int atom) const override;
    int GetAtomsObjectType(int atom) const override;
    bool IsVariableAtom(int atom) const override;
    void AreAtomsFeatureless(std::vector<int>& featureless) const override;
    bool IsAtomFeatureless(int atom) const override;
    const vrSet& AtomsWithMultipleBonds() const override;
    std::pair<int, int> LinkNodeRepeatCount(int atom) const override;
    std::pair<int, int> GetRingBondCount(int atom) const override;
    std::pair<int, int> GetSubCountRange(int atom) const override;
    std::pair<int, int> GetHCountRange(int atom) const override;
    int GetUnsaturation(int atom) const override;
    int GetBondTopology(int bond) const override;
    const std::vector<vrConstraint>& Get3dConstraints() const override;
    const std::vector<vrTautomericRegion>& GetTautomericRegions() const override;
    const vrMoleculePropertyList& GetMoleculeProperties() const override;
    vrSet GetSymmetricallyRedundantAtoms() const override;
    bool IsRxn() const override { return m_isRxn; }
    int NumFrags() const override;
    bool HasStoichiometry() const override;
    double GetStoichiometryOfAtom(int atom) const override;
    int GetComponentOfAtom(int atom) const override;
    vrSet GetAtomsInAtomsComponent(int atom) const override;
    const vrMoleculeOrReaction* ProduceMoleculeOrReaction() const override;
    unsigned short GetTargetVersion() const override { return 65535; }
    int TotalNumHydrogens(int atom) const override;
    int NumImplicitHydrogens(int atom) const override;
    bool SuppressStereoScreens() const override { return false; }
    bool IsAromatic(int atom) const override;
    bool IsPolymerBead(int atom) const override;
    bool IsEWG(int atom) const override;
    bool IsEDG(int atom) const override;
    bool IsAlkyl(int attachment, int substituent) const override;
    bool IsAliphatic(int attachment, int substituent) const override;

protected:
    const AbasSpecialAtomSets& ConstructSpecialAtomSetsIfNecessary() const;
    bool IsAtomIndex(int atom) const { return atom >= 0 && atom < m_numAtoms; }
    bool IsBondIndex(int bond) const { return bond >= 0 && bond < m_numBonds; }

    // What the search reads: the loaded molecule, or its Kekule form when it has delocalized
    // bonds, so that an aromatic and a Kekule spelling of one molecule read alike.
    const vrMolecule* m_molecule = nullptr;
    const vrMolecule* m_loaded = nullptr;
    std::shared_ptr<const vrMolecule> m_kekuleForm;
    bool m_isRxn = false;
    bool m_ownsMolecule = false;
    const vrAdj* m_adj = nullptr;
    const vrVal* m_val = nullptr;
    const vrAlf* m_alf = nullptr;
    mutable std::unique_ptr<AbasSpecialAtomSets> m_specialAtomSets;
    vrSetArray m_componentAtoms;
};

class vrAbasTargetInfo;

// The current target of a search and what the search prepares of it.
class Target_Common {
public:
    Target_Common() = default;
    Target_Common(const Target_Common&) = delete;
    Target_Common& operator=(const Target_Common&) = delete;
    virtual ~Target_Common();

    // The base reads nothing and answers false (no match for this target).
    virtual bool UseMol_Target(const vrMoleculeOrReaction& object, bool useInPlace, const vrSearchOptions& options,
                               bool tetStereoOfInterest, bool dbStereoOfInterest, unsigned short version,
                               bool needUnsaturatedAtoms);
    // Targets given as stored records are not provided: always false.
    virtual bool UseMst_Target(const vrAbasTargetInfo& info, const vrSearchOptions& options, bool, bool, bool);

    void InitializeAfterGainTarget(const vrSearchOptions& options, bool tetStereoOfInterest, bool dbStereoOfInterest,
                                   bool needUnsaturatedAtoms);
    void MakeStereoT(const vrSearchOptions& options);
    void MakeUnsaturatedAtoms();
    const vrMolOrMstSource* GetSource() const { return m_source.get(); }

    vrSet m_asStereoOfInterest;
    vrSet m_bsStereoOfInterest;
    vrSet m_bsTwoHydrogenEndDB;
    // Shared with the other searches of the same molecule inside a vrSharedTargetScope.
    std::shared_ptr<vrMolOrMstSource> m_source;
    bool m_reactantsAndProductsApart = false;
    vrSet m_asUnsaturated;
};

// While one lives on this thread, the searches of its molecule by many queries read the
// molecule's search data once: searched again in place with the same options, it takes the data
// made for it before. The molecule must stay unchanged while the scope lasts.
class vrSharedTargetScope {
public:
    explicit vrSharedTargetScope(const vrMoleculeOrReaction& target);
    ~vrSharedTargetScope();
    vrSharedTargetScope(const vrSharedTargetScope&) = delete;
    vrSharedTargetScope& operator=(const vrSharedTargetScope&) = delete;

private:
    const vrMoleculeOrReaction* m_target;
};

class Target_Mol : public Target_Common {
public:
    bool UseMol_Target(const vrMoleculeOrReaction& object, bool useInPlace, const vrSearchOptions& options,
                       bool tetStereoOfInterest, bool dbStereoOfInterest, unsigned short version,
                       bool needUnsaturatedAtoms) override;
};
