// The fragment database in memory: string store, name index, environment and orientation chains,
// constants and the class-pair matrix.
#include "FlpDatabase.h"

#include "FlpDatabaseImpl.h"
#include "FlpErrors.h"
#include "FlpExplain.h"
#include "FlpWork.h"

namespace flp {

// The shorter text counts as padded with blanks, so "CH3" equals "CH3   ". Bytes are compared as
// unsigned, which keeps the order the same whether or not plain char is signed. The binary search
// in srcnam_ relies on this order, so changing it would invalidate an index that is already
// filled.
int ComparePadded(std::string_view a, std::string_view b)
{
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char ca = i < a.size() ? static_cast<unsigned char>(a[i]) : ' ';
        const unsigned char cb = i < b.size() ? static_cast<unsigned char>(b[i]) : ' ';
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return 0;
}

// The destination keeps its length: longer text is cut, shorter text is padded with blanks, and an
// empty destination stays empty.
void PutField(std::string& destination, std::string_view text)
{
    for (size_t i = 0; i < destination.size(); ++i)
        destination[i] = i < text.size() ? text[i] : ' ';
}

namespace {

// Cells are numbered from 1, which leaves 0 free to mean "no string" as a handle and "end" as a
// link.
bool CellOk(int c) { return c >= 1 && c <= kCells; }

// The result is 80 characters wide, and all blank if the record has no valid string handle,
// because getstr_ blanks its buffer first.
std::string NameText(int p)
{
    std::string text(80, ' ');
    int n = 0;
    getstr_(text, gname(p), n);
    return text;
}

}  // namespace

// ---- string store

void strini_()
{
    // Threads all cells into one free chain, 1 to 2 and so on, with 0 after the last. The first()
    // mark is 1 only on a cell that begins a stored string; getstr_ and delstr_ use it to reject
    // other handles.
    for (int k = 1; k <= kCells; ++k) {
        slink(k) = k < kCells ? k + 1 : 0;
        first(k) = 0;
    }
    dbcom3.sfree = 1;
    dbcom3.nstr = 0;
}

// Cuts the text into pieces of 20 characters, one per cell taken from the free chain, and returns
// the first cell as the handle. The last cell's link holds minus its character count: 45
// characters take three cells, and the third has link -5. The handle is 0 if the cells run out.
void putstrx_(std::string_view text, int& handle)
{
    // The minimum of one makes an empty text occupy a cell too, so a handle of 0 can only mean
    // failure.
    const int length = std::max(1, lenstr_(text));
    const int savedCount = dbcom3.nstr;
    handle = 0;
    const int head = dbcom3.sfree;
    int done = 0;
    while (done < length) {
        const int cell = dbcom3.sfree;
        // Out of cells: undo everything. The links of the cells taken so far are still the free
        // chain's own, since only a final cell's link is rewritten, so putting the old head back
        // restores the whole chain. If the pool was already empty, head is 0 and has no mark to
        // clear.
        if (!CellOk(cell)) {
            dbcom3.sfree = head;
            dbcom3.nstr = savedCount;
            if (CellOk(head))
                first(head) = 0;
            handle = 0;
            return;
        }
        if (done == 0) {
            first(cell) = 1;
            handle = cell;
        }
        const int part = std::min(20, length - done);
        // The size test covers an empty text, for which an empty piece is stored.
        const std::string_view piece = text.size() > static_cast<size_t>(done)
            ? text.substr(static_cast<size_t>(done), static_cast<size_t>(part))
            : std::string_view();
        stpool.set(cell, piece);
        ++dbcom3.nstr;
        done += part;
        // The link must be read before the next statement may replace it with the negative count,
        // or the rest of the free chain would be lost.
        dbcom3.sfree = slink(cell);
        if (done >= length)
            slink(cell) = -part;
    }
}

// Copies a string into text without changing its size; n receives the number of characters copied.
// A handle that does not begin a string gives all blanks and n = 0.
void getstr_(std::string& text, int handle, int& n)
{
    for (char& c : text)
        c = ' ';
    n = 0;
    if (!CellOk(handle) || first(handle) != 1)
        return;
    const size_t room = text.size();
    int cell = handle;
    // The step limit ends the walk even if damaged links form a loop.
    for (int steps = 0; steps < kCells && CellOk(cell); ++steps) {
        const int link = slink(cell);
        const std::string_view chars = stpool(cell);
        const size_t at = static_cast<size_t>(n);
        // A link of zero or less marks the last cell, and its negation is the number of characters
        // used there. The count is also limited to a cell's 20 characters and to the space left in
        // text.
        if (link <= 0) {
            const size_t count = std::min<size_t>(static_cast<size_t>(std::min(-link, 20)), room - at);
            text.replace(at, count, chars.substr(0, count));
            n += static_cast<int>(count);
            return;
        }
        // A full cell no longer fits, so the string is cut at the end of the buffer.
        if (room - at < 20) {
            text.replace(at, room - at, chars.substr(0, room - at));
            n = static_cast<int>(room);
            return;
        }
        text.replace(at, 20, chars);
        n += 20;
        cell = link;
    }
}

void delstr_(int handle)
{
    if (!CellOk(handle) || first(handle) != 1)
        return;
    // Clearing the mark first makes a repeated delete of the same handle do nothing while the cell
    // is free.
    first(handle) = 0;
    int cell = handle;
    for (int steps = 0; steps < kCells && CellOk(cell); ++steps) {
        --dbcom3.nstr;
        if (slink(cell) <= 0) {
            // The string's cells are already linked, so the whole chain goes back in one splice.
            // With cells 5 and 6 freed and the free head at 9, the chain becomes 5, 6, 9 and the
            // head 5.
            slink(cell) = dbcom3.sfree;
            dbcom3.sfree = handle;
            return;
        }
        cell = slink(cell);
    }
}

// ---- names

void srcnam_(std::string_view name, int& pos, int& p)
{
    // Binary search through order(), which lists record numbers sorted by name. On a match p is
    // the record and pos its place in order(); otherwise p is 0 and pos is where the name would
    // have to be inserted.
    p = 0;
    int lo = 1, hi = std::min(dbcom3.nname, kNames);
    if (hi < 1) {
        pos = 1;
        return;
    }
    int probe = 1, cmp = 0;
    while (lo <= hi) {
        probe = lo + (hi - lo) / 2;
        cmp = ComparePadded(name, NameText(order(probe)));
        if (cmp == 0) {
            p = order(probe);
            pos = probe;
            return;
        }
        if (cmp < 0)
            hi = probe - 1;
        else
            lo = probe + 1;
    }
    // The last probe is next to the gap. Searching C among B and D probes 1 (C is greater), then 2
    // (C is smaller), and gives pos = 2.
    pos = cmp > 0 ? probe + 1 : probe;
}

// Returns the existing record unchanged if the name is known, otherwise creates one with default
// values; p is 0 on failure.
void addnam_(std::string_view name, int& p)
{
    int pos = 0;
    srcnam_(name, pos, p);
    if (p != 0)
        return;
    if (dbcom3.nname >= kNames) {
        error_("(ADDNAM) NO MORE AVAILABLE NAME RECORDS.");
        error_("(ADDNAM) NAME NOT ENTERED IN DATABASE.");
        p = 0;
        return;
    }
    // Entries of order() beyond nname hold the numbers of unused records, so the next one is the
    // record to take. clrdb_ and delnam_ maintain this.
    p = order(dbcom3.nname + 1);
    ++dbcom3.nname;
    int handle = 0;
    putstrx_(name.substr(0, std::min<size_t>(80, name.size())), handle);
    if (handle == 0) {
        error_("(ADDNAM) STRING POOL FULL.");
        error_("(ADDNAM) NAME NOT ENTERED IN DATABASE.");
        // Lowering the count is enough to release the record, because order() has not been changed
        // yet.
        --dbcom3.nname;
        p = 0;
        return;
    }
    gname(p) = handle;
    // The new name gets a blank English text. If even that fails, the name is kept with handle 0,
    // which reads back as blank.
    putstrx_(" ", handle);
    if (handle == 0) {
        error_("(ADDNAM) STRING POOL FULL.");
        error_("(ADDNAM) ENGLISH NOT ENTERED IN DATABASE.");
    }
    englsh(p) = handle;
    elist(p) = 0;
    olist(p) = 0;
    branch(p) = 0.0F;
    prxtyp.set(p, "NA");
    ohcont.set(p, "N");
    nage.set(p, "N");
    // Shifts from the top down so that no entry is overwritten before it is copied. The entry lost
    // at nname is p itself, which then goes in at pos.
    for (int k = dbcom3.nname; k > pos; --k)
        order(k) = order(k - 1);
    order(pos) = p;
}

// Frees the name's two strings and all its environment and orientation records before giving up
// the record; an unknown name is ignored.
void delnam_(std::string_view name)
{
    int pos = 0, p = 0;
    srcnam_(name, pos, p);
    if (p == 0)
        return;
    delstr_(gname(p));
    delstr_(englsh(p));
    gname(p) = 0;
    englsh(p) = 0;
    for (int steps = 0; steps < kEnvirons && elist(p) != 0; ++steps) {
        const int q = elist(p);
        // The chain head must move on before elink(q) is redirected to the free list, or the
        // remaining records would be lost.
        elist(p) = elink(q);
        elink(q) = dbcom3.efree;
        dbcom3.efree = q;
        --dbcom3.nenv;
    }
    for (int steps = 0; steps < kOrients && olist(p) != 0; ++steps) {
        const int q = olist(p);
        olist(p) = olink(q);
        olink(q) = dbcom3.ofree;
        dbcom3.ofree = q;
        --dbcom3.nori;
    }
    // Closes the gap, then parks the freed record just past the live entries, where addnam_ will
    // take it next. order() thus remains a permutation of all record numbers.
    for (int k = pos; k < dbcom3.nname; ++k)
        order(k) = order(k + 1);
    order(dbcom3.nname) = p;
    --dbcom3.nname;
}

// ---- environments

namespace {
// Only the first 15 characters of the key count. Returns 0 if the chain has no such record.
int FindEnv(int p, std::string_view key)
{
    int q = elist(p);
    for (int steps = 0; steps < kEnvirons && q != 0; ++steps, q = elink(q))
        if (ComparePadded(env(q), key.substr(0, std::min<size_t>(15, key.size()))) == 0)
            return q;
    return 0;
}

int FindOri(int p, int o)
{
    int q = olist(p);
    for (int steps = 0; steps < kOrients && q != 0; ++steps, q = olink(q))
        if (ori(q) == o)
            return q;
    return 0;
}
}  // namespace

void srcenv_(int p, std::string& key, int& q, int subst)
{
    q = 0;
    // With a valid subst, a generalised key is tried first: at each position flagged in frgmntdb,
    // A or Z becomes R and V becomes W. With positions 1 and 2 flagged, "AVC" is looked up as
    // "RWC". If that is found, the caller's key keeps the changed form.
    if (subst >= 1 && subst <= kMaxFragments) {
        const std::string saved = key;
        for (int k = 1; k <= 15 && static_cast<size_t>(k) <= key.size(); ++k) {
            if (frgmntdb(subst, k) == 0)
                continue;
            char& c = key[static_cast<size_t>(k - 1)];
            if (c == 'A' || c == 'Z')
                c = 'R';
            else if (c == 'V')
                c = 'W';
        }
        q = FindEnv(p, key);
        if (q != 0)
            return;
        // No generalised record exists, so the search falls back to the key as given.
        key = saved;
    }
    q = FindEnv(p, key);
}

// An existing record is returned with its values intact, so FVALUE and ZWITTER for one key share a
// record. A new one starts at zero and goes to the front of the chain; q is 0 when none is free.
void addenv_(int p, std::string_view key, int& q)
{
    q = FindEnv(p, key);
    if (q != 0)
        return;
    if (dbcom3.efree == 0) {
        error_("(ADDENV) NO FREE ENVIRONMENT RECORDS.");
        error_("(ADDENV) ENVIRONMENT NOT ADDED TO DATABASE.");
        return;
    }
    q = dbcom3.efree;
    // Must come before elink(q) is reused as the link in the name's chain.
    dbcom3.efree = elink(q);
    ++dbcom3.nenv;
    env.set(q, key);
    value(q) = 0.0F;
    reliab(q) = 0;
    zwiter(q) = 0;
    elink(q) = elist(p);
    elist(p) = q;
}

void delenv_(int p, std::string_view key)
{
    int prev = 0, q = elist(p);
    for (int steps = 0; steps < kEnvirons && q != 0; ++steps) {
        if (ComparePadded(env(q), key.substr(0, std::min<size_t>(15, key.size()))) == 0) {
            // With no predecessor the record is the head of the chain, so the name's own pointer
            // has to move.
            if (prev == 0)
                elist(p) = elink(q);
            else
                elink(prev) = elink(q);
            elink(q) = dbcom3.efree;
            dbcom3.efree = q;
            --dbcom3.nenv;
            return;
        }
        prev = q;
        q = elink(q);
    }
}

// ---- orientations

void srcori_(int p, int o, int& q) { q = FindOri(p, o); }

// Works as addenv_ does, with the integer o as key; class, sigma and rho of one orientation share
// a record.
void addori_(int p, int o, int& q)
{
    q = FindOri(p, o);
    if (q != 0)
        return;
    if (dbcom3.ofree == 0) {
        error_("(ADDORI) NO FREE ORIENTATION RECORDS AVAILABLE.");
        error_("(ADDORI) ORIENTATION NOT ADDED TO DATABASE.");
        return;
    }
    q = dbcom3.ofree;
    dbcom3.ofree = olink(q);
    ++dbcom3.nori;
    ori(q) = o;
    rho(q) = 0.0F;
    sigma(q) = 0.0F;
    oclass(q) = 0;
    olink(q) = olist(p);
    olist(p) = q;
}

void delori_(int p, int o)
{
    int prev = 0, q = olist(p);
    for (int steps = 0; steps < kOrients && q != 0; ++steps) {
        if (ori(q) == o) {
            // As in delenv_, unlink first and only then reuse the link for the free list.
            if (prev == 0)
                olist(p) = olink(q);
            else
                olink(prev) = olink(q);
            olink(q) = dbcom3.ofree;
            dbcom3.ofree = q;
            --dbcom3.nori;
            return;
        }
        prev = q;
        q = olink(q);
    }
}

// ---- whole database

void clrdb_()
{
    // Has to run before anything is added, since it builds the free lists. Old record contents may
    // stay, because the add routines set every field of a record they take.
    strini_();
    dbcom3.nname = 0;
    // With nname at 0, this makes all name records unused.
    for (int k = 1; k <= kNames; ++k)
        order(k) = k;
    dbcom3.nenv = 0;
    dbcom3.efree = 1;
    for (int k = 1; k <= kEnvirons; ++k)
        elink(k) = k < kEnvirons ? k + 1 : 0;
    dbcom3.nori = 0;
    dbcom3.ofree = 1;
    for (int k = 1; k <= kOrients; ++k)
        olink(k) = k < kOrients ? k + 1 : 0;
    dbcom3.nclass = kClasses;
    // Only the half with i <= j is cleared; ovaldb_ never touches the other half.
    for (int j = 1; j <= kClasses; ++j)
        for (int i = 1; i <= j; ++i)
            ormat(i, j) = 0.0F;
    dbcom3.ncnst = 0;
}

namespace {

// Tells where a tag's value lives: in the name record itself, in its environment chain or in its
// orientation chain.
enum class TagKind { kName, kEnv, kOri, kBad };

TagKind KindOf(std::string_view tag)
{
    const std::string_view t = Trimmed(tag);
    if (t == "ENGLISH" || t == "BRANCH" || t == "PROXTYPE" || t == "OHCONT" || t == "NEVERAGE")
        return TagKind::kName;
    if (t == "FVALUE" || t == "ZWITTER")
        return TagKind::kEnv;
    if (t == "OCLASS" || t == "SIGMA" || t == "RHO")
        return TagKind::kOri;
    return TagKind::kBad;
}

// Sets the defaults before searching, so a missing name, environment or orientation yields them:
// 60 for the ival of FVALUE, "NA" for PROXTYPE, "N" for OHCONT and NEVERAGE, otherwise zero or
// blank.
void FindItem(std::string_view tag, std::string_view name, std::string& envKey, int o, int& ival, float& rval,
              std::string& cval, int subst, bool report)
{
    const std::string_view t = Trimmed(tag);
    ival = 0;
    rval = 0.0F;
    PutField(cval, "");
    if (t == "FVALUE")
        ival = 60;
    else if (t == "PROXTYPE")
        PutField(cval, "NA");
    else if (t == "OHCONT" || t == "NEVERAGE")
        PutField(cval, "N");
    const TagKind kind = KindOf(tag);
    if (kind == TagKind::kBad) {
        if (report)
            error_("(FRAGDB) BAD TAG IN FIND");
        return;
    }
    int pos = 0, p = 0;
    srcnam_(name, pos, p);
    if (p == 0)
        return;
    if (kind == TagKind::kName) {
        if (t == "ENGLISH") {
            int n = 0;
            std::string text(80, ' ');
            getstr_(text, englsh(p), n);
            PutField(cval, text);
        } else if (t == "BRANCH")
            rval = branch(p);
        else if (t == "PROXTYPE")
            PutField(cval, prxtyp(p));
        else if (t == "OHCONT")
            PutField(cval, ohcont(p));
        else
            PutField(cval, nage(p));
        return;
    }
    if (kind == TagKind::kEnv) {
        int q = 0;
        // Key substitution applies to FVALUE alone; ZWITTER is looked up by the exact key.
        srcenv_(p, envKey, q, t == "FVALUE" ? subst : 0);
        if (q == 0)
            return;
        if (t == "FVALUE") {
            rval = value(q);
            ival = reliab(q);
        } else
            ival = zwiter(q);
        return;
    }
    const int q = FindOri(p, o);
    if (q == 0)
        return;
    if (t == "OCLASS")
        ival = oclass(q);
    else if (t == "SIGMA")
        rval = sigma(q);
    else
        rval = rho(q);
}

}  // namespace

// Carries out ADD, FIND or NEXT for one tagged value. The name, envKey and o are references
// because NEXT advances them to the item it reaches.
void fragdb_(std::string_view action, std::string_view tag, std::string& name, std::string& envKey, int& o, int& ival,
             float& rval, std::string& cval, int subst)
{
    const std::string_view a = Trimmed(action);
    const std::string_view t = Trimmed(tag);
    const TagKind kind = KindOf(tag);
    if (a == "ADD") {
        auditc.dbmark = '+';
        if (kind == TagKind::kBad) {
            error_("(FRAGDB) BAD TAG IN ADD.");
            return;
        }
        int p = 0;
        // Any valid tag creates the name if it is new, and the name stays even if the environment
        // or orientation record then cannot be added.
        addnam_(name, p);
        if (p == 0)
            return;
        if (t == "ENGLISH") {
            // The old text is freed first so that its cells can serve the new one.
            delstr_(englsh(p));
            int handle = 0;
            putstrx_(Trimmed(cval).substr(0, std::min<size_t>(80, Trimmed(cval).size())), handle);
            if (handle == 0)
                error_("(FRAGDB) STRING POOL FULL.");
            englsh(p) = handle;
        } else if (t == "BRANCH")
            branch(p) = rval;
        else if (t == "PROXTYPE")
            prxtyp.set(p, Fixed(cval, 2));
        else if (t == "OHCONT")
            ohcont.set(p, Fixed(cval, 1));
        else if (t == "NEVERAGE")
            nage.set(p, Fixed(cval, 1));
        else if (kind == TagKind::kEnv) {
            int q = 0;
            addenv_(p, envKey, q);
            if (q == 0)
                return;
            if (t == "FVALUE") {
                value(q) = rval;
                reliab(q) = ival;
            } else
                zwiter(q) = ival;
        } else {
            int q = 0;
            addori_(p, o, q);
            if (q == 0)
                return;
            if (t == "OCLASS")
                oclass(q) = ival;
            else if (t == "SIGMA")
                sigma(q) = rval;
            else
                rho(q) = rval;
        }
        return;
    }
    if (a == "FIND") {
        FindItem(tag, name, envKey, o, ival, rval, cval, subst, true);
        return;
    }
    if (a == "NEXT") {
        if (kind == TagKind::kBad) {
            error_("(FRAGDB) BAD TAG IN NEXT");
            return;
        }
        int pos = 0, p = 0;
        srcnam_(name, pos, p);
        if (kind == TagKind::kName) {
            // If the name is not in the index, pos already points to the first name after it, so a
            // walk can start from a name that does not exist. Past the last name, the field is
            // blanked.
            const int at = p != 0 ? pos + 1 : pos;
            PutField(name, at >= 1 && at <= dbcom3.nname ? std::string(Trimmed(NameText(order(at)))) : "");
        } else if (p == 0) {
            return;
        } else if (kind == TagKind::kEnv) {
            const int q = FindEnv(p, envKey);
            // A key not in the chain starts at its head, and "*" reports the end. Callers should
            // stop there, as passing "*" on would normally begin the walk again.
            const int next = q != 0 ? elink(q) : elist(p);
            PutField(envKey, next != 0 ? env(next) : "*");
        } else {
            const int q = FindOri(p, o);
            const int next = q != 0 ? olink(q) : olist(p);
            // Here 0 marks the end of the chain.
            o = next != 0 ? ori(next) : 0;
        }
        // Reads the value of the item just reached; the tag has already been checked, so no second
        // message is needed.
        FindItem(tag, name, envKey, o, ival, rval, cval, subst, false);
        return;
    }
    error_("(FRAGDB) BAD ACTION");
}

// ---- class-pair values

void ovaldb_(std::string_view action, int i, int j, std::string_view envText, float& v)
{
    // The matrix is symmetric and stored once, so (5, 2) uses cell (2, 5). After the swap, testing
    // the lower bound on i and the upper bounds on j covers both classes.
    if (i > j)
        std::swap(i, j);
    const std::string_view a = Trimmed(action);
    const bool inRange = i >= 1 && j <= dbcom3.nclass && j <= kClasses;
    if (a == "ADD") {
        if (inRange)
            ormat(i, j) = v;
        else
            error_("(OVALDB) INVALID CLASS IN ADD");
    } else if (a == "DELETE") {
        if (inRange)
            ormat(i, j) = 0.0F;
        else
            error_("(OVALDB) INVALID CLASS IN DELETE");
    } else if (a == "FIND") {
        // Class 0 yields 0 silently, while other classes out of range yield 0 with an error.
        if (i == 0 || j == 0) {
            v = 0.0F;
        } else if (inRange) {
            v = ormat(i, j);
            // With switch 3 on, a text beginning "aa" and either class 13, the value returned is
            // six times the stored one, 0.5 giving 3.0. The matrix itself is unchanged, and switch
            // 19 affects only the wording of the message.
            if (Switch(3) && envText.substr(0, std::min<size_t>(2, envText.size())) == "aa" && (i == 13 || j == 13)) {
                v = 6.0F * ormat(i, j);
                if (Switch(19))
                    outlin_("Ortho", "Ether", "6-fold increase", " ", 0.0F);
                else
                    outlin_("ORTHO", "ETHER", "6-fold increase", " ", 0.0F);
            }
        } else {
            v = 0.0F;
            error_("(OVALDB) INVALID CLASS IN FIND");
        }
    } else if (a == "NEXT") {
        error_("(OVALDB) NEXT NOT IMPLIMENTED YET.");
    } else {
        error_("(OVALDB) INVALID ACTION");
    }
}

// ---- named constants

void cnstdb_(std::string_view action, std::string& id, float& v)
{
    const std::string_view a = Trimmed(action);
    const std::string key = Fixed(id, 10);
    const int n = std::min(dbcom3.ncnst, kConstants);
    int at = 0;
    // Constants are unsorted, so this is a linear search; at stays 0 if the id is absent.
    for (int k = 1; k <= n && at == 0; ++k)
        if (cnstid(k) == key)
            at = k;
    if (a == "ADD") {
        if (at == 0) {
            if (n >= kConstants) {
                error_("(DBCNST) NO ROOM FOR ANOTHER CONSTANT");
                return;
            }
            at = ++dbcom3.ncnst;
            cnstid.set(at, key);
        }
        cnstvl(at) = v;
    } else if (a == "FIND") {
        if (at == 0) {
            v = 0.0F;
            error_("(DBCNST) CNSTID NOT FOUND");
        } else
            v = cnstvl(at);
    } else if (a == "NEXT") {
        // An unknown id leaves at = 0, so the walk starts with the first constant. The end is
        // reported by a blank id and 0.
        const int next = at + 1;
        if (next <= n) {
            PutField(id, cnstid(next));
            v = cnstvl(next);
        } else {
            PutField(id, "");
            v = 0.0F;
        }
    } else if (a == "DELETE") {
        if (at == 0)
            return;
        // The last constant fills the hole, so deleting A from A, B, C leaves C, B. The order seen
        // by NEXT therefore changes after a delete.
        cnstid.set(at, cnstid(n));
        cnstvl(at) = cnstvl(n);
        --dbcom3.ncnst;
    }
}

}  // namespace flp
