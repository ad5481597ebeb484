// An object's own drawing settings and colour: only values that differ from the document's are
// kept, every change is recorded for undo, and scaling an object scales its length settings.

#include "ZVObject.h"

#include "Page.h"
#include "ZVObjectTag.h"
#include "ZVObjectUndo.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvStatusStyle.h"

#include "ZVXDrawingSettings.h"

#include <cmath>

namespace {

const ZVVariant& DocumentValue(const Page* page, ZVXDatumID id)
{
    // Static because the function returns a reference, which must remain valid when there is no
    // page.
    static const ZVVariant none;
    return page ? page->GetDrawSetting(id) : none;
}

}  // namespace

// The foreground colour is the one setting accepted here; SetDrawSetting and the reader both
// filter through this.
bool ZVObject::ValidSetting(ZVXDatumID id) const { return id == kZVXProp_ForegroundColor; }

void ZVObject::SetDrawSetting(ZVXDatumID id, const ZVVariant& value)
{
    if (!ValidSetting(id))
        return;
    const auto own = m_drawSettings.find(id);
    // A value equal to the document's is not stored: an existing override is removed, and without
    // one nothing happens, not even a repaint.
    if (DocumentValue(m_page, id) == value) {
        if (own == m_drawSettings.end())
            return;
        if (!IsUndoDisabled())
            UndoByObject(std::make_unique<UndoSetDrawSetting>(this, id));
        m_drawSettings.erase(id);
    } else {
        if (own != m_drawSettings.end() && own->second == value)
            return;
        // The step is built before the map changes, while the old value can still be read from the
        // object.
        if (!IsUndoDisabled()) {
            if (id == kZVXProp_ForegroundColor)
                UndoByObject(std::make_unique<UndoColorObject>(this));
            else
                UndoByObject(std::make_unique<UndoSetDrawSetting>(this, id));
        }
        m_drawSettings[id] = value;
    }
    Invalidate();
}

void ZVObject::SetDrawSettings(const std::map<ZVXDatumID, ZVVariant>& settings)
{
    // A copy: the argument may be the object's own map.
    const std::map<ZVXDatumID, ZVVariant> entries = settings;
    m_drawSettings.clear();
    // Going through SetDrawSetting filters the entries again: unaccepted ids and values equal to
    // the document's do not come back.
    for (const auto& [id, value] : entries)
        SetDrawSetting(id, value);
}

double ZVObject::GetPropLineWid() const { return GetDrawSetting(kZVXProp_LineWidth).AsDouble(); }
double ZVObject::GetPropBoldWid() const { return GetDrawSetting(kZVXProp_BoldWidth).AsDouble(); }
double ZVObject::GetPropBondSpacing() const { return GetDrawSetting(kZVXProp_BondSpacing).AsDouble(); }
double ZVObject::GetPropChainAngle() const { return GetDrawSetting(kZVXProp_ChainAngle).AsDouble(); }
double ZVObject::GetPropClipMargin() const { return GetDrawSetting(kZVXProp_MarginWidth).AsDouble(); }
double ZVObject::GetPropHashSpacing() const { return GetDrawSetting(kZVXProp_HashSpacing).AsDouble(); }

double ZVObject::GetInternTolerance() const
{
    const double factor = m_scale ? m_scale->scale : 1.0;
    return ZvServices::Preferences()->GetPrefInteger("tolerance") * factor;
}

void ZVObject::SetColor(const ZVColor& color)
{
    switch (color.method) {
    case kColorMethodBackground: {
        const ZVVariant& background = DocumentValue(m_page, kZVXProp_BackgroundColor);
        if (GetColor() == background.GetColor())
            return;
        SetDrawSetting(kZVXProp_ForegroundColor, background);
        break;
    }
    case kColorMethodForeground: {
        // Without a colour of its own the object has no override to remove.
        if (m_drawSettings.count(kZVXProp_ForegroundColor) == 0)
            return;
        const ZVVariant foreground = DocumentValue(m_page, kZVXProp_ForegroundColor);
        // The value equals the document's, so SetDrawSetting takes its erasing branch and the
        // override disappears.
        SetDrawSetting(kZVXProp_ForegroundColor, foreground);
        break;
    }
    default:
        if (GetColor() == color)
            return;
        SetDrawSetting(kZVXProp_ForegroundColor, ZVVariant(color));
        break;
    }
    // Reached only after a change, since the cases above return early when the colour already
    // fits. An object that is not on the page has no selection or status display to refresh.
    if (m_page != nullptr && m_page->IsOnPage(this)) {
        ModifiedBounds();
        m_page->AllObjects().InvalidateDocument();
        m_page->LassoedOnly().InvalidateDocument();
        m_page->LassoedStatusStyle().Invalidate();
    }
}

std::set<ZVColor> ZVObject::GetSelectedColorSet() const
{
    std::set<ZVColor> colors{GetColor()};
    // Only tags selected as a whole add their colours; the set merges duplicates.
    for (const ZVObjectTag* tag : m_tags)
        if (tag->GetSelectedSet().IsAll()) {
            const std::set<ZVColor> own = tag->GetSelectedColorSet();
            colors.insert(own.begin(), own.end());
        }
    return colors;
}

void ZVObject::ScaleObjectSettings(double factor)
{
    // Recorded once, before the first setting changes, so that it sees the unscaled values.
    UndoByObject(std::make_unique<UndoChangeDrawSettings>(this));
    for (const ZVXDatumID id : {kZVXProp_CaptionStyleSize, kZVXProp_LabelStyleSize, kZVXProp_BondLength,
                                kZVXProp_BoldWidth, kZVXProp_LineWidth, kZVXProp_MarginWidth, kZVXProp_HashSpacing}) {
        // A setting with no value anywhere has nothing to scale (0 would become an override).
        const ZVVariant& present = GetDrawSetting(id);
        if (present.GetKind() == kZVVariantEmpty)
            continue;
        // The product is computed before the map is touched, because the reference may point into
        // it. A result equal to the document's value ends the override: an own width of 2 scaled
        // by 0.5 vanishes when the document has 1.
        SetDrawSetting(id, ZVVariant(present.AsDouble() * factor));
    }
}
