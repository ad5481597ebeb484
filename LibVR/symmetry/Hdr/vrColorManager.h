#pragma once
// Colourings that keep atoms apart beyond what the graph says. A colouring is a list of
// rainbows; a rainbow an ordered list of colours, each a set of atoms (or of bonds, before they
// are turned into their atoms). Colours of one rainbow are told from uncoloured atoms and from
// other rainbows at once, but from each other only when a class meets some of them and not
// others, or one at a time when nothing else splits their class (SplitAColorGroup).

#include "vrSet.h"
#include "vrSetArray.h"

#include <vector>

class vrMolecule;

class vrColoringData {
public:
    enum TransferOwnership { kCopy = 0, kTransferOwnership = 1 };

    void AppendColorData(const vrColoringData& other);
    // With kTransferOwnership the array's sets move into the new rainbow and the array is left
    // empty.
    void AppendRainbow(vrSetArray& rainbow, TransferOwnership transfer);
    void AppendRainbow(const vrSetArray& rainbow);
    // A rainbow of one colour.
    void AppendRainbow(const vrSet& colour);
    vrSet AllMembers() const;
    // Resizes every colour to that many indices, members kept.
    void ApplyDimension(int size);

    bool IsEmpty() const { return m_rainbows.empty(); }
    const std::vector<vrSetArray>& Rainbows() const { return m_rainbows; }

private:
    std::vector<vrSetArray> m_rainbows;
};

class vrColorManager {
public:
    using Rainbow = std::vector<vrSet>;

    void Empty();
    // The colourings to apply; fill them before the first application.
    vrColoringData& AtomRainbows() { return m_atomRainbows; }
    vrColoringData& BondRainbows() { return m_bondRainbows; }
    const std::vector<Rainbow>& WorkingRainbows() const { return m_working; }

    bool IsFrozen() const { return m_frozen; }
    bool HasColorData() const;
    // Builds the working rainbows (atom rainbows, then bond rainbows as the atoms of their
    // bonds); does nothing once frozen.
    void FreezeAndPerceiveColors(const vrMolecule& mol);
    void PrepareToApply(const vrMolecule& mol);

    bool PromoteUniqueSizesToOwnRainbow();
    bool SplitRainbow(int rainbow, const vrSet& colourIndices);
    bool SplitElementsOutOfRainbow(int rainbow, const vrSet& atoms);
    // Moves the last colour of the first rainbow of two or more colours into a rainbow of its own.
    bool SplitAColorGroup();

    // The union of every working colour.
    vrSet AllWorkingMembers(int size) const;
    // Removes atoms from the one colour of a one-colour rainbow; answers whether the rainbow
    // went, being empty.
    bool RemoveFromSingleColour(int rainbow, const vrSet& atoms);
    vrSet RainbowMembers(int rainbow, int size) const;

private:
    bool m_frozen = false;
    vrColoringData m_atomRainbows;
    vrColoringData m_bondRainbows;
    std::vector<Rainbow> m_working;
};
