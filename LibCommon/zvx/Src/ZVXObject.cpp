#include "ZVXObject.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXMLNames.h"
#include "ZVXObjectFactory.h"
#include "ZVXReadChildren.h"
#include "ZVXTextEOL.h"

namespace {
const char kFormatError[] = "ZVX data format error";
const char kNestedTooDeeply[] = "ZVX objects nested too deeply";
// Largest value length an attribute record may declare.
constexpr std::uint32_t kMaxAttributeLength = 0x10000000;
}  // namespace

// ---- ZVXAttribute ----

ZVXAttribute::ZVXAttribute(std::uint16_t tag, std::uint8_t* buffer, std::uint32_t length)
    : m_data(buffer)
    , m_length(buffer ? length : 0)
    , m_tag(tag)
{
}

ZVXAttribute::ZVXAttribute(const ZVXAttribute& other)
    : m_length(other.m_length)
    , m_tag(other.m_tag)
{
    if (other.m_data) {
        m_data.reset(new std::uint8_t[m_length]);
        std::copy_n(other.m_data.get(), m_length, m_data.get());
    }
}

void ZVXAttribute::WriteTo(ZVXDataSink& sink) const
{
    if (m_tag == 0)
        return;
    sink.PutAttribute(m_tag, m_data.get(), m_length);
}

void ZVXAttribute::XMLWrite(XMLDataSink& sink) const
{
    ZVXMLPutAttributeStart(sink, m_tag);
    XMLPutBytes(sink, m_data.get(), m_length);
    ZVXMLPutAttributeEnd(sink);
}

// ---- ZVXAttributes ----

ZVXAttributes::~ZVXAttributes()
{
    for (auto& entry : *this)
        delete entry.second;
}

void ZVXAttributes::Insert(ZVXAttribute* attribute)
{
    std::unique_ptr<ZVXAttribute> owned(attribute);
    if (!owned)
        return;
    auto [it, inserted] = emplace(owned->GetTag(), owned.get());
    if (!inserted) {
        delete it->second;
        it->second = owned.get();
    }
    owned.release();
}

bool ZVXAttributes::Remove(const ZVXAttribute* attribute)
{
    return attribute != nullptr && Remove(attribute->GetTag());
}

bool ZVXAttributes::Remove(std::uint16_t tag)
{
    auto it = find(tag);
    if (it == end())
        return false;
    delete it->second;
    erase(it);
    return true;
}

void ZVXAttributes::WriteTo(ZVXDataSink& sink) const
{
    for (const auto& entry : *this)
        entry.second->WriteTo(sink);
}

void ZVXAttributes::XMLWrite(XMLDataSink& sink) const
{
    for (const auto& entry : *this) {
        // In ZVXML these names are the fields of a label or caption style, which an object with
        // settings writes itself; a stray binary attribute of that tag would give the element a
        // second attribute of the same name (not well-formed) or be read as a style field. It
        // has no meaning in the binary form, so the binary writer alone keeps it.
        if (entry.first >= kZVXProp_LabelStyleFont && entry.first <= kZVXProp_CaptionStyleColor)
            continue;
        entry.second->XMLWrite(sink);
    }
}

// ---- ZVXObjectsByTag, ZVXObjectsRange ----

ZVXObjectsByTag::~ZVXObjectsByTag()
{
    for (auto& entry : m_entries)
        delete entry.second;
}

namespace {
struct TagOrder {
    bool operator()(const ZVXObjectsByTag::value_type& entry, std::uint16_t tag) const { return entry.first < tag; }
    bool operator()(std::uint16_t tag, const ZVXObjectsByTag::value_type& entry) const { return tag < entry.first; }
};
}  // namespace

ZVXObjectsByTag::const_iterator ZVXObjectsByTag::lower_bound(std::uint16_t tag) const
{
    return std::lower_bound(begin(), end(), tag, TagOrder{});
}

ZVXObjectsByTag::const_iterator ZVXObjectsByTag::upper_bound(std::uint16_t tag) const
{
    return std::upper_bound(begin(), end(), tag, TagOrder{});
}

std::pair<ZVXObjectsByTag::const_iterator, ZVXObjectsByTag::const_iterator>
ZVXObjectsByTag::equal_range(std::uint16_t tag) const
{
    return std::equal_range(begin(), end(), tag, TagOrder{});
}

ZVXObjectsByTag::const_iterator ZVXObjectsByTag::find(std::uint16_t tag) const
{
    const auto it = lower_bound(tag);
    return it != end() && it->first == tag ? it : end();
}

std::size_t ZVXObjectsByTag::count(std::uint16_t tag) const
{
    const auto [first, last] = equal_range(tag);
    return static_cast<std::size_t>(last - first);
}

void ZVXObjectsByTag::Sort() const
{
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const value_type& a, const value_type& b) { return a.first < b.first; });
    m_sorted = true;
}

void ZVXObjectsByTag::WriteTo(ZVXDataSink& sink) const
{
    for (const auto& entry : Ordered())
        entry.second->WriteTo(sink);
}

void ZVXObjectsByTag::XMLWrite(XMLDataSink& sink) const
{
    for (const auto& entry : Ordered())
        entry.second->XMLWrite(sink);
}

std::size_t ZVXObjectsRange::size() const { return static_cast<std::size_t>(std::distance(m_begin, m_end)); }

// ---- ZVXObject ----

const ZVXObjectsByTag ZVXObject::kEmptyContents;
const ZVXObjectsByID ZVXObject::kEmptyContentsByID;

ZVXObject::ZVXObject(std::uint16_t, std::int32_t id)
    : m_id(id)
{
}

ZVXObject::ZVXObject(const ZVXObject& other)
    : m_id(other.m_id)
{
    for (const auto& entry : other.Children())
        AddChild(entry.second->Clone());
    if (other.m_attributes)
        for (const auto& entry : *other.m_attributes)
            AddAttribute(new ZVXAttribute(*entry.second));
}

ZVXObject::~ZVXObject() = default;

void ZVXObject::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    std::unique_ptr<std::uint8_t[]> bytes;
    if (length != 0) {
        bytes.reset(new std::uint8_t[length]);
        source.GetBytes(bytes.get(), length);
    }
    std::unique_ptr<ZVXAttribute> attribute(new ZVXAttribute(tag, bytes.get(), length));
    bytes.release();
    AddAttribute(attribute.release());
}

void ZVXObject::WriteAttributesTo(ZVXDataSink& sink) const
{
    if (m_attributes)
        m_attributes->WriteTo(sink);
}

void ZVXObject::FinishReading() { }

void ZVXObject::XMLWriteAttributes(XMLDataSink& sink) const
{
    if (m_attributes)
        m_attributes->XMLWrite(sink);
}

bool ZVXObject::XMLNeedToWriteContent() const { return false; }

void ZVXObject::XMLWriteContent(XMLDataSink&) const { }

void ZVXObject::XMLWriteContentDone(XMLDataSink&) const { }

void ZVXObject::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    std::vector<std::uint8_t> bytes;
    if (value.compare(0, 3, "|x|") == 0)
        bytes = HexToBinary(std::string_view(value).substr(3));
    else
        bytes.assign(value.begin(), value.end());
    std::unique_ptr<std::uint8_t[]> buffer;
    if (!bytes.empty()) {
        buffer.reset(new std::uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), buffer.get());
    }
    std::unique_ptr<ZVXAttribute> attribute(
        new ZVXAttribute(tag, buffer.get(), static_cast<std::uint32_t>(bytes.size())));
    buffer.release();
    AddAttribute(attribute.release());
}

void ZVXObject::XMLStoreCharacterData(const std::string&) { }

void ZVXObject::XMLWrite(XMLDataSink& sink) const
{
    const std::string name = XMLObjectName();
    const std::string& eol = sink.EOL();
    sink << '<' << name << eol;
    if (m_id != 0)
        sink << " id=\"" << static_cast<long long>(m_id) << '"' << eol;
    XMLWriteAttributes(sink);
    if (!XMLNeedToWriteContent() && !HasChildren()) {
        sink << "/>";
        return;
    }
    sink << '>';
    XMLWriteContent(sink);
    if (m_children)
        m_children->XMLWrite(sink);
    XMLWriteContentDone(sink);
    sink << "</" << name << '>';
}

bool ZVXObject::IsValid() const { return true; }

void ZVXObject::AppendText(const ZVXString&) { }

std::optional<ZVXRectangle> ZVXObject::BoundsIncludingChildren() const
{
    std::optional<ZVXRectangle> bounds;
    for (const auto& entry : Children()) {
        const std::optional<ZVXRectangle> child = entry.second->BoundsIncludingChildren();
        if (!child)
            continue;
        if (!bounds) {
            bounds = child;
            continue;
        }
        bounds->top = std::min(bounds->top, child->top);
        bounds->left = std::min(bounds->left, child->left);
        bounds->bottom = std::max(bounds->bottom, child->bottom);
        bounds->right = std::max(bounds->right, child->right);
    }
    return bounds;
}

void ZVXObject::AdoptChild(std::unique_ptr<ZVXObject> child)
{
    if (!child)
        return;
    const std::uint16_t tag = child->GetTag();
    AdoptChild(std::move(child), tag);
}

void ZVXObject::AdoptChild(std::unique_ptr<ZVXObject> child, std::uint16_t tag)
{
    if (!m_children)
        m_children = std::make_unique<ZVXObjectsByTag>();
    ZVXObject* added = child.get();
    m_children->Append(added, tag);
    child.release();
    added->m_parent = this;
    if (m_childrenByID && added->m_id != 0)
        m_childrenByID->emplace(added->m_id, added);  // an earlier child with the id stays
}

std::unique_ptr<ZVXObject> ZVXObject::DetachChild(ZVXObject* child)
{
    if (child == nullptr || child->m_parent != this || !m_children)
        return nullptr;
    auto& entries = m_children->m_entries;
    const auto [first, last] = m_children->equal_range(child->GetTag());
    // The last children are the usual ones to go (a tree emptied from its end), so look from there.
    auto it = std::find_if(std::make_reverse_iterator(last), std::make_reverse_iterator(first),
                           [child](const auto& entry) { return entry.second == child; });
    if (it == std::make_reverse_iterator(first))
        return nullptr;
    entries.erase(std::prev(it.base()));
    if (m_childrenByID && child->m_id != 0) {
        // Only this child's own entry goes; another child with the same id takes its place.
        auto entry = m_childrenByID->find(child->m_id);
        if (entry != m_childrenByID->end() && entry->second == child) {
            m_childrenByID->erase(entry);
            for (const auto& other : Children()) {
                if (other.second->m_id == child->m_id) {
                    m_childrenByID->emplace(child->m_id, other.second);
                    break;
                }
            }
        }
    }
    child->m_parent = nullptr;
    return std::unique_ptr<ZVXObject>(child);
}

void ZVXObject::DeleteChild(ZVXObject* child) { DetachChild(child); }

void ZVXObject::TransferChildTo(ZVXObject* child, ZVXObject* newParent)
{
    if (auto detached = DetachChild(child))
        newParent->AddChild(std::move(detached));
}

std::vector<std::unique_ptr<ZVXObject>> ZVXObject::DetachChildren()
{
    std::vector<std::unique_ptr<ZVXObject>> detached;
    if (!m_children)
        return detached;
    // All at once: taking them one by one from the front would move the rest each time.
    m_children->Ordered();
    std::vector<ZVXObjectsByTag::value_type> entries;
    entries.swap(m_children->m_entries);
    m_childrenByID.reset();
    detached.reserve(entries.size());
    for (const auto& entry : entries) {
        entry.second->m_parent = nullptr;
        detached.emplace_back(entry.second);
    }
    return detached;
}

void ZVXObject::TransferChildrenTo(ZVXObject* newParent)
{
    for (std::unique_ptr<ZVXObject>& child : DetachChildren())
        newParent->AddChild(std::move(child));
}

void ZVXObject::GenerateContentsByID() const
{
    if (m_childrenByID || !m_children)
        return;
    m_childrenByID = std::make_unique<ZVXObjectsByID>();
    for (const auto& entry : *m_children)
        if (entry.second->m_id != 0)
            m_childrenByID->emplace(entry.second->m_id, entry.second);
}

ZVXObject* ZVXObject::FindByID(std::int32_t id) const
{
    GenerateContentsByID();
    if (!m_childrenByID)
        return nullptr;
    auto it = m_childrenByID->find(id);
    return it == m_childrenByID->end() ? nullptr : it->second;
}

ZVXObject* ZVXObject::FindByIDRecursive(std::int32_t id) const
{
    if (ZVXObject* found = FindByID(id))
        return found;
    for (const auto& entry : Children())
        if (ZVXObject* found = entry.second->FindByIDRecursive(id))
            return found;
    return nullptr;
}

ZVXObjectsRange ZVXObject::ContainedObjects(ZVXDatumID tag) const
{
    auto [first, last] = Children().equal_range(tag);
    return ZVXObjectsRange(first, last);
}

ZVXAttribute* ZVXObject::GetAttribute(ZVXDatumID tag) const
{
    if (!m_attributes)
        return nullptr;
    auto it = m_attributes->find(tag);
    return it == m_attributes->end() ? nullptr : it->second;
}

void ZVXObject::AddAttribute(ZVXAttribute* attribute)
{
    std::unique_ptr<ZVXAttribute> owned(attribute);
    if (!owned)
        return;
    if (!m_attributes)
        m_attributes = std::make_unique<ZVXAttributes>();
    m_attributes->Insert(owned.release());
}

void ZVXObject::AddAttribute(std::uint16_t tag, std::uint8_t* buffer, std::uint32_t length)
{
    std::unique_ptr<std::uint8_t[]> owned(buffer);
    std::unique_ptr<ZVXAttribute> attribute(new ZVXAttribute(tag, owned.get(), length));
    owned.release();
    AddAttribute(attribute.release());
}

bool ZVXObject::RemoveAttribute(ZVXDatumID tag)
{
    return m_attributes && m_attributes->Remove(static_cast<std::uint16_t>(tag));
}

// ---- binary reading and writing ----

// Inline: every attribute record starts with its length, nearly always the two-byte form.
inline std::uint32_t ZVXObject::ReadAttributeLength(ZVXDataSource& source)
{
    const std::uint32_t length = source.GetUINT16();
    return length == 0xFFFF ? ReadLongAttributeLength(source) : length;
}

std::uint32_t ZVXObject::ReadLongAttributeLength(ZVXDataSource& source)
{
    const std::uint32_t length = source.GetUINT32();
    if (length > kMaxAttributeLength)
        throw std::runtime_error(kFormatError);
    return length;
}

void ZVXObject::ReadFrom(ZVXDataSource& source, const ZVXObjectFactory& factory)
{
    ZVXReadLevels levels(source.MayIgnore());
    ReadContent(source, factory, 1, nullptr, levels);
}

void ZVXObject::ThrowTooManyObjects(std::size_t limit)
{
    throw std::runtime_error("The document is too large: it holds more than " + std::to_string(limit) + " objects.");
}

void ZVXObject::ReadContent(ZVXDataSource& source, const ZVXObjectFactory& factory, unsigned depth,
                            ZVXReadChildren* notes, ZVXReadLevels& levels)
{
    if (depth > kMaxReadDepth)
        throw std::runtime_error(kNestedTooDeeply);
    // Asked once: every attribute's error names it.
    const std::uint16_t ownTag = GetTag();
    ZVXAttributeSource valueSource(nullptr, 0, source.IsBigEndian(), m_id, ownTag, 0);
    const bool mayIgnore = levels.MayIgnore();
    for (;;) {
        const std::uint16_t tag = source.GetTag();
        if (tag == 0)
            return;
        if (ZVXIsObjectTag(tag)) {
            // The id first, for the same reason as an attribute's value below.
            const auto id = static_cast<std::int32_t>(source.GetUINT32());
            if (mayIgnore && source.IgnoreObject(tag, this)) {
                SkipObject(source, depth + 1, true);
                continue;
            }
            source.CountObject();
            std::unique_ptr<ZVXObject> child = factory.AllocateObject(id, tag);
            ZVXReadChildren& childNotes = levels.Fresh(depth + 1);
            child->ReadContent(source, factory, depth + 1, &childNotes, levels);
            // Only the notes of children are of use to a finishing object.
            if (childNotes.children != 0) {
                const ZVXReadChildren::Finishing finishing(*child, childNotes);
                child->FinishReading();
            } else {
                child->FinishReading();
            }
            const std::uint16_t childTag = child->GetTag();
            if (notes)
                notes->Note(*child, childTag);
            // Added in place while no id index is kept, as when reading (AdoptChild is a call
            // for every object read otherwise).
            if (m_children && !m_childrenByID) {
                m_children->Append(child.get(), childTag);
                child.release()->m_parent = this;
            } else {
                AdoptChild(std::move(child), childTag);
            }
        } else {
            // The value is passed over before the source is asked about the tag: read back
            // after that call, the window's two ends stalled on the store just made to one.
            std::uint32_t length = 0;
            const std::uint8_t* value = source.TakeShortValue(length);
            if (!value) {
                length = ReadAttributeLength(source);
                value = source.TakeInPlace(length);
            }
            if (mayIgnore && source.IgnoreTag(tag, this)) {
                if (!value)
                    source.SkipBytes(length);
            } else if (value) {
                valueSource.Restart(value, length, tag);
                StoreAttribute(valueSource, tag, length);
            } else {
                ReadCopiedAttribute(source, tag, length, ownTag);
            }
        }
    }
}

void ZVXObject::ReadOneAttribute(ZVXDataSource& source, std::uint16_t tag) { ReadAttribute(source, tag, GetTag()); }

void ZVXObject::ReadAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint16_t ownTag)
{
    const std::uint32_t length = ReadAttributeLength(source);
    if (source.IgnoreTag(tag, this)) {
        source.SkipBytes(length);
        return;
    }
    // The class reader sees exactly the declared bytes, so it can neither read into the next
    // record nor leave part of its value behind.
    // A value in memory is read where it stands.
    if (const std::uint8_t* value = source.TakeInPlace(length)) {
        ZVXAttributeSource valueSource(value, length, source.IsBigEndian(), m_id, ownTag, tag);
        StoreAttribute(valueSource, tag, length);
        return;
    }
    ReadCopiedAttribute(source, tag, length, ownTag);
}

void ZVXObject::ReadCopiedAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length,
                                    std::uint16_t ownTag)
{
    // Most values are a few bytes, which go through a buffer on the stack, not a block of their own.
    constexpr std::uint32_t kSmallValue = 256;
    if (length <= kSmallValue) {
        std::uint8_t value[kSmallValue];
        source.GetBytes(value, length);
        ZVXAttributeSource valueSource(value, length, source.IsBigEndian(), m_id, ownTag, tag);
        StoreAttribute(valueSource, tag, length);
        return;
    }
    const std::vector<std::uint8_t> value = source.GetByteVector(length);
    ZVXAttributeSource valueSource(value.data(), value.size(), source.IsBigEndian(), m_id, ownTag, tag);
    StoreAttribute(valueSource, tag, length);
}

void ZVXObject::WriteTo(ZVXDataSink& sink) const
{
    sink.Put(GetTag());
    sink.Put(static_cast<std::uint32_t>(m_id));
    WriteAttributesTo(sink);
    if (m_children)
        m_children->WriteTo(sink);
    sink.Put(std::uint16_t(0));
}

void ZVXObject::SkipFrom(ZVXDataSource& source) { SkipObject(source, 1); }

void ZVXObject::SkipObject(ZVXDataSource& source, unsigned depth, bool idTaken)
{
    if (depth > kMaxReadDepth)
        throw std::runtime_error(kNestedTooDeeply);
    if (!idTaken)
        source.GetUINT32();
    for (;;) {
        const std::uint16_t tag = source.GetTag();
        if (tag == 0)
            return;
        if (ZVXIsObjectTag(tag))
            SkipObject(source, depth + 1);
        else
            SkipOneAttribute(source, tag);
    }
}

void ZVXObject::SkipOneAttribute(ZVXDataSource& source, std::uint16_t)
{
    source.SkipBytes(ReadAttributeLength(source));
}

// ---- ZvxGetChildrenIgnoringGroups ----

namespace {
static_assert(kZVXObj_Group == kZVXObj_Page + 1 && kZVXObj_Fragment == kZVXObj_Group + 1,
              "the looked-through containers are found as one range of tags");

bool IsLookedThrough(std::uint16_t tag)
{
    return tag == kZVXObj_Page || tag == kZVXObj_Group || tag == kZVXObj_Fragment;
}
}  // namespace

ZvxGetChildrenIgnoringGroups::ZvxGetChildrenIgnoringGroups(const ZVXObject* start, std::uint16_t wantedTag)
    : m_start(start)
    , m_wantedTag(wantedTag)
{
    Position();
}

void ZvxGetChildrenIgnoringGroups::Position()
{
    for (;;) {
        while (!m_container) {
            // The start is the first container; it stays out of the stack, which most walks
            // then never fill.
            const ZVXObject* next = m_start;
            if (next) {
                m_start = nullptr;
            } else {
                next = Pop();
                if (!next)
                    return;
            }
            if (!next->HasChildren())
                continue;
            m_container = next;
            const ZVXObjectsByTag& children = next->Children();
            if (m_wantedTag == 0) {
                m_position = children.begin();
                m_end = children.end();
                continue;
            }
            // A wanted tag reads only its own range: a fragment holds its nodes and bonds
            // under other tags, and stepping over them all cost a tenth of reading a tree into
            // a molecule. The containers go on the stack in the order of a full walk, which
            // takes them only once this container is done.
            // Pages, groups and fragments have neighbouring tags: one search finds them all,
            // in the order of their tags.
            for (auto it = children.lower_bound(kZVXObj_Page); it != children.end() && it->first <= kZVXObj_Fragment;
                 ++it)
                if (it->first != m_wantedTag)
                    Push(it->second);
            std::tie(m_position, m_end) = children.equal_range(m_wantedTag);
        }
        for (; m_position != m_end; ++m_position) {
            const std::uint16_t tag = m_position->first;
            if (tag == m_wantedTag)
                return;
            if (IsLookedThrough(tag))
                Push(m_position->second);
            else if (m_wantedTag == 0)
                return;
        }
        m_container = nullptr;
    }
}

void ZvxGetChildrenIgnoringGroups::Push(const ZVXObject* object)
{
    if (m_stack.empty() && m_inlineCount < kInlineStack)
        m_inlineStack[m_inlineCount++] = object;
    else
        m_stack.push_back(object);
}

const ZVXObject* ZvxGetChildrenIgnoringGroups::Pop()
{
    if (!m_stack.empty()) {
        const ZVXObject* top = m_stack.back();
        m_stack.pop_back();
        return top;
    }
    return m_inlineCount > 0 ? m_inlineStack[--m_inlineCount] : nullptr;
}

ZVXObject* ZvxGetChildrenIgnoringGroups::NextChild()
{
    if (!m_container)
        return nullptr;
    ZVXObject* child = m_position->second;
    ++m_position;
    Position();
    return child;
}

std::vector<const ZVXAttributeTable*> ZVXObject::AttributeTables() const { return {}; }
