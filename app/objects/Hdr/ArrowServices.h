#pragma once
// Fills the registry's arrows-and-curves slot: arrow objects and curves.

#include "ZvArrowService.h"

class ArrowObjectServices : public ZvArrowService {
public:
    std::unique_ptr<ZVArrow> MakeArrow(Page* page) override;
    // An attached arrow whose target changed is aimed at it again.
    void OnChemistryChange(ZVArrow& arrow, ZVObject* changed) override;
    std::unique_ptr<ZVSpline> MakeSpline(Page* page) override;
    void DeselectSpline(Document& document) override;
};

void InstallArrowServices();
