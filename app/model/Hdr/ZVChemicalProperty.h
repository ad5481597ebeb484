#pragma once
// A chemical property text (formula, mass ...) of the structures of a page.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

class ZVObject;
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
};
