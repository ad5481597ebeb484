// Contracted labels: folding objects into a label's hidden structure, matching its attachment
// points with the atom's bonds, leaving groups and tentative attachment points, the stereo of the
// hidden structure, and the attachment points a residue keeps after losing a bond.

#include "LabelParser.h"
#include "ObjectDeletion.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectUndo.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvFrontEndService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include "ZVXNode.h"
#include "qkSaveAndRestore.h"

#include <algorithm>
#include <iterator>

namespace {

// The type numbers count as wedges on single bonds alone; the same number on a bond of another
// order is not a wedge.
bool IsWedge(int order, int type) { return order == 1 && (type == 4 || type == 5 || type == 7 || type == 8); }

// Hashed and solid wedges change places; hollow wedges become solid ones (so inverting twice
// does not bring a hollow wedge back).
int InvertedWedge(int type)
{
    // Type 4 becomes 7 in the first loop. Type 7 is found by the second loop, where the first
    // matching pair wins and gives 4, so the pairs for 10 and 11 must stay behind those for 4 and
    // 5.
    static constexpr std::pair<int, int> kSwaps[] = {{4, 7}, {5, 8}, {10, 7}, {11, 8}};
    for (const auto& [key, value] : kSwaps)
        if (type == key)
            return value;
    for (const auto& [key, value] : kSwaps)
        if (type == value)
            return key;
    return type;
}

// Keeps the label's parser aside for its lifetime, without any side effect.
class ParserAside {
public:
    // The label is left with the guard's empty pointer, so it has no parser until the guard ends.
    explicit ParserAside(ZVText& label)
        : m_label(label)
    {
        m_label.SwapParser(m_parser);
    }
    // A copy would swap the parser a second time on destruction, so copying is ruled out.
    ParserAside(const ParserAside&) = delete;
    ParserAside& operator=(const ParserAside&) = delete;
    // The original parser goes back even if the block is left early, and a parser the label gained
    // meanwhile is destroyed with the guard.
    ~ParserAside() { m_label.SwapParser(m_parser); }

private:
    // Held by reference, so the label must outlive the guard.
    ZVText& m_label;
    std::unique_ptr<LabelParser> m_parser;
};

// Null stands for three cases alike: no label, no parser yet, or a parser that is not a contracted
// one.
LabelParserContracted* ContractedParserOf(const ZVAtom& atom)
{
    return atom.GetLabel() != nullptr ? dynamic_cast<LabelParserContracted*>(atom.GetLabel()->GetParser()) : nullptr;
}

}  // namespace

// Moves the page's objects from firstIndex onwards into this atom's label as its hidden structure.
// They are first given this atom as parent, then their attachment points are matched with the
// atom's bonds, and at last they leave the page and go to the label parser.
void ZVAtom::IntegrateIntoContractedLabel(Page& page, std::size_t firstIndex, const AtomBondTable* table)
{
    std::vector<ZVObject*> read;
    // Works on a copy of the tail of the list, since removing objects changes the page's own list;
    // an index past the end gives an empty copy.
    if (firstIndex < page.GetObjects().size())
        read.assign(std::next(page.GetObjects().begin(), static_cast<std::ptrdiff_t>(firstIndex)),
                    page.GetObjects().end());
    ZVObjectSet<ZVObject*> integrated;
    std::vector<ZVAtom*> points;
    for (ZVObject* object : read) {
        if (dynamic_cast<ZVGroupLikeThing*>(object) != nullptr)
            continue;
        if (auto* bond = dynamic_cast<ZVBond*>(object))
            bond->SetConnectivity(kConnectivityUnspecified);
        // An object that already has a parent is held by that parent and must not be taken over
        // separately.
        if (object->GetParent() != nullptr)
            continue;
        // The step is made before the parent and the group change, so it sees the object as it was
        // on the page.
        UndoByObject(std::make_unique<UndoRemoveObj>(object));
        object->SetParent(this);
        object->SetGroupWithUndo(nullptr);
        integrated.insert(object);
        // The points keep the order they have on the page, which later decides which point gets
        // which leftover bond.
        if (auto* atom = dynamic_cast<ZVAtom*>(object); atom != nullptr && atom->IsAttachmentPoint())
            points.push_back(atom);
    }
    const ECMap map = ConstructEcMap(points);
    // Removal waits for a second pass, after the map has been built from the points and their
    // bonds.
    for (ZVObject* object : integrated)
        page.RemoveObject(object);
    if (m_label != nullptr)
        ZvServices::TextObjects()->ContractLabelParser(*m_label, *this, integrated, table, map);
}

// Links a point to a bond in a map kept sorted by ZVless, and uses the bond up.
void ZVAtom::AddExternalConnection(ECMap& map, ZVAtom* point, ZVBond*& bond, std::vector<ZVBond*>& unassigned)
{
    // Finds the first entry that does not sort before the point. That is either the point's own
    // entry, which is overwritten, or the place where a new one keeps the order.
    const auto at =
        std::find_if(map.begin(), map.end(), [point](const auto& entry) { return !ZVless()(entry.first, point); });
    if (at != map.end() && at->first == point)
        at->second = bond;
    else
        map.insert(at, {point, bond});
    unassigned.erase(std::remove(unassigned.begin(), unassigned.end(), bond), unassigned.end());
    // Clears the caller's variable through the reference, so that a head or tail bond cannot be
    // given to a second point.
    bond = nullptr;
}

// Pairs the attachment points with the atom's bonds in two passes. The first uses the chemistry of
// peptides and nucleotides to place the head and tail bonds, and the second hands out the
// remaining bonds in order. Points left over when the bonds run out get no entry.
ZVAtom::ECMap ZVAtom::ConstructEcMap(const std::vector<ZVAtom*>& points) const
{
    ZVBond* head = GetBondToAdjacentHead();
    ZVBond* tail = GetBondToAdjacentTail();
    std::vector<ZVBond*> unassigned = GetBonds();
    ECMap map;
    std::vector<bool> assigned(points.size(), false);
    const bool peptide = IsPeptide();
    // A residue that passes as a peptide is never tested as a nucleotide.
    const bool nucleotide = !peptide && IsNucleotide();
    for (std::size_t i = 0; i < points.size(); ++i) {
        ZVAtom* point = points[i];
        if (point == nullptr || point->GetBonds().empty())
            continue;
        // What the point stands for is read from the structure atom it hangs on, not from the
        // point itself.
        const ZVAtom* inner = point->GetBonds().front()->OtherAtom(point);
        if (inner == nullptr)
            continue;
        ZVBond** given = nullptr;
        if (peptide) {
            // In a peptide the point on element 7 takes the tail bond and the one on a carbonyl
            // takes the head bond.
            if (inner->IsElement(7, true) && tail != nullptr)
                given = &tail;
            else if (inner->IsCarbonyl() && head != nullptr)
                given = &head;
        } else if (nucleotide) {
            // In a nucleotide the phosphate side takes the tail bond and the point on element 8
            // takes the head bond.
            if (inner->IsPhosphate() && tail != nullptr)
                given = &tail;
            else if (inner->IsElement(8, true) && head != nullptr)
                given = &head;
        }
        if (given != nullptr) {
            AddExternalConnection(map, point, *given, unassigned);
            assigned[i] = true;
        }
    }
    // Take a peptide with three points, a head bond and one other bond: the carbonyl point already
    // has the head, the first point still free gets the other bond, and the last one stays without
    // an entry.
    for (std::size_t i = 0; i < points.size() && !unassigned.empty(); ++i) {
        if (assigned[i] || points[i] == nullptr)
            continue;
        // A copy is passed because the callee both erases the bond from the vector and nulls its
        // argument, which must not be the vector's own element.
        ZVBond* bond = unassigned.front();
        AddExternalConnection(map, points[i], bond, unassigned);
    }
    return map;
}

// A terminus is itself what a leaving group turns into, so it is never reported as containing one.
bool ZVAtom::ContainsLeavingGroup() const
{
    const LabelParserContracted* parser = IsLabeled() ? ContractedParserOf(*this) : nullptr;
    return parser != nullptr && parser->HasLeavingGroups() && m_connection != kConnectionTerminus;
}

// Draws each leaving group of the hidden structure as a terminus atom bonded to this one, and
// turns the group inside the label into an ordinary attachment point linked to the new bond. An
// atom with exactly two bonds is left as it is.
bool ZVAtom::ReplaceLeavingGroups()
{
    Page* page = GetPage();
    if (page == nullptr || GetBonds().size() == 2 || !ContainsLeavingGroup())
        return false;
    // Held in a variable so that it lasts until the method returns; a temporary would end at once.
    const std::shared_ptr<void> bondTool = ZvServices::FrontEnd()->StCurrentToolRestorer(3, 1);
    ZvToolService& tools = ZvServices::Tools().Get();
    LabelParserContracted* parser = ContractedParserOf(*this);
    bool moved = false;
    // A copy of the list, because the loop changes the type of the very atoms in it.
    const std::vector<ZVAtom*> groups = parser->GetLeavingGroups();
    for (ZVAtom* group : groups) {
        ZVAtom* terminus = nullptr;
        ZVBond* bond = nullptr;
        {
            // Bonding would re-parse the label.
            const ParserAside aside(*m_label);
            int charIndex = -1;
            const Point end = tools.GetOtherPtForBond(GetPos(), charIndex, true, *this);
            terminus = page->MakeZVAtom(end, GetOwnGroup(), -1);
            bond = tools.DropBondBetweenAtoms(*this, *terminus, -1, -1, 1, 1);
        }

        // Read before the group changes type, since SetType drops the label when an atom becomes a
        // connection point.
        const std::string text = group->IsLabeled() ? group->GetLabel()->GetText() : std::string();
        terminus->SetType(124, 0);  // a connection point of kind 9: a terminus
        // The text is set after the type for the same reason: the other way round, the change of
        // type would remove it.
        if (!text.empty())
            terminus->SetLabel(text);
        terminus->AdjustSequenceTerminiDisplay();
        group->SetType(kAtomExternalConnection, kConnectionUnspecified);
        if (bond != nullptr) {
            // The map is edited as a copy and handed back whole. The empty list only satisfies the
            // helper's signature, as no bonds are waiting here.
            ECMap map = parser->GetECMap();
            std::vector<ZVBond*> unassigned;
            AddExternalConnection(map, group, bond, unassigned);
            parser->SetECMap(map);
        }
        moved = true;
    }
    return moved;
}

// A terminus with a single bond counts unless that bond leads to an attachment point; a missing
// neighbour still counts.
bool ZVAtom::IsLeavingGroup() const
{
    if (m_connection != kConnectionTerminus || GetBonds().size() != 1)
        return false;
    const ZVAtom* other = GetBonds().front()->OtherAtom(this);
    return other == nullptr || !other->IsAttachmentPoint();
}

// Adds red placeholder atoms for bonds that the model has and this atom lacks. With useLabel it
// adds one labelled atom, otherwise one attachment point for each model bond from count onwards.
// It returns false if nothing was added.
bool ZVAtom::AddTentativeAttachmentPoint(const ZVAtom& model, int count, const std::string& label, bool useLabel)
{
    Page* page = GetPage();
    if (page == nullptr)
        return false;
    ZvToolService& tools = ZvServices::Tools().Get();
    const ZvSelection& objects = page->AllObjects();
    // Stays at 6 when the scratch object turns out not to be a node.
    int element = 6;
    {
        // The scratch node only tells the element.
        std::int32_t scratchID = 0;
        const std::unique_ptr<ZVXObject> scratch = WriteZVX(objects, scratchID);
        if (const auto* node = dynamic_cast<const ZVXNode*>(scratch.get()))
            element = node->Element;
    }
    const int free = tools.UnusedValences(*this, objects, element);
    const std::vector<ZVBond*>& modelBonds = model.GetBonds();
    int orders = 0;
    for (const ZVBond* bond : modelBonds)
        orders += bond->GetOrder();
    // With model bonds of order 1, 1 and 2 and a count of 1, 4 - 1 = 3 valences are needed, so an
    // atom with 2 free is refused. This must come before count is changed below.
    if (orders - count > free)
        return false;
    // Starting one below the number of bonds makes the loop run exactly once.
    if (useLabel)
        count = static_cast<int>(modelBonds.size()) - 1;
    bool added = false;
    for (; count < static_cast<int>(modelBonds.size()); ++count) {
        int charIndex = -1;
        Point position = GetPos();
        CalcBestPosition(GetPos(), tools.GetSproutedBondLength(*this), charIndex, position, 1, nullptr);
        ZVAtom* atom = page->MakeZVAtom(position, GetOwnGroup(), -1);
        tools.DropBondBetweenAtoms(*this, *atom, -1, -1, 1, 1);
        if (useLabel)
            atom->SetLabel(label);
        else
            atom->SetType(kAtomExternalConnection, kConnectionUnspecified);
        atom->SetColor(ZVColor(RGBColor{0xFFFF, 0, 0}));
        added = true;
    }
    return added;
}

// Looks for wedges in the label's bond table, then in its hidden structure, and last among the
// atom's own bonds, since stereo inside a label is not visible on the page.
bool ZVAtom::HasStereoBonds() const
{
    if (IsLabeled()) {
        // A label that has not been parsed yet is parsed on demand, which needs the cast because
        // this method is const.
        const LabelParser* parser = m_label->GetParser();
        if (parser == nullptr)
            parser = ZvServices::TextObjects()->ParseLabel(*m_label, *const_cast<ZVAtom*>(this));
        if (parser != nullptr)
            for (const LabelBondEntry& entry : parser->GetBondTable())
                if (IsWedge(entry.order, entry.type))
                    return true;
        if (const auto* contracted = dynamic_cast<const LabelParserContracted*>(parser))
            for (const ZVObject* object : contracted->GetObjects())
                if (const auto* bond = dynamic_cast<const ZVBond*>(object);
                    bond != nullptr && IsWedge(bond->GetOrder(), bond->GetType()))
                    return true;
    }
    return std::any_of(GetBonds().begin(), GetBonds().end(),
                       [](const ZVBond* bond) { return IsWedge(bond->GetOrder(), bond->GetType()); });
}

// Mirrors the wedges held inside the label, both in the bond table and in the hidden structure.
// The bonds drawn on the page are not touched, and the result tells whether any type really
// changed.
bool ZVAtom::InvertChirality()
{
    UndoByObject(std::make_unique<UndoInvertChirality>(this));
    bool swapped = false;
    LabelParser* parser = m_label != nullptr ? m_label->GetParser() : nullptr;
    if (parser != nullptr) {
        // Entries of other orders are skipped, because their type numbers do not mean wedges.
        for (LabelBondEntry& entry : parser->BondTableForEdit())
            if (entry.order == 1) {
                const int type = InvertedWedge(entry.type);
                swapped = swapped || type != entry.type;
                entry.type = type;
            }
        if (const auto* contracted = dynamic_cast<const LabelParserContracted*>(parser))
            for (ZVObject* object : contracted->GetObjects())
                if (auto* bond = dynamic_cast<ZVBond*>(object); bond != nullptr && bond->GetOrder() == 1) {
                    const int type = InvertedWedge(bond->GetType());
                    swapped = swapped || type != bond->GetType();
                    bond->StoreTypeAndOrder(static_cast<std::int8_t>(type), 1);
                }
    }
    {
        // The notice would drop the parser just mirrored from any label but a residue's.
        qk::SaveAndRestore<bool> detached(m_parserDetached);
        m_parserDetached = true;
        ChemistryChanged();
    }
    return swapped;
}

// Settles attachment points of a residue that no longer have a bond outside: one on a carbonyl
// turns into a hydroxyl, and any other is removed together with its inner bond.
void ZVAtom::AdjustAttachmentsInLabel()
{
    if (!IsResidue())
        return;
    LabelParserContracted* parser = ContractedParserOf(*this);
    if (parser == nullptr)
        return;
    const std::vector<ZVAtom*> points = parser->GetAttachmentPoints();
    // With three points and two bonds, one point is spare and is dealt with. With two points, or
    // with as many bonds as points, nothing is done.
    if (points.size() < 3 || points.size() <= GetBonds().size())
        return;
    ZVObjectSet<ZVObject*> objects = parser->GetObjects();
    for (ZVAtom* point : points) {
        // Fetched anew for each point, because SetObjects at the end of a pass may change what the
        // parser holds.
        const LabelParserContracted::ECMap& map = parser->GetECMap();
        // A point in the map still has its outer bond and must stay.
        if (point == nullptr || point->GetBonds().empty() ||
            std::any_of(map.begin(), map.end(), [point](const auto& entry) { return entry.first == point; }))
            continue;
        ZVBond* bond = point->GetBonds().front();
        ZVAtom* inner = bond->OtherAtom(point);
        if (inner == nullptr)
            continue;
        if (inner->IsCarbonyl()) {
            // The type goes first, since changing to a plain atom would drop a label set before
            // it.
            point->SetType(kAtomPlain, kConnectionUnspecified);
            point->SetLabel("OH");
            // The hydroxyl takes the best free place beside the carbonyl, as if it were not bonded.
            std::vector<ZVBond*>& innerBonds = inner->Bonds();
            const std::vector<ZVBond*> kept = innerBonds;
            // The bond leaves the list just for the position search; otherwise its own direction
            // would count as taken.
            innerBonds.erase(std::remove(innerBonds.begin(), innerBonds.end(), bond), innerBonds.end());
            int charIndex = -1;
            Point position = inner->GetPos();
            const Page* page = inner->GetPage();
            const double length = (page != nullptr ? page->GetDrawSetting(kZVXProp_BondLength)
                                                   : inner->GetDrawSetting(kZVXProp_BondLength))
                                      .AsDouble();
            inner->CalcBestPosition(inner->GetPos(), length, charIndex, position, 1, nullptr);
            // Put back before anything else reads the bonds, as the hydroxyl is still bonded to
            // the carbonyl.
            innerBonds = kept;
            point->SetPos(position);
        } else {
            // Both leave the object set and lose their parent, so the residue no longer counts
            // them as part of its structure.
            objects.erase(point);
            objects.erase(bond);
            DelBondOnAtom(bond, inner);
            point->SetParent(nullptr);
            bond->SetParent(nullptr);
        }
        // The inner atom has changed its bonding, so its cached parse is stale and its hydrogen
        // count must be worked out again.
        if (inner->IsLabeled()) {
            inner->GetLabel()->ClearParser();
            inner->AdjustHydrogensInLabel(nullptr, 0, nullptr);
        }
        parser->SetObjects(objects, true);
    }
}
