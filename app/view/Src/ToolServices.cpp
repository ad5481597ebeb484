#include "ToolServices.h"

#include "BondCrossings.h"
#include "CurrentTool.h"
#include "PageLasso.h"
#include "StructureTools.h"
#include "TextResizeTracker.h"
#include "ToolState.h"
#include "ToolTrackers.h"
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
    std::shared_ptr<TrackingHandlerBase> TrackWindow(Document& document, const qk::PointTemplate3D<long>& where,
                                                     int clicks, bool shift, bool option, bool command,
                                                     bool stillDown) override
    {
        return ::TrackWindow(document, where, clicks, shift, option, command, stillDown);
    }
    qk::PointTemplate3D<double> GetOtherPtForBond(const qk::PointTemplate3D<double>& point, int& charIndex,
                                                  bool straight, ZVAtom& atom) override
    {
        return ::GetOtherPtForBond(point, charIndex, straight, atom);
    }
    double GetSproutedBondLength(const ZVAtom& atom) override { return ::GetSproutedBondLength(atom); }
    ZVBond* DropBond(Page& page, ZVAtom& atom, const qk::PointTemplate3D<double>& point, bool straight) override
    {
        return ::DropBond(page, &atom, point, straight);
    }
    ZVBond* DropBondBetweenAtoms(ZVAtom& first, ZVAtom& second, int firstChar, int secondChar, int order,
                                 int type) override
    {
        return ::DropBondBetweenAtoms(&first, &second, firstChar, secondChar, order, static_cast<std::int8_t>(type));
    }
    std::shared_ptr<void> SwitchFixedLength(bool on) override
    {
        const bool was = gFixedLen;
        gFixedLen = on;
        return std::shared_ptr<void>(nullptr, [was](void*) { gFixedLen = was; });
    }
    // Repeat turns the lasso about its own centre (or attachment atom) again.
    void PerformRotate(const ZvSelection& selection, double degrees, bool aboutCentre, bool rotateLabels) override
    {
        ::PerformRotate(selection, degrees, aboutCentre, rotateLabels, false, {});
    }
    std::shared_ptr<TextResizeTracker> MakeTextResizeTracker(const qk::PointTemplate3D<double>& start,
                                                             ZVText& text) override
    {
        return std::make_shared<TextResizeTracker>(start, &text);
    }
};

}  // namespace

void InstallToolServices()
{
    ZvServices::Tools().Install(std::make_shared<ToolServices>());
    LoadFixedSwitchesFromPreferences();
    RegisterFlipCommands();
}
