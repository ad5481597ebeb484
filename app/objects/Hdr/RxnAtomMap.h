#pragma once
// The reaction atom map of a page: which atom of a reactant becomes which atom of a product.
// A page keeps at most one map (RxnMapList), made on first use and owned by the page through its
// reactions slot. The map's elements are sets of atoms that stand for one atom through the
// reaction, each with a map number; manual elements (drawn by the user or read as manual) always
// carry 1 .. m, automatic ones m + 1 onwards, which the exchange writer relies on when it tells
// the two kinds apart by number. Main thread only.

#include "UndoCommand.h"

#include "qkRectTemplate.h"

#include <vector>

class CwPortBase;
class Page;
class PostScriptSink;
class ZVAtom;

// Atoms mapped to one another, in the order they joined (a stable order of identity decides
// the "first" atom and which atoms survive the one-per-fragment rule).
class AtomMapElement {
public:
    AtomMapElement() = default;
    AtomMapElement(const AtomMapElement&) = default;
    AtomMapElement& operator=(const AtomMapElement&) = default;
    virtual ~AtomMapElement() = default;

    bool Contains(const ZVAtom* atom) const;

    std::vector<ZVAtom*> atoms;  // never fewer than two while the element is in a list
    int number = 0;
};

class MappedAtomList {
public:
    enum MappingType { kManualMapping = 0, kAutomaticMapping = 1 };

    explicit MappedAtomList(Page* page = nullptr)
        : page(page)
    {
    }
    MappedAtomList(const MappedAtomList&) = default;
    MappedAtomList& operator=(const MappedAtomList&) = default;
    virtual ~MappedAtomList() = default;

    // Maps a and b to each other: b leaves its old element when both were mapped, the atoms of
    // a's element (and b's) join the new one, at most one atom per fragment besides a and b.
    void AddMapping(const ZVAtom* a, const ZVAtom* b, MappingType kind);
    // Takes the atom out of its element; an element left with one atom goes and the numbers
    // close up. Nothing for an unmapped atom.
    void DeleteMapping(const ZVAtom* atom);
    // Numbers manual elements 1 .. m and automatic ones on from m + 1, and redraws the page.
    void RenumberMapping();
    // The atoms of the element holding the atom, or null.
    const std::vector<ZVAtom*>* GetMappedAtoms(const ZVAtom* atom) const;
    // The number of the element holding the atom, or -1.
    int MapNumber(const ZVAtom* atom) const;
    // The first atom of the element with the number (manual elements first), or null.
    ZVAtom* GetFirstMappedAtom(int number) const;
    // Every atom of the manual elements, and of the automatic ones unless manualOnly.
    std::vector<ZVAtom*> AllMappedAtoms(bool manualOnly) const;
    int NumManual() const { return static_cast<int>(manualMaps.size()); }
    int NumAll() const { return static_cast<int>(manualMaps.size() + automaticMaps.size()); }

    Page* page;
    std::vector<AtomMapElement> manualMaps;
    std::vector<AtomMapElement> automaticMaps;
};

// The first element holding the atom, or the end.
std::vector<AtomMapElement>::iterator FindAtomMapElement(std::vector<AtomMapElement>& elements, const ZVAtom* atom);
std::vector<AtomMapElement>::const_iterator FindAtomMapElement(const std::vector<AtomMapElement>& elements,
                                                               const ZVAtom* atom);

// The map of one page.
class RxnMapList {
public:
    explicit RxnMapList(Page* page)
        : mapList(page)
        , page(page)
    {
    }
    RxnMapList(const RxnMapList&) = delete;
    RxnMapList& operator=(const RxnMapList&) = delete;
    virtual ~RxnMapList() = default;

    // The numbers are drawn whatever the preferences say while shown (the mapping tool is on).
    void Show(bool shown);
    bool IsShown() const { return shown; }
    // a and b both given and different: mapped (manual or automatic); b null: a leaves its
    // element; else nothing.
    void DefineAtomMap(const ZVAtom* a, const ZVAtom* b, bool manual);
    bool IsMapNumberVisible(const ZVAtom* atom) const;
    // The box of the number beside the atom (or its tag), in document units.
    qk::RectTemplate<double> GetMapNumberRect(const ZVAtom* atom) const;
    // The framed box on a port; the number in the text pass (a port or a sink); the box into
    // PostScript. Erase draws in the document's background colour.
    void DrawAtomMapNumberGraphicQD(CwPortBase*& port, const ZVAtom* atom, bool erase) const;
    void DrawAtomMapNumberNonGraphic(CwPortBase*& port, PostScriptSink* sink, const ZVAtom* atom, bool erase) const;
    void DrawAtomMapNumberGraphicPS(PostScriptSink* sink, const ZVAtom* atom) const;
    // Records the map in the document's open undo record (nothing while recording is off).
    void SaveForUndo() const;

    bool shown = false;
    MappedAtomList mapList;
    Page* page;
};

// Puts a saved map back; performing it first saves the map it leaves (the redo step) and makes
// the mapping tool current so that the numbers show.
class UndoReactionMapping : public UndoCommand {
public:
    static constexpr std::int32_t kLabel = 233;
    UndoReactionMapping(Page* page, MappedAtomList saved, std::int32_t label);
    void Perform() override;

private:
    Page* m_page;
    MappedAtomList m_savedMaps;
};

// ---- the page's and atom's members that reach the map ----

// The page's map, or null.
RxnMapList* ReactionMapsOf(const Page* page);
// The page's map, made (empty, not shown) when it has none.
RxnMapList& MakeReactionMaps(Page& page);
// Page::EnterReactionTool, ExitReactionTool, DisposeReactionMappings.
void EnterReactionTool(Page& page);
void ExitReactionTool(Page& page);
void DisposeReactionMappings(Page& page);
// ZVAtom::DefineAtomMap: makes the map if needed, marks the window modified, saves for undo and
// maps the atom to the other (or unmaps it when other is null).
void DefineAtomMap(const ZVAtom& atom, const ZVAtom* other, bool manual);
// ZVAtom::DeleteMapping: the atom leaves its element (saved for undo unless undo is replaying).
void DeleteAtomMapping(const ZVAtom& atom);
// ZVAtom::GetAtomMapNumber: 0 without a map, -1 when unmapped.
int GetAtomMapNumber(const ZVAtom& atom);
