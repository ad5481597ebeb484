/*
 * Builds small molecules for tests and puts recording doubles behind the library's perception
 * services. A molecule comes from MolBuilder or Chain; when its derived data is requested through
 * a service slot, the factory installed by the fixture notes the service's name and returns a
 * double. The doubles share the fixture's one ServiceLog by reference, and their constructors,
 * destructors and some overrides keep the tallies that a test checks. The fixture saves the former
 * factories in SetUp and restores them in TearDown, and objects built through it must be destroyed
 * before it is.
 */
#pragma once
// Helpers for the tests of the molecule's derived data: a small molecule builder and recording
// doubles behind the service slots of rings, aromaticity, stereo and tautomers.

#include "vrAdj.h"
#include "vrAromaticityInfo.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrRingInfo.h"
#include "vrServices.h"
#include "vrSet.h"
#include "vrStereo.h"
#include "vrTautomerAnalysis.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The members of a set in increasing order.
inline std::vector<int> Members(const vrSet& s)
{
    std::vector<int> v;
    vrSetToVector(s, v);
    return v;
}

// Builds a molecule atom by atom; Done() marks it modified and hands it over.
class MolBuilder {
public:
    MolBuilder()
        : m_mol(std::make_unique<vrMolecule>())
    {
        vrEnsureElementTable();
    }

    // Returns the atom's index in the molecule, which is what Bond, Around and AtomAt take.
    int Atom(int element, double x = 0.0, double y = 0.0, int charge = 0)
    {
        vrAtom* atom = vrMolecule::MakeAtom(element, x, y, 0.0);
        atom->SetCharge(charge);
        return m_mol->AddAtom(atom);
    }
    int Bond(int a, int b, vrBondCode code = vrBondCodes::Single)
    {
        return m_mol->AddBond(vrMolecule::MakeBond(a, b, code));
    }
    // n atoms of one element around atom a, each by a single bond.
    void Around(int a, int element, int n)
    {
        // The inner call adds the atom first, since Bond needs its index. With a lone atom 0,
        // Around(0, 1, 3) adds atoms 1 to 3 and the bonds 0-1, 0-2 and 0-3; n = 0 adds nothing.
        for (int i = 0; i < n; ++i)
            Bond(a, Atom(element));
    }
    vrAtom& AtomAt(int i) { return *m_mol->GetAtom(i); }
    vrMolecule& Mol() { return *m_mol; }
    std::unique_ptr<vrMolecule> Done()
    {
        // Atoms may have been changed through AtomAt or Mol since they were added, so the molecule
        // is marked modified last. The move leaves m_mol null: a builder gives one molecule, and
        // no other method may be called on it afterwards.
        m_mol->Modified();
        return std::move(m_mol);
    }

private:
    std::unique_ptr<vrMolecule> m_mol;
};

// A chain of n carbons with single bonds, atoms along x.
inline std::unique_ptr<vrMolecule> Chain(int n)
{
    MolBuilder b;
    for (int i = 0; i < n; ++i)
        b.Atom(6, 1.5 * i, 0.0);
    // The bound i + 1 < n gives n - 1 bonds: Chain(3) has atoms at x = 0, 1.5 and 3 and bonds 0-1
    // and 1-2. Chain(1) has no bond, and Chain(0) is an empty molecule.
    for (int i = 0; i + 1 < n; ++i)
        b.Bond(i, i + 1);
    return b.Done();
}

// Counts of what the doubles saw, shared by all of them.
struct ServiceLog {
    // The "Built" counts only grow, while the "Alive" counts drop again in the destructors. Built
    // 2 with alive 1 therefore means that one of two objects has been released.
    int ringsBuilt = 0;
    int ringsAlive = 0;
    int ringCopies = 0;
    int aromaticityBuilt = 0;
    int aromaticityAlive = 0;
    int findAromaticSystems = 0;
    int symmetryRequests = 0;
    int symmetryDeletes = 0;
    int graphicalStereoBuilt = 0;
    int graphicalStereoAlive = 0;
    int stereoBuilt = 0;
    int stereoAlive = 0;
    int tautomersBuilt = 0;
    int tautomersAlive = 0;
    int tautomerIdentifications = 0;
    // Filled by the fixture's factories, not by the doubles, so a ring copy made through CopyFor
    // leaves no entry here.
    std::vector<std::string> order;  // which service was asked, in order
    // Holds the latest request only; 0 can also mean that no request was made, which
    // symmetryRequests tells apart.
    unsigned lastSymmetryOptions = 0;
};

class RecordingRingInfo : public vrRingInfo {
public:
    RecordingRingInfo(const vrAdj& adj, int type, ServiceLog& log)
        : vrRingInfo(adj, type)
        , m_log(log)
    {
        ++m_log.ringsBuilt;
        ++m_log.ringsAlive;
    }
    // A copy raises ringCopies and ringsAlive but not ringsBuilt, so a test can tell copied ring
    // data from data built anew. It reports to the same log as its source.
    RecordingRingInfo(const RecordingRingInfo& other, const vrMolecule* parent)
        : vrRingInfo(other, parent)
        , m_log(other.m_log)
    {
        ++m_log.ringCopies;
        ++m_log.ringsAlive;
    }
    ~RecordingRingInfo() override { --m_log.ringsAlive; }
    // Does no ring search; only the object's creation, copying and lifetime are recorded.
    void Build() override { }
    std::unique_ptr<vrRingInfo> CopyFor(const vrMolecule* newParent) const override
    {
        return std::make_unique<RecordingRingInfo>(*this, newParent);
    }

private:
    ServiceLog& m_log;
};

// Aromaticity double: bonds of code 6 are drawn delocalized; the "aromatic" and "cyclically
// alternating" bonds are whatever the test sets.
class RecordingAromaticity : public vrAromaticityInfo {
public:
    RecordingAromaticity(const vrAdj& adj, ServiceLog& log)
        : vrAromaticityInfo(adj)
        , m_log(log)
        , m_deloc(adj.GetNumBonds())
        , m_aromatic(adj.GetNumBonds())
        , m_alternating(adj.GetNumBonds())
    {
        ++m_log.aromaticityBuilt;
        ++m_log.aromaticityAlive;
        // Read once, at construction: a bond code changed later does not reach m_deloc until a new
        // double is built.
        for (int b = 0; b < adj.GetNumBonds(); ++b)
            if (const vrBond* bond = adj.GetMolecule()->GetBond(b); bond && bond->GetCode() == vrBondCodes::Deloc)
                m_deloc.SetMem(b);
    }
    ~RecordingAromaticity() override { --m_log.aromaticityAlive; }

    // Finds nothing itself, but opens the gate for the set getters below, which return the null
    // set until this has run. A caller that forgets the call thus sees no aromatic bonds even if
    // the test has set some.
    void FindAromaticSystems() const override
    {
        ++m_log.findAromaticSystems;
        m_found = true;
    }
    // The single-bond queries don't look at m_found and answer from the sets at once.
    bool IsBondAromatic(int bond) const override { return m_aromatic.IsMem(bond); }
    bool IsBondAromaticOrGraphicallyDeloc(int bond) const override
    {
        return m_aromatic.IsMem(bond) || m_deloc.IsMem(bond);
    }
    const vrSet& GetAromaticBonds() const override { return m_found ? m_aromatic : vrSet::kNullSet; }
    const vrSet& GetAromaticOrGraphicallyDelocBonds() const override
    {
        // Both union getters write to m_union and return a reference to it, so a later call to
        // either one changes what an earlier reference shows. Copy the set if it must last.
        m_union = m_aromatic + m_deloc;
        return m_found ? m_union : vrSet::kNullSet;
    }
    const vrSet& GetGraphicallyDelocBonds() const override { return m_deloc; }
    const vrSet& GetCyclicallyAlternatingBonds(bool) const override { return m_alternating; }
    const vrSet& GetCyclicallyAlternatingOrGraphicallyDelocBonds() const override
    {
        m_union = m_alternating + m_deloc;
        return m_union;
    }
    vrSymmetry* GetSymmetry(unsigned options, unsigned short) const override
    {
        // Records the request and returns null, so code under test gets no symmetry from this
        // double.
        ++m_log.symmetryRequests;
        m_log.lastSymmetryOptions = options;
        return nullptr;
    }
    void DeleteSymmetry() const override { ++m_log.symmetryDeletes; }

    // Mutable access for the test, to be filled with bond indices after the double has been built.
    vrSet& Aromatic() { return m_aromatic; }
    vrSet& Alternating() { return m_alternating; }

private:
    ServiceLog& m_log;
    vrSet m_deloc;
    vrSet m_aromatic;
    vrSet m_alternating;
    mutable vrSet m_union;
    mutable bool m_found = false;
};

class RecordingGraphicalStereo : public vrGraphicalStereo {
public:
    RecordingGraphicalStereo(const vrMolecule& mol, ServiceLog& log)
        : vrGraphicalStereo(mol, NoPerception())
        , m_log(log)
    {
        ++m_log.graphicalStereoBuilt;
        ++m_log.graphicalStereoAlive;
    }
    ~RecordingGraphicalStereo() override { --m_log.graphicalStereoAlive; }

private:
    ServiceLog& m_log;
};

// Overrides only the destructor, so stereo answers come from vrStereo itself and the double just
// counts instances.
class RecordingStereo : public vrStereo {
public:
    RecordingStereo(const vrMolecule& mol, ServiceLog& log)
        : vrStereo(mol)
        , m_log(log)
    {
        ++m_log.stereoBuilt;
        ++m_log.stereoAlive;
    }
    ~RecordingStereo() override { --m_log.stereoAlive; }

private:
    ServiceLog& m_log;
};

class RecordingTautomers : public vrTautomerAnalysis {
public:
    RecordingTautomers(const vrMolecule& mol, unsigned flags, ServiceLog& log)
        : vrTautomerAnalysis(mol, flags)
        , m_log(log)
    {
        ++m_log.tautomersBuilt;
        ++m_log.tautomersAlive;
    }
    ~RecordingTautomers() override { --m_log.tautomersAlive; }
    // Counts the call only; the regions and bonds stay empty before and after it.
    void IdentifyTautomericRegions() override { ++m_log.tautomerIdentifications; }
    const std::vector<vrTautomericRegion>& GetTautomericRegions() const override { return m_regions; }
    const vrSet& AllTautomericBonds() const override { return m_bonds; }
    bool IsBondSmeary(int) const override { return false; }
    vrSet GetStereoFreeBonds() const override { return vrSet(); }
    void DumpTautomericRegions(bool) const override { }

private:
    ServiceLog& m_log;
    std::vector<vrTautomericRegion> m_regions;
    vrSet m_bonds;
};

// Installs the recording doubles for the life of a test and puts back what was there. A test
// may replace a factory to make a builder misbehave.
class RecordingServices : public ::testing::Test {
protected:
    // Install hands back the factory it replaces, which is kept for TearDown. A derived fixture
    // with its own SetUp must call this one, or TearDown would install the empty members instead.
    // The lambdas capture this, so they are valid only while the fixture lives.
    void SetUp() override
    {
        m_rings = vrServices::Rings().Install([this](const vrAdj& adj, int type) {
            // Logged before the double is constructed, so the entries follow the order of the
            // requests, even when one perception asks for another while it is being built.
            log.order.push_back("rings");
            return std::make_unique<RecordingRingInfo>(adj, type, log);
        });
        m_aromaticity = vrServices::Aromaticity().Install([this](const vrAdj& adj) {
            log.order.push_back("aromaticity");
            return std::make_unique<RecordingAromaticity>(adj, log);
        });
        m_graphicalStereo = vrServices::GraphicalStereo().Install([this](const vrMolecule& mol) {
            log.order.push_back("graphical stereo");
            return std::make_unique<RecordingGraphicalStereo>(mol, log);
        });
        m_stereo = vrServices::Stereo().Install([this](const vrMolecule& mol) {
            log.order.push_back("stereo");
            return std::make_unique<RecordingStereo>(mol, log);
        });
        m_tautomers = vrServices::Tautomers().Install([this](const vrMolecule& mol, unsigned flags) {
            log.order.push_back("tautomers");
            return std::make_unique<RecordingTautomers>(mol, flags, log);
        });
    }
    void TearDown() override
    {
        // Also drops a factory that the test itself installed in the slot, since whatever is there
        // now is replaced and the return value ignored.
        vrServices::Rings().Install(std::move(m_rings));
        vrServices::Aromaticity().Install(std::move(m_aromaticity));
        vrServices::GraphicalStereo().Install(std::move(m_graphicalStereo));
        vrServices::Stereo().Install(std::move(m_stereo));
        vrServices::Tautomers().Install(std::move(m_tautomers));
    }

    ServiceLog log;

private:
    vrService<std::unique_ptr<vrRingInfo>(const vrAdj&, int)>::Factory m_rings;
    vrService<std::unique_ptr<vrAromaticityInfo>(const vrAdj&)>::Factory m_aromaticity;
    vrService<std::unique_ptr<vrGraphicalStereo>(const vrMolecule&)>::Factory m_graphicalStereo;
    vrService<std::unique_ptr<vrStereo>(const vrMolecule&)>::Factory m_stereo;
    vrService<std::unique_ptr<vrTautomerAnalysis>(const vrMolecule&, unsigned)>::Factory m_tautomers;
};
