#pragma once
// A chemical property text (formula, mass ...) of the structures of a page.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVObjectSet.h"
#include "ZVObjectTag.h"
#include "ZVVariant.h"
#include "ZvServices.h"

#include "ZVXChemicalProperty.h"
#include "ZVXDatumID.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Page;
class ZVObject;
class ZVText;
class ZVXObject;
class ZvSelection;

class ZVChemicalProperty {
public:
    virtual ~ZVChemicalProperty() = default;
    // Forgets an object it was based on.
    virtual void RemoveBasisObject(ZVObject* object) = 0;
    // Releases it when its page is cleared.
    virtual void Dispose() = 0;
    // A live property, recomputed when its structures change.
    virtual bool IsActive() const = 0;
    // Whether the property's kind is computed at all here.
    virtual bool IsSupported() const = 0;
    // Whether all its basis objects lie within the selection.
    virtual bool BasisWithin(const ZvSelection& selection) const = 0;
    // Its name ("Residue" for an expanded residue).
    virtual const std::string& GetName() const = 0;
    virtual bool HasBasisObject(const ZVObject* object) const = 0;
    virtual std::size_t GetBasisObjectCount() const = 0;
    // The text it shows; its display text is laid out anew at the next use.
    virtual ZVText* GetDisplay() const = 0;
    virtual void InvalidateDisplay() = 0;
    // A live property recomputes its text when its structures change; an inactive one keeps it.
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    // Recomputes the text it shows.
    virtual void UpdateText() = 0;
    // Takes a copy of another object's own drawing settings.
    virtual void SetDrawSettings(const std::map<ZVXDatumID, ZVVariant>& settings) = 0;
    // Its exchange node, ids taken from the write's counter; its own subsystem writes it.
    virtual std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const;
    // The page object that stands for the display (what a clear deletes with its structure).
    virtual ZVObject* GetParentObj() const = 0;
    virtual bool IsDeleted() const = 0;
    // The property types it shows.
    virtual std::vector<ZVXChemicalPropertyType> GetPropertyTypes() const = 0;
    // Its basis went with these objects.
    virtual bool BasisIsDeleted(const ZVObjectSet<ZVObject*>& deleted) const = 0;
    virtual void ReplaceBasisObjects(const ZVObjectSet<ZVObject*>& basis) = 0;
    // Recomputes its text from the basis objects.
    virtual void UpdateProperty(const ZVObjectSet<ZVObject*>& basis, bool flag) = 0;
    // Deletes the display (with undo).
    virtual void Delete() = 0;
    // How its display is placed; an absolute one keeps its page point in the offset.
    virtual PositioningType GetPositioning() const = 0;
    virtual void SetPositioningOffset(const qk::PointTemplate3D<double>& offset) = 0;
    virtual void SetID(std::int32_t id) = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual void SetPositioning(PositioningType type) = 0;
    // Radians.
    virtual void SetPositioningAngle(double radians) = 0;
    // Adds the objects to its basis at once.
    virtual void AddBasisObjects(const std::vector<ZVObject*>& objects) = 0;
    // The page its display lies on, or null.
    virtual Page* GetDisplayPage() const = 0;
    // Takes the display's present bounds as the ones it last drew at.
    virtual void ResetPreviousBounds() = 0;
    // Its structures moved with the selection while it stayed: it places its display again.
    virtual void UpdateOnMove(const ZvSelection&) { throw NotBuilt("ZVChemicalProperty::UpdateOnMove"); }
};
