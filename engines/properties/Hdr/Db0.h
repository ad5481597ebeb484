#pragma once

// The measured-value database: the files beside the program that hold the canonical codes of
// known structures and their measured property records, read-only. Every number in them is
// decimal text in a fixed-width field. The files are outside data: each count, length and offset
// is checked before it is used, and a record that does not fit is refused, never read past.

#include "Basefunc.h"
#include "Molunit.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

class CDBVector;

namespace PropertyEngine {

// The fixed-width field of N bytes at `at` of a record.
template <size_t N>
std::array<char, N> Dbfield(char const* at)
{
    std::array<char, N> f{};
    std::memcpy(f.data(), at, N);
    return f;
}

// The 6-character integer field at `at`.
int16_t Dbinteger(char const* at);

// One database file: bound to a path, opened for reading on its first use.
class DbFile {
public:
    void Bind(std::string path);
    bool Bound() const { return bound_; }
    std::string const& Path() const { return path_; }
    // Reads count bytes at offset; false (nothing promised about dest) when they are not all there.
    bool Read(int64_t offset, char* dest, size_t count);
    // Reads on from where the last read ended.
    bool ReadOn(char* dest, size_t count);
    void Close();

private:
    bool Open();
    std::string path_;
    bool bound_ = false;
    std::ifstream in_;
};

class CDBBaseProc {
public:
    static constexpr int kMaxItems = 50;
    static constexpr int kMaxSubitems = 10;
    static constexpr int kMaxTextLength = 160;
    static constexpr size_t kStructureSize = 732;
    static constexpr size_t kValueSize = 1810;
    static constexpr size_t kSubitemStructureSize = 66;
    static constexpr size_t kSlotSize = 164;
    static constexpr size_t kCosRecordSize = 122;
    static constexpr size_t kIndexRecordSize = 20;
    static constexpr size_t kDataIndexRecordSize = 22;
    static constexpr size_t kPathCapacity = 2048;

    using ItemStructure = std::array<char, kStructureSize>;
    using ItemValue = std::array<char, kValueSize>;

    int16_t Nodatafile = 1;
    std::string Databasefolder;
    std::string Databasename;
    std::array<char, 12> Headbuffer{};
    std::array<char, 12> Codeheadbuffer{};
    std::array<char, 18> Dataheadbuffer{};
    // Items 1..50; entry 0 unused.
    std::unique_ptr<std::array<std::unique_ptr<ItemValue>, kMaxItems + 1>> Itemvalues;
    std::unique_ptr<std::array<std::unique_ptr<ItemStructure>, kMaxItems + 1>> Itemstructures;
    int32_t Dasrecordcount = 0;
    int32_t Codecount = 0;
    std::string Workfilename;
    DbFile Fcod, Fcos, Fdat, Fdas, Fdai;
    std::array<DbFile, kMaxItems + 1> Findex;
    int32_t Dairecordcount = 0;
    std::array<char, 122> Cosbuffer{};
    std::array<char, 22> Dasbuffer{};
    std::array<char, 22> Daibuffer{};
    std::array<char, 20> Indexbuffer{};
    int16_t Comparisonkind = 0;
    // Number of items of the open database (0 in a codes-only one).
    int16_t Itemcount = 0;
    // True when the files were refused at opening (a header or item structure out of the
    // format): the database then finds no structure and holds no item.
    bool Refused = false;

    // Binds the files and reads the header; false when folder or name is empty (nothing bound) or
    // the header or an item structure lies outside the format (the database is then refused).
    bool Create(std::string folder, std::string name);
    void Destroy();
    void Assignrequiredfiles();
    void Allocatedbmemory();
    bool Readofheadandstructureofdatabase();
    void Closerequiredfiles();
    void Disposedbmemory();

    // Structure number of molecule n (of a copy, with hydrogens added when the database holds
    // data), or -1 when it is not in the database or no code could be made.
    void Moleculeindatabase(CMolUnit const& molecule, int16_t n, int16_t& structureno);
    // Binary search of index "0": notfound 0 when found, 1 otherwise (also when a probed
    // record is damaged); structureno holds the number of the last entry compared.
    void Canonicalcodeindatabase(CanonicalCode const& code, int16_t& structureno, int16_t& notfound);
    // The stored code of structure n; false (code all 0, length 0) when n or its entry is out of
    // the format.
    bool Readcodeviacodeorder(int32_t n, int16_t& length, CanonicalCode& code);
    bool Readcodeviacodefrombyte(int32_t offset, int16_t& structureno, int16_t& length, CanonicalCode& code);
    // Offset field of record `record` of index file `file`; -1 when the record cannot be read.
    int32_t Datafrombytefromindexfile(int16_t file, int32_t record);
    static int16_t Codelengthcalculation(CanonicalCode const& code);
    static bool First_code_is_greater_than_second_code(CanonicalCode const& a, CanonicalCode const& b);

    // The "DAI" records of one structure: found 1 present, 2 absent; first and last record
    // numbers, -1 when absent.
    void All_records_of_all_items_for_data_of_one_code(int32_t structureno, int16_t& found, int32_t& first,
                                                       int32_t& last);
    void All_records_of_one_item_for_data_of_one_code(int32_t structureno, int16_t itemno, int16_t& found,
                                                      int32_t& first, int32_t& last);
    // Reads one data record into values. Mode 1: offset from "DAS" record recordno; 3: from
    // "DAI"; otherwise the offset given. False when the record lies outside the format.
    bool Counting_of_one_data_according_to_type_of_item(int16_t mode, int32_t& offset, int32_t recordno,
                                                        ItemValue& values);
    // Item and structure number of "DAI" record recordno; -1 when it cannot be read.
    int16_t Item_from_index_file_of_directional_codes(int32_t recordno);
    int16_t Record_from_index_file_dir_code(int32_t recordno);

    // Appends the measured-data block of structure structureno (looked up first when lookup is
    // 1) for the items of outputset, with formula and weight; when the structure is not in the
    // database, the not-found banner. True when it was found.
    bool Outputdataforstructure(int16_t lookup, CMolUnit const& molecule, int16_t n, int16_t structureno,
                                EngineSet const& outputset, char* report);
    // What one sub-item of a numeric record adds: temperature, deviation, literature or note
    // lines, left in the Db1 state.
    void Outputsubitemvalue(char const* slot, char const* structure);
    // The measured-data step of the query road: the block of Outputdataforstructure for the
    // formula, the weight and the items 2, 4, 6 and 13 (under the query road's headings), and one
    // property record appended to vector for every stored record of those items.
    bool Outputdataforstructure_qk(int16_t lookup, CMolUnit const& molecule, int16_t n, int16_t structureno,
                                   EngineSet const& outputset, char* report, CDBVector& vector);

    // Decoded kind of an item structure or value record (bytes 2..3 after the two characters).
    static int16_t Decodedkind(char const* kindField);

private:
    // The banner, formula and weight of a block; the not-found banner and false when the
    // structure is not stored.
    bool Blockhead(int16_t lookup, CMolUnit const& molecule, int16_t n, int16_t& structureno, char* report,
                   std::string& formula, double& weight);
    // The stored value of a numeric record as the report prints it, converted into unit (0: as
    // stored), leaving Db1's value and units set.
    std::string Valuetext(ItemValue const& values, int16_t unit, bool solubility, double weight) const;

    std::string File(std::string const& extension) const;
    bool Dai_record(int32_t recordno, int16_t& structure, int16_t& item, int32_t& offset);
    void Refuse();
};

}  // namespace PropertyEngine

namespace Db0 {

// The code bytes of the last "COD" entry read.
extern std::array<uint8_t, PropertyEngine::kCanonicalCodeLength> Pommolecule_code;
void init();

}  // namespace Db0
