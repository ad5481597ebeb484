#pragma once
// Puts back what drawing a selection at a scale of its own changes: the page's scale and its
// origins, the document's page area and gAlwaysDraw, on every exit.

#include "AppGlobals.h"
#include "Document.h"
#include "Page.h"
#include "PageDraw.h"
#include "SaveAndRestoreScale.h"

class DrawingStateRestore {
public:
    explicit DrawingStateRestore(Page& page)
        : m_page(page)
        , m_scale(&page)
        , m_documentOrigin(page.GetScale()->documentOrigin)
        , m_currentOrigin(page.GetScale()->currentOrigin)
        , m_alwaysDraw(gAlwaysDraw)
    {
        if (const Document* document = page.GetDocument())
            m_pageRect = document->GetPageRect();
    }
    ~DrawingStateRestore()
    {
        // The scale first: changing it moves the origin.
        m_scale.Release();
        m_page.GetScale()->documentOrigin = m_documentOrigin;
        m_page.GetScale()->currentOrigin = m_currentOrigin;
        if (Document* document = m_page.GetDocument())
            document->SetPageRectOnly(m_pageRect);
        gAlwaysDraw = m_alwaysDraw;
    }
    DrawingStateRestore(const DrawingStateRestore&) = delete;
    DrawingStateRestore& operator=(const DrawingStateRestore&) = delete;

private:
    Page& m_page;
    SaveAndRestoreScale m_scale;
    qk::PointTemplate3D<double> m_documentOrigin;
    qk::PointTemplate3D<long> m_currentOrigin;
    qk::RectTemplate<double> m_pageRect;
    bool m_alwaysDraw;
};
