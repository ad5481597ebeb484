#pragma once
// The orientation record of a fragment: a reference part as it was drawn before the layout, so
// that the new drawing can be turned back to the old directions and moved back to the old place
// (sdg_pmm.cpp).

#include "sdg.h"

class SDG::PMM : public vrObject {
public:
    explicit PMM(SDG* sdg);
    ~PMM() override;

    void RestoreRotation();
    void Recenter();

    vrPoint2D PMM_Avg;
    vrSet PMM_Ats;
    vrSet PMM_Bds;
    bool mf_chaos = false;
    SDG* m_sdg;
};
