#pragma once
// Tags seen from their owner: making a tag's text, the undo steps of attaching and detaching
// tags, and the placement of tags round a point and along a line.
//
// Ownership: an object owns the tags in its tag set. A tag taken out by RemoveTag, or by undoing
// its insertion, belongs to the undo step that holds it until it is put back; a tag replaced
// through SetTag belongs to the UndoAssignTag that keeps it. A step discarded while it still
// holds a detached tag deletes the tag.

#include "UndoCommand.h"
#include "ZVObject.h"

#include "qkPointTemplate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZVObjectTag;
class ZVText;

inline constexpr std::int32_t kUndoLabelTags = 251;

// The unit bytes written after a constraint's range (Mac Roman Angstrom and degree signs).
inline constexpr char kDistanceUnit[] = "\x81";
inline constexpr char kAngleUnit[] = "\xA1";

// Whether the tag's text must be set again: no tag, or one that is invalid, hidden or shows
// another text.
bool NewTagTextNeeded(const ZVObjectTag* tag, const std::string& text);

// Gives the owner's tag of the kind the text: an empty text removes a visible tag; a missing tag
// is made and attached (joining the document's latest undo step). Returns the tag, or null when
// there is none afterwards. The caption being edited is never touched.
ZVObjectTag* NewTagText(const ZVObject* owner, ZVObjectTag* tag, const std::string& kind, const std::string& text);

// The direction for a tag round a centre (radians, y down): the given angle brought into
// [0, 2 pi) from below, else the middle of the widest gap between the angles and the directions
// to the corners of the texts placed.
double GetTagTheta(const qk::PointTemplate3D<double>& centre, double* angle, std::vector<double>* angles,
                   std::vector<ZVText*>* placed);
// Appends the directions from the centre to the four corners of each text's bounds.
void GetAnglesFromTags(const qk::PointTemplate3D<double>& centre, std::vector<double>& angles,
                       const std::vector<ZVText*>& texts);

// Places tags round a point: those with an angle, an offset or an absolute place first, then the
// automatic ones, each into the widest gap left by the angles and the tags placed before it.
void PositionOtherTagsNearPoint(const ZVObject* owner, const qk::PointTemplate3D<double>& centre,
                                const std::vector<ZVObjectTag*>& tags, std::vector<double>* angles);
// Puts the tag beside the point at the fraction along p1-p2 moved by the offset, on the side the
// offset points to (right, below, left, above; none for an offset that is not finite).
void PositionTagNearLine(ZVObjectTag* tag, const qk::PointTemplate3D<double>& p1, const qk::PointTemplate3D<double>& p2,
                         double fraction, const qk::PointTemplate3D<double>& offset);
// Places tags along a line: automatic ones at 1/N, 2/N ... 1 in the order of their kind names,
// beside the line along the normal.
void PositionOtherTagsNearLine(const ZVObject* owner, const qk::PointTemplate3D<double>& p1,
                               const qk::PointTemplate3D<double>& p2, const qk::PointTemplate3D<double>& normal,
                               const std::vector<ZVObjectTag*>& tags);

// Undoing the insertion of a tag: takes it out again (the step that puts it back then holds it).
class UndoInsertTag : public UndoCommand {
public:
    UndoInsertTag(ZVObject* owner, ZVObjectTag* tag, std::string kind);
    void Perform() override;

private:
    ZVObject* m_owner;
    ZVObjectTag* m_tag;
    std::string m_kind;
};

// Undoing the removal of a tag: puts it back. Made for a detached tag, it holds the tag until
// then.
class UndoRemoveTag : public UndoCommand {
public:
    UndoRemoveTag(ZVObject* owner, ZVObjectTag* tag, std::string kind);
    ~UndoRemoveTag() override;
    void Perform() override;

private:
    ZVObject* m_owner;
    ZVObjectTag* m_tag;
    std::string m_kind;
};

// Undoing the replacement of the owner's tag of a kind: attaches the tag it holds again (which
// records the next replacement). Made before the replacement, it takes the present tag of the
// kind, detached, into its keeping.
class UndoAssignTag : public UndoCommand {
public:
    UndoAssignTag(ZVObject* owner, std::string kind, bool add);
    ~UndoAssignTag() override;
    void Perform() override;

    ZVObjectTag* GetHeldTag() const { return m_tag; }

private:
    ZVObject* m_owner;
    std::string m_kind;
    bool m_add;
    ZVObjectTag* m_tag;
};

// While it lives, steps recorded for the document join its latest undo step.
class UndoResetter {
public:
    explicit UndoResetter(Document* document);
    UndoResetter(const UndoResetter&) = delete;
    UndoResetter& operator=(const UndoResetter&) = delete;
    virtual ~UndoResetter();

private:
    Document* m_document;
};
