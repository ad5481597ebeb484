#include "DocumentKeystrokes.h"

#include "AtomNumbering.h"
#include "CHotkeyXMLParser.h"
#include "CommandDispatch.h"
#include "CwPortBase.h"
#include "Document.h"
#include "FragmentationAnalyzer.h"
#include "HotkeyActions.h"
#include "InputPolling.h"
#include "ObjectDeletion.h"
#include "Page.h"
#include "SequenceHandler.h"
#include "UndoTitleText.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectTag.h"
#include "ZVText.h"
#include "ZvBioObjectService.h"
#include "ZvDialogService.h"
#include "ZvPlatformService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextLayoutService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"
#include "compatInput.h"
#include "compatTicks.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

using Point = qk::PointTemplate3D<double>;

constexpr std::uint16_t kBackspace = 8;
constexpr std::uint16_t kReturn = 13;
constexpr std::uint16_t kSpace = 32;
constexpr std::uint16_t kKeystrokeDelete = 127;
constexpr std::int32_t kAttachmentPoint = 16;
constexpr std::int32_t kMassFragmentationTool = 39;
constexpr std::int16_t kShiftKeyCode = 19;
constexpr std::int32_t kKeystrokeSequenceTool = 38;
constexpr std::int32_t kUndoLabelAtomNumbers = 247;
constexpr std::int32_t kUndoLabelNickname = 241;
constexpr CommandNumber kAtomPropertiesDialog = 352;
constexpr CommandNumber kBondPropertiesDialog = 353;

// The atom typed on last, when and what, so that a second letter typed quickly joins the first.
struct LastKeyStroke {
    ZVAtom* atom = nullptr;
    std::uint32_t time = 0;
    char character = ' ';
};

LastKeyStroke& LastKey()
{
    static LastKeyStroke last;
    return last;
}

void Beep() { ZvServices::Platform()->PlayAlertSound(); }

// The pointer in the main page's document coordinates; the last hot-key point without a port.
Point MousePoint(Document& document, Page& page)
{
    CwPortBase* port = document.GetPort();
    const DocScale* scale = page.GetScale();
    if (port == nullptr || scale == nullptr)
        return document.GetHotKeyLastPoint();
    const qk::PointTemplate3D<long> pixel = port->GetMousePos();
    return {scale->CurToInternXCoord(pixel.x), scale->CurToInternYCoord(pixel.y), 0};
}

std::string AskLabel()
{
    try {
        return ZvServices::Dialogs()->GetInputString("", "Atom label", "Enter atom label:");
    } catch (const MissingService&) {
        throw;
    } catch (...) {
        // A cancelled dialog gives an empty label.
        return {};
    }
}

bool IsDeleteKey(std::uint16_t key) { return key == kBackspace || key == kSpace || key == kKeystrokeDelete; }

// Runs the command on a selection that outlives the call (the dialog keeps it).
CommandStatus RunOnSingleObject(CommandNumber command, const ZVObject* object)
{
    static std::unique_ptr<ZvSpecificObject> holders[2];
    std::unique_ptr<ZvSpecificObject>& holder = holders[command == kAtomPropertiesDialog ? 0 : 1];
    holder = std::make_unique<ZvSpecificObject>(object);
    return HandleCommand(command, *holder);
}

}  // namespace

void ResetAtomKeyStrokeState() { LastKey() = LastKeyStroke(); }

std::int16_t ProcessAtomKeyStroke(Document& document, const CHotkey* hotkey, std::uint16_t key, ZVAtom& atom,
                                  bool& handled)
{
    if (document.GetUndoRecord() != nullptr)
        document.PushUndoStack();
    handled = false;
    LastKeyStroke& last = LastKey();
    const std::uint32_t now = compat::TickCount();
    const std::uint32_t deadline = last.time + compat::LMGetKeyThresh();
    const bool quick = now < deadline;
    const char character = static_cast<char>(key);
    const bool alphanumeric = key < 128 && std::isalnum(static_cast<unsigned char>(key));
    const bool noValue = hotkey == nullptr || hotkey->GetValue().empty();
    if (alphanumeric && (noValue || (quick && last.atom == &atom && last.character != character))) {
        std::string text = quick ? std::string{last.character, character} : std::string{character};
        ZVText* label = atom.GetLabel();
        if (label == nullptr)
            label = atom.MakeLabel(nullptr);
        if (label == nullptr)
            return 0;
        if (!atom.IsUndoDisabled())
            atom.UndoByObject(std::make_unique<UndoTitleText>(label));
        label->SetText(text, false);
        label->Select();
        if (Page* page = atom.GetPage(); page != nullptr && page->GetTextEditor() != nullptr)
            ZvServices::TextLayout()->EditorDoChar(*page->GetTextEditor(), 4);
        document.SetHotKeyObject(&atom);
        handled = true;
    } else if (!noValue) {
        const std::string text = hotkey->GetValue() == "?" ? AskLabel() : std::string();
        if (const std::int16_t status = Hotkey_ApplyAtomHotkey(atom, hotkey, text); status != 0)
            return status;
        if (ZVText* label = atom.GetLabel())
            label->ModifiedBounds();
        handled = true;
    }
    last.atom = &atom;
    last.time = now;
    last.character = character;
    return 0;
}

std::int16_t Document_DoHotKey(Document& document, std::uint16_t key)
{
    Page* page = document.GetMainPage();
    if (page == nullptr)
        return -128;
    ZvToolService& tools = ZvServices::Tools().Get();
    const std::int32_t tool = tools.GetCurrentTool();
    if (tool == kMassFragmentationTool && document.GetHotKeyObject() != nullptr) {
        ZVObject* object = document.GetHotKeyObject();
        if (ZVFragment* fragment = object->GetFragment())
            if (FragmentationAnalyzer* analyzer = fragment->GetFragmentationAnalyzer(true))
                analyzer->DoHotKey(static_cast<char>(key), object, KB_TestKeyDown(kShiftKeyCode));
        return 0;
    }

    const CHotkeyXMLParser parser;
    const std::string keyText(1, static_cast<char>(key));
    const CHotkey* atomHotkey = parser.GetHotkey(keyText, "Atom");
    const CHotkey* bondHotkey = parser.GetHotkey(keyText, "Bond");
    const CHotkey* genericHotkey = parser.GetHotkey(keyText, "Generic");
    const auto commandOf = [](const CHotkey* hotkey) {
        return hotkey && hotkey->GetCommand() ? hotkey->GetCommand()->GetName() : std::string();
    };
    std::string command = "LABELTEXT";
    std::string value;
    const bool toolHotkey = commandOf(genericHotkey) == "TOOLMODE";

    ZvLassoedOnly& selection = page->PageWideLassoedOnly();
    const bool selected = selection.Count() > 0;
    if (document.GetHotKeyObject() == nullptr && !selected && !toolHotkey && tool != kKeystrokeSequenceTool) {
        Beep();
        return 0;
    }
    // Residues of a sequence take their keys from the document's sequence handler.
    ZvBioObjectService& bio = ZvServices::BioObjects().Get();
    if (document.GetSequenceHandler() == nullptr)
        if (SequenceHandler* made = bio.MakeSequenceHandler(&document))
            document.SetSequenceHandler(std::unique_ptr<SequenceHandler>(made));
    if (!toolHotkey) {
        const auto* residue = dynamic_cast<const ZVAtom*>(document.GetHotKeyObject());
        if (tool == kKeystrokeSequenceTool || (residue != nullptr && residue->IsResidue())) {
            SequenceHandler* handler = document.GetSequenceHandler();
            if (handler == nullptr)
                throw MissingService(ZvBioObjectService::kName, "SequenceHandler::DoHotKey");
            const short status = bio.SequenceDoHotKey(*handler, static_cast<char>(key));
            if (status == 0) {
                bio.CleanUpActiveSequence(*handler, false);
                // The document grows to hold a sequence typed past its edge.
                const qk::RectTemplate<double> bounds = bio.GetActiveSequenceBounds(*handler);
                if (!bounds.IsWithin(document.GetPageRect()))
                    document.ExpandToFit({bounds.right + 50, bounds.bottom + 50, 0});
            }
            return 0;
        }
    }
    if (selected && document.GetSequenceHandler() != nullptr) {
        const ZVObjectSet<ZVAtom*> atoms = selection.RefreshCachedAtoms();
        const auto residue =
            std::find_if(atoms.begin(), atoms.end(), [](const ZVAtom* atom) { return atom->IsResidue(); });
        if (residue != atoms.end()) {
            SequenceHandler& handler = *document.GetSequenceHandler();
            document.SetHotKeyObject(*residue);
            if (bio.SequenceDoHotKey(handler, static_cast<char>(key)) != 0)
                return -128;
            bio.CleanUpActiveSequence(handler, false);
        }
    }
    ZvServices::TextObjects()->EndDocumentEditing(document);

    // A key bound to a tool as well as to atoms or bonds serves both: it acts on a selection the
    // mouse is away from or on the atom or bond under the mouse, and chooses the tool elsewhere.
    const Point mouse = MousePoint(document, *page);
    bool toTarget = !toolHotkey;
    if (toolHotkey) {
        if (selected && !selection.PointInLasso(mouse)) {
            toTarget = true;
        } else if (ZVObject* under = page->FindObject(mouse, nullptr)) {
            if ((dynamic_cast<ZVBond*>(under) != nullptr && bondHotkey != nullptr) ||
                (page->FindZVAtom(mouse, nullptr) != nullptr && atomHotkey != nullptr))
                toTarget = true;
        }
        if (!toTarget)
            return Hotkey_SelectTool(genericHotkey->GetValue());
    } else if (!document.Writable()) {
        return -128;
    }

    bool foundUnderMouse = false;
    if (!selected) {
        if (ZVObject* under = page->FindObject(mouse, nullptr)) {
            document.SetHotKeyObject(under);
            document.SetHotKeyLastPoint(mouse);
            foundUnderMouse = true;
        }
    }
    ZVObject* hotKeyObject = document.GetHotKeyObject();
    ZVAtom* targetAtom = dynamic_cast<ZVAtom*>(hotKeyObject);
    ZVBond* targetBond = dynamic_cast<ZVBond*>(hotKeyObject);
    const bool atMouse = !selected || foundUnderMouse;

    if (atMouse && IsDeleteKey(key) && hotKeyObject != nullptr) {
        if (targetAtom != nullptr && targetAtom->GetLabel() != nullptr && targetAtom->GetLabel() != hotKeyObject) {
            hotKeyObject = targetAtom->GetLabel();
            document.SetHotKeyObject(hotKeyObject);
        }
        if (dynamic_cast<ZVText*>(hotKeyObject) == nullptr && key == kSpace)
            return 0;
        hotKeyObject->ModifiedBounds();
        const int part = hotKeyObject->GetSubObjectHit(mouse);
        if (hotKeyObject->IsSubselectable(part))
            hotKeyObject->SetLassoed(part, true);
        DoDelete(hotKeyObject, false, true);
        return 0;
    }

    const ZVObjectSet<ZVAtom*> selectedAtoms = selected ? selection.RefreshCachedAtoms() : ZVObjectSet<ZVAtom*>();
    const ZVObjectSet<ZVBond*> selectedBonds = selected ? selection.RefreshCachedBonds() : ZVObjectSet<ZVBond*>();
    ZVAtom* atom = nullptr;
    if (atMouse)
        atom = targetAtom;
    else if (selectedAtoms.size() == 1)
        atom = *selectedAtoms.begin();
    if (atom != nullptr && atom->GetAtomType() == kAttachmentPoint)
        atom = nullptr;

    if (!selected && atom == nullptr && targetBond == nullptr && genericHotkey == nullptr) {
        Beep();
        return 0;
    }
    if (key == kReturn && atom != nullptr) {
        document.NothingLassoed();
        ZVText* label = atom->GetLabel() ? atom->GetLabel() : atom->MakeLabel(nullptr);
        if (label == nullptr)
            return -108;
        label->Select();
        return 0;
    }
    if (auto* text = dynamic_cast<ZVText*>(hotKeyObject)) {
        document.NothingLassoed();
        text->Select();
        return 0;
    }

    auto* tag = dynamic_cast<ZVObjectTag*>(hotKeyObject);
    if (commandOf(atomHotkey) == "ATOMNUMBER") {
        const bool show = atomHotkey->GetValue() == "True";
        const auto numbers = [&](const ZvSelection& which) {
            ShowAtomnos(which, show, false, true);
            tools.ModifiedLasso(*page);
            document.SetUndoLabel(kUndoLabelAtomNumbers);
            return std::int16_t{0};
        };
        // The single-object selections outlive the call, one holder per purpose.
        static std::unique_ptr<ZvSpecificObject> numberedAtom, numberedOwner;
        if (selected)
            return numbers(selection);
        if (atom != nullptr) {
            numberedAtom = std::make_unique<ZvSpecificObject>(atom);
            return numbers(*numberedAtom);
        }
        if (tag != nullptr && tag->GetOwner() != nullptr) {
            numberedOwner = std::make_unique<ZvSpecificObject>(tag->GetOwner());
            return numbers(*numberedOwner);
        }
    }
    if (tag != nullptr && key == kSpace && tag->IsEditable()) {
        DoDelete(tag, false, true);
        return 0;
    }

    // The dialogs and actions below leave the hot-key object as they found it.
    struct KeepHotKeyObject {
        Document& document;
        ZVObject* object;
        ~KeepHotKeyObject() { document.SetHotKeyObject(object); }
    };
    if (commandOf(genericHotkey) == "DIALOG" && genericHotkey->GetValue() == "PROPERTIES") {
        const KeepHotKeyObject keep{document, document.GetHotKeyObject()};
        if (!selectedAtoms.empty())
            return HandleCommand(kAtomPropertiesDialog, selection);
        if (!selectedBonds.empty())
            return HandleCommand(kBondPropertiesDialog, selection);
        if (atom != nullptr)
            return RunOnSingleObject(kAtomPropertiesDialog, atom);
        if (targetBond != nullptr)
            return RunOnSingleObject(kBondPropertiesDialog, targetBond);
    }
    if (bondHotkey != nullptr) {
        const bool oneBond = selectedBonds.size() == 1;
        if (((targetBond != nullptr || oneBond) && atom == nullptr && selectedAtoms.empty()) ||
            (targetBond != nullptr && atom == nullptr && foundUnderMouse)) {
            const KeepHotKeyObject keep{document, document.GetHotKeyObject()};
            ZVBond* bond = oneBond && !foundUnderMouse ? *selectedBonds.begin() : targetBond;
            if (bond != nullptr)
                return Hotkey_ApplyBondHotkey(*bond, bondHotkey);
        }
    }
    if (commandOf(atomHotkey) == "ATTACHMENTPOINT") {
        const KeepHotKeyObject keep{document, document.GetHotKeyObject()};
        if (!selectedAtoms.empty()) {
            for (ZVAtom* each : selectedAtoms)
                each->SetType(kAttachmentPoint, 0);
        } else if (atom != nullptr) {
            atom->SetType(kAttachmentPoint, 0);
        }
        return 0;
    }

    const bool nickname = commandOf(genericHotkey) == "DIALOG" && genericHotkey->GetValue() == "CHOOSENICKNAME";
    if (IsDeleteKey(key)) {
        command = "LABELTEXT";
        value.clear();
    } else if (nickname) {
        command = "LABELTEXT";
        value = ZvServices::Dialogs()->Nicknames_chooseNickname();
        if (value.empty())
            return -128;
    } else {
        if (key == 0xFF) {
            Beep();
            return 0;
        }
        if (atomHotkey != nullptr) {
            command = commandOf(atomHotkey);
            value = atomHotkey->GetValue();
        }
        if (value.empty()) {
            if (atom == nullptr) {
                Beep();
                return 0;
            }
            bool handled = false;
            return ProcessAtomKeyStroke(document, atomHotkey, key, *atom, handled);
        }
    }

    document.NewObjects().clear();
    const CHotkey temporary(keyText, parser.GetCommand(command, "Atom"), value, "");
    bool changed = false;
    if (selected && !foundUnderMouse) {
        const std::string text = value == "?" ? AskLabel() : std::string();
        for (ZVAtom* each : selectedAtoms) {
            if (each->GetLabel() == nullptr && value.empty())
                continue;
            changed = true;
            if (const std::int16_t status = Hotkey_ApplyAtomHotkey(*each, &temporary, text); status != 0)
                return status;
        }
    }
    if (!changed && atom != nullptr && (atom->GetLabel() != nullptr || !value.empty())) {
        bool handled = false;
        if (const std::int16_t status = ProcessAtomKeyStroke(document, &temporary, key, *atom, handled); status != 0)
            return status;
        changed = handled;
    }
    if (!changed) {
        if (toolHotkey)
            Hotkey_SelectTool(genericHotkey->GetValue());
        else
            Beep();
    }
    if (nickname && !value.empty())
        document.SetUndoLabel(kUndoLabelNickname);
    return 0;
}
