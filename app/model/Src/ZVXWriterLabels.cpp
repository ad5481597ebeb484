// The inner fragment of a label that stands for more than one atom: the label's atom-bond table
// with its outside bonds pointing at the atom's drawn neighbours, turned so that the attachment
// point sits on the atom.

#include "ZVXWriter.h"

#include "AtomBondTable.h"
#include "AtomGeometry.h"
#include "Document.h"
#include "LabelParser.h"
#include "Page.h"
#include "ZVAltGroup.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVText.h"
#include "ZVXWriterSupport.h"
#include "ZvAnalysisService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"

#include "ZVXBond.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXText.h"
#include "ffZvt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <unordered_map>

namespace {

constexpr int kGenericNicknameElement = 200;
constexpr int kAltGroupReferenceElement = 201;
// The display code of a bond drawn from its end atom.
constexpr int kReversedBondType = 8;
// The layout mode that expands a label's structure.
constexpr std::uint32_t kExpandLabelLayout = 0x1720A831;

struct Point3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

Point3 PositionOf(const LabelAtomEntry& entry) { return {entry.position[0], entry.position[1], entry.position[2]}; }
void Place(LabelAtomEntry& entry, const Point3& p)
{
    entry.position[0] = p.x;
    entry.position[1] = p.y;
    entry.position[2] = p.z;
}
Point3 PositionOf(const ZVAtom& atom)
{
    const ZVObject::Point p = atom.GetPos();
    return {p.x, p.y, p.z};
}

// The other end of a drawn bond.
const ZVAtom* OtherEnd(const ZVBond& bond, const ZVAtom& atom)
{
    return bond.GetAtom1() == &atom ? bond.GetAtom2() : bond.GetAtom1();
}

// The id of the document's alternative group with the longest name that the label begins with;
// 0 for none.
std::int32_t AltGroupFor(const Page& page, const std::string& label)
{
    const Document* document = page.GetDocument();
    const ZvSelection* all = document != nullptr ? document->AllObjects() : nullptr;
    if (all == nullptr)
        return 0;
    std::int32_t id = 0;
    std::size_t longest = 0;
    for (const ZVAltGroup* group : all->RefreshCachedAltGroups()) {
        const std::string& name = group->GetText();
        if (!name.empty() && name.size() > longest && label.compare(0, name.size(), name) == 0) {
            longest = name.size();
            id = group->GetID();
        }
    }
    return id;
}

// Labels inside labels are written through their own atoms; a nickname whose structure names
// itself would nest for ever, so nesting stops at this depth.
constexpr int kMaxLabelNesting = 16;
int gLabelNesting = 0;

class NestingLevel {
public:
    NestingLevel() { ++gLabelNesting; }
    ~NestingLevel() { --gLabelNesting; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
};

// The node types of a label that stands for a structure of its own.
bool IsNestedClassification(int classification)
{
    return classification == kZVXNodeType_Unspecified || classification == kZVXNodeType_Nickname ||
        classification == kZVXNodeType_Fragment;
}

// Whether the entry is a label of its own (a nickname, a fragment, a text read as nothing else);
// an element, a generic group or an alternative group is not, nor is any entry without the
// label subsystem.
bool IsNestedLabel(const LabelAtomEntry& entry)
{
    if (entry.symbol.empty() || entry.element == kGenericNicknameElement || entry.element == kAltGroupReferenceElement)
        return false;
    ZvService<ZvTextObjectService>& texts = ZvServices::TextObjects();
    if (!texts.IsInstalled())
        return false;
    try {
        if (entry.element > 0 && texts->ElementSymbol(entry.element) == entry.symbol)
            return false;
        return IsNestedClassification(texts->ClassifyLabel(entry.symbol));
    } catch (const MissingService&) {
        return false;
    }
}

// The entries as a flat table for the layout and the chemistry core.
AtomBondTable AsTable(const std::vector<LabelAtomEntry>& atoms, const std::vector<LabelBondEntry>& bonds)
{
    AtomBondTable table;
    for (const LabelAtomEntry& entry : atoms) {
        AtomTabEntry atom;
        atom.symbol = entry.symbol;
        atom.element = static_cast<std::int16_t>(entry.element);
        std::copy(std::begin(entry.position), std::end(entry.position), std::begin(atom.position));
        atom.isotope = static_cast<std::int16_t>(entry.isotope);
        atom.hydrogens = static_cast<std::int16_t>(entry.hydrogens);
        atom.radicals = static_cast<std::uint8_t>(entry.radicals);
        atom.charge = static_cast<std::int8_t>(entry.charge);
        table.atoms.push_back(atom);
    }
    for (std::size_t k = 0; k < bonds.size(); ++k) {
        BondTabEntry bond;
        bond.begin = static_cast<std::int16_t>(bonds[k].begin);
        bond.end = static_cast<std::int16_t>(bonds[k].end);
        bond.order = static_cast<std::uint8_t>(bonds[k].order);
        bond.display = static_cast<std::uint8_t>(bonds[k].type);
        table.bonds.push_back(bond);
        for (const int end : {bond.begin, bond.end})
            if (end >= 0 && static_cast<std::size_t>(end) < table.atoms.size())
                table.atoms[static_cast<std::size_t>(end)].bonds.push_back(static_cast<int>(k));
    }
    return table;
}

// A fresh layout of the label's structure; without the layout, or when it fails, the positions
// stay as they are.
void LayOut(std::vector<LabelAtomEntry>& atoms, const std::vector<LabelBondEntry>& bonds, double bondLength,
            double chainAngle)
{
    ZvService<ZvAnalysisService>& analysis = ZvServices::Analysis();
    if (!analysis.IsInstalled() || atoms.empty())
        return;
    AtomBondTable table = AsTable(atoms, bonds);
    const auto to16 = [](double v) {
        return static_cast<std::int16_t>(std::isfinite(v) ? std::clamp(v, -32768.0, 32767.0) : 0.0);
    };
    try {
        analysis->SDGCleanUp(table, kExpandLabelLayout, to16(bondLength), to16(chainAngle));
    } catch (const MissingService&) {
        return;
    }
    for (std::size_t i = 0; i < atoms.size() && i < table.atoms.size(); ++i)
        std::copy(std::begin(table.atoms[i].position), std::end(table.atoms[i].position),
                  std::begin(atoms[i].position));
}

// The label's structure as a core molecule for the atoms' geometry; none without the converter.
std::shared_ptr<vrMolecule> CoreMoleculeOf(const std::vector<LabelAtomEntry>& atoms,
                                           const std::vector<LabelBondEntry>& bonds)
{
    ZvService<ZvAnalysisService>& analysis = ZvServices::Analysis();
    if (!analysis.IsInstalled())
        return nullptr;
    std::shared_ptr<vrMolecule> molecule = MakeEmptyCoreMolecule();
    try {
        analysis->Abt2vrMol(AsTable(atoms, bonds), *molecule);
    } catch (const MissingService&) {
        return nullptr;
    }
    return molecule;
}

// The nested label's atom, pasted with the whole table onto the scratch page, written as node id
// with its own inner structure; null (no node) when the paste has no atom of that label at that
// place. Ids of the scratch page are not the tree's: the label's text takes a counter id, and the
// atom's bond ids become those of the table's bonds.
std::unique_ptr<ZVXObject> WriteNestedLabel(Page& scratch, const AtomBondTable& table, const LabelAtomEntry& entry,
                                            std::int32_t id, const std::function<std::int32_t(int, int)>& bondID,
                                            std::int32_t& nextID)
{
    ZVObjectSet<ZVObject*> created;
    ZvServices::TextObjects()->PasteAddABT(scratch, table, nullptr, created, nullptr, true);
    std::unordered_map<const ZVAtom*, int> indexOf;
    const ZVAtom* found = nullptr;
    for (ZVObject* object : created) {
        const auto* atom = dynamic_cast<const ZVAtom*>(object);
        if (atom == nullptr)
            continue;
        const ZVObject::Point p = atom->GetPos();
        for (std::size_t i = 0; i < table.atoms.size(); ++i) {
            const double* q = table.atoms[i].position;
            if (p.x == q[0] && p.y == q[1] && p.z == q[2]) {
                indexOf.emplace(atom, static_cast<int>(i));
                break;
            }
        }
        const ZVText* label = atom->GetLabel();
        if (found == nullptr && label != nullptr && label->GetText() == entry.symbol && p.x == entry.position[0] &&
            p.y == entry.position[1] && p.z == entry.position[2])
            found = atom;
    }
    std::unique_ptr<ZVXObject> written;
    if (found != nullptr) {
        zvxwrite::TickProgress();
        const NestingLevel level;
        written = found->WriteZVX(scratch.AllObjects(), nextID);
    }
    if (written) {
        written->SetID(id);
        const std::int32_t labelID = found->GetLabel() != nullptr ? found->GetLabel()->GetID() : 0;
        for (const auto& child : written->Children())
            if (dynamic_cast<ZVXText*>(child.second) != nullptr && child.second->GetID() == labelID)
                child.second->SetID(++nextID);
        if (auto* node = dynamic_cast<ZVXNode*>(written.get()); node != nullptr && node->BondOrdering) {
            std::unordered_map<std::int32_t, std::int32_t> treeID;
            for (const ZVBond* bond : found->GetBonds()) {
                const auto b = indexOf.find(bond->GetAtom1());
                const auto e = indexOf.find(bond->GetAtom2());
                treeID[bond->GetID()] = b != indexOf.end() && e != indexOf.end() ? bondID(b->second, e->second) : 0;
            }
            for (std::int32_t& k : *node->BondOrdering) {
                const auto mapped = treeID.find(k);
                k = mapped != treeID.end() ? mapped->second : 0;
            }
        }
    }
    scratch.KillAllObjects();
    return written;
}

}  // namespace

std::unique_ptr<ZVXFragment> WriteZVXAtomBondTable(const Page& page, const ZVAtom* atom, const LabelParser& table,
                                                   std::int32_t& nextID)
{
    const std::int32_t f = ++nextID;
    auto node = std::make_unique<ZVXFragment>(f);
    std::vector<LabelAtomEntry> atoms = table.GetAtomTable();
    const std::vector<LabelBondEntry>& given = table.GetBondTable();
    const std::size_t n0 = atoms.size();
    double bondLength = page.GetDrawSetting(kZVXProp_BondLength).AsDouble();
    double chainAngle = page.GetDrawSetting(kZVXProp_ChainAngle).AsDouble();

    // Largest begin first; sortedIndex follows each table bond to its written place.
    std::vector<std::size_t> order(given.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(),
                     [&given](std::size_t a, std::size_t b) { return given[a].begin > given[b].begin; });
    std::vector<LabelBondEntry> bonds;
    std::vector<std::size_t> sortedIndex(given.size());
    for (const std::size_t k : order) {
        sortedIndex[k] = bonds.size();
        bonds.push_back(given[k]);
    }

    // The outside bonds, each towards the next drawn neighbour of the atom.
    struct Reference {
        std::size_t inner = 0;
        std::size_t outer = 0;
        const ZVAtom* other = nullptr;
    };
    std::optional<Reference> reference;
    if (atom != nullptr) {
        const std::vector<ZVBond*>& drawn = atom->GetBonds();
        std::size_t k = 0;
        for (LabelBondEntry& bond : bonds) {
            if (k >= drawn.size())
                break;
            const bool endOutside = bond.end < 0;
            const bool beginOutside = !endOutside && bond.begin < 0;
            if (!endOutside && !beginOutside)
                continue;
            const int inner = endOutside ? bond.begin : bond.end;
            if (inner < 0 || static_cast<std::size_t>(inner) >= n0)
                continue;
            const ZVBond* b = drawn[k];
            const ZVAtom* o = b != nullptr ? OtherEnd(*b, *atom) : nullptr;
            if (o == nullptr)
                break;
            const Point3 a = PositionOf(*atom);
            const Point3 other = PositionOf(*o);
            const Point3 in = PositionOf(atoms[static_cast<std::size_t>(inner)]);
            LabelAtomEntry x;
            x.element = 0;
            x.symbol.clear();
            Place(x, {in.x + other.x - a.x, in.y + other.y - a.y, in.z + other.z - a.z});
            atoms.push_back(x);
            const int xi = static_cast<int>(atoms.size() - 1);
            (endOutside ? bond.end : bond.begin) = xi;
            if (k == 0) {
                bondLength = b->GetDrawSetting(kZVXProp_BondLength).AsDouble();
                chainAngle = b->GetDrawSetting(kZVXProp_ChainAngle).AsDouble();
                // The attachment atom one bond length from the outside point, along the same line.
                const Point3 xp = PositionOf(atoms.back());
                const double dx = in.x - xp.x, dy = in.y - xp.y, dz = in.z - xp.z;
                const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
                if (d > 0)
                    Place(atoms[static_cast<std::size_t>(inner)],
                          {xp.x + dx * bondLength / d, xp.y + dy * bondLength / d, xp.z + dz * bondLength / d});
                reference = Reference{static_cast<std::size_t>(inner), static_cast<std::size_t>(xi), o};
            }
            ++k;
        }
    }

    LayOut(atoms, bonds, bondLength, chainAngle);

    // Turn the table so that the attachment atom sits on the atom and its outside bond points at
    // the drawn neighbour.
    bool deep = false;
    if (atom != nullptr && reference) {
        const Point3 a = PositionOf(*atom);
        const Point3 o = PositionOf(*reference->other);
        const Point3 i = PositionOf(atoms[reference->inner]);
        const Point3 x = PositionOf(atoms[reference->outer]);
        const double turn = std::atan2(o.y - a.y, o.x - a.x) - std::atan2(x.y - i.y, x.x - i.x);
        const double c = std::cos(turn), s = std::sin(turn);
        const auto rotateZ = [c, s](const Point3& p) { return Point3{p.x * c - p.y * s, p.x * s + p.y * c, p.z}; };
        deep = o.z != a.z;
        double tilt = 0;
        if (deep) {
            const Point3 table = rotateZ({x.x - i.x, x.y - i.y, x.z - i.z});
            tilt = std::atan2(o.z - a.z, o.x - a.x) - std::atan2(table.z, table.x);
        }
        const double ct = std::cos(tilt), st = std::sin(tilt);
        for (LabelAtomEntry& entry : atoms) {
            const Point3 p = PositionOf(entry);
            Point3 q = rotateZ({p.x - i.x, p.y - i.y, p.z - i.z});
            if (deep)
                q = {q.x * ct - q.z * st, q.y, q.x * st + q.z * ct};
            Place(entry, {q.x + a.x, q.y + a.y, q.z + a.z});
        }
    }

    const std::int32_t n = static_cast<std::int32_t>(atoms.size());
    const auto nodeID = [f](int index) { return f + 1 + index; };
    const auto bondID = [f, n](std::size_t k) { return f + n + 1 + static_cast<std::int32_t>(k); };
    nextID = f + n + 1 + static_cast<std::int32_t>(bonds.size());
    const std::shared_ptr<vrMolecule> molecule = CoreMoleculeOf(atoms, bonds);
    // The scratch document of nested labels, opened at the first one.
    TemporaryDocument scratch;
    const auto tableBond = [&bonds, &bondID](int b, int e) -> std::int32_t {
        for (std::size_t k = 0; k < bonds.size(); ++k)
            if ((bonds[k].begin == b && bonds[k].end == e) || (bonds[k].begin == e && bonds[k].end == b))
                return bondID(k);
        return 0;
    };

    for (std::size_t i = 0; i < atoms.size(); ++i) {
        const LabelAtomEntry& entry = atoms[i];
        const bool nestedLabel = i < n0 && IsNestedLabel(entry);
        if (nestedLabel && gLabelNesting < kMaxLabelNesting) {
            if (scratch == nullptr)
                scratch = Document::CreateTemporaryDocument(page.GetDocument());
            if (Page* q = scratch != nullptr ? scratch->GetMainPage() : nullptr)
                if (std::unique_ptr<ZVXObject> nested = WriteNestedLabel(
                        *q, AsTable(atoms, bonds), entry, nodeID(static_cast<int>(i)), tableBond, nextID))
                    node->AddChild(std::move(nested));
            continue;
        }
        auto written = std::make_unique<ZVXNode>(nodeID(static_cast<int>(i)));
        const Point3 p = PositionOf(entry);
        written->position2D.Set(zvxwrite::FixedPoint(p.x, p.y));
        if (deep)
            written->position3D.Set({zvxwrite::Fixed(p.x), zvxwrite::Fixed(p.y), zvxwrite::Fixed(p.z)});
        if (molecule) {
            std::vector<std::int16_t> ordering;
            const ZVXAtomGeometry geometry = GetAtomGeometry(static_cast<int>(i), *molecule, ordering);
            if (geometry != kZVXAtomGeometry_Unknown) {
                written->Geometry = geometry;
                written->BondOrdering = std::make_unique<std::vector<std::int32_t>>();
                for (const std::int16_t k : ordering)
                    written->BondOrdering->push_back(k < 0 ? 0 : bondID(static_cast<std::size_t>(k)));
            }
        }
        if (i >= n0) {
            written->NodeType = kZVXNodeType_ExternalConnectionPoint;
        } else if (entry.element == kAltGroupReferenceElement) {
            written->NodeType = kZVXNodeType_NamedAlternativeGroup;
            const std::int32_t group = AltGroupFor(page, entry.symbol);
            written->AltGroupID = group != 0 ? group : ++nextID;
            // The group's attachments in the label's own order.
            if (entry.attachments.size() >= 2) {
                written->BondOrdering = std::make_unique<std::vector<std::int32_t>>();
                for (const int k : entry.attachments)
                    written->BondOrdering->push_back(k >= 0 && static_cast<std::size_t>(k) < sortedIndex.size()
                                                         ? bondID(sortedIndex[static_cast<std::size_t>(k)])
                                                         : 0);
            }
        } else if (entry.element == kGenericNicknameElement || nestedLabel) {
            // A nested label too deep to be written through its atom stands as its text.
            written->NodeType = kZVXNodeType_GenericNickname;
            written->GenericNickname = entry.symbol;
        } else {
            WriteZVXAtomTabEntry(written.get(), entry);
        }
        node->AddChild(std::move(written));
    }

    std::size_t drawnIndex = 0;
    const std::vector<ZVBond*> noBonds;
    const std::vector<ZVBond*>& drawn = atom != nullptr ? atom->GetBonds() : noBonds;
    for (std::size_t k = 0; k < bonds.size(); ++k) {
        const LabelBondEntry& entry = bonds[k];
        // A bond still leaving the table names no node at one end: readers drop such a bond.
        if (entry.begin < 0 || entry.end < 0)
            continue;
        auto bond = std::make_unique<ZVXBond>(bondID(k));
        const bool reversed = entry.type == kReversedBondType;
        bond->B = nodeID(reversed ? entry.end : entry.begin);
        bond->E = nodeID(reversed ? entry.begin : entry.end);
        int order = entry.order;
        int type = entry.type;
        if (static_cast<std::size_t>(entry.begin) >= n0 && !(entry.order == 1 && (type == 12 || type == 13))) {
            if (drawnIndex < drawn.size() && drawn[drawnIndex] != nullptr) {
                order = drawn[drawnIndex]->GetOrder();
                type = drawn[drawnIndex]->GetType();
            }
            ++drawnIndex;
        }
        ZvtToZVXBondType(bond.get(), static_cast<short>(order), static_cast<short>(type), false);
        node->AddChild(std::move(bond));
    }
    node->FinishReading();
    return node;
}
