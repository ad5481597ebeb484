// The two translations between group kinds and texts, each over one table filled on first use.

#include "sn_basetype.h"

#include <map>

namespace {

struct KindRow {
    molecularBaseType kind;
    const char* identifier;  // null: not read as text
    const char* display;  // null: shown as "None"
};

constexpr KindRow kKinds[] = {
    {baseTypeAnion, "baseTypeAnion", "Anion"},
    {baseTypeCarboxylicAcidAnion, "baseTypeCarboxylicAcidAnion", "Carboxylic Acid (Anion)"},
    {baseTypeHydrazonicAcidAnion, "baseTypeHydrazonicAcidAnion", "Hydrazonic Acid (Anion)"},
    {baseTypeImidicAcidAnion, "baseTypeImidicAcidAnion", "Imidic Acid (Anion)"},
    {baseTypeChalcogenAcidAnion, "baseTypeChalcogenAcidAnion", "Chalcogen Acid (Anion)"},
    {baseTypeCarbonAcidAnion, "baseTypeCarbonAcidAnion", "Carbon Acid (Anion)"},
    {baseTypeHalogenAcidAnion, "baseTypeHalogenAcidAnion", "Halogen Acid (Anion)"},
    {baseTypeNitrogenAcidAnion, "baseTypeNitrogenAcidAnion", "Nitrogen Acid (Anion)"},
    {baseTypePhosphorusAcidAnion, "baseTypePhosphorusAcidAnion", "Phosphorus Acid (Anion)"},
    {baseTypeArsenicAcidAnion, "baseTypeArsenicAcidAnion", "Arsenic Acid (Anion)"},
    {baseTypeAntimonyAcidAnion, "baseTypeAntimonyAcidAnion", "Antimony Acid (Anion)"},
    {baseTypeSiliconAcidAnion, "baseTypeSiliconAcidAnion", "Silicon Acid (Anion)"},
    {baseTypeBoronAcidAnion, "baseTypeBoronAcidAnion", "Boron Acid (Anion)"},
    {baseTypeHeteroAcidAnion, "baseTypeHeteroAcidAnion", "Hetero Acid (Anion)"},
    {baseTypeAmineOxide, "baseTypeAmineOxide", "Amine Oxide"},
    {baseTypeImineOxide, "baseTypeImineOxide", "Imine Oxide"},
    {baseTypeAlcoholate, "baseTypeAlcoholate", "Alcoholate"},
    {baseTypeCation, "baseTypeCation", "Cation"},
    {baseTypeUronium, "baseTypeUronium", "Uronium"},
    {baseTypeGuanidinium, "baseTypeGuanidinium", "Guanidinium"},
    {baseTypeDiazonium, "baseTypeDiazonium", "Diazonium"},
    {baseTypeAmmonium, "baseTypeAmmonium", "Ammonium"},
    {baseTypeHydroxylAmmonium, "baseTypeHydroxylAmmonium", "Hydroxylammonium"},
    {baseTypeIminium, "baseTypeIminium", "Iminium"},
    {baseTypeAminoAcid, nullptr, nullptr},
    {baseTypeCarboxylicAcid, "baseTypeCarboxylicAcid", "Carboxylic Acid"},
    {baseTypeHydrazonicAcid, "baseTypeHydrazonicAcid", "Hydrazonic Acid"},
    {baseTypeImidicAcid, "baseTypeImidicAcid", "Imidic Acid"},
    {baseTypeHalogenAcid, "baseTypeHalogenAcid", "Halogen Acid"},
    {baseTypeChalcogenAcid, "baseTypeChalcogenAcid", "Chalcogen Acid"},
    {baseTypeCarbonAcid, "baseTypeCarbonAcid", "Carbon Acid"},
    {baseTypeNitrogenAcid, "baseTypeNitrogenAcid", "Nitrogen Acid"},
    {baseTypePhosphorusAcid, "baseTypePhosphorusAcid", "Phosphorus Acid"},
    {baseTypeArsenicAcid, "baseTypeArsenicAcid", "Arsenic Acid"},
    {baseTypeAntimonyAcid, "baseTypeAntimonyAcid", "Antimony Acid"},
    {baseTypeSiliconAcid, "baseTypeSiliconAcid", "Silicon Acid"},
    {baseTypeBoronAcid, "baseTypeBoronAcid", "Boron Acid"},
    {baseTypeHeteroAcid, "baseTypeHeteroAcid", "Hetero Acid"},
    {baseTypeAnhydride, "baseTypeAnhydride", "Anhydride"},
    {baseTypeCarboxylicEster, "baseTypeCarboxylicEster", "Carboxylic Ester"},
    {baseTypeHydrazonicEster, "baseTypeHydrazonicEster", "Hydrazonic Ester"},
    {baseTypeImidicEster, "baseTypeImidicEster", "Imidic Ester"},
    {baseTypeHalogenEster, "baseTypeHalogenEster", "Halogen Ester"},
    {baseTypeChalcogenEster, "baseTypeChalcogenEster", "Chalcogen Ester"},
    {baseTypeCarbonEster, "baseTypeCarbonEster", "Carbon Ester"},
    {baseTypeNitrogenEster, "baseTypeNitrogenEster", "Nitrogen Ester"},
    {baseTypePhosphorusEster, "baseTypePhosphorusEster", "Phosphorus Ester"},
    {baseTypeArsenicEster, "baseTypeArsenicEster", "Arsenic Ester"},
    {baseTypeAntimonyEster, "baseTypeAntimonyEster", "Antimony Ester"},
    {baseTypeSiliconEster, "baseTypeSiliconEster", "Silicon Ester"},
    {baseTypeBoronEster, "baseTypeBoronEster", "Boron Ester"},
    {baseTypeHeteroEster, "baseTypeHeteroEster", "Hetero Ester"},
    {baseTypeCarboxylicAcidHalide, "baseTypeCarboxylicAcidHalide", "Carboxylic Acid Halide"},
    {baseTypeCarboxylicPseudoHalide, "baseTypeCarboxylicPseudoHalide", "Carboxylic Pseudo Halide"},
    {baseTypeChalcogenAcidHalide, "baseTypeChalcogenAcidHalide", "Chalcogen Acid Halide"},
    {baseTypeChalcogenPseudoHalide, "baseTypeChalcogenPseudoHalide", "Chalcogen Pseudo Halide"},
    {baseTypeCarbonAcidHalide, "baseTypeCarbonAcidHalide", "Carbon Acid Halide"},
    {baseTypeCarbonPseudoHalide, "baseTypeCarbonPseudoHalide", "Carbon Pseudo Halide"},
    {baseTypeNitrogenAcidHalide, "baseTypeNitrogenAcidHalide", "Nitrogen Acid Halide"},
    {baseTypeNitrogenPseudoHalide, "baseTypeNitrogenPseudoHalide", "Nitrogen Pseudo Halide"},
    {baseTypePhosphorusAcidHalide, "baseTypePhosphorusAcidHalide", "Phosphorus Acid Halide"},
    {baseTypePhosphorusPseudoHalide, "baseTypePhosphorusPseudoHalide", "Phosphorus Pseudo Halide"},
    {baseTypeArsenicAcidHalide, "baseTypeArsenicAcidHalide", "Arsenic Acid Halide"},
    {baseTypeArsenicPseudoHalide, "baseTypeArsenicPseudoHalide", "Arsenic Pseudo Halide"},
    {baseTypeAntimonyAcidHalide, "baseTypeAntimonyAcidHalide", "Antimony Acid Halide"},
    {baseTypeAntimonyPseudoHalide, "baseTypeAntimonyPseudoHalide", "Antimony Pseudo Halide"},
    {baseTypeSiliconAcidHalide, "baseTypeSiliconAcidHalide", "Silicon Acid Halide"},
    {baseTypeSiliconPseudoHalide, "baseTypeSiliconPseudoHalide", "Silicon Pseudo Halide"},
    {baseTypeBoronAcidHalide, "baseTypeBoronAcidHalide", "Boron Acid Halide"},
    {baseTypeBoronPseudoHalide, "baseTypeBoronPseudoHalide", "Boron Pseudo Halide"},
    {baseTypeHeteroAcidHalide, "baseTypeHeteroAcidHalide", "Hetero Acid Halide"},
    {baseTypeHeteroPseudoHalide, "baseTypeHeteroPseudoHalide", "Hetero Pseudo Halide"},
    {baseTypeFormazan, "baseTypeFormazan", "Formazan (Amide)"},
    {baseTypeCarboxylicAmide, "baseTypeCarboxylicAmide", "Carboxylic Amide"},
    {baseTypeChalcogenAmide, "baseTypeChalcogenAmide", "Chalcogen Amide"},
    {baseTypeCarbonAmide, "baseTypeCarbonAmide", "Carbon Amide"},
    {baseTypeNitrogenAmide, "baseTypeNitrogenAmide", "Nitrogen Amide"},
    {baseTypePhosphorusAmide, "baseTypePhosphorusAmide", "Phosphorus Amide"},
    {baseTypeArsenicAmide, "baseTypeArsenicAmide", "Arsenic Amide"},
    {baseTypeAntimonyAmide, "baseTypeAntimonyAmide", "Antimony Amide"},
    {baseTypeSiliconAmide, "baseTypeSiliconAmide", "Silicon Amide"},
    {baseTypeBoronAmide, "baseTypeBoronAmide", "Boron Amide"},
    {baseTypeHeteroAmide, "baseTypeHeteroAmide", "Hetero Amide"},
    {baseTypeCarboxylicHydrazide, "baseTypeCarboxylicHydrazide", "Carboxylic Hydrazide"},
    {baseTypeCarboxylicImide, "baseTypeCarboxylicImide", "Carboxylic Imide"},
    {baseTypeCarboxylicNitrile, "baseTypeCarboxylicNitrile", "Carboxylic Nitrile"},
    {baseTypeAldehyde, "baseTypeAldehyde", "Aldehyde"},
    {baseTypeAldehydeOxime, "baseTypeAldehydeOxime", "Aldoxime"},
    {baseTypeKetone, "baseTypeKetone", "Ketone"},
    {baseTypeHeteroatomOxide, nullptr, nullptr},
    {baseTypeKetoneOxime, "baseTypeKetoneOxime", "Ketoxime"},
    {baseTypeAlcohol, "baseTypeAlcohol", "Alcohol"},
    {baseTypeHydroperoxide, "baseTypeHydroperoxide", "Hydroperoxide"},
    {baseTypeAmine, "baseTypeAmine", "Amine"},
    {baseTypeHydroxylAmine, "baseTypeHydroxylAmine", "Hydroxylamine"},
    {baseTypeImine, "baseTypeImine", "Imine"},
    {baseTypeChalcogenImine, "baseTypeChalcogenImine", nullptr},
    {baseTypeEther, "baseTypeEther", "Ether"},
    {baseTypePeroxide, "baseTypePeroxide", "Peroxide"},
};

// An ester halide reads as the ester of its element family; a halogen acid halide or
// pseudohalide as the hetero one.
constexpr std::pair<const char*, molecularBaseType> kFolded[] = {
    {"baseTypeChalcogenEsterHalide", baseTypeChalcogenEster},    {"Chalcogen Ester Halide", baseTypeChalcogenEster},
    {"baseTypeCarbonEsterHalide", baseTypeCarbonEster},          {"Carbon Ester Halide", baseTypeCarbonEster},
    {"baseTypeNitrogenEsterHalide", baseTypeNitrogenEster},      {"Nitrogen Ester Halide", baseTypeNitrogenEster},
    {"baseTypePhosphorusEsterHalide", baseTypePhosphorusEster},  {"Phosphorus Ester Halide", baseTypePhosphorusEster},
    {"baseTypeArsenicEsterHalide", baseTypeArsenicEster},        {"Arsenic Ester Halide", baseTypeArsenicEster},
    {"baseTypeAntimonyEsterHalide", baseTypeAntimonyEster},      {"Antimony Ester Halide", baseTypeAntimonyEster},
    {"baseTypeSiliconEsterHalide", baseTypeSiliconEster},        {"Silicon Ester Halide", baseTypeSiliconEster},
    {"baseTypeHalogenAcidHalide", baseTypeHeteroAcidHalide},     {"Halogen Acid Halide", baseTypeHeteroAcidHalide},
    {"baseTypeHalogenPseudoHalide", baseTypeHeteroPseudoHalide}, {"Halogen Pseudo Halide", baseTypeHeteroPseudoHalide},
};

}  // namespace

molecularBaseType GetBaseTypeFromString(const std::string& text)
{
    static std::map<std::string, molecularBaseType> texts;
    if (texts.empty()) {
        for (const KindRow& row : kKinds) {
            if (row.identifier)
                texts.emplace(row.identifier, row.kind);
            if (row.display)
                texts.emplace(row.display, row.kind);
        }
        for (const auto& [folded, kind] : kFolded)
            texts.emplace(folded, kind);
    }
    const auto found = texts.find(text);
    return found == texts.end() ? baseTypeNone : found->second;
}

const std::string& GetBaseTypeString(const molecularBaseType& kind)
{
    static std::map<molecularBaseType, std::string> names;
    if (names.empty()) {
        for (const KindRow& row : kKinds)
            if (row.display)
                names.emplace(row.kind, row.display);
        names.emplace(baseTypeNone, "None");
    }
    const auto found = names.find(kind);
    return found == names.end() ? names.at(baseTypeNone) : found->second;
}
