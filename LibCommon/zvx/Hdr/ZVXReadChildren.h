#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class ZVXBond;
class ZVXNode;
class ZVXObject;

// What the binary reader notes of an object's children while each is fresh in memory: the ids
// of the nodes, the ids of the children that come before them in tag order, and the ends of the
// bonds. Connecting the object's bonds then reads these notes instead of visiting every child
// again, which on a large fragment was most of the connection's cost (the children lie all over
// a tree of many megabytes by then).
class ZVXReadChildren {
public:
    struct NodeNote {
        std::int32_t id;
        ZVXNode* node;  // null for an object of the node tag that is not a ZVXNode
    };
    struct BondNote {
        ZVXBond* bond;
        std::int32_t begin;
        std::int32_t end;
    };

    ZVXReadChildren() = default;
    ZVXReadChildren(const ZVXReadChildren&) = delete;
    ZVXReadChildren& operator=(const ZVXReadChildren&) = delete;
    ZVXReadChildren(ZVXReadChildren&&) = default;
    // Keeps the room of large lists for the next notes on the thread.
    ~ZVXReadChildren();

    // Called for each child in the order it is added to the object.
    void Note(ZVXObject& child, std::uint16_t tag);
    // Forgets every note, keeping the lists' room.
    void Clear()
    {
        nodes.clear();
        hidingIDs.clear();
        bonds.clear();
        children = 0;
        bondsAreBonds = true;
    }

    // The notes of the object whose FinishReading runs now on this thread, when they cover its
    // children as they stand; null otherwise (ZVXML, a tree built by hand, a second connection).
    static const ZVXReadChildren* Of(const ZVXObject& object);

    // Offers the notes of object for the span of its FinishReading.
    class Finishing {
    public:
        Finishing(const ZVXObject& object, const ZVXReadChildren& notes);
        Finishing(const Finishing&) = delete;
        Finishing& operator=(const Finishing&) = delete;
        ~Finishing();

    private:
        const ZVXObject* m_previousObject;
        const ZVXReadChildren* m_previousNotes;
    };

    // Nodes with an id other than 0, in the order read.
    std::vector<NodeNote> nodes;
    // Ids of the children whose tags are below the node tag: they come first in tag order, so
    // an id among them hides a node's.
    std::vector<std::int32_t> hidingIDs;
    // Bonds in the order read.
    std::vector<BondNote> bonds;
    // Every child noted; false once a child of the bond tag was not a ZVXBond.
    std::size_t children = 0;
    bool bondsAreBonds = true;
};

// The notes of each level of one read, used again from one child to the next: a leaf then costs
// no notes of its own, and a container's lists keep their room for its next sibling.
class ZVXReadLevels {
public:
    // mayIgnore: the source's MayIgnore, asked once for the read.
    explicit ZVXReadLevels(bool mayIgnore)
        : m_mayIgnore(mayIgnore)
    {
    }

    bool MayIgnore() const { return m_mayIgnore; }

    // The notes for a child read at depth, empty.
    ZVXReadChildren& Fresh(unsigned depth)
    {
        if (depth >= m_levels.size() || !m_levels[depth])
            return Deeper(depth);
        ZVXReadChildren& notes = *m_levels[depth];
        // Most children are leaves, whose notes stay empty.
        if (notes.children != 0 || !notes.bondsAreBonds)
            notes.Clear();
        return notes;
    }

private:
    // The notes of a depth not reached before.
    ZVXReadChildren& Deeper(unsigned depth);

    std::vector<std::unique_ptr<ZVXReadChildren>> m_levels;
    bool m_mayIgnore;
};
