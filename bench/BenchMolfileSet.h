// The fixed V2000 SD set of 247 records (bench/data/mdl_set.sdf) read once into exchange trees,
// for the benchmarks that write or convert them.
#pragma once

#include <fstream>
#include <memory>
#include <vector>

#include "ZVXObject.h"
#include "ffMDL.h"
#include "qkPeriodicTable.h"

#include "BenchSupport.h"

inline const std::vector<std::unique_ptr<ZVXObject>>& MolfileSetTrees()
{
    static const std::vector<std::unique_ptr<ZVXObject>> trees = [] {
        qk::qkPeriodicTable::m_defaultTable.LoadDefault();
        std::ifstream in = OpenSourceFile("bench/data/mdl_set.sdf");
        istreamTracker tracker(in, '\n');
        std::vector<std::unique_ptr<ZVXObject>> out;
        while (true) {
            MDLMolFile molfile(true);
            if (!molfile.ParseMolFile(tracker))
                break;
            out.emplace_back(static_cast<ZVXObject*>(molfile));
            while (!tracker.eof() && tracker.getline().compare(0, 4, "$$$$") != 0) { }
        }
        return out;
    }();
    return trees;
}
