#pragma once
// vrAdj: the connection-table analysis of one molecule. For every atom it keeps the list of its
// neighbour atoms with the bond to each, sorted by neighbour index, and answers the graph
// questions of the core: neighbours, the bond between two atoms, connected regions with
// excluded atoms and bonds, shortest paths, explicit hydrogens and coordinate checks. It owns
// the alpha sets, the fragments and the ring information, each built on first request.
//
// Construction is where a malformed molecule is first noticed: bad atom indices, unrecognized
// atom types and duplicate bonds go to the error sink and leave an incomplete table that the
// caller discards; with the repair option some defects are mended in the molecule itself.

#include "vrErr.h"
#include "vrMolecule.h"
#include "vrObject.h"
#include "vrRingInfo.h"
#include "vrSet.h"

#include <map>
#include <memory>
#include <vector>

class vrAlf;
class vrFragInfo;

class vrVarAttachAtom;

class vrAdj : public vrObject {
public:
    // The neighbour list of one atom: the first four entries live inside the list; beyond that
    // one block holds the atoms in its first half and the bonds in its second.
    class Atchs {
    public:
        static constexpr int kInline = 4;

        Atchs() noexcept;
        Atchs(const Atchs& other);
        Atchs(Atchs&& other) noexcept;
        Atchs& operator=(const Atchs& other);
        Atchs& operator=(Atchs&& other) noexcept;
        ~Atchs();

        int Count() const { return m_count; }
        int Capacity() const { return m_capacity; }
        int Atom(int k) const { return m_atoms[k]; }
        int Bond(int k) const { return m_bonds[k]; }
        const int* Atoms() const { return m_atoms; }
        const int* Bonds() const { return m_bonds; }
        // The bond to the neighbour, or -1.
        int FindBond(int atom) const;

        // Room for one more entry; true when the list left its inline storage.
        bool MakeRoom();
        void Append(int atom, int bond)
        {
            m_atoms[m_count] = atom;
            m_bonds[m_count++] = bond;
        }
        void SortByAtom();
        void Reset();

    private:
        void ReleaseBlock();
        void CopyFrom(const Atchs& other);

        int m_count;
        int m_capacity;
        int m_inlineAtoms[kInline];
        int m_inlineBonds[kInline];
        int* m_atoms;
        int* m_bonds;
    };

    vrAdj(const vrMolecule& mol, vrErr** errors, vrErr** warnings, vrMolecule::CtOptions options, bool& changed);
    // A copy for another molecule; the ring information stays behind.
    vrAdj(const vrAdj& other, const vrMolecule* parent);
    vrAdj(const vrAdj&) = delete;
    vrAdj& operator=(const vrAdj&) = delete;
    ~vrAdj() override;

    void OnChangeParent(const vrMolecule* mol);
    const vrMolecule* GetMolecule() const { return m_mol; }
    int GetNumAtoms() const { return m_numAtoms; }
    int GetNumBonds() const { return m_numBonds; }
    // The neighbour list of an atom; the index must lie in the table.
    const Atchs& GetAtchs(int atom) const { return m_atchs[static_cast<size_t>(atom)]; }
    bool HasWarnings() const { return m_warnings; }
    bool HasGrown() const { return m_grown; }
    bool SawUndefined() const { return m_undefinedSeen; }
    const vrSet& GetPseudoAtoms() const { return m_pseudoAtoms; }

    // Owned companions, built on first request.
    vrAlf* GetAlpha(bool expanded) const;
    bool HasAlphaInfo() const { return m_alpha != nullptr; }
    vrRingInfo* GetRingInfo(vrRingInfo::PerceptionType type);
    bool HasRingInfo() const { return m_ringInfo != nullptr; }
    const vrRingInfo* PeekRingInfo() const { return m_ringInfo.get(); }
    void CloneRingInfo(const vrRingInfo& ringInfo);
    vrFragInfo* GetFragInfo() const;
    const vrSet& GetAtomsInFrag(int fragment) const;
    const vrSet& GetBondsInFrag(int fragment) const;
    double GetStoichiometryOfFrag(int fragment) const;

    // Single items; an index outside the table gives -1 or vrSet::kNullSet.
    int FindBond(int atom1, int atom2) const;
    vrSet Alpha_AA(int atom) const;
    vrSet Alpha_AB(int atom) const;
    vrSet Alpha_BA(int bond) const;
    vrSet Alpha_BB(int bond) const;
    bool IsExplicitHydrogen(int atom) const;
    bool HasDegenerateCoordinates() const;
    bool HasZCoordinates() const;
    // The molecule's coordinates changed: both coordinate answers are computed again on request.
    void ResetCoordinateAnswers()
    {
        m_degenerateCoordinates = 0;
        m_zCoordinates = 0;
    }

    // Sets.
    vrSet JoiningAtoms(const vrSet& bonds) const;
    vrSet JoiningBonds(const vrSet& atoms) const;
    bool BondsAreConnected(const vrSet& bonds) const;
    vrSet AtomsConnectedByBonds(int atom, const vrSet& bonds) const;

    // Connected regions; each result holds its start even when the start is excluded.
    vrSet Path_AA(int atom) const;
    vrSet Path_AA(int atom, const vrSet& excludedAtoms) const;
    vrSet Path_AA(int atom, const vrSet& excludedAtoms, const vrSet& excludedBonds) const;
    vrSet Path_AA(const vrSet& startAtoms, const vrSet& excludedAtoms) const;
    // As Path_AA, with variable attachments joined to all their alternative atoms and
    // delocalized systems to all atoms of their bonds.
    vrSet Path_AA_WithAltNodes(int atom, const vrSet* excludedAtoms) const;
    // The variable-attachment records of the pseudo atoms (within the restriction when given),
    // including those that centroid geometry objects carry.
    void GetVarAttachAtoms(std::map<int, const vrVarAttachAtom*>& out, const vrSet* restriction) const;
    vrSet Path_BB(int bond, const vrSet& excludedBonds) const;
    vrSet Path_BB(int bond, const vrSet& excludedAtoms, const vrSet& excludedBonds) const;
    // A shortest path from one atom to another, both included; empty when there is none.
    void FindPath_AA(int from, int to, std::vector<int>& path, const vrSet* forbiddenAtoms) const;

private:
    void Build(vrMolecule& mol, vrErr** errors, vrErr** warnings, vrMolecule::CtOptions options, bool& changed);
    bool IsAtom(int i) const { return i >= 0 && i < m_numAtoms; }
    bool IsBond(int i) const { return i >= 0 && i < m_numBonds; }
    vrSet Grow(const vrSet& start, const vrSet* excludedAtoms, const vrSet* excludedBonds) const;

    const vrMolecule* m_mol;
    int m_numAtoms = 0;
    int m_numBonds = 0;
    bool m_warnings = true;
    bool m_repair = false;
    std::vector<Atchs> m_atchs;
    bool m_grown = false;
    bool m_undefinedSeen = false;
    vrSet m_pseudoAtoms;
    mutable int m_degenerateCoordinates = 0;  // 0 not computed, 1 yes, -1 no
    mutable int m_zCoordinates = 0;
    mutable std::unique_ptr<vrAlf> m_alpha;
    mutable std::unique_ptr<vrAlf> m_alphaExpanded;
    std::unique_ptr<vrRingInfo> m_ringInfo;
    mutable std::unique_ptr<vrFragInfo> m_fragInfo;
};
