/*
 * Turns a selection into a chemical name with style runs. The styled overload leaves its output
 * untouched when there is no engine, no atom, a multi-centre atom or no usable answer, and the
 * string overload reads the empty text as a failure. FindSequences strips the engine's markup one
 * kind of tag per pass, laying faces and fonts over the runs that the caller passed in.
 */
#include "StructureToNameFrontEnd.h"

#include "ChemicalPropertyKinds.h"
#include "ErrorReporting.h"
#include "NamingEngines.h"
#include "StyledTextEditing.h"
#include "WatchCursorTimer.h"
#include "ZVAtom.h"
#include "ZvSelection.h"

namespace {

constexpr unsigned char kItalic = 2;
constexpr unsigned char kSubscript = 32;
constexpr unsigned char kSuperscript = 64;
constexpr unsigned char kNoFace = 255;
constexpr short kNoFontNumber = -1;

}  // namespace

bool IsStructToNameAvailable() { return StructToNameEngineReady(); }

void GetNameFromStructure(const ZvSelection& selection, StyledString<char>& name)
{
    if (!StructToNameEngineReady())
        return;
    WatchCursorTimer watch(0);
    watch.ShowWatchCursor();
    // The engine has no notion of a bond to several atoms at once.
    for (const ZVAtom* atom : selection.RefreshCachedAtoms())
        if (atom->GetAtomType() == kAtomMultiCenter)
            return;
    const vrMolecule* molecule = selection.GetVrMolecule();
    if (molecule == nullptr || selection.RefreshCachedAtoms().empty())
        return;
    const std::string result = StructToNameEngineGetName(*molecule);
    // An answer that starts with a percent sign is not taken as a name, just like an empty one.
    if (!result.empty() && result.front() != '%')
        StructToNameResultToStyledString(selection.GetPage(), result, name);
}

std::int16_t GetNameFromStructure(const ZvSelection& selection, std::string& name)
{
    if (!StructToNameEngineReady())
        return AppStringErr("Sorry, the StructureToName feature is unavailable.");
    CaptionStyleElement run = DocumentCaptionStyle(selection.GetPage());
    // Clears bits 32 and 64, the subscript and superscript faces, and keeps the others: a face of
    // 98 becomes 2, plain italic.
    run.face = static_cast<std::int16_t>(run.face & 0x9F);
    StyledString<char> styled{std::string(), {run}};
    GetNameFromStructure(selection, styled);
    name = styled.text;
    if (name.empty())
        return AppStringErr("Sorry, a name could not be generated for that structure.");
    return 0;
}

void FindSequences(StyledString<char>& text, const std::string& open, const std::string& close, unsigned char face,
                   short font)
{
    std::size_t from = 0;
    for (;;) {
        const std::size_t start = text.text.find(open, from);
        if (start == std::string::npos)
            return;
        const std::size_t end = text.text.find(close, start);
        if (end == std::string::npos)
            return;
        // The closing tag goes first, as erasing the opening one would shift end. For an N in
        // italic tags at the front, start is 0 and end is 4, so the length is 4 - 0 - 3 = 1.
        EraseStyled(text, end, close.size());
        EraseStyled(text, start, open.size());
        const std::size_t length = end - start - open.size();
        if (face != kNoFace)
            SetStyledFace(text, start, length, face);
        if (font != kNoFontNumber)
            SetStyledFont(text, start, length, font);
        from = start + length;
    }
}

void StructToNameResultToStyledString(const Page*, const std::string& result, StyledString<char>& styled)
{
    StyledString<char> work{result, styled.styles};
    FindSequences(work, "<i>", "</i>", kItalic, kNoFontNumber);
    FindSequences(work, "<sup>", "</sup>", kSuperscript, kNoFontNumber);
    FindSequences(work, "<sub>", "</sub>", kSubscript, kNoFontNumber);
    FindSequences(work, "<font face=\"Symbol\">", "</font>", kNoFace, kSymbolFontID);
    // A dollar sign puts the one character after it in the Symbol font. The search goes on from
    // the same index, where the erasure has moved that character.
    for (std::size_t at = work.text.find('$'); at != std::string::npos; at = work.text.find('$', at)) {
        EraseStyled(work, at, 1);
        SetStyledFont(work, at, 1, kSymbolFontID);
    }
    styled = std::move(work);
}
