#pragma once
// Fills the registry's arrows slot with the arrow object.

#include "ZvArrowService.h"

class ArrowObjectServices : public ZvArrowService {
public:
    std::unique_ptr<ZVArrow> MakeArrow(Page* page) override;
    // An attached arrow whose target changed is aimed at it again.
    void OnChemistryChange(ZVArrow& arrow, ZVObject* changed) override;
};

void InstallArrowServices();
