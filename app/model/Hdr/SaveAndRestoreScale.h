#pragma once
// Gives a page back the scale it had, on every way out of a drawing or writing that changes it.

#include "DocScale.h"
#include "Page.h"

class SaveAndRestoreScale {
public:
    explicit SaveAndRestoreScale(Page* page)
        : m_page(page && page->GetScale() ? page : nullptr)
        , m_scale(m_page ? m_page->GetScale()->scale : 0)
    {
    }
    ~SaveAndRestoreScale() { Release(); }
    SaveAndRestoreScale(const SaveAndRestoreScale&) = delete;
    SaveAndRestoreScale& operator=(const SaveAndRestoreScale&) = delete;

    // Puts the scale back now, once.
    void Release()
    {
        if (m_page && m_scale != 0)
            m_page->ChangeScale(m_scale);
        m_page = nullptr;
    }

private:
    Page* m_page;
    double m_scale;
};
