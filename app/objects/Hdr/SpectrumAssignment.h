#pragma once
// Assignments of spectrum peaks to the atoms (and whatever else is selected with them) of a
// structure on the same page. They live entirely in tags: every object of the selection gets
// an "/QK/ZV/assign" tag whose text value lists the selected peaks' abscissa intervals, and
// tags with equal values belong to one assignment. Making and clearing are undone by records
// that redo through each other.

#include "CommandStash.h"
#include "UndoCommand.h"
#include "ZVObject.h"

#include <string>
#include <utility>
#include <vector>

class EnableVisitor;
class ZVObjectTag;
class ZvSelection;

inline constexpr CommandNumber kMakeSpectrumAssignmentCommand = 364;
inline constexpr CommandNumber kClearSpectrumAssignmentCommand = 365;
inline constexpr std::int32_t kMakeSpectrumAssignmentLabel = 242;
inline constexpr std::int32_t kClearSpectrumAssignmentLabel = 245;

// The text value of a tag; empty when its value is not a text.
std::string TagValueText(const ZVObjectTag& tag);

// Adds a new assignment tag holding the text to the object (beside any it has).
void AddAssignmentTag(ZVObject* object, const std::string& text);

class UndoMakeSpectrumStructureAssignment : public UndoCommand {
public:
    UndoMakeSpectrumStructureAssignment(CwDocument* document, ZVObjectSet<ZVObject*> objects, std::string text);
    // Removes from each object the assignment tags whose text is this record's, and registers
    // putting them back as the redo.
    void Perform() override;

    const ZVObjectSet<ZVObject*>& GetObjects() const { return m_objects; }
    const std::string& GetText() const { return m_text; }

private:
    ZVObjectSet<ZVObject*> m_objects;
    std::string m_text;
};

class UndoClearSpectrumStructureAssignment : public UndoCommand {
public:
    using Removed = std::vector<std::pair<ZVObject*, std::string>>;
    UndoClearSpectrumStructureAssignment(CwDocument* document, Removed removed);
    // Gives every recorded object back its tag, and registers the make of those objects as the
    // redo.
    void Perform() override;

    const Removed& GetRemoved() const { return m_removed; }

private:
    Removed m_removed;
};

void MakeSpectrumStructureAssignment(const ZvSelection& selection);
void ClearSpectrumStructureAssignment(const ZvSelection& selection);
EnableStatus EnableIfSpectrumStructureAssignable(EnableVisitor* visitor);
EnableStatus EnableIfSpectrumStructureClearable(EnableVisitor* visitor);

// Commands 364 "makeSpectrumStructureAssignment" and 365 "clearSpectrumStructureAssignment";
// the start-up calls it once.
void RegisterSpectrumAssignmentCommands();
