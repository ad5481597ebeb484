#pragma once
// A picture placed on a page: an imported or pasted picture (native, PDF or bitmap forms) drawn
// into the internal rectangle and turned by an angle about its centre. Pictures are made by the
// page's factory; biological plate items copy theirs.

#include "ZVPictLikeThing.h"

#include <memory>

class CwPict;
class ZVXEmbeddedObject;

class ZVPictDesc : public ZVPictLikeThing {
public:
    // On the page, with an empty rectangle, angle 0 and no picture.
    explicit ZVPictDesc(Page* page);
    // A new object on the source's page owning a copy of its picture; rectangle, angle and the
    // base fields start as for a new object.
    ZVPictDesc(const ZVPictDesc& other);
    ZVPictDesc& operator=(const ZVPictDesc&) = delete;
    ~ZVPictDesc() override;

    CwPict* GetPicture() const { return m_picture.get(); }
    void SetPicture(std::unique_ptr<CwPict> picture);
    double GetRotationAngle() const { return m_angle; }
    void SetRotationAngle(double angle) { m_angle = angle; }

    // ---- the picture-like members this object answers itself ----
    void SetInternalRect(const Rect& rect) override { m_internal = rect; }
    Rect GetInternalRect() const override { return m_internal; }
    bool CanFlip() const override { return false; }
    Rect GetSubselectionBounds() const override { return GetBounds(); }
    // The box of the internal rectangle turned by the angle about its centre.
    Rect GetBoundsWithoutTags() const override;
    // The top-left corner of the bounds without tags.
    Point GetPos() const override;
    // Moves the internal rectangle so that the bounds' top-left lands on the point.
    void SetPos(const Point& position) override;
    bool Near(const Point& point) const override;
    bool IsHitByTool(ToolID tool, const Point& point, bool, bool) const override;
    void Select() override { }
    void SetPaletteTool() const override { }
    void Delete() override;
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override;

    // ---- drawing ----
    bool WillTrack(const Point&, int, bool, bool, bool, bool) const override { return false; }
    // Not while one of its sub-objects is selected.
    bool CanRotate() const override;
    bool DrawWithNonGraphic() const override { return true; }
    void DrawNonGraphicQD(CwPortBase*& port) const override;
    // The picture's native form through a picture sink, else the generic drawing.
    void DrawNonGraphicPS(PostScriptSink* sink) const override;

private:
    std::unique_ptr<CwPict> m_picture;
    Rect m_internal;
    double m_angle = 0;
};

// Copies the picture's native (as "MacPICT") and PDF forms into the embedded object; forms the
// picture lacks stay empty. The id is not used.
void AssignOtherFormats(const CwPict& picture, ZVXEmbeddedObject& object, std::int32_t id);
