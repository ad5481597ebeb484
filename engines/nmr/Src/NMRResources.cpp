#include "NMRResources.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "NMREngine.h"

// ---- RC4 --------------------------------------------------------------------------------------

void prepare_key(const unsigned char* keyData, int keyLength, rc4_key* key)
{
    for (int i = 0; i < 256; ++i)
        key->state[i] = static_cast<unsigned char>(i);
    key->x = 0;
    key->y = 0;
    if (keyLength <= 0)
        return;
    unsigned char j = 0;
    for (int i = 0; i < 256; ++i) {
        j = static_cast<unsigned char>(j + key->state[i] + keyData[i % keyLength]);
        std::swap(key->state[i], key->state[j]);
    }
}

void rc4(char* buffer, int length, rc4_key* key)
{
    unsigned char x = key->x, y = key->y;
    unsigned char* state = key->state;
    for (int i = 0; i < length; ++i) {
        x = static_cast<unsigned char>(x + 1);
        y = static_cast<unsigned char>(y + state[x]);
        std::swap(state[x], state[y]);
        const unsigned char k = state[static_cast<unsigned char>(state[x] + state[y])];
        buffer[i] = static_cast<char>(static_cast<unsigned char>(buffer[i]) ^ k);
    }
    key->x = x;
    key->y = y;
}

namespace {

const char* const kEncipheredFiles[] = {"incremkey.h1",  "substrkey.h1",  "incremkey.c13",
                                        "substrkey.c13", "couplkey.h1",   "incremkey0.h1",
                                        "substrkey0.h1", "incremkey1.h1", "substrkey1.h1"};

bool IsEnciphered(const std::string& name)
{
    return name.rfind("similkey", 0) == 0 ||
        std::find_if(std::begin(kEncipheredFiles), std::end(kEncipheredFiles),
                     [&](const char* listed) { return name == listed; }) != std::end(kEncipheredFiles);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string Trim(const std::string& text)
{
    size_t first = 0, last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
        --last;
    return text.substr(first, last - first);
}

}  // namespace

void translateRC4(char* buffer, int length, const char* fileName)
{
    if (length <= 0 || !buffer || !fileName || !IsEnciphered(fileName))
        return;
    std::string keyText = Spinquill::CipherKeys::Get().KeyText(fileName);
    if (keyText.empty())
        return;
    if (keyText.size() % 2)
        keyText += "0";
    std::vector<unsigned char> key;
    for (size_t i = 0; i + 1 < keyText.size(); i += 2) {
        // A pair is read the way a hexadecimal scan reads it: a leading non-digit gives 0,
        // a trailing one ends the number.
        const int high = HexValue(keyText[i]);
        const int low = HexValue(keyText[i + 1]);
        key.push_back(static_cast<unsigned char>(high < 0 ? 0 : low < 0 ? high : high * 16 + low));
    }
    rc4_key state;
    prepare_key(key.data(), static_cast<int>(key.size()), &state);
    rc4(buffer, length, &state);
}

namespace Spinquill {

// ---- Key settings -----------------------------------------------------------------------------

CipherKeys& CipherKeys::Get()
{
    static CipherKeys* keys = [] {
        auto* made = new CipherKeys;
        if (const char* path = std::getenv("TOLVARINE_NMR_KEYS"); path && *path)
            made->LoadFile(path);
        return made;
    }();
    return *keys;
}

bool CipherKeys::LoadFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return false;
    texts.clear();
    std::string line;
    while (std::getline(in, line)) {
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        const size_t equals = trimmed.find('=');
        if (equals == std::string::npos)
            continue;
        texts[Trim(trimmed.substr(0, equals))] = Trim(trimmed.substr(equals + 1));
    }
    return true;
}

std::string CipherKeys::KeyText(const std::string& fileName) const
{
    std::string part = fileName;
    if (fileName.rfind("similkey", 0) == 0) {
        // The similarity files share one key per level and kind of nucleus.
        const char level = fileName.size() > 8 ? fileName[8] : '?';
        const size_t point = fileName.find('.', 8);
        const bool proton = point != std::string::npos && fileName.substr(point + 1) == "h1";
        part = std::string("similkey") + level + (proton ? ".h1" : ".c13");
    }
    auto own = texts.find(part);
    auto fixed = texts.find("fixed");
    if (own == texts.end() || fixed == texts.end())
        return {};
    return own->second + fixed->second;
}

// ---- Resource manager -------------------------------------------------------------------------

ResourceManager& ResourceManager::GetInstance()
{
    // Lives until the process ends.
    static ResourceManager* instance = new ResourceManager;
    return *instance;
}

bool ResourceManager::LoadResources(const std::string& systemFolder, const std::string& userFolder)
{
    loaded = LoadData(systemFolder, userFolder);
    return loaded;
}

bool ResourceManager::LoadData(const std::string& systemFolder, const std::string& userFolder)
{
    try {
        dataFolder = systemFolder;
        subList = nullptr;
        firstAcyclicSub = nullptr;
        LoadStuff(systemFolder, 7);
        LoadStuff(systemFolder, 1);
        Load_SimData(systemFolder, 7, &simSystem13C, true);
        Load_SimData(userFolder, 7, &simUser13C, false);
        Load_SimData(systemFolder, 1, &simSystem1H, true);
        Load_SimData(userFolder, 1, &simUser1H, false);
        return true;
    } catch (...) {
        return false;  // data missing or unreadable: the engine reports itself unavailable
    }
}

void ResourceManager::ReleaseResources()
{
    if (!loaded)
        return;
    loaded = false;
    ReleaseData();
}

void ResourceManager::ReleaseData()
{
    for (int set = 0; set < 2; ++set) {
        DeleteSub(subList1H[set]);
        subList1H[set] = nullptr;
        firstAcyclic1H[set] = nullptr;
    }
    DeleteSub(subList13C);
    subList13C = nullptr;
    firstAcyclic13C = nullptr;
    subList = nullptr;
    firstAcyclicSub = nullptr;
    couplingText.clear();
    couplingLength = -1;
    for (SimilarityData** data : {&simSystem13C, &simUser13C, &simSystem1H, &simUser1H}) {
        delete *data;
        *data = nullptr;
    }
}

std::vector<std::string> ResourceManager::SGetSolventTypes() { return {"CDCl3", "DMSO"}; }

bool ResourceManager::SetSolvent(const std::string& name)
{
    std::string lower = name;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Rule {
        const char* text;
        bool exact;
        int set;
    };
    static const Rule rules[] = {{"cdcl3", true, 0}, {"dmso", true, 1},   {"ccl4", true, 0}, {"d2o", true, 1},
                                 {"dmso", false, 1}, {"cdcl3", false, 0}, {"ccl4", false, 0}};
    for (const Rule& rule : rules) {
        if (rule.exact ? lower == rule.text : lower.find(rule.text) != std::string::npos) {
            solventSet = rule.set;
            return true;
        }
    }
    solventSet = 1;
    return false;
}

void ResourceManager::LoadStuff(const std::string& folder, int nucleusCode)
{
    SubstructureType** head = nucleusCode == 1 ? &subList1H[solventSet] : &subList13C;
    SubstructureType** acyclic = nucleusCode == 1 ? &firstAcyclic1H[solventSet] : &firstAcyclic13C;
    subList = *head;
    firstAcyclicSub = *acyclic;
    // A list whose records all hold rings has no first acyclic record; it is still loaded, so
    // only a missing list is read again.
    if (!*head) {
        try {
            Load_Substructures(folder, nucleusCode);
            Load_IncFile(folder, nucleusCode);
        } catch (...) {
            DeleteSub(subList);
            subList = nullptr;
            firstAcyclicSub = nullptr;
            throw;
        }
        *head = subList;
        *acyclic = firstAcyclicSub;
    }
    if (nucleusCode == 1 && couplingLength == -1)
        Load_CouplingData(folder, nucleusCode);
}

bool ReadWholeFile(const std::string& path, std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    if (size <= 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return false;
    }
    text.assign(static_cast<size_t>(size), '\0');
    const size_t read = std::fread(text.data(), 1, text.size(), file);
    std::fclose(file);
    text.resize(read);
    return read > 0;
}

void ResourceManager::Load_CouplingData(const std::string& folder, int nucleusCode)
{
    couplingLength = 0;
    if (nucleusCode == 7)
        return;
    std::string text;
    if (!ReadWholeFile(folder + "couplkey.h1", text))
        throw -53;
    couplingLength = static_cast<int>(text.size());
    translateRC4(text.data(), couplingLength, "couplkey.h1");
    couplingText = std::move(text);
}

void ResourceManager::Load_SimData(const std::string& folder, int nucleusCode, SimilarityData** target, bool system)
{
    delete *target;
    *target = new SimilarityData(nucleusCode);
    const std::string ext = nucleusCode == 7 ? ".c13" : ".h1";
    for (int level = 1; level <= SimilarityData::MAX_LEVEL; ++level) {
        const std::string name =
            (system ? std::string("simil") + "key" : std::string("Usimil") + "vec") + std::to_string(level) + ext;
        std::cout << (system ? "RC4_ON, trying to load " : "RC4_OFF, trying to load ") << name << std::endl;
        try {
            SimilarityData::LevelData data;
            long length = 0;
            Load_SimFile(folder + name, data.data, length, system);
            data.level = level;
            data.length = static_cast<int>(length);
            if (system)
                translateRC4(data.data.data(), data.length, name.c_str());
            (*target)->levels.push_back(std::move(data));
        } catch (int) {
            std::cerr << "Loading of Simdata level=" << level << " failed" << std::endl;
        }
    }
}

void ResourceManager::Load_SimFile(const std::string& path, std::string& text, long& length, bool)
{
    if (!ReadWholeFile(path, text))
        throw -52;
    length = static_cast<long>(text.size());
}

ProtonType* ResourceManager::NewProton(ProtonType* previous, bool copy)
{
    protonPool.push_back(std::make_unique<ProtonType>(previous, copy));
    return protonPool.back().get();
}

void TempResourceManager::DeletePointers()
{
    ResourceManager& resources = ResourceManager::GetInstance();
    resources.protonList = nullptr;
    resources.protonPool.clear();
    resources.xNameList.clear();
    resources.gSubList.clear();
    resources.subMatchCapacity = 0;
}

}  // namespace Spinquill

// ---- Proton records ---------------------------------------------------------------------------

ProtonType::ProtonType(ProtonType* previous, bool copy)
{
    if (!previous) {
        Spinquill::ResourceManager::GetInstance().protonList = this;
        return;
    }
    nextProton = previous->nextProton;
    previous->nextProton = this;
    atom = previous->atom;
    if (copy) {
        label = previous->label;
        estimate = previous->estimate;
        missingAlpha = previous->missingAlpha;
        missingBeta = previous->missingBeta;
        std::copy(std::begin(previous->increments), std::end(previous->increments), std::begin(increments));
    }
}
