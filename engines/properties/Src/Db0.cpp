#include "Db0.h"

#include <cstring>
#include <filesystem>

#include "Common.h"
#include "Db1.h"
#include "Wm01.h"

namespace Db0 {

std::array<uint8_t, PropertyEngine::kCanonicalCodeLength> Pommolecule_code{};

void init()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Wm01::init();
}

}  // namespace Db0

namespace PropertyEngine {

namespace {

bool Exists(std::string const& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

int16_t Integer2(char const* at) { return Common::Onebyteintegerfromchararray(Dbfield<2>(at)); }

void Store16(char* at, int16_t v) { std::memcpy(at, &v, sizeof v); }

bool Length_in_format(int16_t length) { return length >= 0 && length <= CDBBaseProc::kMaxTextLength; }

}  // namespace

int16_t Dbinteger(char const* at) { return Common::Twobyteintegerfromchararray(Dbfield<6>(at)); }

void DbFile::Bind(std::string path)
{
    Close();
    path_ = std::move(path);
    bound_ = true;
}

bool DbFile::Open()
{
    if (!bound_)
        return false;
    if (!in_.is_open())
        in_.open(path_, std::ios::binary);
    return in_.is_open();
}

bool DbFile::Read(int64_t offset, char* dest, size_t count)
{
    if (offset < 0 || !Open())
        return false;
    in_.clear();
    in_.seekg(offset);
    return ReadOn(dest, count);
}

bool DbFile::ReadOn(char* dest, size_t count)
{
    if (!Open())
        return false;
    in_.read(dest, static_cast<std::streamsize>(count));
    bool const whole = static_cast<size_t>(in_.gcount()) == count;
    if (!whole)
        in_.clear();
    return whole;
}

void DbFile::Close()
{
    if (in_.is_open())
        in_.close();
    in_.clear();
}

int16_t CDBBaseProc::Decodedkind(char const* kindField)
{
    int16_t v = 0;
    std::memcpy(&v, kindField + 2, sizeof v);
    return v;
}

std::string CDBBaseProc::File(std::string const& extension) const
{
    return Wm01::Capped(Databasefolder + Databasename + "." + extension, kPathCapacity);
}

bool CDBBaseProc::Create(std::string folder, std::string name)
{
    Databasefolder = Wm01::Capped(std::move(folder), kPathCapacity);
    if (Databasefolder.empty())
        return false;
    if (Databasefolder.back() != '/')
        Databasefolder += '/';
    Databasename = Wm01::Capped(std::move(name), kPathCapacity);
    if (Databasename.empty())
        return false;
    Refused = false;
    Assignrequiredfiles();
    Allocatedbmemory();
    return Readofheadandstructureofdatabase();
}

void CDBBaseProc::Destroy()
{
    Closerequiredfiles();
    Disposedbmemory();
}

void CDBBaseProc::Assignrequiredfiles()
{
    Fcod.Bind(File("COD"));
    std::string const cos = File("COS");
    Codecount = Common::Getfilesize(cos) / static_cast<int32_t>(kCosRecordSize);
    Fcos.Bind(cos);
    std::string const dat = File("DAT");
    Nodatafile = Exists(dat) ? 0 : 1;
    if (Nodatafile == 0) {
        Fdat.Bind(dat);
        std::string const das = File("DAS");
        Dasrecordcount = Common::Getfilesize(das) / static_cast<int32_t>(kDataIndexRecordSize);
        Fdas.Bind(das);
        std::string const dai = File("DAI");
        Dairecordcount = Common::Getfilesize(dai) / static_cast<int32_t>(kDataIndexRecordSize);
        Fdai.Bind(dai);
    }
    Workfilename = File("0");
    Findex[0].Bind(Workfilename);
}

void CDBBaseProc::Allocatedbmemory()
{
    if (Nodatafile != 0)
        return;
    Itemvalues = std::make_unique<std::array<std::unique_ptr<ItemValue>, kMaxItems + 1>>();
    Itemstructures = std::make_unique<std::array<std::unique_ptr<ItemStructure>, kMaxItems + 1>>();
}

bool CDBBaseProc::Readofheadandstructureofdatabase()
{
    Itemcount = 0;
    if (Nodatafile != 0) {
        std::string const index = File("0");
        if (Exists(index)) {
            Codecount = Common::Getfilesize(index) / static_cast<int32_t>(kIndexRecordSize);
            Findex[0].Bind(index);
        }
        return true;
    }
    if (!Fdat.Read(0, Headbuffer.data(), Headbuffer.size())) {
        Refuse();
        return false;
    }
    int16_t const n = Dbinteger(Headbuffer.data() + 6);
    if (n < 0 || n > kMaxItems) {
        Refuse();
        return false;
    }
    for (int i = 1; i <= n; ++i) {
        auto s = std::make_unique<ItemStructure>();
        if (!Fdat.ReadOn(s->data(), s->size())) {
            Refuse();
            return false;
        }
        Store16(s->data() + 58, Integer2(s->data() + 56));
        (*Itemstructures)[static_cast<size_t>(i)] = std::move(s);
    }
    for (int i = 1; i <= n; ++i) {
        ItemStructure& s = *(*Itemstructures)[static_cast<size_t>(i)];
        auto v = std::make_unique<ItemValue>();
        std::memcpy(v->data(), s.data() + 56, 4);
        int16_t const kind = Decodedkind(s.data() + 56);
        int16_t const m = Dbinteger(s.data() + 50);
        size_t structures = 0, slots = 0;
        bool inFormat = true;
        switch (kind) {
        case 7:
            structures = 72, slots = 14;
            break;
        case 8:
            structures = 66, slots = 164;
            inFormat = Length_in_format(Dbinteger(s.data() + 60));
            break;
        case 10:
            structures = 70, slots = 170;
            inFormat = Length_in_format(Dbinteger(s.data() + 64));
            break;
        default:
            break;
        }
        if (structures != 0) {
            inFormat = inFormat && m >= 0 && m <= kMaxSubitems;
            if (inFormat) {
                Db1::Assignment_of_type_of_subitems_from_itemstructure_into_item(m, s.data() + structures,
                                                                                 v->data() + slots);
                for (int j = 0; j < m && inFormat; ++j) {
                    char const* sub = s.data() + structures + static_cast<size_t>(j) * kSubitemStructureSize;
                    if (Decodedkind(sub + 50) == 8)
                        inFormat = Length_in_format(Dbinteger(sub + 54));
                }
            }
        }
        if (!inFormat) {
            Refuse();
            return false;
        }
        (*Itemvalues)[static_cast<size_t>(i)] = std::move(v);
    }
    Itemcount = n;
    for (int k = 0; k <= n; ++k) {
        std::string const path = File(std::to_string(k));
        if (Exists(path))
            Findex[static_cast<size_t>(k)].Bind(path);
    }
    return true;
}

void CDBBaseProc::Refuse()
{
    Closerequiredfiles();
    Disposedbmemory();
    Itemcount = 0;
    Dairecordcount = 0;
    Refused = true;
}

void CDBBaseProc::Closerequiredfiles()
{
    Fcod.Close();
    Fcos.Close();
    Fdat.Close();
    Fdas.Close();
    Fdai.Close();
    for (DbFile& f : Findex)
        f.Close();
}

void CDBBaseProc::Disposedbmemory()
{
    Itemvalues.reset();
    Itemstructures.reset();
    Itemcount = 0;
    Dasrecordcount = 0;
    Codecount = 0;
}

}  // namespace PropertyEngine
