// Start-up shared by the naming comparison tools: one SMILES file as the only argument, the core
// services and the naming engine started, the file opened.
#pragma once

#include "sn.h"

#include "vrPeriodicTable.h"
#include "vrStartup.h"

#include <fstream>
#include <iostream>

// Opens the tool's one input file in `in`; false, with `exitCode` set and the reason written to
// standard error, where the tool cannot run.
inline bool StartNamingTool(int argc, char** argv, const char* tool, std::ifstream& in, int& exitCode)
{
    if (argc != 2) {
        std::cerr << "usage: " << tool << " <file.smi>\n";
        exitCode = 2;
        return false;
    }
    vrEnsureElementTable();
    vrInstallCoreServices();
    exitCode = 1;
    if (!StructureToName_Initialize(100, 1000)) {
        std::cerr << "the naming engine does not start\n";
        return false;
    }
    in.open(argv[1]);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return false;
    }
    exitCode = 0;
    return true;
}
