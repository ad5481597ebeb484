#pragma once
// Graphic and annotation objects: shapes, orbitals, symbols, brackets, object tags, groups and
// colours. The page chooses the class of a new object (ZvObjectClasses.h) and this subsystem
// constructs it on the page, not yet added to it.

#include "ZvObjectClasses.h"
#include "ZvServices.h"

#include "ZVXGraphic.h"

#include <memory>
#include <string>
#include <vector>

class DerivedAtomBondTable;
class Page;
class ZVBond;
class ZVObject;
class ZvSelection;
struct BracketMultipliers;
template <class T>
class ZVObjectSet;
class ZVBracket;
class ZVGroupLikeThing;
class ZVCrossReference;
class ZVFragment;
class ZVGroup;
class ZVGraphicEllipse;
class ZVGraphicOrbital;
class ZVGraphicRectangle;
class ZVObjectTag;
class ZVSymbol;
class vrMolecule;

class BracketedGroup;
class ZVAtom;

// One bracket as the selection's bracket analysis sees it: the inside ends of the bonds that
// cross it, and whether it was paired with partner brackets around one group.
struct AnalysedBracketSummary {
    const ZVBracket* bracket = nullptr;
    std::vector<const ZVAtom*> innerAtoms;
    bool paired = false;
};

class ZvGraphicService {
public:
    static constexpr const char* kName = "graphic and annotation objects";
    virtual ~ZvGraphicService() = default;

    // ZvSelection::GetBracketAnalyzer, then its top-level bracketed groups in order (none while
    // brackets are not analysed).
    virtual std::vector<std::shared_ptr<const BracketedGroup>> GetBracketedGroups(const ZvSelection&) { return {}; }
    // ZvSelection::GetBracketAnalyzer: its brackets in the analysis's order.
    virtual std::vector<AnalysedBracketSummary> GetAnalysedBrackets(const ZvSelection&)
    {
        throw MissingService(kName, "ZvSelection::GetBracketAnalyzer");
    }

    // ZVObjectTag(Page*, kind): a detached tag of the kind (automatic positioning, angle and
    // offset 0, no owner).
    virtual std::unique_ptr<ZVObjectTag> MakeObjectTag(Page*, const std::string&)
    {
        throw MissingService(kName, "ZVObjectTag::ZVObjectTag");
    }
    virtual std::unique_ptr<ZVBracket> MakeBracket(Page*, ZVXBracketType)
    {
        throw MissingService(kName, "ZVBracket::ZVBracket");
    }
    virtual std::unique_ptr<ZVGraphicRectangle> MakeRectangle(Page*)
    {
        throw MissingService(kName, "ZVGraphicRectangle::ZVGraphicRectangle");
    }
    virtual std::unique_ptr<ZVGraphicEllipse> MakeEllipse(Page*)
    {
        throw MissingService(kName, "ZVGraphicEllipse::ZVGraphicEllipse");
    }
    // The orbital of the class, keeping the requested kind as its orbital type.
    virtual std::unique_ptr<ZVGraphicOrbital> MakeOrbital(Page*, OrbitalClass, ZVXOrbitalType)
    {
        throw MissingService(kName, "ZVGraphicOrbital::ZVGraphicOrbital");
    }
    virtual std::unique_ptr<ZVSymbol> MakeSymbol(Page*, SymbolClass, ZVXSymbolType)
    {
        throw MissingService(kName, "ZVSymbol::ZVSymbol");
    }
    // A fragment and a group, empty and not yet on the page.
    virtual std::unique_ptr<ZVFragment> MakeFragment(Page*) { throw MissingService(kName, "ZVFragment::ZVFragment"); }
    virtual std::unique_ptr<ZVGroup> MakeGroup(Page*) { throw MissingService(kName, "ZVGroup::ZVGroup"); }
    // The group's core molecule and the table that maps its drawn atoms and bonds to the
    // molecule's indexes (null when the group has none).
    virtual const vrMolecule* GetVrMolecule(const ZVGroupLikeThing&)
    {
        throw MissingService(kName, "ZVGroupLikeThing::GetVrMolecule");
    }
    virtual const DerivedAtomBondTable* GetDerivedAtomBondTable(const ZVGroupLikeThing&)
    {
        throw MissingService(kName, "ZVGroupLikeThing::GetDerivedAtomBondTable");
    }
    // A cross-reference text made without a model text.
    virtual std::unique_ptr<ZVCrossReference> MakeCrossReference(Page*)
    {
        throw MissingService(kName, "ZVCrossReference::ZVCrossReference");
    }

    // ZVGraphic::FindAromaticBonds, ZVSpline::FindAromaticBonds: the bonds of the selection
    // that a ring circle or curve marks as aromatic (none for other objects).
    virtual void FindAromaticBonds(const ZVObject&, const ZvSelection&, ZVObjectSet<ZVBond*>&)
    {
        throw MissingService(kName, "ZVGraphic::FindAromaticBonds");
    }
    // BracketAnalyzer::GetMultsAndRepeats: the repeat multipliers of the selection's atoms and
    // of the bonds that cross its brackets, and the brackets that found no partner.
    virtual void AnalyzeBrackets(const ZvSelection&, BracketMultipliers&)
    {
        throw MissingService(kName, "BracketAnalyzer::GetMultsAndRepeats");
    }
    // BracketAnalyzer::GetEnclosingBracketsAndCharges of the selection's analyzer: the brackets
    // that enclose objects of the set and the charges that belong to those brackets.
    virtual void GetEnclosingBracketsAndCharges(const ZvSelection&, const ZVObjectSet<ZVObject*>&,
                                                ZVObjectSet<ZVObject*>& /*out*/)
    {
        throw MissingService(kName, "BracketAnalyzer::GetEnclosingBracketsAndCharges");
    }
    // DistributePictLikeThingsVertically: the picture-like objects stacked one below another and
    // centred on the page. It lives with align and distribute, above the tools that offer it.
    virtual void DistributePictLikeThingsVertically(Page&, const std::vector<ZVObject*>&)
    {
        throw MissingService(kName, "DistributePictLikeThingsVertically");
    }
};
