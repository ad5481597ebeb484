// A page's change of scale.

#include "Page.h"

#include "Document.h"
#include "ZVObject.h"
#include "ZVTable.h"
#include "ZvSelection.h"
#include "ZvViewService.h"

void Page::RescaleDocScale(double scale)
{
    const double old = m_scale->scale;
    if (old != 0) {
        const double factor = scale / old;
        m_scale->documentOrigin.x *= factor;
        m_scale->documentOrigin.y *= factor;
        m_scale->documentOrigin.z *= factor;
    }
    m_scale->scale = scale;
}

void Page::ChangeScale(double scale)
{
    if (!m_scale || scale == m_scale->scale)
        return;
    SetTimeToCheckForErrors(true);
    RescaleDocScale(scale);
    // Outlines, label layouts and lasso handles are measured in pixels.
    for (ZVObject* object : m_objects)
        object->Invalidate();
    m_lassoed->InvalidateLassoRect();
    m_pageWideLassoed->InvalidateLassoRect();
    const ZvSelection* selections[] = {m_lassoed.get(), m_allObjects.get(), m_pageWideLassoed.get(),
                                       m_pageWideAllObjects.get()};
    for (const ZvSelection* selection : selections) {
        selection->Invalidate();
        selection->InvalidateDocument();
    }
    for (ZVTable* table : m_tables)
        table->ChangeScale(scale);
    if (m_document)
        ZvServices::View()->SetSelectedZoom(*m_document, scale);
}
