#pragma once
// vrMoleculeOrReaction: the base of the core molecule and of the reaction: name, flag word,
// the time limit of the running operation and a change counter that caches outside the
// molecule compare to know whether it changed.

#include "vrErr.h"
#include "vrFlags.h"
#include "vrObject.h"

#include <string>
#include <vector>

class qkTimeout_Base;
class vrSet;
class vrMolecule;

class vrMoleculeOrReaction : public vrObject
{
public:
    // Options of IsStructureViable.
    using ViableFlags = unsigned;
    static constexpr ViableFlags kViableTolerateUndefined = 0x2; // empty atom and bond slots are skipped
    static constexpr ViableFlags kViableReportWarnings = 0x4;    // warnings go to the sink too

    ~vrMoleculeOrReaction() override;

    virtual bool IsRxn() const = 0;
    // Drops everything derived from the structure.
    virtual void Modified() = 0;
    // A component molecule tells its reaction that it was renumbered or emptied.
    virtual void UpdateRemappedComponent(vrMolecule* component, const std::vector<int>& atomMap,
                                         const std::vector<int>* bondMap);
    // A new empty object into which the name and flags of this one are moved.
    virtual vrMoleculeOrReaction* CloneByTransfer() = 0;
    // Whether a connection table can be built; what stops it goes to the error sink.
    virtual bool IsStructureViable(ViableFlags flags, vrErr** errors) const = 0;
    virtual bool IsEmpty() const = 0;
    virtual int GetNA() const = 0;
    virtual int GetNB() const = 0;
    // Clears the name and marks the object modified.
    virtual void Empty();
    // The component after the given one (null: the first); null after the last. A molecule is
    // its own only component; the base has none.
    virtual const vrMolecule* GetNextComponent(const vrMolecule* previous) const;

    // Directives of DeleteAB: non-zero also deletes every bond at a deleted atom; non-zero
    // compresses after deleting.
    using AdjacentBondsDirective = int;
    using CompressionDirective = int;
    // Scales every atom of every component about the origin.
    void Scale(double factor);

    // ---- Coordinate tests and bond-length statistics (over every component) ----
    enum Dimensions2or3 : int { kDimensions2 = 0, kDimensions3 = 1 };
    // Whether some component has no bond joining two atoms at the same place (a component
    // without bonds counts as having coordinates).
    bool HasCoordinates() const;
    bool HasZCoordinates() const;
    // Root mean square of the bond lengths (null: all bonds); 1e-50 when there are none or
    // all are 0.
    double GetAvgBondLength(const vrSet* bonds, Dimensions2or3 dims) const;
    // The upper median of the bond lengths (null: all bonds), or the mean when that is 0.
    double MedianBondLength(const vrSet* bonds, Dimensions2or3 dims) const;
    // 1 when the bond lengths look like Angstrom, -1 when not, 0 without bonds to judge.
    int IsInAngstroms(bool* hasZ = nullptr, double* median = nullptr) const;

    // Whether any atom or bond of any component is a query atom or bond.
    bool ContainsQueryAtomsOrBonds() const;

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const vrMolFlags& GetFlags() const { return m_flags; }
    vrMolFlags& GetFlags() { return m_flags; }
    qkTimeout_Base* GetTimeout() const { return m_timeout; }
    int GetChangeCount() const { return m_changeCount; }

protected:
    vrMoleculeOrReaction() = default;
    vrMoleculeOrReaction(const vrMoleculeOrReaction&) = delete;
    // The base part of an assignment: empties this object, then copies name and flags.
    vrMoleculeOrReaction& operator=(const vrMoleculeOrReaction& other);
    // Moves the name and flags between two objects; time limits and change counters stay.
    void SwapBase(vrMoleculeOrReaction& other);
    void CountChange() { ++m_changeCount; }

private:
    std::string m_name;
    vrMolFlags m_flags;
    qkTimeout_Base* m_timeout = nullptr;
    int m_changeCount = 0;
};
