#pragma once
// R-groups of a generic structure: an R label ("R1", "R2" ...) stands for any one of a list of
// alternative fragments, each a superatom whose links say where it attaches. A vrRGroupTable
// holds one vrRGroup per label and maps labels to internal group numbers (0, 1, 2 ... in the
// order of creation) and back. Molecules and reactions own such tables.

#include "vrErr.h"
#include "vrSuperatom.h"

#include <map>
#include <string>
#include <vector>

class vrMoleculeOrReaction;

class vrRGroup {
public:
    vrRGroup() = default;

    // Appends a value and returns its position. The first value sets the number of links every
    // value must have; a value with another number throws std::runtime_error and leaves the
    // group unchanged. With kTakeOwnership the value's inner molecule, anchor and links move
    // into the group and the given superatom keeps an empty inner molecule.
    int AddValue(vrSuperatom& value, unsigned long tag, TransferOwnership transfer);
    void DeleteValue(int position);
    // Removes every value and tag; the attachment count stays.
    void Unload();
    // Appends copies of the other group's values and tags, whatever the ownership.
    void AppendRValues(const vrRGroup& other, TransferOwnership transfer);
    void swap(vrRGroup& other);
    // Each value validated as a lone superatom; false at the first failure.
    bool IsValid(const vrMoleculeOrReaction* owner, vrErr** errors) const;

    // "R12" gives "R" and 12, "Rb" gives "R" and 81, "R_a" gives "R_" and 80, "A" gives "A"
    // and -1; a label that starts with neither A nor R is no R label.
    static bool ParseRLabel(const std::string& label, std::string& prefix, int& number);
    static std::string SynthesizeLabel(const std::string& prefix, int number);

    // Writes the values (at most maxValues) to vrOut.
    void Dump(int maxValues, bool header) const;

    int GetAttachmentCount() const { return m_attachments; }
    // For readers that restore a group: AddValue then checks each value against it.
    void SetAttachmentCount(int count) { m_attachments = count; }
    int NumValues() const { return static_cast<int>(m_values.size()); }
    const vrSuperatom& GetValue(int position) const { return m_values[static_cast<size_t>(position)]; }
    unsigned long GetTag(int position) const { return m_tags[static_cast<size_t>(position)]; }
    // Value positions by tag; kept only once the first value came with a tag, and emptied
    // whenever values are deleted or appended from another group.
    const std::map<unsigned long, std::vector<int>>& GetTagIndex() const { return m_tagIndex; }

private:
    int m_attachments = 0;
    std::vector<vrSuperatom> m_values;
    std::vector<unsigned long> m_tags;
    std::map<unsigned long, std::vector<int>> m_tagIndex;
};

class vrRGroupTable {
public:
    vrRGroupTable() = default;
    vrRGroupTable(const vrRGroupTable& other);
    vrRGroupTable& operator=(const vrRGroupTable& other);

    void Clear();
    // Empties every group; groups and labels stay.
    void Unload();
    // Grows or shrinks the group list; the labels are not touched.
    void SetNumRGroups(unsigned count);
    int NumRGroups() const { return static_cast<int>(m_groups.size()); }
    int TotalNumValues() const;
    vrRGroup& GetRGroup(int internal) { return m_groups[static_cast<size_t>(internal)]; }
    const vrRGroup& GetRGroup(int internal) const { return m_groups[static_cast<size_t>(internal)]; }

    // -1 for a label the table does not know; an empty label is "R".
    int LabelToInternal(const std::string& label) const;
    // The label of the internal number, or of the lowest known number for an unknown one;
    // empty for a table without labels.
    std::string InternalToLabel(int internal) const;
    // The label's internal number, after appending an empty group for a new label.
    int FindOrCreateRGroup(const std::string& label);
    // Internal number to label, in increasing number.
    const std::map<int, std::string>& GetLabels() const { return m_labels; }
    // Files the label under the internal number in both maps (for readers that restore a
    // table); no group is made.
    void SetLabel(int internal, const std::string& label);
    // The first label after the table's first one that the table does not know ("R1" when
    // empty).
    std::string CreateUnusedRLabel() const;
    // Takes in the other table's groups: values of a known label are appended, new labels get
    // the next internal numbers. With kTakeOwnership the other table is cleared.
    void Merge(vrRGroupTable& other, TransferOwnership transfer);
    // Both maps match the groups and each other, and every group is valid.
    bool IsValid(const vrMoleculeOrReaction* owner, vrErr** errors) const;

    void Dump(int flag) const;

private:
    std::vector<vrRGroup> m_groups;
    std::map<int, std::string> m_labels;
    std::map<std::string, int> m_internals;
};
