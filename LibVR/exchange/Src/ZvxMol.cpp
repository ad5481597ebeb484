/*
 * Keeps a core molecule and an exchange document as two sides of one structure and builds either
 * side from the other. An id map ties them together: for each component it lists, by atom or bond
 * index, the id of the matching exchange object, with 0 for none. After a side is built, the map
 * is written into the document as a byte block under an attribute. The list of objects behind the
 * ids is worked out on request and cached until SetDocument or Clear drops it, so
 * GetZVXGraphicObject finds nothing until GetZvxObjectList has filled it.
 */
#include "ZvxMol.h"

#include "VrMoleculeToZvx.h"

#include "ZVXDocument.h"
#include "ZVXGraphicObject.h"
#include "ZVXObjectTag.h"
#include "ZVXTreeUtilities.h"
#include "vrDrawingSettings.h"
#include "vrGlobals.h"
#include "vrMolecule.h"
#include "vrMoleculeOrReaction.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <set>

bool gvrfDontChangeZvxVrMap = false;

const ZvxMol ZvxMol::kEmptyZvxMol;

// Built on the first call and shared afterwards. The loop counts through the integer codes from
// Unspecified to LinkNode, so a node type numbered outside that span would not be in the map.
const qk::qkCodeNamesMap<ZVXNodeType>& ZvxNodeTypesMap()
{
    // The names are the exchange format's own.
    static const qk::qkCodeNamesMap<ZVXNodeType> map = [] {
        qk::qkCodeNamesMap<ZVXNodeType> names("", nullptr);
        for (int code = kZVXNodeType_Unspecified; code <= kZVXNodeType_LinkNode; ++code)
            names.insert(
                {static_cast<ZVXNodeType>(code), ZVXNames<ZVXNodeType>().lookup(static_cast<ZVXNodeType>(code))});
        return names;
    }();
    return map;
}

// ---------------------------------------------------------------------------------------------
// The map

namespace {

// Writes the low byte first whatever the byte order of the host: 0x0102 at position 1 gives
// bytes[1] = 0x02 and bytes[2] = 0x01. The vector must already be long enough, since nothing is
// grown here.
void Put16(std::vector<std::uint8_t>& bytes, size_t at, std::uint32_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& bytes, size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
}

}  // namespace

void ZvxMol_Map::Clear()
{
    m_atomIds.clear();
    m_bondIds.clear();
    m_objects.clear();
}

// Ids are written only if the map has atom ids and a structure is given; otherwise both counts are
// 0 and the block is just its 13 fixed bytes. The earlier content of the vector is replaced.
void ZvxMol_Map::Serialize_Out(std::vector<std::uint8_t>& bytes, const vrMoleculeOrReaction* structure,
                               const ZVXDocument*) const
{
    const bool withIds = !m_atomIds.empty() && structure;
    const int atoms = withIds ? structure->GetNA() : 0;
    const int bonds = withIds ? structure->GetNB() : 0;
    // The fixed part is 1 lead byte, two 2-byte counts and an 8-byte trailer. With 3 atoms and 2
    // bonds the length is 13 + 4 * 5 = 33: ids fill bytes 5 to 24, the trailer starts at 25.
    const size_t length = 13 + (withIds ? 4 * static_cast<size_t>(atoms + bonds) : 0);
    bytes.assign(length, 0);
    bytes[0] = 0x21;
    Put16(bytes, 1, static_cast<std::uint32_t>(atoms) & 0xFFFF);
    Put16(bytes, 3, static_cast<std::uint32_t>(bonds) & 0xFFFF);
    size_t at = 5;
    if (withIds) {
        // Ids carry no index of their own, so their position is what identifies them: atoms before
        // bonds, and within each the components in GetNextComponent order.
        for (const bool forAtoms : {true, false}) {
            const vrZvxIdsPerMolecule& ids = forAtoms ? m_atomIds : m_bondIds;
            for (const vrMolecule* c = structure->GetNextComponent(nullptr); c; c = structure->GetNextComponent(c)) {
                const int n = forAtoms ? c->GetNA() : c->GetNB();
                const auto found = ids.find(c);
                // The second condition keeps ids out of the last 8 bytes, should the component
                // counts add up to more than the totals used for the length.
                for (int i = 0; i < n && at + 4 <= length - 8; ++i, at += 4) {
                    // A component or index without an id still takes its four bytes, as 0, so that
                    // the ids after it keep their places.
                    long id = 0;
                    if (found != ids.end() && static_cast<size_t>(i) < found->second.size())
                        id = found->second[static_cast<size_t>(i)];
                    Put32(bytes, at, static_cast<std::uint32_t>(id));
                }
            }
        }
    }
    at = length - 8;
    std::memcpy(&bytes[at], "$end", 4);
    Put32(bytes, at + 4, static_cast<std::uint32_t>(std::time(nullptr)));
}

// Returns the cached list if there is one. Otherwise it enters every nonzero id with a null
// object, then walks the tree to fill in the objects; an id that the tree does not hold stays in
// the list with null.
const std::map<long, ZVXGraphicObject*>& ZvxMol_Map::GetZvxObjectList(const ZVXDocument* document)
{
    if (!m_objects.empty() || !document)
        return m_objects;
    for (const vrZvxIdsPerMolecule* ids : {&m_atomIds, &m_bondIds})
        for (const auto& [mol, list] : *ids)
            for (long id : list)
                if (id != 0)
                    m_objects[id] = nullptr;
    if (m_objects.empty())
        return m_objects;
    // Depth first, without recursion: trees from outside may be deep.
    std::vector<const ZVXObject*> stack{document};
    std::vector<std::pair<long, ZVXGraphicObject*>> representing;
    while (!stack.empty()) {
        const ZVXObject* object = stack.back();
        stack.pop_back();
        auto* graphic = dynamic_cast<ZVXGraphicObject*>(const_cast<ZVXObject*>(object));
        if (object != document) {
            const auto found = m_objects.find(object->GetID());
            // An object that is not graphic stores null here, the same as an id that was not
            // found.
            if (found != m_objects.end())
                found->second = graphic;
            // An object that displays a property of a mapped object is listed too, under its own
            // id. These are held back until the walk ends, so that m_objects contains just the
            // mapped ids while it is being tested.
            if (graphic)
                for (const ZVXPropRep& rep : graphic->RepresentedProperties())
                    if (m_objects.count(rep.objectID))
                        representing.emplace_back(graphic->GetID(), graphic);
        }
        const auto& children = object->Children();
        std::vector<const ZVXObject*> list;
        for (const auto& [tag, child] : children)
            list.push_back(child);
        // The stack hands back the last object pushed first, so children go on in reverse to be
        // visited in their own order.
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            stack.push_back(*it);
    }
    for (const auto& [id, graphic] : representing)
        m_objects[id] = graphic;
    return m_objects;
}

ZVXGraphicObject* ZvxMol_Map::GetZVXGraphicObject(long id) const
{
    const auto found = m_objects.find(id);
    return found == m_objects.end() ? nullptr : found->second;
}

// ---------------------------------------------------------------------------------------------
// The pair

ZvxMol::ZvxMol()
    : m_readingOptions(vrGlob().m_exchangeTreeOption ? 8 : 4)
{
}

// Both raw pointers are owned, as is what the two setters receive, so a caller must not free what
// it passed in.
ZvxMol::~ZvxMol()
{
    delete m_mol;
    delete m_drawingSettings;
}

void ZvxMol::SetMolecule(vrMoleculeOrReaction* mol)
{
    // Setting the molecule already held must not free it, or m_mol would be left pointing at freed
    // memory.
    if (mol != m_mol)
        delete m_mol;
    m_mol = mol;
}

void ZvxMol::SetDocument(std::unique_ptr<ZVXDocument> document)
{
    m_document = std::move(document);
    // The cached objects point into the document just replaced. The ids stay, so the next
    // GetZvxObjectList can find their objects in the new tree.
    m_map.m_objects.clear();
}

void ZvxMol::SetLayoutRect(const vrRect2D* rect) { m_layoutRect.reset(rect ? new vrRect2D(*rect) : nullptr); }

void ZvxMol::SetDrawingSettings(vrDrawingSettings* settings)
{
    if (settings != m_drawingSettings)
        delete m_drawingSettings;
    m_drawingSettings = settings;
}

// Returns the molecule held, or builds it from the document when create is set. The result is null
// if there is neither a molecule nor a document to build from, or if create is false.
vrMoleculeOrReaction* ZvxMol::Mol(bool create, vrErr** error, std::vector<std::string>* messages)
{
    if (m_mol)
        return m_mol;
    if (m_document && create)
        CreateMolFromZvx(error, messages);
    return m_mol;
}

bool ZvxMol::CreateMolFromZvx(vrErr** error, std::vector<std::string>* messages)
{
    if (!m_document)
        return true;
    vrZvxAtomMap atoms;
    vrZvxBondMap bonds;
    vrMoleculeOrReaction* result =
        ZvxToVrMolecule(m_document.get(), &atoms, &bonds, static_cast<unsigned>(m_readingOptions), messages, error);
    // The side being replaced is freed.
    SetMolecule(result);
    m_mapWritten = false;
    // The ids are keyed by the addresses of components of the replaced molecule, so they must go
    // before new ones are entered.
    m_map.Clear();
    if (!result) {
        // After a failed reading the pair holds an empty molecule, not null, so a later Mol call
        // returns that one and does not read the document again.
        SetMolecule(new vrMolecule());
        return false;
    }
    for (const vrMolecule* c = result->GetNextComponent(nullptr); c; c = result->GetNextComponent(c)) {
        // Each component gets a full-length list of zeros first, so atoms that no id names read as
        // 0 and the totals match what IsValid expects.
        if (!atoms.empty())
            m_map.m_atomIds[c].resize(static_cast<size_t>(c->GetNA()), 0);
        if (!bonds.empty())
            m_map.m_bondIds[c].resize(static_cast<size_t>(c->GetNB()), 0);
    }
    // In id order: where several ids name one atom, the last wins.
    for (const auto& [id, a] : atoms) {
        const auto list = m_map.m_atomIds.find(a.m_mol);
        if (list != m_map.m_atomIds.end() && a.m_index >= 0 && static_cast<size_t>(a.m_index) < list->second.size())
            list->second[static_cast<size_t>(a.m_index)] = id;
    }
    for (const auto& [id, b] : bonds) {
        const auto list = m_map.m_bondIds.find(b.m_mol);
        if (list != m_map.m_bondIds.end() && b.m_index >= 0 && static_cast<size_t>(b.m_index) < list->second.size())
            list->second[static_cast<size_t>(b.m_index)] = id;
    }
    InsertMapIntoZvx(true);
    return true;
}

// Passes the map's id lists to the writer by address, along with the layout and drawing settings.
// If no document comes back, the old one stays in place.
void ZvxMol::CreateZvxFromMol(unsigned options)
{
    if (!m_mol)
        return;
    m_mapWritten = false;
    std::unique_ptr<ZVXDocument> document = VrMoleculeToZvx(*m_mol, nullptr, &m_map.m_atomIds, &m_map.m_bondIds,
                                                            options, false, m_layoutRect.get(), m_drawingSettings);
    if (!document)
        return;
    // The side being replaced is freed.
    SetDocument(std::move(document));
    InsertMapIntoZvx(true);
}

// Looks for an object tag with the map's name first and for the raw attribute second. Each output
// pointer may be null; objectTag is set only in the first case, so a caller should start it at
// null. Bytes are emptied up front and stay empty if the stored value is not text.
bool ZvxMol::IsMapStoredInsideZvx(std::uint16_t* tag, ZVXObjectTag** objectTag, std::vector<std::uint8_t>* bytes) const
{
    if (bytes)
        bytes->clear();
    if (!m_document)
        return false;
    for (const auto& [childTag, child] : m_document->ContainedObjects(kZVXObj_ObjectTag)) {
        auto* found = dynamic_cast<ZVXObjectTag*>(child);
        if (!found || found->Name != kMapObjectTagName)
            continue;
        if (tag)
            *tag = kObjectTagTag;
        if (objectTag)
            *objectTag = found;
        if (bytes)
            if (const auto* text = std::get_if<std::optional<std::string>>(&found->Value()); text && *text)
                bytes->assign((*text)->begin(), (*text)->end());
        return true;
    }
    if (const ZVXAttribute* raw = m_document->GetAttribute(ZVXDatumID(kMapAttributeTag))) {
        if (tag)
            *tag = kMapAttributeTag;
        if (bytes && raw->GetData())
            bytes->assign(raw->GetData(), raw->GetData() + raw->GetLength());
        return true;
    }
    return false;
}

// With replace false, a block that is already stored is left alone. With replace true it is
// removed first and a new one is made from the current map.
void ZvxMol::InsertMapIntoZvx(bool replace)
{
    if (!m_document)
        return;
    if (IsMapStoredInsideZvx(nullptr, nullptr, nullptr)) {
        if (!replace)
            return;
        DeleteMapFromZvx();
    }
    std::vector<std::uint8_t> block;
    m_map.Serialize_Out(block, m_mol, m_document.get());
    if (block.empty())
        return;
    auto* buffer = new std::uint8_t[block.size()];
    std::memcpy(buffer, block.data(), block.size());
    m_document->AddAttribute(kMapAttributeTag, buffer, static_cast<std::uint32_t>(block.size()));
    m_mapWritten = true;
}

void ZvxMol::DeleteMapFromZvx()
{
    std::uint16_t tag = 0;
    ZVXObjectTag* objectTag = nullptr;
    if (!IsMapStoredInsideZvx(&tag, &objectTag, nullptr))
        return;
    // A non-null objectTag tells which of the two storage forms was found, since the attribute
    // form leaves it at null.
    if (objectTag)
        m_document->DeleteChild(objectTag);
    else
        m_document->RemoveAttribute(ZVXDatumID(kMapAttributeTag));
}

bool ZvxMol::IsValid() const
{
    if (!vrObject::IsValid())
        return false;
    if (m_mol && !m_mol->IsValid())
        return false;
    if (m_document && !ZVXIsValid(m_document.get()))
        return false;
    // The side named by m_sourceSide must not stand alone: with 1 a document needs its molecule,
    // with 2 a molecule needs its document.
    if ((m_sourceSide == 1 && m_document && !m_mol) || (m_sourceSide == 2 && m_mol && !m_document))
        return false;
    // Without atom ids there is no map to check. With them, both sides must exist, and each list
    // must belong to a current component and be no longer than its atom or bond count.
    if (m_map.m_atomIds.empty())
        return true;
    if (!m_mol || !m_document)
        return false;
    std::set<const vrMolecule*> components;
    for (const vrMolecule* c = m_mol->GetNextComponent(nullptr); c; c = m_mol->GetNextComponent(c))
        components.insert(c);
    for (const bool forAtoms : {true, false}) {
        const vrZvxIdsPerMolecule& ids = forAtoms ? m_map.m_atomIds : m_map.m_bondIds;
        size_t total = 0;
        for (const auto& [mol, list] : ids) {
            if (!components.count(mol))
                return false;
            const size_t count = static_cast<size_t>(forAtoms ? mol->GetNA() : mol->GetNB());
            if (list.size() > count)
                return false;
            total += list.size();
        }
        // The list lengths must add up to the whole molecule, so a component without a list fails
        // here: lists of 4 and 3 fit a molecule of 7 atoms but not one of 8.
        if (total != static_cast<size_t>(forAtoms ? m_mol->GetNA() : m_mol->GetNB()))
            return false;
    }
    std::set<const ZVXObject*> valid;
    for (const auto& [id, object] : m_map.m_objects)
        if (object && !ZVXIsValid(object, &valid))
            return false;
    return true;
}
