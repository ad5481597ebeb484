/*
 * Makes one extra atom at the centroid of the selected atoms and gives it a node object that lists
 * those atoms as its attachments. A create command checks the selection, makes the atom, builds
 * the node and then appends the attachments. The node enters itself in the list kept by its atom's
 * page, so the atom has to be on a page before the node is built. Changes to that list and
 * removals of attachments each record an undo command whose Perform calls the opposite method.
 * Drawing starts from the atom's current position and line width, so no marker geometry is stored.
 */
#include "MultiCenterNodes.h"

#include "DocScale.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "GraphicPrimitive.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "PortGuards.h"
#include "ZVAtom.h"
#include "ZVGroupLikeThing.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvServices.h"

#include "CwPortBase.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

Document* DocumentOfAtom(const ZVAtom* atom)
{
    Page* page = atom != nullptr ? atom->GetPage() : nullptr;
    return page != nullptr ? page->GetDocument() : nullptr;
}

// The page of the selected objects comes first and the selection's own page is the fallback; the
// result can still be null.
Page* PageOf(const ZvSelection& selection)
{
    Page* page = selection.GetObjectsPage();
    return page != nullptr ? page : selection.GetPage();
}

// The selected atoms in id order: the node's list, and the file written from it, must not follow
// the atoms' places in memory.
std::vector<ZVAtom*> SelectedAtoms(const ZvSelection& selection) { return selection.RefreshCachedAtoms().InIDOrder(); }

}  // namespace

// ---- the node ----

MultiCenterNode::MultiCenterNode(ZVAtom* atom, MultiCenterType type)
    : m_atom(atom)
    , m_type(type)
{
    // An atom that is null or on no page makes this do nothing, and the node is then missing from
    // every page list.
    AddToPage();
}

MultiCenterNode::~MultiCenterNode() = default;

bool MultiCenterNode::IsActive() const { return m_atom != nullptr && !m_atom->IsDeleted(); }

// The walk starts from the first attachment only, so attached atoms in a separate piece are not
// reached. With no attachments the caller's set is left as it was passed in.
void MultiCenterNode::GetAtomsInAttachedStructure(ZVObjectSet<ZVAtom*>& atoms,
                                                  const ZVObjectSet<ZVAtom*>* stopAtoms) const
{
    if (m_attached.empty() || m_attached.front() == nullptr)
        return;
    m_attached.front()->GetAtomsConnectedTo(&atoms, stopAtoms, nullptr);
}

// Keeps the order of the attachment list, drops repeats and drops atoms the walk from the first
// one does not reach. A list of A, B, A, C where the walk finds only A and B gives A, B.
std::vector<ZVAtom*> MultiCenterNode::GetAttachedAtoms() const
{
    ZVObjectSet<ZVAtom*> structure;
    GetAtomsInAttachedStructure(structure, nullptr);
    std::vector<ZVAtom*> attached;
    for (ZVAtom* atom : m_attached)
        if (structure.count(atom) != 0 && std::find(attached.begin(), attached.end(), atom) == attached.end())
            attached.push_back(atom);
    return attached;
}

// Tests the whole structure the attachments belong to, not just the attached atoms, so one shared
// atom anywhere in it is enough. A node without attachments gives false.
bool MultiCenterNode::IsInSameMoleculeAs(const ZVObjectSet<ZVAtom*>& atoms) const
{
    if (m_atom == nullptr)
        return false;
    ZVObjectSet<ZVAtom*> structure;
    GetAtomsInAttachedStructure(structure, nullptr);
    return std::any_of(structure.begin(), structure.end(), [&atoms](ZVAtom* atom) { return atoms.count(atom) != 0; });
}

void MultiCenterNode::RemoveOneAttachment(ZVAtom* atom)
{
    if (!m_removable)
        return;
    const auto found = std::find(m_attached.begin(), m_attached.end(), atom);
    if (found == m_attached.end())
        return;
    // Only the first matching entry goes, and it goes before the node's size is tested below.
    m_attached.erase(found);
    if (!atom->IsUndoDisabled())
        atom->UndoByObject(std::make_unique<UndoRemoveOneAttachment>(DocumentOfAtom(m_atom), this, atom));
    // A node needs at least two attachments. Going from three to two keeps it; going from two to
    // one deletes its atom as well.
    if (m_attached.size() <= 1 && m_atom != nullptr && !m_atom->IsDeleted()) {
        // Deleting the node atom asks every node of the page again; this one has nothing to give.
        const bool removable = m_removable;
        m_removable = false;
        m_atom->Delete();
        // The flag is written after Delete() returns, so deleting the atom must not destroy this
        // node. Putting the old value back lets attachments be removed again if the atom is
        // restored.
        m_removable = removable;
    }
}

void MultiCenterNode::AddToPage()
{
    Page* page = m_atom != nullptr ? m_atom->GetPage() : nullptr;
    if (page == nullptr)
        return;
    // The flag says what was done, not what undo should do: true here makes Perform call
    // RemoveFromPage, which records the opposite command in turn.
    if (Document* document = page->GetDocument())
        document->UndoByObject(std::make_unique<UndoAttachmentAddOrRemoveFromPage>(document, this, true));
    // There is no test for an earlier entry, so a second call would list the node twice, while
    // RemoveFromPage erases one entry per call.
    page->MultiCenterNodes().push_back(this);
}

void MultiCenterNode::RemoveFromPage()
{
    Page* page = m_atom != nullptr ? m_atom->GetPage() : nullptr;
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    if (document == nullptr)
        return;
    document->UndoByObject(std::make_unique<UndoAttachmentAddOrRemoveFromPage>(document, this, false));
    std::vector<CMultiCenterNode*>& nodes = page->MultiCenterNodes();
    if (const auto found = std::find(nodes.begin(), nodes.end(), this); found != nodes.end())
        nodes.erase(found);
}

// Builds a star of three lines through the atom, with every measure a multiple of the line width,
// so the marker grows with the atom's lines. Both DrawMarker versions use it and therefore draw
// the same shape.
MultiCenterNode::Figure MultiCenterNode::MarkerFigure() const
{
    Figure figure;
    if (m_atom == nullptr)
        return figure;
    const Point c = m_atom->GetPos();
    const double w = m_atom->GetPropLineWid();
    figure.width = w;
    // This makes the slanted arms as long as the upright ones, 60 degrees apart. For w = 1, h is
    // about 3.46, and the root of 12 + 4 is 4, the same as the vertical 4 * w.
    const double h = 2 * std::sqrt(3.0) * w;
    figure.lines = {{Point(c.x, c.y - 4 * w, c.z), Point(c.x, c.y + 4 * w, c.z)},
                    {Point(c.x - h, c.y - 2 * w, c.z), Point(c.x + h, c.y + 2 * w, c.z)},
                    {Point(c.x - h, c.y + 2 * w, c.z), Point(c.x + h, c.y - 2 * w, c.z)}};
    if (IsVariable()) {
        figure.dot = true;
        // Rect takes top, left, bottom, right, so y comes before x. The dot's radius is half an
        // arm's length, which leaves the arm ends showing.
        figure.dotRect = Rect(c.y - 2 * w, c.x - 2 * w, c.y + 2 * w, c.x + 2 * w);
    }
    return figure;
}

void MultiCenterNode::DrawMarker(CwPortBase*& port) const
{
    if (port == nullptr || m_atom == nullptr)
        return;
    const Figure figure = MarkerFigure();
    if (figure.dot)
        port->PaintOval(figure.dotRect);
    MyPenSize(port, figure.width, 0, 1);
    for (const auto& [from, to] : figure.lines) {
        port->MovePenAbs(from.x, from.y);
        port->DrawLineAbs(to.x, to.y);
    }
}

void MultiCenterNode::DrawMarker(const ObjectHighlighterBase& highlighter) const
{
    if (m_atom == nullptr)
        return;
    const Figure figure = MarkerFigure();
    const Page* page = m_atom->GetPage();
    // Zero stands for a missing page or scale; the next line then uses the width undivided instead
    // of dividing by zero.
    const double scale = page != nullptr && page->GetScale() != nullptr ? page->GetScale()->scale : 0;
    const double pen = scale != 0 ? figure.width / scale : figure.width;
    // A width of 1 at a scale of 0.4 is 2.5 pixels and becomes 3.
    const auto width = static_cast<std::int32_t>(std::round(pen));  // halves away from zero
    // Paired with kRestoreState at the end, so the atom's colour does not carry over to primitives
    // added later. Keep any early return outside the pair.
    highlighter.AddPrimitive(GraphicPrimitive(GraphicPrimitive::kSaveState));
    highlighter.AddPrimitive(GraphicPrimitive(m_atom->GetColor(), GraphicPrimitive::kSetStrokeColor));
    if (figure.dot)
        highlighter.AddPrimitive(
            GraphicPrimitive(figure.dotRect, GraphicPrimitive::kFill, 1, GraphicPrimitive::kOval, 0));
    for (const auto& [from, to] : figure.lines)
        highlighter.AddPrimitive(GraphicPrimitive(std::vector<Point>{from, to}, GraphicPrimitive::kStroke, width,
                                                  GraphicPrimitive::kPolygon, false));
    highlighter.AddPrimitive(GraphicPrimitive(GraphicPrimitive::kRestoreState));
}

void MultiCenterNode::DrawHitBoxes(const ObjectHighlighterBase& highlighter) const
{
    for (const ZVAtom* atom : GetAttachedAtoms())
        atom->Highlight(highlighter);
}

// Goes through the same filtered list as DrawHitBoxes, so the two cover the same atoms as long as
// the attachments have not changed in between.
void MultiCenterNode::InvalidateHitBoxes()
{
    for (ZVAtom* atom : GetAttachedAtoms())
        atom->InvalidateHighlighting();
}

// ---- undo ----

UndoAttachmentAddOrRemoveFromPage::UndoAttachmentAddOrRemoveFromPage(Document* document, MultiCenterNode* node,
                                                                     bool wasAdded)
    : UndoCommand(document, kUndoLabelAttachmentOnPage)
    , m_node(node)
    , m_wasAdded(wasAdded)
{
}

void UndoAttachmentAddOrRemoveFromPage::Perform()
{
    if (m_node == nullptr)
        return;
    if (m_wasAdded)
        m_node->RemoveFromPage();
    else
        m_node->AddToPage();
}

UndoRemoveOneAttachment::UndoRemoveOneAttachment(Document* document, MultiCenterNode* node, ZVAtom* atom)
    : UndoCommand(document, kUndoLabelRemoveAttachment)
    , m_node(node)
    , m_atom(atom)
{
}

void UndoRemoveOneAttachment::Perform()
{
    if (m_node != nullptr && m_atom != nullptr)
        m_node->AppendAttachment(m_atom);
}

// ---- the commands ----

std::int16_t CanCreateMultiCenterNode(const ZvSelection& selection)
{
    // Zero means the selection is acceptable; any other result is the alert to show.
    const std::vector<ZVAtom*> atoms = SelectedAtoms(selection);
    if (atoms.size() < 2)
        return kAlertNeedsAtomsOfOneStructure;
    const ZVAtom* previous = nullptr;
    for (const ZVAtom* atom : atoms) {
        if (atom->GetAtomType() == kAtomMultiCenter)
            return kAlertAlreadyANode;
        // Each atom is compared only with the one before it. Neighbours in groups G and H are
        // refused, while an atom without a group of its own puts no condition on the next.
        if (previous != nullptr && previous->GetOwnGroup() != nullptr && atom->GetOwnGroup() != previous->GetOwnGroup())
            return kAlertNeedsAtomsOfOneStructure;
        previous = atom;
    }
    return 0;
}

std::int16_t CreateMultiCenterNode(const ZvSelection& selection, CommandNumber command)
{
    Page* page = PageOf(selection);
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    // Zero is also returned here, so a caller cannot tell from the code alone that a node was
    // made.
    if (document == nullptr || !document->Writable())
        return 0;
    if (command != kAddMultiCenterAttachment && command != kAddVariableAttachment)
        return -50;
    const MultiCenterType type = command == kAddMultiCenterAttachment ? kMultiCenterAttachment : kVariableAttachment;
    // Checked before anything changes, so a refused selection leaves the document untouched. It
    // also guarantees at least two atoms, which the division and front() below rely on.
    if (const std::int16_t code = CanCreateMultiCenterNode(selection); code != 0)
        return code;
    const std::vector<ZVAtom*> atoms = SelectedAtoms(selection);
    Point centre(0, 0, 0);
    for (const ZVAtom* atom : atoms) {
        const Point p = atom->GetPos();
        centre.x += p.x;
        centre.y += p.y;
        centre.z += p.z;
    }
    const auto n = static_cast<double>(atoms.size());
    // The plain mean of the positions: atoms at (0,0,0), (3,0,0) and (0,3,0) put the node at
    // (1,1,0).
    centre = Point(centre.x / n, centre.y / n, centre.z / n);
    // From here on the copied list of atoms is used, because this call may change what the
    // selection holds.
    document->NothingLassoed();

    Page* target = atoms.front()->GetPage();
    ZVAtom* nodeAtom = target != nullptr ? target->MakeZVAtom(centre, nullptr, -1) : nullptr;
    if (nodeAtom == nullptr)
        return -108;
    nodeAtom->StoreAtomType(kAtomMultiCenter);
    nodeAtom->Modified();
    for (ZVAtom* atom : atoms)
        atom->MergeGroups(nodeAtom);
    auto* node = new MultiCenterNode(nodeAtom, type);
    nodeAtom->SetMultiCenterNode(node);
    for (ZVAtom* atom : atoms)
        node->AppendAttachment(atom);
    document->SetUndoLabel(kUndoLabelAddAttachment);
    return 0;
}

EnableStatus EnableIfCanCreateMultiCenterNode(EnableVisitor* visitor)
{
    if (visitor == nullptr)
        return kDisabled;
    const EnableStatus first = ZvServices::Selection()->EnableIfAtomOrBondSelected(visitor);
    // Any status other than the two enabled ones is passed on as it is, which keeps its meaning
    // for the caller.
    if (first != kEnabled && first != kEnabledUncached)
        return first;
    const ZvSelection* selection = visitor->GetActiveSelection(false);
    // The command runs this same test, so a selection it would refuse leaves the command disabled.
    if (selection == nullptr || CanCreateMultiCenterNode(*selection) != 0)
        return kDisabled;
    return kEnabled;
}

// Kind 1 gives a variable attachment and every other value a multi-center one. Unlike the command,
// this neither checks the atoms nor calls SetMultiCenterNode, so both are left to the caller.
CMultiCenterNode* MakeMultiCenterNode(ZVAtom& atom, int kind, const std::vector<ZVAtom*>& attached)
{
    auto* node = new MultiCenterNode(&atom, kind == 1 ? kVariableAttachment : kMultiCenterAttachment);
    for (ZVAtom* other : attached)
        node->AppendAttachment(other);
    return node;
}

// Both commands share one function, which tells them apart by command number. A command that
// already has a handler is skipped, so a repeated call does not replace it.
void RegisterMultiCenterCommands()
{
    CommandStash& stash = CommandStash::Instance();
    if (stash.GetHandler(kAddMultiCenterAttachment) == nullptr)
        new OSErrCommandHandlerWhichobjCmd(kAddMultiCenterAttachment, "addMultiCenterAttachment", CreateMultiCenterNode,
                                           EnableIfCanCreateMultiCenterNode, nullptr);
    if (stash.GetHandler(kAddVariableAttachment) == nullptr)
        new OSErrCommandHandlerWhichobjCmd(kAddVariableAttachment, "addVariableAttachment", CreateMultiCenterNode,
                                           EnableIfCanCreateMultiCenterNode, nullptr);
}
