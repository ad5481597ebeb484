#pragma once
// What the naming engine's tests share: molecules from SMILES with the real core installed, and
// a fixture that installs a name assembly of its own and puts the engine back afterwards.

#include "NameToStruct.h"
#include "sn.h"
#include "sn_exception.h"
#include "sn_functionalGroups.h"
#include "sn_namedObject.h"
#include "sn_structname.h"

#include "vrMolToSmiles.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrSmilesTestSupport.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace snkit {

inline std::unique_ptr<vrMolecule> Smiles(const std::string& smiles) { return vrMoleculeFromSmiles(smiles); }

// The code of the engine error the call throws, or -1 when it throws none.
inline int ThrownCode(const std::function<void()>& call)
{
    try {
        call();
    } catch (const SNException& e) {
        return e.m_code;
    }
    return -1;
}

inline vrSet Set(std::initializer_list<int> members)
{
    vrSet set;
    for (int m : members)
        set.SetMem(m);
    return set;
}

// The map of a group named on its own molecule: every atom stands for itself.
inline std::vector<int> IdentityAtoms(const vrMolecule& mol)
{
    std::vector<int> identity;
    for (int a = 0; a < mol.GetNA(); ++a)
        identity.push_back(a);
    return identity;
}

// Every atom of the molecule.
inline vrSet AllAtoms(const vrMolecule& mol)
{
    vrSet atoms;
    if (mol.GetNA() > 0)
        atoms.FillRange(0, mol.GetNA() - 1);
    return atoms;
}

// The group of an acid centre: the central atom and every atom but the first `skip` ones (the
// carbon skeleton written first in the SMILES) and the last `drop` ones (a group on it).
inline SNFunctionalGroupMatches AnalogGroup(const vrMolecule& mol, int centre, int skip, int drop = 0)
{
    vrSet atoms;
    atoms.FillRange(skip, mol.GetNA() - 1 - drop);
    atoms.SetMem(centre);
    return {SNFunctionalGroupMatch(centre, centre, atoms)};
}

// The quoted failure text the entry point gives for an engine error.
inline std::string Failure(const std::string& message) { return "%Failure%: \"" + message + "\" in GetName()"; }
// The failure text of a refusal that says what stopped the naming.
inline std::string Refused(const std::string& what) { return Failure("This structure cannot be named yet: " + what); }

class Engine : public ::testing::Test {
protected:
    void SetUp() override
    {
        vrEnsureElementTable();
        vrInstallCoreServices();
        StructureToName_Dispose();
        // A generous limit: the tables name large molecules on busy test machines, and the
        // program's own one-second limit is not what they test.
        StructureToName_Initialize(0, 30000);
        m_previous = StructName::InstallNameAssembler(nullptr);
    }
    void TearDown() override
    {
        StructName::InstallNameAssembler(m_previous);
        StructureToName_Dispose();
    }

private:
    SNNameAssembler m_previous;
};

// A molecule and the name the engine gives it.
struct NameCase {
    const char* smiles;
    const char* name;
};

// The engine with the program's own name assembly, for tables of molecules and their names.
class AssembledNames : public Engine {
protected:
    void SetUp() override
    {
        Engine::SetUp();
        StructName::InstallNameAssembler(SNAssembleWholeName);
    }
    static std::string Name(const std::string& smiles) { return StructureToName_GetName(*Smiles(smiles)); }
    template <size_t N>
    static void Expect(const NameCase (&cases)[N])
    {
        for (const NameCase& c : cases)
            EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
    }
    // The name reader gives back each molecule from the name the engine writes for it (marks
    // dropped, as a user copying the plain name would).
    static void ExpectReadBack(std::initializer_list<const char*> molecules)
    {
        NameToStruct reader;
        ASSERT_TRUE(reader.LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON));
        auto canonical = [](const vrMolecule& mol) {
            return vrGetSmilesForMolecule_Priv(&mol, nullptr, kvrSmilesCanonical);
        };
        for (const char* smiles : molecules) {
            const std::string name = WithoutMarks(Name(smiles));
            std::string cleaned, message;
            bool ambiguous = false;
            std::unique_ptr<vrMolecule> mol(
                reader.NameToMolecule(name, cleaned, message, true, false, false, &ambiguous));
            if (!mol) {
                ADD_FAILURE() << smiles << " as " << name << ": " << message;
                continue;
            }
            EXPECT_EQ(canonical(*mol), canonical(*Smiles(smiles))) << smiles << " as " << name;
        }
    }
    // The name as a user copies it: every mark dropped (italics, superscripts, subscripts), a
    // Symbol-font letter as the Greek letter it shows (l the lambda of a bonding number, a, b, g
    // the letters of residue words, p and t histidine's ring nitrogens').
    static std::string WithoutMarks(std::string name)
    {
        for (const auto& [latin, greek] : {std::pair<const char*, const char*>{"l", "\xce\xbb"},
                                           {"a", "\xce\xb1"},
                                           {"b", "\xce\xb2"},
                                           {"g", "\xce\xb3"},
                                           {"p", "\xcf\x80"},
                                           {"t", "\xcf\x84"}})
            for (const std::string letter = std::string("<font face=\"Symbol\">") + latin + "</font>";
                 name.find(letter) != std::string::npos;)
                name.replace(name.find(letter), letter.size(), greek);
        for (const char* tag : {"<i>", "</i>", "<sub>", "</sub>", "<sup>", "</sup>"})
            for (size_t at = name.find(tag); at != std::string::npos; at = name.find(tag))
                name.erase(at, std::strlen(tag));
        return name;
    }
    // Each name of the table, every mark dropped, reads back to its molecule.
    template <size_t N>
    static void ExpectTableNamesRead(const NameCase (&cases)[N])
    {
        NameToStruct reader;
        ASSERT_TRUE(reader.LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON));
        auto canonical = [](const vrMolecule& mol) {
            return vrGetSmilesForMolecule_Priv(&mol, nullptr, kvrSmilesCanonical);
        };
        for (const NameCase& c : cases) {
            std::string cleaned, message;
            bool ambiguous = false;
            std::unique_ptr<vrMolecule> mol(
                reader.NameToMolecule(WithoutMarks(c.name), cleaned, message, true, false, false, &ambiguous));
            ASSERT_TRUE(mol) << c.name << ": " << message;
            EXPECT_EQ(canonical(*mol), canonical(*Smiles(c.smiles))) << c.name;
        }
    }
    // Each molecule takes its name, and the name reads back to it.
    template <size_t N>
    static void ExpectNamesReadBack(const NameCase (&cases)[N])
    {
        Expect(cases);
        for (const NameCase& c : cases)
            ExpectReadBack({c.smiles});
    }
};

// A molecule named on the given atoms whose principal group is of the given kind, with the given
// matches: the syntax and the group record are asked for an object of the group's own kind.
class PrincipalGroupProbe : public SNNamedObject {
public:
    PrincipalGroupProbe(const vrMolecule& mol, vrSet parentAtoms, molecularBaseType kind,
                        SNFunctionalGroupMatches matches)
        : SNNamedObject(mol, &mol, nullptr)
        , m_parentAtoms(std::move(parentAtoms))
        , m_kind(kind)
        , m_matches(std::move(matches))
    {
        Initialize();
    }

protected:
    SNParentHydride* ChooseBaseChain() override
    {
        SNParentHydride* parent = MakeParentHydride(this, m_parentAtoms, baseTypeNone);
        parent->AddPrincipalGroup(new SNFunctionalGroup(m_kind, m_matches));
        return parent;
    }

private:
    vrSet m_parentAtoms;
    molecularBaseType m_kind;
    SNFunctionalGroupMatches m_matches;
};

}  // namespace snkit
