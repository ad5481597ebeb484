/*
 * Loads the icons of a color bar window, giving items 1 to 24 the icons 11500 to 11523 and items
 * 27 to 29 11526 to 11528.
 */
#include "CwColorBarUtil.h"

#include "CwWindow.h"

std::shared_ptr<CwColorBarUtil> CwColorBarUtil::SCreate(CwWindow* colorBar)
{
    return std::make_shared<CwColorBarUtilMac>(colorBar);
}

void CwColorBarUtilMac::LoadCIconHandleInit()
{
    if (!m_colorBar)
        return;
    m_colorBar->LoadCIconHandle(28, 11527);
    m_colorBar->LoadCIconHandle(29, 11528);
    for (int item = 1; item <= 24; ++item)
        m_colorBar->LoadCIconHandle(item, 11500 + item - 1);
    m_colorBar->LoadCIconHandle(27, 11526);
}
