// The fixed V2000 SD set of 247 records (bench/data/mdl_set.sdf) read once into exchange trees,
// for the benchmarks that write or convert them.
#pragma once

#include <fstream>
#include <memory>
#include <vector>

#include "ZVXObject.h"
#include "ffMDLSDFile.h"
#include "qkPeriodicTable.h"

#include "BenchSupport.h"

inline const std::vector<std::unique_ptr<ZVXObject>>& MolfileSetTrees()
{
    static const std::vector<std::unique_ptr<ZVXObject>> trees = [] {
        qk::qkPeriodicTable::m_defaultTable.LoadDefault();
        std::ifstream in = OpenSourceFile("bench/data/mdl_set.sdf");
        MDLSDFileReader reader(in, true);
        std::vector<std::unique_ptr<ZVXObject>> out;
        for (int code; (code = reader.ReadNext()) != MDLSDFileReader::kEnd;)
            if (code == MDLSDFileReader::kMolecule)
                out.emplace_back(reader.GetLastMolFile()->MakeDocument());
        return out;
    }();
    return trees;
}
