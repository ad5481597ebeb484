#pragma once

// The database part of the engine's start and end, and the method switches that clear one
// family's availability flags before its methods run.

#include <cstdint>
#include <string>

#include "Db0.h"
#include "EngineSet.h"

namespace Dunprop4 {

// Item types of the measured-value database that the report shows.
extern PropertyEngine::EngineSet Databaseoutputset;
extern PropertyEngine::EngineSet Defaultdatabaseoutputset;

// 0 when Getallneeds succeeds, 1 when it fails.
int16_t Initmainmemory(std::string path);
// Sets the paths from the data folder and checks that the database file is there; false (and
// the file name on standard output) when it is missing.
bool Getallneeds(std::string path);
void Breakallneeds();

// Clear the availability flags of logP (entries 1-4), molar refraction (5-6), Henry's law (7-8)
// or the thermodynamic values (9-18), and nothing else.
void Logp_methodsfalse();
void Mr_methodsfalse();
void Henry_methodsfalse();
void Thermo_methodsfalse();

void init();

// The opened measured-value database; null when the engine is not set up.
extern PropertyEngine::CDBBaseProc* Database;
// Structure number of molecule n of m in the database, -1 when it is not there or no database
// is open.
int32_t Moleculeindatabase(PropertyEngine::CMolUnit& m, int16_t n);
// The measured-data block of a structure number found before; nothing without a database.
void Outputdataforstructure(PropertyEngine::CMolUnit& m, int32_t index, PropertyEngine::EngineSet const& items,
                            char* report);
// The same block on the query road, with a property record per measured value appended to vector.
void Outputdataforstructure_qk(PropertyEngine::CMolUnit& m, int32_t index, PropertyEngine::EngineSet const& items,
                               char* report, CDBVector& vector);

}  // namespace Dunprop4
