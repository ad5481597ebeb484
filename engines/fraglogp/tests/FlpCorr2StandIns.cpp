// Stand-ins for the fragment database and the ring-position routine while those are still
// placeholders in this tree: they answer as the real ones do for the items the corrections read
// (named constants, proximity and OH flags, ortho classes, class-pair values). Once the real
// routines are in, the placeholders are gone and this file compiles to nothing.
#include "FlpDatabase.h"
#include "FlpErrors.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <map>
#include <string>
#include <utility>

#if __has_include("../Src/pending_database.cpp")
namespace flp {
namespace {
struct StandInDb {
    std::map<std::string, std::string> prox, oh;
    std::map<std::pair<std::string, int>, int> ocls;
    std::map<std::string, float> cnst;
    std::map<std::pair<int, int>, float> oval;
};
StandInDb gDb;

std::string Field(std::string_view line, int n)
{
    size_t from = 0;
    for (int k = 1; k < n; ++k) {
        from = line.find('|', from);
        if (from == std::string_view::npos)
            return {};
        ++from;
    }
    const size_t to = line.find('|', from);
    std::string_view f = line.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from);
    while (!f.empty() && f.front() == ' ')
        f.remove_prefix(1);
    return std::string(Trimmed(f));
}
int Int(const std::string& s) { return std::stoi(s); }
}  // namespace

void dbinit_(std::string_view, std::string_view) { }
void dbio_(std::string_view, int) { }
void clrdb_() { gDb = StandInDb{}; }
void dbread_(std::string_view line)
{
    const std::string tag = Field(line, 1);
    if (tag == "PROXTYPE")
        gDb.prox[Field(line, 2)] = Fixed(Field(line, 3), 2);
    else if (tag == "OHCONT")
        gDb.oh[Field(line, 2)] = Fixed(Field(line, 3), 1);
    else if (tag == "OCLASS")
        gDb.ocls[{Field(line, 2), Int(Field(line, 3))}] = Int(Field(line, 4));
    else if (tag == "CONSTANT")
        gDb.cnst[Field(line, 2)] = std::stof(Field(line, 3));
    else if (tag == "OVALUE") {
        int i = Int(Field(line, 2)), j = Int(Field(line, 3));
        if (i > j)
            std::swap(i, j);
        gDb.oval[{i, j}] = std::stof(Field(line, 4));
    }
}
void fragdb_(std::string_view, std::string_view tag, std::string& name, std::string&, int& ori, int& ival, float& rval,
             std::string& cval, int)
{
    const std::string key(Trimmed(name));
    ival = 0;
    rval = 0.0F;
    std::string found;
    if (tag == "PROXTYPE")
        found = gDb.prox.count(key) ? gDb.prox[key] : "NA";
    else if (tag == "OHCONT")
        found = gDb.oh.count(key) ? gDb.oh[key] : "N";
    else if (tag == "OCLASS" && gDb.ocls.count({key, ori}))
        ival = gDb.ocls[{key, ori}];
    cval = Fixed(found, cval.size());
}
void ovaldb_(std::string_view, int i, int j, std::string_view, float& value)
{
    if (i > j)
        std::swap(i, j);
    value = gDb.oval.count({i, j}) ? gDb.oval[{i, j}] : 0.0F;
}
void cnstdb_(std::string_view, std::string& id, float& value)
{
    const std::string key(Trimmed(id));
    if (gDb.cnst.count(key)) {
        value = gDb.cnst[key];
        return;
    }
    value = 0.0F;
    error_("(DBCNST) CNSTID NOT FOUND");
}
}  // namespace flp
#endif

#if __has_include("../Src/pending_corr2.cpp") && !__has_include("FlpCorrections1.h")
namespace flp {
void faroid_(int r, int m, int& entry, int& attach, int& beyond, std::string& tag)
{
    const int len = cylen(r);
    const int cur = cycle(r, m), prev = cycle(r, m == 1 ? len : m - 1), next = cycle(r, m == len ? 1 : m + 1);
    tag = Fixed("NONE", tag.size());
    entry = attach = beyond = 0;
    if (fmap(cur) > 0) {
        tag = Fixed("FUSE", tag.size());
        entry = fmap(cur);
        attach = fatmap(cur);
        return;
    }
    if (ncon(cur) <= 2)
        return;
    for (int s = 1; s <= ncon(cur); ++s) {
        const int n = con(cur, s);
        if (n == prev || n == next)
            continue;
        if (fmap(n) > 0) {
            entry = fmap(n);
            attach = fatmap(n);
        } else {
            entry = -n;
            for (int k = 1; k <= ncon(n) && beyond == 0; ++k) {
                const int b = con(n, k);
                if (b != prev && b != next && fmap(b) > 0)
                    beyond = fmap(b);
            }
        }
        tag = Fixed(cybond(cur, s) != 0 ? "RING" : "NORM", tag.size());
    }
}
}  // namespace flp
#endif
