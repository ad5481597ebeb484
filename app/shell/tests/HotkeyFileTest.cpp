/*
 * Checks the hotkeys file reader against real files on disk. Most tests write a hotkeys.xml into a
 * sandbox folder, build a CHotkeyXMLParser, which reads the file while it is being constructed,
 * and compare its table, flattened to strings by Listing, with the expected bindings.
 * CanonicalFile builds well-formed text, while the damaged texts are written out by hand. The
 * search path set by the fixture decides which file is read, so it has to be in place before a
 * parser is built. The last two tests reach the same reader through the preference slot and run it
 * on the staged data.
 */
#include "CHotkeyXMLParser.h"

#include "PlatformTestSupport.h"
#include "PreferenceItems.h"
#include "PreferenceStore.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using platformtest::FileAt;
using platformtest::WriteFile;

// The fields go into the XML text exactly as given, so a value with markup has to be escaped
// already, as "&lt;b&gt;O&lt;/b&gt;H" is below.
struct Binding {
    std::string key, command, value, description;
};

// The file as users keep it: declaration, document type, tab indents, one "Object" per kind.
std::string CanonicalFile(const std::vector<std::pair<std::string, std::vector<Binding>>>& objects)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Objects SYSTEM \"hotkeys.dtd\">\n"
                       "<Objects>\n";
    // A vector of pairs, not a map, keeps the order of the kinds and lets keys repeat, and both
    // matter to the expected listings.
    for (const auto& [kind, bindings] : objects) {
        text += "\t<Object type=\"" + kind + "\">\n\t\t<Hotkeys>\n";
        for (const Binding& b : bindings)
            text += "\t\t\t<Hotkey key=\"" + b.key + "\" command=\"" + b.command + "\" value=\"" + b.value +
                "\" description=\"" + b.description + "\"/>\n";
        text += "\t\t</Hotkeys>\n\t</Object>\n";
    }
    return text + "</Objects>\n";
}

// "kind:key=value" for every hotkey of the kinds, in table order.
std::vector<std::string> Listing(const CHotkeyXMLParser& parser, std::initializer_list<const char*> kinds)
{
    // The order is that of kinds first, then that of each kind's table. A kind without hotkeys
    // adds nothing, and an empty key shows as "Atom:=1".
    std::vector<std::string> listing;
    for (const char* kind : kinds)
        for (const CHotkey* hotkey : parser.GetHotkeys(kind))
            listing.push_back(std::string(kind) + ":" + hotkey->GetKey() + "=" + hotkey->GetValue());
    return listing;
}

// The items search path is one folder of a sandbox, where each test writes its hotkeys file.
class HotkeyFile : public ::testing::Test {
protected:
    // The paths are members, so they are ready before this body runs. The order given here is the
    // search order: items comes before second.
    HotkeyFile() { SetZVItemsSearchPath({FileAt(items), FileAt(second)}); }

    // Writes to the first folder of the path only. A test that wants the second folder calls
    // WriteFile itself.
    void Write(const std::string& text) { WriteFile(items / "hotkeys.xml", text); }

    // Must stay the first member: the two paths below are built from its Root(), and members are
    // initialised in the order of their declaration.
    platformtest::Sandbox sandbox{"hotkeys"};
    std::filesystem::path items = sandbox.Root() / "Items";
    std::filesystem::path second = sandbox.Root() / "More Items";
};

TEST_F(HotkeyFile, TheFileWrittenInItsCanonicalFormReadsBackBindingForBinding)
{
    // The table mixes plain bindings with the awkward ones: a repeated key, escaped markup, a key
    // that is no letter, an empty key, and a command, HIGHLIGHT, that exists only because the file
    // names it.
    Write(CanonicalFile({{"Atom",
                          {{"c", "LABELTEXT", "C", "Carbon"},
                           {"o", "LABELTEXT", "&lt;b&gt;O&lt;/b&gt;H", "Hydroxy"},
                           {"c", "LABELTEXT", "Cl", "a second c"},
                           {"+", "CHARGE", "+", "Plus"},
                           {"", "SPROUT", "1", "no key"},
                           {"h", "HIGHLIGHT", "|x|4869", "a command of the file"},
                           {"j", "HIGHLIGHT", "x", "reuses it"}}},
                         {"Bond", {{"2", "BONDORDER", "2", "Double"}, {"w", "BONDDISPLAY", "WEDGED", "Wedge"}}},
                         {"AA1", {{"A", "RESIDUE", "Ala", "Alanine"}, {"G", "RESIDUE", "Gly", "Glycine"}}}}));
    const CHotkeyXMLParser parser;
    EXPECT_EQ(parser.getHotkeysXMLFullPath(), FileAt(items / "hotkeys.xml").GetFullPathNameForExternC());
    // Both "c" bindings and the one without a key stay in the table; duplicates are settled only
    // on lookup. The value "|x|4869" reads back as "Hi", 48 and 69 being the hexadecimal codes of
    // the two letters. "Generic" has no hotkeys and leaves no entry.
    EXPECT_EQ(Listing(parser, {"Atom", "Bond", "AA1", "Generic"}),
              (std::vector<std::string>{"Atom:c=C", "Atom:o=<b>O</b>H", "Atom:c=Cl", "Atom:+=+", "Atom:=1", "Atom:h=Hi",
                                        "Atom:j=x", "Bond:2=2", "Bond:w=WEDGED", "AA1:A=Ala", "AA1:G=Gly"}));

    // The exact key, then the upper- and the lower-case form; the first of equal keys wins.
    const struct {
        const char* key;
        const char* kind;
        const char* value;  // null: none found
    } lookups[] = {
        {"c", "Atom", "C"},     {"C", "Atom", "C"},    {"O", "Atom", "<b>O</b>H"}, {"a", "AA1", "Ala"},
        {"c", "Bond", nullptr}, {"", "Atom", nullptr}, {"c", "", nullptr},         {"x", "Atom", nullptr},
    };
    // For "C" in Atom there is no exact key and the upper-case form is the same, so the lower-case
    // "c" matches, and its first binding gives "C" rather than "Cl". For "a" in AA1 the upper-case
    // form finds "Ala". The empty key finds nothing, although the table holds a binding without
    // one.
    for (const auto& l : lookups) {
        const CHotkey* found = parser.GetHotkey(l.key, l.kind);
        if (l.value == nullptr) {
            EXPECT_EQ(found, nullptr) << l.key << " " << l.kind;
        } else {
            // ASSERT rather than EXPECT, because the next line dereferences the pointer.
            ASSERT_NE(found, nullptr) << l.key << " " << l.kind;
            EXPECT_EQ(found->GetValue(), l.value);
        }
    }
    EXPECT_EQ(parser.FindHotkey("C", "Atom"), nullptr) << "only GetHotkey changes the case";
    const CHotkey* plus = parser.GetHotkey("+", "Atom");
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->GetDescription(), "Plus");
    EXPECT_EQ(plus->GetObject(), "Atom");
    // This compares addresses: the hotkey points to the very command object that the parser hands
    // out, not to an equal one.
    EXPECT_EQ(plus->GetCommand(), parser.GetCommand("CHARGE", "Atom"));

    // A command the file names is made for its object kind, described by its first hotkey.
    const CHotkeyCommand* made = parser.GetCommand("HIGHLIGHT", "Atom");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetDescription(), "a command of the file");
    // "j" names HIGHLIGHT after "h" did, so it gets the command already made, whose description
    // stays that of "h" and does not become "reuses it".
    EXPECT_EQ(parser.GetHotkey("j", "Atom")->GetCommand(), made);
    // Commands are kept per object kind: LABELTEXT is known for Atom, yet asking for it under Bond
    // gives null.
    EXPECT_EQ(parser.GetCommand("LABELTEXT", "Bond"), nullptr);
    // The file has no Generic object, so this command can only be a built-in one.
    EXPECT_EQ(parser.GetCommand("TOOLMODE", "Generic")->GetDescription(), "Changes the Current Tool");
    EXPECT_FALSE(parser.IsCommandDefined("", "Atom"));
    EXPECT_TRUE(parser.GetHotkeys("").empty());
}

TEST_F(HotkeyFile, WhatTheFileGetsWrongCostsOnlyTheBindingsItSpoils)
{
    // There is no document type here, and the reader accepts the text without it.
    const std::string head = "<?xml version=\"1.0\"?>\n";
    const struct {
        const char* what;
        // Since an empty string stands for a missing file, the case of an empty file holds a
        // single blank instead.
        std::string text;  // empty: no file at all
        // Expected for the kinds "Atom", "Bond" and "". The empty kind is listed to show that
        // hotkeys of an object without a type are dropped, not filed under an empty name.
        std::vector<std::string> listing;
    } cases[] = {
        {"no file", "", {}},
        {"an empty file", " ", {}},
        {"a root of another name",
         head +
             "<Bindings><Object type=\"Atom\"><Hotkeys><Hotkey key=\"c\" command=\"LABELTEXT\" value=\"C\"/>"
             "</Hotkeys></Object></Bindings>",
         {}},
        {"broken off: what came before stays",
         head +
             "<Objects><Object type=\"Atom\"><Hotkeys><Hotkey key=\"c\" command=\"LABELTEXT\" value=\"C\"/>"
             "<Hotkey key=\"n\" command=\"LABELTEXT\" value=\"N\"/><Hotkey key=\"o\" comm",
         {"Atom:c=C", "Atom:n=N"}},
        {"an element out of place ends the reading",
         head +
             "<Objects><Object type=\"Atom\"><Hotkeys><Hotkey key=\"c\" command=\"LABELTEXT\" value=\"C\"/>"
             "</Object><Hotkey key=\"n\" command=\"LABELTEXT\" value=\"N\"/></Hotkeys></Objects>",
         {"Atom:c=C"}},
        {"a hotkey outside Hotkeys, an object without a type, a hotkey without a command",
         head +
             "<Objects><Object type=\"Atom\"><Hotkey key=\"x\" command=\"LABELTEXT\" value=\"X\"/>"
             "<Hotkeys><Hotkey key=\"c\" command=\"LABELTEXT\" value=\"C\"/>"
             "<Hotkey key=\"b\" value=\"B\"/></Hotkeys></Object>"
             "<Object><Hotkeys><Hotkey key=\"n\" command=\"LABELTEXT\" value=\"N\"/></Hotkeys></Object></Objects>",
         {"Atom:c=C"}},
        {"a command listed under Commands only documents it",
         head +
             "<Objects><Object type=\"Atom\"><Commands><Command id=\"7\" description=\"Isotope\"/></Commands>"
             "<Hotkeys><Hotkey key=\"c\" command=\"LABELTEXT\" value=\"C\"/></Hotkeys></Object></Objects>",
         {"Atom:c=C"}},
        {"unknown attributes and elements are passed over",
         head +
             "<Objects><Object type=\"Atom\" colour=\"red\"><Note>x</Note><Hotkeys>"
             "<Hotkey key=\"c\" Command=\"CHARGE\" command=\"LABELTEXT\" value=\"C\"/></Hotkeys></Object></Objects>",
         {"Atom:c=C"}},
    };
    for (const auto& c : cases) {
        // Clears the file of the previous case, so that no case depends on its place in the table.
        // Removing a file that is not there is no error for std::filesystem::remove.
        std::filesystem::remove(items / "hotkeys.xml");
        if (!c.text.empty())
            Write(c.text);
        // Each case needs a new parser: one that is asked again keeps its old table when the file
        // is missing, which would hide the result of the "no file" case.
        const CHotkeyXMLParser parser;
        EXPECT_EQ(Listing(parser, {"Atom", "Bond", ""}), c.listing) << c.what;
        EXPECT_NE(parser.GetCommand("LABELTEXT", "Atom"), nullptr) << c.what << ": the built-in commands stay";
    }
    // "Isotope" is not a command: only a hotkey naming it would make one.
    Write(cases[6].text);
    // Index 6, counted from zero, is the case with the Commands list. A case inserted before it
    // shifts the index, and this line would then check some other text.
    EXPECT_EQ(CHotkeyXMLParser().GetCommand("Isotope", "Atom"), nullptr);
}

TEST_F(HotkeyFile, AReaderAskedAgainReadsTheEditedFile)
{
    // The text stops without its closing tags, and the one complete binding still counts.
    Write("<Objects><Object type=\"Atom\"><Hotkeys><Hotkey key=\"c\" command=\"LABELTEXT\" value=\"C\"/>");
    CHotkeyXMLParser parser;
    EXPECT_EQ(Listing(parser, {"Atom"}), std::vector<std::string>{"Atom:c=C"});
    Write(CanonicalFile({{"Atom", {{"n", "LABELTEXT", "N", "Nitrogen"}}}}));
    // The new table replaces the old one instead of being added to it: "c" is gone and only "n" is
    // left.
    parser.UpdateHotkeys();
    EXPECT_EQ(Listing(parser, {"Atom"}), std::vector<std::string>{"Atom:n=N"});
    std::filesystem::remove(items / "hotkeys.xml");
    // An update that finds no file changes nothing, whereas a newly built parser without a file
    // starts with no hotkeys.
    parser.UpdateHotkeys();
    EXPECT_EQ(Listing(parser, {"Atom"}), std::vector<std::string>{"Atom:n=N"}) << "no file: the table stays";
}

TEST_F(HotkeyFile, ThePreferenceSlotReadsTheFileAfreshAtEachCall)
{
    ResetPreferencesForTesting();
    // Empties the slot and keeps the service it held, so that the calls below reach what
    // InstallPreferenceServices puts there. The old service goes back at the end.
    const auto previous = ZvServices::Preferences().Install(nullptr);
    InstallPreferenceServices();
    // Only the second folder has a file at this point, so the search has to go past the first.
    WriteFile(second / "hotkeys.xml", CanonicalFile({{"DNA", {{"a", "RESIDUE", "A", "Adenine"}}}}));
    std::vector<Hotkey> dna = ZvServices::Preferences()->GetHotkeys("DNA");
    ASSERT_EQ(dna.size(), 1u) << "a later folder of the path serves when the first has none";
    EXPECT_EQ(dna[0].description, "Adenine");

    // Now both folders hold a file. The result has two entries, not three, so the files are not
    // merged, and no update call was needed for the slot to see the new one.
    Write(CanonicalFile({{"DNA", {{"g", "RESIDUE", "G", "Guanine"}, {"t", "RESIDUE", "T", "Thymine"}}}}));
    dna = ZvServices::Preferences()->GetHotkeys("DNA");
    ASSERT_EQ(dna.size(), 2u) << "the first folder holding the file wins";
    EXPECT_EQ(dna[0].key, "g");
    EXPECT_EQ(dna[0].value, "G");
    EXPECT_EQ(dna[1].description, "Thymine");
    // A kind that the file does not name gives an empty list.
    EXPECT_TRUE(ZvServices::Preferences()->GetHotkeys("RNA").empty());
    ZvServices::Preferences().Install(previous);
    ResetPreferencesForTesting();
}

// The file the program ships: every residue letter of the sequence kinds, the amino acids named
// after the nicknames that draw them.
TEST_F(HotkeyFile, TheShippedFileBindsEveryResidueOfTheSequenceKinds)
{
    const std::filesystem::path shipped = std::filesystem::path(TOLVARINE_STAGED_DATA) / "SpecialPurpose";
    // Replaces the sandbox path set by the fixture, and has to come before the parser is built.
    SetZVItemsSearchPath({FileAt(shipped / "Zelvane Items")});
    const CHotkeyXMLParser parser;
    const struct {
        const char* kind;
        // The letters are compared in table order, so moving a binding within the shipped file
        // fails the check just as a missing or doubled one does.
        std::string letters;
    } kinds[] = {{"DNA", "ACGT"}, {"RNA", "ACGU"}, {"AA1", "ARNDCQEGHILKMFPSTWYV"}};
    for (const auto& k : kinds) {
        std::string keys;
        for (const CHotkey* hotkey : parser.GetHotkeys(k.kind)) {
            keys += hotkey->GetKey();
            EXPECT_EQ(hotkey->GetValue(), hotkey->GetKey()) << k.kind;
            if (std::string(k.kind) == "AA1") {
                // An amino acid's description doubles as a file name: "Alanine" would need
                // Nicknames/Alanine.zvxml. Renaming either side alone fails here.
                EXPECT_TRUE(std::filesystem::exists(shipped / "Nicknames" / (hotkey->GetDescription() + ".zvxml")))
                    << hotkey->GetDescription();
            }
        }
        EXPECT_EQ(keys, k.letters) << k.kind;
    }
    // A command made by the file takes the description of its first hotkey, so equal descriptions
    // would mean that the file names a command that is not built in, for instance through a
    // misspelling.
    for (const char* kind : {"Atom", "Bond"})
        for (const CHotkey* hotkey : parser.GetHotkeys(kind))
            EXPECT_NE(hotkey->GetCommand()->GetDescription(), hotkey->GetDescription())
                << kind << " " << hotkey->GetKey() << ": a built-in command, not one the file made";
}

}  // namespace
