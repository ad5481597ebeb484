#pragma once
// Reaction interpretation and stoichiometry: the atom-to-atom maps a page keeps.

#include "ZvServices.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <memory>
#include <vector>

class CwPortBase;
class FontConversionTable;
class Page;
class PostScriptSink;
class RxnInterpreter;
class RxnScheme;
class TrackingHandlerBase;
class ZVAtom;
class ZVObject;
class ZVStoichiometryGrid;
class ZVSymbol;
class ZVXStoichiometryGrid;
class ZvSelection;

class ZvReactionService {
public:
    static constexpr const char* kName = "reaction interpretation and stoichiometry";
    virtual ~ZvReactionService() = default;

    // Page::DisposeReactionMappings: discards the page's reaction maps (the page itself answers
    // when it has none).
    virtual void DisposeReactionMappings(Page&) { throw MissingService(kName, "Page::DisposeReactionMappings"); }
    // Asked only of atoms on a page that has reaction maps (the atom answers "none" otherwise).
    // ZVAtom::IsMapNumberVisible, ZVAtom::GetMapNumberRect: the atom's shown map number.
    virtual bool IsMapNumberVisible(const ZVAtom&) { throw MissingService(kName, "ZVAtom::IsMapNumberVisible"); }
    virtual qk::RectTemplate<double> GetMapNumberRect(const ZVAtom&)
    {
        throw MissingService(kName, "ZVAtom::GetMapNumberRect");
    }
    // ZVAtom::GetMappedAtoms: the atoms mapped to it on the other side of the reaction.
    virtual std::vector<ZVAtom*> GetMappedAtoms(const ZVAtom&)
    {
        throw MissingService(kName, "ZVAtom::GetMappedAtoms");
    }
    // NeatenReaction: arranges the steps of one scheme around their arrows (placing the plus signs
    // and repositioning the components when asked).
    virtual void NeatenReaction(const RxnScheme&, bool /*insertPlus*/, bool /*reposition*/)
    {
        throw MissingService(kName, "NeatenReaction");
    }
    // ZVAtom::DefineAtomMap: maps the first atom to the second across a reaction; manual marks a
    // map the user made.
    virtual void DefineAtomMap(ZVAtom&, ZVAtom&, bool /*manual*/)
    {
        throw MissingService(kName, "ZVAtom::DefineAtomMap");
    }
    // RxnInterpreter::GetSchemes of the selection's interpreter: the reaction schemes it finds
    // (none while reactions are not interpreted).
    virtual std::vector<std::shared_ptr<const RxnScheme>> GetReactionSchemes(const ZvSelection&) { return {}; }
    // Asked only of a page that has reaction maps. Page::NumReactionMaps, Page::NumManualReactionMaps:
    // the number of map numbers in use, and how many of them (the lowest) were set by hand;
    // Page::GetFirstMappedAtom: the first atom of a map number (null for none).
    virtual int NumReactionMaps(const Page&) { throw MissingService(kName, "Page::NumReactionMaps"); }
    virtual int NumManualReactionMaps(const Page&) { throw MissingService(kName, "Page::NumManualReactionMaps"); }
    virtual ZVAtom* GetFirstMappedAtom(const Page&, int) { throw MissingService(kName, "Page::GetFirstMappedAtom"); }
    // ZVAtom::GetAtomMapNumber: the atom's map number (0 for none).
    virtual int GetAtomMapNumber(const ZVAtom&) { throw MissingService(kName, "ZVAtom::GetAtomMapNumber"); }
    // ZVAtom::DeleteMapping: drops the atom from the page's reaction maps.
    virtual void DeleteMapping(ZVAtom&) { throw MissingService(kName, "ZVAtom::DeleteMapping"); }
    // A stoichiometry grid on the page, not yet added to it.
    virtual std::unique_ptr<ZVStoichiometryGrid> MakeStoichiometryGrid(Page*)
    {
        throw MissingService(kName, "ZVStoichiometryGrid::ZVStoichiometryGrid");
    }
    // The atom's reaction map number in the graphic and text passes, on a port or into PostScript.
    virtual void DrawAtomMapNumberGraphicQD(const ZVAtom&, CwPortBase*)
    {
        throw MissingService(kName, "DrawAtomMapNumberGraphicQD");
    }
    virtual void DrawAtomMapNumberNonGraphicQD(const ZVAtom&, CwPortBase*)
    {
        throw MissingService(kName, "DrawAtomMapNumberNonGraphicQD");
    }
    virtual void DrawAtomMapNumberGraphicPS(const ZVAtom&, PostScriptSink*)
    {
        throw MissingService(kName, "DrawAtomMapNumberGraphicPS");
    }
    virtual void DrawAtomMapNumberNonGraphicPS(const ZVAtom&, PostScriptSink*)
    {
        throw MissingService(kName, "DrawAtomMapNumberNonGraphicPS");
    }
    // RxnInterpreter::GetSchemes: the plus sign joins the components of a reaction step of the
    // selection's reaction schemes.
    virtual bool IsReactionPlus(const ZvSelection&, const ZVSymbol&)
    {
        throw MissingService(kName, "RxnInterpreter::GetSchemes");
    }
    // ZVStoichiometryGrid::OnTabEntered: the text focus moves to the grid's next cell in the
    // direction (28 to 31, 9 forward) from the cell of that number; the editing ends.
    virtual void OnTabEntered(ZVStoichiometryGrid&, int /*direction*/, int /*cell*/)
    {
        throw MissingService(kName, "ZVStoichiometryGrid::OnTabEntered");
    }
    // ZVStoichiometryGrid::OnChemistryChange: the grid hears that the object's structure changed.
    virtual void OnGridChemistryChange(ZVStoichiometryGrid&, ZVObject*)
    {
        throw MissingService(kName, "ZVStoichiometryGrid::OnChemistryChange");
    }
    // ZVStoichiometryGrid::OnObjectTagChange: the grid's tag of the entry was edited (changed
    // says whether its text differs from the text it had when editing began).
    virtual void OnGridObjectTagChange(ZVStoichiometryGrid&, int /*entry*/, bool /*changed*/)
    {
        throw MissingService(kName, "ZVStoichiometryGrid::OnObjectTagChange");
    }
    // Page::EnterReactionTool, Page::ExitReactionTool: the reaction-mapping tool became current or
    // stopped being current.
    virtual void EnterReactionTool(Page&) { throw MissingService(kName, "Page::EnterReactionTool"); }
    virtual void ExitReactionTool(Page&) { throw MissingService(kName, "Page::ExitReactionTool"); }
    // NeatenReaction of a selection: arranges every reaction the selection holds.
    virtual void NeatenSelection(const ZvSelection&, bool /*insertPlus*/, bool /*reposition*/)
    {
        throw MissingService(kName, "NeatenReaction");
    }
    // IsNeatenableSelection: the selection holds a reaction that NeatenReaction can arrange.
    virtual bool IsNeatenableSelection(const ZvSelection&) { throw MissingService(kName, "IsNeatenableSelection"); }
    // ZvSelection::GetRxnInterpreter: the selection read as reactions (RxnInterpreter::RxnInterpreter).
    virtual std::shared_ptr<RxnInterpreter> MakeRxnInterpreter(const ZvSelection&)
    {
        throw MissingService(kName, "RxnInterpreter::RxnInterpreter");
    }
    // ReactionToolTracker::FinishTracking, after the tool mapped a to b by hand with "autoRxnMap"
    // on: MapAdditionalReactionAtoms of the page's objects for the pair, then the page's numbers
    // shown.
    virtual void MapStepOfManualMap(ZVAtom&, ZVAtom&) { throw MissingService(kName, "MapAdditionalReactionAtoms"); }
    // TrackStoichiometryGrid: the tracker of a mouse-down on the grid (none when the grid does not
    // track there; handled tells whether the click was taken).
    virtual std::shared_ptr<TrackingHandlerBase> TrackStoichiometryGrid(Page*, ZVStoichiometryGrid*,
                                                                        const qk::PointTemplate3D<double>&, int, bool,
                                                                        bool, bool, bool, bool& /*handled*/)
    {
        throw MissingService(kName, "TrackStoichiometryGrid");
    }
    // The grid an exchange node describes, on the page but not yet added to it.
    virtual std::unique_ptr<ZVStoichiometryGrid> ReadStoichiometryGrid(Page*, const ZVXStoichiometryGrid&,
                                                                       FontConversionTable&)
    {
        throw MissingService(kName, "ZVXReader::BuildZVStoichiometryGrid");
    }
};
