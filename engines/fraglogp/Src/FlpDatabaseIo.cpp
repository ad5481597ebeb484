// Loading and writing the whole database: the binary image, text files with their includes, and
// the text dump.
#include "FlpDatabase.h"

#include "FlpDatabaseImpl.h"
#include "FlpErrors.h"
#include "FlpFiles.h"
#include "FlpWork.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace flp {

namespace {

// Moves the database between its global arrays and its files, and decides at start-up which file
// it comes from. dbinit_ opens a binary image and hands it to dbio_; when that fails, the text
// source is read line by line through dbread_ and a new image is written from the result. Writer
// and reader rely on the same 26 records in the same order, so ImageRecords, kRecordSizes,
// LinksInRange and ReadImage have to change together. dbio_ works on units that its caller opens
// and closes, and it reports the outcome of an image read through gImageRead.
constexpr int kImageRecords = 26;
// Counted over one whole ReadText call, including files that then fail to open: the 17th include
// is refused.
constexpr int kMaxIncludedFiles = 16;
// Six open files leave room for five levels of includes below the outermost file.
constexpr int kMaxIncludes = 6;  // text files open at once while reading, the outermost included

// ---- the binary image: one record per array, little-endian

void PutInt(std::string& out, int32_t v)
{
    // Shifting an unsigned copy gives the same byte order on any machine: 258 becomes the bytes 2,
    // 1, 0, 0.
    const auto u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<char>((u >> (8 * k)) & 0xFFU));
}

int32_t GetInt(const std::string& in, size_t at)
{
    uint32_t u = 0;
    // The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended and setting
    // the bits of the higher bytes.
    for (int k = 0; k < 4; ++k)
        u |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + static_cast<size_t>(k)])) << (8 * k);
    return static_cast<int32_t>(u);
}

void PutReal(std::string& out, float v)
{
    // The bits are copied, not converted, so a value comes back exactly: 1.0 is 0x3F800000,
    // written as the bytes 00 00 80 3F.
    uint32_t u = 0;
    std::memcpy(&u, &v, 4);
    PutInt(out, static_cast<int32_t>(u));
}

float GetReal(const std::string& in, size_t at)
{
    const auto u = static_cast<uint32_t>(GetInt(in, at));
    float v = 0.0F;
    std::memcpy(&v, &u, 4);
    return v;
}

// The database arrays count from 1, so element k lies at byte offset (k - 1) * 4 of the record;
// LoadInts and LoadReals rely on this.
template <class A>
std::string Ints(A& a, int n)
{
    std::string out;
    for (int k = 1; k <= n; ++k)
        PutInt(out, a(k));
    return out;
}

template <class A>
std::string Reals(A& a, int n)
{
    std::string out;
    for (int k = 1; k <= n; ++k)
        PutReal(out, a(k));
    return out;
}

// Takes the array's whole character storage, blanks included, without lengths or separators.
template <class T>
std::string Chars(const T& t)
{
    return std::string(t.c.data(), t.c.size());
}

// Builds the image from the arrays as they stand. The place of a record in this list is its index
// in kRecordSizes, LinksInRange and ReadImage.
std::vector<std::string> ImageRecords()
{
    std::vector<std::string> r;
    r.push_back(Ints(order, kNames));
    r.push_back(Ints(elist, kNames));
    r.push_back(Ints(olist, kNames));
    r.push_back(Reals(branch, kNames));
    r.push_back(Reals(value, kEnvirons));
    r.push_back(Ints(reliab, kEnvirons));
    r.push_back(Ints(zwiter, kEnvirons));
    r.push_back(Ints(elink, kEnvirons));
    r.push_back(Ints(ori, kOrients));
    r.push_back(Ints(olink, kOrients));
    r.push_back(Ints(oclass, kOrients));
    r.push_back(Reals(rho, kOrients));
    r.push_back(Reals(sigma, kOrients));
    r.push_back(Ints(gname, kNames));
    r.push_back(Ints(englsh, kNames));
    r.push_back(Ints(first, kCells));
    r.push_back(Ints(slink, kCells));
    r.push_back(Reals(cnstvl, kConstants));
    // The matrix is written by its flat index and loaded by the same index, so its storage order
    // plays no part here.
    std::string m;
    for (int p = 1; p <= kClasses * kClasses; ++p)
        PutReal(m, ormat.flat(p));
    r.push_back(m);
    r.push_back(Chars(prxtyp));
    r.push_back(Chars(ohcont));
    r.push_back(Chars(nage));
    r.push_back(Chars(env));
    r.push_back(Chars(stpool));
    r.push_back(Chars(cnstid));
    std::string h;
    // The order of these nine counters fixes their offsets, 0 to 32 in steps of 4, at which
    // LinksInRange and ReadImage fetch them.
    for (int v : {dbcom3.nname, dbcom3.efree, dbcom3.ofree, dbcom3.sfree, dbcom3.nenv, dbcom3.nori, dbcom3.nstr,
                  dbcom3.ncnst, dbcom3.nclass})
        PutInt(h, v);
    r.push_back(h);
    return r;
}

// Sizes in bytes, four for each integer or real: 4200 is 1050 names, 8100 is a matrix of 45 by 45
// classes, 36 is the nine counters. A changed capacity needs new sizes here, and images written
// before it are then refused.
constexpr size_t kRecordSizes[kImageRecords] = {4200, 4200, 4200, 4200, 8000,  8000,  8000,  8000,  2400,
                                                2400, 2400, 2400, 2400, 4200,  4200,  10400, 10400, 320,
                                                8100, 2100, 1050, 1050, 30000, 52000, 800,   36};

// Every link of an image lies within its array (or is 0), so that walking the chains stays
// inside the capacities.
bool LinksInRange(const std::vector<std::string>& r)
{
    // True when the first count integers of record rec all lie from lo to hi. The caller must have
    // checked the record's size, as GetInt doesn't test its offset.
    auto all = [&](int rec, int count, int lo, int hi) {
        for (int k = 0; k < count; ++k) {
            const int v = GetInt(r[static_cast<size_t>(rec)], static_cast<size_t>(k) * 4);
            if (v < lo || v > hi)
                return false;
        }
        return true;
    };
    const std::string& h = r[25];
    const int head[9] = {GetInt(h, 0),  GetInt(h, 4),  GetInt(h, 8),  GetInt(h, 12), GetInt(h, 16),
                         GetInt(h, 20), GetInt(h, 24), GetInt(h, 28), GetInt(h, 32)};
    // Upper bounds in the order of the header's counters; each counter may also be 0.
    const int limit[9] = {kNames, kEnvirons, kOrients, kCells, kEnvirons, kOrients, kCells, kConstants, kClasses};
    for (int k = 0; k < 9; ++k)
        if (head[k] < 0 || head[k] > limit[k])
            return false;
    // The entries of order must name a real position, so 0 is refused there, while the other links
    // may be 0. Record 16, slink, may also go down to -20.
    return all(0, kNames, 1, kNames) && all(1, kNames, 0, kEnvirons) && all(2, kNames, 0, kOrients) &&
        all(7, kEnvirons, 0, kEnvirons) && all(9, kOrients, 0, kOrients) && all(13, kNames, 0, kCells) &&
        all(14, kNames, 0, kCells) && all(15, kCells, 0, 1) && all(16, kCells, -20, kCells);
}

template <class A>
void LoadInts(A& a, const std::string& rec, int n)
{
    for (int k = 1; k <= n; ++k)
        a(k) = GetInt(rec, static_cast<size_t>(k - 1) * 4);
}

template <class A>
void LoadReals(A& a, const std::string& rec, int n)
{
    for (int k = 1; k <= n; ++k)
        a(k) = GetReal(rec, static_cast<size_t>(k - 1) * 4);
}

template <class T>
void LoadChars(T& t, const std::string& rec)
{
    // Copies as many bytes as the array holds, so the record must be at least that long; ReadImage
    // compares the sizes beforehand.
    std::memcpy(t.c.data(), rec.data(), t.c.size());
}

// Reads the 26 records; the database changes only when all of them are sound.
bool ReadImage(int unit)
{
    // Everything is gathered here first, so a failure at the last record still leaves the arrays
    // as they were.
    std::vector<std::string> r(kImageRecords);
    // The exact size is required because the loaders below index the records without any test of
    // their own.
    for (int k = 0; k < kImageRecords; ++k)
        if (ReadRecord(unit, r[static_cast<size_t>(k)]) != 0 || r[static_cast<size_t>(k)].size() != kRecordSizes[k])
            return false;
    if (!LinksInRange(r))
        return false;
    LoadInts(order, r[0], kNames);
    LoadInts(elist, r[1], kNames);
    LoadInts(olist, r[2], kNames);
    LoadReals(branch, r[3], kNames);
    LoadReals(value, r[4], kEnvirons);
    LoadInts(reliab, r[5], kEnvirons);
    LoadInts(zwiter, r[6], kEnvirons);
    LoadInts(elink, r[7], kEnvirons);
    LoadInts(ori, r[8], kOrients);
    LoadInts(olink, r[9], kOrients);
    LoadInts(oclass, r[10], kOrients);
    LoadReals(rho, r[11], kOrients);
    LoadReals(sigma, r[12], kOrients);
    LoadInts(gname, r[13], kNames);
    LoadInts(englsh, r[14], kNames);
    LoadInts(first, r[15], kCells);
    LoadInts(slink, r[16], kCells);
    LoadReals(cnstvl, r[17], kConstants);
    for (int p = 1; p <= kClasses * kClasses; ++p)
        ormat.flat(p) = GetReal(r[18], static_cast<size_t>(p - 1) * 4);
    LoadChars(prxtyp, r[19]);
    LoadChars(ohcont, r[20]);
    LoadChars(nage, r[21]);
    LoadChars(env, r[22]);
    LoadChars(stpool, r[23]);
    LoadChars(cnstid, r[24]);
    const std::string& h = r[25];
    dbcom3 = Dbcom3{GetInt(h, 0),  GetInt(h, 4),  GetInt(h, 8),  GetInt(h, 12), GetInt(h, 16),
                    GetInt(h, 20), GetInt(h, 24), GetInt(h, 28), GetInt(h, 32)};
    return true;
}

// Applies every line of a text file, following "READ" lines into included files.
void ReadText(int outerUnit)
{
    // The outermost unit belongs to the caller and is popped without being closed; units opened
    // here are closed when their last line has been read.
    std::vector<int> stack{outerUnit};  // open files, the current one last
    int included = 0;
    std::string raw;
    while (!stack.empty()) {
        if (ReadLine(stack.back(), raw) != 0) {
            if (stack.size() > 1)
                fclose_(stack.back());
            stack.pop_back();
            continue;
        }
        const std::string line = Fixed(raw, 120);
        std::string tag(80, ' ');
        // Mode 0 starts at the head of the line and the later mode 1 call goes on from there, so
        // no other line may be taken apart between the two. dbread_ begins with mode 0 again,
        // which is why it can be given the whole line.
        extrct_(0, line, tag);
        if (Trimmed(tag) != "READ") {
            dbread_(line);
            continue;
        }
        std::string path(80, ' ');
        extrct_(1, line, path);
        // A refused include costs only its own line: reading goes on with the next line of the
        // current file. This test comes before the count, so includes refused here don't use up
        // the cap.
        if (static_cast<int>(stack.size()) >= kMaxIncludes) {
            error_("(DBIO  ) FORM read stack overflow.");
            continue;
        }
        // A file that includes itself, or files that include one another many times over, would
        // be read a number of times growing with the nesting: the includes of one read are capped.
        if (++included > kMaxIncludedFiles) {
            error_("(DBIO  ) FORM READ: TOO MANY INCLUDED FILES.");
            continue;
        }
        int unit = 0, status = 0;
        fopen_(Trimmed(path), "old seq form readonly", unit, status);
        if (status != 0) {
            error_("(DBIO  ) FORM READ COULDN't open file.");
            error_(Trimmed(path));
            continue;
        }
        // The next turn of the loop reads from the new file; the including file resumes after its
        // READ line once this one is popped.
        stack.push_back(unit);
    }
}

// Walks the names with NEXT calls and lets dbwrit_ look up and format each item, so the dump
// consists of lines that dbread_ understands.
void WriteText(int unit)
{
    std::string line(200, ' ');
    auto put = [&](std::string_view tag, std::string_view name, std::string_view envText, int i1, int i2) {
        dbwrit_(line, tag, name, envText, " ", i1, i2);
        fprint_(unit, line);
    };
    std::string name(80, ' '), envKey(15, ' '), cval(80, ' ');
    int o = 0, ival = 0;
    float rval = 0.0F;
    // A blank name starts the walk and a blank name coming back ends it. The bound allows one call
    // more than there can be names, so a full table still gets its closing call and the loop ends
    // in any case.
    for (int guard = 0; guard <= kNames; ++guard) {
        fragdb_("NEXT", "ENGLISH", name, envKey, o, ival, rval, cval, 0);
        if (lenstr_(name) == 0)
            break;
        const std::string_view n = Trimmed(name);
        for (const char* tag : {"ENGLISH", "BRANCH", "PROXTYPE", "OHCONT", "NEVERAGE"})
            put(tag, n, " ", 0, 0);
        // The asterisk is both the start and the end mark of the environment walk, so it must be
        // set again for every name. PutField keeps the field at its 15 characters.
        PutField(envKey, "*");
        for (int g = 0; g <= kEnvirons; ++g) {
            fragdb_("NEXT", "FVALUE", name, envKey, o, ival, rval, cval, 0);
            if (Trimmed(envKey) == "*")
                break;
            put("FVALUE", n, envKey, 0, 0);
            put("ZWITTER", n, envKey, 0, 0);
        }
        // Orientations are walked the same way, with 0 as start and end mark.
        o = 0;
        for (int g = 0; g <= kOrients; ++g) {
            fragdb_("NEXT", "OCLASS", name, envKey, o, ival, rval, cval, 0);
            if (o == 0)
                break;
            put("OCLASS", n, " ", o, 0);
            put("SIGMA", n, " ", o, 0);
            put("RHO", n, " ", o, 0);
        }
    }
    for (int k = 1; k <= std::min(dbcom3.ncnst, kConstants); ++k)
        put("CONSTANT", cnstid(k), " ", 0, 0);
    // Only pairs with i not above j are written, and only if the value times 100 rounds to
    // something other than 0: 0.004 is left out, 0.006 is written.
    for (int j = 1; j <= std::min(dbcom3.nclass, kClasses); ++j)
        for (int i = 1; i <= j; ++i)
            if (std::lround(ormat(i, j) * 100.0F) != 0)
                put("OVALUE", " ", " ", i, j);
}

// Set by dbinit_ once an image or the text source has been read.
bool gLoaded = false;
bool gImageRead = false;  // whether the last unformatted read took a whole image

}  // namespace

void dbio_(std::string_view action, int unit)
{
    // Actions are told apart by their first eight characters: READUNFORMATTED becomes READUNFO and
    // WRITEFORMATTED becomes WRITEFOR.
    const std::string a = Fixed(action, 8);
    if (a == "READUNFO") {
        gImageRead = ReadImage(unit);
        if (!gImageRead)
            error_("(DBIO  ) UNFORMATTED READ FAILED: IMAGE DAMAGED OR SHORT.");
    } else if (a == "WRITEUNF") {
        // A failed write leaves a file with fewer than 26 records, which ReadImage refuses.
        for (const std::string& record : ImageRecords())
            if (WriteRecord(unit, record) != 0) {
                error_("(DBIO  ) UNFORMATTED WRITE FAILED.");
                return;
            }
    } else if (a == "READFORM") {
        ReadText(unit);
    } else if (a == "WRITEFOR") {
        WriteText(unit);
    } else {
        error_("(DBIO  ) UNKNOWN ACTION");
    }
}

void dbinit_(std::string_view mode, std::string_view selector)
{
    // A mode starting with L keeps a database that is already loaded, whatever the selector; any
    // other mode, an empty one included, reads it again.
    if (gLoaded && !mode.empty() && mode[0] == 'L')
        return;
    gLoaded = false;

    const bool selected = lenstr_(selector.substr(0, std::min<size_t>(2, selector.size()))) > 0;
    int unit = 0, status = -1;
    if (!selected) {
        sfopen_("fragdb.bin", unit, status);
    } else {
        // A single character is moved to the right and given a leading zero, wherever it stood:
        // both "7 " and " 7" become 07, while 12 stays as it is.
        std::string code = Fixed(selector, 2);
        if (code[0] == ' ')
            code = std::string("0") + code[1];
        else if (code[1] == ' ')
            code = std::string("0") + code[0];
        // The selected image lies beside the standard one: its path without the extension,
        // followed by the code.
        std::string base = "$KW_ROOT/data/fragdb";
        // The table of opened files tells where the standard image was found; the default path
        // above serves only if it isn't listed.
        for (int i = 1; i <= fiobki; ++i)
            if (Trimmed(fiobkc.name(i)) == "fragdb.bin") {
                base = std::string(Trimmed(fiobkc.path(i)));
                // A dot counts as the start of an extension only after the last slash:
                // /data/fragdb.bin is cut to /data/fragdb, but /data.d/fragdb stays whole. With
                // code 07 the first gives /data/fragdb07.BIN.
                const size_t dot = base.rfind('.');
                if (dot != std::string::npos && (base.rfind('/') == std::string::npos || dot > base.rfind('/')))
                    base.resize(dot);
                break;
            }
        fopen_(base + code + ".BIN", "old seq unf read", unit, status);
    }
    bool loaded = false;
    if (status == 0) {
        dbio_("READUNFORMATTED", unit);
        fclose_(unit);
        // A damaged image is rebuilt from the text source like a missing one.
        loaded = gImageRead;
    }
    if (!loaded) {
        warner_("(DBINIT) Attempting to reinstall the database.");
        status = -1;
        sfopen_("fragdb.dat", unit, status);
        if (status != 0)
            fatal_("(DBINIT) Unable to open FRAGDB.DAT");
        // The text lines add to what is there, and a refused image leaves the arrays untouched, so
        // they have to be emptied first.
        clrdb_();
        dbio_("READFORMATTED", unit);
        fclose_(unit);
        status = -1;
        sfopen_("fragdb.new", unit, status);
        // Not fatal, since the database is already complete in memory; only the new image is
        // missing.
        if (status != 0) {
            error_("(DBINIT) Unable to open FRAGDB.NEW for write.");
            error_("(DBINIT) Unformatted file not created.");
        } else {
            dbio_("WRITEUNFORMATTED", unit);
            fclose_(unit);
        }
    }
    // Marked only once the database is read: a load that failed (no data folder yet) is tried
    // again by the next call, instead of leaving an empty database that gives every value as 0.
    gLoaded = true;
    // The update file applies to the standard database only. It is read after the image has been
    // written, so its changes are never part of that image.
    if (selected) {
        auditc.dbmark = ' ';
        return;
    }
    status = -1;
    sfopen_("update.del", unit, status);
    if (status != 0) {
        warner_("(DBINIT) Unable to open UPDATE.DEL");
        return;
    }
    dbio_("READFORMATTED", unit);
    fclose_(unit);
}

}  // namespace flp
