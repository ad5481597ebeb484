#include "CwPict.h"
#include "Page.h"
#include "ZvFileTypeService.h"
#include "ZvSelection.h"

#include "ZVXDatumID.h"

CwPict* Page::GetTemplatePict() const
{
    if (m_templatePict)
        return m_templatePict.get();
    qk::RectTemplate<double> r = AllObjects().GetActualObjectsRect();
    const double grow = 2 * GetDrawSetting(kZVXProp_LineWidth).AsDouble();
    r.left -= grow;
    r.right += grow;
    r.top -= grow;
    r.bottom += grow;
    AllObjects().ValidateAllObjects();
    const double resolution = TemplatePictureResolution(r.right - r.left);
    compat::CFDataRef pdf = ZvServices::FileTypes()->GetPDF(AllObjects(), true, true, false, resolution);
    if (!pdf)
        return nullptr;
    auto picture = std::make_shared<CwPict>();
    picture->SetPDF(pdf);
    compat::CFRelease(pdf);
    m_templatePict = std::move(picture);
    return m_templatePict.get();
}
