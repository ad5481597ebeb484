/*
 * Declares the overrides through which callers of the reaction service query, edit and draw atom
 * maps and neaten reactions; the class has no fields of its own, so it holds nothing between one
 * call and the next.
 */
#pragma once
// The reactions slot's members of the page's reaction atom map, its display, automatic mapping
// and reaction neatening; the reactions provider (RxnServices.cpp) builds on this class.

#include "ZvReactionService.h"

class RxnMapServices : public ZvReactionService {
public:
    void DisposeReactionMappings(Page& page) override;
    bool IsMapNumberVisible(const ZVAtom& atom) override;
    qk::RectTemplate<double> GetMapNumberRect(const ZVAtom& atom) override;
    std::vector<ZVAtom*> GetMappedAtoms(const ZVAtom& atom) override;
    void DefineAtomMap(ZVAtom& atom, ZVAtom& other, bool manual) override;
    int NumReactionMaps(const Page& page) override;
    int NumManualReactionMaps(const Page& page) override;
    // The page is const but the atom handed back is not, so a caller can change an atom of a page
    // it only reads.
    ZVAtom* GetFirstMappedAtom(const Page& page, int number) override;
    int GetAtomMapNumber(const ZVAtom& atom) override;
    void DeleteMapping(ZVAtom& atom) override;
    void DrawAtomMapNumberGraphicQD(const ZVAtom& atom, CwPortBase* port) override;
    void DrawAtomMapNumberNonGraphicQD(const ZVAtom& atom, CwPortBase* port) override;
    void DrawAtomMapNumberGraphicPS(const ZVAtom& atom, PostScriptSink* sink) override;
    void DrawAtomMapNumberNonGraphicPS(const ZVAtom& atom, PostScriptSink* sink) override;
    void EnterReactionTool(Page& page) override;
    void ExitReactionTool(Page& page) override;
    void MapStepOfManualMap(ZVAtom& a, ZVAtom& b) override;
    // Hides the free function of the same name and parameters inside this class: an unqualified
    // call from a member, given a scheme, comes back here and recurses, so the free one needs a
    // leading ::.
    void NeatenReaction(const RxnScheme& scheme, bool insertPlus, bool reposition) override;
    void NeatenSelection(const ZvSelection& selection, bool insertPlus, bool reposition) override;
    // Here too the member hides a free function with the same parameters, which members reach only
    // as ::IsNeatenableSelection.
    bool IsNeatenableSelection(const ZvSelection& selection) override;
};
