#pragma once
// vrGraphicalStereo: the stereochemistry that a molecule's drawing (or its 3D coordinates)
// expresses: for every atom and bond a code and an interpretation, with the sets of atoms and
// bonds the drawing makes ambiguous, symmetric or special. Everything is computed in the
// constructor from the stereo models; afterwards the object answers queries and fills two lazy
// caches (ring walks, tetrahedral models). The molecule builds it through the drawn-stereo
// service (vrInstallDrawnStereoPerception) and drops it on changes of bonding or coordinates.

#include "vrCommonStereoAnalysis.h"
#include "vrObject.h"
#include "vrSet.h"

#include <map>
#include <memory>
#include <vector>

class vrAdj;
class vrAlf;
class vrMolecule;
class vrRingInfo;
class vrRingTransit_WithAngles;
class vrStereoModel_Dbd;
class vrStereoModel_Tet;

class vrGraphicalStereo : public vrObject, public vrCommonStereoAnalysis_Interface {
public:
    struct HinderedBiarylEnvironment {
        int m_bond = -1;
        int m_rings[2] = {-1, -1};
        int m_ends[2] = {-1, -1};  // the axis bond's first and second atom
        int m_ortho[4] = {-1, -1, -1, -1};  // two ring neighbours of each end, in adjacency order
        int m_orthoSubstituents[4] = {-1, -1, -1, -1};
        vrSet m_contributingBonds;
        vrSet m_otherBonds;
    };

    explicit vrGraphicalStereo(const vrMolecule& mol);
    // The perception for a caller that reads nothing of the given double bonds: no model is made
    // for them and they stay incapable; every other atom and bond reads as in the whole
    // perception. Never the molecule's own (whose readers may ask for any bond).
    vrGraphicalStereo(const vrMolecule& mol, const vrSet& unreadDoubleBonds);
    ~vrGraphicalStereo() override;

    const vrMolecule* GetMolecule() const { return m_mol; }
    // Re-points the perception at the molecule that now owns it (after two molecules swap).
    virtual void OnChangeParent(const vrMolecule* mol) { m_mol = mol; }
    // The same results for a copy of the molecule (same atoms, bonds, coordinates and flags)
    // whose connection table and rings are already there, bound to the copy; the lazy caches
    // start empty. Null for a kind of perception that does not copy itself: the copy then
    // perceives afresh.
    virtual std::unique_ptr<vrGraphicalStereo> CopyFor(const vrMolecule& mol) const;

    // After the drawing's own incapability (two alike hydrogens, unreasonable double bonds).
    bool IsIncapableAtom_JustFromHighLevel(int atom) const;
    bool IsIncapableBond_JustFromHighLevel(int bond) const;
    vrStereoCode GetAtomsStereo_HighLevel(int atom) const;
    vrStereoCode GetBondsStereo_HighLevel(int bond) const;
    vrSet GetIncapableAtoms_JustFromHighLevel() const;
    vrSet GetIncapableBonds_JustFromHighLevel() const;
    vrSet GetIncapableAtoms_HighLevel() const;
    vrSet GetIncapableBonds_HighLevel() const;
    vrSet GetUnspecifiedAtoms_HighLevel() const;
    vrSet GetSpecifiedAtoms_HighLevel() const;
    vrSet GetBondsPossiblyContributingToHinderedBiarylStereo() const;

    // The ring walk with angles of a ring, built on first request; null for a ring not there.
    const vrRingTransit_WithAngles* GetRingTransitWithAngles(int ring) const;
    // The perception's model of an atom, built on first request and owned by the perception.
    const vrStereoModel_Tet* GetTetModelForAtom(int atom) const;
    // Ask for the cache lines of the list of centres' models, and once it has come, of the drawn
    // centres' models made so far: a symmetry reads them among its first steps.
    void PrefetchTetModelList() const;
    void PrefetchTetModels() const;
    bool IsReasonableStereocenter_sp2(const vrStereoModel_Dbd& model) const;
    // 13 (cis), 14 (trans) or 0 when the drawing gives the bond no configuration.
    int DoubleBondRelationship(int bond, int atom1, int atom2) const;
    // Record one model's result; false for a model without centre.
    bool AbsorbOneTetrahedralStereocenter(const vrStereoModel_Tet& model);
    bool AbsorbOneDoubleBondStereocenter(const vrStereoModel_Dbd& model, bool cumulene);

    const vrSet& GetHinderedBiarylBonds() const { return m_sets ? m_sets->biarylBonds : *m_noBonds; }
    const HinderedBiarylEnvironment* GetHinderedBiarylEnvironment(int bond) const;
    const std::vector<vrStereoCode>& GetDrawingOnlyAtomCodes() const
    {
        return m_drawingOnlyAtomsAsFinal ? m_atoms.m_codes : m_drawingOnlyAtomCodes;
    }
    const std::vector<vrStereoCode>& GetDrawingOnlyBondCodes() const
    {
        return m_drawingOnlyBondsAsFinal ? m_bonds.m_codes : m_drawingOnlyBondCodes;
    }
    // The double-bond models' codes exactly as they gave them.
    vrStereoCode GetRawDoubleBondCode(int bond) const;
    const vrSet& GetMarkedBonds() const { return m_sets ? m_sets->markedBonds : *m_noBonds; }
    const vrSet& GetStereoMarkedBonds() const;
    const vrSet& GetWavyBonds() const { return m_sets ? m_sets->wavyBonds : *m_noDefault; }
    const vrSet& GetNarrowEndAtoms() const { return m_sets ? m_sets->narrowEndAtoms : *m_noAtoms; }
    const vrSet& GetHydrogenSymmetryAtoms() const { return m_sets ? m_sets->hSymAtoms : *m_noAtoms; }
    const vrSet& GetAmbiguousAtoms() const { return m_sets ? m_sets->ambiguousAtoms : *m_noAtoms; }
    const vrSet& GetReversedHashedWedges() const { return m_sets ? m_sets->reversedHashes : *m_noBonds; }
    const vrSet& GetHydrogenSymmetryBonds() const { return m_sets ? m_sets->hSymBonds : *m_noBonds; }
    const vrSet& GetAmbiguousBonds() const { return m_ambiguousBonds; }
    const vrSet& GetSameSideBonds() const { return m_sets ? m_sets->terminus[0] : *m_noBonds; }
    const vrSet& GetAcuteSubstituentBonds() const { return m_sets ? m_sets->terminus[1] : *m_noBonds; }
    const vrSet& GetCollinearSingleBondedBonds() const;
    const vrSet& GetGeminalCollinearBonds() const { return m_sets ? m_sets->terminus[3] : *m_noDefault; }
    const vrSet& GetSmallRingCisBonds() const { return m_smallRingCis; }
    const vrSet& GetUnreasonableDoubleBonds() const { return m_sets ? m_sets->unreasonable : *m_noBonds; }

protected:
    // For stand-ins in tests: every code stays unperceived.
    struct NoPerception { };
    vrGraphicalStereo(const vrMolecule& mol, NoPerception);

private:
    vrGraphicalStereo(const vrGraphicalStereo& other, const vrMolecule& mol);

    void PerceiveTetrahedralStereochemistry();
    void PerceiveDoubleBondStereochemistry(const vrSet* unread);
    void PerceiveHinderedBiaryls();
    void NoteNonGraphicalStereochemistry();
    // Projection drawings, read before the wedges (vrProjectionStereo.cpp and
    // vrPerspectiveStereo.cpp): each writes the codes and interpretations of the centres it
    // recognises. Both read the drawing's mean bond length, measured once.
    void PerceiveHaworthProjections(double averageBondLength);
    void PerceivePerspective(double averageBondLength);
    void PerceiveFischer();

    // The sets of the drawing's features that most drawings leave empty (marks, ambiguous atoms,
    // alike hydrogens, termini, unreasonable double bonds, hindered biaryls), made by the first
    // write. A perception that leaves them all as they were made keeps none (a line notation's
    // drawing, most molecules), and they read as the empty sets of their sizes: the molecule
    // keeps its perception as long as it lives.
    struct DrawingSets {
        DrawingSets(int numAtoms, int numBonds)
            : markedBonds(numBonds)
            , narrowEndAtoms(numAtoms)
            , hSymAtoms(numAtoms)
            , ambiguousAtoms(numAtoms)
            , reversedHashes(numBonds)
            , hSymBonds(numBonds)
            , terminus{vrSet(numBonds), vrSet(numBonds), vrSet(), vrSet()}
            , unreasonable(numBonds)
            , biarylBonds(numBonds)
        {
        }
        // Every set empty and of the size it was made with.
        bool AsMade(int numAtoms, int numBonds) const
        {
            const int other = vrSet().Size();
            auto empty = [](const vrSet& s, int size) { return s.IsEmpty() && s.Size() == size; };
            return empty(markedBonds, numBonds) && empty(stereoMarkedBonds, other) && empty(wavyBonds, other) &&
                empty(narrowEndAtoms, numAtoms) && empty(hSymAtoms, numAtoms) && empty(ambiguousAtoms, numAtoms) &&
                empty(reversedHashes, numBonds) && empty(hSymBonds, numBonds) && empty(terminus[0], numBonds) &&
                empty(terminus[1], numBonds) && empty(terminus[2], other) && empty(terminus[3], other) &&
                empty(unreasonable, numBonds) && empty(biarylBonds, numBonds);
        }

        vrSet markedBonds;
        vrSet stereoMarkedBonds;
        vrSet wavyBonds;
        vrSet narrowEndAtoms;
        vrSet hSymAtoms;
        vrSet ambiguousAtoms;
        vrSet reversedHashes;
        vrSet hSymBonds;
        vrSet terminus[4];
        vrSet unreasonable;
        vrSet biarylBonds;
    };
    DrawingSets& Sets();
    vrSet& AmbiguousAtomsToWrite();
    std::unique_ptr<DrawingSets> m_sets;
    // The shared empty sets of the atom, bond and default sizes that they then read as.
    const vrSet* m_noAtoms;
    const vrSet* m_noBonds;
    const vrSet* m_noDefault;
    // Ambiguous and small-ring cis double bonds: most molecules have some.
    vrSet m_ambiguousBonds;
    vrSet m_smallRingCis;

    // The codes before the stored (non-graphical) ones were read; most molecules store none,
    // and then the final codes stand for them.
    std::vector<vrStereoCode> m_drawingOnlyAtomCodes;
    std::vector<vrStereoCode> m_drawingOnlyBondCodes;
    bool m_drawingOnlyAtomsAsFinal = false;
    bool m_drawingOnlyBondsAsFinal = false;
    void KeepDrawingOnlyCodes();
    mutable std::vector<std::unique_ptr<vrRingTransit_WithAngles>> m_ringWalks;
    // The double-bond models' codes (0 to 4), a byte each.
    std::vector<signed char> m_rawDoubleBondCodes;
    std::map<int, HinderedBiarylEnvironment> m_biarylEnvironments;
    mutable std::vector<std::unique_ptr<vrStereoModel_Tet>> m_tetModels;
    const vrMolecule* m_mol;
    const vrAdj* m_adj = nullptr;
    const vrAlf* m_alf = nullptr;
    const vrRingInfo* m_rings = nullptr;
};

// Fills the drawn-stereo slot of vrServices with this perception; call once at start-up.
void vrInstallDrawnStereoPerception();
