#pragma once
// Defining a nickname from the selected part of a structure: where the fragment attaches to the
// rest is worked out from the user's marks (attachment points, bonds leaving the selection, an
// electron symbol, a bullet in a label), the fragment is written as an exchange document with
// those attachment points, and the nickname enters the dictionary and the user's folder.

#include "CommandStash.h"

#include <cstdint>

class EnableVisitor;
class ZVAtom;
class ZVText;
class ZvSelection;

// Puts an atom's type, connection kind and label back when it goes; made for an atom, it makes the
// atom a "Diamond" attachment point without a label meanwhile. Nothing is recorded for undo.
class SaveAndRestoreAtomData {
public:
    explicit SaveAndRestoreAtomData(ZVAtom* atom);
    SaveAndRestoreAtomData(const SaveAndRestoreAtomData&) = delete;
    SaveAndRestoreAtomData& operator=(const SaveAndRestoreAtomData&) = delete;
    virtual ~SaveAndRestoreAtomData();

private:
    ZVAtom* m_atom;
    std::int32_t m_type = 0;
    std::int32_t m_connection = 0;
    ZVText* m_label = nullptr;
};

// Alerts of the command.
inline constexpr std::int16_t kNicknameStoppedAtWarnings = 651;
inline constexpr std::int16_t kNicknameTwoOrMoreAttachments = 659;

// Captions, arrows, shapes or anything else besides atoms, bonds, groups, symbols and ring circles.
bool ContainsObjectsThatCannotBeInNickname(const ZvSelection& selection);
EnableStatus EnableIfSelectionCanBeMadeIntoNickname(EnableVisitor* visitor);
// The body of "showDefineNicknameDialog": 0, -128 when the user gave no name, 651 when the user
// stopped at the chemistry warnings, 653 for a selection that cannot become a nickname, -108 for
// any other failure.
std::int16_t Nicknames_addNicknameFromSelection(const ZvSelection& selection);
// 366 "showDefineNicknameDialog" (start-up calls it once).
void RegisterDefineNicknameCommand();
