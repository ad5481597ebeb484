// Logical files, the unit pool, opening by mode words and line/record transfer on units.
#include "FlpFiles.h"

#include "FlpErrors.h"
#include "FlpText.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace flp {

Lunblk lunblk;
Fiobkc fiobkc;
// Number of filled entries in fiobkc, which are numbered from 1.
int fiobki = 0;

namespace {

// Units 5 and 6 stand for the terminal and standard output, so the pool starts above them and ends
// at 7 + 40 - 1 = 46.
constexpr int kFirstPoolUnit = 7;
constexpr int kPoolUnits = 40;
constexpr int kLastPoolUnit = kFirstPoolUnit + kPoolUnits - 1;
constexpr int kTtyUnit = 5;
constexpr int kStdoutUnit = 6;
constexpr size_t kPendingRoom = 512;
// Longest line kept by ReadLine; the rest of a longer line is skipped (every reader cuts its
// lines far shorter).
constexpr size_t kMaxLine = 4096;

// ---- unit pool: units 7..46 as a stack; entries 1..gInUse are in use.
struct Pool {
    bool started = false;
    std::array<int, kPoolUnits + 1> stack{};
    std::array<int, kPoolUnits + 1> writeFlag{};
    int inUse = 0;
};
Pool gPool;

// Fills the stack on first use, so that entry 1 holds unit 7 and entry 40 holds unit 46. Slot 0
// stays unused, which lets index 0 mean not found.
void StartPool()
{
    if (gPool.started)
        return;
    gPool.started = true;
    for (int k = 1; k <= kPoolUnits; ++k)
        gPool.stack[static_cast<size_t>(k)] = kFirstPoolUnit + k - 1;
    gPool.inUse = 0;
}

// Searches only the entries in use, so a unit that has been freed gives 0.
int PoolIndex(int unit)
{
    for (int k = 1; k <= gPool.inUse; ++k)
        if (gPool.stack[static_cast<size_t>(k)] == unit)
            return k;
    return 0;
}

// ---- open files by unit
struct OpenFile {
    FILE* f = nullptr;
    bool unformatted = false;
    bool direct = false;
    int recl = 0;
    bool truncateOnWrite = false;  // a sequential file ends at what is written into it
    int lastOp = 0;  // 1 read, 2 write: C streams need a seek between the two
};
// Indexed by the unit number itself, so the slots below 7 stay empty.
std::array<OpenFile, kLastPoolUnit + 1> gFiles;

// Gives null for a unit outside the pool as well as for one with no open file, so callers need a
// single test.
OpenFile* FileOf(int unit)
{
    if (unit < kFirstPoolUnit || unit > kLastPoolUnit)
        return nullptr;
    OpenFile& of = gFiles[static_cast<size_t>(unit)];
    return of.f ? &of : nullptr;
}

void SwitchFile(OpenFile& of, int op)
{
    // A seek by 0 from the current position meets the C rule for update streams without moving the
    // file position.
    if (of.lastOp != 0 && of.lastOp != op)
        std::fseek(of.f, 0, SEEK_CUR);
    of.lastOp = op;
}

// The first write to a sequential file cuts off whatever follows the current position. After
// reading 3 lines of a 10-line file, writing one leaves 4. Later writes skip the cut because the
// flag is cleared.
bool BeginWrite(OpenFile& of)
{
    SwitchFile(of, 2);
    if (of.truncateOnWrite) {
        of.truncateOnWrite = false;
        // The stream is flushed before the file is cut, so that the descriptor and the stream
        // agree on its contents.
        std::fflush(of.f);
        const long at = std::ftell(of.f);
        if (at < 0 || ftruncate(fileno(of.f), at) != 0)
            return false;
    }
    return true;
}

void StdoutLine(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// ---- pending file output (iobuf1/iobuf2)
struct Pending {
    std::string text;
    int unit = 0;
};
Pending gPending;

// A terminal field of 0 counts as not set, so unit 0 is never taken for the terminal.
bool IsTerminal(int unit) { return unit == kTtyUnit || (lunblk.terminal != 0 && unit == lunblk.terminal); }

void FlushPendingOf(int unit)
{
    if (gPending.unit == unit && !gPending.text.empty()) {
        WriteLine(unit, gPending.text);
        gPending.text.clear();
    }
}

// There is one pending buffer for all units, so output to another unit first ends the unfinished
// line of the previous one.
void FlushPendingOther(int unit)
{
    if (!gPending.text.empty() && gPending.unit != unit) {
        WriteLine(gPending.unit, gPending.text);
        gPending.text.clear();
    }
}

bool Has(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

// Writes the low byte first whatever the machine's byte order: 258 becomes the bytes 2, 1, 0, 0.
void PutLE(std::string& out, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<char>((v >> (8 * k)) & 0xFFU));
}

bool ReadLE(FILE* f, uint32_t& v, bool& atEnd)
{
    unsigned char b[4];
    const size_t got = std::fread(b, 1, 4, f);
    // True only if nothing at all was read at the end of the file. One to three stray bytes leave
    // it false, which lets ReadRecord tell a proper end from a damaged one.
    atEnd = got == 0 && std::feof(f);
    if (got != 4)
        return false;
    v = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
        static_cast<uint32_t>(b[3]) << 24;
    return true;
}

}  // namespace

// All unit fields start at 6, so output goes to standard output until the terminal is set up; the
// fields not reassigned below keep that value. Any pending text is discarded.
void pmcio_(std::string_view name, std::string_view /*option: accepted, not used*/)
{
    lunblk = Lunblk{6, 6, 6, 6, 6};
    gPending = Pending{};
    fileio_();
    if (lenstr_(name) > 0)
        ttset_(name);
    int unit = 0, status = 0;
    sfopen_("terminal", unit, status);
    lunblk.terminal = unit;
    lunblk.dump = unit;
    lunblk.control = unit;
}

// Loads the table of logical names used by sfopen_, one "name|mode|path" entry per line. Lines
// without a bar are skipped and take no slot. An entry with a blank path is kept after the
// warning, and opening it later fails with status 1.
void fileio_()
{
    int unit = 0, status = 0;
    fopen_("$KW_ROOT/data/fileio.dat", "old sequential formatted readonly", unit, status);
    if (status != 0)
        fatal_("(FILEIO) FILEIO.DAT OPEN FAILURE.");
    fiobki = 0;
    std::string raw;
    while (fiobki < kLogicalFiles && ReadLine(unit, raw) == 0) {
        fiobkc.line = Fixed(raw, 80);
        if (fiobkc.line.find('|') != std::string::npos) {
            ++fiobki;
            std::string name(10, ' '), mode(50, ' '), path(80, ' ');
            afextr_(0, '|', fiobkc.line, name);
            afextr_(1, '|', fiobkc.line, mode);
            afextr_(2, '|', fiobkc.line, path);
            fiobkc.name.set(fiobki, name);
            fiobkc.mode.set(fiobki, mode);
            fiobkc.path.set(fiobki, path);
            if (lenstr_(path) == 0)
                warner_("(FILEIO) INVALID LOCAL NAME IN FILEIO.DAT");
        }
        if (fiobki == kLogicalFiles)
            warner_("(FILEIO) OUT OF ROOM BEFORE FILEIO.DAT EOF");
    }
    fclose_(unit);
}

// Looks up a logical name and opens its path with its stored mode. An unknown name gives unit 0
// and status 10.
void sfopen_(std::string_view logicalName, int& unit, int& status)
{
    if (Trimmed(logicalName) == "terminal") {
        // status isn't touched on this path, so the caller must set it beforehand, as pmcio_ does.
        unit = kTtyUnit;
        return;
    }
    unit = 0;
    // Table names are read into 10 characters. A longer key keeps its full length, so a 12-letter
    // name fails instead of matching an entry by its first 10 letters.
    const std::string key = Fixed(Trimmed(logicalName), std::max<size_t>(10, lenstr_(logicalName)));
    for (int i = 1; i <= fiobki; ++i) {
        if (Fixed(fiobkc.name(i), key.size()) == key) {
            fopen_(fiobkc.path(i), fiobkc.mode(i), unit, status);
            return;
        }
    }
    status = 10;
    error_("(SFOPEN) UNKNOWN STANDARD NAME " + Fixed(logicalName, 80));
}

// Checks the mode words, takes a unit, then opens the file. status is 0 on success, -1 if the open
// fails, 1 for a blank name, 2 for contradictory words, 3 for direct access without a record
// length and 4 for an oversized sequential one. The unit is taken only after the mode checks, so
// their early returns have nothing to free.
void fopen_(std::string_view path, std::string_view mode, int& unit, int& status)
{
    if (lenstr_(path) == 0) {
        warner_("(FOPEN ) INVALID LOCAL FILE NAME.");
        status = 1;
        return;
    }
    const char* root = std::getenv("KW_ROOT");
    if (root == nullptr)
        fatal_("(FILEIO) Variable $KW_ROOT must be defined");
    std::string name(path);
    bool tooLong = false;
    if (name.compare(0, 8, "$KW_ROOT") == 0)
        name = root + name.substr(8);
    if (name.size() > 256) {
        // A name cut to the field could open some other file: treat it as a failed open.
        tooLong = lenstr_(std::string_view(name).substr(256)) > 0;
        name.resize(256);
    }
    name = std::string(Trimmed(name));

    enum Access { kAppend, kSequential, kDirect };
    // Without an access word the file is opened for appending, and writing starts at its end.
    Access access = kAppend;
    bool unformatted = false, readOnly = false;
    enum StatusWord { kUnknown, kNew, kOld };
    StatusWord word = kUnknown;
    int recl = 512;
    unit = 0;

    if (lenstr_(mode) > 0) {
        // Words are found by short stems anywhere in the lower-cased mode, so "direct" matches
        // through "dir".
        std::string m(static_cast<size_t>(lenstr_(mode)), ' ');
        allsml_(mode, m);
        if (Has(m, "dir")) {
            access = kDirect;
            unformatted = true;
            if (Has(m, "seq")) {
                warner_("(FOPEN ) DIRECT+SEQUENTIAL INCONSISTENT.");
                status = 2;
                return;
            }
            if (Has(m, "app")) {
                warner_("(FOPEN ) DIRECT+APPEND INCONSISTENT.");
                status = 2;
                return;
            }
        } else if (Has(m, "app")) {
            access = kAppend;
            unformatted = false;
            if (Has(m, "seq")) {
                warner_("(FOPEN ) APPEND+SEQUENTIAL INCONSISTENT.");
                status = 2;
                return;
            }
        } else if (Has(m, "seq")) {
            access = kSequential;
            unformatted = false;
        }
        const size_t unf = m.find("unf");
        if (unf != std::string::npos) {
            unformatted = true;
            // "unformatted" itself contains "for". Blanking the letter after "unf" breaks that
            // match, so the next test finds only a separate "formatted".
            if (unf + 3 < m.size())
                m[unf + 3] = ' ';
            if (Has(m, "for")) {
                warner_("(FOPEN ) NOT BOTH: FORMATTED+UNFORMATTED.");
                status = 2;
                return;
            }
        } else if (Has(m, "for"))
            unformatted = false;
        int words = 0;
        if (Has(m, "new")) {
            word = kNew;
            ++words;
        }
        if (Has(m, "old")) {
            word = kOld;
            ++words;
        }
        if (Has(m, "unk")) {
            word = kUnknown;
            ++words;
        }
        if (words > 1) {
            warner_("(FOPEN ) ONLY 1 OF: NEW OLD UNKNOWN APPEND.");
            status = 2;
            return;
        }
        const size_t rp = m.find("recl=");
        if (rp != std::string::npos) {
            recl = 0;
            // Reads at most seven characters after "recl=" and skips non-digits, so blanks before
            // the number do no harm. If there are no digits recl is 0, which direct access rejects
            // below.
            for (size_t k = rp + 5; k < rp + 12 && k < m.size(); ++k)
                if (iscdig_(m[k]))
                    recl = recl * 10 + (m[k] - '0');
        }
        if (Has(m, "read")) {
            readOnly = true;
            if (Has(m, "wri")) {
                warner_("(FOPEN ) READONLY AND WRITE INCONSISTENT.");
                status = 2;
                return;
            }
        } else if (Has(m, "wri"))
            readOnly = false;
        if (readOnly && word == kNew) {
            warner_("(FOPEN ) READONLY & NEW ARE INCONSISTENT.");
            status = 2;
            return;
        }
        if (readOnly && access == kAppend) {
            warner_("(FOPEN ) READONLY & APPEND ARE INCONSISTENT.");
            status = 2;
            return;
        }
        if (recl > 32766 && access == kSequential) {
            warner_("(FOPEN ) VMS SEQUENTIAL RECL EXCEEDS 32K.");
            status = 4;
            return;
        }
    }

    // A full pool gives -1, which fails the range test before the open, so the call ends with
    // status -1.
    lunext_(unit);
    if (access == kDirect && recl < 1) {
        error_("(FOPEN ) DIRECT ACCESS REQUIRES RECL > 0.");
        lufree_(unit);
        status = 3;
        return;
    }

    FILE* f = nullptr;
    if (unit >= kFirstPoolUnit && unit <= kLastPoolUnit && !tooLong) {
        struct stat st { };
        const bool exists = ::stat(name.c_str(), &st) == 0;
        const bool usable = !exists || !S_ISDIR(st.st_mode);
        // "old" needs an existing file and "new" a missing one; with "unknown" an existing file is
        // opened and a missing one created. Directories are refused.
        if (usable && !(word == kOld && !exists) && !(word == kNew && exists)) {
            if (exists) {
                // The open is the same for read-only and write use; a file the process may only
                // read is still opened for reading.
                f = std::fopen(name.c_str(), "r+b");
                if (f == nullptr)
                    f = std::fopen(name.c_str(), "rb");
            } else
                f = std::fopen(name.c_str(), "w+b");
        }
    }
    if (f == nullptr) {
        warner_("(FOPEN ) ERROR OPENING FILE " + name);
        status = -1;
        lufree_(unit);
        return;
    }
    // f is non-null only if unit passed the range test above, so the index is valid here.
    OpenFile& of = gFiles[static_cast<size_t>(unit)];
    of = OpenFile{};
    of.f = f;
    of.unformatted = unformatted;
    of.direct = access == kDirect;
    of.recl = recl;
    if (access == kAppend)
        std::fseek(f, 0, SEEK_END);
    else {
        std::rewind(f);  // a sequential or direct file starts at its beginning, rewound or not
        of.truncateOnWrite = access == kSequential;
    }
    wallow_(unit, readOnly ? 0 : 1);
    status = 0;
}

// The terminal and standard output are never closed. The pending line must go out before fclose,
// since WriteLine needs the file still open.
void fclose_(int unit)
{
    if (unit == kTtyUnit || unit == kStdoutUnit)
        return;
    // Text still pending for the unit is its last line: write it rather than lose it.
    FlushPendingOf(unit);
    if (OpenFile* of = FileOf(unit)) {
        std::fclose(of->f);
        *of = OpenFile{};
    }
    lufree_(unit);
}

// Hands out the next stack entry with its write flag cleared, or -1 when all 40 units are taken.
void lunext_(int& unit)
{
    StartPool();
    if (gPool.inUse >= kPoolUnits) {
        error_("(LUNEXT) UNIT NUMBER STACK OVERFLOWED.");
        unit = -1;
        return;
    }
    ++gPool.inUse;
    unit = gPool.stack[static_cast<size_t>(gPool.inUse)];
    gPool.writeFlag[static_cast<size_t>(gPool.inUse)] = 0;
}

void lufree_(int unit)
{
    StartPool();
    const int k = PoolIndex(unit);
    if (gPool.inUse == 0 || k == 0) {
        warner_("(LUFREE) REQUEST TO FREE UNALLOCATED UNIT.");
        return;
    }
    const size_t last = static_cast<size_t>(gPool.inUse), at = static_cast<size_t>(k);
    // Swapping with the last used entry keeps the units in use contiguous. With 7, 8 and 9 in use,
    // freeing 7 leaves 9, 8 in use and 7 next in line. The write flags move along with their
    // units.
    std::swap(gPool.stack[at], gPool.stack[last]);
    std::swap(gPool.writeFlag[at], gPool.writeFlag[last]);
    gPool.writeFlag[last] = 0;
    --gPool.inUse;
}

void wallow_(int unit, int flag)
{
    StartPool();
    const int k = PoolIndex(unit);
    if (k == 0) {
        warner_("(WALLOW) WRITE ENABLE FOR UNALLOCATED UNIT.");
        return;
    }
    gPool.writeFlag[static_cast<size_t>(k)] = flag != 0 ? 1 : 0;
}

// Collects text without ending the line. It reaches the file when fprint_ completes the line, when
// another unit is written to through fputs_ or fprint_, or when the unit is closed.
void fputs_(int unit, std::string_view text)
{
    if (IsTerminal(unit)) {
        put_(text);
        return;
    }
    FlushPendingOther(unit);
    gPending.unit = unit;
    // Pending text never exceeds kPendingRoom, so the subtraction can't wrap; whatever doesn't fit
    // is dropped.
    const size_t room = kPendingRoom - gPending.text.size();
    gPending.text.append(text.substr(0, std::min(room, text.size())));
}

// Completes the line begun by fputs_, adding the trimmed text. With nothing pending, a blank text
// writes no line at all.
void fprint_(int unit, std::string_view text)
{
    if (IsTerminal(unit)) {
        prints_(text);
        return;
    }
    FlushPendingOther(unit);
    const std::string_view t = Trimmed(text);
    if (!gPending.text.empty())
        WriteLine(unit, gPending.text + std::string(t));
    else if (!t.empty())
        WriteLine(unit, t);
    gPending.text.clear();
    gPending.unit = unit;
}

// A caret and the character after it stand for a control character, found by subtracting 64: "^["
// gives 91 - 64 = 27, the escape code. A caret at the very end is sent as it is.
void fxputs_(int unit, std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '^' && i + 1 < text.size()) {
            c = static_cast<char>(static_cast<unsigned char>(text[i + 1]) - 64);
            ++i;
        }
        fputs_(unit, std::string_view(&c, 1));
    }
}

void axputs_(std::string_view text) { fxputs_(lunblk.control, text); }

// Returns 0 for a line, -1 at the end of the file and 1 on failure or for a file that isn't
// sequential text. A last line without a newline still counts as a line, and a carriage return
// before the newline is removed.
int ReadLine(int unit, std::string& line)
{
    line.clear();
    OpenFile* of = FileOf(unit);
    if (of == nullptr || of->unformatted || of->direct)
        return 1;
    SwitchFile(*of, 1);
    int c = 0;
    bool any = false;
    while ((c = std::fgetc(of->f)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        // Characters past the limit are read but not stored, so the next call starts on a new
        // line.
        if (line.size() < kMaxLine)
            line.push_back(static_cast<char>(c));
    }
    if (c == EOF && std::ferror(of->f))
        return 1;
    if (!any)
        return -1;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return 0;
}

int WriteLine(int unit, std::string_view line)
{
    if (IsTerminal(unit)) {
        puttty_(line);
        return 0;
    }
    if (unit == kStdoutUnit) {
        StdoutLine(line);
        return 0;
    }
    OpenFile* of = FileOf(unit);
    if (of == nullptr || of->unformatted || !BeginWrite(*of))
        return 1;
    if (std::fwrite(line.data(), 1, line.size(), of->f) != line.size() || std::fputc('\n', of->f) == EOF)
        return 1;
    return 0;
}

// A direct file is read in blocks of recl bytes. A sequential one holds each record as a 4-byte
// length, the payload and the same length again. Returns 0, -1 at the end or 1 for a bad record.
int ReadRecord(int unit, std::string& payload)
{
    payload.clear();
    OpenFile* of = FileOf(unit);
    if (of == nullptr || !of->unformatted)
        return 1;
    SwitchFile(*of, 1);
    if (of->direct) {
        payload.resize(static_cast<size_t>(of->recl));
        const size_t got = std::fread(payload.data(), 1, payload.size(), of->f);
        if (got == 0 && std::feof(of->f))
            return -1;
        return got == payload.size() ? 0 : 1;
    }
    uint32_t head = 0, tail = 0;
    bool atEnd = false;
    if (!ReadLE(of->f, head, atEnd))
        return atEnd ? -1 : 1;
    // A length beyond what the file still holds is damage, not a reason to allocate it.
    const long here = std::ftell(of->f);
    struct stat st { };
    // The 4 extra bytes are the closing length: with 10 bytes left, a payload of at most 6 is
    // accepted. The sum is done in 64 bits so that a huge length can't wrap round.
    if (here < 0 || fstat(fileno(of->f), &st) != 0 ||
        static_cast<uint64_t>(head) + 4 > static_cast<uint64_t>(st.st_size - here))
        return 1;
    payload.resize(head);
    // The closing length must equal the opening one; if not, the payload is cleared so that no
    // partial data reaches the caller.
    if (std::fread(payload.data(), 1, head, of->f) != head || !ReadLE(of->f, tail, atEnd) || tail != head) {
        payload.clear();
        return 1;
    }
    return 0;
}

int WriteRecord(int unit, std::string_view payload)
{
    OpenFile* of = FileOf(unit);
    if (of == nullptr || !of->unformatted || !BeginWrite(*of))
        return 1;
    std::string out;
    if (of->direct) {
        // Each record is brought to exactly recl bytes, the size ReadRecord expects for a direct
        // file.
        out = Fixed(payload, static_cast<size_t>(of->recl));
    } else {
        // The length goes before and after the payload, so 5 bytes of data take 13 in the file.
        PutLE(out, static_cast<uint32_t>(payload.size()));
        out.append(payload);
        PutLE(out, static_cast<uint32_t>(payload.size()));
    }
    return std::fwrite(out.data(), 1, out.size(), of->f) == out.size() ? 0 : 1;
}

}  // namespace flp
