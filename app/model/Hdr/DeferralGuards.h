#pragma once
// Scoped deferrals: while one lives, screen updates (gDeferUpdate) or the crossing check of new
// bonds (the tools' deferral) wait; each is lifted again on every way out.

#include "ZVObject.h"
#include "ZvToolService.h"

class UpdateDeferral {
public:
    UpdateDeferral() { ++gDeferUpdate; }
    ~UpdateDeferral() { --gDeferUpdate; }
    UpdateDeferral(const UpdateDeferral&) = delete;
    UpdateDeferral& operator=(const UpdateDeferral&) = delete;
};

class CrossCheckDeferral {
public:
    CrossCheckDeferral() { ZvServices::Tools()->DeferCrossCheck(1); }
    ~CrossCheckDeferral() { ZvServices::Tools()->DeferCrossCheck(-1); }
    CrossCheckDeferral(const CrossCheckDeferral&) = delete;
    CrossCheckDeferral& operator=(const CrossCheckDeferral&) = delete;
};
