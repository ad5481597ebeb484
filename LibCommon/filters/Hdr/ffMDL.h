// The in-memory model of an MDL connection table, shared by the MDL readers (V2000, V3000,
// molfiles with R-groups and templates, RXN files, SD records) and the MDL writers: one plain
// record type per thing an MDL file can say, the molfile and reaction-file containers, the
// S-group type tables, the containment order of S-groups and the label helpers of the writers.
// Records are value types copied by value; optional members are std::optional (absent = null).
// The records refer to each other only by number (atoms, bonds, S-groups, 3D features).
#pragma once

#include <cstddef>
#include <istream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ZVXDocument.h"
#include "ZVXTextEOL.h"
#include "ffUtils.h"

class ZVXBond;
class ZVXBracketedGroup;
class ZVXChemicalProperty;
class ZVXFragment;
class ZVXNode;
class ZVXObject;
class ZVXPage;
class ZVXText;
class MoleculeGenerator;

enum MDLConnTabVersion : int { kMDLVersionNone = 0, kMDLVersionV2000 = 1, kMDLVersionV3000 = 2 };

// S-group type codes (the texts of theSGroupTypeMap).
enum MDLSGroupType : int {
    kSGroupSuperatom = 0,  // "SUP"
    kSGroupMultiple = 1,  // "MUL"
    kSGroupRepeatUnit = 2,  // "SRU"
    kSGroupMonomer = 3,  // "MON"
    kSGroupMer = 4,  // "MER"
    kSGroupCopolymer = 5,  // "COP"
    kSGroupCrosslink = 6,  // "CRO"
    kSGroupModification = 7,  // "MOD"
    kSGroupGraft = 8,  // "GRA"
    kSGroupComponent = 9,  // "COM"
    kSGroupMixture = 10,  // "MIX"
    kSGroupFormulation = 11,  // "FOR"
    kSGroupData = 12,  // "DAT"
    kSGroupAnyPolymer = 13,  // "ANY"
    kSGroupGeneric = 14  // "GEN"
};

// Polymer subtype codes (the texts of theSGroupSubtypeMap).
enum MDLPolymerSubtype : int {
    kPolymerNoSubtype = 0,  // "COP"
    kPolymerAlternating = 1,  // "ALT"
    kPolymerRandom = 2,  // "RAN"
    kPolymerBlock = 3  // "BLO"
};

// ------------------------------------------------------------------------ type tables

struct TypeMapInitializer {
    const char* text;  // null ends the table
    int code;
};

// Compares the first N characters of the left text with the whole right text, so that only a
// text of exactly N characters equal to a key is found.
template <std::size_t N>
struct StringComparer {
    bool operator()(const std::string& left, const std::string& right) const { return left.compare(0, N, right) < 0; }
};

// A table from type text to code. Looking up a text that is not a key throws
// std::runtime_error "unexpected code".
template <class Enum, std::size_t N>
class TypeMap {
public:
    explicit TypeMap(const TypeMapInitializer* rows)
    {
        for (; rows->text != nullptr; ++rows)
            mCodes.emplace(rows->text, rows->code);
    }

    Enum operator[](const std::string& text) const
    {
        const auto found = mCodes.find(text);
        if (found == mCodes.end() || text.size() != N)
            throw std::runtime_error("unexpected code");
        return static_cast<Enum>(found->second);
    }

    // The text of a code, or null when no row has it.
    const char* TextOf(int code) const
    {
        for (const auto& [text, value] : mCodes)
            if (value == code)
                return text.c_str();
        return nullptr;
    }

private:
    std::map<std::string, int, StringComparer<N>> mCodes;
};

extern const TypeMapInitializer sgroupTypeMapInitializer[];
extern const TypeMapInitializer sgroupSubtypeMapInitializer[];
extern const TypeMap<MDLSGroupType, 3> theSGroupTypeMap;
extern const TypeMap<MDLPolymerSubtype, 3> theSGroupSubtypeMap;

// ---------------------------------------------------------------------------- records

class MDLConnTab;

// One entry of the attachment order of an R# atom or a template atom.
struct MDLConnTabAtomAttach {
    int neighbour = 0;  // atom number of the attached neighbour
    int order = -1;  // the attachment id when it is a non-zero number, else -1
    std::string id;  // the attachment id when it is not a number, else empty
};

// Every member of an atom except its bond list; Init restores these values.
struct MDLConnTabAtomData {
    int number = 0;
    double x = 0, y = 0, z = 0;  // as in the file (angstrom)
    std::string symbol;  // as read: element, "R#", "A", "Q", "*", "L", or a V3000 list text
    int mass = 0;  // isotope mass number; 0 natural abundance
    int charge = 0;  // -15..15
    int radical = 0;  // 0 none, 1 singlet, 2 doublet, 3 triplet
    int stereoParity = 0;  // 0 none, 1 odd, 2 even, 3 either
    int hydrogenCount = 0;  // query: 0 not specified, -1 exactly zero, n at least n
    int valence = 0;  // 0 default, 1..14 explicit, 15 zero valence
    int ringBondCount = 0;  // query: 0 off, -1 none, -2 as drawn, 2, 3, 4 (or more)
    int substitutionCount = 0;  // query: 0 off, -1 none, -2 as drawn, n
    bool unsaturated = false;
    bool stereoCareBox = false;
    bool noImplicitH = false;  // V2000 H0 designator
    int componentType = 0;  // 1 reactant, 2 product, 3 agent, 0 none
    int componentNumber = 0;
    int mapNumber = 0;
    int inversionRetention = 0;  // 0 none, 1 inverted, 2 retained
    bool exactChange = false;
    bool atomListNot = false;
    std::optional<std::vector<int>> atomList;  // atomic numbers
    std::optional<std::string> alias;  // label in alias notation
    std::optional<std::string> value;  // atom value text
    int linkMax = 1;
    int linkOuter1 = 0, linkOuter2 = 0;
    int attachmentPoint = 0;  // 0 none, 1 first, 2 second, 3 both
    std::optional<std::vector<MDLConnTabAtomAttach>> attachmentOrder;
    int rgroup = 0;
    std::optional<std::string> atomClass;
    int sequenceId = 0;
    std::optional<std::vector<int>> chargeFlex;
    bool chargeWild = false;
    int nonGeometricStereo = -1;
    int hCountLow = -1, hCountHigh = -1;
    int subCountLow = -1, subCountHigh = -1;
    int linLow = -1, linHigh = -1;
    std::optional<std::vector<int>> varAttach;
    std::optional<std::vector<int>> atomDeloc;
    // Writer only, never written: the hydrogens the drawing states on the atom, -1 when they are
    // left to its valence. They decide the Kekule structure and whether the valence is written.
    int drawnHydrogens = -1;
};

// One atom. Copying copies every member but the bond list: a copied atom starts with an empty
// bondNumbers and an assigned one keeps its own (the table's assignment restores them). Moves
// take the bond list along, so that a growing atom list keeps it.
class MDLConnTabAtom : public MDLConnTabAtomData {
public:
    MDLConnTabAtom() = default;
    MDLConnTabAtom(const MDLConnTabAtom& other)
        : MDLConnTabAtomData(other)
    {
    }
    MDLConnTabAtom(MDLConnTabAtom&&) noexcept = default;
    MDLConnTabAtom& operator=(const MDLConnTabAtom& other)
    {
        MDLConnTabAtomData::operator=(other);
        return *this;
    }
    MDLConnTabAtom& operator=(MDLConnTabAtom&&) noexcept = default;

    // Reads the next line as the V2000 atom line of atom number; warnings go to table.
    MDLConnTabAtom(istreamTracker& in, int number, MDLConnTab& table);

    // Resets every member but bondNumbers.
    void Init() { static_cast<MDLConnTabAtomData&>(*this) = MDLConnTabAtomData(); }
    void SetAlias(const std::string& text) { alias = text; }

    std::vector<int> bondNumbers;  // bonds touching the atom, in the order they were read
};

// One bond.
struct MDLConnTabBond {
    int number = 0;
    int atom1 = 0, atom2 = 0;
    int type = 0;  // 1 single, 2 double, 3 triple, 4 aromatic, 5 single or double,
                   // 6 single or aromatic, 7 double or aromatic, 8 any
    int stereo = 0;  // single: 0 none, 1 up, 4 either, 6 down; double: 0, 3 either
    int topology = 0;  // 0 either, 1 ring, 2 chain
    int reactingCenter = 0;  // -1..15
    bool stereoCareBox = false;
    std::optional<std::vector<int>> flexOrders;
    int genericStereo = -1;
    int nonGeometricStereo = -1;

    MDLConnTabBond() = default;
    // Reads the next line as the V2000 bond line of bond number and adds the bond to its atoms'
    // bond lists.
    MDLConnTabBond(istreamTracker& in, int number, MDLConnTab& table);

    void Init() { *this = MDLConnTabBond(); }

    // The value checks: a value that is not accepted is replaced and reported through the
    // table's ShowWarning. Called in this order, so the stereo check sees the corrected type.
    void CheckBondType(istreamTracker& in, MDLConnTab& table);
    void CheckBondStereo(istreamTracker& in, MDLConnTab& table);
    void CheckBondTopology(istreamTracker& in, MDLConnTab& table);
    void CheckBondRxnCenter(istreamTracker& in, MDLConnTab& table);
};

// A superatom attachment point.
struct MDLSuperatomAttachmentPoint {
    int atom = 0;  // attachment atom inside the superatom
    int leavingAtom = 0;  // 0 none
    std::string id;  // such as "Al", "Br"
};

// A crossing-bond vector of an S-group.
struct MDLExternalConnection {
    int bond = 0;
    double x = 0, y = 0, z = 0;  // from the bond's inner atom

    // Sets the bond and the vector from the inner atom (the first atom when it is listed in
    // atoms, else the second) to the outer one.
    void SetBond(int bondNumber, const MDLConnTab& table, const std::vector<int>& atoms);
};

// One S-group.
struct MDLConnTabSGroup {
    // type text is looked up in theSGroupTypeMap ("unexpected code" when absent).
    MDLConnTabSGroup(int number, const std::string& typeText);

    bool ContainsAtom(int atom) const;
    // "GEN" for 14 and for any code outside 0..13.
    std::string GetTypeAsText() const;

    int number;
    MDLSGroupType type;
    MDLPolymerSubtype subtype = kPolymerNoSubtype;
    int externalIndex = 0;
    int connectivity = 1;  // 0 head-to-head, 1 head-to-tail, 2 either
    bool expanded = false;
    std::vector<int> atoms;
    std::vector<int> bonds;
    std::vector<int> parentAtoms;
    std::string subscript;
    int crossBondCorrespondence[4] = {0, 0, 0, 0};
    std::vector<double> bracketCoords;  // per bracket x1, y1, x2, y2
    std::vector<MDLExternalConnection> externalConnections;
    std::string fieldName;
    char fieldType = ' ';
    std::string fieldUnits;
    std::string queryType;
    std::string queryOp;
    double displayX = 0, displayY = 0;
    bool detached = false;
    bool relative = false;
    bool showUnits = false;
    int displayChars = 0;  // 0 all
    char tagChar = ' ';
    char displayPosition = '\0';
    std::vector<std::string> fieldData;
    int parent = 0;
    int componentNumber = 0;
    int bracketStyle = 0;  // 0 square, 1 parentheses
    std::string sgroupClass;
    std::vector<MDLSuperatomAttachmentPoint> attachmentPoints;
};

// Finds the S-group of a number.
struct GroupNumberIs {
    int number;
    bool operator()(const MDLConnTabSGroup& group) const { return group.number == number; }
};

struct MDLConnTabSText {
    double x = 0, y = 0;
    std::string text;

    MDLConnTabSText() = default;
    // Reads the two lines of one V2000 S-text entry; number and table are not used.
    MDLConnTabSText(istreamTracker& in, int number, MDLConnTab& table);
};

struct MDLConnTabGroupAbbrev {
    int atom = 0;
    int attachAtom = 0;
    std::string text;
};

struct MDLConnTabRGroupLogic {
    int rgroup = 0;
    int thenRgroup = 0;  // 0 none
    bool restH = false;
    std::string occurrence;
};

// Working maps of a table built from an exchange tree: exchange object id to a number, and
// external bond id to the inner atoms that bonds of contracted labels attach to it.
using MDLIdNumbers = std::map<long, int>;
using MDLIdAtomSets = std::map<long, std::set<int>>;
using MDLPropertyList = std::vector<const ZVXChemicalProperty*>;

struct MDLConnTabRGroup {
    MDLConnTabRGroup() = default;
    // The members of an alternative group (a named group or an alternative-group node), one
    // table per fragment (ffWriteMDLMolfileRGroups.cpp); anonymous R-groups met in them go to
    // rgroups.
    MDLConnTabRGroup(const ZVXObject* group, MDLIdNumbers& altGroupNumbers, std::vector<MDLConnTabRGroup>* rgroups,
                     bool hideAtomNumbers);

    int number = 0;
    std::vector<MDLConnTab> members;  // alternative member structures in file order

    void SetVersion(MDLConnTabVersion version);
    // The member tables as text, in member order: V3000 members as CTAB blocks, the others as
    // "$CTAB" blocks of V2000 text with the flags; empty without members.
    std::string str(int flags, EOLIndex lineEnding = kEOL_LF) const;
};

struct MDLConnTab3DFeature {
    int type = 0;
    int color = 0;
    std::string name;
    std::string text;
    std::vector<int> basis;  // atom numbers; feature k is atomCount + k
    double value1 = 0, value2 = 0;
    bool unconnectedOk = false;
};

struct MDLConnTabCollection {
    std::string name;  // "MDLV30/STEABS", "MDLV30/STERACn", "MDLV30/STERELn", ...
    std::set<int> atoms, bonds, sgroups, objects3D;
    std::set<std::string> members, rgroups;

    // Reads whitespace-separated tokens; the first (a count) is dropped, the others are
    // inserted up to the end of the text or, for integers, the first token that is no number.
    template <class T>
    static void ReadOneSet(const std::string& text, std::set<T>& set);
};

// A writer's pending bond.
struct sgBondCleanup {
    ZVXBond* bond = nullptr;
    int sgroup = 0;
    int attachmentIndex = 0;
    ZVXNode* node = nullptr;
};

struct MDLConnTabTemplate;

// ----------------------------------------------------------------------- the table

// The records that one reading of a file may make unless its caller says otherwise: far more
// than real files hold.
constexpr long kMDLDefaultRecordBudget = 1000000;
// The default records a file may leave between the atoms or bonds it lists: a few in a sloppy
// file, none in a sound one.
constexpr long kMDLMaxSkippedRecords = 1000;

// The records left to one reading of a file. Every table read from the file draws on the same
// budget: atoms, bonds, S-groups, S-texts, 3D features, collections and the tables themselves.
// Records are placed by number, so a number may skip over records the file never lists; those
// default records count too, and no more than kMDLMaxSkippedRecords of them are made, since they
// cost memory that no line of the file pays for. So neither counts lines nor record numbers can
// make a small file cost unbounded memory or time, however many tables it holds.
class MDLRecordBudget {
public:
    explicit MDLRecordBudget(long limit = kMDLDefaultRecordBudget)
        : mLimit(limit)
    {
    }

    // Takes count records, of which skipped were skipped over rather than read; ffTextError with
    // the tracker's line when the budget or the allowance of skipped records runs out.
    // Inline: every atom and bond line spends one record.
    void Spend(std::size_t count, const istreamTracker& in, std::size_t skipped = 0)
    {
        if (count > static_cast<std::size_t>(mLimit > mUsed ? mLimit - mUsed : 0L) ||
            skipped >
                static_cast<std::size_t>(kMDLMaxSkippedRecords > mSkipped ? kMDLMaxSkippedRecords - mSkipped : 0L))
            Refuse(count, in, skipped);
        mUsed += static_cast<long>(count);
        mSkipped += static_cast<long>(skipped);
    }
    long Limit() const { return mLimit; }
    long Used() const { return mUsed; }
    long Skipped() const { return mSkipped; }

private:
    [[noreturn]] void Refuse(std::size_t count, const istreamTracker& in, std::size_t skipped) const;

    long mLimit;
    long mUsed = 0;
    long mSkipped = 0;
};

class MDLConnTab {
public:
    explicit MDLConnTab(bool cumuleneLabelling = true);
    MDLConnTab(const MDLConnTab& other);
    // Copies every member and gives each atom the bond list of the source's atom.
    MDLConnTab& operator=(const MDLConnTab& other);
    MDLConnTab(MDLConnTab&&) noexcept = default;
    MDLConnTab& operator=(MDLConnTab&&) noexcept = default;
    virtual ~MDLConnTab();

    virtual void SetVersion(MDLConnTabVersion newVersion) { version = newVersion; }
    // Hands the table's R-groups to the exchange-tree generator; a plain table has none.
    virtual void DoRgToZvx(MoleculeGenerator& generator) const;
    virtual bool LabelCumulenes() const { return cumuleneLabelling; }
    // The readers' warning sink; the model drops warnings.
    virtual void ShowWarning(const std::string& message, int lineNumber, const std::string& lineText) const;
    virtual const std::vector<MDLConnTabTemplate>* GetTemplates() const { return nullptr; }

    // Record of a number; any number out of range gives a shared default record in its Init
    // state, which callers must not change.
    const MDLConnTabAtom& Atom(int number) const;
    MDLConnTabAtom& Atom(int number);
    const MDLConnTabBond& Bond(int number) const;
    MDLConnTabBond& Bond(int number);
    // ffTextError "Atom number is out of range." / "Bond number is out of range.".
    void CheckAtomNum(int number, const istreamTracker& in) const;
    void CheckBondNum(int number, const istreamTracker& in) const;

    // The collection of the name, appended empty when there is none.
    MDLConnTabCollection& FindCollection(const std::string& name);
    bool HasCollection(const std::string& name) const;
    // ffTextError "Can't find specified SGroup" when no S-group has the number.
    MDLConnTabSGroup& FindSGroup(int number, istreamTracker& in);

    // Reading: a V2000 table from its counts line (handing a V3000 table to
    // ParseConnTabV3000), one atom list line, and a V3000 table from its BEGIN CTAB line, which
    // must be the tracker's current line. The records are taken from the file's budget, or from
    // a default budget of the table's own when none is given. V3000 atom and bond lists grow
    // from the records read (placed by number), never from the counts alone.
    void ParseConnTab(istreamTracker& in, MDLRecordBudget* budget = nullptr);
    void ParseAtomListBlock(istreamTracker& in);
    void ParseConnTabV3000(istreamTracker& in, MDLRecordBudget* budget = nullptr);

    // Building from an exchange tree (ffWriteMDLMolfile*.cpp). ReadFragment appends the atoms
    // and bonds of one fragment (or a page's own nodes and bonds); labelNode is the contracted
    // label that the fragment expands, null at the top level. Anonymous R-groups go to rgroups,
    // numbered after every named alternative group in altGroupNumbers.
    void ReadFragment(const ZVXObject* fragment, MDLIdNumbers& bondNumbers, MDLIdAtomSets& crossingAtoms,
                      MDLIdNumbers& altGroupNumbers, std::vector<MDLConnTabRGroup>* rgroups, const ZVXNode* labelNode,
                      bool hideAtomNumbers);
    void ReadBond(const ZVXBond* bond, MDLIdNumbers& bondNumbers, MDLIdAtomSets& crossingAtoms,
                  const ZVXNode* labelNode, MDLConnTabSGroup& group, int* attachment,
                  const std::set<const ZVXNode*>* expanded);
    int CleanupLeftoverBonds(MDLConnTabBond& bond, long externalId, MDLIdNumbers& bondNumbers,
                             MDLIdAtomSets& crossingAtoms);
    // Reads the bonds that waited for their outer end while the fragments were read.
    void ReconnectBondsBetweenSGroups(MDLIdNumbers& bondNumbers, MDLIdAtomSets& crossingAtoms);
    // "MDLV30/STERAC_FROMTAG" and "MDLV30/STEREL_FROMTAG" take the first free group number.
    void CleanRacRelCollectionNames();
    void SetAANum(int atom, int mapNumber);
    // Brackets as S-groups (multiple groups written out) and chemical properties as data
    // S-groups (ffWriteMDLMolfileBrackets.cpp). With componentCheck a bracket reaching beyond
    // this table's atoms makes no S-group.
    void ReadBrackets(const ZVXObject* object, MDLIdNumbers& bondNumbers, const MDLPropertyList& properties,
                      bool componentCheck);
    void ReadBracket(const ZVXObject* object, const ZVXBracketedGroup* group, MDLIdNumbers& bondNumbers,
                     MDLConnTabSGroup* parent, const MDLPropertyList& properties, std::vector<int>& atoms,
                     bool componentCheck);
    // The 3D query geometries and constraints among the object's children; ffTextError for a
    // basis that names neither an atom nor a 3D object of this table.
    void Read3DFeatures(const ZVXObject* object);
    void ReadDataSGroups(const ZVXObject* object, MDLIdNumbers& bondNumbers, const MDLPropertyList& properties);
    void ReadDataSGroup(MDLConnTabSGroup& group, const ZVXChemicalProperty* property, const ZVXText* text) const;
    // Oppositely charged atoms joined by a single bond become a neutral double bond.
    void CollapseZwitterions();
    // Aromatic bonds become the alternating single and double bonds of a Kekule structure,
    // since readers take bond type 4 for a query; a system that has none, or that carries query
    // atoms or bonds, keeps type 4 (ffWriteMDLMolfileKekule.cpp).
    void KekulizeAromaticBonds();
    // Atoms whose drawn hydrogens differ from what the format's default valences give them get
    // their valence written (15 for zero).
    void StateUnusualValences();

    // Text (ffWriteMDLMolfileText.cpp, ffWriteMDLMolfileV3000.cpp), each line ended by
    // lineEnding: the V2000 table from its counts line to "M  END" with the optional fields and
    // lines that the flag bits select (ffTextError beyond 999 atoms or bonds, or for a 3D
    // feature without the basis its type needs), and the V3000 CTAB block (the flags are unused).
    std::string ConnTabToString(int flags) const;
    std::string ConnTabV3000ToString(int flags) const;

    // Conversion to an exchange tree: a new document with one page holding the table.
    std::unique_ptr<ZVXDocument> MakeDocument() const;
    void GenerateZVXTree(ZVXObject* parent, ZVXPage* page, long& idCounter,
                         std::map<int, std::vector<long>>* atomMapIds, bool split,
                         std::map<int, ZVXFragment*>* componentFragments,
                         std::vector<std::pair<int, long>>* externalConnections) const;

    double bondLength;
    int atomListCount = 0;
    bool chiral = false;
    int stextCount = 0;  // V2000 S-texts; V3000 S-groups announced by COUNTS
    int componentCount = 0;
    int reactantCount = 0, productCount = 0, intermediateCount = 0;
    MDLConnTabVersion version = kMDLVersionV2000;
    bool sawEnd = false;
    std::vector<sgBondCleanup> bondCleanups;
    int atomCount = 0, bondCount = 0;
    std::vector<MDLConnTabAtom> atoms;  // atom i is atoms[i-1]
    std::vector<MDLConnTabBond> bonds;  // bond i is bonds[i-1]
    std::vector<MDLConnTabGroupAbbrev> groupAbbrevs;
    std::vector<MDLConnTabSText> stexts;
    std::vector<MDLConnTabRGroupLogic> rgroupLogic;
    std::vector<MDLConnTabSGroup> sgroups;
    std::vector<MDLConnTab3DFeature> features3D;
    std::vector<MDLConnTabCollection> collections;
    std::map<long, int> objectAtoms;  // writer: node id to atom number
    bool offsetToOrigin = true;
    bool cumuleneLabelling;
    EOLIndex lineEnding = kEOL_LF;  // of the text writers

private:
    void ParsePropertiesBlock(istreamTracker& in, MDLRecordBudget& budget);
    void Parse3DFeatures(istreamTracker& in, MDLRecordBudget& budget);
    void ParseGenericQueryLine(istreamTracker& in);
    void FinishTable();
};

// One V3000 template.
struct MDLConnTabTemplate {
    int number = 0;
    std::vector<std::string> names;  // e.g. "Ala", "A"
    std::string templateClass;  // e.g. "AA"
    std::map<std::string, int> leavingAtoms;  // attachment id to the atom of a one-atom LGRP group
    MDLConnTab table{true};
};

// A molfile: header lines, the root table, R-groups and templates. Its reading, copy,
// destructor (where the class's virtual table lives) and R-group hand-over are defined with the
// molfile reader.
class MDLMolFile : public MDLConnTab {
public:
    explicit MDLMolFile(bool cumuleneLabelling = true)
        : MDLConnTab(cumuleneLabelling)
    {
    }
    // Reads a molfile from the stream with the given line-end character, making at most
    // recordBudget records.
    MDLMolFile(std::istream& in, bool cumuleneLabelling, char eol, long recordBudget = kMDLDefaultRecordBudget);
    // The connection table of an exchange document (or any object whose children are pages);
    // the header's time is when, or now. ffTextError (line -1, no text) for what MDL files
    // cannot hold.
    explicit MDLMolFile(const ZVXObject* tree, const qkDateTimeRec* when = nullptr);
    MDLMolFile(const MDLMolFile& other);
    MDLMolFile(MDLMolFile&& other) noexcept;
    MDLMolFile& operator=(const MDLMolFile& other) = default;
    MDLMolFile& operator=(MDLMolFile&& other) noexcept;
    ~MDLMolFile() override;

    // Sets the version of every member table of every R-group, then its own.
    void SetVersion(MDLConnTabVersion newVersion) override
    {
        for (MDLConnTabRGroup& rgroup : rgroups)
            rgroup.SetVersion(newVersion);
        MDLConnTab::SetVersion(newVersion);
    }
    void DoRgToZvx(MoleculeGenerator& generator) const override;
    void ShowWarning(const std::string&, int, const std::string&) const override { }
    const std::vector<MDLConnTabTemplate>* GetTemplates() const override { return &templates; }

    // Reads one molfile from the tracker's next line; false when the stream ends within the
    // header. Records come from the budget given (a default one when none is).
    bool ParseMolFile(istreamTracker& in, MDLRecordBudget* budget = nullptr);

    // Sets is3D and turns the points read from tree into molfile units around the box centre.
    void Rescale(const ZVXObject* tree);
    // Also collapses the zwitterions of every R-group member table.
    void CollapseZwitterions();
    // The R-group of every named alternative group below page, at the position of its number.
    void ReadAltGroups(const ZVXObject* page, MDLIdNumbers& altGroupNumbers, bool hideAtomNumbers);

    // The molfile text in the table's version: V2000 (an R-group file when there are R-groups,
    // dated when, or now) or V3000 with its RGROUP blocks. The flags select the V2000 fields
    // and lines of the main table; R-group members are written with 0x5F. Lines end with the
    // molfile's lineEnding.
    std::string str(int flags) const;
    std::string str(int flags, const qkDateTimeRec& when) const;

    std::string name;
    std::string programLine;
    std::string comment;
    bool is3D = false;
    std::vector<MDLConnTabRGroup> rgroups;
    std::vector<MDLConnTabTemplate> templates;
};

// A reaction file.
class MDLRxnFile {
public:
    MDLRxnFile();
    // Reads an RXN file (V2000 or V3000); cumuleneLabelling goes to every component, and all
    // components together make at most recordBudget records.
    MDLRxnFile(std::istream& in, bool cumuleneLabelling, char eol, long recordBudget = kMDLDefaultRecordBudget);
    // The reaction of an exchange document (ffWriteMDLRxnFile.cpp): one table per reactant
    // (objects above and below the arrow among them) and product of the first step that names
    // any, with the atom maps of every step; the header's time is when, or now. The table
    // builders' errors pass out.
    explicit MDLRxnFile(const ZVXObject* tree, const qkDateTimeRec* when = nullptr);

    std::unique_ptr<ZVXDocument> MakeDocument() const;

    // The R-group of every named alternative group of valence 1 or 2 below page, at the
    // position of its number; every named group keeps a number.
    void ReadAltGroups(const ZVXObject* page, MDLIdNumbers& altGroupNumbers, bool hideAtomNumbers);
    // Sets the version of every R-group member and every component table.
    void SetVersion(MDLConnTabVersion version);
    // The RXN text in the version of the first component table (V2000 without one), lines
    // ended by lineEnding; rgroupBlocks asks for the V3000 RGROUP blocks. Components with
    // R-groups of their own are V2000 R-group files dated when, or now.
    std::string str(bool rgroupBlocks) const;
    std::string str(bool rgroupBlocks, const qkDateTimeRec& when) const;

    std::string name;
    std::string programLine;
    std::string comment;
    int reactantCount = 0;
    int productCount = 0;
    std::vector<MDLMolFile> reactants;
    std::vector<MDLMolFile> products;
    std::vector<MDLConnTabRGroup> rgroups;
    std::vector<MDLConnTabRGroupLogic> rgroupLogic;
    bool offsetToOrigin = true;
    double bondLength;
    EOLIndex lineEnding = kEOL_LF;  // of the text writer
};

// The atom records through RangeFinder and CumuleneLabeler: isotope is mass, label the alias.
template <>
struct ffAtomRecordFields<MDLConnTabAtom> {
    static double X(const MDLConnTabAtom& atom) { return atom.x; }
    static double Y(const MDLConnTabAtom& atom) { return atom.y; }
    static double Z(const MDLConnTabAtom& atom) { return atom.z; }
    static const std::string& Symbol(const MDLConnTabAtom& atom) { return atom.symbol; }
    static int Isotope(const MDLConnTabAtom& atom) { return atom.mass; }
    static int Charge(const MDLConnTabAtom& atom) { return atom.charge; }
    static int Radical(const MDLConnTabAtom& atom) { return atom.radical; }
    static std::string Label(const MDLConnTabAtom& atom) { return atom.alias ? *atom.alias : std::string(); }
    static void SetLabel(MDLConnTabAtom& atom, const std::string& label) { atom.SetAlias(label); }
};

// ------------------------------------------------------------------ free functions

// Contained S-groups before the groups that contain them; declared children before their
// parents; otherwise input order.
void SortSGroupsByContainmentHierarchy(const std::vector<MDLConnTabSGroup>& in, std::vector<MDLConnTabSGroup>& out);

// Gives node a new label text (id textId) made from alias notation; returns the caret position
// left for the caller to resolve, or -1. Readers pass -1 for font, face, size and color.
int CreateLabelFromAlias(ZVXNode* node, const std::string& alias, long textId, int font, int face, int size, int color);
// The node's label in alias notation; plainText gets it without codes.
std::string GetNodesTextWithSuperSubFormatting(const ZVXNode* node, std::string* plainText, bool caretAtStartWhenAuto);
// Whether a label may be written to an MDL file as a generic atom symbol.
bool IsAcceptableGeneric(const std::string& label, const ZVXNode* node);
// The second line of a molfile header ("  Zelvane MMDDYYHHmm2D" without a program name), at
// the current local time or at the time given.
std::string GetMDLCreationString(bool is3D, const char* program);
std::string GetMDLCreationString(bool is3D, const char* program, const qkDateTimeRec& when);

// Appends the set's members, read from a list of numbers and ranges or "empty", in ascending
// order; std::runtime_error "Bad format" for text the set reader refuses.
bool ReadCommaDelimitedList(const std::string& text, std::vector<int>& list);

// V3000 tokens: the next run of non-white characters from position (empty at the end), and the
// next key=value pair (false when there is none or its value is empty). Keys come upper case.
std::string ReadSpaceDelimString(const std::string& text, std::size_t& position);
bool ReadV3000KeyValue(const std::string& text, std::size_t& position, std::string& key, std::string& value);

// ------------------------------------------------------------------ template bodies

template <class T>
void MDLConnTabCollection::ReadOneSet(const std::string& text, std::set<T>& set)
{
    std::istringstream tokens(text);
    std::string count;
    if (!(tokens >> count))
        return;
    std::string token;
    while (tokens >> token) {
        if constexpr (std::is_integral_v<T>) {
            std::istringstream number(token);
            long long value = 0;
            if (!(number >> value) || value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
                return;
            set.insert(static_cast<T>(value));
        } else {
            set.insert(T(token));
        }
    }
}
