// The sequence toolbars' buttons: one per residue, the L/D and beta switches and the biopolymer
// edit mode. None has a command of its own: each is a GUI command whose handler names one of the
// factories below and whose data says which residue or setting it stands for.

#include "SequenceEditor.h"

#include "CommandStash.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "LabelRecognizers.h"
#include "ZVAtom.h"
#include "ZvGuiModelService.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include <string>

namespace {

constexpr std::int32_t kResidueSequenceTool = 38;
constexpr std::int16_t kSingleLetterAminoAcids = 1;
constexpr std::int16_t kThreeLetterAminoAcids = 2;
constexpr std::int16_t kResidueDNA = 3;
constexpr std::int16_t kRNA = 4;
constexpr std::int16_t kBiopolymerText = 5;
constexpr SelectionStatus kOn = 2;

SequenceEditor* EditorOf(Document* document)
{
    return document ? dynamic_cast<SequenceEditor*>(document->GetSequenceHandler()) : nullptr;
}

std::string Property(CommandNumber command, const char* name)
{
    return ZvServices::GuiModel()->SGetAuxDataProperty(command, name).value_or(std::string());
}

bool HasContextAndDocument(EnableVisitor* visitor)
{
    return ZvServices::GuiModel()->SHasContext() && visitor && EditorOf(visitor->GetDocument());
}

EnableStatus EnableAlwaysForResidues(EnableVisitor*) { return kEnabled; }

// The biopolymer tool with an amino-acid or the text sub-tool.
EnableStatus EnableIfAASequenceTool(EnableVisitor* visitor)
{
    if (!visitor || !visitor->GetDocument() || ZvServices::Tools()->GetCurrentTool() != kResidueSequenceTool)
        return kDisabled;
    const std::int16_t sub = ZvServices::Tools()->GetCurrentToolSubType();
    return sub == kSingleLetterAminoAcids || sub == kThreeLetterAminoAcids || sub == kBiopolymerText ? kEnabled
                                                                                                     : kDisabled;
}

EnableStatus EnableIfHasActiveResidue(EnableVisitor* visitor)
{
    SequenceEditor* editor = visitor ? EditorOf(visitor->GetDocument()) : nullptr;
    const ZVAtom* active = editor ? editor->GetActiveSequenceResidue() : nullptr;
    return active && active->IsResidue() ? kEnabled : kDisabled;
}

void ChooseResidue(Document* document, CommandNumber command)
{
    if (!ZvServices::GuiModel()->SGetAuxDataProperty(command, {}))
        return;  // no data
    const std::string nickname = Property(command, "residueNickname");
    const std::string display = Property(command, "residueDisplayName");
    const std::string type = Property(command, "residueType");
    SequenceEditor* editor = EditorOf(document);
    if (!editor)
        return;
    const std::int32_t atomType = type == "AA" ? 121 : type == "DNA" ? 122 : type == "RNA" ? 123 : 120;
    editor->ProcessResidue(nickname, display, atomType);
    editor->CleanUp(true);
}

void ChooseAminoAcidStereo(Document* document, CommandNumber command)
{
    SequenceEditor* editor = EditorOf(document);
    if (!editor)
        return;
    const std::string id = Property(command, "aminoAcidStereoID");
    if (id == "L")
        editor->SetStereo(0);
    else if (id == "D")
        editor->SetStereo(1);
}

void ToggleBetaAminoAcid(Document* document, CommandNumber)
{
    if (SequenceEditor* editor = EditorOf(document))
        editor->SetBeta(!editor->GetBeta());
}

void ToggleBiopolymerEditMode(Document* document, CommandNumber)
{
    if (SequenceEditor* editor = EditorOf(document))
        editor->SetBiopolymerEditMode(editor->GetBiopolymerEditMode() == 1 ? 0 : 1);
}

// A residue button is on with the sub-tool of its kind, or with the text sub-tool, and only
// when its nickname is a label shortcut; never checked.
SelectionResult SelectIfBiopolymerSubToolChosen(EnableVisitor* visitor, CommandNumber command, EnableStatus)
{
    if (ZvServices::Tools()->GetCurrentTool() != kResidueSequenceTool)
        return {kDisabled, 0};
    const std::int16_t sub = ZvServices::Tools()->GetCurrentToolSubType();
    const EnableStatus base = sub == kBiopolymerText ? kEnabled : kDisabled;
    if (!ZvServices::GuiModel()->SHasContext() || !ZvServices::GuiModel()->SGetAuxDataProperty(command, {}))
        return {base, 0};
    SequenceEditor* editor = visitor ? EditorOf(visitor->GetDocument()) : nullptr;
    if (!editor)
        return {kDisabled, 0};
    const std::string type = Property(command, "residueType");
    std::string nickname = Property(command, "residueNickname");
    EnableStatus candidate = base;
    if (type == "AA" && (sub & ~4) == kSingleLetterAminoAcids) {
        candidate = kEnabled;
        if (editor->GetBeta())
            nickname = "b" + nickname;
    } else if ((type == "DNA" && sub == kResidueDNA) || (type == "RNA" && sub == kRNA)) {
        candidate = kEnabled;
    }
    const bool known = !nickname.empty() && Parse__TestShortCut(nickname, nullptr, 0) == nickname.size();
    return {known ? candidate : kDisabled, 0};
}

SelectionResult SelectIfAminoAcidStereoChosen(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    if (!HasContextAndDocument(visitor))
        return {status, 0};
    const int stereo = EditorOf(visitor->GetDocument())->GetStereo();
    const std::string id = Property(command, "aminoAcidStereoID");
    return {status, (id == "L" && stereo == 0) || (id == "D" && stereo == 1) ? kOn : 0};
}

SelectionResult SelectIfAminoAcidBetaChosen(EnableVisitor* visitor, CommandNumber, EnableStatus status)
{
    if (!HasContextAndDocument(visitor))
        return {status, 0};
    return {status, EditorOf(visitor->GetDocument())->GetBeta() ? kOn : 0};
}

SelectionResult SelectIfBiopolymerEditModeChosen(EnableVisitor* visitor, CommandNumber, EnableStatus status)
{
    if (!HasContextAndDocument(visitor))
        return {status, 0};
    return {status, EditorOf(visitor->GetDocument())->GetBiopolymerEditMode() == 1 ? kOn : 0};
}

}  // namespace

void RegisterResidueButtonFactories()
{
    // The factories live for the program's life.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    new VoidCommandHandlerDocCmdFactory("chooseResidueHandler", ChooseResidue, EnableAlwaysForResidues,
                                        SelectIfBiopolymerSubToolChosen, nullptr);
    new VoidCommandHandlerDocCmdFactory("chooseAminoAcidStereoHandler", ChooseAminoAcidStereo, EnableIfAASequenceTool,
                                        SelectIfAminoAcidStereoChosen, nullptr);
    new VoidCommandHandlerDocCmdFactory("chooseAminoAcidBetaHandler", ToggleBetaAminoAcid, EnableIfAASequenceTool,
                                        SelectIfAminoAcidBetaChosen, nullptr);
    new VoidCommandHandlerDocCmdFactory("chooseBiopolymerEditModeHandler", ToggleBiopolymerEditMode,
                                        EnableIfHasActiveResidue, SelectIfBiopolymerEditModeChosen, nullptr);
}
