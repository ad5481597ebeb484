/*
 * Keeps a text on a page that shows computed values for a set of chemical objects, the basis.
 * UpdateProperty settles which objects now form the basis, UpdatePropertyValue has one
 * ChemicalPropertyImpl per kind compute a value and joins them into the display text, and
 * RepositionDisplay looks for a free place beside the structure. The page's property list is what
 * lookup, duplicate checks and undo search. Changes record undo steps through the display, and
 * nothing is recorded while its undo is disabled. Delete hands the object to an undo record or
 * frees it, so callers must not touch a property after a call that may delete it.
 */
#include "ChemicalPropertyText.h"

#include "CwAlert.h"
#include "DocScale.h"
#include "Document.h"
#include "MoleculeAnalyzer.h"
#include "ObjectTags.h"
#include "Page.h"
#include "PropertyReport.h"
#include "UndoCommand.h"
#include "UndoTitleText.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVBracket.h"
#include "ZVGroupLikeThing.h"
#include "ZVSymbol.h"
#include "ZVText.h"
#include "ZvDialogService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"
#include "compatErrorLog.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// ---- undo records ----

class UndoMoveChemicalProperty : public UndoCommand {
public:
    // The bounds are read when the record is made, so it has to be built before RepositionDisplay
    // overwrites m_previousBounds.
    UndoMoveChemicalProperty(CwDocument* document, ZVChemicalPropertyObject* property)
        : UndoCommand(document, 207)
        , m_property(property)
        , m_bounds(property->GetPreviousBounds())
    {
    }
    void Perform() override
    {
        // Only the remembered structure bounds go back here; the display's own position is not
        // touched.
        if (!m_property->IsDeleted())
            m_property->SetPreviousBounds(m_bounds);
    }

private:
    ZVChemicalPropertyObject* m_property;
    ZVObject::Rect m_bounds;
};

// Works in both directions: performing it records the opposite step, so the count can be swapped
// back and forth.
class UndoChangeFragmentCount : public UndoCommand {
public:
    UndoChangeFragmentCount(CwDocument* document, ZVChemicalPropertyObject* property, int count)
        : UndoCommand(document, 272)
        , m_property(property)
        , m_count(count)
    {
    }
    void Perform() override
    {
        // Must come before the setter, because the opposite step stores the count that is still in
        // place.
        UndoByObject(
            std::make_unique<UndoChangeFragmentCount>(GetDocument(), m_property, m_property->GetFragmentCount()));
        m_property->SetFragmentCount(m_count);
    }

private:
    ZVChemicalPropertyObject* m_property;
    int m_count;
};

// Names no single property. Perform looks on the page for live properties whose basis shares an
// object with the stored set, and reverses the change of kinds there.
class UndoChangeChemicalPropertyTypes : public UndoCommand {
public:
    UndoChangeChemicalPropertyTypes(CwDocument* document, Page* page, const std::vector<ZVObject*>& basis,
                                    PropertyKinds kinds, bool added)
        : UndoCommand(document, 272)
        , m_page(page)
        , m_basis(basis.begin(), basis.end())
        , m_kinds(std::move(kinds))
        , m_added(added)
    {
    }
    void Perform() override
    {
        // Copy: removing the last kind deletes a property.
        const std::vector<ZVChemicalProperty*> properties = m_page->ChemicalProperties();
        for (ZVChemicalProperty* p : properties) {
            auto* property = dynamic_cast<ZVChemicalPropertyObject*>(p);
            if (property == nullptr || property->IsDeleted())
                continue;
            const auto& basis = property->GetBasisObjects();
            // One shared object is enough. With a stored basis {a, b}, a property that now stands
            // on {b, c} still matches.
            if (std::none_of(basis.begin(), basis.end(), [this](ZVObject* o) { return m_basis.count(o) != 0; }))
                continue;
            // m_added tells what the recorded change did, so the opposite is done here. The called
            // methods record their own step through RecordUndo, which provides the way back.
            if (m_added)
                property->RemovePropertyTypes(m_kinds);
            else
                property->AddPropertyTypes(m_kinds);
        }
    }

private:
    Page* m_page;
    ZVObjectSet<ZVObject*> m_basis;
    PropertyKinds m_kinds;
    bool m_added;
};

// Counterpart of UndoDeleteChemicalProperty: Delete records that one, and its Perform records this
// one, so the two alternate. This record does not own the property.
class UndoCreateChemicalProperty : public UndoCommand {
public:
    UndoCreateChemicalProperty(CwDocument* document, ZVChemicalPropertyObject* property)
        : UndoCommand(document, 272)
        , m_property(property)
    {
    }
    void Perform() override
    {
        if (m_property != nullptr && !m_property->IsDeleted())
            m_property->Delete();
    }

private:
    ZVChemicalPropertyObject* m_property;
};

// Owns the deleted property until it is undone; a record discarded before that frees it.
class UndoDeleteChemicalProperty : public UndoCommand {
public:
    // Takes ownership of a property that Delete has already taken off its page.
    UndoDeleteChemicalProperty(CwDocument* document, ZVChemicalPropertyObject* property)
        : UndoCommand(document, 207)
        , m_property(property)
    {
    }
    ~UndoDeleteChemicalProperty() override { delete m_property; }
    void Perform() override
    {
        // The member is cleared first, so ownership goes back to the page side and the destructor
        // of this record has nothing left to free.
        ZVChemicalPropertyObject* property = std::exchange(m_property, nullptr);
        property->Restore();
        UndoByObject(std::make_unique<UndoCreateChemicalProperty>(GetDocument(), property));
    }

private:
    ZVChemicalPropertyObject* m_property;
};

class UndoActivateChemicalProperty : public UndoCommand {
public:
    // The flag is the state that was being set, not the one before it, so Perform does the
    // opposite.
    UndoActivateChemicalProperty(CwDocument* document, ZVChemicalPropertyObject* property, bool activated)
        : UndoCommand(document, 207)
        , m_property(property)
        , m_activated(activated)
    {
    }
    void Perform() override
    {
        if (m_property->IsDeleted())
            return;
        if (m_activated)
            m_property->Deactivate();
        else
            m_property->Activate();
    }

private:
    ZVChemicalPropertyObject* m_property;
    bool m_activated;
};

// Gives a numeric draw setting divided by kScreenScale, or 0 when there is no page, which makes
// margins built from it vanish.
double SettingPoints(const Page* page, ZVXDatumID id)
{
    return page != nullptr ? page->GetDrawSetting(id).AsDouble() / kScreenScale : 0;
}

// Works on its own copy of the rectangle. Top is the smaller vertical value here, so growing
// lowers top and left and raises bottom and right.
ZVObject::Rect Grown(ZVObject::Rect r, double by)
{
    r.top -= by;
    r.left -= by;
    r.bottom += by;
    r.right += by;
    return r;
}

// Starts from a default rectangle and unites the others into it; an empty list gives that default
// back.
ZVObject::Rect BoundsOf(const std::vector<ZVObject*>& objects)
{
    ZVObject::Rect bounds;
    for (const ZVObject* object : objects)
        bounds = bounds | object->GetBounds();
    return bounds;
}

double Area(const ZVObject::Rect& r) { return (r.right - r.left) * (r.bottom - r.top); }

// The result equals r exactly when r lies inside the other rectangle, and this is how the placing
// code tests for the page. With r.right 120 and to.right 100 the result ends at 100 and differs.
// Rectangles that do not meet give inverted sides, not an empty marker.
ZVObject::Rect Clipped(const ZVObject::Rect& r, const ZVObject::Rect& to)
{
    return {std::max(r.top, to.top), std::max(r.left, to.left), std::min(r.bottom, to.bottom),
            std::min(r.right, to.right)};
}

// Decides what counts towards the number of fragments; brackets, symbols and groups themselves are
// left out.
bool IsStructureText(const ZVObject* object)
{
    return dynamic_cast<const ZVAtom*>(object) != nullptr || dynamic_cast<const ZVBond*>(object) != nullptr ||
        dynamic_cast<const ZVText*>(object) != nullptr;
}

}  // namespace

// ---- construction ----

ZVChemicalPropertyObject::ZVChemicalPropertyObject(const PropertyKinds& kinds, Page* page, const PropertyText* text,
                                                   std::int32_t displayID)
    : m_kinds(kinds)
    , m_page(page)
{
    // -1 stands for no stored display. An ID that leads to something other than a text gives null
    // through the cast, and a new title is made below.
    if (displayID != -1)
        m_display = dynamic_cast<ZVText*>(page->GetObjectByID(displayID));
    if (m_display == nullptr)
        m_display = page->MakeZVTitle(nullptr, -1);
    // MakeZVChemicalProperty catches this, logs it and returns null.
    if (m_display == nullptr)
        throw std::runtime_error("no caption for the property text");
    m_id = page->GetDocument() != nullptr ? page->GetDocument()->ChooseID(-1) : 0;
    {
        // The display's first settings belong to its creation, not to an undoable step.
        UndoDisabler quiet(m_display);
        // Text or title defaults are set only when no display ID was given; otherwise the
        // display's text and styles are left alone here.
        if (displayID == -1) {
            if (text != nullptr) {
                m_display->SetText(text->text, false);
                m_display->SetStyles(text->styles);
            } else {
                ZvServices::TextObjects()->SetTitleDefaults(*m_display, m_display->GetPos());
                m_display->SetJust(1);
            }
        }
        // Never read as an atom label.
        m_display->SetDrawSetting(kZVXProp_InterpretChemically, ZVVariant(false));
    }
    m_parent = m_display;
    // Ties the display to this property; RemoveFromPage undoes the tie and Restore makes it again.
    m_display->RegisterProperty(this);
    // Labels start from the page's settings here. Later computations read them from the display
    // instead, where edited labels are kept.
    for (const ZVXChemicalPropertyType kind : m_kinds) {
        ChemicalPropertyImpl* impl = m_impls.Get(kind);
        if (impl->GetLabelSetting() != kPropertyNoLabelSetting)
            impl->SetPropertyName(page->GetDrawSetting(impl->GetLabelSetting()).AsString());
    }
}

ZVChemicalPropertyObject::~ZVChemicalPropertyObject() = default;

// Builds a property and enters it on the page. Returns null when the text could not be made, so
// callers have to check.
ZVChemicalPropertyObject* MakeZVChemicalProperty(Page& page, const PropertyKinds& kinds, const PropertyText* text,
                                                 std::int32_t displayID)
{
    ZVChemicalPropertyObject* property = nullptr;
    try {
        property = new ZVChemicalPropertyObject(kinds, &page, text, displayID);
    } catch (const MissingService&) {
        throw;  // a part that is not built is named, not taken for a text that cannot be made
    } catch (const NotBuilt&) {
        throw;
    } catch (const std::exception&) {
        compat::LogCurrentError("making a chemical property text");
        return nullptr;
    }
    // Entered only after construction succeeded, so a failed property never shows up in the list.
    // The cached object sets are invalidated with it because they were built before the new text
    // existed.
    page.ChemicalProperties().push_back(property);
    page.AllObjects().Invalidate();
    page.LassoedOnly().Invalidate();
    return property;
}

// Finds the property by comparing display addresses over the page's list. Null means that the text
// is not on a page or is not the display of such a property, which UpdateProperty uses to tell
// ordinary texts from displays.
ZVChemicalPropertyObject* GetChemicalProperty(const ZVText& text)
{
    Page* page = text.GetPage();
    if (page == nullptr)
        return nullptr;
    for (ZVChemicalProperty* p : page->ChemicalProperties())
        if (p->GetDisplay() == &text)
            return dynamic_cast<ZVChemicalPropertyObject*>(p);
    return nullptr;
}

// ---- identity and kinds ----

bool ZVChemicalPropertyObject::IsSupported() const
{
    // One unavailable kind makes the whole property unsupported. With no kinds at all the test
    // holds, since all_of is true for an empty range.
    return std::all_of(m_kinds.begin(), m_kinds.end(),
                       [this](ZVXChemicalPropertyType kind) { return m_impls.Get(kind)->IsAvailable(); });
}

std::vector<ZVXChemicalPropertyType> ZVChemicalPropertyObject::GetPropertyTypes() const
{
    return {m_kinds.begin(), m_kinds.end()};
}

std::string ZVChemicalPropertyObject::GetPropertyMenuLabel() const
{
    // Two or more kinds share a common label; a single kind uses its own, and an empty set falls
    // back to kPropertyUnspecified.
    if (m_kinds.size() >= 2)
        return "Analysis";
    return m_impls.Get(m_kinds.empty() ? kPropertyUnspecified : *m_kinds.begin())->GetPropertyMenuLabel();
}

std::string ZVChemicalPropertyObject::GetPropertyValue(ZVXChemicalPropertyType kind) const
{
    return m_impls.Get(kind)->GetValue();
}

void ZVChemicalPropertyObject::SetPropertyName(ZVXChemicalPropertyType kind, const std::string& label)
{
    m_impls.Get(kind)->SetPropertyName(label);
}

Page* ZVChemicalPropertyObject::GetDisplayPage() const { return m_display != nullptr ? m_display->GetPage() : nullptr; }

ZVObject* ZVChemicalPropertyObject::GetParentObj() const { return m_parent; }

void ZVChemicalPropertyObject::InvalidateDisplay()
{
    if (m_display != nullptr)
        m_display->Invalidate();
}

void ZVChemicalPropertyObject::SetDrawSettings(const std::map<ZVXDatumID, ZVVariant>& settings)
{
    if (m_display != nullptr)
        m_display->SetDrawSettings(settings);
}

// Without a display there is nowhere to record a step, so this counts as suspended too.
bool ZVChemicalPropertyObject::UndoSuspended() const { return m_display == nullptr || m_display->IsUndoDisabled(); }

// Takes the step over in any case; when undo is suspended the step is simply destroyed on return.
void ZVChemicalPropertyObject::RecordUndo(std::unique_ptr<UndoCommand> step)
{
    if (m_display != nullptr && !UndoSuspended())
        m_display->UndoByObject(std::move(step));
}

void ZVChemicalPropertyObject::AddPropertyTypes(const PropertyKinds& kinds)
{
    // Only kinds that are really new go into the undo step. With {A} shown and {A, B} asked for,
    // the step holds {B}, so undoing it leaves A in place.
    PropertyKinds added;
    for (const ZVXChemicalPropertyType kind : kinds)
        if (m_kinds.count(kind) == 0)
            added.insert(kind);
    if (added.empty())
        return;
    // The step stores a copy of the basis as it is now, before UpdateProperty may replace it.
    RecordUndo(std::make_unique<UndoChangeChemicalPropertyTypes>(DocumentOf(m_display), m_page, m_basis, added, true));
    for (const ZVXChemicalPropertyType kind : added) {
        m_kinds.insert(kind);
        ChemicalPropertyImpl* impl = m_impls.Get(kind);
        if (impl->GetLabelSetting() != kPropertyNoLabelSetting)
            impl->SetPropertyName(m_page->GetDrawSetting(impl->GetLabelSetting()).AsString());
    }
    UpdateProperty();
}

// Ignores kinds that are not shown. Taking away the last one deletes the property, so the caller
// must not use it afterwards unless it knows that kinds remain.
void ZVChemicalPropertyObject::RemovePropertyTypes(const PropertyKinds& kinds)
{
    if (m_deleted)
        return;
    PropertyKinds removed;
    for (const ZVXChemicalPropertyType kind : kinds)
        if (m_kinds.count(kind) != 0)
            removed.insert(kind);
    if (removed.empty())
        return;
    // Recorded while the property still exists and before the kinds go, so undo steps keep the
    // order of the changes.
    RecordUndo(
        std::make_unique<UndoChangeChemicalPropertyTypes>(DocumentOf(m_display), m_page, m_basis, removed, false));
    for (const ZVXChemicalPropertyType kind : removed)
        m_kinds.erase(kind);
    if (!m_kinds.empty())
        UpdateProperty();
    else
        Delete();
}

// ---- basis ----

bool ZVChemicalPropertyObject::HasBasisObject(const ZVObject* object) const
{
    return std::find(m_basis.begin(), m_basis.end(), object) != m_basis.end();
}

bool ZVChemicalPropertyObject::BasisWithin(const ZvSelection& selection) const
{
    // An empty basis counts as lying within any selection.
    return std::all_of(m_basis.begin(), m_basis.end(),
                       [&selection](const ZVObject* o) { return selection.Contains(o); });
}

// Compares in both directions: the whole basis must be selected, and any selected object that
// could join the basis must already be in it. The display and objects that are not eligible do not
// count as differences.
bool ZVChemicalPropertyObject::EqualBasis(const ZvSelection& selection) const
{
    if (!BasisWithin(selection))
        return false;
    for (ZVObject* object : selection.RefreshCachedObjects())
        if (object != m_display && CanAddBasisObject(object) && !HasBasisObject(object))
            return false;
    return true;
}

bool ZVChemicalPropertyObject::BasisIsDeleted(const ZVObjectSet<ZVObject*>& deleted) const
{
    // The test for an empty basis is needed because all_of would otherwise report a property
    // without basis objects as deleted.
    return !m_basis.empty() &&
        std::all_of(m_basis.begin(), m_basis.end(), [&deleted](ZVObject* o) { return deleted.count(o) != 0; });
}

bool ZVChemicalPropertyObject::CanAddBasisObject(const ZVObject* object) const
{
    if (object == nullptr)
        return false;
    // While an object is being undone, or when a kind cannot be computed, anything is accepted, so
    // a basis is not thinned out by rules meant for live computation.
    if (object->IsUndoing() || !IsSupported())
        return true;
    // Beyond this point the object must carry chemistry: membership of a fragment, a bracket or
    // group, a text that has a parser, or a charge or radical symbol.
    if (dynamic_cast<const ZVFragment*>(object->GetOwnGroup()) != nullptr)
        return true;
    if (dynamic_cast<const ZVBracket*>(object) != nullptr || dynamic_cast<const ZVGroupLikeThing*>(object) != nullptr)
        return true;
    if (const auto* text = dynamic_cast<const ZVText*>(object))
        return text->GetParser() != nullptr;
    if (const auto* symbol = dynamic_cast<const ZVSymbol*>(object))
        return symbol->IsCharge() || symbol->IsRadical();
    return false;
}

void ZVChemicalPropertyObject::AddBasisObject(ZVObject* object)
{
    if (!CanAddBasisObject(object) || HasBasisObject(object))
        return;
    m_basis.push_back(object);
    UpdateFragmentCount();
}

// Joins a set to the basis, leaving out this display and the displays of the page's other
// properties, so that shown results do not become input to a computation.
void ZVChemicalPropertyObject::AddBasisObjects(const ZVObjectSet<ZVObject*>& objects)
{
    ZVObjectSet<ZVObject*> taken = objects;
    if (m_page != nullptr)
        for (ZVChemicalProperty* other : m_page->ChemicalProperties())
            if (other != this && other->GetDisplay() != nullptr)
                taken.erase(other->GetDisplay());
    for (ZVObject* object : taken)
        if (object != m_display && CanAddBasisObject(object) && !HasBasisObject(object))
            m_basis.push_back(object);
    UpdateFragmentCount();
    // Zero width is taken to mean that no bounds were remembered yet; bounds that are already set
    // stay, since RepositionDisplay compares against them.
    if (Area(m_previousBounds) == 0 && m_previousBounds.right == m_previousBounds.left)
        m_previousBounds = taken.GetRect();
}

// Unlike the set overload, this one keeps the given order and does not ask CanAddBasisObject; it
// only drops nulls and repeats.
void ZVChemicalPropertyObject::AddBasisObjects(const std::vector<ZVObject*>& objects)
{
    // The reader hands the stored basis over as it was saved.
    for (ZVObject* object : objects)
        if (object != nullptr && !HasBasisObject(object))
            m_basis.push_back(object);
    UpdateFragmentCount();
}

void ZVChemicalPropertyObject::AddBasisObjects(const ZvSelection& selection)
{
    AddBasisObjects(ZVObjectSet<ZVObject*>(selection.RefreshCachedObjects()));
}

// Reacts to an object leaving the page, be it the display or part of the basis. The property may
// be gone when this returns.
void ZVChemicalPropertyObject::RemoveBasisObject(ZVObject* object)
{
    if (m_deleted)
        return;
    // The tie to the display is cut before Delete, and the method returns at once because Delete
    // may have freed this object.
    if (object == m_display) {
        // The display went by itself: the property goes with it.
        m_display->RemoveProperty(this);
        Delete();
        return;
    }
    const auto found = std::find(m_basis.begin(), m_basis.end(), object);
    if (found == m_basis.end())
        return;
    m_basis.erase(found);
    UpdateFragmentCount();
    // Groups left over without their structure have nothing to show.
    if (std::any_of(m_basis.begin(), m_basis.end(),
                    [](const ZVObject* o) { return dynamic_cast<const ZVGroupLikeThing*>(o) == nullptr; }))
        return;
    if (!m_active || m_display == nullptr)
        Delete();
    else
        m_display->Delete();
}

void ZVChemicalPropertyObject::RemoveBasisObjects(const ZVObjectSet<ZVObject*>& objects)
{
    for (ZVObject* object : objects)
        if (!m_deleted)
            RemoveBasisObject(object);
}

// Takes the given objects unfiltered, so the caller decides what belongs to the basis.
void ZVChemicalPropertyObject::ReplaceBasisObjects(const ZVObjectSet<ZVObject*>& basis)
{
    m_basis.assign(basis.begin(), basis.end());
    UpdateFragmentCount();
}

void ZVChemicalPropertyObject::ResetPreviousBounds() { m_previousBounds = BoundsOf(m_basis); }

// Counts the distinct groups that own basis atoms, bonds and texts, and adds one for all ungrouped
// ones together. Atoms in G1, G1 and G2 plus two loose atoms give 2 + 1 = 3.
void ZVChemicalPropertyObject::UpdateFragmentCount()
{
    // The recorded steps set the count themselves during undo; recounting a half-restored basis
    // would get in their way.
    if (m_display != nullptr && m_display->IsUndoing())
        return;
    std::set<const ZVGroupLikeThing*> groups;
    int ungrouped = 0;
    for (const ZVObject* object : m_basis) {
        if (!IsStructureText(object))
            continue;
        if (const ZVGroupLikeThing* group = object->GetOwnGroup())
            groups.insert(group);
        else
            ungrouped = 1;
    }
    const int count = static_cast<int>(groups.size()) + ungrouped;
    // Leaving early on an equal count keeps empty steps out of the undo history.
    if (count == m_fragmentCount)
        return;
    RecordUndo(std::make_unique<UndoChangeFragmentCount>(DocumentOf(m_display), this, m_fragmentCount));
    m_fragmentCount = count;
}

// ---- states ----

void ZVChemicalPropertyObject::Activate() { SetActive(true); }

void ZVChemicalPropertyObject::Deactivate() { SetActive(false); }

// Records the opposite step and then mirrors the state into a draw setting of the display. The
// step is recorded even if the state does not change.
void ZVChemicalPropertyObject::SetActive(bool active)
{
    RecordUndo(std::make_unique<UndoActivateChemicalProperty>(DocumentOf(m_display), this, active));
    m_active = active;
    if (m_display != nullptr) {
        // Passes the present answer back, so a display stays as editable as it was, and one with
        // an unavailable kind becomes editable.
        m_display->SetEditable(IsEditable());
        m_display->SetDrawSetting(kZVXProp_ChemicalPropertyIsActive, ZVVariant(active));
    }
}

bool ZVChemicalPropertyObject::IsEditable() const
{
    // An unsupported property counts as editable, because UpdatePropertyValue never writes over
    // its text.
    return (m_display != nullptr && m_display->IsEditable()) || !IsSupported();
}

// Shows no question itself: it switches the display to editable and reports whether that is now
// the case.
bool ZVChemicalPropertyObject::AskUserToMakeEditable()
{
    if (IsEditable())
        return true;
    if (m_display != nullptr && IsSupported())
        m_display->SetEditable(true);
    return IsEditable();
}

void ZVChemicalPropertyObject::RemoveFromPage()
{
    if (m_display != nullptr && m_page != nullptr) {
        // A display that is already deleted or has moved to another page is left alone; only the
        // page's own list is then updated.
        if (m_display->GetPage() == m_page && !m_display->IsDeleted())
            m_display->RemoveProperty(this);
        m_page->RemoveProperty(this);
    }
}

// Takes the property and its display off the page. Afterwards the object belongs to an undo record
// or has been freed, so neither this method nor its caller may use members after the end of it.
void ZVChemicalPropertyObject::Delete()
{
    if (m_deleted)
        return;
    // Set first, so that a nested Delete or RemoveBasisObject reached while the display goes
    // returns at once.
    m_deleted = true;
    // Undo state, document and display are read before anything is removed, because the steps
    // below need them after the display has been deleted.
    const bool keep = !UndoSuspended();
    Document* document = DocumentOf(m_display);
    ZVText* display = m_display;
    RemoveFromPage();
    if (display != nullptr && !display->IsDeleted())
        display->Delete();
    // Last: a record the document does not take frees the property at once.
    if (keep && display != nullptr && document != nullptr) {
        // Goes to the document rather than through RecordUndo, as the display that normally takes
        // the steps has just been deleted.
        document->UndoByObject(std::make_unique<UndoDeleteChemicalProperty>(document, this));
    } else {
        delete this;
    }
}

// Brings a property back from its undo record: it is listed on the page again, caches are
// invalidated, and the display is tied to it once more.
void ZVChemicalPropertyObject::Restore()
{
    m_deleted = false;
    m_page->ChemicalProperties().push_back(this);
    m_page->AllObjects().Invalidate();
    m_page->LassoedOnly().Invalidate();
    InvalidateDisplay();
    if (m_display != nullptr)
        m_display->RegisterProperty(this);
    // Marks the basis as changed chemistry, so the value can be worked out again for a structure
    // that may have changed meanwhile. Objects that are not on this page now are skipped.
    for (ZVObject* object : m_basis)
        if (object->GetPage() == m_page && m_page->IsOnPage(object))
            m_page->ChangedChemistry().insert(object);
}

// ---- computing ----

void ZVChemicalPropertyObject::UpdateProperty()
{
    // Passing the whole basis as changed gets past the test for touched objects, as long as the
    // basis holds something besides the display.
    UpdateProperty(ZVObjectSet<ZVObject*>(m_basis.begin(), m_basis.end()), false);
}

void ZVChemicalPropertyObject::UpdateProperty(const ZVObjectSet<ZVObject*>& changed, bool interactive)
{
    // A display that is being typed in is left alone, so the computed text does not replace what
    // the user is writing.
    if (m_deleted || m_display == nullptr || m_page == nullptr || m_page->GetEditedText() == m_display)
        return;
    // Without all kinds available the text stays as it is, but it still follows the structure.
    if (!IsSupported()) {
        const ZvSetSelection basis(m_page, ZVObjectSet<ZVObject*>(m_basis.begin(), m_basis.end()), false);
        RepositionDisplay(basis, m_display->GetBounds(), interactive);
        return;
    }
    if (!m_active)
        return;
    ZVObjectSet<ZVObject*> update;
    ZVObjectSet<ZVObject*> grouped;
    bool severalFragments = false;
    // A group shared with the display can define the basis. Its members replace the changed
    // objects as candidates, provided the group holds an atom or an ordinary text.
    if (ZVGroupLikeThing* group = m_display->GetOwnGroup()) {
        m_display->GetObjectsInSameGroup(&grouped, false);
        severalFragments = true;
        bool onlyDisplays = true;
        for (ZVObject* object : grouped) {
            if (dynamic_cast<ZVAtom*>(object) != nullptr) {
                onlyDisplays = false;
                break;
            }
            // A text that is the display of some property does not count as structure, so a group
            // made only of displays is recognised as such.
            if (auto* text = dynamic_cast<ZVText*>(object); text != nullptr && GetChemicalProperty(*text) == nullptr) {
                onlyDisplays = false;
                break;
            }
        }
        (void)group;
        // With nothing but displays in the group, its members say nothing about the structure, and
        // the fragment count decides instead. A count of 0 also passes as several here, unlike in
        // the branch without a group.
        if (onlyDisplays) {
            grouped.clear();
            severalFragments = m_fragmentCount != 1;
        }
    } else {
        severalFragments = m_fragmentCount > 1;
    }
    if (grouped.empty())
        grouped = changed;
    // Stays false when none of the basis objects changed, and the update then ends before any
    // computing.
    bool touched = false;
    for (ZVObject* object : m_basis) {
        if (object == m_display)
            continue;
        const bool inChanged = changed.count(object) != 0;
        touched = touched || inChanged;
        // Take an ungrouped display with basis {a, b, c} and changed objects {a, b, x}. With one
        // fragment the new basis is {a, b, x}, so c drops out unless it is a bracket; with two
        // fragments c stays as well.
        if (severalFragments || inChanged || dynamic_cast<ZVBracket*>(object) != nullptr)
            update.insert(object);
    }
    if (!touched)
        return;
    for (ZVObject* object : grouped)
        if (object != m_display && !object->IsDeleted())
            update.insert(object);
    if (update.empty())
        return;
    // A merge may have freed this object, so nothing may be read from it after a true result.
    if (IsDuplicate(update, true, interactive))
        return;
    // Only from here on is the work certain to be done. The old bounds are taken before the text
    // changes, because placing judges where the text stood.
    const ZvSetSelection selection(m_page, update, false);
    const Rect oldBounds = m_display->GetBounds();
    PropertyText seed;
    CaptionStyleElement run;
    // Font and face of the first run carry over to the new values. Size 0 marks the size as not
    // set, and UpdatePropertyValue fills in the document's default.
    if (!m_display->GetStyles().empty()) {
        run.font = m_display->GetStyles().front().font;
        run.face = m_display->GetStyles().front().face;
    }
    run.size = 0;
    run.color = ZVColor(kColorMethodForeground);
    seed.styles.push_back(run);
    // Building the analysis may mark objects changed; that must not start another update.
    const ZVObjectSet<ZVObject*> changedBefore = m_page->ChangedChemistry();
    MoleculeAnalyzer analyzer(selection, 0, 1, 0, 0);
    m_page->ChangedChemistry() = changedBefore;
    Document* document = m_page->GetDocument();
    // Set up before the basis and the text change, since both can record undo steps, and kept
    // until placing is done.
    std::optional<UndoResetter> joinLatest;
    if (document != nullptr)
        joinLatest.emplace(document);
    // Compared as sets, so a mere difference in order neither rewrites the basis nor recounts the
    // fragments.
    if (ZVObjectSet<ZVObject*>(m_basis.begin(), m_basis.end()) != update)
        ReplaceBasisObjects(update);
    UpdatePropertyValue(selection, analyzer, seed);
    RepositionDisplay(selection, oldBounds, interactive);
}

// Computes the kinds first and then joins label and value of each into one text with style runs.
// The display is written once at the end, and only if the text differs.
void ZVChemicalPropertyObject::UpdatePropertyValue(const ZvSetSelection& selection, MoleculeAnalyzer& analyzer,
                                                   const PropertyText& seed)
{
    if (!IsSupported() || m_display == nullptr)
        return;
    // The property engine's report, once for all kinds, only for a single small fragment.
    std::string report;
    // Depends on the order of the enumeration: the kinds served by the report must stay between
    // these two values.
    const bool wantsReport = std::any_of(m_kinds.begin(), m_kinds.end(), [](ZVXChemicalPropertyType kind) {
        return kind >= kPropertyBoilingPoint && kind <= kPropertyHeatOfForm;
    });
    // If a condition fails, the report stays empty and the kinds are still asked for a value, so
    // they have to cope with an empty report.
    if (wantsReport && selection.RefreshCachedFragments().size() == 1 && analyzer.GetNumAtoms() < 100 &&
        analyzer.GetExactMass().GetValue() > 0) {
        if (!HoldsQuadrupleBondOrResidue(selection))
            report = ZvServices::Dialogs()->GetMolString(selection);
    }
    std::map<ZVXChemicalPropertyType, PropertyText> values;
    for (const ZVXChemicalPropertyType kind : m_kinds) {
        ChemicalPropertyImpl* impl = m_impls.Get(kind);
        // Read from the display because UpdateOnEditText stores edited labels there; this is how a
        // changed label survives the next computation.
        if (impl->GetLabelSetting() != kPropertyNoLabelSetting)
            impl->SetPropertyName(m_display->GetDrawSetting(impl->GetLabelSetting()).AsString());
        if (!impl->IsAvailable())
            continue;
        impl->SetInputs(report, &selection, &analyzer);
        // Every kind starts from the seed's styles but with empty text, so one value cannot leak
        // into the next.
        PropertyText value = seed;
        value.text.clear();
        impl->UpdatePropertyValue(value);
        // The selection and analyzer belong to the caller and are gone soon after; clearing them
        // keeps the long-lived impl from holding dangling pointers.
        impl->SetInputs({}, nullptr, nullptr);
        values[kind] = std::move(value);
    }
    const CaptionStyleElement defaults = DocumentCaptionStyle(m_page);
    PropertyText built;
    bool first = true;
    // The map is ordered by kind, so the lines appear in the order of the enumeration and not in
    // the order in which kinds were added.
    for (const auto& [kind, value] : values) {
        // Position of the line break. With "A: 12" already built it is 5; the break and the label
        // "B: " follow, so valueStart becomes 9, and a run starting at 0 in the second value ends
        // up at 9.
        const std::size_t breakAt = built.text.size();
        if (!first)
            built.text += '\r';
        const std::string label = m_impls.Get(kind)->GetPropertyDisplayLabel();
        built.text += label;
        const auto valueStart = static_cast<std::int16_t>(built.text.size());
        built.text += value.text;
        if (!value.styles.empty()) {
            if (built.styles.empty()) {
                CaptionStyleElement at0 = defaults;
                at0.start = 0;
                built.styles.push_back(at0);
            } else if (!label.empty() && !first) {
                // Starts a default run at the line break, so the style of the preceding value does
                // not spread over this label. Only the colour is taken from the value, if it has
                // one. A line without a label needs no such run.
                CaptionStyleElement atBreak = defaults;
                atBreak.start = static_cast<std::int16_t>(breakAt);
                if (value.styles.front().color.method != kColorMethodNone)
                    atBreak.color = value.styles.front().color;
                built.styles.push_back(atBreak);
            }
            // No more runs than characters, but at least one, so an empty value still carries a
            // style.
            const std::size_t runs = std::min(value.styles.size(), std::max<std::size_t>(value.text.size(), 1));
            for (std::size_t i = 0; i < runs; ++i) {
                CaptionStyleElement copy = value.styles[i];
                copy.start = static_cast<std::int16_t>(copy.start + valueStart);
                // Zero, or a colour without a method, means not set, and the document's caption
                // style fills the gap.
                if (copy.font == 0)
                    copy.font = defaults.font;
                if (copy.size == 0)
                    copy.size = defaults.size;
                if (copy.face == 0)
                    copy.face = defaults.face;
                if (copy.color.method == kColorMethodNone)
                    copy.color = defaults.color;
                built.styles.push_back(copy);
            }
        }
        first = false;
    }
    // An empty result never wipes the display, and equal text causes no undo step. A difference in
    // styles alone is therefore not applied.
    if (built.text.empty() || built.text == m_display->GetText())
        return;
    // Has to precede SetText, because the step is built from the display as it stands.
    if (!m_display->IsUndoDisabled())
        m_display->UndoByObject(std::make_unique<UndoTitleText>(m_display));
    m_display->SetText(built.text, false);
    m_display->SetStyles({});
    for (const CaptionStyleElement& run : built.styles)
        m_display->InsertStyle(run, 255);
}

// Fills the display once and then freezes it. Deactivating comes last, since from then on
// UpdateProperty leaves the text of a supported property unchanged.
void ZVChemicalPropertyObject::SetupStaticDisplay(const ZvSetSelection& selection)
{
    if (m_display == nullptr)
        return;
    PropertyText seed;
    CaptionStyleElement run = m_display->GetStyles().empty() ? CaptionStyleElement() : m_display->GetStyles().front();
    // Takes over the first run but clears its face, which lets the default face apply to the
    // values.
    run.start = 0;
    run.face = 0;
    seed.styles.push_back(run);
    MoleculeAnalyzer analyzer(selection, 0, 1, 0, 0);
    UpdatePropertyValue(selection, analyzer, seed);
    RepositionDisplay(selection, m_display->GetBounds(), false);
    Deactivate();
}

// Looks for another active, supported property on exactly the given basis. With merge false it
// only answers; with merge true this property is deleted and the other one takes over its kinds.
bool ZVChemicalPropertyObject::IsDuplicate(const ZVObjectSet<ZVObject*>& basis, bool merge, bool keepUndo)
{
    if (!m_active || !IsSupported() || m_deleted || m_page == nullptr || m_display == nullptr)
        return false;
    for (ZVChemicalProperty* p : m_page->ChemicalProperties()) {
        auto* other = dynamic_cast<ZVChemicalPropertyObject*>(p);
        if (other == nullptr || other == this || !other->IsActive() || !other->IsSupported() ||
            other->GetDisplay() == m_display ||
            ZVObjectSet<ZVObject*>(other->m_basis.begin(), other->m_basis.end()) != basis)
            continue;
        if (!merge)
            return true;
        // Everything needed after Delete is copied into locals first, since this object may be
        // freed by then.
        const std::size_t before = m_page->ChemicalProperties().size();
        Page* page = m_page;
        const ZVObjectSet<ZVObject*> basisCopy(m_basis.begin(), m_basis.end());
        const PropertyKinds kinds = m_kinds;
        std::optional<UndoResetter> joinLatest;
        if (keepUndo && page->GetDocument() != nullptr)
            joinLatest.emplace(page->GetDocument());
        // This property goes; the other shows its kinds too.
        Delete();
        // If this one shows {A} and the other {B}, the other ends up with {A, B}. Marking the old
        // basis as changed lets the values be computed for the new kinds.
        if (other->GetKinds() != kinds) {
            other->AddPropertyTypes(kinds);
            if (Page* otherPage = other->GetDisplayPage())
                otherPage->ChangedChemistry().insert(basisCopy.begin(), basisCopy.end());
        }
        // Reads the page through the local pointer. A changed list size confirms that the property
        // has gone, which tells UpdateProperty to stop.
        return page->ChemicalProperties().size() != before;
    }
    return false;
}

// ---- placing ----

void ZVChemicalPropertyObject::RepositionDisplay(const ZvSelection& selection, const Rect& oldBounds, bool interactive)
{
    if (m_display == nullptr || m_page == nullptr)
        return;
    // Distance within which the text still counts as belonging to the structure. A converted label
    // size of 10 gives 10 * 15 * 2.1 = 315.
    const double margin = SettingPoints(m_page, kZVXProp_LabelStyleSize) * 15 * 2.1;
    const Rect current = selection.RefreshCachedObjects().GetRect();
    // Placing happens on the first call, when asked for interactively, or when the text was near
    // the structure's former or present bounds. A text that stands further off than the margin is
    // otherwise left where it is.
    const bool place = m_previousBounds.IsNull(1e-10) || Grown(m_previousBounds, margin).Overlaps(oldBounds) ||
        Grown(current, margin).Overlaps(oldBounds) || interactive;
    if (place) {
        const Rect area = Grown(current, SettingPoints(m_page, kZVXProp_CaptionStyleSize) * 15);
        int justification = m_display->GetJustification();
        Point point = m_display->GetPos();
        FindPositionInAdjacentEmptyArea(*m_display, area, justification, point);
        const Point at = m_display->GetPos();
        // Nothing is redrawn or recorded if the search ends at the present place and
        // justification.
        if (point.x != at.x || point.y != at.y || point.z != at.z || justification != m_display->GetJustification()) {
            std::optional<UndoResetter> joinLatest;
            if (interactive && m_page->GetDocument() != nullptr)
                joinLatest.emplace(m_page->GetDocument());
            // Invalidated before and after the move, so that both the old place and the new one
            // are covered.
            m_display->Invalidate();
            UpdateDisplayPosition(justification, point);
            m_display->Invalidate();
        }
    }
    // Must stay last: the move step made in UpdateDisplayPosition stores the former bounds. It
    // runs even if the text was not moved, so the next call compares with the latest structure.
    m_previousBounds = current;
}

void ZVChemicalPropertyObject::UpdateDisplayPosition(int justification, const Point& point)
{
    if (m_display == nullptr)
        return;
    m_display->ModifiedBounds();
    // The justification changes before the position, and line starts are reset with it because
    // they depend on it.
    if (justification != m_display->GetJustification()) {
        m_display->SetJust(static_cast<char>(justification));
        m_display->ResetLineStarts();
    }
    const Point at = m_display->GetPos();
    if (at.x != point.x || at.y != point.y || at.z != point.z) {
        // Built before RepositionDisplay updates m_previousBounds, so the step still holds the
        // bounds that go with the old position.
        RecordUndo(std::make_unique<UndoMoveChemicalProperty>(DocumentOf(m_display), this));
        m_display->SetPos(point);
    }
    m_display->ModifiedBounds();
}

void ZVChemicalPropertyObject::FindPositionInAdjacentEmptyArea(const ZVText& text, const Rect& area, int& justification,
                                                               Point& point) const
{
    // The search below moves through several justifications of the display; none of these trials
    // may leave an undo step.
    UndoDisabler quiet(m_display);
    // Present values are the default answer, so a search that finds nothing better leaves the text
    // in place.
    point = text.GetPos();
    justification = text.GetJustification();
    const double cx = (area.left + area.right) / 2;
    const double cy = (area.top + area.bottom) / 2;
    switch (m_positioning) {
    case kPositioningOffset:
        // The offset counts from the centre of the area: a centre of (100, 50) with an offset of
        // (0, 30) gives (100, 80).
        point = Point(cx + m_offset.x, cy + m_offset.y, 0);
        return;
    case kPositioningAbsolute:
        point = m_offset;
        return;
    case kPositioningAngle: {
        const Rect bounds = text.GetBounds();
        double angle = m_angle;
        const double theta = GetTagTheta(Point(cx, cy, 0), &angle, nullptr, nullptr);
        const Rect tag = text.GetTagRect(bounds.right - bounds.left, area, theta);
        // The rectangle found for the tag is compared with the present bounds, and the difference
        // is added to the position, because a text's position need not be the corner of its
        // bounds.
        point =
            Point(text.GetPos().x + tag.left - bounds.left, text.GetPos().y + tag.top - bounds.top, text.GetPos().z);
        return;
    }
    default:
        break;
    }
    // Covers all sheets across and down, at least one each way. Without a document it stays null,
    // and the page limit is not applied.
    Rect pageArea;
    if (const Document* document = m_page->GetDocument()) {
        pageArea = document->GetPageRect();
        pageArea.bottom *= std::max(1, document->GetPagesDown());
        pageArea.right *= std::max(1, document->GetPagesAcross());
    }
    // The text itself is tried at each place and put back after.
    auto& probe = const_cast<ZVText&>(text);
    const Point home = probe.GetPos();
    const int homeJustification = probe.GetJustification();
    struct Candidate {
        int vertical;  // 1 below, -1 above, 0 centred beside
        int horizontal;  // 0 centred, 1 right of the area, -1 left of it
        int justification;
    };
    // The order is the preference: centred below, centred above, then the corners below and above
    // with right before left, and last directly beside. Places to the right use justification 0,
    // those to the left -1 and centred ones 1.
    static const Candidate candidates[] = {{1, 0, 1},  {-1, 0, 1},   {1, 1, 0}, {1, -1, -1},
                                           {-1, 1, 0}, {-1, -1, -1}, {0, 1, 0}, {0, -1, -1}};
    double bestArea = -1;
    Point fallback = home;
    int fallbackJustification = homeJustification;
    bool taken = false;
    for (const Candidate& c : candidates) {
        if (c.justification != probe.GetJustification()) {
            probe.SetJust(static_cast<char>(c.justification));
            probe.ResetLineStarts();
        }
        // Measured after the justification has been set, since the bounds may depend on it.
        const Rect b = probe.GetBounds();
        const double width = b.right - b.left;
        const double height = b.bottom - b.top;
        // For an area from 100 to 200 and a text 40 wide, left becomes 130 when centred, 200 to
        // the right and 60 to the left.
        double left = c.horizontal == 0 ? cx - width / 2 : c.horizontal > 0 ? area.right : area.left - width;
        double top = c.vertical > 0 ? area.bottom : c.vertical < 0 ? area.top - height : cy - height / 2;
        const double dx = left - b.left;
        const double dy = top - b.top;
        const Rect candidate(top, left, top + height, left + width);
        // A place that sticks out of the page at any side is dropped and cannot become the
        // fallback either.
        if (!pageArea.IsNull(0) && !Clipped(candidate, pageArea).IsEqual(candidate, 1e-10))
            continue;
        const Point moved(probe.GetPos().x + dx, probe.GetPos().y + dy, probe.GetPos().z);
        // The fallback is the place where the text covers the most area; among equal ones the
        // first in the list wins. If no place fits on the page, it remains the present position.
        if (Area(candidate) > bestArea) {
            bestArea = Area(candidate);
            fallback = moved;
            fallbackJustification = c.justification;
        }
        const ZvObjectsIntersectingRect hits(m_page, candidate);
        const auto& objects = hits.RefreshCachedObjects();
        // The text itself may be the one object found, as it can already overlap the place being
        // tried.
        if (objects.empty() || (objects.size() == 1 && *objects.begin() == &text)) {
            if (dx != 0 || dy != 0) {
                point = moved;
                justification = c.justification;
            } else {
                justification = c.justification;
            }
            taken = true;
            break;
        }
    }
    // Undoes the trial before any return, since the caller compares the result with the text's
    // real justification.
    if (probe.GetJustification() != homeJustification) {
        probe.SetJust(static_cast<char>(homeJustification));
        probe.ResetLineStarts();
    }
    if (taken)
        return;
    const Rect own = text.GetBounds();
    // When every place is occupied, the text stays put. It goes to the fallback only if it lies
    // off the page or exactly at the origin.
    if (!own.Overlaps(pageArea) || (home.x == 0 && home.y == 0 && home.z == 0)) {
        point = fallback;
        justification = fallbackJustification;
    }
}

// Lets the display follow when the basis, a part of it or the display itself was moved.
void ZVChemicalPropertyObject::UpdateOnMove(const ZvSelection& moved)
{
    if (m_deleted || m_display == nullptr || m_page == nullptr)
        return;
    ZVObjectSet<ZVObject*> movedObjects = moved.RefreshCachedObjects();
    const bool shares = std::any_of(m_basis.begin(), m_basis.end(), [&](ZVObject* o) { return movedObjects.count(o); });
    if (!shares && !BasisWithin(moved) && !moved.Contains(m_display))
        return;
    // An absolute position does not depend on where the structure is, so the ordinary update is
    // run instead of a forced placing.
    if (m_positioning == kPositioningAbsolute) {
        UpdateProperty();
        return;
    }
    const ZvSetSelection basis(m_page, ZVObjectSet<ZVObject*>(m_basis.begin(), m_basis.end()), false);
    // The final true forces placing, even if the text stood far from the structure.
    RepositionDisplay(basis, m_display->GetBounds(), true);
}

// ---- editing the display ----

namespace {

// Splits at '\r', the separator UpdatePropertyValue writes, and drops empty lines: "a\r\rb" gives
// two lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line, '\r'))
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

}  // namespace

// Separates the label from an edited line by cutting the known value off its end: "MW: 18" with
// the value "18" gives "MW: ". A line that is nothing but the value has an empty label.
std::string ZVChemicalPropertyObject::GetPropNameFromString(const std::string& line, const std::string& value)
{
    if (line == value)
        return {};
    if (!value.empty() && line.size() >= value.size() &&
        line.compare(line.size() - value.size(), value.size(), value) == 0)
        return line.substr(0, line.size() - value.size());
    // The value itself was edited. An active property is switched off, since the next update would
    // overwrite the edit; an inactive one takes the whole line as its label.
    if (m_active) {
        StringAlert(2, "This change to the text has caused auto-updating to be disabled.", nullptr);
        Deactivate();
        return {};
    }
    return line;
}

void ZVChemicalPropertyObject::UpdateOnEditText(const std::string& before, const std::string& after, bool interactive)
{
    if (before == after)
        return;
    const std::vector<std::string> was = Lines(before);
    const std::vector<std::string> now = Lines(after);
    // With a different number of lines they can no longer be matched to the kinds, so updating
    // stops and the labels stay as they were.
    if (was.size() != now.size() && m_active && interactive) {
        StringAlert(2, "This change to the text has caused auto-updating to be disabled.", nullptr);
        Deactivate();
        return;
    }
    std::size_t line = 0;
    for (const ZVXChemicalPropertyType kind : m_kinds) {
        ChemicalPropertyImpl* impl = m_impls.Get(kind);
        // An unavailable kind has no computed line in the text, so it must not use one up here.
        if (!impl->IsAvailable())
            continue;
        if (line >= now.size())
            break;
        // Can deactivate the property along the way. Later lines then take the inactive branch, so
        // the alert appears once at most.
        const std::string label = GetPropNameFromString(now[line++], impl->GetValue());
        impl->SetPropertyName(label);
        // Kept with the display, from where UpdatePropertyValue reads the label at the next
        // computation.
        if (m_display != nullptr && impl->GetLabelSetting() != kPropertyNoLabelSetting)
            m_display->SetDrawSetting(impl->GetLabelSetting(), ZVVariant(label));
    }
}

// ---- commands ----

void ZVChemicalPropertyObject::ProcessEvent(const ZvSelection& selection, bool marked, unsigned long command)
{
    if (command == 464) {
        Page* page = selection.GetPage() != nullptr ? selection.GetPage() : m_page;
        if (Document* document = page != nullptr ? page->GetDocument() : nullptr) {
            document->NothingLassoed();
            for (ZVObject* object : m_basis)
                object->SetLassoed(true);
        }
        return;
    }
    if (command != 488)
        return;
    // Acts as a switch: an active property whose command is marked is turned off, and any other
    // state leads to activation.
    if (m_active && marked) {
        Deactivate();
        return;
    }
    // Comes before the duplicate check because IsDuplicate returns false for an inactive property.
    Activate();
    // Merge is false, so the check changes nothing. Only if a duplicate exists is the user asked,
    // and any answer but 1 switches the property off again.
    if (IsDuplicate(ZVObjectSet<ZVObject*>(m_basis.begin(), m_basis.end()), false, false) &&
        StringAlert(0, 959, m_page != nullptr ? m_page->GetDocument() : nullptr) != 1) {
        Deactivate();
        return;
    }
    // The structure may have changed while updating was off, so the basis is marked for a fresh
    // computation.
    if (m_page != nullptr)
        m_page->ChangedChemistry().insert(m_basis.begin(), m_basis.end());
}

// ---- writing ----

std::unique_ptr<ZVXObject> ZVChemicalPropertyObject::WriteZVX(const ZvSelection& selection, std::int32_t&) const
{
    // A property is written only together with its display, because the node refers to the display
    // by ID.
    if (m_display == nullptr || !selection.Contains(m_display))
        return nullptr;
    auto node = std::make_unique<ZVXChemicalProperty>(m_id);
    node->ChemicalPropertyDisplayID = m_display->GetID();
    // Holds for the whole node: selection limits which objects are named, while kinds, state and
    // positioning are written in full.
    node->ChemicalPropertyIsActive = m_active;
    node->Name = m_name;
    node->ChemicalPropertyType.assign(m_kinds.begin(), m_kinds.end());
    node->PositioningType = static_cast<ZVXPositioningType>(m_positioning);
    // Radians become degrees in steps of 1/65536, so a quarter turn is stored as about 90 * 65536
    // = 5898240.
    node->PositioningAngle = static_cast<std::int32_t>(m_angle * 180 / M_PI * 65536);
    // Offsets are divided by kScreenScale first and then stored in the same 1/65536 steps, with
    // any remainder cut off.
    node->PositioningOffset.x = static_cast<std::int32_t>(m_offset.x * 65536 / kScreenScale);
    node->PositioningOffset.y = static_cast<std::int32_t>(m_offset.y * 65536 / kScreenScale);
    std::vector<ZVObject*> written;
    // Basis objects outside the selection are left out, so the node does not name IDs that are not
    // being written with it.
    for (ZVObject* object : m_basis)
        if (selection.Contains(object))
            written.push_back(object);
    // With no basis object left, the whole node is dropped, even though its display is selected.
    if (written.empty())
        return nullptr;
    // Sorting makes the written order independent of the order in which objects joined the basis.
    std::sort(written.begin(), written.end(), ZVless());
    for (const ZVObject* object : written)
        node->BasisObjects.push_back(object->GetID());
    return node;
}
