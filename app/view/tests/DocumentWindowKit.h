#pragma once
// What the document window tests share: a view double whose windows name their documents and
// whose offscreen maps hold the real cross-hair, real fonts while a window draws, and the drawing
// of a two-page document window with rulers, cross-hair and headers.

#include "AppModelTestBed.h"
#include "LaidText.h"

#include "CwPortMacCarbon.h"
#include "DocSettings.h"
#include "Document.h"
#include "DocumentLayout.h"
#include "DocumentRulers.h"
#include "DocumentWindowDraw.h"
#include "DocumentWindowLife.h"
#include "FontManager.h"
#include "ModelServices.h"
#include "ViewServices.h"
#include "ZVTextDraw.h"
#include "ZvModelService.h"
#include "ZvTextLayoutService.h"

#include "compatPlatform.h"
#include "compatQuartz.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

#include <memory>

namespace windowkit {

class WindowView : public testbed::TestView {
public:
    bool SIsDocumentAssociatedWithWindow(const Document* document, const compat::Window* window) override
    {
        return CwDocument::SIsDocumentAssociatedWithWindow(document, window);
    }
    void DrawXHair(Document& document, CwPortBase* port, const qk::RectTemplate<double>* rect) override
    {
        ::DrawXHair(document, *port, rect);
    }
};

// The text layer's real fonts and the model's own slot while it lives (pages made before keep the
// status styles of the test bed); font caches are empty on both sides.
struct RealTextServices {
    std::shared_ptr<ZvTextLayoutService> previous = ZvServices::TextLayout().Install(nullptr);
    std::shared_ptr<ZvModelService> model = ZvServices::Model().Install(nullptr);
    RealTextServices()
    {
        SetFontSystemForTesting(nullptr);
        InstallTextLayoutServices();
        InstallModelServices();
    }
    ~RealTextServices()
    {
        SetFontSystemForTesting(nullptr);
        ZvServices::TextLayout().Install(previous);
        ZvServices::Model().Install(model);
    }
    RealTextServices(const RealTextServices&) = delete;
    RealTextServices& operator=(const RealTextServices&) = delete;
};

// A caption that draws itself as the program's text object does.
class DrawnCaption : public viewtest::LaidText {
public:
    using LaidText::LaidText;
    bool DrawWithNonGraphic() const override { return true; }
    void DrawNonGraphicQD(CwPortBase*& port) const override { ::DrawNonGraphicQD(*this, port); }
};

// A caption of one plain 12-point run at the position (document units).
inline DrawnCaption& AddCaption(Page& page, const std::string& text, const ZVObject::Point& at)
{
    auto* caption = testbed::Make<DrawnCaption>(page);
    caption->text = text;
    CaptionStyleElement run;
    run.start = 0;
    run.font = 21;
    run.size = 240;
    run.color = ZVColor(kColorMethodForeground);
    caption->styles = {run};
    caption->SetRawPosition(at);
    caption->SetLineHeightSetting(0);
    caption->SetJustification(0);
    caption->Validate();
    return *caption;
}

// A two-page document "Two pages" in a shown window at half size, so that both pages with their
// headers, footers and captions, the rulers, the cross-hair and the desk around the pages show;
// drawn whole and read back from the screen. The caller closes the document.
inline compat::SurfacePtr RenderTwoPageWindow(WindowView& view, const DocSettings& settings, Document*& document)
{
    const qk::RectTemplate<short> frame{40, 40, 640, 900};
    if (NewDocWindow(&document, &frame, kDocumentWindowKind, kDocViewNormal, settings, 0) != 0)
        return nullptr;
    RealTextServices fonts;
    document->SetName("Two pages");
    document->SetShowRulers(true);
    document->SetShowXHair(true);
    document->SetPagesAcross(2);
    document->SetNonDrawSetting(kDocSetting_Header, ZVVariant("&f, page &p"));
    document->SetNonDrawSetting(kDocSetting_Footer, ZVVariant("&Cpage &p of &f"));
    CalcPageRect(document);
    document->SetXHairPoint({2880, 2880, 0});
    Page* page = document->GetMainPage();
    page->ChangeScale(40);
    // Scrolled so that the desk shows above and left of the pages.
    page->GetScale()->documentOrigin = {-800, -800, 0};
    AddCaption(*page, "Benzene", {2400, 4000, 0});
    AddCaption(*page, "Second page", {7600, 6000, 0});
    // As it would be after reading it from its file.
    document->ClearModified();
    document->OffscreenInvalidate();
    view.drawingPane = document->GetContentArea();
    compat::Window* window = document->GetWindow();
    window->Show();
    auto* port = static_cast<CwPortMacCarbon*>(document->GetPort());
    const qk::RectTemplate<long> bounds = port->GetRect();
    compat::CGContextRef context = port->CreateCGContext();
    compat::CGContextTranslateCTM(context, 0, static_cast<double>(bounds.bottom));
    compat::CGContextScaleCTM(context, 1, -1);
    {
        // The setter ends the context when it goes.
        StQuartzContextSetter setter(port, context);
        EXPECT_TRUE(DocWindow_Draw(document, *port));
    }
    return compat::CaptureWindowFromScreen(window);
}

}  // namespace windowkit
