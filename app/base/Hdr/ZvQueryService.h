#pragma once
// Query and generic-structure objects: geometry objects, constraints, alternative groups,
// R-logic. This subsystem constructs them on a page, not yet added to it.

#include "ZvObjectClasses.h"
#include "ZvServices.h"

#include "ZVXGeometry.h"
#include "qkGeometry.h"

#include <cstdint>
#include <functional>
#include <memory>

class Page;
class ZVConstraint;
class ZVGeometry;
class ZVRLogic;
class ZVAtom;
class ZVText;
class ZVAltGroup;
class ZVObject;
template <class T>
class ZVObjectSet;

class ZvQueryService {
public:
    static constexpr const char* kName = "query and generic-structure objects";
    virtual ~ZvQueryService() = default;

    // SetAltGroupNodeFlag: marks the atom as a node of its alternative group.
    virtual void SetAltGroupNodeFlag(ZVAtom&) { throw MissingService(kName, "SetAltGroupNodeFlag"); }
    // AltGroupParser: reads an alternative group's caption; the parser's error code (0: read).
    virtual int ParseAltGroup(const ZVText&) { throw MissingService(kName, "AltGroupParser::AltGroupParser"); }
    // AltGroupParser over the group's members, then AltGroupParser::ForEachFragment: false when
    // the members do not parse; else their valence, and each member fragment's objects handed to
    // `each` in the parser's order (the parser stops at an answer other than 0).
    virtual bool ForEachAltGroupFragment(const ZVAltGroup&, int& /*valence*/,
                                         const std::function<std::int16_t(const ZVObjectSet<ZVObject*>&)>& /*each*/)
    {
        throw MissingService(kName, "AltGroupParser::ForEachFragment");
    }
    // SetFrameRectSize: lets an alternative group's caption resize the group's frame; nothing
    // for another text.
    virtual void SetFrameRectSize(ZVText&) { throw MissingService(kName, "SetFrameRectSize"); }
    // ZVAltGroup::ZVAltGroup: an empty group with the document's label defaults, or a copy of the
    // source group (title, styles, settings, frames) in the source's group.
    virtual std::unique_ptr<ZVAltGroup> MakeAltGroup(Page*, const ZVAltGroup* /*source*/)
    {
        throw MissingService(kName, "ZVAltGroup::ZVAltGroup");
    }
    // Page::MakeAltGroup at a point: lays the new group out with its frame's top-left corner there.
    virtual void PlaceAltGroup(ZVAltGroup&, const qk::PointTemplate3D<double>&)
    {
        throw MissingService(kName, "Page::MakeAltGroup");
    }
    // The frames of a group read from a file (title box, frame), set without undo.
    virtual void SetAltGroupFrames(ZVAltGroup&, const qk::RectTemplate<double>&, const qk::RectTemplate<double>&)
    {
        throw MissingService(kName, "ZVXReader::BuildZVAltGroup");
    }
    virtual std::unique_ptr<ZVRLogic> MakeRLogic(Page*) { throw MissingService(kName, "ZVRLogic::ZVRLogic"); }
    // ZVRLogic::Update: rebuilds the logic's text from its rows.
    virtual void UpdateRLogic(ZVRLogic&) { throw MissingService(kName, "ZVRLogic::Update"); }
    virtual std::unique_ptr<ZVGeometry> MakeGeometry(Page*, GeometryClass, ZVXGeometricFeature)
    {
        throw MissingService(kName, "ZVGeometry::ZVGeometry");
    }
    virtual std::unique_ptr<ZVConstraint> MakeConstraint(Page*, ConstraintClass, ZVXConstraintType)
    {
        throw MissingService(kName, "ZVConstraint::ZVConstraint");
    }
};
