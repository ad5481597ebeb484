#pragma once
// ZvxToVr: one conversion of an exchange document into a core molecule or reaction. Made for one
// call of ZvxToVrMolecule and discarded afterwards; it owns its result until the entry point
// takes it. Messages that do not stop the reading go to a list of texts; problems that do are
// thrown (vrZvxConversionError, or whatever the core throws).

#include "ZvxToVrMolecule.h"

#include "ZVXTreeUtilities.h"
#include "qkTimer.h"
#include "vrPoint3D.h"
#include "vrSet.h"
#include "vrStatistics.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class vrMolecule;
class vrMoleculeOrReaction;
class vrMoleculeProperty;
class vrReaction;
class vrRGroupTable;
class vrSuperatom;
class ZVXBracketedGroup;
class ZVXDocument;
class ZVXFragment;
class ZVXGraphicObject;
class ZVXNode;
class ZVXObject;
class ZVXPage;
class ZVXReactionStep;

// A problem that makes the document unreadable.
class vrZvxConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Work that one reading (a page, one reaction component, one R-group member) leaves until all
// its atoms exist.
struct ZvxToVrFragPostProcessing {
    // Outer node (nickname or fragment node replaced by its inner fragment) -> the inner nodes
    // at its connection points, in the order met.
    ZVXInteriorNodeMap interiorConnections;
    // Stereo marker symbols of the object read; all false when more than one kind is present.
    bool absolute = false;
    bool racemic = false;
    bool relative = false;
    std::map<int, const ZVXNode*> multiAttachments;
    vrSet asDrawn;
    vrSet hDots;
    vrSet hDashes;
    std::map<int, int> hydrogenCounts;
    std::vector<std::pair<int, const ZVXNode*>> substituentRestrictions;
    std::vector<std::pair<int, std::vector<std::int32_t>>> tetrahedralOrderings;
    std::vector<std::pair<int, std::vector<std::int32_t>>> doubleBondOrderings;
};

// Exchange object id -> what the object became, in one flat open-addressed table: a tree node
// per atom and bond cost a tenth of reading them. Iteration follows no order of ids; inserting
// may move the entries.
template <class Value>
class ZvxIdTable {
    struct Slot {
        std::pair<long, Value> entry;
        bool used = false;
    };

public:
    template <class SlotT, class EntryT>
    class Iterator {
    public:
        Iterator(SlotT* at, SlotT* end)
            : m_at(at)
            , m_end(end)
        {
            Skip();
        }
        EntryT& operator*() const { return m_at->entry; }
        EntryT* operator->() const { return &m_at->entry; }
        Iterator& operator++()
        {
            ++m_at;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_at == other.m_at; }
        bool operator!=(const Iterator& other) const { return m_at != other.m_at; }

    private:
        void Skip()
        {
            while (m_at != m_end && !m_at->used)
                ++m_at;
        }
        SlotT* m_at;
        SlotT* m_end;
    };
    using iterator = Iterator<Slot, std::pair<long, Value>>;
    using const_iterator = Iterator<const Slot, const std::pair<long, Value>>;

    iterator begin() { return iterator(m_slots.data(), m_slots.data() + m_slots.size()); }
    iterator end() { return iterator(m_slots.data() + m_slots.size(), m_slots.data() + m_slots.size()); }
    const_iterator begin() const { return const_iterator(m_slots.data(), m_slots.data() + m_slots.size()); }
    const_iterator end() const
    {
        return const_iterator(m_slots.data() + m_slots.size(), m_slots.data() + m_slots.size());
    }
    bool empty() const { return m_count == 0; }
    std::size_t size() const { return m_count; }
    void clear()
    {
        m_slots.clear();
        m_count = 0;
    }

    iterator find(long id)
    {
        if (m_slots.empty())
            return end();
        Slot& slot = m_slots[Locate(id)];
        return slot.used ? iterator(&slot, m_slots.data() + m_slots.size()) : end();
    }
    const_iterator find(long id) const
    {
        if (m_slots.empty())
            return end();
        const Slot& slot = m_slots[Locate(id)];
        return slot.used ? const_iterator(&slot, m_slots.data() + m_slots.size()) : end();
    }
    // The entry of the id, made with a default value when there is none.
    Value& operator[](long id)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        Slot& slot = m_slots[Locate(id)];
        if (!slot.used) {
            slot.used = true;
            slot.entry = {id, Value{}};
            ++m_count;
        }
        return slot.entry.second;
    }

private:
    // The id's slot, or the free slot where it would go.
    std::size_t Locate(long id) const
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t at = static_cast<std::size_t>(static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ull >> 32) & mask;
        while (m_slots[at].used && m_slots[at].entry.first != id)
            at = (at + 1) & mask;
        return at;
    }
    void Grow()
    {
        std::vector<Slot> old(std::max<std::size_t>(64, m_slots.size() * 2));
        old.swap(m_slots);
        for (Slot& slot : old)
            if (slot.used)
                m_slots[Locate(slot.entry.first)] = std::move(slot);
    }

    std::vector<Slot> m_slots;  // a power of two, at most half used
    std::size_t m_count = 0;
};

class ZvxToVr {
public:
    enum ParseSeverity { kNote = 0, kError = 1, kFatal = 2 };
    // Deepest nesting of fragments inside nodes that is read.
    static constexpr int kMaxNesting = 32;
    static constexpr std::int32_t kDefaultBondLength = 1966080;  // 30 points
    static constexpr double kCoreBondLength = 1.523;

    using AtomIdMap = ZvxIdTable<vrComponentAtom>;
    using BondIdMap = ZvxIdTable<vrComponentBond>;
    // The caller's output maps as read, in the order of insertion: most callers ask for none,
    // and a node per entry made them a tenth of the reading's allocations. Handed over as
    // multimaps, inserted in this order, so equal ids keep their order.
    using OutAtomList = std::vector<std::pair<long, vrComponentAtom>>;
    using OutBondList = std::vector<std::pair<long, vrComponentBond>>;

    ZvxToVr(const ZVXDocument* document, unsigned options);
    ZvxToVr(const ZvxToVr&) = delete;
    ZvxToVr& operator=(const ZvxToVr&) = delete;
    ~ZvxToVr();

    // One conversion into the result; the out-arguments may be null.
    void Execute(vrZvxAtomMap* atomsOut, vrZvxBondMap* bondsOut, std::vector<std::string>* messages);
    // Hands the result to the caller.
    vrMoleculeOrReaction* TakeResult();
    const vrMoleculeOrReaction* GetResult() const { return m_result; }
    unsigned GetOptions() const { return m_options; }

    // ---- The page ----
    void XtoC_ReadPage(const ZVXPage* page);
    void XtoC_MaybeCleanMolecule(vrMolecule* mol);
    bool XtoC_MaybeRenumberMolecule(vrMolecule* mol);
    void XtoC_Abandon();
    // Asks whether a structure with an untranslatable feature is accepted; a rejection throws.
    void XtoC_UnsupportedFeature(const std::string& feature, ParseSeverity severity);
    // The text goes to the messages; fatal problems, and errors in strict mode, throw.
    void XtoC_ParseError(const std::string& text, ParseSeverity severity);

    // ---- Fragments, nodes and bonds ----
    void XtoC_ReadFragment(const ZVXObject* object, vrMolecule* mol, AtomIdMap& atomIds, BondIdMap& bondIds,
                           ZvxToVrFragPostProcessing& post, std::vector<int>* externalPoints, const ZVXNode* container,
                           vrReaction* rxn, int depth = 0);
    void XtoC_WholeMoleculeProcessing(vrMolecule* mol, AtomIdMap& atomIds, BondIdMap& bondIds,
                                      ZvxToVrFragPostProcessing& post);
    void XtoC_LoadFragment(vrRGroupTable& table, int rgroup, const ZVXObject* fragment, vrMolecule* mol,
                           const ZVXNode* node, int atom, bool clean);
    std::unique_ptr<vrSuperatom> XtoC_BuildSuperatom(const ZVXObject* fragment, vrMolecule* outer, vrMolecule* inner,
                                                     const ZVXNode* node, const AtomIdMap& innerAtomIds, int atom,
                                                     const std::vector<int>& externalPoints);
    bool XtoC_NoteFragmentAtom(const ZVXGraphicObject* object, const vrMolecule* mol, int atom);
    vrPoint3D ZvxToVr_Coordinates(const ZVXGraphicObject* object, const ZVXGraphicObject* fallback) const;
    static int XtoC_ElementType(int element);

    // ---- Reactions, 3-D geometry, constraints, named alternative groups ----
    vrReaction* XtoC_RxnFromZvxInfo(const std::vector<const ZVXReactionStep*>& steps, const ZVXPage* page);
    vrMolecule* XtoC_RxnFromZvxInfo_OneComponent(long id, vrReaction* rxn);
    void XtoC_ReadGeom3d(const ZVXPage* page);
    void XtoC_ReadConstraints(const ZVXPage* page);
    void XtoC_ReadNamedAlternativeGroups(const ZVXPage* page, vrMoleculeOrReaction* result);

    // ---- Brackets ----
    using PropertiesPerMolecule = std::map<vrMolecule*, std::vector<vrMoleculeProperty*>>;
    void XtoC_ProcessBracket(const ZVXPage* page, const ZVXBracketedGroup* group, const vrSet& unused,
                             PropertiesPerMolecule* nestedOut, int depth = 0);

    const AtomIdMap& GetAtomIdMap() const { return m_atomIds; }
    const BondIdMap& GetBondIdMap() const { return m_bondIds; }

private:
    // One molecule read from everything the object holds, for reactions.
    void ReadComponentInto(const ZVXObject* object, vrMolecule* mol, vrReaction* rxn);
    // The atom (molecule and index) of an id, or the null component atom.
    vrComponentAtom LookUpAtomById(long id) const;
    vrComponentBond LookUpBondById(long id) const;
    void ClearForNewMolecule();
    // The outermost graphic object that is no group or fragment on the way from the object to
    // the root, or null.
    static const ZVXObject* OutermostOwner(const ZVXObject* object);

    const ZVXDocument* m_document;
    vrMoleculeOrReaction* m_result = nullptr;
    std::vector<std::string> m_ownMessages;
    std::vector<std::string>* m_messages;
    AtomIdMap m_atomIds;
    BondIdMap m_bondIds;
    std::map<std::pair<int, int>, AtomIdMap> m_memberAtomIds;
    OutAtomList m_outAtoms;
    OutBondList m_outBonds;
    unsigned m_options;
    bool m_colorMarking;
    std::int32_t m_bondLength = kDefaultBondLength;
    std::map<long, std::vector<const ZVXNode*>> m_altGroupRefs;
    std::map<const vrMolecule*, vrSet> m_positionless;
    std::map<const vrMolecule*, vrSet> m_interiorAtoms;
    std::map<const vrMolecule*, vrSet> m_interiorBonds;
    // The last parent whose owner was looked up, and that owner: the nodes of one fragment
    // share it (the tree stays as it is while it is read).
    const ZVXObject* m_ownerParent = nullptr;
    const ZVXObject* m_ownerOfParent = nullptr;
    qkTimeout m_timeout;
};
