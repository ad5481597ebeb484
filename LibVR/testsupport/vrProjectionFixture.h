#pragma once
// The projection drawings of tools/fixtures/make_projection_fixtures.py (Haworth rings, Fischer
// chains, chairs), each with its twin drawn with wedges by the reference toolkit.

#include "vrGraphicalStereo.h"
#include "vrJsonMolecule.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

struct ProjectionCentre {
    int atom;
    std::string cip;
    int interpretation;
};

struct ProjectionDrawing {
    std::string name;
    std::string kind;
    std::unique_ptr<vrMolecule> projection;  // as a chemist draws it, with its own marks
    std::unique_ptr<vrMolecule> wedged;  // the same atoms and bonds drawn with wedges
    std::vector<ProjectionCentre> centres;
};

inline std::vector<ProjectionDrawing> LoadProjectionDrawings()
{
    vrEnsureElementTable();
    std::ifstream in(std::string(TOLVARINE_TEST_DATA) + "/projection_drawings.json");
    if (!in)
        throw std::runtime_error("cannot open projection_drawings.json");
    std::vector<ProjectionDrawing> out;
    for (const auto& record : nlohmann::json::parse(in)) {
        ProjectionDrawing d;
        d.name = record.at("name").get<std::string>();
        d.kind = record.at("kind").get<std::string>();
        d.projection = MoleculeFromJson(record);
        d.wedged = std::make_unique<vrMolecule>(*d.projection);
        int i = 0;
        for (const auto& a : record.at("atoms"))
            d.wedged->GetAtom(i++)->SetPos(vrPoint3D(a.at("x2").get<double>(), a.at("y2").get<double>(), 0.0));
        i = 0;
        for (const auto& b : record.at("bonds")) {
            d.wedged->GetBond(i)->SetGStereo(b.at("drawn2").get<int>());
            if (b.contains("mark"))
                d.projection->GetBond(i)->SetGStereo(b.at("mark").get<int>(), b.at("narrow").get<int>());
            ++i;
        }
        d.projection->Modified();
        d.wedged->Modified();
        for (const auto& c : record.at("centres"))
            d.centres.push_back(
                {c.at("atom").get<int>(), c.at("cip").get<std::string>(), c.at("interpretation").get<int>()});
        out.push_back(std::move(d));
    }
    return out;
}
