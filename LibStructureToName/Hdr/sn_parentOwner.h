#pragma once
// What a parent hydride asks of the named object it belongs to, of its principal characteristic
// group and of the substituents hung on it. The name assembly and the functional groups derive
// their classes from these; a service they do not provide throws (code 9999) instead of
// answering for them.

#include "vrSet.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class SNParentHydride;
struct SNFusedBlockMatch;
class qkTimeout_Base;
class vrMolecule;

using SNStereoAtomMap = std::map<int, int>;
using SNStereoBondMap = std::map<int, int>;

// A substituent of a parent: the atoms reached from one neighbour of the parent without passing
// through a parent atom, held as its own copy of that sub-molecule with the number maps.
class SNParentSubstituent {
public:
    SNParentSubstituent(const vrMolecule& subMolecule, const vrSet& attachmentAtoms, const vrSet& parentAttachmentAtoms,
                        std::vector<int> molToSubAtoms, std::vector<int> molToSubBonds, std::vector<int> subToMolAtoms,
                        std::vector<int> subToMolBonds);
    // For a part that holds the same molecule itself: the substituent keeps no copy of its own.
    SNParentSubstituent(const vrMolecule* shared, const vrSet& attachmentAtoms, const vrSet& parentAttachmentAtoms,
                        std::vector<int> molToSubAtoms, std::vector<int> molToSubBonds, std::vector<int> subToMolAtoms,
                        std::vector<int> subToMolBonds);
    virtual ~SNParentSubstituent();

    const vrMolecule& GetMolecule() const { return *m_molecule; }
    // In its own atom numbers.
    const vrSet& GetAttachmentAtoms() const { return m_attachmentAtoms; }
    // The parent atoms it is bound to.
    const vrSet& GetParentAttachmentAtoms() const { return m_parentAttachmentAtoms; }
    const std::vector<int>& GetSubToMoleculeAtoms() const { return m_subToMolAtoms; }
    const std::vector<int>& GetMoleculeToSubAtoms() const { return m_molToSubAtoms; }
    const std::vector<int>& GetSubToMoleculeBonds() const { return m_subToMolBonds; }
    const std::vector<int>& GetMoleculeToSubBonds() const { return m_molToSubBonds; }
    // A lone hydrogen atom with a mass number (deuterium, tritium).
    bool IsIsotopicHydrogen() const;

    // The name the substituent is alphabetized under, and its full name; the name assembly
    // gives them.
    virtual std::string GetAlphabetizationName() const;
    virtual std::string GetStructureName() const;
    // A substituent with its own retained name, cited although it has no atoms of its own.
    virtual bool HasTrivialName() const { return false; }
    // Bound to several atoms of a parent with duplicate chains: the link between the units of a
    // multiplied parent, which has link forms of its own.
    void MarkLinkOfUnits() { m_linkOfUnits = true; }
    bool IsLinkOfUnits() const { return m_linkOfUnits; }

private:
    bool m_linkOfUnits = false;
    std::unique_ptr<vrMolecule> m_ownCopy;
    const vrMolecule* m_molecule;
    vrSet m_attachmentAtoms;
    vrSet m_parentAttachmentAtoms;
    std::vector<int> m_molToSubAtoms;
    std::vector<int> m_molToSubBonds;
    std::vector<int> m_subToMolAtoms;
    std::vector<int> m_subToMolBonds;
};

// The principal characteristic group cited as the parent's suffix.
class SNPrincipalGroup {
public:
    virtual ~SNPrincipalGroup() = default;
    // The number of matches of the group on the parent.
    virtual int GetNumMatches() const = 0;
    // The atoms of every match.
    virtual vrSet GetMemberAtoms() const = 0;
    // The atom sets of the matches, in order.
    virtual std::vector<vrSet> GetMatches() const = 0;
    // The parent atom a match hangs on.
    virtual int GetMatchParentAtom(int match) const = 0;
    // Whether substituents sit on the group's own atoms (on any match, or on the given one).
    virtual bool HasSubstituents() const = 0;
    virtual bool GroupIsSubstituted(int match) const = 0;
    // The substituents on the group's own atoms, found on first request; the group keeps them.
    virtual std::vector<const SNParentSubstituent*> GetSubstituents() const = 0;
    // The group's name syntax: substituent names cited in front of the name, and esters.
    virtual bool SubstituentNamesOutFront() const = 0;
    virtual bool IsEster() const = 0;
};

// The time limit of the naming run on this thread. Copies of the molecule made while naming
// (acid, acyl and stand-in copies) carry no limit of their own; their naming keeps to the run's.
qkTimeout_Base* SNRunTimeout();
class SNRunTimeoutScope {
public:
    explicit SNRunTimeoutScope(qkTimeout_Base* limit);
    ~SNRunTimeoutScope();
    SNRunTimeoutScope(const SNRunTimeoutScope&) = delete;
    SNRunTimeoutScope& operator=(const SNRunTimeoutScope&) = delete;

private:
    qkTimeout_Base* m_previous;
};
// Whether the limit of the molecule, or else of the run, has passed.
bool SNTimeExceeded(const vrMolecule& mol);

// The named object that owns parent hydrides. It keeps the list of parents made for it (in
// creation order) and its bridged-fused atom set; the rest is answered by the name assembly.
class SNParentOwner {
public:
    explicit SNParentOwner(const vrMolecule& molecule)
        : m_molecule(&molecule)
    {
    }
    virtual ~SNParentOwner() = default;
    SNParentOwner(const SNParentOwner&) = delete;
    SNParentOwner& operator=(const SNParentOwner&) = delete;

    const vrMolecule& GetMolecule() const { return *m_molecule; }

    // The sibling list: every parent made for this object, registered by its constructor.
    void AddSibling(SNParentHydride* parent) const { m_siblings.push_back(parent); }
    void RemoveSibling(SNParentHydride* parent) const;
    const std::list<SNParentHydride*>& GetSiblings() const { return m_siblings; }

    // The fused ring blocks of the molecule as recognised so far (SNMatchFusedBlock fills it):
    // the monocycle search and each fused parent ask the same questions of the same block.
    std::vector<std::pair<vrSet, std::shared_ptr<const SNFusedBlockMatch>>>& FusedBlocks() const
    {
        return m_fusedBlocks;
    }

    const vrSet& GetBridgedFusedAtoms() const { return m_bridgedFusedAtoms; }
    void SetBridgedFusedAtoms(const vrSet& atoms) { m_bridgedFusedAtoms = atoms; }
    void ResetBridgedFusedAtoms() const { m_bridgedFusedAtoms = vrSet(); }

    virtual bool UseSkeletalReplacement() const { return false; }
    // The time limit of the naming run when the molecule carries none.
    virtual qkTimeout_Base* GetTimeout() const { return SNRunTimeout(); }
    // Set while indicated hydrogen is not to be used by the ring parents of this object.
    virtual bool SuppressesIndicatedHydrogen() const { return false; }
    // A substituent object, or a part of a larger named object.
    virtual bool IsSubstituent() const { return false; }
    virtual bool IsSubset() const { return false; }
    // The atoms by which a substituent object is attached.
    virtual const vrSet& GetAttachmentAtoms() const;

    // Makes the object that stands for a substituent (the caller owns it); the base keeps the
    // atoms and number maps only.
    virtual SNParentSubstituent* MakeSubstituent(const vrMolecule& subMolecule, const vrSet& attachmentAtoms,
                                                 const vrSet& parentAttachmentAtoms, std::vector<int> molToSubAtoms,
                                                 std::vector<int> molToSubBonds, std::vector<int> subToMolAtoms,
                                                 std::vector<int> subToMolBonds) const;

    // Makes the object that names one fragment of a bridge of a bridged fused system from the
    // fragment's own molecule (the caller owns it): its attachment atoms in its own numbers, the
    // parent atoms it is bonded to, the fragment-to-parent and parent-to-fragment maps, the
    // fragment's property word and the bridged parent. The base keeps the atoms and maps only.
    virtual SNParentSubstituent* MakeBridge(const vrMolecule& fragment, const vrSet& attachmentAtoms,
                                            const vrSet& parentAttachmentAtoms, const std::vector<int>& subToMolAtoms,
                                            const std::vector<int>& subToMolBonds,
                                            const std::vector<int>& molToSubAtoms,
                                            const std::vector<int>& molToSubBonds, int properties,
                                            const SNParentHydride* bridged) const;

    // The stereo atoms and bonds of the parent with their descriptors, and the atoms and bonds
    // that could carry stereo.
    virtual void GetStereoChemicalInfo(const SNParentHydride& parent, SNStereoAtomMap& stereoAtoms,
                                       SNStereoBondMap& stereoBonds, vrSet& potentialAtoms,
                                       vrSet& potentialBonds) const = 0;

private:
    const vrMolecule* m_molecule;
    mutable std::list<SNParentHydride*> m_siblings;
    mutable vrSet m_bridgedFusedAtoms;
    mutable std::vector<std::pair<vrSet, std::shared_ptr<const SNFusedBlockMatch>>> m_fusedBlocks;
};
