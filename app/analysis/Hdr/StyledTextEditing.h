#pragma once
// Editing a styled text while keeping its style runs in step: a run boundary made where needed,
// characters erased with the runs over them, and faces, fonts or whole styles set over a range.
// Every operation expects at least one run and a first run at 0, as every styled text has.

#include "StyledString.h"

// Makes a run start at pos (a copy of the run in effect there) and gives that run's index.
int BreakStyle(StyledString<char>& text, unsigned long pos);
// Erases n characters at pos (fewer at the end of the text); runs that started inside the erased
// range go, later runs move back. Throws std::out_of_range, changing nothing, for pos past the end.
void EraseStyled(StyledString<char>& text, unsigned long pos, unsigned long n);
// ORs the face bits into the runs over [pos, pos + n).
void SetStyledFace(StyledString<char>& text, unsigned long pos, unsigned long n, unsigned char face);
// Sets the font of the runs over [pos, pos + n).
void SetStyledFont(StyledString<char>& text, unsigned long pos, unsigned long n, short font);
// One run of the style (its start kept at pos) over [pos, pos + n); with n 0 the run that starts
// at pos takes it.
void SetStyledStyle(StyledString<char>& text, unsigned long pos, unsigned long n, const CaptionStyleElement& style);
