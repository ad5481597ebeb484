#pragma once
// A template document for the grid tests: pages made by the test, a grid size, a pane height and
// a scroll bar whose value the test reads.

#include "AppModelTestBed.h"
#include "CwPict.h"
#include "CwScrollbar.h"
#include "Page.h"

#include <memory>

namespace tpltest {

// Keeps its value within its range, as the platform's bars do.
class ScrollBar : public ICwScrollbar {
public:
    long GetMax() override { return max; }
    long GetMin() override { return min; }
    long GetValue() override { return value; }
    bool IsVisible() override { return true; }
    void SetVisible(bool) override { }
    bool IsEnabled() override { return true; }
    void SetEnabled(bool) override { }
    void SetMax(long m) override { max = m; }
    void SetMin(long m) override { min = m; }
    void SetValue(long v) override { value = std::clamp(v, min, std::max(min, max)); }
    void SetViewSize(long size) override { viewSize = size; }
    void DoThumbwheel(long) override { }
    bool IsHorizontal() override { return false; }
    qk::RectTemplate<long> GetRect() override { return rect; }
    void SetRect(const qk::RectTemplate<long>& r) override { rect = r; }
    bool HitTest(const qk::PointTemplate3D<long>&) override { return false; }
    void StartTrack(CwScrollbarClient*, CwPortBase*&, const qk::PointTemplate3D<long>&) override { }
    void Draw(CwPortBase*&) override { }
    void SetPort(CwPortBase*&) override { }

    long min = 0;
    long max = 0;
    long value = 0;
    long viewSize = 0;
    qk::RectTemplate<long> rect;
};

// Pages draw no thumbnail: the PDF of their objects cannot be made.
class NoPDF : public testbed::TestRasters {
public:
    compat::CFDataRef GetPDF(const ZvSelection&, bool, bool, bool, double) override { return nullptr; }
};

class TemplateDocument : public testbed::TestDocument {
public:
    TemplateDocument(int rows, int columns, int cellWidth = 50, int cellHeight = 40)
    {
        for (int i = 0; i < rows * columns; ++i) {
            Page& page = NewPage();
            page.SetInternRect({0, 0, 10000, 8000});
            page.SetTemplatePict(std::make_shared<CwPict>());
        }
        SetTemplateGrid(static_cast<std::int16_t>(rows), static_cast<std::int16_t>(columns),
                        static_cast<std::int16_t>(cellWidth), static_cast<std::int16_t>(cellHeight));
        SetTemplatePaneHeight(200);
        SetTemplateScrollBar(bar);
    }
    Page* At(int i) const { return GetTopLevelPages().at(static_cast<std::size_t>(i)); }

    std::shared_ptr<ScrollBar> bar = std::make_shared<ScrollBar>();
};

}  // namespace tpltest
