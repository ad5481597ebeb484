// The bond's own tags (its query properties and its E/Z descriptor), where tags go round a bond,
// and the region a marquee must cover to pick it.

#include "BondDirections.h"
#include "BondGeometry.h"

#include "CwDocument.h"
#include "CwPoly.h"
#include "DocScale.h"
#include "Document.h"
#include "ObjectTags.h"
#include "Page.h"
#include "StereoDescriptor.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVObjectTag.h"
#include "ZVXDrawingSettings.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"

#include <cmath>
#include <numbers>

namespace {

// Six degrees in radians.
constexpr double kSixDegrees = 0.10471975511965977;

// The pieces are joined in a fixed order without separators: topology 1, participation 2 and type
// 15 give "RngRxnS/D" when both settings are on. The type text does not depend on either setting.
// An empty result means there is nothing to show.
std::string QueryText(const ZVBond& bond)
{
    std::string text;
    if (bond.GetDrawSetting(kZVXProp_ShowBondQuery).AsBool()) {
        switch (bond.GetTopology()) {
        case 1:
            text += "Rng";
            break;
        case 2:
            text += "Chn";
            break;
        case 3:
            text += "R/C";
            break;
        default:
            break;
        }
    }
    if (bond.GetDrawSetting(kZVXProp_ShowBondRxn).AsBool()) {
        const Page* page = bond.GetPage();
        const Document* document = page ? page->GetDocument() : nullptr;
        // A view-only document needs the preference as well; a bond outside any document counts as
        // editable.
        const bool shown = document == nullptr || !document->IsViewOnly() ||
            ZvServices::Preferences()->GetPrefBool("showRxnIndViewOnly");
        const int participation = bond.GetReactionParticipation();
        // 5 to 7 say the bond takes no part (or nobody knows): a tip, no mark.
        if (shown && participation != 0 && (participation < 5 || participation > 7))
            text += "Rxn";
    }
    if (bond.GetOrder() == 1) {
        switch (bond.GetType()) {
        case 14:
            text += "Any";
            break;
        case 15:
            text += "S/D";
            break;
        case 16:
            text += "D/A";
            break;
        case 17:
            text += "S/A";
            break;
        default:
            break;
        }
    }
    return text;
}

}  // namespace

void ZVBond::CalcTags() const
{
    // Tags are created and changed as part of validation, which must not leave undo steps behind.
    UndoDisabler noUndo(const_cast<ZVBond*>(this));
    const std::string query = QueryText(*this);
    ZVObjectTag* queryTag = GetTag("query");
    if (NewTagTextNeeded(queryTag, query))
        queryTag = NewTagText(this, queryTag, "query", query);

    // A descriptor that isn't showing becomes empty text, so an existing tag goes through the same
    // update as any other change.
    const std::string stereo = StereoShowing() ? StereoDescriptor(static_cast<CIPBondType>(m_cip)) : std::string();
    ZVObjectTag* stereoTag = GetTag("stereo");
    if (NewTagTextNeeded(stereoTag, stereo)) {
        // This must be read before NewTagText, which may create or replace the tag. Only a tag
        // that had no styles gets the default face; styles already set on it are left alone.
        const bool plain = stereoTag == nullptr || stereoTag->GetStyles().empty();
        stereoTag = NewTagText(this, stereoTag, "stereo", stereo);
        if (stereoTag != nullptr && plain) {
            std::vector<CaptionStyleElement> styles = stereoTag->GetStyles();
            // The face bit needs an element to sit on, so a tag without styles is given one first.
            if (styles.empty())
                styles.emplace_back();
            styles.front().face |= 2;
            stereoTag->SetStyles(styles);
        }
    }

    // The list is in placing order: stereo, query, then other visible tags. The first two are
    // skipped by name in the loop so they aren't listed twice, and "number" is left out
    // altogether.
    std::vector<ZVObjectTag*> listed;
    if (stereoTag != nullptr && stereoTag->IsVisible())
        listed.push_back(stereoTag);
    if (queryTag != nullptr && queryTag->IsVisible())
        listed.push_back(queryTag);
    for (ZVObjectTag* tag : GetTags()) {
        const std::string& name = tag->GetName();
        if (tag->IsVisible() && name != "query" && name != "stereo" && name != "number")
            listed.push_back(tag);
    }
    if (!query.empty() || !stereo.empty() || !listed.empty())
        PositionOtherTagsNearPoint(this, GetPos(), listed, nullptr);
}

// Finds a direction from the bond's middle, either the caller's or the widest free gap, and has
// the base class place the tag there, outside a small square that stands for the bond's thickness.
ZVObject::Rect ZVBond::GetTagRect(const std::string&, double width, double* angle, std::vector<double>* angles,
                                  std::vector<ZVText*>* placed) const
{
    const Point s = m_visibleBegin;
    const Point e = m_visibleEnd;
    const Point m((s.x + e.x) / 2, (s.y + e.y) / 2, (s.z + e.z) / 2);
    const double a1 = std::atan2(e.y - m.y, e.x - m.x);
    const double a2 = std::atan2(s.y - m.y, s.x - m.x);
    double theta = 0;
    if (angle != nullptr) {
        theta = *angle;
        if (theta < 0)
            theta = std::fmod(theta, 2 * std::numbers::pi) + 2 * std::numbers::pi;
    } else {
        // A list of blocked directions. The caller's angles are copied, so its vector stays
        // unchanged.
        std::vector<double> directions;
        if (angles != nullptr)
            directions = *angles;
        const bool anyPlaced = placed != nullptr && !placed->empty();
        if (anyPlaced)
            GetAnglesFromTags(GetPos(), directions, *placed);
        // Each half of the bond blocks its own direction and six degrees to either side. A level
        // bond therefore leaves two equal gaps of 168 degrees, above and below.
        for (double a : {a1, a2}) {
            directions.push_back(a);
            directions.push_back(a + kSixDegrees);
            directions.push_back(a - kSixDegrees);
        }
        if (!anyPlaced) {
            // Away from the side where more bonds leave the two atoms.
            int first = 0;
            int second = 0;
            // An atom with fewer than two bonds has nothing but this one, so it adds no weight.
            if (m_begin != nullptr && m_begin->GetBonds().size() >= 2)
                CountAppendages(this, first, second, m_begin);
            if (m_end != nullptr && m_end->GetBonds().size() >= 2)
                CountAppendages(this, second, first, m_end);
            // Blocking the busier side splits its gap of 168 degrees into two of 84, so the other
            // side wins the search. On a tie nothing is added.
            if (second < first)
                directions.push_back(a1 + std::numbers::pi / 2);
            else if (second > first)
                directions.push_back(a1 - std::numbers::pi / 2);
        }
        theta = FindLargestAngleAroundPoint(nullptr, directions, nullptr);
    }
    double beginWidth = 0;
    double endWidth = 0;
    GetLogicalWidths(beginWidth, endWidth);
    // Half of the mean width. With widths 4 and 4 the square reaches 2 from its centre for a level
    // bond and about 1.4 for one at 45 degrees.
    const double v = (beginWidth + endWidth) * 0.25;
    const double half = std::max(std::fabs(std::cos(a1)), std::fabs(std::sin(a1))) * v;
    Point centre = m;
    // An off-centre double bond has its second line on one side, so the square moves that way to
    // cover both lines.
    if (m_order == 2 && (m_type & 3) != kDoubleCentered) {
        const double towards = a1 + ((m_type & 3) == kDoubleLeft ? std::numbers::pi / 2 : -std::numbers::pi / 2);
        centre.x += v * std::cos(towards);
        centre.y += v * std::sin(towards);
    }
    const Rect core{centre.y - half, centre.x - half, centre.y + half, centre.x + half};
    return ZVObject::GetTagRect(width, core, theta);
}

// The region is a rectangle over the middle half of the bond. A level bond from (0,0) to (40,0),
// with tolerance 3 and scale 1, gives corners (10,-3), (30,-3), (30,3) and (10,3).
CwPoly ZVBond::GetPickRegion() const
{
    Validate();
    Point s = m_visibleBegin;
    Point e = m_visibleEnd;
    // A quarter of the bond is taken off at each end.
    Point q((e.x - s.x) / 4, (e.y - s.y) / 4, 0);
    const DocScale* pageScale = GetPage() ? GetPage()->GetScale() : nullptr;
    const double factor = pageScale ? pageScale->scale : 1.0;
    // Narrower than a pixel in one axis: pick round the shared coordinate.
    if (factor > std::fabs(q.x)) {
        s.x = e.x = (s.x + e.x) / 2;
        q.x = 0;
    }
    if (factor > std::fabs(q.y)) {
        s.y = e.y = (s.y + e.y) / 2;
        q.y = 0;
    }
    Point d(e.y - s.y, -(e.x - s.x), 0);
    const double length = std::hypot(d.x, d.y);
    const double wanted = std::trunc(ZvServices::Preferences()->GetPrefInteger("tolerance")) * factor;
    // If both axes collapsed there is no direction left; the offset stays zero and the region
    // shrinks to a point.
    if (length > 0)
        d = Point(d.x * wanted / length, d.y * wanted / length, 0);
    using P = CwPoly::Point;
    const Point a = s + q + d;
    const Point b = e - q + d;
    const Point c = e - q - d;
    const Point f = s + q - d;
    // The first corner is repeated to close the polygon.
    return CwPoly({P(a.x, a.y, 0), P(b.x, b.y, 0), P(c.x, c.y, 0), P(f.x, f.y, 0), P(a.x, a.y, 0)}, GetScale());
}
