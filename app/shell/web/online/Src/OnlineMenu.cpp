#include "OnlineMenu.h"

#include "OnlineTransactions.h"
#include "SciFinderSearchDialog.h"

#include "Document.h"
#include "EnableVisitor.h"
#include "ErrorReporting.h"
#include "GuiCommands.h"
#include "GuiContext.h"
#include "GuiStatusBroadcaster.h"
#include "GuiToolbars.h"
#include "GuiXml.h"
#include "MacError.h"
#include "MenuUtilities.h"
#include "Page.h"
#include "PreferenceItems.h"
#include "PublishedCommandLists.h"
#include "ResourceStrings.h"
#include "RxnScheme.h"
#include "SpecialFolders.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZVXWriter.h"
#include "ZvDialogService.h"
#include "ZvFileTypeService.h"
#include "ZvPreferenceService.h"
#include "ZvReactionService.h"
#include "ZvSelection.h"
#include "ZvViewService.h"
#include "qkBase64.h"

#include "compatCarbonTypes.h"

#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>

using ToolbarContext::Command;
using ToolbarContext::DynamicCommandDefinition;

namespace {

constexpr CommandStatus kOnlineUserCanceled = -128;

EnableStatus EnableAlways(EnableVisitor*) { return kEnabled; }

EnableStatus EnableIfAtomsSelected(EnableVisitor* visitor)
{
    const ZvSelection* active = visitor->GetActiveSelection(true);
    return active != nullptr && !active->RefreshCachedAtoms().empty() ? kEnabled : kDisabled;
}

EnableStatus EnableIfAtomOrBondSelected(EnableVisitor* visitor)
{
    const ZvSelection* active = visitor->GetActiveSelection(true);
    return active != nullptr && (!active->RefreshCachedAtoms().empty() || !active->RefreshCachedBonds().empty())
        ? kEnabled
        : kDisabled;
}

struct BuiltInTitle {
    const char* title;
    const char* key;
};
constexpr BuiltInTitle kBuiltInTitles[] = {
    {"Find Information on the Chemistry Web Site", "OnlineMenu_FindInformationOnSablewickDotCom"},
    {"Browse the Company Web Site", "OnlineMenu_BrowseBrevantisDotCom"},
    {"Browse Quenbright Documentation", "OnlineMenu_BrowseBrevantisDocumentation"},
    {"Browse Quenbright Technical Support", "OnlineMenu_BrowseBrevantisTechnicalSupport"},
    {"Browse Marquell SDK", "OnlineMenu_BrowseMarquellSDK"},
    {"Search SciFinder", "OnlineMenu_SearchSciFinder"},
    {"Browse Mobile Apps", "OnlineMenu_BrowseMobileApps"},
};

SearchKindDialog& KindDialog()
{
    static SearchKindDialog dialog;
    return dialog;
}

void ForgetAuxData(const std::vector<DynamicCommandDefinition>& entries)
{
    for (const DynamicCommandDefinition& entry : entries)
        if (entry.command != 0 && entry.command != ToolbarContext::kDisabledDummyCommand)
            Command::SSetAuxDataForCommand(entry.command, nullptr);
}

void CleanOnlineCommands()
{
    using ToolbarContext::StatusBroadcaster;
    if (const std::uint32_t source = StatusBroadcaster::SGetDataSourceFromTag(kOnlineExtensionsTag); source != 0)
        ForgetAuxData(StatusBroadcaster::SGetSourcedStringArray(source));
    CleanArrayOfCommands(kOnlineExtensionsTag);
}

// Gives the add-on tool bar's button whose command tag is the title (less its ampersands) the
// entry's command.
void LinkToolbarItem(const std::string& title, CommandNumber number)
{
    std::string tag;
    for (const char c : title)
        if (c != '&')
            tag += c;
    const auto toolbar =
        std::dynamic_pointer_cast<XMLToolbars::ToolbarModel>(ToolbarContext::Context::SGetToolbarByID(kAddOnToolbarID));
    if (!toolbar)
        return;
    for (const std::shared_ptr<XMLToolbars::XMLToolbarItem>& item : toolbar->GetItems())
        if (item && item->GetCommandTag() == tag) {
            item->SetCommandID(number);
            return;
        }
}

void Publish(const std::string& text)
{
    std::vector<DynamicCommandDefinition> entries;
    for (const OnlineMenuEntry& entry : ReadOnlineMenuDefinitions(text)) {
        if (entry.IsSeparator()) {
            entries.emplace_back();
            continue;
        }
        // An exhausted pool gives 0: the entry is left out rather than registered under no number.
        const CommandNumber number = MenuMgr_AllocateCommandID();
        if (number == 0)
            continue;
        const std::string display = OnlineMenuDisplayText(entry.title);
        Command::SSetAuxDataForCommand(number, AuxData::SCreate(display, entry.properties, nullptr));
        const bool posts = entry.properties.count("PostData") != 0;
        auto* handler = new OSErrCommandHandlerDocCmd(number, kOnlineCommandPrefix + entry.title, OnlineMenu,
                                                      posts ? EnableIfAtomsSelected : EnableAlways, nullptr);
        handler->SetOwned(true);
        LinkToolbarItem(entry.title, number);
        DynamicCommandDefinition definition;
        definition.command = number;
        definition.text = display;
        definition.properties = entry.properties;
        entries.push_back(std::move(definition));
    }
    // The file's order is the menu's order.
    PublishCommandList(kOnlineExtensionsTag, entries, false);
}

std::string Property(const AuxData& data, const std::string& name) { return data.GetProperty(name, {}); }

bool SameID(const ZVObjectSet<ZVObject*>* set, const ZVObject* object)
{
    if (!set || !object)
        return false;
    for (const ZVObject* member : *set)
        if (member && member->GetID() == object->GetID())
            return true;
    return false;
}

std::string FormEscaped(std::string data, const std::string& headers)
{
    if (headers.find("Content-Type") != std::string::npos &&
        headers.find("application/x-www-form-urlencoded") == std::string::npos)
        return data;
    for (std::size_t at = data.find('+'); at != std::string::npos; at = data.find('+', at + 3))
        data.replace(at, 1, "%2b");
    return data;
}

CommandStatus TextLookup(Document* document, const AuxData& data)
{
    std::string initial;
    if (ZvLassoedOnly* lassoed = document->LassoedOnly())
        if (const auto* text = dynamic_cast<const ZVText*>(lassoed->OneObject()))
            initial = text->GetText();
    const std::string answer =
        ZvServices::Dialogs()->GetInputString(initial, Property(data, "MenuItem"), Property(data, "Prompt"));
    OnlineTransactionListener* listener = AdoptOnlineListener(std::make_unique<OnlineTransactionListener>());
    listener->AddTransaction(Property(data, "PostURL"), Property(data, "PostData") + EncodeOnlineInput(answer), 1,
                             document, Property(data, "LaunchURL"), Property(data, "GetStructureURL"), {}, {});
    DoOnlineTransaction(listener);
    return 0;
}

std::string HeaderText(const std::string& enciphered)
{
    if (enciphered.empty())
        return {};
    // The key is a setting of its own, never built in: without it the headers are not sent.
    const std::string key = ZvServices::Preferences()->GetPrefString(kOnlineEncryptionPasswordPref);
    if (key.size() != 32)
        throw std::runtime_error(Rsrc_GetString(kNoOnlineKeyString));
    return Decrypt(enciphered, key);
}

CommandStatus StructurePost(Document* document, const AuxData& data)
{
    if (!document->LassoedOnly())
        return 0;
    const ZvSelection& selection = *document->LassoedOnly();
    const std::string headers = HeaderText(Property(data, "PostHeaders"));
    const int reactions = GetNumReactions(selection);
    std::string note;
    if (reactions >= 2)
        throw std::runtime_error(Rsrc_GetString(kTooManyReactionsString));
    if (reactions == 1) {
        const auto schemes = ZvServices::Reactions()->GetReactionSchemes(selection);
        if (!schemes.empty() && schemes.front() && schemes.front()->steps.size() >= 2)
            throw std::runtime_error(Rsrc_GetString(kMultiStepReactionString));
    } else {
        if (HasCutOffObjects(selection))
            note = Rsrc_GetString(kCutOffSelectionString);
        if (GetSelectionFragments(selection) >= 2)
            note = Rsrc_GetString(kManyFragmentsString);
    }
    const std::string inputType = Property(data, "InputType");
    std::string structure;
    if (inputType.size() >= 4) {
        std::uint32_t type = 0;
        for (int i = 0; i < 4; ++i)
            type = (type << 8) | static_cast<unsigned char>(inputType[static_cast<std::size_t>(i)]);
        std::ostringstream out;
        const std::int16_t status = ZvServices::FileTypes()->ConvertTo(type, selection, &out, 0, 0, 0);
        if (status != 0)
            throw MacError(status);
        structure = out.str();
    } else {
        structure = CopyAsBase64ZVX(selection, false);
    }
    structure = FormEscaped(structure, headers);
    std::string url = Property(data, "PostURL");
    const std::string nib = Property(data, "Dialog" + std::to_string(reactions));
    if (!nib.empty()) {
        int kind = DefaultSearchKind(selection, reactions);
        std::string proxy = GetPrefString("sciFinderProxyURL");
        // Only a cancelled dialog stops the search; a dialog that could not run leaves the kind.
        const int answer =
            KindDialog() ? KindDialog()(nib, kind, proxy, note) : ShowSciFinderSearchDialog(nib, kind, proxy, note);
        if (answer == 0)
            throw MacError(kOnlineUserCanceled);
        SetPrefString("sciFinderProxyURL", proxy);
        url += Property(data, "Target" + std::to_string(kind));
    }
    OnlineTransactionListener* listener = AdoptOnlineListener(std::make_unique<OnlineTransactionListener>());
    listener->AddTransaction(url, Property(data, "PostData") + structure, 1, document, Property(data, "LaunchURL"),
                             Property(data, "GetStructureURL"), headers, Property(data, "Errors"));
    DoOnlineTransaction(listener);
    return 0;
}

CommandStatus PlainLink(const AuxData& data)
{
    const std::string launch = Property(data, "LaunchURL");
    if (launch.empty())
        return 0;
    // Opened here rather than through a listener's tick, so that a failure is the command's.
    OpenOnlineURL(launch);
    return 0;
}

}  // namespace

void InstallOnlineMenuSource()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    static_cast<void>(
        ToolbarContext::DataSourceInstaller(0, ToolbarContext::kDataSourceStringArray, kOnlineExtensionsTag));
}

void RegisterOnlineMenuFactories()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    new OSErrCommandHandlerDocCmdFactory("selectionToURLHandler", OnlineMenu, EnableIfAtomOrBondSelected, nullptr,
                                         nullptr);
    new OSErrCommandHandlerDocCmdFactory("onlineHandler", OnlineMenu, EnableAlways, nullptr, nullptr);
}

std::string OnlineMenuDisplayText(const std::string& title)
{
    for (const BuiltInTitle& row : kBuiltInTitles)
        if (title == row.title) {
            const std::optional<std::string> text = ToolbarContext::Context::SGetLocalizedText(row.key);
            if (text && !text->empty())
                return *text;
            break;
        }
    return title;
}

void SetupOnlineMenu()
{
    CleanOnlineCommands();
    bool changed = true;
    TimeRec lastRead{};
    std::string text;
    if (ReadZelvaneFolderTextFile(kOnlineMenuFileString, changed, lastRead, text) != 0)
        return;
    Publish(text);
}

void PublishOnlineMenu(const std::string& text)
{
    CleanOnlineCommands();
    Publish(text);
}

OnlineItemKind ClassifyOnlineItem(const std::string& getStructureURL, const std::string& postData,
                                  const std::string& postHeaders)
{
    if (!getStructureURL.empty())
        return OnlineItemKind::kTextLookup;
    if (!postData.empty() || !postHeaders.empty())
        return OnlineItemKind::kStructurePost;
    return OnlineItemKind::kPlainLink;
}

int GetNumReactions(const ZvSelection& selection)
{
    const auto schemes = ZvServices::Reactions()->GetReactionSchemes(selection);
    if (schemes.size() == 1 && schemes.front() && schemes.front()->steps.size() == 1) {
        const RxnReactionStep* step = schemes.front()->steps.front().get();
        if (!step || step->reactants.empty() || step->products.empty())
            return 0;
    }
    return static_cast<int>(schemes.size());
}

int GetSelectionFragments(const ZvSelection& selection)
{
    std::set<long> ids;
    for (const ZVAtom* atom : selection.RefreshCachedAtoms())
        if (const ZVFragment* fragment = atom ? atom->GetFragment() : nullptr)
            ids.insert(static_cast<const ZVObject*>(fragment)->GetID());
    return static_cast<int>(ids.size());
}

bool HasCutOffObjects(const ZvSelection& selection)
{
    const ZVObjectSet<ZVObject*>& objects = selection.GetObjects();
    for (const ZVBond* bond : selection.RefreshCachedBonds())
        if (!SameID(&objects, bond->GetAtom1()) || !SameID(&objects, bond->GetAtom2()))
            return true;
    for (const ZVAtom* atom : selection.RefreshCachedAtoms())
        for (const ZVBond* bond : atom->GetBonds())
            if (!SameID(&objects, bond))
                return true;
    return false;
}

std::string CopyAsBase64ZVX(const ZvSelection& selection, bool)
{
    std::ostringstream bytes;
    if (WriteZVX(selection, bytes, kZVXWriteSelection) != 0)
        return {};
    const std::string data = bytes.str();
    if (data.empty())
        return {};
    char* out = nullptr;
    const long length = qkBase64Encode_Ext(data.data(), static_cast<long>(data.size()), out, 64);
    const std::unique_ptr<char[]> owned(out);
    return out && length > 0 ? std::string(out, static_cast<std::size_t>(length)) : std::string();
}

int DefaultSearchKind(const ZvSelection& selection, int reactions)
{
    if (reactions > 0)
        return 0;
    Page* page = selection.GetObjectsPage();
    Document* document = page ? page->GetDocument() : nullptr;
    Page* main = document ? document->GetMainPage() : page;
    if (!main)
        return 1;
    const ZvSelection* whole = &main->AllObjects();
    std::set<std::int32_t> reactants;
    std::set<std::int32_t> products;
    for (const auto& scheme : ZvServices::Reactions()->GetReactionSchemes(*whole))
        if (scheme)
            for (const auto& step : scheme->steps)
                if (step) {
                    for (const ZVObject* object : step->reactants)
                        if (object)
                            reactants.insert(object->GetID());
                    for (const ZVObject* object : step->products)
                        if (object)
                            products.insert(object->GetID());
                }
    if (reactants.empty() && products.empty())
        return 1;
    bool reactant = false;
    bool product = false;
    for (const ZVFragment* fragment : selection.RefreshCachedFragments()) {
        const std::int32_t id = static_cast<const ZVObject*>(fragment)->GetID();
        reactant = reactant || reactants.count(id) != 0;
        product = product || products.count(id) != 0;
        if (reactant && product)
            return 3;
    }
    return reactant ? 4 : product ? 3 : 1;
}

void SetSearchKindDialog(SearchKindDialog dialog) { KindDialog() = std::move(dialog); }

CommandStatus OnlineMenu(Document* document, CommandNumber number)
{
    if (!document)
        return 0;
    const std::shared_ptr<AuxData> data = Command::SGetAuxDataForCommand(number);
    if (!data)
        return 0;
    try {
        switch (ClassifyOnlineItem(Property(*data, "GetStructureURL"), Property(*data, "PostData"),
                                   Property(*data, "PostHeaders"))) {
        case OnlineItemKind::kTextLookup:
            return TextLookup(document, *data);
        case OnlineItemKind::kStructurePost:
            return StructurePost(document, *data);
        case OnlineItemKind::kPlainLink:
            return PlainLink(*data);
        }
    } catch (const MacError& error) {
        if (error.GetCode() == kOnlineUserCanceled)
            return kOnlineUserCanceled;
        return AppStringErr(error.what());
    } catch (const std::exception& error) {
        return AppStringErr(error.what());
    } catch (...) {
        // Not a std::exception: it has no text to pass on.
        return kCommandParamErr;
    }
    return 0;
}
