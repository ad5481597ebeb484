// The query slot's provider for alternative groups and R-group logic.

#include "AltGroupObject.h"
#include "GeometryObjects.h"
#include "RLogicObject.h"

#include "ZvQueryService.h"
#include "ZvServices.h"

namespace {

// Callers hold groups as their base types, so the methods cast to the concrete class and pass the
// work on to the functions and objects that do it.
class QueryObjectService : public ZvQueryService {
public:
    // ---- alternative groups and R-group logic ----
    void SetAltGroupNodeFlag(ZVAtom& atom) override { ::SetAltGroupNodeFlag(&atom); }
    int ParseAltGroup(const ZVText& text) override
    {
        // A text that is not a group becomes null in the cast, and the parser answers kNoGroup.
        return AltGroupParser(dynamic_cast<const ZVAltGroup*>(&text)).status;
    }
    bool ForEachAltGroupFragment(const ZVAltGroup& group, int& valence,
                                 const std::function<std::int16_t(const ZVObjectSet<ZVObject*>&)>& each) override
    {
        AltGroupParser parser(&group);
        // Any nonzero status refuses the whole group: valence is left untouched and no fragment is
        // handed out.
        if (parser.status != 0)
            return false;
        valence = parser.valence;
        // Adapts the callable to the parser's filter interface. It keeps a reference, which holds
        // because both live until this call ends.
        struct Forward : AltGroupParser::FragmentFilter {
            const std::function<std::int16_t(const ZVObjectSet<ZVObject*>&)>& each;
            explicit Forward(const std::function<std::int16_t(const ZVObjectSet<ZVObject*>&)>& f)
                : each(f)
            {
            }
            std::int16_t operator()(ZVObjectSet<ZVObject*>& fragment) override { return each(fragment); }
        } forward(each);
        // A nonzero answer stops the walk early, but the method still returns true.
        parser.ForEachFragment(forward);
        return true;
    }
    void SetFrameRectSize(ZVText& text) override { ::SetFrameRectSize(text); }
    std::unique_ptr<ZVAltGroup> MakeAltGroup(Page* page, const ZVAltGroup* source) override
    {
        // The cast fails for a null source too, so both a missing source and one of another class
        // lead to a new group with default settings.
        if (const auto* group = dynamic_cast<const AltGroupObject*>(source))
            return std::make_unique<AltGroupObject>(page, *group);
        return std::make_unique<AltGroupObject>(page);
    }
    void PlaceAltGroup(ZVAltGroup& group, const qk::PointTemplate3D<double>& p) override
    {
        // A group of another class is left unchanged, here and in SetAltGroupFrames.
        if (auto* made = dynamic_cast<AltGroupObject*>(&group))
            made->PlaceAt(p);
    }
    void SetAltGroupFrames(ZVAltGroup& group, const qk::RectTemplate<double>& textFrame,
                           const qk::RectTemplate<double>& frame) override
    {
        if (auto* made = dynamic_cast<AltGroupObject*>(&group))
            made->SetFrames(textFrame, frame);
    }
    std::unique_ptr<ZVRLogic> MakeRLogic(Page* page) override { return std::make_unique<RLogicObject>(page); }
    void UpdateRLogic(ZVRLogic& logic) override
    {
        if (auto* made = dynamic_cast<RLogicObject*>(&logic))
            made->Update();
    }

    // ---- 3-D geometry objects and constraints ----
    std::unique_ptr<ZVGeometry> MakeGeometry(Page* page, GeometryClass, ZVXGeometricFeature feature) override
    {
        // The class argument is ignored; the feature alone is passed on, and for constraints the
        // kind.
        return MakeGeometryObject(page, feature);
    }
    std::unique_ptr<ZVConstraint> MakeConstraint(Page* page, ConstraintClass, ZVXConstraintType kind) override
    {
        return MakeConstraintObject(page, kind);
    }
};

}  // namespace

void InstallAltGroupServices() { ZvServices::Queries().Install(std::make_shared<QueryObjectService>()); }
