#pragma once
// The engine's data: files in one data folder (most of them RC4-enciphered), the tables read
// from them for the life of the process, and the per-prediction scratch lists.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "NMRKeyFiles.h"
#include "NMRProton.h"

class SimilarityData {
public:
    static constexpr int MAX_LEVEL = 5;
    struct LevelData {
        int level = 0;
        std::string data;  // exactly as read (deciphered for system files)
        int length = 0;
    };

    explicit SimilarityData(int nucleusCode)
        : nucleus(nucleusCode)
    {
    }

    int FindLevel(int level) const;
    int GetLength(int level) const;
    const std::string* GetData(int level) const;
    // The line of the vector cut back to the level's spheres, or null; a table with two solvent
    // columns must be versioned when versionedOnly is set.
    const char* FindSimVector(const std::string& vector, int level, bool versionedOnly) const;
    // The deepest level whose line has data for the current solvent (or, unless strict, for the
    // other one); -1 with the outputs untouched when there is none.
    int GetSimCorrectionTerms(const std::string& vector, bool strict, bool twoColumns, double& correction,
                              double& correction2, int& cases) const;

    int nucleus;
    std::vector<LevelData> levels;
};

struct rc4_key {
    unsigned char state[256];
    unsigned char x = 0;
    unsigned char y = 0;
};

void prepare_key(const unsigned char* keyData, int keyLength, rc4_key* key);
void rc4(char* buffer, int length, rc4_key* key);
void translateRC4(char* buffer, int length, const char* fileName);

namespace Spinquill {

// Reads a whole file into text; false when it does not open, has no size or gives nothing.
bool ReadWholeFile(const std::string& path, std::string& text);

// The key texts of the enciphered data files are settings, not part of the program: a file
// named by the environment variable TOLVARINE_NMR_KEYS holds lines "name = text" with the
// ninety-character common part under "fixed" and the ten-character part of each file under
// its file name ("similkey<level>.h1" and "similkey<level>.c13" for the similarity files).
// A file without a key is read as it stands.
class CipherKeys {
public:
    static CipherKeys& Get();
    // Replaces the keys with those of a settings file; false when it cannot be read.
    bool LoadFile(const std::string& path);
    void Set(const std::string& name, const std::string& text) { texts[name] = text; }
    void Clear() { texts.clear(); }
    // The key text of a data file, empty when there is none.
    std::string KeyText(const std::string& fileName) const;

private:
    std::map<std::string, std::string> texts;
};

class ResourceManager {
public:
    static ResourceManager& GetInstance();

    bool LoadResources(const std::string& systemFolder, const std::string& userFolder);
    bool LoadData(const std::string& systemFolder, const std::string& userFolder);
    void ReleaseResources();
    void ReleaseData();
    static std::vector<std::string> SGetSolventTypes();
    bool SetSolvent(const std::string& name);
    void LoadStuff(const std::string& folder, int nucleusCode);
    void Load_SimData(const std::string& folder, int nucleusCode, SimilarityData** target, bool system);
    void Load_SimFile(const std::string& path, std::string& text, long& length, bool system);
    void Load_CouplingData(const std::string& folder, int nucleusCode);

    // Key files.
    void Load_Substructures(const std::string& folder, int nucleusCode);
    void Load_IncFile(const std::string& folder, int nucleusCode);
    static int GetVersion(Refdata& ref);
    SubstructureType* NewSubEntry(SubstructureType* previous);
    int ReadSubName(std::string& name, Refdata* ref, int* marked);
    int GetSub(SubstructureType* sub, Refdata* ref);
    int ReadCorrs(SubstructureType* sub, Refdata* ref, int count);
    int ReadAtoms(SubstructureType* sub, Refdata* ref);
    int ReadBonds(SubstructureType* sub, Refdata* ref);
    void Read_IncTables(Refdata* ref);
    IncTableType* NewIncTableEntry(IncTableType* table, int lines, int columns);
    void ReadXname(std::string& name, Refdata* ref);
    void ReadIncrements(IncLineType* line, int columns, Refdata* ref);
    static void DeleteSub(SubstructureType* head);

    // Substructure atom classes and rings.
    void ClassifySubAtom(SubstructureType* sub, int atomIndex);
    void ClassifySubRings(SubstructureType* sub);
    int FindSubRings(SubstructureType* sub, RingType** first);
    bool NewSubRing(int size, int start, std::vector<int>& path, RingType* first);
    void RingFlagsForSubAtoms(SubstructureType* sub, RingType* first);
    void IsRingAnAromat(SubstructureType* sub, RingType* ring);

    // A new proton record (see ProtonType), owned by the pool until the prediction ends.
    ProtonType* NewProton(ProtonType* previous, bool copy);

    bool loaded = false;
    int currentSettings = 0;  // nucleus code of the estimation in progress
    std::string dataFolder;
    bool useSystemData = true;
    bool useUserData = false;
    double frequency = 0.0;
    // The four similarity data sets, owned.
    SimilarityData* simSystem13C = nullptr;
    SimilarityData* simUser13C = nullptr;
    SimilarityData* simSystem1H = nullptr;
    SimilarityData* simUser1H = nullptr;
    std::string couplingText;
    int couplingLength = -1;
    SubstructureType* subList = nullptr;
    SubstructureType* firstAcyclicSub = nullptr;
    SubstructureType* subList1H[2] = {nullptr, nullptr};
    SubstructureType* firstAcyclic1H[2] = {nullptr, nullptr};
    SubstructureType* subList13C = nullptr;
    SubstructureType* firstAcyclic13C = nullptr;
    ProtonType* protonList = nullptr;
    std::vector<std::unique_ptr<ProtonType>> protonPool;
    std::vector<SubListType> gSubList;
    int subMatchCapacity = 0;
    std::vector<XNameType> xNameList;
    int solventSet = 0;

private:
    ResourceManager() = default;
};

class TempResourceManager {
public:
    static void DeletePointers();
};

}  // namespace Spinquill
