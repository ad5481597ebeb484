#pragma once
// The orientation record of a fragment: what it looked like before the layout, so that it can be
// turned and moved back afterwards. Until the orientation stage lands (sdg_pmm.cpp) it records
// nothing and moves nothing.

#include "sdg.h"

class SDG::PMM : public vrObject
{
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
