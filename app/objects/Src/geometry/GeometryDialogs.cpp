// The value, deviation, radius and range dialogs of the 3-D objects, and what they make.

#include "GeometryDialogs.h"

#include "GeometryObjects.h"

#include "CwAlert.h"
#include "Document.h"
#include "Page.h"
#include "ResourceStrings.h"

#include "ZVXDrawingSettings.h"
#include "qkCharUtils.h"
#include "qkGeometry.h"
#include "qkStringUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace {

using Point = ZVObject::Point;

// Title and prompt strings of the dialogs.
constexpr std::int16_t kDeviationTitle = 96;
constexpr std::int16_t kValueTitle = 99;
constexpr std::int16_t kConstraintTitle = 102;
constexpr std::int16_t kDistancePrompt = 103;
constexpr std::int16_t kAnglePrompt = 104;
constexpr std::int16_t kExclusionPrompt = 105;

// RGBColor has 16 bits a channel, so 65535 is full strength. Points made from a typed value come
// out magenta, range constraints green and exclusion spheres cyan.
const ZVColor kMagenta(RGBColor{65535, 0, 65535});
const ZVColor kGreen(RGBColor{0, 65535, 0});
const ZVColor kCyan(RGBColor{0, 65535, 65535});

// The text with the locale's decimal separator read as a point, so the stream reads it whole.
std::string Neutral(std::string text)
{
    // With a comma as the separator, "1,5" becomes "1.5"; where the separator is already a point
    // the text comes back unchanged.
    const char separator = qk::GetDecimalPoint();
    if (separator != '.')
        std::replace(text.begin(), text.end(), separator, '.');
    return text;
}

void SetUp(CwModal& dialog, std::int16_t title, const std::string& prompt)
{
    dialog.SetTitle(Rsrc_GetString(title, "", "", "", ""));
    dialog.ParamText(prompt, "", "", "");
}

// The dialogs ask this before they create or change anything, because they hold plain pointers and
// the document may be gone when the item is hit. A null page counts as not alive.
bool DocumentAlive(const Page* page)
{
    const Document* document = page != nullptr ? page->GetDocument() : nullptr;
    return document != nullptr && document->Exists();
}

// Has to be asked before NothingLassoed, which clears the state it reads. Only the first basis
// object decides; an empty basis or a null first entry counts as not lassoed.
bool FirstLassoed(const std::vector<ZVObject*>& basis)
{
    return !basis.empty() && basis.front() != nullptr && basis.front()->IsAnythingLassoed();
}

// Selects the new object as its first basis object was, then marks the lasso changed.
void FinishMade(Page* page, ZVObject* made, bool lassoed)
{
    if (lassoed)
        made->SetLassoed(true);
    if (made->IsAnythingLassoed())
        page->ModifiedLasso();
}

// Common path of the exclusion and range dialogs. Gives null when there is no page or the page
// makes no constraint; in the second case the old lasso has already been cleared.
ZVConstraint* MakeConstraint(Page* page, const std::vector<ZVObject*>& basis, ZVXConstraintType kind,
                             const ZVColor& color, double low, double high)
{
    if (page == nullptr)
        return nullptr;
    const bool lassoed = FirstLassoed(basis);
    page->NothingLassoed();
    ZVConstraint* made = page->MakeZVConstraint(kind, -1);
    if (made == nullptr)
        return nullptr;
    // The basis goes in before Validate and ModifiedBounds, so both work on a constraint that
    // already has its objects.
    BasisOf(made)->AddBasisObjects(basis);
    MoveConstraintBehindBasisObjs(made, basis);
    made->SetColor(color);
    made->Validate();
    made->ModifiedBounds();
    made->Invalidate();
    made->SetLowerValue(low);
    made->SetUpperValue(high);
    // The limits were set after the Validate above, so the constraint is marked out of date once
    // more and is worked out again with them.
    made->Invalidate();
    FinishMade(page, made, lassoed);
    return made;
}

// The range text's two ends (one number gives both).
void ReadRange(const std::string& text, double& low, double& high)
{
    std::string unit;
    // Both ends start at 0, so they hold a defined number even if the parser stores nothing. The
    // unit it finds is dropped.
    low = high = 0;
    qk::ParseNumericRange(text, &low, &high, &unit);
}

}  // namespace

// Works in two passes: the loop refuses a text with a foreign character before its first digit,
// then a stream reads the number and looks at the word after it. With a decimal comma "1,5" and
// "50%" pass, while "abc5" fails in the loop and "3 x" fails on its trailing word.
bool IsLegalPointValue(const std::string& text)
{
    if (text.empty())
        return false;
    const char separator = qk::GetDecimalPoint();
    bool digit = false;
    for (const char c : text) {
        // The cast to unsigned char is required: isdigit and isspace are undefined for negative
        // values, which a plain char can hold for non-ASCII text.
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digit = true;
            break;
        }
        if (c != '+' && c != '-' && c != separator && !std::isspace(static_cast<unsigned char>(c)))
            return false;
    }
    // Signs, separators and blanks alone, such as "-" or " , ", get through the loop and are
    // refused here.
    if (!digit)
        return false;
    std::istringstream in(Neutral(text));
    double value = 0;
    // A text whose number cannot be read (such as "+-5") is refused rather than read as 0.
    if (!(in >> value))
        return false;
    std::string word;
    in >> word;
    return word.empty() || word == "%";
}

// ---- point value ----

GeometryValueDialog::GeometryValueDialog(Page* page, const std::vector<ZVObject*>& basis, int kind,
                                         const std::string& prompt)
    : CwModal(kGeometryDialogID)
    , m_page(page)
    , m_basis(basis)
    , m_kind(static_cast<std::uint32_t>(kind))
{
    AssignText(kGeometryValueItem, &m_value);
    SetUp(*this, kValueTitle, prompt);
}

bool GeometryValueDialog::IsInputCorrect(bool) { return IsLegalPointValue(GetItemText(kGeometryValueItem)); }

void GeometryValueDialog::OnItemHit(int item)
{
    if (item == 1) {
        // A refused text returns before the base class sees the hit, so nothing is created from
        // it.
        if (!IsInputCorrect(false))
            return;
        if (!DocumentAlive(m_page))
            return;
        // GetAssigns brings the typed text into m_value, which CreateGeometry reads, so the two
        // calls cannot change places.
        GetAssigns();
        CreateGeometry();
    }
    CwModal::OnItemHit(item);
}

ZVGeometry* GeometryValueDialog::CreateGeometry()
{
    if (m_page == nullptr)
        return nullptr;
    std::istringstream in(Neutral(m_value));
    double value = 0;
    in >> value;
    const bool lassoed = FirstLassoed(m_basis);
    m_page->NothingLassoed();
    ZVGeometry* made = nullptr;
    // Kind 1 measures along a normal and is settled first; the last character of the text only
    // chooses between the two kinds that lie between two points.
    if (m_kind == 1) {
        made = m_page->MakeZVGeometry(kZVXGeometricFeature_PointFromPointNormalDistance, -1);
    } else if (!m_value.empty() && m_value.back() == '%') {
        made = m_page->MakeZVGeometry(kZVXGeometricFeature_PointFromPointPointPercentage, -1);
        // The percentage kind multiplies the vector between its points by the relation value, so
        // it needs a fraction: "25%" is read as 25 and stored as 0.25.
        value /= 100;
    } else {
        made = m_page->MakeZVGeometry(kZVXGeometricFeature_PointFromPointPointDistance, -1);
    }
    if (made == nullptr)
        return nullptr;
    made->SetRelationValue(value);
    BasisOf(made)->AddBasisObjects(m_basis);
    MoveGeometryBehindBasisObjs(made, m_basis);
    made->SetColor(kMagenta);
    FinishMade(m_page, made, lassoed);
    return made;
}

// ---- deviation ----

GeometryDeviationDialog::GeometryDeviationDialog(ZVGeometry* geometry, const std::string& prompt)
    : CwModal(kGeometryDialogID)
    , m_geometry(geometry)
{
    AssignDouble(kGeometryValueItem, &m_deviation);
    SetUp(*this, kDeviationTitle, prompt);
}

void GeometryDeviationDialog::OnItemHit(int item)
{
    if (item == 1 && m_geometry != nullptr && DocumentAlive(m_geometry->GetPage())) {
        GetAssigns();
        // The fitted line and plane return their relation value as the RMS deviation, so this one
        // number is the deviation they work with. Invalidate then makes the geometry compute
        // itself again.
        m_geometry->SetRelationValue(m_deviation);
        m_geometry->Invalidate();
    }
    CwModal::OnItemHit(item);
}

// ---- exclusion sphere ----

ConstraintExclusionDialog::ConstraintExclusionDialog(Page* page, const std::vector<ZVObject*>& basis)
    : CwModal(kGeometryDialogID)
    , m_page(page)
    , m_basis(basis)
{
    AssignDouble(kGeometryValueItem, &m_radius);
    SetUp(*this, kConstraintTitle, Rsrc_GetString(kExclusionPrompt, "", "", "", ""));
}

void ConstraintExclusionDialog::OnItemHit(int item)
{
    if (item == 1 && DocumentAlive(m_page)) {
        GetAssigns();
        CreateExclusion();
    }
    CwModal::OnItemHit(item);
}

ZVConstraint* ConstraintExclusionDialog::CreateExclusion()
{
    // A sphere has only an outer limit, so the lower value is fixed at 0 and the typed radius
    // becomes the upper one.
    return MakeConstraint(m_page, m_basis, kZVXConstraintType_ExclusionSphere, kCyan, 0, m_radius);
}

// ---- distance and angle ranges ----

ConstraintRangeDialog::ConstraintRangeDialog(Page* page, const std::vector<ZVObject*>& basis)
    : CwModal(kGeometryDialogID)
    , m_page(page)
    , m_basis(basis)
{
}

// IsLegalRange comes from the derived class, so distance and angle each apply their own rule to
// the same item. The sound is played only when the caller asks for a complaint.
bool ConstraintRangeDialog::IsInputCorrect(bool complain)
{
    const bool legal = IsLegalRange(GetItemText(kGeometryValueItem));
    if (!legal && complain)
        PlayMacAlertSound(0);
    return legal;
}

void ConstraintRangeDialog::OnItemHit(int item)
{
    if (item == 1) {
        if (!IsInputCorrect(false))
            return;
        // With the document gone nothing is made, but the hit still goes on to the base class,
        // unlike a range that is not legal.
        if (DocumentAlive(m_page)) {
            GetAssigns();
            CreateConstraint();
        }
    }
    CwModal::OnItemHit(item);
}

ZVConstraint* ConstraintRangeDialog::CreateRanged(ZVXConstraintType type)
{
    double low = 0;
    double high = 0;
    ReadRange(m_range, low, high);
    return MakeConstraint(m_page, m_basis, type, kGreen, low, high);
}

ConstraintDistanceDialog::ConstraintDistanceDialog(Page* page, const std::vector<ZVObject*>& basis)
    : ConstraintRangeDialog(page, basis)
{
    Point p0;
    Point p1;
    Point p2;
    Point p3;
    CalcPointsFromGeometries(m_basis, p0, p1, p2, p3);
    const Point d = p2 - p1;
    const double distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Without a page the bond length stays 0, and the test below then avoids a division by zero: n
    // becomes 0 and the proposed range is 0 to 0.5.
    const double b = page != nullptr ? page->GetDrawSetting(kZVXProp_BondLength).AsDouble() : 0;
    // Tenths of an angstrom.
    const int n = b != 0 ? static_cast<int>(distance / b * kAngstromsPerFixedLen * 10) : 0;
    // The proposal is the present distance, cut to tenths, plus and minus half an angstrom. For
    // 1.54 n is 15 and the range 1.0 to 2.0; for 0.3 the lower end would be -0.2 and is held at 0.
    m_range = qk::BuildNumericRange(std::max((n - 5) / 10.0, 0.0), (n + 5) / 10.0, "");
    AssignText(kGeometryValueItem, &m_range);
    SetUp(*this, kConstraintTitle, Rsrc_GetString(kDistancePrompt, "", "", "", ""));
}

bool ConstraintDistanceDialog::IsLegalRange(const std::string& text) const
{
    return ZVConstraintDistance::IsLegalRange(text);
}

ConstraintAngleDialog::ConstraintAngleDialog(Page* page, const std::vector<ZVObject*>& basis)
    : ConstraintRangeDialog(page, basis)
{
    const double b = page != nullptr ? page->GetDrawSetting(kZVXProp_BondLength).AsDouble() : 0;
    Point a, bArm, c, d, e, f, g;
    CalcAngleFromGeometries(m_basis, b, a, bArm, c, d, e, f, g);
    // Three basis objects give an angle with its vertex at bArm; any other number is measured as a
    // dihedral over the points d, e, f and g.
    const double angle = m_basis.size() == 3 ? qk::GetAngle3D(a - bArm, a - c) : qk::GetDihedral3D(d, e, f, g);
    const int degrees = static_cast<int>(angle * 180 / M_PI + 0.5);
    // The range is five degrees either way, from the size of the angle without its sign. An angle
    // of 109.6 is rounded to 110 and gives 105 to 115; one of 3 gives 0 to 8, since the lower end
    // is held at 0.
    const int low = std::max(std::abs(degrees) - 5, 0);
    const int high = std::abs(degrees) + 5;
    m_range = qk::BuildNumericRange(low, high, "");
    AssignText(kGeometryValueItem, &m_range);
    SetUp(*this, kConstraintTitle, Rsrc_GetString(kAnglePrompt, "", "", "", ""));
}

bool ConstraintAngleDialog::IsLegalRange(const std::string& text) const
{
    return ZVConstraintAngle::IsLegalRange(text);
}
