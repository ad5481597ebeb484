// Six menu commands that switch a view or drawing option and show a check mark while it is on:
// rulers, cross-hair, fixed bond lengths, fixed bond angles, chemical warnings and reaction
// interpretation. Each stores its state in the preferences at once.
#pragma once

#include "CommandStash.h"

class Document;
class EnableVisitor;
class ZvSelection;

inline constexpr CommandNumber kToggleCrosshairsCommand = 80;
inline constexpr CommandNumber kToggleRulersCommand = 81;
inline constexpr CommandNumber kToggleChemicalWarningsCommand = 93;
inline constexpr CommandNumber kToggleReactionInterpretationCommand = 101;
inline constexpr CommandNumber kToggleFixedBondLengthsCommand = 226;
inline constexpr CommandNumber kToggleFixedBondAnglesCommand = 227;

void ToggleRulers(Document* document);
void ToggleCrossHair(Document* document);
// With Shift, Option and Command held the selected bonds take the fixed length and the option
// stays as it is.
void DoFixedLen(const ZvSelection& selection);
void DoFixedAng();
void DoShowChemicalWarnings();
void DoShowReactionInterpretation();

SelectionResult SelectIfShowingRulers(EnableVisitor* visitor, CommandNumber, EnableStatus status);
SelectionResult SelectIfShowingXHair(EnableVisitor* visitor, CommandNumber, EnableStatus status);
SelectionResult SelectIfUsingFixedLengthBonds(EnableVisitor*, CommandNumber, EnableStatus status);
SelectionResult SelectIfUsingFixedAngleBonds(EnableVisitor*, CommandNumber, EnableStatus status);
SelectionResult SelectIfShowingChemicalWarnings(EnableVisitor*, CommandNumber, EnableStatus status);
SelectionResult SelectIfShowingChemicalInterpretations(EnableVisitor*, CommandNumber, EnableStatus status);

void RegisterViewToggleCommands();
