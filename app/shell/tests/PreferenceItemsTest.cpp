/*
 * Checks the preference registry against a sandboxed store: defaults and maxima, typed reads and
 * writes, conversion of stored values, and which changes get written back. Loading fills the
 * registry from the store, setters change only the registry, and WriteDirtyPreferenceItems carries
 * the changes out. Registry keys and stored names differ, as with "tolerance" and "Tolerance". A
 * reset drops the registry's state but leaves the store, so a reset followed by a load plays the
 * part of a new start.
 */
#include "PreferenceItems.h"

#include "PlatformTestSupport.h"
#include "PreferenceStore.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A fresh registry over a sandboxed store for each test.
class PreferenceItems : public ::testing::Test {
protected:
    // The registry outlives a single test, so it is reset on both sides. The sandbox member is
    // built before this body runs and destroyed after the destructor's body, so both resets happen
    // while it is in place.
    PreferenceItems() { ResetPreferencesForTesting(); }
    ~PreferenceItems() override { ResetPreferencesForTesting(); }

    // What the store holds for a stored name, read as the kind of the fallback.
    static ZVVariant Stored(const char* name, const ZVVariant& fallback)
    {
        return ReadPrefVariant(name, fallback, "General");
    }

    platformtest::Sandbox sandbox{"preferences"};
};

TEST_F(PreferenceItems, TheTableHasUniqueKeysAndTheStatedPairs)
{
    std::set<std::string> keys;
    for (const PreferenceItemDefinition& definition : PreferenceDefinitions())
        EXPECT_TRUE(keys.insert(definition.key).second) << definition.key;
    LoadPreferences();
    EXPECT_EQ(keys.size(), PreferenceDefinitions().size());
    EXPECT_TRUE(GetPrefBool("fragmentationSpectrum"));
    // The maximum is held apart from the value: here it reads false while the preference itself is
    // true.
    EXPECT_FALSE(GetPrefMaximum("fragmentationSpectrum").AsBool());
    EXPECT_EQ(GetDefaultPrefVariant("graphicsOutputBorder").GetKind(), ZVVariant(40.0).GetKind());
    EXPECT_EQ(GetPrefMaximum("graphicsOutputBorder").AsInt(), 1024);
    // An item without a maximum answers with a variant of the empty kind.
    EXPECT_EQ(GetPrefMaximum("expandGenericMaxNumMols").GetKind(), ZVVariant().GetKind());
    EXPECT_EQ(GetPrefInteger("tolerance"), 5);
    EXPECT_EQ(GetPrefInteger("textFileEOL"), DefaultEOL());
    const int unit = GetPrefInteger("prefUnit");
    EXPECT_TRUE(unit == 1 || unit == 2);
}

TEST_F(PreferenceItems, UnknownKeysAnswerTheEmptyValues)
{
    LoadPreferences();
    // The string form of an unknown key is "0", not an empty string.
    EXPECT_EQ(GetPrefString("noSuchPreference"), "0");
    EXPECT_FALSE(GetPrefBool("noSuchPreference"));
    EXPECT_EQ(GetPrefInteger("noSuchPreference"), 0);
    EXPECT_FALSE(SetPrefBool("noSuchPreference", true));
    EXPECT_FALSE(IsPrefKnown("noSuchPreference"));
}

TEST_F(PreferenceItems, LoadingTwiceChangesNothingAndStoredValuesAreConverted)
{
    WritePrefVariant("Tolerance", ZVVariant(std::string("12")), "General");
    LoadPreferences();
    EXPECT_EQ(GetPrefInteger("tolerance"), 12);
    // The 7 is never written, so the store still holds "12"; a second load that read it again
    // would bring 12 back.
    SetPrefInteger("tolerance", 7);
    LoadPreferences();
    EXPECT_EQ(GetPrefInteger("tolerance"), 7);
}

TEST_F(PreferenceItems, OnlyChangedValuesAreWrittenAndAValueOfAnotherKindReplacesTheOld)
{
    LoadPreferences();
    // Changed and changed back: nothing to write.
    SetPrefBool("showRulers", !GetPrefBool("showRulers"));
    SetPrefBool("showRulers", !GetPrefBool("showRulers"));
    // A boolean put into an integer item is accepted and reads as 1.
    SetPrefBool("tolerance", true);
    EXPECT_EQ(GetPrefInteger("tolerance"), 1);
    WriteDirtyPreferenceItems();
    EXPECT_FALSE(IsPrefSet("Show Rulers", "General"));
    EXPECT_TRUE(IsPrefSet("Tolerance", "General"));
    // After the next start the boolean reads back as the integer 1.
    ResetPreferencesForTesting();
    LoadPreferences();
    EXPECT_EQ(GetPrefVariant("tolerance").GetKind(), ZVVariant(std::int32_t{0}).GetKind());
    EXPECT_EQ(GetPrefInteger("tolerance"), 1);
}

TEST_F(PreferenceItems, ObsoleteBitFlagsBecomeTheirPreferences)
{
    // 5 is binary 101: two bits set, and exactly two of the ten warnings below come out true.
    WritePref("Warnings To Show", std::int32_t{5}, "General");
    WritePref("Fragmentation Highlight", std::string("many"), "General");
    ReadTypedPreferences();
    const std::pair<const char*, bool> warnings[] = {
        {"showWarnValence", true},
        {"showWarnParens", false},
        {"showWarnIsotopes", true},
        {"showWarnStrayBonds", false},
        {"showWarnStrayAtoms", false},
        {"showWarnUndefinedStereo", false},
        {"showWarnAmbigStereo", false},
        {"showWarnStereoBtw", false},
        {"showWarnLinearAtoms", false},
        {"showWarnMisc", false},
        {"fragmentationHighlightTypeMass", true},
        {"fragmentationHighlightTypeFormula", true},
        {"fragmentationHighlightTypeFragment", true},
        {"fragmentationHighlightTypeIsotopes", false},
    };
    for (const auto& [key, value] : warnings)
        EXPECT_EQ(GetPrefBool(key), value) << key;
    // The changed ones reach the store at the next write.
    WriteDirtyPreferenceItems();
    EXPECT_TRUE(IsPrefSet("Show Parentheses Warnings", "General"));

    // With the new preference stored, nothing is converted.
    ResetPreferencesForTesting();
    // The stored new preference wins; the old flags of 0 would otherwise turn this warning off.
    WritePrefVariant("Show Valence Warnings", ZVVariant(true), "General");
    WritePref("Warnings To Show", std::int32_t{0}, "General");
    ReadTypedPreferences();
    EXPECT_TRUE(GetPrefBool("showWarnValence"));
}

TEST_F(PreferenceItems, ARestorerPutsTheValueBackCleanAndTheCustomKindIsDecidedOnce)
{
    LoadPreferences();
    const bool before = GetPrefBool("putPSHeader");
    {
        const StPrefRestorer restore("putPSHeader");
        SetPrefBool("putPSHeader", !before);
        EXPECT_EQ(GetPrefBool("putPSHeader"), !before);
    }
    EXPECT_EQ(GetPrefBool("putPSHeader"), before);
    // The restorer also leaves the item unmarked as changed, so this write stores nothing.
    WriteDirtyPreferenceItems();
    EXPECT_FALSE(IsPrefSet("Put PostScript Header", "General"));

    ResetPreferencesForTesting();
    WritePref("Custom", std::string("site|VOSK|2"), "General");
    LoadPreferences();
    EXPECT_TRUE(IsVoskVersion());
    // A bare "VOSK" does not count, as the last case shows, but the first call has already fixed
    // the answer until the next reset.
    SetPrefString("customInstallation", "VOSK");
    EXPECT_TRUE(IsVoskVersion()) << "the answer is kept for the run";
    ResetPreferencesForTesting();
    WritePref("Custom", std::string("VOSK"), "General");
    LoadPreferences();
    EXPECT_FALSE(IsVoskVersion());
}

}  // namespace
