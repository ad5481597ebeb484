/*
 * Checks how a chemical formula becomes the texts and the isotope picture of the analysis palette.
 * The first tests call the computing functions directly with small formulas such as CH4. The later
 * ones drive a controller whose source is a lambda over the fixture's fields, so a test changes
 * the selection by assigning `current` and then ticking or revalidating. The last test goes
 * through the model's own window and controller instead.
 */
#include "PaletteKit.h"

#include "AnalysisPalette.h"

using namespace palettes;

namespace {

// Each pair is (element, count), while `IncrementAtom` takes the count first, so the loop swaps
// them: {6, 1}, {1, 4} adds one atom of element 6 and four of element 1, which the tests expect to
// read as CH4.
qk::qkFormulaProperties Formula(std::initializer_list<std::pair<int, int>> counts)
{
    qk::qkFormulaProperties formula;
    for (const auto& [element, count] : counts)
        formula.IncrementAtom(count, element, 0, 0, 0, 0, false);
    return formula;
}

// The source lambda captures `this` and reads `current` and `computable` at each call, so tests
// need not install it again after changing them. `model` is declared before `controller` because
// the controller is built with its address; being destroyed in reverse order, the controller also
// goes before the model and the formulas.
class AnalysisPalette : public palettekit::PaletteTest {
protected:
    AnalysisPalette()
        : methane(Formula({{6, 1}, {1, 4}}))
        , ethane(Formula({{6, 2}, {1, 6}}))
    {
        controller.SetSourceForTesting([this]() -> std::optional<AnalysisToolbarMac::Source> {
            // A null `current` stands for no selection at all, which differs from a source whose
            // formula cannot be computed.
            if (!current)
                return std::nullopt;
            return AnalysisToolbarMac::Source{current, computable};
        });
    }
    void Decimals(int decimals) { services.preferences->values["analyzeDecimals"] = ZVVariant(decimals); }

    qk::qkFormulaProperties methane;
    qk::qkFormulaProperties ethane;
    qk::qkFormulaProperties* current = nullptr;
    bool computable = true;
    MacAnalysisToolbarModel model;
    AnalysisToolbarMac controller{&model};
};

TEST_F(AnalysisPalette, MassesAndPeaksAreRoundedToThePalettesDecimals)
{
    struct Case {
        int decimals;
        const char* exactMass;
        const char* weight;
        const char* mOverZ;
    };
    // Exact mass sums the lightest isotopes, 12 + 4 × 1.00783 = 16.0313, while the weight uses
    // average masses, about 16.043. The fourth decimal of 16.0430 shows that trailing zeros are
    // kept. The second peak is the molecule with one carbon-13, about 1.1% of the first.
    for (const Case& c : {Case{2, "16.03", "16.04", "16.03 (100.0%), 17.03 (1.1%)"},
                          Case{4, "16.0313", "16.0430", "16.0313 (100.0%), 17.0347 (1.1%)"},
                          // No decimals: no separator at all.
                          Case{0, "16", "16", "16 (100.0%), 17 (1.1%)"}}) {
        qk::qkFormulaProperties formula = Formula({{6, 1}, {1, 4}});
        const AnalysisValues values = ComputeAnalysisValues(&formula, true, c.decimals);
        EXPECT_EQ(values.plainChemicalFormula, "CH4");
        EXPECT_EQ(values.exactMass, c.exactMass) << c.decimals;
        EXPECT_EQ(values.molecularWeight, c.weight) << c.decimals;
        EXPECT_EQ(values.massToCharge, c.mOverZ) << c.decimals;
        // The percentages keep two decimals whatever `c.decimals` is: 12.011 / 16.043 gives 74.87
        // for carbon, and hydrogen has the remaining 25.13.
        EXPECT_EQ(values.elementalAnalysis, "C, 74.87; H, 25.13");
        EXPECT_TRUE(values.massToChargeImage);
    }
}

TEST_F(AnalysisPalette, TheFormulaKeepsTheFaceOfEveryCharacter)
{
    const AnalysisValues values = ComputeAnalysisValues(&methane, true, 2);
    // Asserted rather than expected, because the lines below dereference the optional and index
    // its characters.
    ASSERT_TRUE(values.chemicalFormula);
    ASSERT_EQ(values.chemicalFormula->size(), 3u);
    EXPECT_EQ((*values.chemicalFormula)[0].character, 'C');
    EXPECT_EQ((*values.chemicalFormula)[2].character, '4');
    // The count is a subscript, the symbols are not.
    EXPECT_NE((*values.chemicalFormula)[2].face, (*values.chemicalFormula)[0].face);
    EXPECT_EQ(values.Text(kChemicalFormulaKey), "CH4");
}

TEST_F(AnalysisPalette, NothingComputableLeavesEveryTextEmptyAndNoPicture)
{
    // The two passes cover both ways to have nothing: a null formula, and a real formula that is
    // flagged as not computable.
    for (const bool withAnalyzer : {false, true}) {
        const AnalysisValues values = ComputeAnalysisValues(withAnalyzer ? &methane : nullptr, false, 2);
        // `computed` is true even for an empty result, so it tells that the computation ran, not
        // that it found something.
        EXPECT_TRUE(values.computed);
        for (const char* key : {kChemicalFormulaPlainKey, kChemicalFormulaKey, kExactMassKey, kMolecularWeightKey,
                                kMassToChargeKey, kElementalAnalysisKey})
            EXPECT_EQ(values.Text(key), "") << key;
        EXPECT_FALSE(values.massToChargeImage);
    }
    // A formula without atoms is passed as computable here, and must still give empty text instead
    // of a zero mass.
    qk::qkFormulaProperties empty;
    EXPECT_EQ(SGetMOverZ(empty, 2), "");
    EXPECT_EQ(ComputeAnalysisValues(&empty, true, 2).plainChemicalFormula, "");
}

TEST_F(AnalysisPalette, TheIsotopePictureScalesMassesAcrossTheWidthAndAbundancesToTheHeight)
{
    // One peak: at the left margin, the whole height plus two long, up from the baseline.
    const std::optional<IsotopePicture> single = MakeIsotopePicture({{78.0, 0.5}});
    ASSERT_TRUE(single);
    EXPECT_EQ(single->baseline, (IsotopePicture::Line{0, 32, 34, 32}));
    ASSERT_EQ(single->peaks.size(), 1u);
    EXPECT_EQ(single->peaks[0], (IsotopePicture::Line{5, 32, 5, -4}));

    const std::optional<IsotopePicture> three = MakeIsotopePicture({{10, 1.0}, {11, 0.5}, {12, 0.25}});
    ASSERT_TRUE(three);
    ASSERT_EQ(three->peaks.size(), 3u);
    // The three masses span x = 5 to 29, so one mass unit is 12 wide and mass 11 lands at 5 + 12 =
    // 17. Heights are relative to the greatest abundance, which gets 36: 0.5 gives 18, ending at
    // 32 - 18 = 14, and 0.25 gives 9, ending at 23. The single peak above is full height for the
    // same reason, although its abundance is 0.5.
    EXPECT_EQ(three->peaks[1], (IsotopePicture::Line{17, 32, 17, 14}));
    EXPECT_EQ(three->peaks[2], (IsotopePicture::Line{29, 32, 29, 23}));

    EXPECT_FALSE(MakeIsotopePicture({}));
}

TEST_F(AnalysisPalette, ValuesAreComputedAgainOnlyWhenTheFormulaTextChanges)
{
    Decimals(2);
    current = &methane;
    // This first read already fills the values, so the tick after it finds an unchanged formula
    // text and the count stays at 0.
    EXPECT_EQ(controller.ValueForKeyPath("values.exactMass"), "16.03");
    controller.UpdateTicks();
    EXPECT_EQ(controller.Revalidations(), 0);
    // Another structure of the same formula.
    qk::qkFormulaProperties otherMethane = Formula({{1, 4}, {6, 1}});
    // A different object with its atoms added in the opposite order: the comparison must rest on
    // the formula text, not on the pointer or the order of insertion.
    current = &otherMethane;
    controller.UpdateTicks();
    EXPECT_EQ(controller.Revalidations(), 0);
    current = &ethane;
    controller.UpdateTicks();
    EXPECT_EQ(controller.Revalidations(), 1);
    EXPECT_EQ(controller.ValueForKeyPath("values.plainChemicalFormula"), "C2H6");
    // Nothing to analyse any more: the texts empty once.
    current = nullptr;
    // The first tick sees the text go from C2H6 to nothing and raises the count to 2; the second
    // sees no further change.
    controller.UpdateTicks();
    controller.UpdateTicks();
    EXPECT_EQ(controller.Revalidations(), 2);
    EXPECT_EQ(controller.ValueForKeyPath("values.exactMass"), "");
}

TEST_F(AnalysisPalette, PasteIsEnabledOnlyByTheChemicalPropertyPreferencesAndAMass)
{
    current = &methane;
    // These preferences are turned on to show that they have no say in `enablePaste`; their names
    // lack the `pasteChemicalProperty` prefix that the next loop turns off.
    for (const char* key : {"pastePropertyFormula", "pastePropertyExactMass", "pastePropertyMolWt",
                            "pastePropertyMOverZ", "pastePropertyAnalysis"})
        services.preferences->values[key] = ZVVariant(true);
    for (auto& [key, value] : services.preferences->values)
        if (key.rfind("pasteChemicalProperty", 0) == 0)
            value = ZVVariant(false);
    controller.RevalidateValues();
    EXPECT_EQ(controller.ValueForKeyPath("enablePaste"), "0");
    // The preference is read when the key path is asked for, so no revalidation is needed here. A
    // changed formula does go through `RevalidateValues`, as below.
    services.preferences->values["pasteChemicalPropertyCMR"] = ZVVariant(true);
    EXPECT_EQ(controller.ValueForKeyPath("enablePaste"), "1");
    // The preference stays on, so the 0 that follows comes from the missing mass alone.
    current = nullptr;
    controller.RevalidateValues();
    EXPECT_EQ(controller.ValueForKeyPath("enablePaste"), "0");
}

TEST_F(AnalysisPalette, TheWindowShowsTheValuesAndThePicture)
{
    current = &methane;
    model.Show(true);
    // Showing the model uses the model's own controller, not the fixture's `controller`, so the
    // source has to be installed on this one as well.
    auto* shown = static_cast<AnalysisToolbarMac*>(model.GetController());
    shown->SetSourceForTesting([this]() -> std::optional<AnalysisToolbarMac::Source> {
        return AnalysisToolbarMac::Source{current, true};
    });
    // The source was set after the window came up, so the values must be computed again before the
    // controls can show CH4.
    shown->RevalidateValues();
    bool found = false;
    for (const PaletteControl& control : shown->Controls())
        found = found || control.title == "CH4";
    EXPECT_TRUE(found);
    model.Show(false);
}

}  // namespace
