#pragma once
// vrAlf: the alpha (neighbour) sets of a connection table as bit sets: for every atom its
// neighbour atoms and its bonds, for every bond its two atoms and the bonds that share an atom
// with it. Perception code asks it for the neighbours of whole sets at once. The connection
// table owns a plain variant and an expanded one, in which the pseudo atoms that stand for
// delocalized systems, variable attachments and geometry objects join their neighbours to the
// atoms they stand for. The rows are kept as one block of words each (vrSetRows): a molecule
// holds them as long as it lives, and a row of set objects costs 56 bytes where its words cost 4.

#include "vrObject.h"
#include "vrSet.h"
#include "vrSetArray.h"

class vrAdj;
class vrMolecule;

class vrAlf : public vrObject {
public:
    vrAlf(const vrAdj& adj, bool expanded);
    // A copy for another connection table and molecule.
    vrAlf(const vrAlf& other, const vrAdj& adj, const vrMolecule* mol);
    vrAlf(const vrAlf&) = delete;
    vrAlf& operator=(const vrAlf&) = delete;
    ~vrAlf() override;

    void OnChangeParent(const vrMolecule* mol) { m_mol = mol; }
    bool IsExpanded() const { return m_expanded; }

    // Rows: atoms of atoms, bonds of atoms, atoms of bonds, bonds of bonds.
    const vrSetRows& AtomsOfAtoms() const { return m_aa; }
    const vrSetRows& BondsOfAtoms() const { return m_ab; }
    // Made on the first question unless pseudo atoms are expanded: the sets of atoms of bonds
    // answer from the bonds' own ends, and a kept row per bond is memory most molecules never read.
    const vrSetRows& AtomsOfBonds() const
    {
        if (!m_baBuilt)
            BuildAtomsOfBonds();
        return m_ba;
    }
    // Made on the first question: most molecules never ask for bonds of bonds.
    const vrSetRows& BondsOfBonds() const
    {
        if (!m_bbBuilt)
            BuildBondsOfBonds();
        return m_bb;
    }

    vrSet Alpha_AA(const vrSet& atoms) const;
    vrSet Alpha_AB(const vrSet& atoms) const;
    vrSet Alpha_BA(const vrSet& bonds) const;
    vrSet Alpha_BB(const vrSet& bonds) const;
    // Neighbours of the bond's atoms, less those atoms.
    vrSet Beta_BA(int bond) const;
    vrSet Beta_BA(const vrSet& bonds) const;

    // The items 0 .. n - 1 whose row in alphaOfItem shares min to max members with the set;
    // itemsOfMember maps each member to the items it touches and only narrows the search.
    static vrSet Counted_Alpha_Priv(const vrSet& set, int min, int max, int n, const vrSetRows& alphaOfItem,
                                    const vrSetRows& itemsOfMember);

private:
    void ExpandPseudoAtoms();
    void BuildBondsOfBonds() const;
    void BuildAtomsOfBonds() const;

    const vrAdj* m_adj;
    const vrMolecule* m_mol;
    int m_numAtoms;
    int m_numBonds;
    bool m_expanded;
    vrSetRows m_aa;
    vrSetRows m_ab;
    mutable vrSetRows m_ba;
    mutable bool m_baBuilt = false;
    mutable vrSetRows m_bb;
    mutable bool m_bbBuilt = false;
};
