#pragma once
// Mass fragmentation of one drawn structure: fragmentation lines (marked curves) cut its bonds, and
// the pieces they make, alone and combined, are offered as fragments with formula, exact mass and
// isotope peaks, in ascending order of mass. The analyzer is owned by its structure and is made
// anew whenever the structure or its lines change; nothing here is saved.

#include "CommandStash.h"
#include "FragmentationAnalyzer.h"
#include "StyledString.h"
#include "ZVColor.h"
#include "ZVObjectSet.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class CwPortBase;
class MassFragmentationAnalyzer;
class ObjectHighlighterBase;
class Page;
class ZVAtom;
class ZVBond;
class ZVFragment;
class ZVObject;
class ZVSpline;
class ZvSelection;

// What the "fragmentationMode" preference offers.
enum FragmentationAnalyzerType : int {
    kFragmentPrimitivesOnly = 0,  // all lines cut at once (3 alike)
    kFragmentAllCombinations = 1,  // every non-empty combination of lines
    kFragmentEachLineAlone = 2,
};

// A curve as the analyzer reads it, taken once: the bonds it crosses and their end atoms.
class FragmentationLine {
public:
    explicit FragmentationLine(ZVSpline* curve);
    virtual ~FragmentationLine() = default;

    ZVSpline* curve;
    ZVObjectSet<ZVBond*> bonds;
    ZVObjectSet<ZVAtom*> atoms;
};

class MassSpecFragment {
public:
    using Point = qk::PointTemplate3D<double>;

    // The objects less every fragmentation line among them become the basis.
    MassSpecFragment(Page* page, const std::set<FragmentationLine*>& lines, const ZVObjectSet<ZVObject*>& objects,
                     const ZVObjectSet<ZVBond*>& cutBonds, MassFragmentationAnalyzer* analyzer);
    virtual ~MassSpecFragment() = default;

    // Exact mass, isotope distribution and styled formula of the basis.
    void SetChemicalProperties();
    // Text in the fragment label style (the page's caption style at 0.8 size, no scripts) in the
    // colour; with formula codes (per character, 32 subscript, 64 superscript) as a formula.
    StyledString<char> GetStyledFormula(const std::string& text, const ZVColor& color,
                                        const std::vector<unsigned char>* codes = nullptr) const;

    // Marks the fragment in red.
    void Highlight(const ObjectHighlighterBase& highlighter) const;
    // Marks it in the current colour with its label above (placement 3) or below (4).
    void Highlight(const ObjectHighlighterBase& highlighter, int placement) const;
    void SetHighlighterLabel(const ObjectHighlighterBase& highlighter, int placement) const;
    void UnHighlight() const;
    void SetSelected(bool on);
    void FindAdjacentFragments(const std::set<MassSpecFragment*>& primitives);

    bool Contains(const ZVObject* object) const { return basis.count(const_cast<ZVObject*>(object)) != 0; }
    // Equal fragments have the same basis objects.
    bool Equals(const MassSpecFragment& other) const { return basis == other.basis; }
    std::vector<ZVAtom*> Atoms() const;
    // The mass label's text: exact mass, then the isotope peaks between 2 % and 99.9 % of the first.
    std::string MassText() const;

    ZVObjectSet<ZVObject*> basis;
    ZVFragment* parent = nullptr;
    std::set<MassSpecFragment*> components;
    std::set<MassSpecFragment*> adjacent;
    std::set<FragmentationLine*> lines;
    ZVObjectSet<ZVBond*> cutBonds;
    bool highlighted = false;
    bool selected = false;
    Page* page = nullptr;
    MassFragmentationAnalyzer* analyzer = nullptr;
    double exactMass = 0;
    StyledString<char> formula;
    std::map<double, double> isotopes;
    // The highlight colour the fragment was last drawn in.
    mutable ZVColor color;
};

class MassFragmentationAnalyzer : public FragmentationAnalyzer {
public:
    using Point = qk::PointTemplate3D<double>;

    MassFragmentationAnalyzer(ZVFragment* structure, int type);
    ~MassFragmentationAnalyzer() override;
    MassFragmentationAnalyzer(const MassFragmentationAnalyzer&) = delete;
    MassFragmentationAnalyzer& operator=(const MassFragmentationAnalyzer&) = delete;

    void Init(ZVFragment* structure, const ZvSelection* selection, int type);
    void ProcessFragments();
    void GeneratePrimitiveFragments();
    // Every non-empty subset of the lines other than the lines themselves, each once.
    static void GetSubsets(const std::set<FragmentationLine*>& lines, std::vector<std::set<FragmentationLine*>>& out);
    // Joins the primitives into the pieces left when only the given bonds are cut.
    void GenerateFragments(const std::set<MassSpecFragment*>& primitives, const ZVObjectSet<ZVBond*>& bonds,
                           std::vector<MassSpecFragment*>& out);
    MassSpecFragment* FuseFragments(const std::set<MassSpecFragment*>& component);
    void AddFragment(std::vector<MassSpecFragment*>& fragments, MassSpecFragment* fragment, bool deleteDuplicate);

    void OnObjectEnter(const ObjectHighlighterBase& highlighter, const ZVObject* object) override;
    void OnObjectExit(const ObjectHighlighterBase& highlighter, const ZVObject* object) override;
    void HighlightCurrentFragment(const ObjectHighlighterBase& highlighter, const ZVObject* object,
                                  MassSpecFragment* fragment);
    static ZVBond* GetClosestBond(const Point& point, const ZVObjectSet<ZVBond*>& bonds);

    // Tab (9) steps through the fragments holding the object (Shift backwards); Delete (127) over
    // a fragmentation line deletes it.
    void DoHotKey(char key, ZVObject* object, bool shift = false) override;
    void IncrementFragmentSelection(const ZVObject* object, MassSpecFragment* old, bool shift);
    void GetNextFragment();
    void GetPreviousFragment();

    void OnMouseDblClick(const ZVObject* object) override;
    void OnMouseClick(const ZVObject*) override { }
    void SelectNone(const ZVObject* object) override;
    void HighlightNone(const ZVObject* object) override;
    void UpdateSelection();
    std::vector<MassSpecFragment*> GetSelectedFragments() const;
    // The selected fragments all of whose atoms are among the atoms.
    std::vector<MassSpecFragment*> GetSelectedFragments(const ZVObjectSet<ZVAtom*>& atoms) const;
    void GetAllSelectedAtomsAndBonds(ZVObjectSet<ZVObject*>& out) const;

    // The analyzed objects' pixel bounds grown by 60 on each side.
    qk::RectTemplate<long> GetInvalidationRect() const;
    void InvalidateRect() const;
    // Draws every fragment that is highlighted now (the window's redraw).
    void HighlightShownFragments(Page& page, CwPortBase* port) const;

    // No mass spectrum display is ever attached to a page here, so these link to nothing.
    void HighlightFragmentPeak(MassSpecFragment*, const ObjectHighlighterBase&) const { }
    void HighlightSpectrumPeaks() const { }

    const std::vector<MassSpecFragment*>& Fragments() const { return m_fragments; }
    const std::set<MassSpecFragment*>& Primitives() const { return m_primitives; }
    const std::set<FragmentationLine*>& Lines() const { return m_lines; }
    MassSpecFragment* Current() const { return m_current; }
    void SetCurrent(MassSpecFragment* fragment) { m_current = fragment; }
    ZVFragment* Structure() const { return m_structure; }
    const ZVObjectSet<ZVObject*>& AnalyzedObjects() const { return m_analyzed; }
    int Type() const { return m_type; }

private:
    bool Owns(const MassSpecFragment* fragment) const;

    std::set<FragmentationLine*> m_lines;
    ZVObjectSet<ZVObject*> m_analyzed;
    std::vector<MassSpecFragment*> m_fragments;
    std::set<MassSpecFragment*> m_primitives;
    MassSpecFragment* m_current = nullptr;
    Page* m_page = nullptr;
    ZVFragment* m_structure = nullptr;
    int m_type = kFragmentAllCombinations;
};

// The structure's analyzer as its structure asks for it: none while it holds no fragmentation
// line; the type from "fragmentationMode".
std::unique_ptr<FragmentationAnalyzer> MakeMassFragmentationAnalyzer(ZVFragment& structure);

// Command 372 "predictMassFragmentation": builds the selection's core molecule and answers 0; it
// shows and changes nothing.
CommandStatus PredictMassSpec(const ZvSelection& selection);
// Registers command 372 (start-up calls it once).
void RegisterMassFragmentationCommands();
