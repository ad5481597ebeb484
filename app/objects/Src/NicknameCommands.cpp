/*
 * Wires the nickname dialogs into the command system and draws what a contracted label stands for
 * on a page. RegisterNicknameListCommand ties a command number to the browsing dialog, and
 * InstallNicknameDialogs puts a service that handles two nickname calls in front of the present
 * dialog service. DisplayExpandedNickname picks its route by the label's parser: a contracted
 * label is copied through a ZVX document and expanded on the target page, while a text label is
 * pasted from its atom and bond table.
 */
#include "NicknameCommands.h"

#include "ContractedLabelParser.h"
#include "LabelExpansion.h"
#include "LabelParserText.h"
#include "NicknameDialogs.h"
#include "PasteAtomBondTable.h"

#include "CommandStash.h"
#include "MoleculeAnalyzer.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZvDialogService.h"
#include "ZvDocumentIOService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"

#include "qkFormulaProperties.h"

#include <memory>
#include <vector>

namespace {

constexpr CommandNumber kNicknamesListCommand = 30;

EnableStatus EnableNicknamesList(EnableVisitor*) { return kEnabled; }

class NicknameDialogServices : public ForwardingDialogService {
public:
    using ForwardingDialogService::ForwardingDialogService;
    // The leading :: picks the free function; without it the name would find this member again and
    // recurse without end.
    std::string Nicknames_GetName(const ZvSelection& selection) override { return ::Nicknames_GetName(selection); }
    std::string Nicknames_chooseNickname() override { return ::Nicknames_chooseNickname(); }
};

}  // namespace

std::string Nicknames_GetName(const ZvSelection& selection)
{
    qk::qkFormulaProperties formula(selection.GetAnalyzer());
    std::vector<unsigned char> faces;
    const std::string text = formula.GetFormula(&faces);
    return Nicknames_GetNameForFormula(text, faces);
}

void DisplayExpandedNickname(Page& target, ZVAtom* atom)
{
    ZVText* label = atom != nullptr ? atom->GetLabel() : nullptr;
    LabelParser* parser = label != nullptr ? label->GetParser() : nullptr;
    if (parser == nullptr)
        return;
    // This test comes first and returns, so the table route below is reached only by parsers of
    // other types.
    if (dynamic_cast<LabelParserContracted*>(parser) != nullptr) {
        Page* own = atom->GetPage();
        if (own == nullptr)
            return;
        // The selection holds just this atom, so its neighbours on the page are not asked for.
        const ZvSetSelection selection(own, ZVObjectSet<ZVObject*>{atom}, false);
        const ZVXDocument* copy = ZvServices::DocumentIO()->GetZVXDocumentObject(selection);
        if (copy == nullptr)
            return;
        // What the read adds is the copy; the page may already hold other objects.
        const std::vector<ZVObject*> before(target.GetObjects().begin(), target.GetObjects().end());
        ZvServices::DocumentIO()->ReadZVX(target, *copy, 1, 0, nullptr, qk::PointTemplate3D<double>(0, 0, 0));
        const ZVObjectSet<ZVObject*> had(before.begin(), before.end());
        ZVObjectSet<ZVObject*> pasted;
        // Only objects absent before the read are gathered, group-like ones excepted, so expansion
        // leaves earlier contents of the page alone.
        for (ZVObject* object : target.GetObjects())
            if (had.count(object) == 0 && dynamic_cast<ZVGroupLikeThing*>(object) == nullptr)
                pasted.insert(object);
        for (ZVObject* object : pasted) {
            auto* pastedAtom = dynamic_cast<ZVAtom*>(object);
            if (pastedAtom == nullptr || !pastedAtom->IsLabeled() || pastedAtom->GetLabel() == nullptr)
                continue;
            pastedAtom->StoreExternalConnectionType(0);
            if (auto* hidden = dynamic_cast<ContractedLabelParser*>(pastedAtom->GetLabel()->GetParser()))
                hidden->SetNeedsClean(true);
        }
        ExpandLabel(pasted, false);
        return;
    }
    auto* text = dynamic_cast<LabelParserText*>(parser);
    if (text == nullptr)
        return;
    // An empty table is taken as not parsed yet; a filled one is used as it is.
    if (text->Table().atoms.empty())
        text->Parse();
    // Pasting may reach the label's atom through the page; the table is kept apart first.
    const AtomBondTable table = text->Table();
    ZVObjectSet<ZVObject*> created;
    PasteAddABT(&target, table, nullptr, &created, nullptr, true);
}

void EditShortCutListDefault() { Nicknames_openNicknamesDialog(kNicknameDialogBrowse); }

void RegisterNicknameListCommand()
{
    CommandStash::Instance().Add(EnableNicknamesList);
    // The handler registers itself and lives as long as the program.
    new VoidCommandHandlerVoid(kNicknamesListCommand, "showNicknamesList", EditShortCutListDefault, EnableNicknamesList,
                               nullptr);
}

void InstallNicknameDialogs()
{
    auto& slot = ZvServices::Dialogs();
    // The inner Install(nullptr) runs first, and what it returns becomes the service that the new
    // one forwards to.
    slot.Install(std::make_shared<NicknameDialogServices>(slot.Install(nullptr)));
}
