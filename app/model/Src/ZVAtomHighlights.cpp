// The atom's hover, lasso, error and assignment feedback, and its reaction-map queries.

#include "AnalysisError.h"
#include "CMultiCenterNode.h"
#include "DocScale.h"
#include "Document.h"
#include "GraphicPrimitive.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVGroupLikeThing.h"
#include "ZVRects.h"
#include "ZVText.h"
#include "ZvReactionService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include <cmath>

namespace {

// Draws an atom's feedback when the pointer, a lasso, an error or an assignment singles it out,
// and finds the atoms that a reaction map pairs with it. Hover and exit add work to the base
// class's according to the current tool, which is read from the tool service on each call. Drawing
// goes through the highlighter passed in and marks the atom's position where there is no label to
// mark. GetBounds and the lasso drawing call Validate before they measure.
constexpr std::int32_t kHighlightBondTool = 3;
constexpr std::int32_t kHighlightChainTool = 4;
constexpr std::int32_t kReactionMapTool = 13;
constexpr std::int32_t kMassSpecTool = 39;

std::int32_t CurrentTool() { return ZvServices::Tools()->GetCurrentTool(); }

}  // namespace

// ---- reaction maps ----

bool ZVAtom::IsMapNumberVisible() const
{
    // Both guards come before the service is asked: an atom without a page, or on a page without
    // mappings, shows no number.
    const Page* page = GetPage();
    return page != nullptr && page->GetReactionMappings() != nullptr &&
        ZvServices::Reactions()->IsMapNumberVisible(*this);
}

ZVObject::Rect ZVAtom::GetMapNumberRect() const { return ZvServices::Reactions()->GetMapNumberRect(*this); }

std::vector<ZVAtom*> ZVAtom::GetMappedAtoms() const
{
    // Uses the same page and mapping guard as IsMapNumberVisible; failing it gives an empty list,
    // so the loops in OnHover and OnExit do nothing.
    const Page* page = GetPage();
    if (page == nullptr || page->GetReactionMappings() == nullptr)
        return {};
    return ZvServices::Reactions()->GetMappedAtoms(*this);
}

ZVObject::Rect ZVAtom::GetBounds() const
{
    Validate();
    Rect r = ZVObject::GetBounds();
    // The number's rectangle counts only while it is visible, and callers such as GetHiliteRect
    // then get the larger area.
    if (IsMapNumberVisible())
        r = UnionRect(r, GetMapNumberRect());
    return r;
}

// ---- hover ----

void ZVAtom::OnHover(const ObjectHighlighterBase& highlighter, bool a, bool b, bool c) const
{
    ZVObject::OnHover(highlighter, a, b, c);
    const std::int32_t tool = CurrentTool();
    if (ZVFragment* fragment = GetFragment(); tool == kMassSpecTool && fragment != nullptr) {
        if (FragmentationAnalyzer* analyzer = fragment->GetFragmentationAnalyzer(true))
            analyzer->OnObjectEnter(highlighter, this);
    } else if (tool == kReactionMapTool) {
        // Nulls are skipped, and so is this atom, which the base call above has already handled.
        for (const ZVAtom* mapped : GetMappedAtoms())
            if (mapped != nullptr && mapped != this)
                mapped->Highlight(highlighter);
    }
}

void ZVAtom::OnExit(const ObjectHighlighterBase& highlighter, bool a, bool b, bool c)
{
    const std::int32_t tool = CurrentTool();
    if (ZVFragment* fragment = GetFragment(); tool == kMassSpecTool && fragment != nullptr) {
        if (FragmentationAnalyzer* analyzer = fragment->GetFragmentationAnalyzer(false))
            analyzer->OnObjectExit(highlighter, this);
    } else if (tool == kReactionMapTool) {
        // The base-class exit is named outright for the mapped atoms. A plain OnExit would run
        // this override on them, look up their mapped atoms in turn and, where mappings point both
        // ways, come back here without end.
        for (ZVAtom* mapped : GetMappedAtoms())
            if (mapped != nullptr && mapped != this)
                mapped->ZVObject::OnExit(highlighter, a, b, c);
    }
    ZVObject::OnExit(highlighter, a, b, c);
}

// ---- highlights ----

void ZVAtom::HighlightObject(const ObjectHighlighterBase& highlighter) const
{
    // The atom's parents were highlighted on the way here; the label is the atom's face.
    if (GetLabel() != nullptr) {
        GetLabel()->HighlightObject(highlighter);
        return;
    }
    if (m_type == kAtomMultiCenter && m_node != nullptr) {
        // The hit boxes depend on the tool, the marker on having bonds. Neither branch returns, so
        // the drawing below still follows.
        const std::int32_t tool = CurrentTool();
        if (tool == kHighlightBondTool || tool == kHighlightChainTool)
            m_node->DrawHitBoxes(highlighter);
        if (!GetBonds().empty())
            m_node->DrawMarker(highlighter);
    }
    if (m_connection == kConnectionPolymerBead || (m_type == kAtomExternalConnection && IsResidue()))
        highlighter.Fill(GetBounds());
    else
        highlighter.DrawOneHitBox(m_position, static_cast<int>(std::lround(GetPropLineWid())));
}

void ZVAtom::HighlightError(const ObjectHighlighterBase& highlighter) const
{
    if (GetLabel() != nullptr)
        GetLabel()->HighlightError(highlighter);
    else
        highlighter.Frame(GetHighlightRegion(m_position));
}

// Says no in one case: the label is the very title being edited. If the document, the label or the
// object list is missing, the answer is true.
bool ZVAtom::ShouldHighlightErrorImpl(const AnalysisError&) const
{
    const Page* page = GetPage();
    const Document* document = page ? page->GetDocument() : nullptr;
    if (document == nullptr || GetLabel() == nullptr)
        return true;
    const ZvAllObjects* all = document->AllObjects();
    return all == nullptr || all->GetTitleBeingEdited() != GetLabel();
}

void ZVAtom::DrawLassoHighlight(const ObjectHighlighterBase& highlighter) const
{
    Validate();
    if (IsLabeled())
        highlighter.Fill(GetLabel()->GetBounds());
    else
        highlighter.DrawOneHitBox(m_position, 0);
}

void ZVAtom::InvalidateSelectionHighlights()
{
    ZVObject::InvalidateSelectionHighlights();
    if (m_type == kAtomMultiCenter && m_node != nullptr)
        m_node->InvalidateHitBoxes();
}

void ZVAtom::DrawAssignmentFlag(const ObjectHighlighterBase& highlighter, const std::set<ZVObjectTag*>&) const
{
    const double t = GetInternTolerance();
    // Rect takes top, left, bottom, right, so y comes before x. At x 100, y 50 with a tolerance of
    // 3 this is {47, 97, 53, 103}.
    Rect r{m_position.y - t, m_position.x - t, m_position.y + t, m_position.x + t};
    if (GetLabel() != nullptr)
        r = UnionRect(r, GetLabel()->GetBounds());
    r = GrownRect(r, 2);
    RGBColor green;
    green.green = 0xFFFF;
    // The stroke colour is set between a save and a restore of the drawing state, so the green
    // does not carry over to primitives added later.
    highlighter.AddPrimitive(GraphicPrimitive(GraphicPrimitive::kSaveState));
    highlighter.AddPrimitive(GraphicPrimitive(ZVColor(green), GraphicPrimitive::kSetStrokeColor));
    highlighter.AddPrimitive(GraphicPrimitive(r, GraphicPrimitive::kStroke, 0, GraphicPrimitive::kRectangle, 1));
    highlighter.AddPrimitive(GraphicPrimitive(GraphicPrimitive::kRestoreState));
}

ZVObject::Rect ZVAtom::GetHiliteRect(int charIndex) const
{
    if (!IsLabeled() && m_type != kAtomHydrogenDot && m_type != kAtomHydrogenDash &&
        m_type != kAtomExternalConnection) {
        // The extra 1 goes to the bottom and right sides only: a tolerance of 3 gives a square 7
        // units on a side.
        const double t = GetInternTolerance();
        return {m_position.y - t, m_position.x - t, m_position.y + t + 1, m_position.x + t + 1};
    }
    // A character the label does not have stands for the whole atom.
    if (charIndex < 0 || GetLabel() == nullptr || static_cast<std::size_t>(charIndex) >= GetLabel()->GetText().size())
        return GetBounds();
    // The margin around a character follows the page scale: 2 at scale 1 or when no scale is
    // available, 8 at scale 4.
    const Page* page = GetPage();
    const double scale = page != nullptr && page->GetScale() != nullptr ? page->GetScale()->scale : 1.0;
    return GrownRect(GetLabel()->GetCharRect(charIndex), 2 * scale);
}

void ZVAtom::Hilite(const ObjectHighlighterBase& highlighter, int) const { HighlightObject(highlighter); }
