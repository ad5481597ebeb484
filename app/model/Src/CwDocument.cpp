#include "CwDocument.h"

#include "ZVRects.h"
#include "ZvPlatformService.h"
#include "ZvShellService.h"

void CwDocument::ModifiedRect(const qk::RectTemplate<long>& rect) { ZvServices::Shell()->ModifiedRect(*this, rect); }

void CwDocument::DisposeOffscreen() { ZvServices::Platform()->DisposeOffscreen(*this); }

void CwDocument::AddToUndoArea(const qk::RectTemplate<long>& rect)
{
    m_undoArea = IsEmptyRect(m_undoArea) ? rect : UnionRect(m_undoArea, rect);
}
