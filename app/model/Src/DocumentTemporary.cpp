#include "Document.h"

#include "Page.h"

TemporaryDocument Document::CreateTemporaryDocument(const Document* model)
{
    TemporaryDocument document(new Document());
    if (model != nullptr)
        document->Settings() = model->Settings();
    return document;
}

void TemporaryDocumentCloser::operator()(Document* document) const
{
    if (document == nullptr)
        return;
    for (Page* page : document->GetTopLevelPages())
        page->KillAllObjects();
    document->NewObjects().clear();
    delete document;
}
