#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "Dunprop1.h"
#include "Dunprop4.h"
#include "EngineStarted.h"
#include "Fch_tab.h"
#include "MoleculeBuilder.h"
#include "MolfileText.h"
#include "Ownmenu.h"
#include "Scrunit.h"
#include "Strunit.h"
#include "Tab.h"
#include "Wm116a.h"
#include "Wm371.h"

namespace {

using namespace PropertyEngine;
using namespace PropertyEngine::testing;
namespace fs = std::filesystem;

void Add_ethane(CBaseFunc& m)
{
    int16_t const c = AddMolecule(m, {{6, 1}, {6, 1}, {1, 4}, {1, 4}, {1, 4}, {1, 4}, {1, 4}, {1, 4}});
    Bond(m, c, c + 1, 1, 1);
    // h / 3 picks the carbon: hydrogens 0 to 2 go to c and 3 to 5 to c + 1. The hydrogens
    // themselves are the atoms c + 2 to c + 7, right behind the two carbons.
    for (int16_t h = 0; h < 6; ++h)
        Bond(m, static_cast<int16_t>(c + h / 3), static_cast<int16_t>(c + 2 + h), 1, 1);
}

// A reader standing in for the molfile reader: the text names what it holds.
bool Read_by_name(CMolUnit& m, char const* text)
{
    std::string const name = text;
    if (name == "ethane") {
        Add_ethane(m);
    } else if (name == "two") {
        Add_ethane(m);
        Add_ethane(m);
    } else if (name == "hundred") {
        // A chain of a hundred carbons: one molecule, so only its size refuses it.
        int16_t const first = AddMolecule(m, {{6, 1}});
        // The 99 new atoms follow the first one, giving 100, and the end of molecule 1 is moved to
        // the last of them so that they all count as one molecule.
        m.Newatom(99);
        (*m.MoleculeEnds)[1] = m.NumberOfAtoms;
        // Bonds each atom to the next and stops one short of the end, since a + 1 must exist.
        for (int16_t a = first; a < m.NumberOfAtoms; ++a) {
            m.Atom(a + 1).Element = 6;
            m.Atom(a + 1).AtomType = 1;
            Bond(m, a, static_cast<int16_t>(a + 1), 1, 1);
        }
    } else if (name == "throws") {
        // Atoms are added before the throw so that the test can see a half-built molecule being
        // cleared.
        Add_ethane(m);
        throw std::runtime_error("reader failed");
    } else {
        // An unknown name, the empty string included, counts as a failed read; the tests expect
        // code 7 for it.
        return false;
    }
    return true;
}
// The molecules built above already carry what the tests need, so nothing is added.
int16_t Hydrogens_present(CMolUnit&, int16_t) { return 0; }

// Both strings are keys into the Crippen table. For ethane this gives 2 * -0.6037 + 6 * 0.4234 =
// 1.333, the 1.33 seen in the report.
std::string Code_of(CBaseFunc& m, int16_t, int16_t atom) { return m.Atom(atom).Element == 6 ? "C 1H1H1H1R" : "H 40"; }
// The expected Broto logP takes this fragment once per carbon: 2 * 0.631 = 1.262.
std::string Descriptor_of(CBaseFunc&, int16_t) { return "C 1"; }

// A measured-value database standing in for the real one: it holds ethane with the records of
// g_measured.
std::vector<Dunprop3::Propertyrecord> g_measured;
// Structure number 0 is a valid hit, so a miss has to be -1. Eight atoms in molecule 1 is what
// identifies ethane.
int32_t Ethane_is_structure_0(CMolUnit& m, int16_t) { return m.LastAtom(1) == 8 ? 0 : -1; }
void Measured_block(CMolUnit&, int32_t, EngineSet const&, char* report) { Strunit::Strwriteln("Measured", report); }
void Measured_records(CMolUnit&, int32_t, EngineSet const&, char*, CDBVector& vector)
{
    // Reads g_measured at call time, so a test can change the records between two requests.
    for (Dunprop3::Propertyrecord const& r : g_measured)
        vector.Addproperty(r);
}

// The note matters to the literature methods: a record whose note is only blanks is treated
// differently from one with an empty note.
Dunprop3::Propertyrecord Measured(double value, char const* note = "")
{
    Dunprop3::Propertyrecord r;
    r.Proptype = Dunprop3::Proptype_logp;
    r.Propmethod = Dunprop3::Method_measured;
    r.Propvalue = value;
    r.Propertynote = note;
    return r;
}

// Starts the engine and then replaces its reader, hydrogen completion and atom coders. Both
// routine tables are saved whole, so a test or a derived fixture may overwrite further entries and
// still have them restored.
class Engine : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("tolvarine-engine-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // The file may be empty but must exist, because initialisation returns 1 when it cannot
        // find it.
        std::ofstream(dir_ / "newdb.COD") << "";
        ASSERT_EQ(Halcot_DLLInitDB(dir_.string().c_str()), 0);
        saved_molecules_ = Dunprop1::Routines;
        saved_coders_ = Wm116a::Routines;
        Dunprop1::Routines.Read_mdlct_format_from_pchar_to_coordinates = &Read_by_name;
        Dunprop1::Routines.Addhydrogens_2d = &Hydrogens_present;
        auto& c = Wm116a::Routines;
        c.Code_hal_and_hydrogen = c.Kodc = &Code_of;
        c.Broto_descriptor = &Descriptor_of;
        // The report area is zeroed, so it starts as an empty string; the guard bytes behind it
        // show a write past Report_size.
        report_.assign(Strunit::Report_size + kGuard, 0);
        std::memset(report_.data() + Strunit::Report_size, kGuardByte, kGuard);
    }
    void TearDown() override
    {
        Dunprop1::Routines = saved_molecules_;
        Wm116a::Routines = saved_coders_;
        g_measured.clear();
        Halcot_DLLDestroyDB();
        fs::remove_all(dir_);
    }

    int16_t Report(char const* molfile, bool lookup = false)
    {
        // The entry point takes the address of a pointer, so a local copy is passed and report_
        // itself is not exposed to change.
        char* buffer = report_.data();
        return Halcot_WP_GenerateFullReport_FromMolecule(molfile, lookup, &buffer);
    }
    std::string Text() const { return report_.data(); }
    bool GuardIntact() const
    {
        for (size_t i = 0; i < kGuard; ++i)
            if (report_[Strunit::Report_size + i] != kGuardByte)
                return false;
        return true;
    }

    static constexpr size_t kGuard = 16;
    static constexpr char kGuardByte = 0x55;
    fs::path dir_;
    std::vector<char> report_;
    Dunprop1::Molecule_routines saved_molecules_{};
    Wm116a::Coding_routines saved_coders_{};
};

class EngineWithDatabase : public Engine {
protected:
    void SetUp() override
    {
        Engine::SetUp();
        Dunprop1::Routines.Moleculeindatabase = &Ethane_is_structure_0;
        Dunprop1::Routines.Outputdataforstructure = &Measured_block;
        Dunprop1::Routines.Outputdataforstructure_qk = &Measured_records;
    }
};

TEST_F(Engine, InitialisationSetsConstantsAndTablesAndDestroyReleasesTables)
{
    EXPECT_EQ(Wm01::Startpath, dir_.string() + "/");
    EXPECT_EQ(Wm01::Path_to_database, Wm01::Startpath);
    EXPECT_EQ(Wm01::Databasefilename, "newdb");
    EXPECT_TRUE(Dunprop4::Databaseoutputset.Has(9) && Dunprop4::Databaseoutputset.Has(13));
    EXPECT_FALSE(Dunprop4::Databaseoutputset.Has(10) || Dunprop4::Databaseoutputset.Has(11));
    EXPECT_DOUBLE_EQ(Wm01::Defaulttemperatureforthermodynamics, 298.15);
    EXPECT_DOUBLE_EQ(Wm371::Actual_temperature, 298.15);
    EXPECT_DOUBLE_EQ(Wm01::Zero_degrees_celsius_in_kelvins, 273.15);
    EXPECT_EQ(Wm01::Unitsforhenryconstant, 3);
    EXPECT_EQ(Wm01::Bond_label[5], "AROMATIC");
    EXPECT_EQ(Wm01::Cunits[3].Unit_name, "log[unitless]");
    EXPECT_EQ(Wm01::Cunits[3].Unit_code, 6);
    EXPECT_EQ(Wm01::Cunits[8].Unit_name, "-log[mol/L]");
    EXPECT_TRUE(Wm01::Atomdef && Wm01::Crippen_set && Wm01::Broto_set && Wm371::Joback_data);
    EXPECT_TRUE(Wm01::Physchem_properties && Ownmenu::Ownmessage && Scrunit::Molecule && Scrunit::Tempmolecule);
    ASSERT_NE(Dunprop1::Dbvector, nullptr);
    // A fresh start must give an empty record vector, not just an allocated one.
    EXPECT_EQ(Dunprop1::Dbvector->Count, 0);

    Halcot_DLLDestroyDB();
    // Release frees the tables and objects, but the plain constants and labels checked below keep
    // their values.
    EXPECT_FALSE(Wm01::Atomdef || Wm01::Crippen_set || Wm01::Broto_set || Wm371::Joback_data);
    EXPECT_FALSE(Wm01::Physchem_properties || Ownmenu::Ownmessage || Scrunit::Molecule || Dunprop1::Dbvector);
    EXPECT_DOUBLE_EQ(Wm01::Defaulttemperatureforthermodynamics, 298.15);
    EXPECT_EQ(Wm01::Bond_label[5], "AROMATIC");
    char* buffer = report_.data();
    EXPECT_EQ(Halcot_WP_GenerateFullReport_FromMolecule("ethane", 0, &buffer), 1);  // not set up

    // Starting again with a trailing slash must give the same Startpath as without one, so the
    // separator is not doubled, and the engine must be usable after a release.
    ASSERT_EQ(Halcot_DLLInitDB((dir_.string() + "/").c_str()), 0);
    EXPECT_EQ(Wm01::Startpath, dir_.string() + "/");
    EXPECT_EQ(Report("ethane"), 0);
}

TEST(EngineStart, MissingDatabaseFileIsNamedOnStandardOutput)
{
    std::string const folder = (fs::temp_directory_path() / "tolvarine-no-such-folder").string();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Halcot_DLLInitDB(folder.c_str()), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), folder + "/newdb.COD\n");

    // One slash and 299 letters make 300 characters; the first 255 are kept and "/newdb.COD" is
    // appended after the cut.
    std::string const longer = "/" + std::string(299, 'd');  // cut to 255 characters first
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Halcot_DLLInitDB(longer.c_str()), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), longer.substr(0, 255) + "/newdb.COD\n");

    ::testing::internal::CaptureStdout();
    // An empty folder gets no separator, so the name stays relative instead of pointing at the
    // root.
    EXPECT_EQ(Halcot_DLLInitDB(""), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "newdb.COD\n");
    // A failed start leaves the atom table unallocated.
    EXPECT_EQ(Wm01::Atomdef, nullptr);
}

TEST_F(Engine, StructuresOtherThanOneMoleculeGiveTheirCodesAndLeaveTheBuffersAlone)
{
    // The marker text would change if a refused request wrote or appended anything.
    std::strcpy(report_.data(), "kept\r");
    char* answer = report_.data();
    char* lines = report_.data();
    double value = -1, error = -1;
    // The report and single-property calls give separate codes, 7 for an unreadable structure and
    // 9 for two molecules, while the query call answers 1 for both.
    for (auto [molfile, code] : {std::pair{"", 7}, std::pair{"two", 9}}) {
        EXPECT_EQ(Report(molfile), code) << molfile;
        EXPECT_EQ(Halcot_WP_CalculateProperty(molfile, 1, 11, &value, &error), code) << molfile;
        EXPECT_EQ(Halcot_WP_QueryRequest_Full_FromMolecule(molfile, 0, &answer, &lines), 1) << molfile;
        EXPECT_EQ(Text(), "kept\r");
        // The shared molecule must be emptied after a refusal too, or its atoms would be carried
        // into the next request.
        EXPECT_EQ(Scrunit::Molecule->NumberOfMolecules, 0);
    }
    // Both started at -1, so the zeros prove that a refused calculation still writes its outputs.
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(error, 0.0);
    // Every family refuses a molecule of more than 99 atoms alike, so the report says so.
    EXPECT_EQ(Report("hundred"), 7);
    EXPECT_EQ(Text(), "kept\r");
    // A failure inside a step never crosses the entry point.
    EXPECT_EQ(Report("throws"), 1);
    EXPECT_EQ(Scrunit::Molecule->NumberOfMolecules, 0);
}

TEST_F(Engine, ReportIsAppendedInCarriageReturnLines)
{
    std::strcpy(report_.data(), "Caller's text\r");
    EXPECT_EQ(Report("ethane", true), 0);
    std::string const text = Text();
    ASSERT_EQ(text.rfind("Caller's text\r\r   " + std::string(72, '*') + "\r", 0), 0u) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.back(), '\r');
    EXPECT_NE(text.find("Log(p)........:     1.33\r"), std::string::npos);
    EXPECT_LT(text.find("Log(p)........:"), text.find("MR............:    11.48 [cm.cm.cm/mol]\r"));
    // The value is 0.1163 - 6 * 0.1197 - 0.75 = -1.3519, rounded to three decimals; it is method
    // 3/16 in the single-property test.
    size_t const henry = text.find("   1. method: H = -1.352 log[unitless]\r");
    ASSERT_NE(henry, std::string::npos) << text;
    EXPECT_LT(text.find("MR............:"), henry);
    Wm01::PhyschemProperties const& p = *Wm01::Physchem_properties;
    EXPECT_TRUE(p[1].Available && p[3].Available && p[5].Available && p[6].Available);
    EXPECT_TRUE(p[7].Available && p[8].Available);
    EXPECT_TRUE(p[9].Available);
    EXPECT_EQ(Scrunit::Molecule->NumberOfMolecules, 0);
}

TEST_F(Engine, ReportNeverPassesTheBuffer)
{
    // Leaves ten bytes, room for nine characters and the terminator, so the ethane report has to
    // be cut.
    std::memset(report_.data(), 'x', Strunit::Report_size - 10);
    EXPECT_EQ(Report("ethane"), 0);
    EXPECT_EQ(report_[Strunit::Report_size - 1], 0);
    // The text fills the buffer up to the terminator, so the report is truncated and not dropped
    // as a whole.
    EXPECT_EQ(Text().size(), Strunit::Report_size - 1);
    EXPECT_TRUE(GuardIntact());
}

TEST_F(Engine, SinglePropertyByMethodCode)
{
    struct Case {
        int32_t type, method;
        int16_t result;
        double value, error;
    };
    // Worked out, these are 1.333, 1.2966 and 1.262. Their mean is 1.2972, and method 6 gives the
    // spread between largest and smallest, 0.071.
    double const crippen = 2 * -0.6037 + 6 * 0.4234, viswanadhan = 2 * -0.6771 + 6 * 0.4418, broto = 2 * 0.631;
    // Columns are type, method, result code, value and error. An error of -1 means it is not
    // compared. Rows with result 8 cover types and methods out of range and pairs that do not
    // exist, and they expect zeros.
    Case const cases[] = {
        {1, 11, 0, crippen, 0.47},
        {1, 13, 0, broto, 0.032},
        {1, 1, 0, broto, 0.032},  // the smallest standard error
        {1, 2, 0, (crippen + viswanadhan + broto) / 3, -1},
        {1, 3, 0, crippen, 0.47},
        {1, 6, 0, crippen - broto, 0.0},
        {2, 12, 0, 2 * 2.968 + 6 * 0.8447, 0.77},
        {2, 13, 8, 0, 0},  // Broto has no refractivity
        {3, 16, 0, 0.1163 - 6 * 0.1197 - 0.75, 0.062},
        {3, 17, 0, -(0.37 - 2 * 0.31 + 6 * 0.30 - 0.34), 0.2},
        {4, 11, 0, 237.18938, 20.4},  // the boiling point of the thermodynamic estimate
        {4, 5, 8, 0, 0},
        {1, 10, 1, 0, 0},  // no measured values: the structure is not in a database
        {0, 11, 8, 0, 0},
        {12, 11, 8, 0, 0},
        {1, 18, 8, 0, 0},
        {1, -1, 8, 0, 0},
    };
    for (Case const& c : cases) {
        // Starting from -1 shows that refused requests overwrite both outputs with zero.
        double value = -1, error = -1;
        EXPECT_EQ(Halcot_WP_CalculateProperty("ethane", c.type, c.method, &value, &error), c.result)
            << c.type << "/" << c.method;
        EXPECT_NEAR(value, c.value, 1e-5) << c.type << "/" << c.method;
        if (c.error >= 0) {
            EXPECT_NEAR(error, c.error, 1e-9) << c.type << "/" << c.method;
        }
    }
}

TEST_F(Engine, QueryAnswerListsTenSeparatedFieldsPerRecord)
{
    std::vector<char> answer(Strunit::Report_size, 0);
    Dunprop1::Dbvector->Create();
    EXPECT_EQ(Dunprop1::Halcot_wp_queryrequest_full(answer.data()), 0);
    // With no records the answer is a single separator. Each record then adds ten fields, every
    // one closed by its own separator, so empty fields still show as consecutive separators.
    EXPECT_EQ(std::string(answer.data()), "\x1e");

    Dunprop3::Propertyrecord r;
    r.Proptype = 1;
    r.Propmethod = 11;
    r.Propvalue = 1.333;
    r.Standarderror = 0.47;
    r.Propertyname = "logP";
    Dunprop1::Dbvector->Addproperty(r);
    answer.assign(Strunit::Report_size, 0);
    Dunprop1::Halcot_wp_queryrequest_full(answer.data());
    EXPECT_EQ(std::string(answer.data()),
              "\x1e"
              "0\x1e"
              "1\x1e"
              "11\x1e"
              " 1.33\x1e"
              " 0.47\x1e\x1e\x1e\x1e"
              "logP\x1e\x1e");
}

TEST_F(Engine, QueryRoadListsEveryCalculatedValueWithTheFamilySummaries)
{
    std::vector<char> answer(Strunit::Report_size, 0);
    char* a = answer.data();
    char* r = report_.data();
    ASSERT_EQ(Halcot_WP_QueryRequest_Full_FromMolecule("ethane", 1, &a, &r), 0);
    CDBVector const& v = *Dunprop1::Dbvector;
    // Three logP, two refraction and two Henry's law methods with six summaries each, then the
    // nine thermodynamic estimates.
    ASSERT_EQ(v.Count, 34);
    std::vector<std::pair<int32_t, int32_t>> kinds;
    for (int16_t i = 1; i <= v.Count; ++i)
        kinds.emplace_back(v.Getproptype(i), v.Getpropmethod(i));
    // Order is part of the contract: a family's methods come first, then its summaries as 2, 3, 4,
    // 5, 1, 6.
    std::vector<std::pair<int32_t, int32_t>> const expected = {
        {1, 11}, {1, 12}, {1, 13}, {1, 2},  {1, 3},  {1, 4},  {1, 5},  {1, 1},  {1, 6},   {2, 11}, {2, 12}, {2, 2},
        {2, 3},  {2, 4},  {2, 5},  {2, 1},  {2, 6},  {3, 16}, {3, 17}, {3, 2},  {3, 3},   {3, 4},  {3, 5},  {3, 1},
        {3, 6},  {4, 14}, {4, 15}, {5, 14}, {6, 14}, {7, 14}, {8, 14}, {9, 14}, {10, 14}, {11, 14}};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(v.Getpropertyunit(10), "[cm3/mol]");
    EXPECT_EQ(v.Getpropertyreferences(1), "Crippen's fragmentation method: J. Chem. Inf. Comput. Sci.,27,21(1987).");
    // The two references differ in one character: the logP record has an apostrophe and the
    // refraction record a backquote. The comparison is exact, so neither may be tidied alone.
    EXPECT_EQ(v.Getpropertyreferences(10), "Crippen`s fragmentation method: J. Chem. Inf. Comput. Sci.,27,21(1987).");
    EXPECT_NEAR(v.Getpropvalue(7), 2 * 0.631, 1e-9);  // smallest error: Broto

    std::string const text = answer.data();
    EXPECT_EQ(text.rfind("\x1e"
                         "0\x1e"
                         "1\x1e"
                         "11\x1e"
                         " 1.33\x1e"
                         " 0.47\x1e\x1e\x1e",
                         0),
              0u);
    // One leading separator plus ten per record, 341 in all.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\x1e'), 1 + 34 * 10);
    EXPECT_EQ(text.back(), '\x1e');
    EXPECT_NE(Text().find("Log(p)........:"), std::string::npos);  // the methods' lines go to the report
}

TEST(FamilySummaries, TakeTheEarliestAmongEqualsAndSkipValuesThatDoNotCompare)
{
    auto s = Dunprop1::Family_summaries({2.0, 3.0}, {0.5, 0.4});
    EXPECT_DOUBLE_EQ(s[2].Value, 2.5);
    // The error of the mean is the sample deviation: both values lie 0.5 from 2.5, so sqrt((0.25 +
    // 0.25) / 1) = 0.707.
    EXPECT_NEAR(s[2].Error, std::sqrt(0.5), 1e-12);
    // Summaries 3 and 4 are the largest and smallest value, each with its own error; 5 picks the
    // smallest error, here 0.4.
    EXPECT_EQ((std::pair{s[3].Value, s[3].Error}), (std::pair{3.0, 0.4}));
    EXPECT_EQ((std::pair{s[4].Value, s[4].Error}), (std::pair{2.0, 0.5}));
    EXPECT_EQ((std::pair{s[5].Value, s[5].Error}), (std::pair{3.0, 0.4}));
    EXPECT_EQ((std::pair{s[1].Value, s[1].Error}), (std::pair{3.0, 0.4}));
    EXPECT_EQ((std::pair{s[6].Value, s[6].Error}), (std::pair{1.0, 0.0}));

    // A single value has no deviation and no spread, so both come out as 0 instead of dividing by
    // zero.
    s = Dunprop1::Family_summaries({1.5}, {0.2});
    EXPECT_EQ((std::pair{s[2].Value, s[2].Error}), (std::pair{1.5, 0.0}));
    EXPECT_EQ((std::pair{s[5].Value, s[5].Error}), (std::pair{1.5, 0.2}));
    EXPECT_EQ((std::pair{s[6].Value, s[6].Error}), (std::pair{0.0, 0.0}));

    // Comparisons with NaN are false, so the last entry can never displace the value already
    // chosen.
    s = Dunprop1::Family_summaries({1.0, 1.0, std::nan("")}, {0.3, 0.3, std::nan("")});
    EXPECT_EQ((std::pair{s[3].Value, s[3].Error}), (std::pair{1.0, 0.3}));
    EXPECT_EQ((std::pair{s[5].Value, s[5].Error}), (std::pair{1.0, 0.3}));
}

TEST_F(EngineWithDatabase, MeasuredBlockComesFirstOnlyWhenLookedUp)
{
    EXPECT_EQ(Report("ethane", true), 0);
    EXPECT_EQ(Text().rfind("Measured\r\r   ***", 0), 0u);
    // Reports are appended, so the first one has to be cleared before the second is checked from
    // the start.
    report_.assign(report_.size(), 0);
    EXPECT_EQ(Report("ethane", false), 0);
    EXPECT_EQ(Text().rfind("\r   ***", 0), 0u);
}

TEST_F(EngineWithDatabase, LiteratureValuesFromMeasuredRecords)
{
    struct Case {
        std::vector<Dunprop3::Propertyrecord> measured;
        int32_t method;
        int16_t result;
        double value, error;
    };
    // Method 9 averages and needs at least two records: 1, 2, 3 give 2 with deviation 1, and 1, 3
    // give 2 with sqrt(2). Method 10 wants exactly one; with several it returns 8 but still hands
    // back a value. No records at all give 6.
    Case const cases[] = {
        {{Measured(1.0), Measured(2.0), Measured(3.0)}, 9, 0, 2.0, 1.0},
        {{Measured(1.0), Measured(2.0), Measured(3.0)}, 10, 8, 3.0, 0.0},  // several: not one value
        {{Measured(1.5)}, 9, 8, 0.0, 0.0},  // no average of one value
        {{Measured(1.5)}, 10, 0, 1.5, 0.0},
        {{Measured(1.0), Measured(3.0, "  ")}, 9, 0, 2.0, std::sqrt(2.0)},  // a blank note takes part
        {{Measured(1.0), Measured(3.0, "  ")}, 10, 0, 1.0, 0.0},  // but is no measured value of its own
        {{}, 9, 6, 0.0, 0.0},
    };
    for (Case const& c : cases) {
        g_measured = c.measured;
        double value = -1, error = -1;
        EXPECT_EQ(Halcot_WP_CalculateProperty("ethane", 1, c.method, &value, &error), c.result);
        EXPECT_NEAR(value, c.value, 1e-12);
        EXPECT_NEAR(error, c.error, 1e-12);
    }
    g_measured = {Measured(1.0)};
    double value = -1, error = -1;
    // Only the lookup answer changes; the record is still there, so the 1 comes from the missing
    // structure and not from missing data.
    Dunprop1::Routines.Moleculeindatabase = [](CMolUnit&, int16_t) { return int32_t{-1}; };
    EXPECT_EQ(Halcot_WP_CalculateProperty("ethane", 1, 10, &value, &error), 1);  // not in the database
}

}  // namespace

namespace {

// The whole report road with the engine's own reader, hydrogen completion and coders.
class EngineOwnRoutines : public EngineStarted {
protected:
    int16_t Report(std::string const& molfile)
    {
        char* buffer = report_.data();
        return Halcot_WP_GenerateFullReport_FromMolecule(molfile.c_str(), false, &buffer);
    }
    std::string Text() const { return report_.data(); }

    // The extra zero byte ends the string even if the report area is filled completely.
    std::vector<char> report_ = std::vector<char>(Strunit::Report_size + 1, '\0');
};

}  // namespace

TEST_F(EngineOwnRoutines, AMolfileIsReadCompletedAndCodedIntoTheReport)
{
    // Ethane drawn without its hydrogens: the engine adds them before the methods run.
    EXPECT_EQ(Report(Molfile({{"C"}, {"C", 0, 1.5}}, {{1, 2}})), 0);
    std::string const text = Text();
    EXPECT_NE(text.find("Log(p)"), std::string::npos) << text;
    EXPECT_NE(text.find("MR"), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Two molecules in one file are refused as the request requires one.
    report_.assign(report_.size(), '\0');
    EXPECT_EQ(Report(Molfile({{"C"}, {"O", 0, 5.0}}, {})), 9);
    EXPECT_EQ(Text(), "");
}
