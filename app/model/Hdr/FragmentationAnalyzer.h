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
};
