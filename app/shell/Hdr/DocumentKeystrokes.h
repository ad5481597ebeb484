#pragma once
// Drawing by keyboard: a key typed in a document while no text is being edited acts on the
// object under the pointer or on the selection, as the hotkeys file binds it. Letters and digits
// with no binding over an atom type its label letter by letter.

#include <cstdint>

class CHotkey;
class Document;
class ZVAtom;

// 0 handled (also when the answer was only the alert sound), -128 not handled, any other value
// an error code for the caller to report. Reads the hotkeys file afresh for every key.
std::int16_t Document_DoHotKey(Document& document, std::uint16_t key);

// A key aimed at one atom: types its label (a second letter typed quickly on the same atom joins
// the first) or applies the hotkey. Each call starts an undo step of its own; handled is set when
// the atom changed.
std::int16_t ProcessAtomKeyStroke(Document& document, const CHotkey* hotkey, std::uint16_t key, ZVAtom& atom,
                                  bool& handled);

// Forgets the last atom, time and character of label typing.
void ResetAtomKeyStrokeState();
