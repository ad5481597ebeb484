// The bond's hover, lasso and error feedback, and the tags it rebuilds from its own values.

#include "Document.h"
#include "GraphicPrimitive.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectTag.h"
#include "ZVRects.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include <cmath>

namespace {

constexpr std::int32_t kReactionMapTool = 13;
constexpr std::int32_t kMassSpecTool = 39;

std::int32_t CurrentTool() { return ZvServices::Tools()->GetCurrentTool(); }

int TolerancePixels() { return ZvServices::Preferences()->GetPrefInteger("tolerance"); }

}  // namespace

// Pairs each mapped partner of one end with each of the other and keeps the pairs that are joined
// by a bond: 2 partners against 3 means up to 6 calls of BondBetween. The result is empty while
// the hit is on a single end, an end is missing or an end has no partners.
std::vector<ZVBond*> ZVBond::MappedBonds() const
{
    std::vector<ZVBond*> bonds;
    if (m_begin == nullptr || m_end == nullptr || GetSubIndexOfHit() >= 0)
        return bonds;
    const std::vector<ZVAtom*> beginMapped = m_begin->GetMappedAtoms();
    if (beginMapped.empty())
        return bonds;
    const std::vector<ZVAtom*> endMapped = m_end->GetMappedAtoms();
    for (const ZVAtom* m1 : beginMapped)
        for (const ZVAtom* m2 : endMapped)
            if (m1 != m2)
                if (ZVBond* bond = BondBetween(m1, m2, -1, -1); bond != nullptr && bond != this)
                    bonds.push_back(bond);
    return bonds;
}

// The mass tool replaces the usual hover altogether, while the reaction map tool adds to it by
// lighting the mapped bonds as well.
void ZVBond::OnHover(const ObjectHighlighterBase& highlighter, bool a, bool b, bool c) const
{
    const std::int32_t tool = CurrentTool();
    if (tool != kMassSpecTool) {
        ZVObject::OnHover(highlighter, a, b, c);
    } else {
        // Entering passes true, so the analyzer is made on first use. OnExit passes false, since
        // leaving has nothing to undo if no analyzer was ever made.
        if (ZVFragment* fragment = GetFragment())
            if (FragmentationAnalyzer* analyzer = fragment->GetFragmentationAnalyzer(true))
                analyzer->OnObjectEnter(highlighter, this);
        return;
    }
    if (tool == kReactionMapTool)
        for (const ZVBond* bond : MappedBonds())
            bond->Highlight(highlighter);
}

void ZVBond::OnExit(const ObjectHighlighterBase& highlighter, bool a, bool b, bool c)
{
    if (IsDeleted())
        return;
    const std::int32_t tool = CurrentTool();
    if (ZVFragment* fragment = GetFragment(); tool == kMassSpecTool && fragment != nullptr)
        if (FragmentationAnalyzer* analyzer = fragment->GetFragmentationAnalyzer(false))
            analyzer->OnObjectExit(highlighter, this);
    // The base forgets which end was hit; the mapped bonds are those the hover lit.
    const std::vector<ZVBond*> mapped = tool == kReactionMapTool ? MappedBonds() : std::vector<ZVBond*>();
    ZVObject::OnExit(highlighter, a, b, c);
    // The base version is named outright. A partner's own OnExit would gather its mapped bonds in
    // turn, and two bonds mapped to each other would keep calling back and forth.
    for (ZVBond* bond : mapped)
        bond->ZVObject::OnExit(highlighter, a, b, c);
}

void ZVBond::HighlightObject(const ObjectHighlighterBase& highlighter) const
{
    if (!WillDraw())
        return;
    // Sub-index 0 is the begin end and 1 the other end, each marked by a box round one point.
    // Anything else, such as -1 for the whole bond, gets a box along the full visible length.
    switch (GetSubIndexOfHit()) {
    case 0:
        highlighter.DrawOneHitBox(m_visibleBegin, 0);
        return;
    case 1:
        highlighter.DrawOneHitBox(m_visibleEnd, 0);
        return;
    default:
        // Sequence bonds highlight along their outline once the outline code draws them.
        highlighter.DrawOneHitBox(m_visibleBegin, m_visibleEnd, TolerancePixels(), false);
    }
}

void ZVBond::HighlightError(const ObjectHighlighterBase& highlighter) const
{
    if (WillDraw())
        highlighter.DrawOneHitBox(m_visibleBegin, m_visibleEnd, 0, false);
}

void ZVBond::DrawLassoHighlight(const ObjectHighlighterBase& highlighter) const
{
    if (!WillDraw())
        return;
    // The visible ends are read only after validation, as the box is placed from their midpoint.
    Validate();
    // A sequence bond's box sits on its outline, which the outline code provides.
    if (IsSequenceCurve(m_connectivity))
        return;
    const Point middle((m_visibleBegin.x + m_visibleEnd.x) / 2, (m_visibleBegin.y + m_visibleEnd.y) / 2,
                       (m_visibleBegin.z + m_visibleEnd.z) / 2);
    highlighter.DrawOneHitBox(middle, 0);
}

void ZVBond::InvalidateHighlighting()
{
    Page* page = GetPage();
    CwPortBase* port = page ? page->GetPort() : nullptr;
    const DocScale* scale = GetScale();
    // The scale is a divisor below, so zero must be turned away here along with a missing port.
    if (port == nullptr || scale == nullptr || scale->scale <= 0)
        return;
    // The tolerance is cut down to whole steps of the scale and turned back into internal units.
    // If the tolerance times kScreenScale comes to 7 and the scale is 2, 3.5 is cut to 3 and the
    // bounds grow by 6.
    const double grow = std::trunc(TolerancePixels() * kScreenScale / scale->scale) * scale->scale;
    const Rect r = GetBounds();
    ZvServices::Platform()->InvalRect(*port, scale->InternToCurRect(GrownRect(r, grow)));
}

// Holds back the mark in two passing states: the bond is the newest object and still among the
// document's new ones, or the label of one of its atoms is being edited. Without a document
// neither can be checked, so the error shows.
bool ZVBond::ShouldHighlightErrorImpl(const AnalysisError&) const
{
    const Page* page = GetPage();
    Document* document = page ? page->GetDocument() : nullptr;
    if (document == nullptr)
        return true;
    // The bond just drawn is still being worked on.
    if (GetID() == document->MaxID() && document->NewObjects().count(const_cast<ZVBond*>(this)) != 0)
        return false;
    const ZvAllObjects* all = document->AllObjects();
    const ZVText* edited = all ? all->GetTitleBeingEdited() : nullptr;
    if (edited == nullptr)
        return true;
    // Either end may be null, so both are tested before their labels are compared.
    for (const ZVAtom* atom : {m_begin, m_end})
        if (atom != nullptr && atom->GetLabel() == edited)
            return false;
    return true;
}

void ZVBond::SetTag(const std::string& kind, ZVObjectTag* tag, bool add)
{
    // Only the removal of an existing tag outside undo is special. During a replay the call goes
    // straight to the base, so the bond's values are not reset a second time and no new undo step
    // is recorded.
    if (tag == nullptr && !IsUndoing() && GetTag(kind) != nullptr) {
        // The step is built before the values below are cleared, while the bond still holds what
        // undo has to bring back.
        if (!IsUndoDisabled())
            UndoByObject(std::make_unique<UndoBondProperties>(this));
        // These two tags show the bond's own values: removing one removes what it shows.
        if (kind == "query") {
            m_topology = 0;
            m_participation = 0;
            Modified();
            return;
        }
        // Here the tag is not handed to the base for removal; switching off the setting that shows
        // it is enough.
        if (kind == "stereo") {
            SetDrawSetting(kZVXProp_ShowBondStereo, ZVVariant(false));
            return;
        }
    }
    ZVObject::SetTag(kind, tag, add);
}

void ZVBond::HideTag(ZVObjectTag* tag)
{
    if (tag == nullptr)
        return;
    // The query tag answers to two settings, and both are switched off. Tags of other kinds have
    // no setting here and carry their own visible flag.
    if (tag->GetName() == "query") {
        SetDrawSetting(kZVXProp_ShowBondQuery, ZVVariant(false));
        SetDrawSetting(kZVXProp_ShowBondRxn, ZVVariant(false));
    } else if (tag->GetName() == "stereo") {
        SetDrawSetting(kZVXProp_ShowBondStereo, ZVVariant(false));
    } else {
        tag->SetVisible(false);
    }
}
