#pragma once
// The pseudo-commands that Repeat runs to do the last mouse operation again on the lasso (copy,
// move, resize, rotate), with the parameters the operation left in gLastParam1 to 7.

#include "CommandStash.h"

class Document;

inline constexpr CommandNumber kFakeCopyCommand = 704;
inline constexpr CommandNumber kFakeMoveCommand = 705;
inline constexpr CommandNumber kFakeResizeCommand = 706;
inline constexpr CommandNumber kFakeRotateCommand = 707;

// Whether the lasso moved by the last distances stays within the drawing area; alert 674 when
// it would not.
bool CheckRepeat(Document* document);
// Does the operation again; a result outside the drawing area is undone (alert 673) and the
// objects are lassoed again.
void FakeCommand(Document* document, CommandNumber command);
void RegisterRepeatPseudoCommands();
