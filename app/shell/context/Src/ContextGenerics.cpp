// The generic query labels of the atom menus: read once from the items folders' text file,
// published to the menus' "genericQueries" source, each a command that relabels the atoms.

#include "ContextCommands.h"
#include "ContextGenericsFile.h"

#include "CaptionStyleElement.h"
#include "MenuUtilities.h"
#include "ZVAtom.h"
#include "ZVObjectSet.h"
#include "ZVText.h"
#include "ZvGuiModelService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvShellService.h"

namespace contextmenu {

namespace {

constexpr int kGenericQueriesFile = 71;
constexpr const char* kNicknameProperty = "GenericNicknameTag";
constexpr std::uint8_t kSuperscript = 64;
constexpr std::uint8_t kSubscript = 32;

// Set after the first successful publication, so later menus don't allocate commands and handlers
// for the same labels again.
bool sPublished = false;

}  // namespace

// Turns the file's lines into entries: a line starting with '#' is a comment, "-Title" opens a
// submenu that takes the lines after it, and any other line is an item. Items before the first
// submenu stay at the top level. For "A\n-Rings\nB" the result is A and a submenu Rings that holds
// B.
std::vector<GenericQueryEntry> ParseGenericQueries(std::string text)
{
    // The added newline closes the last line, which the loop would otherwise miss because it stops
    // when no '\n' is left. Turning '\r' into '\n' makes an empty line out of "\r\n", and empty
    // lines are skipped.
    text += '\n';
    for (char& c : text)
        if (c == '\r')
            c = '\n';
    std::vector<GenericQueryEntry> top;
    GenericQueryEntry submenu;
    bool inSubmenu = false;
    // Stores the open submenu, if there is one, and resets the state. It runs at each new title
    // and once after the loop, without which the last submenu would be lost.
    const auto close = [&] {
        if (inSubmenu)
            top.push_back(std::move(submenu));
        submenu = {};
        inSubmenu = false;
    };
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start)) {
        const std::string line = text.substr(start, end - start);
        if (line.empty() || line[0] == '#')
            continue;
        // A lone "-" has no title, so it doesn't open a submenu and is kept as an ordinary item.
        if (line[0] == '-' && line != "-") {
            close();
            submenu.title = line.substr(1);
            inSubmenu = true;
            continue;
        }
        GenericQueryEntry item;
        item.title = line;
        item.nickname = line;
        (inSubmenu ? submenu.items : top).push_back(std::move(item));
    }
    close();
    return top;
}

// Cuts at the first tab, so "Ak\tAlkyl" gives "Ak". Without a tab, find returns npos and substr
// returns the whole line.
std::string NicknameOfLine(const std::string& line) { return line.substr(0, line.find('\t')); }

void ForgetGenericQueriesForTesting() { sPublished = false; }

void PublishGenericQueries(std::vector<GenericQueryEntry>& entries)
{
    ZvGuiModelService& gui = ZvServices::GuiModel().Get();
    std::vector<ToolbarContext::DynamicCommandDefinition> definitions;
    // The nickname is stored with the command because ContextGenericsMenu later receives nothing
    // but the command number and reads the label back from this property.
    const auto registerItem = [&](GenericQueryEntry& item) {
        item.command = MenuMgr_AllocateCommandID();
        gui.SSetAuxDataForCommand(item.command, item.title, {{kNicknameProperty, item.nickname}});
        new VoidCommandHandlerWhichobjCmd(item.command, "Generic_Query" + item.nickname, ContextGenericsMenu,
                                          EnableIfAtomsSelected, nullptr);
        definitions.push_back({item.command, item.title, {{kNicknameProperty, item.nickname}}});
    };
    for (GenericQueryEntry& entry : entries) {
        // The parser leaves a submenu's nickname empty, and that is how it is told from an item
        // here. A submenu without items is not published.
        if (entry.nickname.empty() && !entry.items.empty()) {
            // The source is one list: a submenu shows as its title followed by its items.
            entry.command = MenuMgr_AllocateCommandID();
            definitions.push_back({entry.command, entry.title, {}});
            for (GenericQueryEntry& item : entry.items)
                registerItem(item);
        } else if (!entry.nickname.empty()) {
            registerItem(entry);
        }
    }
    gui.SSetSourcedStringArray(gui.SGetDataSourceFromTag("genericQueries"), definitions, true);
}

void SetContextGenericsMenu(const Document*)
{
    if (sPublished)
        return;
    std::string text;
    double time = 0;
    bool read = false;
    // A failed read returns with sPublished still false, so the next click that needs the list
    // tries again.
    if (ZvServices::Shell()->ReadZelvaneFolderTextFile(kGenericQueriesFile, text, time, true, read) != 0 || !read)
        return;
    std::vector<GenericQueryEntry> entries = ParseGenericQueries(text);
    PublishGenericQueries(entries);
    sPublished = true;
}

void RelabelAsGeneric(const ZvSelection& selection, std::string nickname)
{
    // A leading tab would leave an empty nickname after the cut, so the labels are left alone.
    if (nickname.empty() || nickname[0] == '\t')
        return;
    nickname = NicknameOfLine(nickname);
    const std::size_t mark = nickname.find(';');
    // The mark is removed from the text but its position is kept: "R;1" becomes "R1" with mark 1,
    // which is then the index of the first raised character.
    if (mark != std::string::npos)
        nickname.erase(mark, 1);
    const ZVObjectSet<ZVAtom*> atoms = selection.RefreshCachedAtoms();
    for (ZVAtom* atom : atoms) {
        ZVText* label = atom->GetLabel();
        // An atom without a label gets one first; if that yields none either, the atom is skipped.
        if (label == nullptr)
            label = atom->MakeLabel(nullptr);
        if (label == nullptr)
            continue;
        label->SetText(nickname, true);
        if (mark != std::string::npos && !label->GetStyles().empty()) {
            // What follows the mark continues as superscript, so "R;1" reads R with a raised 1.
            CaptionStyleElement run = label->GetStyles().front();
            run.start = static_cast<std::int16_t>(mark);
            run.face = static_cast<std::int16_t>((run.face | kSuperscript) ^ kSubscript);
            label->InsertStyle(run, 255);
        }
        atom->Modified();
    }
}

void ContextGenericsMenu(const ZvSelection& selection, CommandNumber command)
{
    const std::optional<std::string> nickname = ZvServices::GuiModel()->SGetAuxDataProperty(command, kNicknameProperty);
    if (nickname)
        RelabelAsGeneric(selection, *nickname);
}

}  // namespace contextmenu
