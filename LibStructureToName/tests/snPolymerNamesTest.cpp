// Source-based polymer names from monomer and copolymer brackets, and the brackets refused.

#include "snTestKit.h"

#include "sn_namedObject.h"
#include "sn_polymerNames.h"

#include "vrMoleculeProperty.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace {

using snkit::Smiles;
using Type = vrMoleculeProperty::PropertyType;

class SNPolymerNamesTest : public snkit::Engine {
protected:
    void SetUp() override
    {
        snkit::Engine::SetUp();
        StructName::InstallNameAssembler(SNAssembleName);
        StructureToName_GetConfig()->useTrivialNames = false;
    }

    static std::unique_ptr<vrMoleculeProperty> Bracket(Type type, std::initializer_list<int> atoms)
    {
        auto p = std::make_unique<vrMoleculeProperty>(type);
        p->SetAtoms(snkit::Set(atoms));
        return p;
    }
    // A copolymer of the given type over monomer brackets, one per atom list.
    static std::unique_ptr<vrMoleculeProperty> Copolymer(Type type,
                                                         std::initializer_list<std::initializer_list<int>> monomers)
    {
        auto p = std::make_unique<vrMoleculeProperty>(type);
        vrSet all;
        for (const auto& atoms : monomers) {
            auto m = Bracket(vrMoleculeProperty::kMonomer, atoms);
            all += m->GetAtoms();
            p->GetNested().push_back(std::move(m));
        }
        p->SetAtoms(all);
        return p;
    }
    static std::string Name(std::unique_ptr<vrMolecule> mol, std::unique_ptr<vrMoleculeProperty> bracket)
    {
        mol->AddProperty(bracket.release());
        return StructureToName_GetName(*mol);
    }
};

TEST_F(SNPolymerNamesTest, Homopolymers)
{
    EXPECT_EQ(Name(Smiles("C=C"), Bracket(vrMoleculeProperty::kMonomer, {0, 1})), "polyethene");
    // A name with a locant is enclosed.
    EXPECT_EQ(Name(Smiles("CC=C"), Bracket(vrMoleculeProperty::kMonomer, {0, 1, 2})), "poly(prop-1-ene)");
}

TEST_F(SNPolymerNamesTest, Copolymers)
{
    // The monomers in alphabetical order whatever the drawing order.
    EXPECT_EQ(Name(Smiles("CC=C.C=C"), Copolymer(vrMoleculeProperty::kCopolymer, {{0, 1, 2}, {3, 4}})),
              "poly(ethene-<i>co</i>-prop-1-ene)");
    EXPECT_EQ(Name(Smiles("C=C.CC=C"), Copolymer(vrMoleculeProperty::kCopolymerAlternating, {{0, 1}, {2, 3, 4}})),
              "poly(ethene-<i>alt</i>-prop-1-ene)");
    // Two monomers of one name are cited once.
    EXPECT_EQ(Name(Smiles("C=C.C=C"), Copolymer(vrMoleculeProperty::kCopolymer, {{0, 1}, {2, 3}})), "poly(ethene)");
}

TEST_F(SNPolymerNamesTest, RefusedBrackets)
{
    const std::string otherType = snkit::Failure("Unable to name polymers of this type; failed");
    EXPECT_EQ(Name(Smiles("CC"), Bracket(vrMoleculeProperty::kSRU, {0, 1})), otherType);
    EXPECT_EQ(Name(Smiles("C=C.C=C"), Copolymer(vrMoleculeProperty::kCopolymerRandom, {{0, 1}, {2, 3}})), otherType);
    // A bracket over part of a fragment (the engine's preparation widens drawn brackets to
    // whole fragments, so this is asked of the polymer namer itself).
    auto mol = Smiles("C=C.CC=C");
    mol->AddProperty(Copolymer(vrMoleculeProperty::kCopolymer, {{0, 1}, {2, 3}}).release());
    EXPECT_EQ(snkit::ThrownCode([&] { SNNamePolymer(*mol, [](const vrMolecule&) { return std::string("x"); }); }),
              1062);
    // A molecule beside the polymer needs the compound-with form.
    EXPECT_EQ(Name(Smiles("C=C.CC"), Bracket(vrMoleculeProperty::kMonomer, {0, 1})),
              snkit::Failure("Unable to name this structure with multiple fragments; failed"));
}

TEST(SNPolymerPlaceholders, LeftOverPlaceholdersGoWithTheirSeparators)
{
    const struct {
        const char* text;
        const char* plain;
    } cases[] = {
        {"poly(A-<i>co</i>-%1)", "poly(A)"},
        {"poly(A-<i>alt</i>-%12)", "poly(A)"},
        {"poly(A)poly(%3)", "poly(A)"},
        {"A%2", "A"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        GetRidOfPercentSign(text);
        EXPECT_EQ(text, c.plain) << c.text;
    }
}

}  // namespace
