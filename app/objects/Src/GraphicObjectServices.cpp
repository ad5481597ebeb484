/*
 * Supplies the graphics service with concrete page objects and with answers about brackets and
 * aromatic bonds. The Make calls build an object on the given page and hand it to the caller in a
 * unique_ptr, while the bracket calls build a fresh BracketAnalyzer from the selection and pass
 * its results out. FindAromaticBonds chooses by runtime type between shapes, curves and the base
 * service. The class has no fields, so its calls share no state here, and it is put in place by
 * InstallGraphicObjectServices.
 */
#include "GraphicObjectServices.h"

#include "AlignDistribute.h"
#include "BracketAnalysis.h"
#include "BracketObject.h"
#include "GraphicShapes.h"
#include "GroupLikeObjects.h"
#include "ObjectTagObject.h"
#include "SymbolObject.h"
#include "ZVCrossReference.h"
#include "ZVObjectSet.h"
#include "ZVSpline.h"
#include "ZVTextObject.h"
#include "ZvGraphicService.h"
#include "ZvSelection.h"

namespace {

class GraphicObjectServices : public ZvGraphicService {
public:
    std::unique_ptr<ZVFragment> MakeFragment(Page* page) override { return std::make_unique<ZVFragmentObject>(page); }
    std::unique_ptr<ZVGroup> MakeGroup(Page* page) override { return std::make_unique<ZVGroupObject>(page); }
    std::unique_ptr<ZVCrossReference> MakeCrossReference(Page* page) override
    {
        return std::make_unique<ZVTextObjectOf<ZVCrossReference>>(page);
    }
    // The group's own cached chemistry.
    const vrMolecule* GetVrMolecule(const ZVGroupLikeThing& group) override { return group.GetVrMolecule(); }
    // The pointer refers to the table behind the group's own reference, so the caller must not
    // delete it.
    const DerivedAtomBondTable* GetDerivedAtomBondTable(const ZVGroupLikeThing& group) override
    {
        return &group.GetDerivedAtomBondTable();
    }
    std::unique_ptr<ZVObjectTag> MakeObjectTag(Page* page, const std::string& kind) override
    {
        return std::make_unique<ZVObjectTagObject>(page, kind);
    }
    std::unique_ptr<ZVSymbol> MakeSymbol(Page* page, SymbolClass c, ZVXSymbolType kind) override
    {
        if (c == SymbolClass::kRelStereo)
            return std::make_unique<ZVSymbolObjectOf<ZVSymbolRelStereo>>(page, kind);
        return std::make_unique<ZVSymbolObject>(page, kind);
    }
    std::unique_ptr<ZVBracket> MakeBracket(Page* page, ZVXBracketType kind) override
    {
        return std::make_unique<ZVBracketObject>(page, kind);
    }
    // The analysis is a snapshot of the drawing, made for each request.
    std::vector<std::shared_ptr<const BracketedGroup>> GetBracketedGroups(const ZvSelection& selection) override
    {
        // With no brackets in the selection the answer is empty, and no analysis is built.
        if (selection.RefreshCachedBrackets().empty())
            return {};
        return BracketAnalyzer(selection).ModelGroups();
    }
    std::vector<AnalysedBracketSummary> GetAnalysedBrackets(const ZvSelection& selection) override
    {
        std::vector<AnalysedBracketSummary> out;
        const BracketAnalyzer analysis(selection);
        for (const auto& entry : analysis.Brackets()) {
            AnalysedBracketSummary summary;
            summary.bracket = entry->bracket;
            summary.innerAtoms.assign(entry->innerAtoms.begin(), entry->innerAtoms.end());
            // Paired needs two or more group members, whereas the unpaired list of AnalyzeBrackets
            // takes the brackets that have none.
            summary.paired = entry->groupMembers.size() > 1;
            out.push_back(std::move(summary));
        }
        return out;
    }
    void AnalyzeBrackets(const ZvSelection& selection, BracketMultipliers& out) override
    {
        const BracketAnalyzer analysis(selection);
        analysis.GetMultsAndRepeats(out.atoms, out.crossingBonds);
        for (const std::unique_ptr<AnalysedBracket>& bracket : analysis.Brackets())
            if (bracket->groupMembers.empty())
                out.unpaired.push_back(bracket->bracket);
    }
    // Results are merged into out, which keeps what it already held. Without a bracket in the
    // selection nothing is added, charges included.
    void GetEnclosingBracketsAndCharges(const ZvSelection& selection, const ZVObjectSet<ZVObject*>& objects,
                                        ZVObjectSet<ZVObject*>& out) override
    {
        if (selection.RefreshCachedBrackets().empty())
            return;
        out.Union(BracketAnalyzer(selection).GetEnclosingBracketsAndCharges(objects));
    }
    // The leading :: in the body picks the free function; without it the method would call itself
    // without end.
    void DistributePictLikeThingsVertically(Page& page, const std::vector<ZVObject*>& objects) override
    {
        ::DistributePictLikeThingsVertically(page, objects);
    }
    std::unique_ptr<ZVGraphicRectangle> MakeRectangle(Page* page) override { return NewRectangle(page); }
    std::unique_ptr<ZVGraphicEllipse> MakeEllipse(Page* page) override { return NewEllipse(page); }
    // The orbital class plays no part here. The result is null for a type that NewLobeOrbital does
    // not build, so callers have to check it.
    std::unique_ptr<ZVGraphicOrbital> MakeOrbital(Page* page, OrbitalClass, ZVXOrbitalType type) override
    {
        return NewLobeOrbital(page, type);
    }
    // Rectangles, ellipses, orbitals and curves answer themselves.
    void FindAromaticBonds(const ZVObject& object, const ZvSelection& selection, ZVObjectSet<ZVBond*>& bonds) override
    {
        if (const ZVGraphicShape* shape = ShapeOf(&object)) {
            // The shape's search reads the frame directly and does not validate first, so it is
            // done here.
            object.Validate();
            shape->FindAromaticBonds(selection, bonds);
            return;
        }
        if (const auto* curve = dynamic_cast<const ZVSpline*>(&object)) {
            for (ZVBond* bond : curve->FindAromaticBonds(selection, true, nullptr))
                bonds.insert(bond);
            return;
        }
        ZvGraphicService::FindAromaticBonds(object, selection, bonds);
    }
};

}  // namespace

// Has to run before code asks ZvServices::Graphics() for these objects.
void InstallGraphicObjectServices() { ZvServices::Graphics().Install(std::make_shared<GraphicObjectServices>()); }
