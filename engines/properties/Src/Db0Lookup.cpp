#include "Db0.h"

#include <cstring>

#include "Common.h"
#include "Common2.h"
#include "Db1.h"
#include "Scrunit.h"

namespace PropertyEngine {

void CDBBaseProc::Moleculeindatabase(CMolUnit const& molecule, int16_t n, int16_t& structureno)
{
    structureno = -1;
    Owned<CanonicalCode> code;
    code.Make();
    // The engine's scratch container when it is there; a container of our own otherwise.
    std::unique_ptr<CDrawAction> own;
    CDrawAction* work = Scrunit::Tempmolecule;
    if (work == nullptr) {
        own = std::make_unique<CDrawAction>();
        own->Create();
        work = own.get();
    }
    work->Delallatoms();
    Common2::Copymol1tomol2(molecule, *work);
    bool ok = n >= 1 && n <= work->NumberOfMolecules;
    if (ok && Nodatafile == 0)
        ok = work->Addhydrogens_2d(n) >= 0;
    bool failed = !ok;
    if (!failed)
        work->H_atoms_in_the_end(n, failed);
    if (!failed)
        work->Molecularatributes(n, code, failed);
    if (!failed) {
        Comparisonkind = 1;
        int16_t error = 1;
        work->Canonicalcodeformolecule(n, 1, code, error);
        failed = error != 0 || !code;
    }
    if (!failed) {
        int16_t notfound = 1;
        Canonicalcodeindatabase(*code, structureno, notfound);
        if (notfound != 0)
            structureno = -1;
    }
    work->Delallatoms();
    if (own)
        own->Destroy();
}

void CDBBaseProc::Canonicalcodeindatabase(CanonicalCode const& code, int16_t& structureno, int16_t& notfound)
{
    notfound = 1;
    structureno = -1;
    int32_t const last = Codecount - 1;
    if (last < 0)
        return;
    int32_t hi = last, lo = -1, mid = last;
    auto stored = std::make_unique<CanonicalCode>();
    // Each probe halves the range; the guard only keeps a damaged index from looping.
    for (int probes = 0; probes < 64; ++probes) {
        int32_t const offset = Datafrombytefromindexfile(0, mid);
        int16_t length = 0;
        if (offset < 0 || !Readcodeviacodefrombyte(offset, structureno, length, *stored))
            return;
        int16_t const c = Db1::Comparison_of_new_code_and_code_from_database(code, *stored, Comparisonkind);
        if (c == 1) {
            notfound = 0;
            return;
        }
        if (c == 2) {
            if (mid <= 0 || mid == lo + 1)
                return;
            hi = mid;
        } else {
            if (mid >= last)
                return;
            lo = mid;
            if (mid == hi - 1)
                return;
        }
        mid = (lo + hi) / 2;
    }
}

bool CDBBaseProc::Readcodeviacodefrombyte(int32_t offset, int16_t& structureno, int16_t& length, CanonicalCode& code)
{
    code.fill(0);
    Db0::Pommolecule_code.fill(0);
    length = 0;
    if (!Fcod.Read(offset, Codeheadbuffer.data(), Codeheadbuffer.size()))
        return false;
    int16_t const number = Dbinteger(Codeheadbuffer.data());
    int16_t const stored = Dbinteger(Codeheadbuffer.data() + 6);
    if (stored < 0 || stored > kCanonicalCodeLength || number < 0 || number >= Codecount)
        return false;
    if (!Fcod.ReadOn(reinterpret_cast<char*>(Db0::Pommolecule_code.data()), static_cast<size_t>(stored))) {
        Db0::Pommolecule_code.fill(0);
        return false;
    }
    for (int j = 1; j <= stored; ++j)
        code[static_cast<size_t>(j)] = Db0::Pommolecule_code[static_cast<size_t>(j - 1)];
    length = stored;
    structureno = number;
    return true;
}

bool CDBBaseProc::Readcodeviacodeorder(int32_t n, int16_t& length, CanonicalCode& code)
{
    code.fill(0);
    length = 0;
    if (n < 0 || n >= Codecount ||
        !Fcos.Read(static_cast<int64_t>(n) * kCosRecordSize, Cosbuffer.data(), Cosbuffer.size()))
        return false;
    int32_t const offset = Common::Fourbyteintegerfromchararray(Dbfield<10>(Cosbuffer.data() + 12));
    int16_t number = 0;
    return Readcodeviacodefrombyte(offset, number, length, code);
}

int32_t CDBBaseProc::Datafrombytefromindexfile(int16_t file, int32_t record)
{
    if (file < 0 || file > kMaxItems || record < 0)
        return -1;
    if (!Findex[static_cast<size_t>(file)].Read(static_cast<int64_t>(record) * kIndexRecordSize, Indexbuffer.data(),
                                                Indexbuffer.size()))
        return -1;
    return Common::Fourbyteintegerfromchararray(Dbfield<10>(Indexbuffer.data() + 10));
}

int16_t CDBBaseProc::Codelengthcalculation(CanonicalCode const& code)
{
    for (int i = 1; i <= kCanonicalCodeLength; ++i)
        if (code[static_cast<size_t>(i)] == 255)
            return static_cast<int16_t>(i);
    return 0;  // no end marker: not a code
}

bool CDBBaseProc::First_code_is_greater_than_second_code(CanonicalCode const& a, CanonicalCode const& b)
{
    for (int i = 1; i <= kCanonicalCodeLength; ++i) {
        if (a[static_cast<size_t>(i)] < b[static_cast<size_t>(i)])
            return false;
        if (a[static_cast<size_t>(i)] > b[static_cast<size_t>(i)])
            return true;
    }
    return true;
}

}  // namespace PropertyEngine
