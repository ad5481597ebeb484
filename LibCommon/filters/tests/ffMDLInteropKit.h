// What the interoperability tests of the MDL writers share besides obabel: the corpus of open SD
// records and small molfiles, and reading its records.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ZVXObject.h"
#include "ffMDL.h"
#include "ffObabelKit.h"
#include "ffUtils.h"
#include "ffWriteInChI.h"

namespace mdlinterop {

inline std::vector<MDLMolFile> ReadRecords(const std::string& text)
{
    std::istringstream stream(text);
    istreamTracker in(stream, '\n');
    std::vector<MDLMolFile> records;
    while (true) {
        MDLMolFile molfile;
        if (!molfile.ParseMolFile(in))
            break;
        records.push_back(std::move(molfile));
        while (!in.eof() && in.getline().compare(0, 4, "$$$$") != 0) { }
    }
    return records;
}

inline std::string InChIOf(const MDLMolFile& molfile)
{
    const std::unique_ptr<ZVXObject> tree(molfile.MakeDocument());
    return GetInChI(tree.get());
}

// The corpus: the open SD records, then our small molfiles.
inline std::string CorpusText()
{
    using obabeltest::Data;
    using obabeltest::Slurp;
    return Slurp(Data("../../../bench/data/mdl_set.sdf")) + Slurp(Data("mdl_interop_small.sdf"));
}

}  // namespace mdlinterop
