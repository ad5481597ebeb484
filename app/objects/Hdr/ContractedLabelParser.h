#pragma once
// The parser of a contracted label: it never parses text. It owns the objects the label stands
// for (atoms, bonds, texts that left the page when the fragment was contracted), their atom-bond
// table, and the map from each hidden attachment point to the real outside bond it stands for.

#include "AtomBondTable.h"
#include "LabelParser.h"

#include <memory>
#include <vector>

// A table's atoms and bonds in the form the drawing-object model reads.
LabelAtomEntry ToLabelAtomEntry(const AtomTabEntry& from);
void ToLabelTables(const AtomBondTable& table, std::vector<LabelAtomEntry>& atoms, std::vector<LabelBondEntry>& bonds);

class ContractedLabelParser : public LabelParserContracted {
public:
    // Takes the objects (in the set's order); the table's atoms and bonds are copied. Result is
    // what callers are to see; classification 5 (a fragment).
    ContractedLabelParser(const ZVObjectSet<ZVObject*>& objects, const AtomBondTable& table, const ECMap* map,
                          int result);
    ContractedLabelParser(const ContractedLabelParser&) = delete;
    ContractedLabelParser& operator=(const ContractedLabelParser&) = delete;
    // Deletes the hidden objects, bonds first.
    ~ContractedLabelParser() override;

    // ---- LabelParser ----
    const std::vector<LabelAtomEntry>& GetAtomTable() const override;
    const std::vector<LabelBondEntry>& GetBondTable() const override;
    std::vector<LabelBondEntry>& BondTableForEdit() override;
    int Classify() const override { return m_classification; }
    int Result() const override { return m_result; }
    // Moves the hidden objects, then the table's atoms.
    void Transform(const qk::MatrixTemplate3D<double>& m) override;

    // ---- LabelParserContracted ----
    const ZVObjectSet<ZVObject*>& GetObjects() const override { return m_objects; }
    // Replaces the hidden objects with undo (the dropped ones are kept for it); with rebuild the
    // table is made anew from the new objects.
    void SetObjects(const ZVObjectSet<ZVObject*>& objects, bool rebuild) override;
    const std::vector<ZVAtom*>& GetLeavingGroups() const override;
    // Hidden attachment points of the kinds that hand their bond on, that have a bond.
    const std::vector<ZVAtom*>& GetAttachmentPoints() const override;
    const ECMap& GetECMap() const override { return m_ecMap; }
    // Replaces the map with undo, and makes the table anew from the hidden objects.
    void SetECMap(const ECMap& map) override;
    bool NeedsClean() const override { return m_needsClean; }

    // Replaces the hidden objects without an undo step (the table stays).
    void ReplaceObjects(const ZVObjectSet<ZVObject*>& objects);
    // Puts a recorded table back.
    void RestoreTable(const AtomBondTable& table);
    void SetNeedsClean(bool value) { m_needsClean = value; }
    void SetClassification(int value) { m_classification = value; }
    const AtomBondTable& Table() const { return m_table; }

private:
    void RebuildTableFrom(const ZVObjectSet<ZVObject*>& objects);
    void Sync() const;

    AtomBondTable m_table;
    int m_result = 0;
    int m_classification = 5;
    bool m_needsClean = false;
    ZVObjectSet<ZVObject*> m_objects;
    ECMap m_ecMap;

    mutable std::vector<LabelAtomEntry> m_atoms;
    mutable std::vector<LabelBondEntry> m_bonds;
    mutable std::vector<ZVAtom*> m_points;
    mutable std::vector<ZVAtom*> m_leaving;
    mutable bool m_synced = false;
};
