#pragma once
// Stereo models: one stereogenic unit of a molecule (a tetrahedral centre, an axis of an allene-
// like cumulene or of a hindered biaryl, or a double bond, also the central bond of an odd
// cumulene) with up to four neighbour atoms in numbered slots and a code saying which of the
// two arrangements of that slot order is present. P1 and P2 are parities of the slot order:
//   tetrahedral and axial: seen with slot 0 toward the viewer, slots 1, 2, 3 run clockwise for
//   P1; exchanging two slots turns P1 into P2. A centre with three neighbours keeps the missing
//   fourth (implicit hydrogen or lone pair) in slot 3.
//   double bond: P1 when slot 0 (first end) and slot 2 (second end) are cis, P2 when trans.
// Models are either read from the drawing (perceiving constructors) or made for a known code.
// A model refers to its molecule without owning it and must not outlive its current state.

#include "vrCodes.h"
#include "vrErr.h"
#include "vrPoint3D.h"
#include "vrSet.h"

#include <initializer_list>
#include <memory>
#include <vector>

class vrAdj;
class vrAtom;
class vrGraphicalStereo;
class vrMolecule;
class vrRingInfo;
class vrVal;

using vrStereoType = int;
namespace vrStereoTypes {
enum : vrStereoType { Sp3 = 1, Sp2 = 2, HinderedBiaryl = 3, TetCumulenyl = 4, PlanarCumulenyl = 5 };
}

// Which result vrGetBondsStereo reads: 0 the double-bond model as drawn, 1 the drawn bond codes
// before non-graphical codes, 2 the drawn bond codes, 3 the high-level drawn result, 4 and above
// the stereo perception with symmetry.
using vrStereoLevel = int;

// The element number less the charge, as the stereo rules classify atoms; the query charges
// are not subtracted.
int vrElementLessCharge(const vrAtom& atom);

inline bool vrIsOneOf(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (v == value)
            return true;
    return false;
}

// Answers of vrStereoModel_Dbd::Relationship.
constexpr int kvrCis = 13;
constexpr int kvrTrans = 14;

// The turn the 3D readings look along a direction with: about x by atan2(y, z) (skipped when
// (y, z) is shorter than 1e-8), then about y by atan2(x, -|(y, z)|), which takes the direction
// onto the negative z axis.
class vrTurnOntoNegativeZ {
public:
    explicit vrTurnOntoNegativeZ(const vrPoint3D& direction);
    vrPoint3D operator()(const vrPoint3D& v) const;

private:
    double m_aboutX = 0.0;
    double m_aboutY = 0.0;
};

class vrStereo_Base {
public:
    vrStereo_Base(vrStereoType type, int centre, int a0, int a1, int a2, int a3, vrStereoCode code);
    vrStereo_Base(const vrStereo_Base& other);
    // Copies type, centre, molecule, code, the drawn-ambiguously byte and the slot atoms, and the
    // error; neither the hydrogen-symmetry byte nor the ring information.
    vrStereo_Base& operator=(const vrStereo_Base& other);
    virtual ~vrStereo_Base();

    virtual void Swap(int slot1, int slot2) = 0;
    // Brings the atom (which must be one of the slot atoms) into the slot by one exchange.
    virtual void Cycle(int slot, int atom) = 0;
    virtual void Normalize() = 0;

    int GetAtom(int slot) const { return m_atoms[slot]; }
    // Renumbering puts a slot's atom under its new index (-1: no longer there).
    void SetAtom(int slot, int atom) { m_atoms[slot] = atom; }
    vrStereoType GetType() const { return m_type; }
    int GetCentre() const { return m_centre; }
    vrStereoCode GetCode() const { return m_code; }
    void SetCode(vrStereoCode code) { m_code = code; }
    const vrMolecule* GetMolecule() const { return m_mol; }
    bool HasHydrogenSymmetry() const { return m_hydrogenSymmetry; }
    bool IsDrawnAmbiguously() const { return m_drawnAmbiguously; }
    const vrRingInfo* GetRingInfo() const { return m_rings; }
    // The last warning an analysis raised, or null.
    const vrErr* GetError() const { return m_error ? m_error->GetErr() : nullptr; }
    // Takes ownership; the error held before is deleted.
    void SetError(vrErr* err);

protected:
    // The slot holding the atom, or -1.
    int FindSlot(int atom) const;
    static void FlipParity(vrStereoCode& code);

    int m_atoms[4];
    vrStereoType m_type;
    int m_centre;
    vrStereoCode m_code;
    const vrMolecule* m_mol = nullptr;
    bool m_hydrogenSymmetry = false;
    bool m_drawnAmbiguously = false;
    const vrRingInfo* m_rings = nullptr;
    std::unique_ptr<vrErr2> m_error;
};

// The reading of the drawn marks at one centre: which slot atoms carry an up or down mark,
// whether the mark's narrow end is at the centre (normal) or its wide end (reversed, sense
// inverted), and whether its direction matters.
class vrSp3GraphicalStereoEnvironment {
public:
    // fromAtoms and bonds have four entries (-1 for an empty slot); unused is not read. With
    // lookThrough a slot bond without a mark lends the mark of a bond one step further out.
    vrSp3GraphicalStereoEnvironment(const vrMolecule& mol, const int* fromAtoms, const int* unused, const int* bonds,
                                    bool lookThrough, const vrRingInfo* rings);

    vrSet m_allMarked;
    vrSet m_up;
    vrSet m_down;
    vrSet m_normal;
    vrSet m_reversed;
    vrSet m_directional;
    bool m_wavyPresent = false;
    const vrMolecule* m_mol;
    const vrAdj* m_adj;
    const vrRingInfo* m_rings;
};

class vrStereoModel_Tet : public vrStereo_Base {
public:
    vrStereoModel_Tet(vrStereoType type, int centre, vrStereoCode code);
    vrStereoModel_Tet(const vrStereoModel_Tet& other);
    ~vrStereoModel_Tet() override;

    void Swap(int slot1, int slot2) override;
    void Cycle(int slot, int atom) override;
    // Brings the other model into this one's slot order (changing it) and compares the codes.
    virtual bool operator==(vrStereoModel_Tet& other) = 0;
    virtual bool IsValid() const { return true; }
    virtual void Dump() const { }
    // Reads the code from the drawn marks: code is written only when the drawing gives one;
    // ambiguous is set when the marks conflict; with report each ambiguity records warning 2056.
    // imaginedUp (or -1) is a slot atom taken as wedged; with exclusive it replaces every mark.
    virtual void AnalyzeIn2D(const vrRingInfo* rings, vrStereoCode& code, bool& ambiguous, bool report, int imaginedUp,
                             bool exclusive) = 0;
    // Reads the code from 3D coordinates, given the code found in 2D; true when it set one.
    virtual bool AnalyzeIn3D(vrStereoCode code2D) = 0;
    virtual bool LookForOrthoStereobonds() const = 0;

    // 1 (up) when a wedge to the slot atom (with the marks drawn, or alone with exclusive) gives
    // this model's code unambiguously, else 2 (down).
    int IsSubstitUpDown(const vrMolecule& mol, int atom, bool exclusive);
    vrSet Alpha_AA() const;
    vrSet Alpha_AB() const;
    vrSp3GraphicalStereoEnvironment& GraphicalEnvironment();

    // Sets the hydrogen-symmetry byte when two hydrogens on the atom are alike.
    void CheckHydrogenSymmetry(int atom, const vrMolecule& mol, const vrVal& val);
    // Counts double (and delocalized) slot bonds and notes whether a slot bond carries a mark.
    void CheckBondTypes(const vrMolecule& mol);

    int GetBond(int slot) const { return m_bonds[slot]; }
    int GetFromAtom(int slot) const { return m_fromAtoms[slot]; }
    bool HasStereoBond() const { return m_stereoBondPresent; }
    int GetNumDoubleBonds() const { return m_numDoubleBonds; }
    bool GetOutcome3D() const { return m_outcome3D; }

protected:
    // False when the drawing cannot give a code: no molecule, no marks (and no imagined wedge),
    // a wavy bond, or a slot atom drawn on top of the atom it is reached from.
    bool DrawingCanGiveCode(int imaginedUp);

    int m_bonds[4] = {-1, -1, -1, -1};
    int m_fromAtoms[4] = {-1, -1, -1, -1};
    std::unique_ptr<vrSp3GraphicalStereoEnvironment> m_environment;
    bool m_stereoBondPresent = false;
    int m_numDoubleBonds = 0;
    bool m_outcome3D = false;
};

class vrStereo_sp3 : public vrStereoModel_Tet {
public:
    // Known code: the slots take the atom's first four neighbours in connection-table order.
    vrStereo_sp3(const vrMolecule& mol, int atom, vrStereoCode code);
    vrStereo_sp3(int centre, int a0, int a1, int a2, int a3, int b0, int b1, int b2, int b3, vrStereoCode code);
    // Perception: code 0 when the atom cannot be a stereocentre, else 3 or what the drawing gives.
    vrStereo_sp3(const vrMolecule& mol, int atom, const vrRingInfo* rings);

    void Normalize() override;
    bool operator==(vrStereoModel_Tet& other) override;
    void AnalyzeIn2D(const vrRingInfo* rings, vrStereoCode& code, bool& ambiguous, bool report, int imaginedUp,
                     bool exclusive) override;
    bool AnalyzeIn3D(vrStereoCode code2D) override;
    bool LookForOrthoStereobonds() const override { return false; }

private:
    void FillSlotsFromNeighbours(const vrMolecule& mol, int atom);
};

class vrStereoModel_Axial : public vrStereoModel_Tet {
public:
    using vrStereoModel_Tet::vrStereoModel_Tet;

    void Normalize() override;
    bool operator==(vrStereoModel_Tet& other) override;
    void Dump() const override { }
    void AnalyzeIn2D(const vrRingInfo* rings, vrStereoCode& code, bool& ambiguous, bool report, int imaginedUp,
                     bool exclusive) override;
    bool AnalyzeIn3D(vrStereoCode code2D) override;
};

// The environment of a double bond: its two ends (moved outward along cumulated double bonds)
// and up to two substituents of each end in connection-table order, with their bonds.
class vrDbStereoEnv {
public:
    vrDbStereoEnv(const vrMolecule& mol, int bond);
    // Moves an end, reached from the atom before it, outward along cumulated double bonds.
    void ExtendCumulene(int& end, int& before) const;
    void SwapSide_1();

    int m_bond;  // the given bond, or the central bond of an odd cumulene
    int m_ends[2] = {-1, -1};
    int m_substituents[4] = {-1, -1, -1, -1};  // two of the first end, two of the second
    int m_bonds[4] = {-1, -1, -1, -1};
    const vrMolecule* m_mol;
};

// The analysis of one end of a double bond.
struct vrTerminusDescription {
    int first = -1;
    int second = -1;
    bool hasSecond = false;
    bool useSecond = false;  // the second substituent is this end's reference
    bool sameSide = false;
    bool secondMoreAlongBond = false;
    bool acute = false;
    bool collinearSingle = false;
    bool geminalCollinear = false;
    vrPoint3D firstPos, secondPos, endPos;
    vrPoint3D firstDir, secondDir;
    vrPoint3D firstCross, secondCross;
};

class vrStereoModel_Dbd : public vrStereo_Base {
public:
    vrStereoModel_Dbd(vrStereoType type, int centre, vrStereoCode code);

    void Swap(int slot1, int slot2) override;
    void Cycle(int slot, int atom) override;
    void Normalize() override;
    virtual bool IsValid() const { return true; }
    virtual void Dump() const { }
    // Normalizes both models and compares the codes.
    bool operator==(vrStereoModel_Dbd& other);
    // kvrCis or kvrTrans for a substituent of each end; turns this model round when the first
    // atom is on the second end.
    int Relationship(int atom1, int atom2);

    // Fills the slots, the ends and the centre from the environment of the centre bond.
    void DefineDoubleBondSubstituents();
    // 0, P1, P2 or 3 from the coordinates.
    vrStereoCode PerceiveParity();
    // Fills the record of one end; false when the end gives no usable reference. The first
    // argument has no effect.
    bool AnalyzeOneEnd(int unused, int across, int end, vrTerminusDescription& record);
    // Whether the bond from the end to the substituent may be wavy without leaving the double
    // bond's configuration open (the wave belongs to a tetrahedral centre further out).
    bool SquigglyBelongsToTetCenter(int end, int substituent) const;

    int GetEnd(int i) const { return m_ends[i]; }
    bool SameSide() const { return m_sameSide; }
    bool AcuteSubstituent() const { return m_acute; }
    bool CollinearSingleBonded() const { return m_collinearSingle; }
    bool GeminalCollinear() const { return m_geminalCollinear; }
    bool CisForcedBySmallRing() const { return m_smallRingCis; }

protected:
    int m_ends[2] = {-1, -1};
    bool m_sameSide = false;
    bool m_acute = false;
    bool m_collinearSingle = false;
    bool m_geminalCollinear = false;
    bool m_smallRingCis = false;
};

class vrStereo_sp2 : public vrStereoModel_Dbd {
public:
    vrStereo_sp2(const vrMolecule& mol, int bond, vrStereoCode code);
    // Perception: for a bond of order 2 the substituents and the parity from the drawing.
    vrStereo_sp2(const vrMolecule& mol, int bond, const vrRingInfo* rings);
};

// The bonds of a cumulene and its two terminal bonds, with the outer and inner atom of each.
class vrStereo_Cumulenyl_Base {
public:
    vrStereo_Cumulenyl_Base() = default;
    explicit vrStereo_Cumulenyl_Base(const vrSet& bonds)
        : m_cumuleneBonds(bonds)
    {
    }
    virtual ~vrStereo_Cumulenyl_Base();

    // 2 when the bonds form one unbranched chain, else 0.
    int PerceiveCumulene(const vrMolecule& mol);
    // The chain's atoms from the first terminal bond's outer atom to the second's.
    std::vector<int> ChainAtoms(const vrMolecule& mol) const;

    vrSet m_cumuleneBonds;
    int m_terminalBonds[2] = {-1, -1};
    int m_outerAtoms[2] = {-1, -1};
    int m_innerAtoms[2] = {-1, -1};
};

// A cumulene with an odd number of double bonds: a double-bond model on its central bond whose
// ends are the cumulene's outer atoms.
class vrStereo_Planar_Cumulenyl : public vrStereoModel_Dbd, public vrStereo_Cumulenyl_Base {
public:
    // The parity comes from the drawing; the code given is not applied.
    vrStereo_Planar_Cumulenyl(const vrMolecule& mol, const vrSet& bonds, vrStereoCode code);
};

// A cumulene with an even number of double bonds: an axis through its middle atom, slots 0 and 1
// on the first outer atom, 2 and 3 on the second.
class vrStereo_Tet_Cumulenyl : public vrStereoModel_Axial, public vrStereo_Cumulenyl_Base {
public:
    vrStereo_Tet_Cumulenyl(const vrMolecule& mol, const vrSet& bonds, const vrRingInfo* rings);
    vrStereo_Tet_Cumulenyl(const vrMolecule& mol, int middleAtom, vrStereoCode code, const vrRingInfo* rings);
    vrStereo_Tet_Cumulenyl(int end1, int end2, int a0, int a1, int a2, int a3, int b0, int b1, int b2, int b3,
                           vrStereoCode code);

    bool LookForOrthoStereobonds() const override { return false; }
    void InitCumulenyl(const vrMolecule& mol, const vrRingInfo* rings);
};

// A hindered biaryl axis: slots 0 and 1 hold the ortho ring atoms of the axis bond's first atom,
// 2 and 3 those of its second; marks are also read on the bonds to the ortho substituents.
class vrStereo_Tet_HinderedBiaryl : public vrStereoModel_Axial {
public:
    // Perception from the drawing; the environment of the axis bond comes from the perception.
    vrStereo_Tet_HinderedBiaryl(const vrMolecule& mol, int atom, int bond, const vrGraphicalStereo& perception,
                                const vrRingInfo* rings);
    vrStereo_Tet_HinderedBiaryl(const vrMolecule& mol, int atom, int bond, vrStereoCode code,
                                const vrGraphicalStereo& perception, const vrRingInfo* rings);

    bool LookForOrthoStereobonds() const override { return true; }
    void InitHinderedBiaryl(const vrMolecule& mol, const vrGraphicalStereo& perception);
    int GetAxisBond() const { return m_axisBond; }

private:
    int m_axisBond;
};

// True for a nitrogen of three non-hydrogen neighbours in a three-membered ring (an aziridine's,
// an oxaziridine's): the ring holds its pyramid, so it is a stereocentre, its lone pair the
// fourth substituent.
bool vrIsThreeRingNitrogenCentre(const vrMolecule& mol, int atom);
// True for a neutral nitrogen of three neighbours whose bonds are single or delocalised, one at
// least delocalised (a pyrrole-type aromatic nitrogen): no Kekule form gives it a double bond.
bool vrIsNeutralNitrogenOfSingleKekuleBonds(const vrMolecule& mol, int atom);
// True for a P, As, S or Se whose ligands include a terminal =X and a terminal -XH or -X(-) of
// one chalcogen (an acid's P(=O)OH, a sulfinate's S(=O)O-): tautomerism or resonance makes the
// two alike, so the centre has no configuration (the standard InChI gives it none).
bool vrIsTautomericAcidCentre(const vrMolecule& mol, const vrVal& val, int atom);
// A new tetrahedral model for the atom with the code, of the kind (sp3, cumulene axis, biaryl
// axis) that the molecule's drawn-stereo perception found.
std::unique_ptr<vrStereoModel_Tet> GetTetModelForAtom(const vrMolecule& mol, int atom, vrStereoCode code);
// A new double-bond model for the bond: a planar cumulene when the stereo perception reads the
// bond as one (the drawing then gives the parity), else a double bond with the code.
std::unique_ptr<vrStereoModel_Dbd> GetDbdModelForBond(const vrMolecule& mol, int bond, vrStereoCode code);
// A bond's stereo code at a level (see vrStereoLevel); 4 for a bond outside the molecule.
vrStereoCode vrGetBondsStereo(const vrMolecule& mol, int bond, vrStereoLevel level);
// 1 when the double bond is trans inside a ring of at most largest atoms (the given ring, or any
// ring with ring < 0), -1 when not, 0 when the bond has no P1 or P2 code at the level. code, when
// given, receives the code the bond has as seen round the ring.
int vrIsRingTransDoubleBond(const vrMolecule& mol, int bond, vrStereoLevel level, int largest, int ring,
                            vrStereoCodeNG* code);
