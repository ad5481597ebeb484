#pragma once
// A live chemical property text: a caption of the page (its display) that states properties of
// its basis objects (formula, masses, analysis ...) and keeps itself up to date and next to
// them while the drawing is edited. A static one keeps what it says.

#include "ChemicalPropertyKinds.h"
#include "ZVChemicalProperty.h"
#include "ZVObject.h"

#include <set>
#include <string>
#include <vector>

class MoleculeAnalyzer;
class ZvSetSelection;

using PropertyKinds = std::set<ZVXChemicalPropertyType>;

class ZVChemicalPropertyObject : public ZVChemicalProperty {
public:
    using Rect = ZVObject::Rect;
    using Point = ZVObject::Point;

    // The display is the page's caption with displayID, or a new caption (with the text and its
    // runs when given, else the caption defaults, centred).
    ZVChemicalPropertyObject(const PropertyKinds& kinds, Page* page, const PropertyText* text, std::int32_t displayID);
    ~ZVChemicalPropertyObject() override;

    // ---- the model's view of it ----
    void RemoveBasisObject(ZVObject* object) override;
    void Dispose() override { delete this; }
    bool IsActive() const override { return m_active; }
    bool IsSupported() const override;
    bool BasisWithin(const ZvSelection& selection) const override;
    const std::string& GetName() const override { return m_name; }
    bool HasBasisObject(const ZVObject* object) const override;
    std::size_t GetBasisObjectCount() const override { return m_basis.size(); }
    ZVText* GetDisplay() const override { return m_display; }
    void InvalidateDisplay() override;
    void Activate() override;
    void Deactivate() override;
    void UpdateText() override { UpdateProperty(); }
    void SetDrawSettings(const std::map<ZVXDatumID, ZVVariant>& settings) override;
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override;
    ZVObject* GetParentObj() const override;
    bool IsDeleted() const override { return m_deleted; }
    std::vector<ZVXChemicalPropertyType> GetPropertyTypes() const override;
    bool BasisIsDeleted(const ZVObjectSet<ZVObject*>& deleted) const override;
    void ReplaceBasisObjects(const ZVObjectSet<ZVObject*>& basis) override;
    void UpdateProperty(const ZVObjectSet<ZVObject*>& changed, bool interactive) override;
    void Delete() override;
    PositioningType GetPositioning() const override { return m_positioning; }
    void SetPositioningOffset(const Point& offset) override { m_offset = offset; }
    void SetID(std::int32_t id) override { m_id = id; }
    void SetName(const std::string& name) override { m_name = name; }
    void SetPositioning(PositioningType type) override { m_positioning = type; }
    void SetPositioningAngle(double radians) override { m_angle = radians; }
    void AddBasisObjects(const std::vector<ZVObject*>& objects) override;
    Page* GetDisplayPage() const override;
    void ResetPreviousBounds() override;
    void UpdateOnMove(const ZvSelection& moved) override;

    // ---- its own ----
    std::int32_t GetID() const { return m_id; }
    const std::vector<ZVObject*>& GetBasisObjects() const { return m_basis; }
    int GetFragmentCount() const { return m_fragmentCount; }
    Page* GetPage() const { return m_page; }
    const PropertyKinds& GetKinds() const { return m_kinds; }
    const Rect& GetPreviousBounds() const { return m_previousBounds; }
    void SetPreviousBounds(const Rect& bounds) { m_previousBounds = bounds; }
    void SetFragmentCount(int count) { m_fragmentCount = count; }

    // "Analysis" for two kinds or more, else the first kind's label.
    std::string GetPropertyMenuLabel() const;
    // The last value of the kind, empty when it has none.
    std::string GetPropertyValue(ZVXChemicalPropertyType kind) const;
    void SetPropertyName(ZVXChemicalPropertyType kind, const std::string& label);
    ChemicalPropertyImpl* GetImpl(ZVXChemicalPropertyType kind) const { return m_impls.Get(kind); }

    bool CanAddBasisObject(const ZVObject* object) const;
    void AddBasisObject(ZVObject* object);
    // The set's objects without the displays of the page's other properties.
    void AddBasisObjects(const ZVObjectSet<ZVObject*>& objects);
    void AddBasisObjects(const ZvSelection& selection);
    void RemoveBasisObjects(const ZVObjectSet<ZVObject*>& objects);
    // Every basis object is in the selection, and every selected object that could be one is.
    bool EqualBasis(const ZvSelection& selection) const;

    void UpdateProperty();
    // Recomputes every kind's value over the selection and rewrites the display.
    void UpdatePropertyValue(const ZvSetSelection& selection, MoleculeAnalyzer& analyzer, const PropertyText& seed);
    // Fills the display once from the selection and leaves the property static.
    void SetupStaticDisplay(const ZvSetSelection& selection);

    void AddPropertyType(ZVXChemicalPropertyType kind) { AddPropertyTypes({kind}); }
    void AddPropertyTypes(const PropertyKinds& kinds);
    void RemovePropertyType(ZVXChemicalPropertyType kind) { RemovePropertyTypes({kind}); }
    void RemovePropertyTypes(const PropertyKinds& kinds);

    bool IsEditable() const;
    bool AskUserToMakeEditable();
    // Another live, supported property with exactly this basis; with merge this one goes into it.
    bool IsDuplicate(const ZVObjectSet<ZVObject*>& basis, bool merge, bool keepUndo);
    // 464 lassoes the basis, 488 switches auto-update (marked: its menu item is ticked).
    void ProcessEvent(const ZvSelection& selection, bool marked, unsigned long command);
    // Its display was edited from one text to the other: labels follow, a broken value stops
    // auto-update.
    void UpdateOnEditText(const std::string& before, const std::string& after, bool interactive);
    // Leaves the page's list and the display's registry.
    void RemoveFromPage();
    // Undoing its deletion: back on the page and recomputed.
    void Restore();

    // Places the display next to the selection when it overlaps the old or new basis (always
    // when interactive), and remembers the selection's bounds.
    void RepositionDisplay(const ZvSelection& selection, const Rect& oldBounds, bool interactive);
    // Where the text goes beside the area by the positioning; the justification with it.
    void FindPositionInAdjacentEmptyArea(const ZVText& text, const Rect& area, int& justification, Point& point) const;
    void UpdateDisplayPosition(int justification, const Point& point);

private:
    void SetActive(bool active);
    void UpdateFragmentCount();
    std::string GetPropNameFromString(const std::string& line, const std::string& value);
    void RecordUndo(std::unique_ptr<UndoCommand> step);
    bool UndoSuspended() const;

    std::vector<ZVObject*> m_basis;
    ZVObject* m_parent = nullptr;
    PositioningType m_positioning = kPositioningAuto;
    double m_angle = 0;
    Point m_offset;
    Rect m_previousBounds;
    std::int32_t m_id = 0;
    int m_fragmentCount = 0;
    bool m_active = true;
    bool m_deleted = false;
    PropertyKinds m_kinds;
    Page* m_page;
    ZVText* m_display = nullptr;
    std::string m_name;
    PropertyImpls m_impls;
};

// Page::MakeZVChemicalProperty: a property on the page, appended to its list; null when it
// cannot be made.
ZVChemicalPropertyObject* MakeZVChemicalProperty(Page& page, const PropertyKinds& kinds, const PropertyText* text,
                                                 std::int32_t displayID);
// The property whose display the text is, or null.
ZVChemicalPropertyObject* GetChemicalProperty(const ZVText& text);
