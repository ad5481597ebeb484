/*
 * Holds the objects behind a contracted label together with their atom and bond table, and serves
 * label parsing from both. The table and the object set are the source; Sync derives the label
 * tables, attachment points and leaving groups from them on first use. Setters therefore clear
 * m_synced, and getters call Sync before they return anything. SetObjects and SetECMap also record
 * undo commands, which call the same setters to go back.
 */
#include "ContractedLabelParser.h"

#include "Document.h"
#include "Page.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZvSelection.h"

#include <algorithm>

namespace {

inline constexpr std::int32_t kUndoLabelContracted = 207;

// Puts the parser's hidden objects back (performs once).
class UndoSetObjectsParser : public UndoCommand {
public:
    UndoSetObjectsParser(Document* document, ContractedLabelParser* parser)
        : UndoCommand(document, kUndoLabelContracted)
        , m_parser(parser)
        , m_objects(parser->GetObjects())
    {
    }
    void Perform() override
    {
        // Clearing the pointer first makes a second call do nothing. SetObjects records a command
        // of its own when the parser holds objects, and that command serves as the redo.
        if (ContractedLabelParser* parser = std::exchange(m_parser, nullptr))
            parser->SetObjects(m_objects, true);
    }

private:
    ContractedLabelParser* m_parser;
    ZVObjectSet<ZVObject*> m_objects;
};

// Puts the parser's map of outside bonds back (performs once).
class UndoSetECMapParser : public UndoCommand {
public:
    UndoSetECMapParser(Document* document, ContractedLabelParser* parser)
        : UndoCommand(document, kUndoLabelContracted)
        , m_parser(parser)
        , m_map(parser->GetECMap())
    {
    }
    void Perform() override
    {
        if (ContractedLabelParser* parser = std::exchange(m_parser, nullptr))
            parser->SetECMap(m_map);
    }

private:
    ContractedLabelParser* m_parser;
    LabelParserContracted::ECMap m_map;
};

}  // namespace

LabelAtomEntry ToLabelAtomEntry(const AtomTabEntry& from)
{
    LabelAtomEntry entry;
    entry.element = from.element;
    entry.isotope = from.isotope;
    entry.charge = from.charge;
    entry.radicals = from.radicals;
    entry.hydrogens = from.hydrogens;
    entry.symbol = from.symbol;
    std::copy(std::begin(from.position), std::end(from.position), entry.position);
    entry.attachments = from.bonds;
    return entry;
}

void ToLabelTables(const AtomBondTable& table, std::vector<LabelAtomEntry>& atoms, std::vector<LabelBondEntry>& bonds)
{
    atoms.clear();
    bonds.clear();
    for (const AtomTabEntry& entry : table.atoms)
        atoms.push_back(ToLabelAtomEntry(entry));
    for (const BondTabEntry& bond : table.bonds)
        bonds.push_back({bond.begin, bond.end, bond.order, bond.display});
}

ContractedLabelParser::ContractedLabelParser(const ZVObjectSet<ZVObject*>& objects, const AtomBondTable& table,
                                             const ECMap* map, int result)
    : m_table(table)
    , m_result(result)
    , m_objects(objects)
{
    if (map != nullptr)
        m_ecMap = *map;
}

// The parser owns its objects and deletes them here, so a set that is replaced passes out of its
// care.
ContractedLabelParser::~ContractedLabelParser()
{
    // Bonds first: an atom's destructor must not meet a bond that is already gone.
    std::vector<ZVObject*> bonds;
    std::vector<ZVObject*> others;
    for (ZVObject* object : m_objects)
        if (object != nullptr)
            (dynamic_cast<ZVBond*>(object) != nullptr ? bonds : others).push_back(object);
    for (ZVObject* object : bonds)
        delete object;
    for (ZVObject* object : others)
        delete object;
}

// Rebuilds the derived lists in one go. They are caches, which is why a const method may fill
// them.
void ContractedLabelParser::Sync() const
{
    if (m_synced)
        return;
    ToLabelTables(m_table, m_atoms, m_bonds);
    m_points.clear();
    m_leaving.clear();
    for (ZVObject* object : m_objects) {
        auto* atom = dynamic_cast<ZVAtom*>(object);
        if (atom == nullptr)
            continue;
        // An attachment point without a bond is left out, while leaving groups are listed whether
        // bonded or not.
        if (atom->IsAttachmentPoint() && !atom->GetBonds().empty())
            m_points.push_back(atom);
        if (atom->IsLeavingGroup())
            m_leaving.push_back(atom);
    }
    // Sorting gives the points an order that does not depend on how the object set is iterated.
    std::stable_sort(m_points.begin(), m_points.end(), ZVless());
    m_synced = true;
}

const std::vector<LabelAtomEntry>& ContractedLabelParser::GetAtomTable() const
{
    Sync();
    return m_atoms;
}

const std::vector<LabelBondEntry>& ContractedLabelParser::GetBondTable() const
{
    Sync();
    return m_bonds;
}

// Edits go into the derived copy, not into m_table. They last only until a setter or Transform
// clears m_synced and the next Sync rebuilds the list.
std::vector<LabelBondEntry>& ContractedLabelParser::BondTableForEdit()
{
    Sync();
    return m_bonds;
}

const std::vector<ZVAtom*>& ContractedLabelParser::GetLeavingGroups() const
{
    Sync();
    return m_leaving;
}

const std::vector<ZVAtom*>& ContractedLabelParser::GetAttachmentPoints() const
{
    Sync();
    return m_points;
}

void ContractedLabelParser::RebuildTableFrom(const ZVObjectSet<ZVObject*>& objects)
{
    // An empty set has no first object to ask, so the selection is then made without a page.
    const ZvSetSelection selection(objects.begin() != objects.end() ? (*objects.begin())->GetPage() : nullptr, objects,
                                   false);
    const DerivedAtomBondTable derived(selection, 1);
    m_table.atoms = derived.table.atoms;
    m_table.bonds = derived.table.bonds;
}

void ContractedLabelParser::SetObjects(const ZVObjectSet<ZVObject*>& objects, bool rebuild)
{
    // The undo command copies the current objects in its constructor, so it has to be made before
    // m_objects changes. It is filed through an object of the old set; an empty old set files
    // nothing.
    if (!m_objects.empty()) {
        ZVObject* first = *m_objects.begin();
        first->UndoByObject(std::make_unique<UndoSetObjectsParser>(DocumentOf(first), this));
    }
    m_objects = objects;
    m_synced = false;
    if (!m_objects.empty() && rebuild && (*m_objects.begin())->GetPage() != nullptr)
        RebuildTableFrom(m_objects);
}

// Swaps the set without undo and without touching the table, unlike SetObjects.
void ContractedLabelParser::ReplaceObjects(const ZVObjectSet<ZVObject*>& objects)
{
    m_objects = objects;
    m_synced = false;
}

void ContractedLabelParser::RestoreTable(const AtomBondTable& table)
{
    m_table.atoms = table.atoms;
    m_table.bonds = table.bonds;
    m_synced = false;
}

void ContractedLabelParser::SetECMap(const ECMap& map)
{
    // Undo is filed through the first point of the new map, but the command stores the old map, so
    // this comes before the assignment.
    if (!map.empty() && map.front().first != nullptr) {
        ZVAtom* point = map.front().first;
        point->UndoByObject(std::make_unique<UndoSetECMapParser>(DocumentOf(point), this));
    }
    m_ecMap = map;
    m_synced = false;
    if (!map.empty() && map.front().first != nullptr && map.front().first->GetPage() != nullptr)
        RebuildTableFrom(m_objects);
}

// Objects and table positions go through the same matrix, which keeps the two in step without
// deriving the table again.
void ContractedLabelParser::Transform(const qk::MatrixTemplate3D<double>& m)
{
    for (ZVObject* object : m_objects)
        object->Transform(m);
    for (AtomTabEntry& entry : m_table.atoms) {
        const qk::PointTemplate3D<double> moved =
            m * qk::PointTemplate3D<double>(entry.position[0], entry.position[1], entry.position[2]);
        entry.position[0] = moved.x;
        entry.position[1] = moved.y;
        entry.position[2] = moved.z;
    }
    m_synced = false;
}
