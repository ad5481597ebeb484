#pragma once
// The spectrum object itself: a picture-like frame, 4500 x 3000 when new, whose content is the
// plot of its spectrum. Its peaks are sub-objects: clicked, hovered and highlighted one by
// one; while any is selected the object can neither be deleted nor recoloured.

#include "ZVSpectrum.h"

#include <memory>

class SXView;
class ZVXSpectrum;

class ZVSpectrumObject : public ZVSpectrum {
public:
    explicit ZVSpectrumObject(Page* page);
    ~ZVSpectrumObject() override;

    // ---- ZVSpectrum ----
    void SetSpect(Spectrum* spectrum) override;
    void SetSpect(std::unique_ptr<Spectrum> spectrum);
    const Spectrum* GetSpect() const override;
    std::string GetSelectionString() const override;
    bool IsMatchingTag(const ZVObjectTag& tag) const override;
    std::set<ZVObjectTag*> GetSelectedSubobjectTags() const override;
    const SXView& GetView() const { return *m_view; }

    // ---- picture-like frame ----
    void SetInternalRect(const Rect& rect) override;
    Rect GetInternalRect() const override { return m_internal; }
    Rect GetBoundsWithoutTags() const override { return m_internal; }
    Point GetPos() const override { return Point(m_internal.left, m_internal.top, 0); }
    void SetPos(const Point& position) override;
    bool Near(const Point& point) const override;
    bool CanFlip() const override { return false; }
    bool CanRotate() const override { return false; }
    void Select() override { }
    void SetPaletteTool() const override { }

    // ---- peaks as sub-objects ----
    bool IsSubselectable(const SubIndex&) const override { return true; }
    int GetSubObjectHit(const Point& point) const override;
    Rect GetSubselectionBounds() const override;
    // Over a peak the click selects it; elsewhere the object is moved as a whole.
    bool WillTrack(const Point& point, int clicks, bool, bool, bool, bool) const override;
    bool IsHitByTool(ToolID tool, const Point& point, bool, bool) const override;
    bool ValidSetting(ZVXDatumID id) const override;
    void SetColor(const ZVColor& color) override;
    void Delete() override;
    void OnHover(const ObjectHighlighterBase& highlighter, bool a, bool b, bool c) const override;
    void DrawAssignmentFlag(const ObjectHighlighterBase& highlighter,
                            const std::set<ZVObjectTag*>& tags) const override;
    void DrawLassoHighlight(const ObjectHighlighterBase& highlighter) const override;

    // ---- drawing ----
    bool DrawWithGraphic() const override { return true; }
    bool DrawWithNonGraphic() const override { return true; }
    void DrawGraphicQD(CwPortBase*& port) const override;
    void DrawNonGraphicQD(CwPortBase*& port) const override;
    void DrawGraphicPS(PostScriptSink* sink) const override;
    void DrawNonGraphicPS(PostScriptSink* sink) const override;

    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override;

private:
    void DrawSpectrum(CwPortBase* port, PostScriptSink* sink, int mode) const;

    Rect m_internal{0, 0, 3000, 4500};
    std::unique_ptr<SXView> m_view;
};

// The data object of an exchange spectrum, of the kind its class names; its points, spacing,
// units and titles as stored.
std::unique_ptr<Spectrum> SpectrumFromZVX(const ZVXSpectrum& tree);
