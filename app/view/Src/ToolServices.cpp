#include "ToolServices.h"

#include "BondCrossings.h"
#include "CurrentTool.h"
#include "PageLasso.h"
#include "ToolTrackersB.h"
#include "ZvToolService.h"

namespace {

class ToolServices : public ZvToolService {
public:
    void NothingLassoed(Page& page) override { PageNothingLassoed(page); }
    void NothingLassoedInDocument(Document& document) override { DocumentNothingLassoed(document); }
    void ModifiedLasso(Page& page) override { PageModifiedLasso(page); }
    int GetLassoMargin(bool always) override { return ::GetLassoMargin(always); }
    std::int32_t GetCurrentTool() override { return ::GetCurrentTool(); }
    std::int16_t GetCurrentToolSubType() override { return ::GetCurrentToolSubType(); }
    void SetLastTool(std::int32_t tool, std::int16_t subType) override { ::SetLastTool(tool, subType); }
    short GetOptionCursor() override { return ::GetOptionCursor(); }
    bool IsCrossCheckDeferred() override { return ::IsCrossCheckDeferred(); }
    void DeferCrossCheck(int step) override { ::DeferCrossCheck(step); }
    void CrossCheckBond(ZVBond& bond) override { ::CrossCheckBond(bond); }
    bool CrossCheckPoints(const qk::PointTemplate3D<double>& p1, const qk::PointTemplate3D<double>& p2,
                          const qk::PointTemplate3D<double>& p3, const qk::PointTemplate3D<double>& p4,
                          double tol) override
    {
        return ::CrossCheckPoints(p1, p2, p3, p4, tol);
    }
    void AddNewObject(Document& document, ZVObject* object) override { DocumentAddNewObject(document, object); }
    bool EnforceMinimumLassoSize(qk::RectTemplate<long>& box) override { return ::EnforceMinimumLassoSize(box); }
    bool EnforceMinimumLassoSize(qk::RectTemplate<double>& box, const DocScale* scale) override
    {
        return ::EnforceMinimumLassoSize(box, scale);
    }
    // Repeat turns the lasso about its own centre (or attachment atom) again.
    void PerformRotate(const ZvSelection& selection, double degrees, bool aboutCentre, bool rotateLabels) override
    {
        ::PerformRotate(selection, degrees, aboutCentre, rotateLabels, false, {});
    }
};

}  // namespace

void InstallToolServices()
{
    ZvServices::Tools().Install(std::make_shared<ToolServices>());
    RegisterFlipCommands();
}
