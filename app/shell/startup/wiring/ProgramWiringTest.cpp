// The program's own start-up, with no test bed: every member of every service slot that the
// program can reach must be answered by a real provider. A member whose interface default
// throws MissingService and that no installed provider overrides is a road that ends in a
// program error; the check reads the providers' virtual tables, so a member added to an
// interface later without a provider fails here too.

#include "AppStartup.h"
#include "VtableInspection.h"

#include "ZvAnalysisService.h"
#include "ZvArrowService.h"
#include "ZvBioObjectService.h"
#include "ZvContextMenuService.h"
#include "ZvDialogService.h"
#include "ZvDocumentIOService.h"
#include "ZvFileTypeService.h"
#include "ZvFormatService.h"
#include "ZvFrontEndService.h"
#include "ZvGraphicService.h"
#include "ZvGuiModelService.h"
#include "ZvLayoutService.h"
#include "ZvMDLService.h"
#include "ZvModelService.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvQueryService.h"
#include "ZvReactionService.h"
#include "ZvScriptingService.h"
#include "ZvSelectionService.h"
#include "ZvServices.h"
#include "ZvShellService.h"
#include "ZvSketchService.h"
#include "ZvTableService.h"
#include "ZvTemplateService.h"
#include "ZvTextLayoutService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// In a file of its own: the core's headers and the app's do not mix in one translation unit.
std::vector<std::string> EmptyCoreSlots();

namespace {

std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The members of an interface header whose default answer is MissingService: the name of each
// virtual declaration whose text (up to the next declaration) throws it.
std::set<std::string> ThrowingMembers(const std::string& header)
{
    const std::string text = ReadText(std::string(TOLVARINE_SERVICE_HEADERS) + "/" + header);
    std::set<std::string> members;
    const std::regex name(R"(\b(\w+)\s*\()");
    std::size_t at = text.find("virtual ");
    while (at != std::string::npos) {
        const std::size_t next = text.find("virtual ", at + 8);
        const std::string chunk = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
        std::smatch match;
        if (chunk.find("throw MissingService") != std::string::npos && std::regex_search(chunk, match, name))
            members.insert(match[1]);
        at = next;
    }
    return members;
}

struct Unfilled {
    std::vector<std::string> members;
    std::vector<std::string> errors;
};

// The members of the slot's interface that the installed provider (or, through forwarding
// providers, the one it hands them to) leaves to the interface's MissingService answer.
template <class Interface>
void CheckSlot(const char* slotName, ZvService<Interface>& slot, const char* header, Unfilled& out)
{
    const std::set<std::string> throwing = ThrowingMembers(header);
    if (!slot.IsInstalled()) {
        if (!throwing.empty())
            out.members.push_back(std::string(slotName) + ": no provider installed");
        return;
    }
    Interface none;
    std::vector<wiring::VirtualEntry> entries;
    try {
        entries = wiring::InterfaceEntries(typeid(Interface), &none);
    } catch (const std::exception& error) {
        out.errors.push_back(std::string(slotName) + ": " + error.what());
        return;
    }
    std::set<std::string> seen;
    for (const wiring::VirtualEntry& entry : entries) {
        if (entry.member.empty())
            continue;
        seen.insert(entry.member);
        const Interface* provider = &slot.Get();
        std::uintptr_t target = wiring::EntryOf(provider, entry.index);
        if constexpr (std::is_same_v<Interface, ZvDialogService>) {
            // Forwarding providers hand a member on unless they override it themselves.
            const ForwardingDialogService forwarding(nullptr);
            const std::uintptr_t forwarded =
                wiring::EntryOf(static_cast<const ZvDialogService*>(&forwarding), entry.index);
            while (target == forwarded) {
                const auto* step = dynamic_cast<const ForwardingDialogService*>(provider);
                if (!step || !step->NextProvider()) {
                    target = entry.address;
                    break;
                }
                provider = step->NextProvider().get();
                target = wiring::EntryOf(provider, entry.index);
            }
        }
        if (target == entry.address && throwing.count(entry.member))
            out.members.push_back(std::string(slotName) + ": " + entry.function);
    }
    // The header and the table must agree, or the check reads the wrong members.
    for (const std::string& member : throwing)
        if (!seen.count(member))
            out.errors.push_back(std::string(slotName) + ": " + member + " not found in the virtual table");
}

class ProgramWiring : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        compat::StartPlatform({"tolvarine", "--headless"});
        InstallApplicationServices();
    }
};

TEST_F(ProgramWiring, EverySlotMemberHasARealProvider)
{
    Unfilled unfilled;
    CheckSlot("Model", ZvServices::Model(), "ZvModelService.h", unfilled);
    CheckSlot("DocumentIO", ZvServices::DocumentIO(), "ZvDocumentIOService.h", unfilled);
    CheckSlot("Shell", ZvServices::Shell(), "ZvShellService.h", unfilled);
    CheckSlot("Platform", ZvServices::Platform(), "ZvPlatformService.h", unfilled);
    CheckSlot("View", ZvServices::View(), "ZvViewService.h", unfilled);
    CheckSlot("TextLayout", ZvServices::TextLayout(), "ZvTextLayoutService.h", unfilled);
    CheckSlot("TextObjects", ZvServices::TextObjects(), "ZvTextObjectService.h", unfilled);
    CheckSlot("Tools", ZvServices::Tools(), "ZvToolService.h", unfilled);
    CheckSlot("Selection", ZvServices::Selection(), "ZvSelectionService.h", unfilled);
    CheckSlot("Graphics", ZvServices::Graphics(), "ZvGraphicService.h", unfilled);
    CheckSlot("Arrows", ZvServices::Arrows(), "ZvArrowService.h", unfilled);
    CheckSlot("Reactions", ZvServices::Reactions(), "ZvReactionService.h", unfilled);
    CheckSlot("Analysis", ZvServices::Analysis(), "ZvAnalysisService.h", unfilled);
    CheckSlot("Layout", ZvServices::Layout(), "ZvLayoutService.h", unfilled);
    CheckSlot("Formats", ZvServices::Formats(), "ZvFormatService.h", unfilled);
    CheckSlot("MDL", ZvServices::MDL(), "ZvMDLService.h", unfilled);
    CheckSlot("Sketch", ZvServices::Sketch(), "ZvSketchService.h", unfilled);
    CheckSlot("FileTypes", ZvServices::FileTypes(), "ZvFileTypeService.h", unfilled);
    CheckSlot("GuiModel", ZvServices::GuiModel(), "ZvGuiModelService.h", unfilled);
    CheckSlot("FrontEnd", ZvServices::FrontEnd(), "ZvFrontEndService.h", unfilled);
    CheckSlot("ContextMenus", ZvServices::ContextMenus(), "ZvContextMenuService.h", unfilled);
    CheckSlot("Preferences", ZvServices::Preferences(), "ZvPreferenceService.h", unfilled);
    CheckSlot("Dialogs", ZvServices::Dialogs(), "ZvDialogService.h", unfilled);
    CheckSlot("BioObjects", ZvServices::BioObjects(), "ZvBioObjectService.h", unfilled);
    CheckSlot("Tables", ZvServices::Tables(), "ZvTableService.h", unfilled);
    CheckSlot("Templates", ZvServices::Templates(), "ZvTemplateService.h", unfilled);
    CheckSlot("Queries", ZvServices::Queries(), "ZvQueryService.h", unfilled);
    CheckSlot("Scripting", ZvServices::Scripting(), "ZvScriptingService.h", unfilled);
    std::string report;
    for (const std::string& member : unfilled.members)
        report += "  " + member + "\n";
    EXPECT_TRUE(unfilled.members.empty()) << unfilled.members.size() << " members answer MissingService:\n" << report;
    std::string errors;
    for (const std::string& error : unfilled.errors)
        errors += "  " + error + "\n";
    EXPECT_TRUE(unfilled.errors.empty()) << errors;
}

// A slot added to the registry must be added to the check above.
TEST_F(ProgramWiring, TheCheckNamesEverySlot)
{
    const std::string text = ReadText(std::string(TOLVARINE_SERVICE_HEADERS) + "/ZvServices.h");
    std::size_t slots = 0;
    for (std::size_t at = text.find("static ZvService<"); at != std::string::npos;
         at = text.find("static ZvService<", at + 1))
        ++slots;
    EXPECT_EQ(slots, 28u);
}

TEST_F(ProgramWiring, TheCoreSlotsAreInstalled)
{
    const std::vector<std::string> empty = EmptyCoreSlots();
    EXPECT_TRUE(empty.empty()) << empty.front();
}

}  // namespace
