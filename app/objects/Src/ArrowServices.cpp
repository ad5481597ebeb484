#include "ArrowServices.h"

#include "ArrowObject.h"

std::unique_ptr<ZVArrow> ArrowObjectServices::MakeArrow(Page* page) { return std::make_unique<ZVArrowObject>(page); }

void ArrowObjectServices::OnChemistryChange(ZVArrow& arrow, ZVObject* changed)
{
    if (ZVArrowObject* made = ZVArrowObject::Of(&arrow))
        made->OnChemistryChange(changed);
}

void InstallArrowServices() { ZvServices::Arrows().Install(std::make_shared<ArrowObjectServices>()); }
