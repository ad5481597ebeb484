#pragma once
// The charge bookkeeping of a selection as the editing tools work it out: each charge, radical,
// lone-pair and relative-stereo symbol and each one-character "+" or dash caption is attributed
// to the nearest atom (or label character, or caption); and the valence counting that reads it.

#include "ChargeEffects.h"

#include "qkPointTemplate.h"

#include <cstdint>
#include <map>

class ZVAtom;
class ZvSelection;

// Datum kinds of an attribution.
constexpr int kChargeKindCharge = 1057;
constexpr int kChargeKindRadical = 1058;

// One attribution: the charge object (not owned) acting on a target (not owned).
class ChargeObject {
public:
    // With join set, a charge object whose target has a group joins that group.
    ChargeObject(const ZVObject* charge, const ZVObject* target, int kind, std::int16_t value, std::int16_t character,
                 const qk::PointTemplate3D<double>& point, bool join);
    virtual ~ChargeObject() = default;

    const ZVObject* charge;
    const ZVObject* target;
    int kind;
    std::int16_t value;  // +1, -1, or 0 / 1 electron
    std::int16_t character;  // label character of the target, -1 for none
    qk::PointTemplate3D<double> point;
};

class SelectionChargeEffects : public ChargeEffects {
public:
    using Map = std::multimap<const ZVObject*, ChargeObject>;

    // A range of the by-target entries of one object.
    class ObjectChargeIterator {
    public:
        ObjectChargeIterator(Map::const_iterator b, Map::const_iterator e)
            : first(b)
            , last(e)
        {
        }
        virtual ~ObjectChargeIterator() = default;
        Map::const_iterator begin() const { return first; }
        Map::const_iterator end() const { return last; }

    private:
        Map::const_iterator first;
        Map::const_iterator last;
    };

    explicit SelectionChargeEffects(const ZvSelection& selection);

    void InsertCharge(const ChargeObject& entry);
    // An atom's label is looked up as its atom.
    ObjectChargeIterator GetObjectCharges(const ZVObject* object) const;

    int GetObjectCharge(const ZVObject* object) const override;
    int GetObjectRadical(const ZVObject* object) const override;
    int GetBondsFromRadical(const ZVObject* object) const override;
    double GetRadicalSum(const ZVObject* object) const override;
    const ZVObject* GetAssignedObject(const ZVSymbol* symbol) const override;
    bool IsChargeText(const ZVText* text) const override;
    int CountChargeObjects() const override;
    std::vector<ChargeRecord> GetChargeRecords(const ZVSymbol* symbol) const override;

private:
    void AddSymbol(const ZvSelection& selection, const ZVSymbol& symbol);
    void AddLonePair(const ZvSelection& selection, const ZVSymbol& symbol, const ZVObject* owner, int character);
    void AddCaption(const ZvSelection& selection, const ZVText& caption);

    Map m_byTarget;
    Map m_byCharge;
};

// Unpaired electrons to a radical kind: 1 doublet, more singlet, otherwise none.
int Radical_FromNumber(int electrons);

// The charge the atom's dative bonds give it.
int GetAtomDativeCharges(const ZVAtom& atom);
// The bond valences the atom uses as the element, aromatic bonds and bracket repeats counted.
int SBO(const ZVAtom& atom, const ZvSelection& selection, int element);
// Bond valences, radical electrons and the free substituents of the atom's query.
int UsedValences(const ZVAtom& atom, const ZvSelection& selection, int element);
// The valences left before the atom reaches its next allowed valence for its charge.
int UnusedValences(const ZVAtom& atom, const ZvSelection& selection, int element);
