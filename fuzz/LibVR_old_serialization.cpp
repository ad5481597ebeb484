// Molecules and R-group tables read from arbitrary bytes in the older byte form: reading either
// gives a molecule whose bonds, constraints and values name atoms it has, or throws; what reads
// back writes back the same way, and those bytes read and write again unchanged.
#include "qkBinaryStream.h"
#include "vrMolecule.h"
#include "vrOldSerialization.h"
#include "vrRGroupTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

using Buffer = qkBinaryStream_OnBuffer_WithEndian<false>;

// Each input is read, checked, written, read again and written again, once as a molecule and once
// as an R-group table. The two checks call each other, because a molecule may hold a table whose
// values hold molecules, so nested content is checked at every depth; hence this early
// declaration.
void CheckTable(const vrRGroupTable& table);

void CheckSound(const vrMolecule& mol)
{
    const int n = mol.GetNA();
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (!bond || bond->GetAtom1() < 0 || bond->GetAtom1() >= n || bond->GetAtom2() < 0 || bond->GetAtom2() >= n)
            std::abort();
    }
    for (int a = 0; a < n; ++a)
        if (!mol.GetAtom(a))
            std::abort();
    // A basis of -1 passes although it indexes no atom; with 3 atoms, -1 to 2 are accepted.
    for (const vrConstraint& c : mol.GetConstraints())
        for (int k = 0; k < 4; ++k)
            if (c.GetBasis(k) < -1 || c.GetBasis(k) >= n)
                std::abort();
    if (const vrRGroupTable* table = mol.PeekRGroupTable())
        CheckTable(*table);
}

// One function serves both directions: the stream decides, and a buffer built without data
// collects what is written.
template <class T>
std::string Written(T& object, void (*serialize)(T&, qkBinaryStream&))
{
    Buffer out;
    serialize(object, out);
    return std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.GetSize()));
}

template <class T>
void RoundTrip(const uint8_t* data, size_t size, void (*serialize)(T&, qkBinaryStream&), void (*check)(const T&))
{
    T first;
    try {
        Buffer in(data, static_cast<int>(size));
        // A runtime_error here counts as refused input; any other exception type escapes and ends
        // the run.
        serialize(first, in);
    } catch (const std::runtime_error&) {
        return;
    }
    check(first);
    const std::string bytes = Written(first, serialize);
    T second;
    Buffer again(bytes.data(), static_cast<int>(bytes.size()));
    serialize(second, again);  // must not throw
    // The second writing is compared with the first, not with the input, so input with unread
    // trailing bytes is still accepted.
    if (again.BytesLeft() != 0 || Written(second, serialize) != bytes)
        std::abort();
}

void CheckTable(const vrRGroupTable& table)
{
    for (const auto& [internal, label] : table.GetLabels())
        if (internal < 0 || internal >= table.NumRGroups())
            std::abort();
    for (int g = 0; g < table.NumRGroups(); ++g)
        for (int v = 0; v < table.GetRGroup(g).NumValues(); ++v)
            CheckSound(table.GetRGroup(g).GetValue(v).GetInnerMolecule());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 16384)
        return 0;
    // A refusal returns from this call alone, so the table reading below still gets the same
    // bytes.
    RoundTrip<vrMolecule>(data, size, vrSerializeMolecule, CheckSound);
    RoundTrip<vrRGroupTable>(data, size, vrSerializeRGroupTable, CheckTable);
    return 0;
}
