#pragma once
// Turning a chemical name into a drawn structure: the lexicon found among the supporting files
// and loaded once, typo correction offered to the user, the structure laid out at the page's
// bond length in the middle of the window, and the name with the engine's remarks below it.

#include "CommandStash.h"
#include "CwModal.h"

#include <cstdint>
#include <string>

class CwFile;
class Document;
class EnableVisitor;
class Page;

inline constexpr const char* kNameToStructureLexicon = "NameToStructure.dat";
inline constexpr CommandNumber kConvertNameToStructure = 369;

// Whether the lexicon is among the supporting files (looked for once per run).
bool IsNameToStructAvailable();
// Locates the lexicon without creating it; 0 when found.
std::int16_t NameToStruct_GetFile(CwFile* file);
// "A structure cannot be generated from the name:" with the name and ".".
std::string GetUserFailureMessageForName(const std::string& name);

// Converts the name and places its structure on the page, the name below it when asked. Throws
// std::runtime_error with the message for the user when no structure comes of it, and MacError
// when the page refuses the structure.
void PasteNameAsStruct(Page& page, const std::string& name, bool pasteNameBelow);

// The command: the selected label or caption, else the name asked for in the dialog.
CommandStatus InsertStructByName(Document* document);
// 3 without the lexicon; else 1 with a front document, 2 without.
EnableStatus EnableIfNameToStructLexiconAvailable(EnableVisitor* visitor);
// As above, but disabled while a click in a template is weighed.
EnableStatus EnableIfNameToStructPasteable(EnableVisitor* visitor);
// Registers the command (start-up calls it once).
void RegisterNameToStructureCommands();

// Asks for the name, and whether to paste it below the structure. OK needs a name that is not
// only blanks.
class NameToStructureDialog : public CwModal {
public:
    static constexpr short kResourceID = 323;
    static constexpr int kNameItem = 3;
    static constexpr int kPasteNameItem = 5;

    NameToStructureDialog(const std::string& name, bool pasteName);
    void OnIdle() override;

    const std::string& GetName() const { return m_name; }
    bool GetPasteName() const { return m_pasteName == kCheckOn; }

private:
    std::string m_name;
    CheckMark m_pasteName;
};

// Forgets the availability answer, the last name and the engine (tests start afresh).
void ResetNameToStructureFrontEndForTesting();
