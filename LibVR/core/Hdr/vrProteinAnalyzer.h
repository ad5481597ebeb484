#pragma once
// vrProteinAnalyzer: the chains of amino-acid residue atoms (types 128 to 218, each standing for
// a whole amino acid) of a drawn peptide. It orders each chain from head to tail, recognises the
// terminal cap atoms, disulfide links between cysteines (type 147) and side-chain links, and
// sums the change of the H, C, N and O counts that the peptide bonds and caps make to the
// formula of the free amino acids. Problems are logged as error bits with their atoms; the
// analysis never shows or throws them.

#include "vrObject.h"
#include "vrSet.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

class vrMolecule;

class vrProteinAnalyzer : public vrObject {
public:
    static constexpr int kCysteine = 147;

    // The changes of the H, C, N and O counts, in that order.
    using Correction = std::array<double, 4>;
    enum CorrectionIndex { kH = 0, kC = 1, kN = 2, kO = 3 };

    enum FormulaError {
        kHeadTailUnclear = 1,  // the head of a chain cannot be told from its tail
        kTooManyResidueNeighbours = 2,  // the extra bond is rejected
        kUnknownNeighbour = 4,  // neither residue nor possible cap
        kBothEndsOxygenCapped = 8,
        kBothEndsNitrogenCapped = 16,
        kDisulfideAlongChain = 32,  // a disulfide partner lies straight along the chain
    };

    // Cap kinds of an atom next to a residue.
    enum CapKind { kNoCap = 0, kNitrogenCap = 1, kHydrogenCap = 2, kOxygenCap = 3, kAcylCap = 4, kOtherCap = 5 };

    // Role bits of an atom.
    enum Role : unsigned {
        kRoleResidue = 0x1,
        kRoleLinkedCysteine = 0x10,
        kRoleCysteineWithoutPartner = 0x20,
        kRoleUnlinkedCysteine = 0x40,
        kRoleNitrogenCap = 0x100,
        kRoleHydrogenCap = 0x200,
        kRoleOxygenCap = 0x400,
        kRoleAcylCap = 0x800,
        kRoleNone = 0x1000,
    };

    struct ChainDescription {
        std::vector<int> m_order;  // residue atoms from head to tail
        vrSet m_residues;
        vrSet m_chainBonds;
        vrSet m_ends;  // residues with at most one chain bond
        vrSet m_sideLinked;  // neighbours taken as side-chain links
        int m_headCap = -1;
        int m_tailCap = -1;
        vrSet m_capAtoms;
        vrSet m_capBonds;
        bool m_cyclic = false;
        Correction m_correction{};
        int m_headCapKind = kNoCap;
        int m_tailCapKind = kNoCap;
    };

    using LoggedError = std::pair<FormulaError, vrSet>;

    // Analyses at once; null residues means every residue atom of the molecule. An exception
    // ends the analysis silently, keeping what was found.
    vrProteinAnalyzer(const vrMolecule& mol, const vrSet* residues);
    vrProteinAnalyzer(const vrProteinAnalyzer& other);
    vrProteinAnalyzer& operator=(const vrProteinAnalyzer&) = delete;
    ~vrProteinAnalyzer() override;

    bool IsValid() const override;
    int ObjType() const override { return 20; }

    static vrSet FindAminoAcidsInMolecule(const vrMolecule& mol);

    const Correction& GetMfCorrection() const;
    const std::vector<ChainDescription>& GetChains() const;
    const std::vector<std::pair<int, int>>& GetDisulfideLinks() const;
    const vrSet& GetRejectedBonds() const;
    int GetErrorBits() const;
    const std::vector<LoggedError>& GetErrors() const;
    // The role word of an atom; 0 when it was never needed.
    unsigned GetRole(int atom) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
