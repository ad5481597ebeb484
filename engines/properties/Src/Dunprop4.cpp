/*
 * Opens and closes the single property database and forwards molecule lookups and reports to it.
 * Getallneeds publishes the folder and file name through Wm01 globals and rebuilds the output sets
 * before it replaces the database object, which Breakallneeds tears down. The forwarding calls do
 * no work while no database is open. The remaining functions switch off ranges of availability
 * flags.
 */
#include "Dunprop4.h"

#include <cstdio>
#include <filesystem>

#include "Common.h"
#include "Wm01.h"

namespace Dunprop4 {

PropertyEngine::EngineSet Databaseoutputset;
PropertyEngine::EngineSet Defaultdatabaseoutputset;
PropertyEngine::CDBBaseProc* Database = nullptr;

namespace {

constexpr size_t kPathCapacity = 2048;

// Both bounds are inclusive, so Clear_flags(5, 6) resets two entries; without a property table the
// call has no effect.
void Clear_flags(int first, int last)
{
    if (Wm01::Physchem_properties == nullptr)
        return;
    for (int k = first; k <= last; ++k)
        (*Wm01::Physchem_properties)[k].Available = 0;
}

}  // namespace

bool Getallneeds(std::string path)
{
    path = Wm01::Capped(std::move(path), kPathCapacity);
    // An empty folder text names no folder: it would otherwise send the engine to the root.
    if (path.empty()) {
        std::fputs("newdb.COD\n", stdout);
        std::fflush(stdout);
        return false;
    }
    // File names are built by plain concatenation, so the folder must end in a slash: "/data"
    // becomes "/data/" and later "/data/newdb.COD".
    if (path.back() != '/')
        path += '/';
    Wm01::Startpath = Wm01::Capped(path, kPathCapacity);
    Wm01::Path_to_database = Wm01::Startpath;
    Wm01::Temporaryfilepath = Wm01::Startpath;
    Wm01::Databasefilename = "newdb";
    Defaultdatabaseoutputset.Clear();
    for (int item = 1; item <= 9; ++item)
        Defaultdatabaseoutputset.Include(item);
    Defaultdatabaseoutputset.Include(12);
    Defaultdatabaseoutputset.Include(13);
    Databaseoutputset = Defaultdatabaseoutputset;
    std::string const file = Wm01::Capped(Wm01::Path_to_database + Wm01::Databasefilename + ".COD", kPathCapacity);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        std::fputs((file + "\n").c_str(), stdout);
        std::fflush(stdout);
        return false;
    }
    // A missing file has already returned above, so a database that is open stays open until its
    // replacement is known to exist.
    Breakallneeds();
    Database = new PropertyEngine::CDBBaseProc;
    Database->Create(Wm01::Path_to_database, Wm01::Databasefilename);
    return true;
}

int16_t Initmainmemory(std::string path) { return Getallneeds(std::move(path)) ? 0 : 1; }

void Breakallneeds()
{
    if (Database == nullptr)
        return;
    // Destroy has to run while the object still exists; clearing the pointer afterwards makes a
    // second call harmless.
    Database->Destroy();
    delete Database;
    Database = nullptr;
}

int32_t Moleculeindatabase(PropertyEngine::CMolUnit& m, int16_t n)
{
    // Remains the answer when no database is open.
    int16_t structureno = -1;
    if (Database != nullptr)
        Database->Moleculeindatabase(m, n, structureno);
    return structureno;
}

void Outputdataforstructure(PropertyEngine::CMolUnit& m, int32_t index, PropertyEngine::EngineSet const& items,
                            char* report)
{
    // The engine takes a 16-bit index, so 32768 is dropped here instead of turning into a negative
    // number in the cast.
    if (Database != nullptr && index >= 0 && index <= INT16_MAX)
        Database->Outputdataforstructure(0, m, 0, static_cast<int16_t>(index), items, report);
}

void Outputdataforstructure_qk(PropertyEngine::CMolUnit& m, int32_t index, PropertyEngine::EngineSet const& items,
                               char* report, CDBVector& vector)
{
    if (Database != nullptr && index >= 0 && index <= INT16_MAX)
        Database->Outputdataforstructure_qk(0, m, 0, static_cast<int16_t>(index), items, report, vector);
}

void Logp_methodsfalse() { Clear_flags(1, 4); }
void Mr_methodsfalse() { Clear_flags(5, 6); }
void Henry_methodsfalse() { Clear_flags(7, 8); }
void Thermo_methodsfalse() { Clear_flags(9, 18); }

void init()
{
    Wm01::init();
    Common::init();
    Db0::init();
}

}  // namespace Dunprop4
