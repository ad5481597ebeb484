#pragma once
// The charge bookkeeping of a selection: which charge and radical symbols belong to which
// objects, and what they give them. Declared here with what the drawing-object model asks of it;
// the editing tools fill it in and make it (ZvToolService::MakeChargeEffects).

#include <cstdint>
#include <vector>

class ZVObject;
class ZVSymbol;
class ZVText;

// One attribution of a symbol: the object it acts on and the index of the label character it
// stands at (-1 for none).
struct ChargeRecord {
    const ZVObject* object = nullptr;
    int character = -1;
};

class ChargeEffects {
public:
    virtual ~ChargeEffects() = default;

    // The formal charge the object's attached charge symbols give it.
    virtual int GetObjectCharge(const ZVObject* object) const = 0;
    // The radical kind (ZVXRadical) of the object's attached radical symbols.
    virtual int GetObjectRadical(const ZVObject* object) const = 0;
    // The valences the object's radical symbols take as bonds.
    virtual int GetBondsFromRadical(const ZVObject* object) const = 0;
    // The sum of the values of the object's attached radical charge objects (tag "Radical").
    virtual double GetRadicalSum(const ZVObject* object) const = 0;
    // The object the symbol is assigned to, or null for a free symbol.
    virtual const ZVObject* GetAssignedObject(const ZVSymbol* symbol) const = 0;
    // The text is itself registered as a charge text (a "+" caption beside an atom).
    virtual bool IsChargeText(const ZVText* text) const = 0;
    // The number of charge objects (symbols and charge captions) recorded.
    virtual int CountChargeObjects() const = 0;
    // The symbol's attributions in the order they were recorded.
    virtual std::vector<ChargeRecord> GetChargeRecords(const ZVSymbol* symbol) const = 0;
};

// The electrons a radical kind takes: none 0, singlet 2, doublet 1, triplet 2.
inline std::uint8_t Radical_ToNumber(int kind)
{
    switch (kind) {
    case 1:
    case 3:
        return 2;
    case 2:
        return 1;
    default:
        return 0;
    }
}
