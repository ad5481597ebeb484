#pragma once
// One ruler of the layer-backed view, 15 points thick along the top or the left edge: it asks the
// document for the ruler's display list over its own rectangle at the page's current scale and
// renders it through a drawing port, so that it measures exactly like the window rulers.

#include "PluginLayer.h"

#include <memory>

class Document;

class RulerLayer : public PluginLayer {
public:
    static std::shared_ptr<RulerLayer> Layer();

    bool IsLeft() const { return m_left; }
    void SetLeft(bool left) { m_left = left; }
    bool Hidden() const { return m_hidden; }
    // A change makes the background transparent (hidden) or opaque white and lays out again.
    void SetHidden(bool hidden);
    // The document measured (not owned).
    Document* GetDocument() const { return m_document; }
    void SetDocument(Document* document) { m_document = document; }

    // Transparent while hidden; shown, it draws y-down like the document.
    void LayoutSublayers() override;
    // Clears its bounds; with a document, main page and scale, renders the ruler's primitives.
    void DrawInContext(compat::CGContextRef context) override;

private:
    bool m_left = false;
    bool m_hidden = false;
    Document* m_document = nullptr;
};
