#pragma once
// The two naming engines as the editor reaches them: structure to name started once per run, and
// name to structure with its lexicon, both kept until the process ends. Only forward
// declarations here: the core's headers and the model's cannot meet in one file.

#include <string>

class AtomBondTable;
class vrMolecule;

// ---- structure to name ----

// Starts the engine on the first call (query limit 100 ms, 1000 ms per name) with the element
// table of query atoms current; every later call answers what the first found.
bool StructToNameEngineReady();
// The engine's marked-up name of the molecule (a failure text begins with "%"), asked with the
// element table of query atoms current.
std::string StructToNameEngineGetName(const vrMolecule& molecule);

// The element table with the query pseudo-elements L, X and Q is current while one lives; the
// table that was current comes back when it ends, so scopes nest.
class StPTable {
public:
    StPTable();
    ~StPTable();
    StPTable(const StPTable&) = delete;
    StPTable& operator=(const StPTable&) = delete;

private:
    void* m_previous;
};

// ---- name to structure ----

// Whether the engine with its lexicon exists now.
bool NameToStructEngineLoaded();
// Makes the engine and loads the lexicon at the path, unless it exists already; a failed load
// leaves no engine, so the next use tries again, and says why in *why when given. Whether the
// engine exists afterwards.
bool NameToStructEngineLoad(const std::string& lexiconPath, std::string* why = nullptr);

// One name read by the engine, corrected when only the typo search understood it.
struct NameConversion {
    bool structure = false;  // a structure came back (written into the table)
    std::string cleanedName;
    std::string message;
    bool ambiguous = false;
};
// Reads the name and, when the engine gives a structure, writes it into the table with its
// coordinates times scale (the engine lays names out at bond length 1.4). A structure that
// carries molecule properties is refused ("failure").
NameConversion ConvertNameToTable(const std::string& name, double scale, AtomBondTable& table);

// Drop the engines' start-up state, so that a test starts afresh.
void ResetStructToNameForTesting();
void ResetNameToStructForTesting();
