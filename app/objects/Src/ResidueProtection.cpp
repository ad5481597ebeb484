/*
 * Handles a nickname edit on a residue atom, either by attaching a protecting group inside its
 * contracted label or by opening the nicknames editor. EditNicknames decides: it gets the label's
 * parser, counts the attachments, and asks GetStrProtect for an inner atom that can carry the
 * group. If there is one, ProtectResidue sprouts a bonded atom through InsertBond, labels it and
 * adds both to the contracted label's objects. Otherwise the text goes to the editor.
 */
#include "ResidueProtection.h"

#include "LabelParserText.h"
#include "NicknameDialogs.h"

#include "AtomBondTable.h"
#include "LabelParser.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVObject.h"
#include "ZVText.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

namespace {

int OpenNicknamesEditor(ZVAtom* atom, const std::string& text)
{
    return Nicknames_openNicknamesEditorDialog(atom, text);
}

// Puts the deferred-update counter back on every road out.
class UpdatesNow {
public:
    UpdatesNow()
        : m_saved(gDeferUpdate)
    {
        // Zero lets updates through while the object lives; the destructor restores the count
        // saved above.
        gDeferUpdate = 0;
    }
    ~UpdatesNow() { gDeferUpdate = m_saved; }
    UpdatesNow(const UpdatesNow&) = delete;
    UpdatesNow& operator=(const UpdatesNow&) = delete;

private:
    std::int16_t m_saved;
};

int CountConnections(const std::vector<LabelBondEntry>& bonds)
{
    int count = 0;
    // A negative index at either end marks a connection, and the comparison adds one for it.
    // Entries (0, 1), (-1, 0) and (2, -1) give 2.
    for (const LabelBondEntry& bond : bonds)
        count += bond.begin < 0 || bond.end < 0;
    return count;
}

}  // namespace

void InsertBond(ZVAtom* atom, ZVAtom*& newAtom, ZVBond*& newBond)
{
    // Both results are cleared first, so a caller can tell from a null newAtom that nothing was
    // made.
    newAtom = nullptr;
    newBond = nullptr;
    Page* page = atom != nullptr ? atom->GetPage() : nullptr;
    if (page == nullptr)
        return;
    const double length = ZvServices::Tools()->GetSproutedBondLength(*atom);
    int charIndex = 255;
    ZVObject::Point position = atom->GetPos();
    atom->CalcBestPosition(atom->GetPos(), length, charIndex, position, 1, nullptr);
    newAtom = page->MakeZVAtom(position, nullptr, -1);
    newAtom->SetGroup(nullptr);
    newBond = ZvServices::Tools()->DropBondBetweenAtoms(*atom, *newAtom, -1, -1, 1, 1);
    newAtom->SetParent(atom->GetParent());
    // The atom and bond are made through the page and then taken off it again; ProtectResidue
    // places them among the contracted label's objects.
    page->RemoveObject(newAtom);
    if (newBond != nullptr) {
        newBond->SetParent(atom->GetParent());
        page->RemoveObject(newBond);
    }
}

void ProtectResidue(LabelParserContracted* contracted, ZVAtom* atom, std::string& text)
{
    if (contracted == nullptr || atom == nullptr)
        return;
    ZVAtom* newAtom = nullptr;
    ZVBond* newBond = nullptr;
    InsertBond(atom, newAtom, newBond);
    // The bond may still be null when the atom exists, which is why it is tested separately below.
    if (newAtom == nullptr)
        return;
    newAtom->SetLabel(text);
    if (ZVText* label = newAtom->GetLabel()) {
        // Read now, while the group is bonded where it will stay, before it goes inside the label.
        auto derived = std::make_unique<LabelParserText>(label, newAtom, false);
        derived->Parse();
        std::unique_ptr<LabelParser> parser = std::move(derived);
        // The parser made here replaces the label's own, so the reading taken while the group was
        // bonded is the one the label holds.
        label->SwapParser(parser);
    }
    ZVObjectSet<ZVObject*> objects = contracted->GetObjects();
    objects.insert(newAtom);
    if (newBond != nullptr)
        objects.insert(newBond);
    contracted->SetObjects(objects, true);
}

std::string GetStrProtect(std::string& text, LabelParserContracted* contracted, ZVAtom*& atom)
{
    if (contracted == nullptr)
        return {};
    // A leading O selects the kind of atom sought: "OMe" needs an inner "OH", while "Boc" needs an
    // inner "NH2". The atom must have exactly one bond. With no match, atom stays as it was and
    // the result is empty.
    const bool oxygenGroup = !text.empty() && text.front() == 'O';
    for (ZVObject* object : contracted->GetObjects()) {
        if (atom != nullptr)
            break;
        auto* candidate = dynamic_cast<ZVAtom*>(object);
        if (candidate == nullptr || candidate->GetBonds().size() != 1 || candidate->GetLabel() == nullptr)
            continue;
        const std::string& label = candidate->GetLabel()->GetText();
        if (label == "NH2" && !oxygenGroup) {
            atom = candidate;
            return text;
        }
        if (label == "OH" && oxygenGroup) {
            atom = candidate;
            // The matched atom stands for the oxygen, so "OMe" becomes "Me".
            return text.substr(1);
        }
    }
    return {};
}

int EditNicknames(ZVAtom* atom, const std::string& text)
{
    const UpdatesNow updatesNow;
    if (atom == nullptr || atom->IsDeleted() || !atom->IsLabeled() || !atom->IsResidue())
        return 0;
    ZVText* label = atom->GetLabel();
    LabelParser* parser = label != nullptr ? label->GetParser() : nullptr;
    if (label != nullptr && parser == nullptr)
        parser = ZvServices::TextObjects()->ParseLabel(*label, *atom);
    if (parser == nullptr || parser->GetAtomTable().empty() || (parser->Classify() != 4 && parser->Classify() != 5))
        return 0;
    auto* contracted = dynamic_cast<LabelParserContracted*>(parser);
    const int attachments = contracted != nullptr ? static_cast<int>(contracted->GetAttachmentPoints().size())
                                                  : CountConnections(parser->GetBondTable());
    if (attachments <= 1)
        return 0;
    // Without text the editor opens only if the atom has more bonds than attachments: 2
    // attachments and 3 bonds open it, 2 and 2 return 0.
    if (text.empty())
        return attachments < static_cast<int>(atom->GetBonds().size()) ? OpenNicknamesEditor(atom, {}) : 0;
    if (contracted != nullptr) {
        std::string wanted = text;
        ZVAtom* inside = nullptr;
        std::string group = GetStrProtect(wanted, contracted, inside);
        // A group attached inside the label completes the edit, so the editor is not opened.
        if (inside != nullptr) {
            ProtectResidue(contracted, inside, group);
            return 0;
        }
    }
    return OpenNicknamesEditor(atom, text);
}
