#pragma once
// A chemical property text (formula, mass ...) of the structures of a page.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

class ZVObject;

class ZVChemicalProperty {
public:
    virtual ~ZVChemicalProperty() = default;
    // Forgets an object it was based on.
    virtual void RemoveBasisObject(ZVObject* object) = 0;
    // Releases it when its page is cleared.
    virtual void Dispose() = 0;
};
