/*
 * Turns a JSON array of recorded molecules into core molecules, each paired with RDKit's answers
 * about its rings. LoadJsonMolecules opens and parses the file, has MoleculeFromJson build the
 * atoms and then the bonds of a record, and copies the reference values beside the result. A
 * missing key throws from at(), so an incomplete fixture stops the load.
 */
#pragma once
// Molecules of the committed JSON fixtures (tools/fixtures/make_ring_fixtures.py) with the
// reference answers recorded beside them.

#include "vrCodes.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct JsonMolecule {
    std::string name;
    std::unique_ptr<vrMolecule> mol;
    // Cubane has 12 bonds - 8 atoms + 1 piece = 5 here, while its symmetrized set lists 6 rings,
    // so the two need not agree.
    int cyclomatic = 0;
    std::vector<int> symmSSSR;  // ring sizes, ascending
};

inline std::unique_ptr<vrMolecule> MoleculeFromJson(const nlohmann::json& record)
{
    auto mol = std::make_unique<vrMolecule>();
    for (const auto& a : record.at("atoms")) {
        vrAtom* atom = vrMolecule::MakeAtom(a.at("element").get<int>(), a.at("x").get<double>(),
                                            a.at("y").get<double>(), a.at("z").get<double>());
        atom->SetCharge(a.at("charge").get<int>());
        atom->SetIsotope(a.at("isotope").get<uint32_t>());
        mol->AddAtom(atom);
    }
    for (const auto& b : record.at("bonds")) {
        const double order = b.at("order").get<double>();
        // An order other than 2, 3 or 1.5 stays single. Comparing doubles with == works because
        // these values have exact binary forms.
        vrBondCode code = vrBondCodes::Single;
        if (order == 2.0)
            code = vrBondCodes::Double;
        else if (order == 3.0)
            code = vrBondCodes::Triple;
        else if (order == 1.5)
            code = vrBondCodes::Deloc;
        mol->AddBond(vrMolecule::MakeBond(b.at("atoms")[0].get<int>(), b.at("atoms")[1].get<int>(), code));
    }
    mol->Modified();
    return mol;
}

inline std::vector<JsonMolecule> LoadJsonMolecules(const std::string& path)
{
    // Must precede the first atom; MoleculeFromJson leaves this to its caller.
    vrEnsureElementTable();
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    const nlohmann::json records = nlohmann::json::parse(in);
    std::vector<JsonMolecule> out;
    for (const auto& record : records) {
        JsonMolecule m;
        m.name = record.at("name").get<std::string>();
        m.mol = MoleculeFromJson(record);
        m.cyclomatic = record.at("rdkit").at("cyclomatic").get<int>();
        m.symmSSSR = record.at("rdkit").at("symmSSSR").get<std::vector<int>>();
        out.push_back(std::move(m));
    }
    return out;
}
