#pragma once
// What a hotkey does once the keystroke handling has chosen it and its object: atom labels,
// charges, query site counts and sprouted bonds, bond orders, displays and double-bond
// placement, and tool selection. Each records its own undo steps through the objects, so the
// caller only finishes the event. All answer 0 unless stated otherwise.

#include <cstdint>
#include <string>
#include <vector>

class CHotkey;
class ZVAtom;
class ZVBond;

// Runs the hotkey's atom command with the text (what the user typed for a "?" value); -50 for a
// null hotkey; an unknown command changes nothing.
std::int16_t Hotkey_ApplyAtomHotkey(ZVAtom& atom, const CHotkey* hotkey, const std::string& text);
// Runs the hotkey's bond command; -50 for a null hotkey.
std::int16_t Hotkey_ApplyBondHotkey(ZVBond& bond, const CHotkey* hotkey);

// Replaces the atom's label: a bare element symbol gets its hydrogens, "<b>", "<sub>" ... mark
// style runs, an empty text leaves a plain atom (and deletes it when it has no bonds).
std::int16_t Hotkey_SetAtomLabel(ZVAtom& atom, const std::string& text);
// Raises (up 1) or lowers the charge shown in the label by one.
std::int16_t Hotkey_SetAtomCharge(ZVAtom& atom, int up);
// Adds 1, 2 or 3 plain single bonds to the atom, appending them to the list.
std::int16_t Hotkey_SetAtomSprout(ZVAtom& atom, std::vector<ZVBond*>& newBonds, int count);
// Mode 1 increments, mode 0 decrements the count; other modes change nothing.
std::int16_t Hotkey_SetAtomFreeSite(ZVAtom& atom, int mode);
std::int16_t Hotkey_SetAtomUpToSite(ZVAtom& atom, int mode);
std::int16_t Hotkey_SetAtomExactSite(ZVAtom& atom, int mode);

// 1 to 4; any other order changes nothing.
std::int16_t Hotkey_SetBondOrder(ZVBond& bond, int order);
// "SOLID", "WEDGED", "AROMATIC" ...; a wedge-like display given again reverses the bond.
std::int16_t Hotkey_SetBondDisplay(ZVBond& bond, const std::string& display);
// "RIGHT", "LEFT", "CENTER" (anything else: automatic) for a double bond only.
std::int16_t Hotkey_SetDoubleBondAlignment(ZVBond& bond, const std::string& position);

// Selects the named tool for the front document, or fires a palette's command; an unknown name
// sounds the alert.
std::int16_t Hotkey_SelectTool(const std::string& name);
