#pragma once
// vrAromaticityInfo: a molecule's aromaticity data, built from its connection table by the
// aromaticity service (vrServices::Aromaticity), owned by the molecule and dropped on every
// change of bonding. It also keeps the molecule's symmetry perceptions, one per option pair,
// which a change of coordinates drops while the aromaticity stays.

#include "vrObject.h"

#include <memory>

class vrAdj;
class vrMolecule;
class vrSet;
class vrSymmetry;

class vrAromaticityInfo : public vrObject {
public:
    ~vrAromaticityInfo() override;
    const vrMolecule* GetMolecule() const { return m_mol; }

    // Perceives the aromatic systems once; afterwards the two aromatic bond sets are known.
    virtual void FindAromaticSystems() const = 0;
    virtual bool IsBondAromatic(int bond) const = 0;
    virtual bool IsBondAromaticOrGraphicallyDeloc(int bond) const = 0;
    // Valid after FindAromaticSystems.
    virtual const vrSet& GetAromaticBonds() const = 0;
    virtual const vrSet& GetAromaticOrGraphicallyDelocBonds() const = 0;
    // The bonds drawn as delocalized (code 6).
    virtual const vrSet& GetGraphicallyDelocBonds() const = 0;
    virtual const vrSet& GetCyclicallyAlternatingBonds(bool realBondsOnly) const = 0;
    virtual const vrSet& GetCyclicallyAlternatingOrGraphicallyDelocBonds() const = 0;
    // The symmetry perception for the options and version, built on first request.
    virtual vrSymmetry* GetSymmetry(unsigned options, unsigned short version) const = 0;
    // Drops every symmetry perception; the aromaticity stays.
    virtual void DeleteSymmetry() const = 0;
    // The same data for a copy of the molecule (same atoms, bonds and flags) whose connection
    // table, with its rings, is adj, bound to the copy; the symmetry perceptions are not
    // copied. It leaves the copy's flags as a fresh perception would. Null for a kind that
    // does not copy itself: the copy then perceives afresh.
    virtual std::unique_ptr<vrAromaticityInfo> CopyFor(const vrAdj& adj) const;
    // Re-points the data at the molecule that now owns them (after two molecules swap).
    virtual void OnChangeParent(const vrMolecule* mol) { m_mol = mol; }

protected:
    explicit vrAromaticityInfo(const vrAdj& adj);

private:
    const vrMolecule* m_mol;
};
