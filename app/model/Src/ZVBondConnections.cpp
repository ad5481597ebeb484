// Moving a bond's end to another atom with its undo, keeping contracted labels' maps of outside
// bonds in step, and the crossing relation between bonds.

#include "ZVBond.h"

#include "Document.h"
#include "LabelParser.h"
#include "ObjectDeletion.h"
#include "Page.h"
#include "UndoUnSetParser.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVText.h"
#include "ZvPlatformService.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include <algorithm>

namespace {

// Undo label of moving a bond's end.
constexpr std::int32_t kUndoLabelTransferConnection = 244;

// Null covers a missing atom, an atom without a label and a label with another kind of parser, so
// callers need one test only.
LabelParserContracted* ContractedParserOf(const ZVAtom* atom)
{
    const ZVText* label = atom != nullptr ? atom->GetLabel() : nullptr;
    return label != nullptr ? dynamic_cast<LabelParserContracted*>(label->GetParser()) : nullptr;
}

// Puts a bond's atoms, attachment characters and both atoms' bond lists back.
class UndoUnTransferConnection : public UndoCommand {
public:
    // Copies the ends, the characters and both complete bond lists, so it has to be built before
    // the move touches any of them.
    explicit UndoUnTransferConnection(ZVBond* bond)
        : UndoCommand(DocumentOf(bond), kUndoLabelTransferConnection)
        , m_bond(bond)
        , m_begin(bond->GetAtom1())
        , m_end(bond->GetAtom2())
        , m_beginChar(bond->GetBeginAttachment())
        , m_endChar(bond->GetEndAttachment())
        , m_beginBonds(m_begin != nullptr ? m_begin->GetBonds() : std::vector<ZVBond*>())
        , m_endBonds(m_end != nullptr ? m_end->GetBonds() : std::vector<ZVBond*>())
    {
    }
    // Only the ends that moved are transferred back. The characters follow because
    // TransferConnection() resets them to -1, and the lists come last because it puts the bond at
    // the front while undoing; the saved copies restore the old order.
    void Perform() override
    {
        if (m_bond->GetAtom1() != m_begin)
            m_bond->TransferConnection(m_bond->GetAtom1(), m_begin, nullptr);
        if (m_bond->GetAtom2() != m_end)
            m_bond->TransferConnection(m_bond->GetAtom2(), m_end, nullptr);
        m_bond->SetBeginAttachment(m_beginChar);
        m_bond->SetEndAttachment(m_endChar);
        if (m_begin != nullptr)
            m_begin->Bonds() = m_beginBonds;
        if (m_end != nullptr)
            m_end->Bonds() = m_endBonds;
    }

private:
    ZVBond* m_bond;
    ZVAtom* m_begin;
    ZVAtom* m_end;
    std::int8_t m_beginChar;
    std::int8_t m_endChar;
    std::vector<ZVBond*> m_beginBonds;
    std::vector<ZVBond*> m_endBonds;
};

}  // namespace

// Only the parser's address is noted here; ownership stays with the text until TakeParser() hands
// it over.
UndoUnSetParser::UndoUnSetParser(Document* document, ZVText* text)
    : UndoCommand(document, kUndoLabelDelete)
    , m_text(text)
    , m_parser(text->GetParser())
    , m_characters(text->GetText())
{
}

void UndoUnSetParser::TakeParser(std::unique_ptr<LabelParser> parser)
{
    // Any parser other than the recorded one is not kept and is destroyed when the call returns.
    if (parser != nullptr && parser.get() == m_parser)
        m_held = std::move(parser);
}

void UndoUnSetParser::Perform()
{
    // The text goes back first, and the parser is then compared as it stands after that change.
    if (m_text->GetText() != m_characters)
        m_text->SetText(m_characters, true);
    if (m_text->GetParser() == m_parser)
        return;
    // If no parser was recorded, m_held is null as well, and the swap leaves the label without
    // one.
    if (m_held != nullptr || m_parser == nullptr) {
        // The parser the text has now goes with the step.
        m_text->SwapParser(m_held);
        return;
    }
    // The recorded parser went without being handed over: the label is parsed again.
    m_text->ClearParser();
}

// Moves one end of the bond in a fixed order: undo records, page tree, end and character, the new
// atom's list, then the label maps of both atoms. A given reference is the bond on the new atom
// before which this one is placed.
void ZVBond::TransferConnection(ZVAtom* from, ZVAtom* to, ZVBond* reference)
{
    // The target must be neither end, so a bond can never come to join an atom to itself.
    if (from == nullptr || to == nullptr || (from != m_begin && from != m_end) || to == m_begin || to == m_end)
        return;
    if (to->GetOwnGroup() == nullptr)
        to->SetGroup(from->GetOwnGroup());
    // Both labels are recorded now because the calls at the end may clear a parser or change its
    // map.
    for (const ZVAtom* labelled : {to, from})
        if (labelled->IsLabeled())
            UndoByObject(std::make_unique<UndoUnSetParser>(DocumentOf(this), labelled->GetLabel()));
    UndoByObject(std::make_unique<UndoUnTransferConnection>(this));
    // The bond leaves the tree while it still has its old ends.
    if (Page* page = GetPage())
        page->ChangeBondOnTree(this, false);
    // The old character index belonged to the old atom's label, so it is reset to -1.
    if (from == m_begin) {
        m_begin = to;
        m_beginChar = -1;
    } else {
        m_end = to;
        m_endChar = -1;
    }
    std::vector<ZVBond*>& bonds = to->Bonds();
    const auto before = std::find(bonds.begin(), bonds.end(), reference);
    // With a list of A and B and B as reference, the result is A, this, B. Without a listed
    // reference the bond goes last.
    if (IsUndoing())
        bonds.insert(bonds.begin(), this);
    else if (reference != nullptr && before != bonds.end())
        bonds.insert(before, this);
    else
        bonds.push_back(this);
    RemoveConnectionsFromAtom(from);
    FixConnectionsToAtom(to, reference);
    Invalidate();
}

void ZVBond::RemoveConnectionsFromAtom(ZVAtom* atom)
{
    std::vector<ZVBond*>& bonds = atom->Bonds();
    const auto found = std::find(bonds.begin(), bonds.end(), this);
    // A bond not in the list has nothing to undo here, and the map is left alone.
    if (found == bonds.end())
        return;
    bonds.erase(found);
    LabelParserContracted* parser = ContractedParserOf(atom);
    if (parser == nullptr || parser->GetECMap().empty())
        return;
    LabelParserContracted::ECMap map = parser->GetECMap();
    // Dropping the entry frees its attachment point, which FixConnectionsToAtom() can later give
    // to another bond.
    const auto entry = std::find_if(map.begin(), map.end(), [this](const auto& e) { return e.second == this; });
    if (entry != map.end())
        map.erase(entry);
    parser->SetECMap(map);
}

void ZVBond::FixConnectionsToAtom(ZVAtom* atom, ZVBond* reference)
{
    ZVText* label = atom != nullptr ? atom->GetLabel() : nullptr;
    if (label == nullptr || !atom->IsLabeled())
        return;
    LabelParserContracted* parser = ContractedParserOf(atom);
    if (parser == nullptr) {
        // An ordinary label has no map to mend; clearing its parser makes it parse again with the
        // new bond.
        label->ClearParser();
        return;
    }
    LabelParserContracted::ECMap map = parser->GetECMap();
    const std::vector<ZVBond*>& bonds = atom->GetBonds();
    // Picks the first entry that belongs to the reference or to a bond no longer on this atom, and
    // this bond takes over its attachment point. If none fits, the first point without an entry is
    // used: with points P and Q and only P taken, Q gets this bond. When every point is taken, the
    // map stays as it was.
    const auto slot = std::find_if(map.begin(), map.end(), [&](const auto& e) {
        return (reference != nullptr && e.second == reference) ||
            std::find(bonds.begin(), bonds.end(), e.second) == bonds.end();
    });
    if (slot != map.end())
        slot->second = this;
    else if (map.size() < parser->GetAttachmentPoints().size())
        for (ZVAtom* point : parser->GetAttachmentPoints())
            if (std::none_of(map.begin(), map.end(), [point](const auto& e) { return e.first == point; })) {
                map.emplace_back(point, this);
                break;
            }
    parser->SetECMap(map);
}

// Only adds crossings; a pair found apart is left as it was.
void ZVBond::CrossCheck(ZVBond* other)
{
    if (other == nullptr || other == this)
        return;
    // Bonds meeting at one character of a shared atom never cross.
    for (const ZVAtom* mine : {m_begin, m_end})
        for (const ZVAtom* theirs : {other->m_begin, other->m_end})
            if (mine != nullptr && mine == theirs && AttachmentAt(mine) == other->AttachmentAt(theirs))
                return;
    ZvServices::Platform()->WatchCursorTimer_Tick();
    double b1 = 0;
    double e1 = 0;
    double b2 = 0;
    double e2 = 0;
    GetLogicalWidths(b1, e1);
    other->GetLogicalWidths(b2, e2);
    // Bonds count as crossing when they come within this width: a double bond with spacing 4, a
    // margin of 2 and a single line of 1 give 7.
    const double width = std::max(b1, e1) + GetPropClipMargin() + std::max(b2, e2);
    ZvToolService& tools = *ZvServices::Tools().operator->();
    // A cheap test between atom positions spares distant pairs the validation. It is skipped for
    // labels with several attachments, where a bond need not end at the atom's position.
    if (!IsValid() || !other->IsValid()) {
        bool multiAttached = false;
        for (const ZVAtom* atom : {m_begin, m_end, other->m_begin, other->m_end})
            multiAttached = multiAttached || (atom != nullptr && atom->HasMultiAttachedLabel(nullptr));
        if (!multiAttached && m_begin != nullptr && m_end != nullptr && other->m_begin != nullptr &&
            other->m_end != nullptr &&
            !tools.CrossCheckPoints(m_begin->GetPos(), m_end->GetPos(), other->m_begin->GetPos(),
                                    other->m_end->GetPos(), width))
            return;
    }
    // The visible ends used by the final test belong to the outline, so both bonds must be
    // validated first.
    Validate();
    other->Validate();
    if (!tools.CrossCheckPoints(GetVisibleBegin(), GetVisibleEnd(), other->GetVisibleBegin(), other->GetVisibleEnd(),
                                width))
        return;
    // Recorded before the link is made; both bonds are then invalidated so that each is rebuilt
    // with the other known.
    UndoByObject(std::make_unique<UndoChangeCrossings>(this));
    AddBondCrossing(other);
    Invalidate();
    other->Invalidate();
}
