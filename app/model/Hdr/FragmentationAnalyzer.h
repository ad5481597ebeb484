#pragma once
// The mass-fragmentation feedback of a fragment: the pieces a bond cleavage gives, shown while
// the mass-spectrometry tool hovers over an atom or bond.
// Declared here with what the drawing-object model asks of it; the analysis front ends fill it in.

class ObjectHighlighterBase;
class ZVObject;

class FragmentationAnalyzer {
public:
    virtual ~FragmentationAnalyzer() = default;
    virtual void OnObjectEnter(const ObjectHighlighterBase& highlighter, const ZVObject* object) = 0;
    virtual void OnObjectExit(const ObjectHighlighterBase& highlighter, const ZVObject* object) = 0;
    // A key typed over the object with the mass-spectrometry tool (Tab steps through the pieces
    // holding it, Shift backwards; Delete over a fragmentation line removes it).
    virtual void DoHotKey(char /*key*/, ZVObject* /*object*/, bool /*shift*/) { }
    // Clicks on the object: a double click selects the pieces holding it.
    virtual void OnMouseDblClick(const ZVObject* /*object*/) { }
    virtual void OnMouseClick(const ZVObject* /*object*/) { }
    // Nothing selected or highlighted any more (the object: where the change shows).
    virtual void SelectNone(const ZVObject* /*object*/) { }
    virtual void HighlightNone(const ZVObject* /*object*/) { }
};
