#pragma once
// The per-atom and per-bond results of a stereo analysis: a code and an interpretation (which
// drawing convention gave the code) per index, with the convenience sets derived from the codes.
// Shared by the drawn-stereo perception and the stereo perception with symmetry.

#include "vrCodes.h"
#include "vrSet.h"

#include <vector>

// How a code was obtained.
using vrGStereoInterpretation = int;
namespace vrGStereoInterpretations {
enum : vrGStereoInterpretation {
    None = 0,
    Tetrahedral = 2,  // wedges, hashes and coordinates
    Haworth = 3,
    Perspective = 4,
    Fischer = 5,
    Cumulene = 6,  // the middle atom of an even cumulene, the middle bond of an odd one
    HinderedBiaryl = 7,  // an end atom of a hindered biaryl axis
    DoubleBond = 8,
};
}

class vrCommonStereoAnalysis_Packet {
public:
    explicit vrCommonStereoAnalysis_Packet(int count);

    // An index outside the packet reads as code 4 and interpretation 0. Inline: the
    // perceptions ask them per atom and bond many times over.
    vrStereoCode GetCode(int i) const
    {
        return i >= 0 && i < Count() ? m_codes[static_cast<size_t>(i)] : vrStereoCodes::Unperceived;
    }
    vrGStereoInterpretation GetInterpretation(int i) const
    {
        return i >= 0 && i < Count() ? m_interpretations[static_cast<size_t>(i)] : vrGStereoInterpretations::None;
    }
    int Count() const { return static_cast<int>(m_codes.size()); }

    // unspecified: code 3; incapable: code 0; capable: the rest; specified: neither unspecified
    // nor incapable (so an index still at 4 counts as specified).
    void DeriveConvenienceSets();
    // Moves the index to the incapable set with code and interpretation 0.
    void ConvertToIncapable(int i);

    std::vector<vrStereoCode> m_codes;
    std::vector<vrGStereoInterpretation> m_interpretations;
    vrSet m_specified;
    vrSet m_unspecified;
    vrSet m_capable;
    vrSet m_incapable;
};

class vrCommonStereoAnalysis_Interface {
public:
    vrCommonStereoAnalysis_Interface(int numAtoms, int numBonds);
    virtual ~vrCommonStereoAnalysis_Interface();

    // Neither specified nor unspecified.
    vrSet GetIncapableAtoms() const;
    vrSet GetIncapableBonds() const;
    // Interpretation 6 or 7; false for an index outside.
    bool IsNonSp3Tetrahedral(int atom) const;

    const vrCommonStereoAnalysis_Packet& Atoms() const { return m_atoms; }
    const vrCommonStereoAnalysis_Packet& Bonds() const { return m_bonds; }
    int GetNumAtoms() const { return m_numAtoms; }
    int GetNumBonds() const { return m_numBonds; }

protected:
    vrCommonStereoAnalysis_Packet m_atoms;
    vrCommonStereoAnalysis_Packet m_bonds;
    int m_numAtoms;
    int m_numBonds;
};
