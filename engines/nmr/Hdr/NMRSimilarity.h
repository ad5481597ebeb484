#pragma once
// Similarity corrections: each heavy atom is described by a vector of its surroundings, sphere by
// sphere up to five bonds, and measured data of atoms with the same vector correct its estimate.

#include <memory>
#include <string>
#include <vector>

class ExchangeType;
class NMRMolType;
struct IncLineType;

class SimVector {
public:
    static constexpr const char* levelSym = "/,;:'.....";

    struct Node {
        Node(std::string nodeCode, int nodeDepth, int nodeLevel);
        ~Node();
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;

        void createAllNeighbors(NMRMolType* molecule, ExchangeType* exchange, int atom, int from, int before);
        Node* createNeighbor(const std::string& childCode);
        void sort(int level);
        void sortNeighbors();
        int compareTo(const Node& other) const;
        int CompareNeighbors(const Node& other, int level) const;
        void sumAllSubCodes(std::string& out) const;
        void sumSubCodes(int level, std::string& out) const;
        void makeSubCode(std::string& out) const;

        std::string code;
        int depth;
        int level;
        std::vector<std::unique_ptr<Node>> neighbors;
    };

    explicit SimVector(int spheres = 5);

    void setStartCode(const std::string& code);
    void sortAll();
    void createVector(std::string& out);
    static void cleanVector(std::string& vector);

    std::unique_ptr<Node> root;
    int depth;
};

void SimilarityVectors(NMRMolType* molecule, ExchangeType* exchange);
void SimilarityCorrections(NMRMolType* molecule, ExchangeType* exchange);
int GetCorrectionTerms(const std::string& vector, bool strict, double& correction, double& correction2);
void AddSimilarityCorr(NMRMolType* molecule, int atom, int value, int which);
void CreateReverseSimVector(std::string& vector);
bool DiastereotopicSimVector(const std::string& vector);
int FindExchangeHIndex(ExchangeType* exchange, int index);
int FindExchangeAtomIndex(ExchangeType* exchange, int atom);
void FindSymbol(ExchangeType* exchange, int atom, std::string& out);
bool InSubstructure(int x, int record, int y);
bool InSameSubstructures(NMRMolType* molecule, int x, int y);

// Protocol entries and the similarity adder of the increment method.
struct XNameType;
XNameType& NewXName(int assignment, const IncLineType* line, int count);
void SimilarityAdd(NMRMolType* molecule, int atom, const IncLineType* line, int which);
