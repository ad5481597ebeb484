#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "ZVXBlockCache.h"
#include "ZVXDatumID.h"
#include "ZVXString.h"
#include "ZVXValueTypes.h"
#include "invalid_zvx_error.h"

class XMLDataSink;
class ZVXDataSource;
class ZVXDataSink;
class ZVXObject;
class ZVXObjectFactory;
class ZVXAttributeTable;
class ZVXReadChildren;
class ZVXReadLevels;

// An attribute kept as the bytes it was read with, and written back unchanged.
class ZVXAttribute {
public:
    // Takes over the buffer, which must come from new[] (or be null for an empty value).
    ZVXAttribute(std::uint16_t tag, std::uint8_t* buffer, std::uint32_t length);
    ZVXAttribute(const ZVXAttribute& other);
    ZVXAttribute& operator=(const ZVXAttribute&) = delete;
    ~ZVXAttribute() = default;

    std::uint16_t GetTag() const { return m_tag; }
    std::uint32_t GetLength() const { return m_length; }
    const std::uint8_t* GetData() const { return m_data.get(); }

    // Nothing for tag 0; otherwise an attribute record.
    void WriteTo(ZVXDataSink& sink) const;
    // ' name="|x|' and the bytes in upper-case hexadecimal, '"' and the end of line.
    void XMLWrite(XMLDataSink& sink) const;

private:
    std::unique_ptr<std::uint8_t[]> m_data;
    std::uint32_t m_length;
    std::uint16_t m_tag;
};

// Raw attributes by tag; owns them.
class ZVXAttributes : public std::map<std::uint16_t, ZVXAttribute*> {
public:
    ZVXAttributes() = default;
    ZVXAttributes(const ZVXAttributes&) = delete;
    ZVXAttributes& operator=(const ZVXAttributes&) = delete;
    virtual ~ZVXAttributes();

    // Takes ownership; replaces (and deletes) an attribute with the same tag.
    void Insert(ZVXAttribute* attribute);
    // Deletes the stored attribute with this attribute's tag; false when there is none.
    bool Remove(const ZVXAttribute* attribute);
    bool Remove(std::uint16_t tag);
    // Ascending by tag.
    void WriteTo(ZVXDataSink& sink) const;
    void XMLWrite(XMLDataSink& sink) const;
};

// Children by object tag, in insertion order within one tag; owns them. One flat array of
// (tag, child) entries sorted by tag: a document's child walks and lookups were a tenth of a
// read and a quarter of a write over a tree of entries, each a block of its own. A child is
// added at the end whatever its tag, and the first look after a child came out of tag order
// sorts the array once, so that builders and readers that alternate tags (a node, a bond, a
// node) cannot make every addition move the children after it. That look changes the array:
// a tree is not read from two threads at once before it was looked at once.
class ZVXObjectsByTag {
public:
    using value_type = std::pair<std::uint16_t, ZVXObject*>;
    using const_iterator = std::vector<value_type>::const_iterator;
    using iterator = const_iterator;
    using const_reverse_iterator = std::vector<value_type>::const_reverse_iterator;
    using size_type = std::size_t;

    ZVXObjectsByTag() = default;
    ZVXObjectsByTag(const ZVXObjectsByTag&) = delete;
    ZVXObjectsByTag& operator=(const ZVXObjectsByTag&) = delete;
    ~ZVXObjectsByTag();

    const_iterator begin() const { return Ordered().begin(); }
    const_iterator end() const { return Ordered().end(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const_reverse_iterator rbegin() const { return Ordered().rbegin(); }
    const_reverse_iterator rend() const { return Ordered().rend(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    const_iterator lower_bound(std::uint16_t tag) const;
    const_iterator upper_bound(std::uint16_t tag) const;
    std::pair<const_iterator, const_iterator> equal_range(std::uint16_t tag) const;
    // The first child of the tag, or end().
    const_iterator find(std::uint16_t tag) const;
    std::size_t count(std::uint16_t tag) const;

    void WriteTo(ZVXDataSink& sink) const;
    void XMLWrite(XMLDataSink& sink) const;

private:
    friend class ZVXObject;

    void Append(ZVXObject* child, std::uint16_t tag)
    {
        if (!m_entries.empty() && tag < m_entries.back().first)
            m_sorted = false;
        // Room for eight at the first: an object with children mostly has many (a fragment's
        // atoms and bonds), and growing from one made three blocks more for each.
        if (m_entries.capacity() == 0)
            m_entries.reserve(8);
        m_entries.emplace_back(tag, child);
    }
    const std::vector<value_type>& Ordered() const
    {
        if (!m_sorted)
            Sort();
        return m_entries;
    }
    void Sort() const;

    mutable std::vector<value_type> m_entries;
    mutable bool m_sorted = true;
};

// Direct children by id; does not own them.
using ZVXObjectsByID = std::map<std::int32_t, ZVXObject*>;

// The children of one tag, as ContainedObjects returns them.
class ZVXObjectsRange {
public:
    using iterator = ZVXObjectsByTag::const_iterator;

    ZVXObjectsRange(iterator first, iterator last)
        : m_begin(first)
        , m_end(last)
    {
    }

    iterator begin() const { return m_begin; }
    iterator end() const { return m_end; }
    bool empty() const { return m_begin == m_end; }
    std::size_t size() const;

private:
    iterator m_begin;
    iterator m_end;
};

// A node of the exchange-document tree: an object tag (answered by the class), an id, raw
// attributes and children. The tree owns every object and attribute in it; parent pointers and
// the id index never own.
class ZVXObject {
public:
    // Deepest nesting of object records a reader accepts.
    static constexpr unsigned kMaxReadDepth = 512;
    // The refusal of a read that would make more objects than limit.
    [[noreturn]] static void ThrowTooManyObjects(std::size_t limit);

    static const ZVXObjectsByTag kEmptyContents;
    static const ZVXObjectsByID kEmptyContentsByID;

    // The tag is answered by GetTag; the constructor only takes it for symmetry with creators.
    ZVXObject(std::uint16_t tag, std::int32_t id);
    // Deep copy of the id, children and raw attributes; no parent, no id index.
    ZVXObject(const ZVXObject& other);
    ZVXObject& operator=(const ZVXObject&) = delete;
    virtual ~ZVXObject();

    // Objects of every class below come from the tree's block cache (see ZVXBlockCache.h).
    static void* operator new(std::size_t size) { return zvx_cache::Allocate(size); }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void* block, std::size_t size) noexcept { zvx_cache::Release(block, size); }

    // Reading and writing, overridden by the object classes. StoreAttribute gets a source that
    // holds exactly the attribute's value; classes handle their own tags and pass the others
    // to their base class, down to this default that keeps them raw.
    virtual void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length);
    // Overrides call their base class's first, so raw attributes precede known ones.
    virtual void WriteAttributesTo(ZVXDataSink& sink) const;
    // After the object's content was read, before it is added to its parent.
    virtual void FinishReading();
    virtual std::string XMLObjectName() const = 0;
    // ZVXML writing: the base writes the raw attributes; overrides call their base class first.
    virtual void XMLWriteAttributes(XMLDataSink& sink) const;
    // True gives the element content even without children (false in the base).
    virtual bool XMLNeedToWriteContent() const;
    // Content before the children, and after them (nothing in the base).
    virtual void XMLWriteContent(XMLDataSink& sink) const;
    virtual void XMLWriteContentDone(XMLDataSink& sink) const;

    // A deep copy (see the copy constructor); ZVXClone gives it with the object's own type.
    virtual std::unique_ptr<ZVXObject> Clone() const = 0;
    virtual bool IsValid() const;
    virtual std::uint16_t GetTag() const = 0;
    virtual void AppendText(const ZVXString& text);
    // Union of the children's bounds (top and left the minimum, bottom and right the maximum),
    // or nothing when no child has bounds. Drawable classes add their own extent.
    virtual std::optional<ZVXRectangle> BoundsIncludingChildren() const;
    // The attribute tables of the class and its base classes, base first (none in the base), so
    // that tests can exercise every described attribute.
    virtual std::vector<const ZVXAttributeTable*> AttributeTables() const;
    // ZVXML reading: an attribute by tag with its value text. The base keeps it raw: a value
    // beginning with "|x|" gives the bytes of the hexadecimal digits after it, any other value
    // its own (UTF-8) bytes.
    virtual void XMLStoreAttribute(std::uint16_t tag, const std::string& value);
    // Character data inside the object's element, in pieces; ignored in the base.
    virtual void XMLStoreCharacterData(const std::string& text);

    std::int32_t GetID() const { return m_id; }
    void SetID(std::int32_t id) { m_id = id; }
    ZVXObject* GetParent() const { return m_parent; }
    bool HasChildren() const { return m_children && !m_children->empty(); }
    // All children in tag order (kEmptyContents when there are none).
    const ZVXObjectsByTag& Children() const { return m_children ? *m_children : kEmptyContents; }
    // Null when the object has no raw attribute.
    const ZVXAttributes* RawAttributes() const { return m_attributes.get(); }

    // Tree edits. AddChild takes the child over (null adds nothing) and returns it for further
    // building; DetachChild hands a child back to the caller, DeleteChild destroys it. A pointer
    // that is not a child of this object is left alone (and detaches as null).
    template <class T>
    T* AddChild(std::unique_ptr<T> child)
    {
        T* added = child.get();
        AdoptChild(std::unique_ptr<ZVXObject>(std::move(child)));
        return added;
    }
    std::unique_ptr<ZVXObject> DetachChild(ZVXObject* child);
    // Every child handed back at once, in the order of Children().
    std::vector<std::unique_ptr<ZVXObject>> DetachChildren();
    void DeleteChild(ZVXObject* child);
    void TransferChildTo(ZVXObject* child, ZVXObject* newParent);
    void TransferChildrenTo(ZVXObject* newParent);

    // Lookups among the direct children (the object itself never matches).
    void GenerateContentsByID() const;
    ZVXObject* FindByID(std::int32_t id) const;
    ZVXObject* FindByIDRecursive(std::int32_t id) const;
    ZVXObjectsRange ContainedObjects(ZVXDatumID tag) const;

    // Raw attributes.
    ZVXAttribute* GetAttribute(ZVXDatumID tag) const;
    void AddAttribute(ZVXAttribute* attribute);
    void AddAttribute(std::uint16_t tag, std::uint8_t* buffer, std::uint32_t length);
    bool RemoveAttribute(ZVXDatumID tag);

    // Binary form. ReadFrom reads the content after the object's tag and id up to its end
    // marker; WriteTo writes the whole record.
    void ReadFrom(ZVXDataSource& source, const ZVXObjectFactory& factory);
    void ReadOneAttribute(ZVXDataSource& source, std::uint16_t tag);
    void WriteTo(ZVXDataSink& sink) const;
    // The object's ZVXML element with everything below it: "<" and the element name, the id
    // and the attributes each on a line of its own, then "/>", or ">", the content, the
    // children, the closing content and the end tag.
    void XMLWrite(XMLDataSink& sink) const;
    // Skips an object record whose tag was read (id, content, end marker).
    static void SkipFrom(ZVXDataSource& source);
    static void SkipOneAttribute(ZVXDataSource& source, std::uint16_t tag);

private:
    friend class ZVXObjectFactory;

    void AdoptChild(std::unique_ptr<ZVXObject> child);
    // The same for a child whose GetTag() is known to be tag.
    void AdoptChild(std::unique_ptr<ZVXObject> child, std::uint16_t tag);
    // Notes each child read in notes, when given.
    void ReadContent(ZVXDataSource& source, const ZVXObjectFactory& factory, unsigned depth, ZVXReadChildren* notes,
                     ZVXReadLevels& levels);
    void ReadAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint16_t ownTag);
    // An attribute whose value the source does not hold in memory.
    void ReadCopiedAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length, std::uint16_t ownTag);
    // idTaken: the object's id was read already.
    static void SkipObject(ZVXDataSource& source, unsigned depth, bool idTaken = false);
    static std::uint32_t ReadAttributeLength(ZVXDataSource& source);
    static std::uint32_t ReadLongAttributeLength(ZVXDataSource& source);

    std::unique_ptr<ZVXObjectsByTag> m_children;
    mutable std::unique_ptr<ZVXObjectsByID> m_childrenByID;
    std::unique_ptr<ZVXAttributes> m_attributes;
    ZVXObject* m_parent = nullptr;
    // Last, so that a derived class's first field of four bytes fills the padding after it.
    std::int32_t m_id;
};

// dynamic_cast<T*>(object), answered without the run-time search when the object is of class T
// itself (the usual case for nodes, bonds and fragments; the search took a tenth of reading a
// tree into a molecule).
template <class T, class From>
T* ZVXCast(From* object)
{
    if (object && typeid(*object) == typeid(std::remove_const_t<T>))
        return static_cast<T*>(object);
    return dynamic_cast<T*>(object);
}

// A deep copy of the object with its own type.
template <class T>
std::unique_ptr<T> ZVXClone(const T& object)
{
    return std::unique_ptr<T>(static_cast<T*>(object.Clone().release()));
}

// Walks the objects below a start object, looking through pages, groups and fragments: with
// wanted tag 0 it yields every object that is not one of those containers; otherwise the
// objects of that tag (whose contents are then not searched). The tree must not change while
// it runs.
class ZvxGetChildrenIgnoringGroups {
public:
    explicit ZvxGetChildrenIgnoringGroups(const ZVXObject* start, std::uint16_t wantedTag = 0);

    // The next match, or null at the end.
    ZVXObject* NextChild();

private:
    void Position();

    void Push(const ZVXObject* object);
    const ZVXObject* Pop();

    const ZVXObject* m_start;
    const ZVXObject* m_container = nullptr;
    std::uint16_t m_wantedTag;
    // The containers still to walk: the first few in place (a walk rarely has more), the
    // rest above them in the list.
    static constexpr int kInlineStack = 4;
    const ZVXObject* m_inlineStack[kInlineStack];
    int m_inlineCount = 0;
    std::vector<const ZVXObject*> m_stack;
    ZVXObjectsByTag::const_iterator m_position;
    ZVXObjectsByTag::const_iterator m_end;  // the end of the children still to look at
};
