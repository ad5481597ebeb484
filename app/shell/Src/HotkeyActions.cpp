/*
 * Carries out hotkeys on an atom or bond and selects drawing tools by name. Hotkey_ApplyAtomHotkey
 * and Hotkey_ApplyBondHotkey read the command name and value from the hotkey and call the matching
 * Hotkey_Set function, which can also be called directly. Where these functions register undo
 * objects themselves, they do so before the change, because the objects have to see the old state.
 * Unknown commands are ignored with status 0, an unknown tool name sounds an alert, and a missing
 * hotkey gives -50.
 */
#include "HotkeyActions.h"

#include "AtomProperties.h"
#include "CHotkeyXMLParser.h"
#include "CurrentTool.h"
#include "Document.h"
#include "GuiCommands.h"
#include "ObjectDeletion.h"
#include "Page.h"
#include "UndoTitleText.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvFrontEndService.h"
#include "ZvGraphicService.h"
#include "ZvGuiModelService.h"
#include "ZvPlatformService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"
#include "ZvViewService.h"
#include "qkPeriodicTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

using Point = qk::PointTemplate3D<double>;

// The bond tool's dative display code, before it is turned to point at the acceptor.
constexpr std::int8_t kDativeBond = 12;
constexpr std::int32_t kPlainAtom = 1;
// The label and charge edits register a type undo only for atoms that are not of this type yet.
constexpr std::int32_t kAutoLabel = 15;
constexpr std::int32_t kUndoLabelChangeAtom = 210;

std::string Lower(std::string text)
{
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // and label text can hold bytes above 0x7F.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A decimal number at the start of the value; 0 when there is none.
int Decimal(const std::string& value) { return static_cast<int>(std::strtol(value.c_str(), nullptr, 10)); }

// Null for an object that is on no page, so each caller tests the result.
Document* DocumentOf(const ZVObject& object)
{
    Page* page = object.GetPage();
    return page ? page->GetDocument() : nullptr;
}

void AddNewObject(ZVAtom& atom)
{
    if (Document* document = DocumentOf(atom))
        ZvServices::Tools()->AddNewObject(*document, &atom);
}

void SetUndoLabel(ZVObject& object, std::int32_t label)
{
    if (Document* document = DocumentOf(object))
        document->SetUndoLabel(label);
}

// Turns x toward y for positive angles: (1, 0) about the origin by a quarter turn gives (0, 1).
// The z value is carried over unchanged.
Point Rotated(const Point& p, const Point& about, double radians)
{
    const double c = std::cos(radians), s = std::sin(radians);
    const double dx = p.x - about.x, dy = p.y - about.y;
    return {about.x + dx * c - dy * s, about.y + dx * s + dy * c, p.z};
}

// ---- labels ----

// The element symbol the text names, without an isotope prefix ("<sup>13</sup>C" is "C").
std::string ElementPart(const std::string& text)
{
    // 13 is the shortest useful length: 5 for the opening tag, one digit, 6 for the closing tag
    // and one letter. In "<sup>13</sup>C" the digits end at index 7, the closing tag follows, and
    // the text from index 13 is returned. Anything but digits inside the tag leaves the whole text
    // as it is.
    if (text.size() >= 13 && text[0] == '<' && Lower(text.substr(0, 5)) == "<sup>") {
        std::size_t i = 5;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        if (Lower(text.substr(i, 6)) == "</sup>")
            return text.substr(i + 6);
    }
    return text;
}

int NetCharge(const ZVAtom& atom)
{
    Page* page = atom.GetPage();
    // The object charge needs the page's objects, so for an atom on no page only the dative
    // charges count.
    const int charge = page ? ZvServices::Tools()->GetObjectCharge(page->AllObjects(), atom) : 0;
    return charge + ZvServices::Tools()->GetAtomDativeCharges(atom);
}

// A boron, nitrogen or other pnictogen with two aromatic bonds whose first bond a ring circle
// or curve marks: it shows the hydrogen of a pyrrole-like ring.
bool PyrroleLike(const ZVAtom& atom, int element)
{
    if (element != 5 && element != 7 && element != 15 && element != 33 && element != 51 && element != 83)
        return false;
    const std::vector<ZVBond*>& bonds = atom.GetBonds();
    Page* page = atom.GetPage();
    if (bonds.size() != 2 || page == nullptr)
        return false;
    // The cheap tests on the atom come first, since the searches from here on take in all objects
    // of the page.
    const ZvSelection& all = page->AllObjects();
    const ZVObjectSet<ZVBond*> aromatic = all.GetAromaticBonds();
    if (!aromatic.count(bonds[0]) || !aromatic.count(bonds[1]))
        return false;
    const ZVObjectSet<ZVObject*> systems = all.GetOddSystems();
    for (const ZVObject* system : systems) {
        ZVObjectSet<ZVBond*> marked;
        ZvServices::Graphics()->FindAromaticBonds(*system, all, marked);
        if (marked.count(bonds[0]))
            return true;
    }
    return false;
}

// The hydrogens a bare element symbol gets on this atom (-1: none to add).
int HydrogenCount(const ZVAtom& atom, const std::string& text, const std::string& symbol, int element)
{
    const qk::qkPeriodicTable* table = qk::qkPeriodicTable::m_pActiveTable;
    const qk::qkElement& record = table->GetElements()[static_cast<std::size_t>(element)];
    // The net charge selects the valence list, so a charged atom can get a different number of
    // hydrogens from a neutral one.
    const qk::qkValenceList& valences = record.GetValences(NetCharge(atom));
    int used = ZvServices::Tools()->UsedValences(atom, element);
    // Frees one valence for the ring hydrogen: with 3 used against a valence of 3, the count drops
    // to 2 and one hydrogen is left to add.
    if (PyrroleLike(atom, element))
        --used;
    if (const ZVText* label = atom.GetLabel()) {
        const std::string& old = label->GetText();
        std::string base = old;
        int n = -1;
        // Splits the old label into symbol and hydrogens and sets n to one fewer than it shows:
        // "NH2" gives "N" and 1, "NH" gives "N" and 0, and plain "N" keeps -1. Only a single digit
        // is understood, which fits the limit of 9 in Hotkey_SetAtomLabel.
        if (old.size() >= 2 && old[old.size() - 2] == 'H' && std::isdigit(static_cast<unsigned char>(old.back()))) {
            base = old.substr(0, old.size() - 2);
            n = old.back() - '0' - 1;
        } else if (!old.empty() && old.back() == 'H') {
            base = old.substr(0, old.size() - 1);
            n = 0;
        }
        // Typing the symbol the atom shows again steps its hydrogens down, wrapping to the most.
        if (base.size() == symbol.size() && text.compare(0, base.size(), base) == 0) {
            // Below zero means no hydrogens are left to take away, so the count starts again from
            // the last valence in the list. With valence 3 and 1 used, typing N repeatedly goes
            // "NH2", "NH", "N", "NH2". An empty list counts as 0, because back() needs an element.
            if (n < 0)
                n = (valences.empty() ? 0 : valences.GetValues().back()) - used;
            // Retyping one of these over itself gives the bare symbol, with no stepping through
            // hydrogens.
            if (text == "Cl" || text == "Br" || text == "I" || text == "At")
                return -1;
            return n;
        }
    }
    // Tested after the retyping case, so typing the same symbol again steps the hydrogens even
    // where implicit ones are hidden.
    if (atom.GetDrawSetting(kZVXProp_HideImplicitHydrogens).AsBool())
        return -1;
    // Fills up to the larger of the two valences. With 1 used and a preferred valence of 3 that is
    // 2 hydrogens; if 4 are used and FindSmallest gives 5, it is 1. A result of 0 or less adds
    // none.
    return std::max(valences.FindSmallest(used), valences.GetPreferred()) - used;
}

struct Tag {
    const char* text;
    int length;
};

// Takes "<b>", "<sub>" ... out of the text into style runs that start where each tag stood.
void ReadStyleMarkup(std::string& text, std::vector<CaptionStyleElement>& runs)
{
    if (runs.empty())
        runs.push_back(CaptionStyleElement{});
    // Later runs belong to the text being replaced. Only the first is kept, as the style that the
    // tags then modify.
    runs.resize(1);
    CaptionStyleElement current = runs.front();
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        // Seven characters cover the longest tag, "</sub>", and lowering them makes the tags
        // case-insensitive.
        const std::string rest = Lower(text.substr(i, 7));
        const auto starts = [&rest](const char* tag) { return rest.rfind(tag, 0) == 0; };
        // Bits 1, 2 and 4 are bold, italic and underline. 0x60 is one two-bit field: 0x20 is
        // subscript, 0x40 superscript and both together the formula face, so an opening tag clears
        // the field before setting it. A closing sub or sup tag goes to the formula face, whatever
        // was in force before the opening one.
        int face = current.face, length = 0;
        if (starts("<b>"))
            face |= 1, length = 3;
        else if (starts("<i>"))
            face |= 2, length = 3;
        else if (starts("<u>"))
            face |= 4, length = 3;
        else if (starts("<sub>"))
            face = (face & ~0x60) | 0x20, length = 5;
        else if (starts("<sup>"))
            face = (face & ~0x60) | 0x40, length = 5;
        else if (starts("</b>") && (face & 1))
            face &= ~1, length = 4;
        else if (starts("</i>") && (face & 2))
            face &= ~2, length = 4;
        else if (starts("</u>") && (face & 4))
            face &= ~4, length = 4;
        else if (starts("</sub>") && (face & 0x60) == 0x20)
            face |= 0x60, length = 6;
        else if (starts("</sup>") && (face & 0x60) == 0x40)
            face |= 0x60, length = 6;
        // Any other '<', including a closing tag whose style is not in force, stays in the text as
        // an ordinary character.
        if (length == 0) {
            ++i;
            continue;
        }
        // The index stays put after the tag is cut out, since another tag may now stand at the
        // same place.
        text.erase(i, static_cast<std::size_t>(length));
        current.face = static_cast<std::int16_t>(face);
        current.start = static_cast<std::int16_t>(i);
        // Tags that stand together share one run: "<b><sup>2" gives a single run that is bold and
        // superscript. "<b>N</b>H" becomes "NH" with a bold run at 0 and a second run at 1.
        if (runs.back().start == current.start)
            runs.back() = current;
        else
            runs.push_back(current);
    }
}

// ---- charges ----

bool IsSign(char c) { return c == '+' || c == '-' || c == '\xD0' || c == '\xD1'; }

// Meant for characters that IsSign accepts: everything except '+' counts as minus, which covers
// all three of its other bytes.
int SignOf(char c) { return c == '+' ? 1 : -1; }

// The bytes of the label shown raised: superscript runs, and signs in the formula face.
std::vector<bool> SuperscriptBytes(const ZVText& label)
{
    const std::string& text = label.GetText();
    std::vector<bool> superscript(text.size(), false);
    const std::vector<CaptionStyleElement>& runs = label.GetStyles();
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::size_t begin = static_cast<std::size_t>(std::max<int>(0, runs[r].start));
        // A run has no length of its own; it ends where the next one starts, or at the end of the
        // text.
        const std::size_t end =
            r + 1 < runs.size() ? static_cast<std::size_t>(std::max<int>(0, runs[r + 1].start)) : text.size();
        const int bits = runs[r].face & 0x60;
        // In "NH4+" set wholly in the formula face only the '+' is marked, and the 4 is not. In a
        // superscript run the digits are marked too.
        for (std::size_t i = begin; i < end && i < text.size(); ++i)
            superscript[i] = bits == 0x40 || (bits == 0x60 && IsSign(text[i]));
    }
    return superscript;
}

// The charge put into the label at the position: its size in superscript when it is 2 or more,
// then the sign in the formula face, the other face bits those of the text before it.
void InsertCharge(ZVText& label, std::size_t at, int charge)
{
    // Nothing is inserted for 0, so a label whose old charge was cut out beforehand ends up
    // without one.
    if (charge == 0)
        return;
    // A charge of 2 gives "2+", and -1 gives just "-".
    const std::string digits = std::abs(charge) > 1 ? std::to_string(std::abs(charge)) : std::string();
    const std::string sign = charge > 0 ? "+" : "-";
    std::string text = label.GetText();
    at = std::min(at, text.size());
    // Copied before the text changes, because the code below works from run starts measured in the
    // old text.
    const std::vector<CaptionStyleElement> runs = label.GetStyles();
    text.insert(at, digits + sign);
    label.SetText(text, false);
    if (runs.empty())
        return;
    const auto shift = static_cast<std::int16_t>(digits.size() + sign.size());
    std::vector<CaptionStyleElement> placed;
    CaptionStyleElement inForce = runs.front();
    bool restarts = false;
    for (CaptionStyleElement run : runs) {
        // Finds the style just before the insertion point. The test for 0 covers an insertion at
        // the very start, where no run begins earlier.
        if (run.start < static_cast<int>(at) || run.start == 0)
            inForce = run;
        if (run.start < static_cast<int>(at)) {
            placed.push_back(run);
            continue;
        }
        // A run that begins exactly at the insertion point begins again right after the charge, so
        // no continuation run is needed there.
        if (run.start == static_cast<int>(at))
            restarts = true;
        run.start = static_cast<std::int16_t>(run.start + shift);
        placed.push_back(run);
    }
    const auto piece = [&](std::size_t start, int bits) {
        CaptionStyleElement run = inForce;
        run.start = static_cast<std::int16_t>(start);
        run.face = static_cast<std::int16_t>((inForce.face & ~0x60) | bits);
        placed.push_back(run);
    };
    // For charge 2 at the end of "N", the runs become the old one at 0, superscript at 1 for the
    // digit and formula at 2 for the sign.
    if (!digits.empty())
        piece(at, 0x40);
    piece(at + digits.size(), 0x60);
    // The run in force before the charge carries on after it.
    if (!restarts && at + shift < text.size()) {
        CaptionStyleElement after = inForce;
        after.start = static_cast<std::int16_t>(at + shift);
        placed.push_back(after);
    }
    // The new pieces were appended after the shifted runs, and run ends are read from the next
    // start, so the order has to be restored.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const CaptionStyleElement& a, const CaptionStyleElement& b) { return a.start < b.start; });
    // No empty runs, and none that only repeats the one before it.
    std::vector<CaptionStyleElement> tidy;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // A run is empty when the next one starts at the same byte or, for the last run, when it
        // starts at or past the end of the text.
        const bool empty = i + 1 < placed.size() ? placed[i + 1].start == placed[i].start
                                                 : placed[i].start >= static_cast<int>(text.size());
        // The last run is kept even if empty when no other has been, so the label does not lose
        // its style altogether.
        if (empty && !(tidy.empty() && i + 1 == placed.size()))
            continue;
        if (!tidy.empty()) {
            // The starts are made equal first, so that the comparison looks only at style. A '+'
            // after an "N" already in the formula face thus adds no run.
            CaptionStyleElement same = placed[i];
            same.start = tidy.back().start;
            if (same == tidy.back())
                continue;
        }
        tidy.push_back(placed[i]);
    }
    label.SetStyles(tidy);
}

// ---- tools ----

struct ToolRow {
    // Passed to SelectNewTool, and not used in rows whose subtype is -1.
    std::int32_t tool;
    // -1 marks a row that opens a palette instead of choosing a tool. The 0xF000 entry becomes
    // -4096 in 16 bits, so it is not mistaken for one.
    std::int16_t subtype;
    const char* paletteTag;
};

// Built on the first call and constant afterwards. Names have to match exactly, capitals included.
const std::map<std::string, ToolRow>& ToolTable()
{
    static const std::map<std::string, ToolRow> table = {
        {"LASSO", {6, 0, ""}},
        {"MARQUEE", {6, 1, ""}},
        {"3DTRACKBALL", {6, 2, ""}},
        {"MASSFRAG", {16, 0, ""}},
        {"ERASER", {5, 0, ""}},
        {"TEXT", {11, 0, ""}},
        {"SOLIDBOND", {3, 1, ""}},
        {"MULTIBOND", {3, static_cast<std::int16_t>(0xF000), ""}},
        {"DASHEDBOND", {3, 2, ""}},
        {"PEN", {0, -1, "PenToolBarID"}},
        {"HASHEDBOND", {3, 3, ""}},
        {"ARROW", {0, -1, "ArrowToolBarID"}},
        {"HASHEDWEDGEDBOND", {3, 4, ""}},
        {"ORBITAL", {0, -1, "OrbitalsToolBarID"}},
        {"BOLDBOND", {3, 6, ""}},
        {"DRAWINGELEMENTS", {0, -1, "DrawingToolBarID"}},
        {"WEDGEDBOND", {3, 7, ""}},
        {"BRACKET", {21, -1, "BracketToolBarID"}},
        {"HOLLOWWEDGEDBOND", {3, 10, ""}},
        {"CHEMICALSYMBOLS", {0, -1, "ChemicalSymbolsToolBarID"}},
        {"WAVYBOND", {3, 9, ""}},
        {"ARC", {0, -1, "ArcToolBarID"}},
        {"TABLE", {15, 0, ""}},
        {"QUERY", {0, -1, "QueryToolBarID"}},
        {"ACYCLICCHAIN", {4, -1, "ChainToolBarID"}},
        {"SNAKINGCHAIN", {4, 1, ""}},
        {"TEMPLATE", {9, 0, ""}},
        {"CYCLOPROPANE", {7, 3, ""}},
        {"CYCLOBUTANE", {7, 4, ""}},
        {"CYCLOPENTANE", {7, 5, ""}},
        {"CYCLOHEXANE", {7, 6, ""}},
        {"CYCLOHEPTANE", {7, 7, ""}},
        {"CYCLOOCTANE", {7, 8, ""}},
        {"CYCLOHEXANECHAIR1", {7, 9, ""}},
        {"CYCLOHEXANECHAIR2", {7, 10, ""}},
        {"CYCLOPENTADIENE", {7, 11, ""}},
        {"BENZENE", {7, 12, ""}},
        {"TLCPLATE", {17, 0, ""}},
    };
    return table;
}

// The one place here that changes a bond's type and order; both are cut to eight bits on the way.
void SetDisplay(ZVBond& bond, int type, int order)
{
    bond.SetTypeAndOrder(static_cast<std::int8_t>(type), static_cast<std::int8_t>(order), true);
}

}  // namespace

// ---- atoms ----

std::int16_t Hotkey_SetAtomLabel(ZVAtom& atom, const std::string& text)
{
    const std::string element = ElementPart(text);
    const qk::qkPeriodicTable* table = qk::qkPeriodicTable::m_pActiveTable;
    const int number = element.empty() ? 0 : table->GetAtomicNo(element);
    atom.Modified();
    std::string labelText = text;
    // Only a bare symbol gets hydrogens. The length test turns away longer text for which the
    // lookup still finds an element.
    if (number > 0 && element.size() == table->GetSymbol(number).size()) {
        // Has to run before the label is touched, because HydrogenCount reads the old text to
        // decide whether the same symbol was typed again.
        const int hydrogens = HydrogenCount(atom, text, element, number);
        if (hydrogens > 0) {
            labelText += "H";
            // One hydrogen shows as "H" without a number, two as "H2". The limit of 9 keeps the
            // count to one digit, the most HydrogenCount reads back.
            if (hydrogens >= 2)
                labelText += std::to_string(std::min(hydrogens, 9));
        }
    }
    Page* page = atom.GetPage();
    Document* document = DocumentOf(atom);
    // Empty text makes the atom plain again, and with no bonds it is then deleted at the end.
    if (element.empty()) {
        if (atom.GetAtomType() != kPlainAtom)
            atom.SetType(kPlainAtom, 0);
    } else {
        // Remembered here and set again below if the undo or label steps have changed it. That
        // happens before the early return for a missing label.
        ZVObject* hotKeyObject = document ? document->GetHotKeyObject() : nullptr;
        if (atom.GetAtomType() != kAutoLabel && !atom.IsUndoDisabled()) {
            atom.UndoByObject(std::make_unique<UndoChangeAtomType>(&atom));
            SetUndoLabel(atom, kUndoLabelChangeAtom);
        }
        ZVText* label = atom.GetLabel();
        if (label != nullptr) {
            if (!atom.IsUndoDisabled())
                atom.UndoByObject(std::make_unique<UndoTitleText>(label));
            std::vector<CaptionStyleElement> runs = label->GetStyles();
            if (!runs.empty()) {
                // The first run keeps its other face bits and takes only the sub- and superscript
                // field from the atom's label style, so a leftover raised style does not carry
                // over to the new text.
                const int face = atom.GetDrawSetting(kZVXProp_LabelStyleFace).AsInt();
                runs.resize(1);
                runs.front().face = static_cast<std::int16_t>((runs.front().face & ~0x60) | (face & 0x60));
                label->SetStyles(runs);
            }
        } else {
            label = atom.MakeLabel(nullptr);
        }
        if (document != nullptr && document->GetHotKeyObject() != hotKeyObject)
            document->SetHotKeyObject(hotKeyObject);
        if (label == nullptr)
            return 0;
        // Tags are taken out here, so both SetText and the length given to CheckBondAttachments
        // below work with the text as shown.
        if (labelText.find('<') != std::string::npos) {
            std::vector<CaptionStyleElement> runs = label->GetStyles();
            ReadStyleMarkup(labelText, runs);
            label->SetStyles(runs);
        }
        label->ClearParser();
        label->SetText(labelText, false);
        atom.CheckBondAttachments(static_cast<int>(labelText.size()));
    }
    atom.Invalidate();
    atom.Modified();
    AddNewObject(atom);
    if (page != nullptr)
        page->SetLastLabelledAtom(&atom);
    // An empty label on a lone atom removes the atom.
    if (atom.GetAtomType() == kPlainAtom && atom.GetBonds().empty())
        DoDelete(&atom, false, true);
    return 0;
}

// Moves the charge in the label by one: up when the argument is 1, down for any other value. The
// last raised charge is read and cut out, and the new one is inserted in its place. "NH4+" raised
// once has its '+' read as 1 and removed, then gets "2+" after the 4, with that 2 in superscript.
std::int16_t Hotkey_SetAtomCharge(ZVAtom& atom, int up)
{
    atom.Modified();
    if (atom.GetAtomType() != kAutoLabel) {
        atom.UndoByObject(std::make_unique<UndoChangeAtomType>(&atom));
        SetUndoLabel(atom, kUndoLabelChangeAtom);
    }
    ZVText* label = atom.GetLabel();
    if (label != nullptr) {
        atom.UndoByObject(std::make_unique<UndoTitleText>(label));
    } else {
        label = atom.MakeLabel(nullptr);
        if (label == nullptr)
            return 0;
        // An atom without a label is written out as carbon first, with its hydrogens, so that the
        // charge has text to stand beside.
        label->SetText("C", false);
        atom.AdjustHydrogensInLabel(nullptr, 0, nullptr);
    }
    std::string text = label->GetText();
    const std::vector<bool> superscript = SuperscriptBytes(*label);
    // The range test comes first, so asking for the byte after the last one gives false instead of
    // reading past the end.
    const auto digitAt = [&](std::size_t i) {
        return i < text.size() && superscript[i] && std::isdigit(static_cast<unsigned char>(text[i]));
    };
    int oldCharge = 0;
    // Stays at the end of the text when no charge is found, so a first charge is appended there.
    std::size_t at = text.size();
    // Searches from the back, so the last raised sign is the one that counts; the loop ends
    // properly with an unsigned index.
    for (std::size_t k = text.size(); k-- > 0;) {
        if (!superscript[k] || !IsSign(text[k]))
            continue;
        const int sign = SignOf(text[k]);
        std::size_t begin = k, end = k + 1;
        // Repeated equal signs add up: "++" is 2 and "--" is -2.
        if (k > 0 && superscript[k - 1] && IsSign(text[k - 1]) && SignOf(text[k - 1]) == sign) {
            while (begin > 0 && superscript[begin - 1] && IsSign(text[begin - 1]) && SignOf(text[begin - 1]) == sign)
                --begin;
            oldCharge = sign * static_cast<int>(end - begin);
        } else if (k > 0 && digitAt(k - 1)) {
            // A number before the sign, as in "2+" or "3-", gives 2 or -3.
            while (begin > 0 && digitAt(begin - 1))
                --begin;
            oldCharge = sign * std::atoi(text.substr(begin, k - begin).c_str());
        } else if (digitAt(k + 1)) {
            // A number after the sign, as in "+2", is tried only when there is none before it.
            while (digitAt(end))
                ++end;
            oldCharge = sign * std::atoi(text.substr(k + 1, end - k - 1).c_str());
        } else {
            oldCharge = sign;
        }
        label->AdjustTextLength(static_cast<int>(begin), static_cast<int>(end - begin), 0);
        text.erase(begin, end - begin);
        label->SetText(text, false);
        at = begin;
        // Has to stop here: the superscript flags no longer line up with the shortened text.
        break;
    }
    // Lowering +1 or raising -1 gives 0, which inserts nothing and so leaves the atom uncharged.
    InsertCharge(*label, at, oldCharge + (up == 1 ? 1 : -1));
    atom.AdjustHydrogensInLabel(nullptr, 0, nullptr);
    atom.Invalidate();
    atom.Modified();
    AddNewObject(atom);
    return 0;
}

// Adds one to three bonds and appends those actually made to newBonds, which can be fewer than
// asked for. Other counts, or an atom on no page, make none.
std::int16_t Hotkey_SetAtomSprout(ZVAtom& atom, std::vector<ZVBond*>& newBonds, int count)
{
    if (count < 1 || count > 3)
        return 0;
    Page* page = atom.GetPage();
    if (page == nullptr)
        return 0;
    ZvToolService& tools = ZvServices::Tools().Get();
    // Every bond made here is a plain single bond.
    const std::shared_ptr<void> tool = ZvServices::FrontEnd()->StCurrentToolRestorer(3, 1);
    const Point p = atom.GetPos();
    const double length = tools.GetSproutedBondLength(atom);
    const auto dropBond = [&] {
        if (ZVBond* bond = tools.DropBond(*page, atom, p, false))
            newBonds.push_back(bond);
    };
    // Uses an atom already at the point, otherwise makes one there. If the two atoms are bonded
    // already, no second bond is laid over the first.
    const auto bondTo = [&](const Point& q) {
        ZVAtom* other = page->FindZVAtom(q, &atom);
        if (other == nullptr)
            other = page->MakeZVAtom(q, atom.GetOwnGroup(), -1);
        if (other == nullptr || BondBetween(&atom, other, -1, -1) != nullptr)
            return;
        if (ZVBond* bond = tools.DropBondBetweenAtoms(atom, *other, -1, -1, 1, 1))
            newBonds.push_back(bond);
    };
    // Counted before anything is added, since the new bonds would change which case applies.
    const std::size_t bonds = atom.GetBonds().size();
    if (count == 1) {
        dropBond();
    } else if (count == 2 && bonds < 2) {
        dropBond();
        dropBond();
    } else if (count == 2) {
        // Both bonds are placed around one best direction: the first is turned 30 degrees to one
        // side, and the second is the first turned back by 60, so they end 30 degrees either side
        // of it.
        int charIndex = -1;
        Point best;
        atom.CalcBestPosition(p, length, charIndex, best, 0, nullptr);
        const Point b1 = Rotated(best, p, 0.5235987755982988);
        bondTo(b1);
        bondTo(Rotated(b1, p, -1.0471975511965976));
    } else if (count == 3 && bonds == 1) {
        // The first bond carries straight on from the existing one: with the neighbor at (0, 0),
        // the atom at (1, 0) and length 1, it ends at (2, 0). DropBond then places the other two.
        const ZVAtom* far = atom.GetBonds().front()->OtherAtom(&atom);
        Point d{p.x - far->GetPos().x, p.y - far->GetPos().y, 0};
        const double norm = std::hypot(d.x, d.y);
        // Avoids dividing by almost nothing when the two atoms lie on the same spot.
        if (norm > 1e-10)
            d = {d.x / norm, d.y / norm, 0};
        bondTo({p.x + d.x * length, p.y + d.y * length, p.z});
        dropBond();
        dropBond();
    } else {
        dropBond();
        dropBond();
        dropBond();
    }
    return 0;
}

namespace {

std::int16_t SiteCount(ZVAtom& atom, int mode, void (*increment)(ZVAtom*), void (*decrement)(ZVAtom*))
{
    // Checked before the undo object is made, so an invalid mode leaves no undo step that changes
    // nothing. Mode 1 counts up and 0 counts down.
    if (mode != 0 && mode != 1)
        return 0;
    atom.UndoByObject(std::make_unique<UndoAtomProperties>(&atom));
    atom.Modified();
    (mode == 1 ? increment : decrement)(&atom);
    atom.Modified();
    return 0;
}

}  // namespace

std::int16_t Hotkey_SetAtomFreeSite(ZVAtom& atom, int mode)
{
    return SiteCount(atom, mode, IncrementFreeSiteCount, DecrementFreeSiteCount);
}

std::int16_t Hotkey_SetAtomUpToSite(ZVAtom& atom, int mode)
{
    return SiteCount(atom, mode, IncrementUptoSiteCount, DecrementUptoSiteCount);
}

std::int16_t Hotkey_SetAtomExactSite(ZVAtom& atom, int mode)
{
    return SiteCount(atom, mode, IncrementExactSiteCount, DecrementExactSiteCount);
}

std::int16_t Hotkey_ApplyAtomHotkey(ZVAtom& atom, const CHotkey* hotkey, const std::string& text)
{
    if (hotkey == nullptr)
        return -50;
    // A hotkey without a command gets an empty name, matches nothing below and returns 0.
    const std::string name = hotkey->GetCommand() ? hotkey->GetCommand()->GetName() : std::string();
    const std::string& value = hotkey->GetValue();
    // Only "+" counts up; any other value, an empty one included, counts down.
    const int mode = value == "+" ? 1 : 0;
    if (name == "FREE_SITE")
        return Hotkey_SetAtomFreeSite(atom, mode);
    if (name == "UPTO_SITE")
        return Hotkey_SetAtomUpToSite(atom, mode);
    if (name == "EXACT_SITE")
        return Hotkey_SetAtomExactSite(atom, mode);
    if (name == "SPROUT") {
        std::vector<ZVBond*> bonds;
        // The ">" key grows one bond whatever the value says, and gives the new neighbor the text
        // as its label. If no bond was made, nothing is labeled.
        if (hotkey->GetKey() == ">") {
            Hotkey_SetAtomSprout(atom, bonds, 1);
            for (ZVBond* bond : bonds)
                if (ZVAtom* far = bond->OtherAtom(&atom))
                    Hotkey_SetAtomLabel(*far, text);
            return 0;
        }
        // Text without a number becomes 0, which adds no bonds.
        return Hotkey_SetAtomSprout(atom, bonds, Decimal(value));
    }
    if (name == "CHARGE")
        return Hotkey_SetAtomCharge(atom, mode);
    // The value "?" stands for the text passed in by the caller; any other value is the label
    // itself.
    if (name == "LABELTEXT")
        return Hotkey_SetAtomLabel(atom, value == "?" ? text : value);
    return 0;
}

// ---- bonds ----

std::int16_t Hotkey_SetBondOrder(ZVBond& bond, int order)
{
    // Orders 2 to 4 get type 0, and order 1 gets type 1, the same as "SOLID" below. Other orders
    // leave the bond alone.
    if (order >= 2 && order <= 4)
        SetDisplay(bond, 0, order);
    else if (order == 1)
        SetDisplay(bond, 1, 1);
    return 0;
}

std::int16_t Hotkey_SetBondDisplay(ZVBond& bond, const std::string& display)
{
    // Lets the wedge displays toggle: "WEDGED" turns type 7 into 8 and anything else into 7. A
    // bond that is not single counts as 0 and so starts with the first form.
    const int current = bond.GetOrder() == 1 ? bond.GetType() : 0;
    // Keeps the bits of a double bond outside 0x74, the four style bits set below, so a new style
    // replaces the old one and the position stays. "AROMATIC" on type 0x18 keeps 0x08 and gives
    // 0x48.
    const int k = bond.GetOrder() == 2 ? (bond.GetType() & 0x8B) : 0;
    static const std::map<std::string, std::pair<int, int>> fixed = {
        {"SOLID", {1, 1}},
        {"DASHED", {2, 1}},
        {"HASHED", {3, 1}},
        {"BOLD", {6, 1}},
        {"WAVY", {9, 1}},
        {"ANY", {14, 1}},
        {"SINGLEORDOUBLE", {15, 1}},
        {"SINGLEORAROMATIC", {17, 1}},
        {"DOUBLEORAROMATIC", {16, 1}},
    };
    // A name found neither here nor in the chain below leaves the bond unchanged.
    if (const auto found = fixed.find(display); found != fixed.end())
        SetDisplay(bond, found->second.first, found->second.second);
    else if (display == "HASHEDWEDGED")
        SetDisplay(bond, current == 4 ? 5 : 4, 1);
    else if (display == "WEDGED")
        SetDisplay(bond, current == 7 ? 8 : 7, 1);
    else if (display == "HOLLOWWEDGED")
        SetDisplay(bond, current == 10 ? 11 : 10, 1);
    else if (display == "DOUBLEBOLD")
        SetDisplay(bond, k | 0x10, 2);
    else if (display == "DOUBLEEITHER")
        SetDisplay(bond, k | 0x20, 2);
    else if (display == "AROMATIC")
        SetDisplay(bond, k | 0x40, 2);
    else if (display == "TAUTOMERIC")
        SetDisplay(bond, k | 0x04, 2);
    else if (display == "DATIVE")
        SetDisplay(bond, ZvServices::Tools()->GuessDativeDirection(bond, kDativeBond), 1);
    return 0;
}

std::int16_t Hotkey_SetDoubleBondAlignment(ZVBond& bond, const std::string& position)
{
    if (bond.GetOrder() != 2)
        return 0;
    const int place = position == "RIGHT" ? 8 : position == "LEFT" ? 9 : position == "CENTER" ? 10 : 1;
    // The reverse of the masking in Hotkey_SetBondDisplay: the style bits stay and the position is
    // replaced. "RIGHT" on type 0x49 keeps 0x40 and gives 0x48.
    SetDisplay(bond, (bond.GetType() & 0x74) | place, 2);
    return 0;
}

std::int16_t Hotkey_ApplyBondHotkey(ZVBond& bond, const CHotkey* hotkey)
{
    if (hotkey == nullptr)
        return -50;
    const std::string name = hotkey->GetCommand() ? hotkey->GetCommand()->GetName() : std::string();
    const std::string& value = hotkey->GetValue();
    if (name == "BONDORDER")
        return Hotkey_SetBondOrder(bond, Decimal(value));
    if (name == "BONDDISPLAY")
        return Hotkey_SetBondDisplay(bond, value);
    if (name == "BONDDOUBLEPOSITION")
        return Hotkey_SetDoubleBondAlignment(bond, value);
    if (name == "BONDPOSITION") {
        // "FRONT" is the only position that does anything.
        if (value == "FRONT")
            ZvServices::Tools()->BringBondToFront(bond);
        return 0;
    }
    if (name == "FUSERING") {
        // The ring tool's own code comes back however the fusing ends.
        struct RingCodeRestorer {
            // Read when the restorer is created, which has to be before SetRingCode below.
            std::int16_t saved = GetRingCode();
            ~RingCodeRestorer() { SetRingCode(saved); }
        } restore;
        // FuseRing gets no ring among its arguments, so the choice travels through this shared
        // code. The restorer puts the old one back once the result is known.
        SetRingCode(static_cast<std::int16_t>(Decimal(value)));
        return ZvServices::Tools()->FuseRing(bond, false, false);
    }
    return 0;
}

// ---- tools ----

std::int16_t Hotkey_SelectTool(const std::string& name)
{
    // The lookup is exact, so a name in lower case ends in the alert sound as well.
    const auto found = ToolTable().find(name);
    if (found == ToolTable().end()) {
        ZvServices::Platform()->PlayAlertSound();
        return 0;
    }
    const ToolRow& row = found->second;
    if (row.subtype == -1) {
        // The palette's own command, fired as its button fires it.
        const std::uint32_t source = ZvServices::GuiModel()->SGetDataSourceFromTag(row.paletteTag);
        // A tag without a data source ends quietly here, unlike an unknown name.
        if (source == 0)
            return 0;
        if (const ToolbarContext::Command* command = ToolbarContext::Command::SGetCommandForSource(source))
            ToolbarContext::Command::SFire(command->GetCommandNumber(), std::string(), 0, nullptr);
        return 0;
    }
    ZvServices::FrontEnd()->SelectNewTool(ZvServices::View()->FrontDocument(), row.tool, row.subtype, false);
    return 0;
}
