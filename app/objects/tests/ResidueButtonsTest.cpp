// The sequence toolbars' buttons: residue buttons enabled by the biopolymer sub-tool and the
// known shortcuts, the L/D and beta switches and the edit mode, through their handler factories.

#include "SequenceEditor.h"

#include "AtomTestKit.h"
#include "CommandStash.h"
#include "EnableVisitor.h"
#include "ZvGuiModelService.h"
#include "ZvTextObjectService.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace testbed;

// The buttons' data, per command number.
class ButtonData : public TestGuiModel {
public:
    bool SHasContext() override { return true; }
    // A command without an entry gives nullopt, while a command whose entry lacks the key gives an
    // empty string. kBeta and kEditMode have empty maps, so they take the second path for every
    // key.
    std::optional<std::string> SGetAuxDataProperty(std::uint32_t command, const std::string& key) override
    {
        const auto found = data.find(command);
        if (found == data.end())
            return std::nullopt;
        const auto value = found->second.find(key);
        return value == found->second.end() ? std::string() : value->second;
    }
    std::map<std::uint32_t, std::map<std::string, std::string>> data;
};

// The three names in this table decide which residue buttons can be on: "bA" is known, while "X"
// and "bG" are not.
class Shortcuts : public TestLabels {
public:
    // Keeps the longest known name that the text begins with; rfind from position 0 can match only
    // at the start. "bAT" gives "bA", and "GA" gives nullopt because "A" is not at its front.
    std::optional<std::pair<std::string, int>> GetLongestMatchingNickname(const std::string& text) override
    {
        std::optional<std::pair<std::string, int>> best;
        for (const std::string& name : known)
            if (text.rfind(name, 0) == 0 && (!best || name.size() > best->first.size()))
                best = std::make_pair(name, 0);
        return best;
    }
    // Answers only whether the name is known. The document and table pointers are never written,
    // so a caller must not read them after a true result.
    bool GetNickname(const std::string& name, const ZVXDocument**, const AtomBondTable**) override
    {
        return known.count(name) != 0;
    }
    std::set<std::string> known{"A", "T", "bA"};
};

// The numbers run on from 61001 to 61009. Each keys both the button's data and its handler in the
// stash, so they must stay distinct.
enum : CommandNumber { kAla = 61001, kGly, kThymine, kUnknownBase, kL, kD, kLowerD, kBeta, kEditMode };

class ResidueButtons : public AtomPageTest {
protected:
    ResidueButtons()
    {
        // The factories have to be registered before the Make calls below, which look them up by
        // name.
        RegisterResidueButtonFactories();
        RegisterResidueButtonFactories();  // once only
        // Editor() dereferences the result of a dynamic_cast, so the document's sequence handler
        // must be a SequenceEditor for the whole test.
        document.SetSequenceHandler(std::make_unique<SequenceEditor>(&document));
        buttons->data = {{kAla, {{"residueNickname", "A"}, {"residueType", "AA"}}},
                         {kGly, {{"residueNickname", "G"}, {"residueType", "AA"}}},
                         {kThymine, {{"residueNickname", "T"}, {"residueType", "DNA"}}},
                         {kUnknownBase, {{"residueNickname", "X"}, {"residueType", "DNA"}}},
                         {kL, {{"aminoAcidStereoID", "L"}}},
                         {kD, {{"aminoAcidStereoID", "D"}}},
                         {kLowerD, {{"aminoAcidStereoID", "d"}}},
                         {kBeta, {}},
                         {kEditMode, {}}};
        Make("chooseResidueHandler", {kAla, kGly, kThymine, kUnknownBase});
        Make("chooseAminoAcidStereoHandler", {kL, kD, kLowerD});
        Make("chooseAminoAcidBetaHandler", {kBeta});
        Make("chooseBiopolymerEditModeHandler", {kEditMode});
        // The switch test relies on this tool and sets only the sub-type; the table test
        // overwrites both for each row.
        services.tools->currentTool = 38;
    }
    ~ResidueButtons() override
    {
        // The body runs before the members are destroyed, so the handlers leave the shared stash
        // while the two services are still installed.
        for (const CommandNumber command : made)
            CommandStash::Instance().Remove(command);
    }
    void Make(const char* factory, std::initializer_list<CommandNumber> commands)
    {
        // A factory that yields no handler ends only this call, before its number is recorded, so
        // the destructor removes just the handlers that were made.
        for (const CommandNumber command : commands) {
            CommandHandler* handler = DynamicHandlerFactory::SMakeHandler(factory, command, factory);
            ASSERT_NE(handler, nullptr) << factory;
            handler->SetOwned(true);
            made.push_back(command);
        }
    }
    SequenceEditor& Editor() { return *dynamic_cast<SequenceEditor*>(document.GetSequenceHandler()); }
    // The status is passed through to the callback, which shows whether the callback replaces it
    // or hands it back: the residue buttons turn kHidden into their own answer, the beta button
    // returns the kDisabled it was given.
    SelectionResult Select(CommandNumber command, EnableStatus status = kEnabled)
    {
        EnableVisitor visitor(&document, &page, nullptr);
        return CommandStash::Instance().GetHandler(command)->GetSelectCallback()(&visitor, command, status);
    }
    EnableStatus Enable(CommandNumber command)
    {
        EnableVisitor visitor(&document, &page, nullptr);
        return CommandStash::Instance().GetHandler(command)->GetEnableCallback()(&visitor);
    }
    // Executes the handler without asking its enable callback, so a command can run even where
    // Enable reports kDisabled.
    void Run(CommandNumber command) { CommandStash::Instance().GetHandler(command)->Execute(&document); }

    // The typed pointer is kept beside the service slot so that the constructor can fill the data
    // after the provider is installed.
    std::shared_ptr<ButtonData> buttons = std::make_shared<ButtonData>();
    ScopedService<ZvGuiModelService> gui{ZvServices::GuiModel(), buttons};
    std::shared_ptr<Shortcuts> shortcuts = std::make_shared<Shortcuts>();
    ScopedService<ZvTextObjectService> labels{ZvServices::TextObjects(), shortcuts};
    std::vector<CommandNumber> made;
};

TEST_F(ResidueButtons, ResidueButtonsFollowTheSubToolAndTheKnownShortcuts)
{
    struct Row {
        int tool;
        std::int16_t sub;
        bool beta;
        CommandNumber button;
        EnableStatus expected;
    };
    // Residue type and shortcut both count: with sub-tool 1 "T" is off although it is known, since
    // its type is DNA, and with sub-tool 5 "X" is off only because it is unknown.
    const Row rows[] = {
        {3, 5, false, kThymine, kDisabled},  // another tool: every residue button is off
        {38, 2, false, kAla, kDisabled},  // three-letter amino acids: none
        {38, 1, false, kAla, kEnabled},
        {38, 1, false, kThymine, kDisabled},  // a base with the amino-acid sub-tool
        {38, 5, false, kThymine, kEnabled},  // the text sub-tool: every known residue
        {38, 5, false, kUnknownBase, kDisabled},
        {38, 3, false, kThymine, kEnabled},
        {38, 1, true, kAla, kEnabled},  // beta: "bA" is known
        {38, 1, true, kGly, kDisabled},  // "bG" is not
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.tool << "/" << row.sub << " beta " << row.beta << " " << row.button);
        services.tools->currentTool = row.tool;
        services.tools->currentToolSubType = row.sub;
        Editor().SetBeta(row.beta);
        EXPECT_EQ(Select(row.button, kHidden), (SelectionResult{row.expected, 0}));
    }
}

TEST_F(ResidueButtons, TheSwitchesSetTheEditorAndShowItsState)
{
    services.tools->currentToolSubType = 1;
    EXPECT_EQ(Enable(kL), kEnabled);
    services.tools->currentToolSubType = 3;
    EXPECT_EQ(Enable(kL), kDisabled) << "amino-acid switches need an amino-acid or text sub-tool";

    Run(kD);
    EXPECT_EQ(Editor().GetStereo(), 1);
    // The second value of the result is the button's mark: 2 where the editor's state matches the
    // button, 0 where it does not.
    EXPECT_EQ(Select(kD), (SelectionResult{kEnabled, 2}));
    EXPECT_EQ(Select(kL), (SelectionResult{kEnabled, 0}));
    Run(kLowerD);  // the case matters
    Run(kL);
    EXPECT_EQ(Editor().GetStereo(), 0);
    // The editor stands at 0 here, so a comparison that ignored case would move it to 1.
    Run(kLowerD);
    EXPECT_EQ(Editor().GetStereo(), 0);

    // The starting value is read rather than assumed: if it was false, one run makes it true and
    // the mark 2, and the second run restores it.
    const bool beta = Editor().GetBeta();
    Run(kBeta);
    EXPECT_EQ(Select(kBeta, kDisabled), (SelectionResult{kDisabled, beta ? 0 : 2}));
    Run(kBeta);
    EXPECT_EQ(Editor().GetBeta(), beta);

    EXPECT_EQ(Enable(kEditMode), kDisabled) << "no active residue";
    Run(kEditMode);
    EXPECT_EQ(Editor().GetBiopolymerEditMode(), 1);
    EXPECT_EQ(Select(kEditMode), (SelectionResult{kEnabled, 2}));
    Run(kEditMode);
    EXPECT_EQ(Editor().GetBiopolymerEditMode(), 0);
}

}  // namespace
