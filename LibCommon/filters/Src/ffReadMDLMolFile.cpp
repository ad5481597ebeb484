// Reading whole MDL files into the connection-table model: molfiles (V2000 and V3000, with
// their header lines, R-group files and V3000 R-group and template blocks) and reaction files
// (V2000 and V3000) whose components are molfiles.
#include <cstring>
#include <sstream>

#include "ffMDL.h"
#include "qkStringUtils.h"

namespace {

constexpr const char* kUnexpectedEnd = "Unexpected end of file.";
constexpr const char* kNotARxnfile = "This does not appear to be an MDL Rxnfile.";

// R-group numbers size the R-group list at once, so a huge number must not get through.
constexpr int kMaxRGroupNumber = 999;

[[noreturn]] void Fail(const istreamTracker& in, const char* message)
{
    throw ffTextError(message, in.lineNumber, in.line);
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// Reads the next line; false at the end of the stream when nothing was left to read, so that a
// last line without its line end is still acted on.
bool NextLine(istreamTracker& in)
{
    if (in.eof())
        return false;
    in.getline();
    return !(in.eof() && in.line.empty());
}

// "M  V30 RLOGIC thenR restH occurrence", inside the block of R-group number.
MDLConnTabRGroupLogic ReadV3000RLogic(const std::string& line, int number)
{
    MDLConnTabRGroupLogic logic;
    logic.rgroup = number;
    std::istringstream fields(line.substr(std::strlen("M  V30 RLOGIC ")));
    std::string thenRgroup, restH;
    fields >> thenRgroup >> restH;
    logic.thenRgroup = qk::qkStrToInt(thenRgroup.c_str());
    logic.restH = qk::qkStrToInt(restH.c_str()) != 0;
    std::string occurrence;
    std::getline(fields, occurrence);
    const auto first = occurrence.find_first_not_of(" \t");
    logic.occurrence = first == std::string::npos ? std::string() : occurrence.substr(first);
    while (!logic.occurrence.empty() && (logic.occurrence.back() == ' ' || logic.occurrence.back() == '\t'))
        logic.occurrence.pop_back();
    return logic;
}

// One "M  V30 BEGIN RGROUP n" block from its first line (the tracker's current line) through
// "M  V30 END RGROUP". R-group n is entry n-1 of rgroups, which grows as needed; a later block
// of the same number adds members. False, with nothing read, when n is below 1.
bool ReadV3000RGroup(istreamTracker& in, std::vector<MDLConnTabRGroup>& rgroups,
                     std::vector<MDLConnTabRGroupLogic>& logic, bool offsetToOrigin, MDLRecordBudget& budget)
{
    const int number = qk::qkStrToInt(in.line.c_str() + 20);
    if (number < 1)
        return false;
    if (number > kMaxRGroupNumber)
        Fail(in, "R-group number must be less than 1000.");
    if (rgroups.size() < static_cast<std::size_t>(number))
        rgroups.resize(static_cast<std::size_t>(number));
    MDLConnTabRGroup& rgroup = rgroups[static_cast<std::size_t>(number - 1)];
    rgroup.number = number;
    while (NextLine(in)) {
        if (in.line == "M  V30 END RGROUP")
            break;
        if (StartsWith(in.line, "M  V30 RLOGIC ")) {
            logic.push_back(ReadV3000RLogic(in.line, number));
            continue;
        }
        MDLConnTab member(true);
        member.offsetToOrigin = offsetToOrigin;
        member.SetVersion(kMDLVersionV3000);
        member.ParseConnTabV3000(in, &budget);
        rgroup.members.push_back(std::move(member));
    }
    return true;
}

// One "M  V30 TEMPLATE number word" line (the tracker's current line) and the table after it.
MDLConnTabTemplate ReadV3000Template(istreamTracker& in, MDLRecordBudget& budget)
{
    MDLConnTabTemplate result;
    std::istringstream fields(in.line.substr(16));
    std::string number, word;
    fields >> number >> word;
    result.number = qk::qkStrToInt(number.c_str());
    const auto slash = word.find('/');
    if (slash == std::string::npos) {
        result.names.push_back(word);
    } else {
        result.templateClass = word.substr(0, slash);
        std::istringstream parts(word.substr(slash + 1));
        std::string part;
        while (std::getline(parts, part, '/'))
            if (!part.empty())
                result.names.push_back(part);
    }

    in.getline();
    result.table.SetVersion(kMDLVersionV3000);
    result.table.ParseConnTabV3000(in, &budget);

    // A leaving group is a one-atom "LGRP" S-group; attachment points name it by their id.
    std::set<int> leaving;
    for (const MDLConnTabSGroup& group : result.table.sgroups)
        if (group.sgroupClass == "LGRP" && group.atoms.size() == 1)
            leaving.insert(group.atoms.front());
    for (const MDLConnTabSGroup& group : result.table.sgroups) {
        if (group.sgroupClass == "LGRP")
            continue;
        for (const MDLSuperatomAttachmentPoint& point : group.attachmentPoints)
            if (leaving.count(point.leavingAtom) != 0)
                result.leavingAtoms[point.id] = point.leavingAtom;
    }
    return result;
}

// The R-groups of a V2000 R-group file, after the root table: "$RGP", the number, then member
// tables each between "$CTAB" and "$END CTAB", up to "$END RGP"; anything but "$RGP" ends them.
void ReadV2000RGroups(istreamTracker& in, std::vector<MDLConnTabRGroup>& rgroups, MDLRecordBudget& budget)
{
    in.getline();  // $END CTAB of the root table
    if (in.eof())
        return;
    while (true) {
        in.getline();
        if (in.line != "$RGP")
            return;
        MDLConnTabRGroup rgroup;
        rgroup.number = getint(in.getline(), 0, std::string::npos);
        while (NextLine(in)) {
            if (in.line == "$END RGP")
                break;
            MDLConnTab member(true);
            member.ParseConnTab(in, &budget);
            in.getline();  // $END CTAB
            rgroup.members.push_back(std::move(member));
        }
        rgroups.push_back(std::move(rgroup));
        if (in.eof())
            return;
    }
}

// The R-group and template blocks after the root table of a V3000 molfile, up to "M  END".
void ReadV3000RGroupsAndTemplates(istreamTracker& in, MDLMolFile& molfile, MDLRecordBudget& budget)
{
    while (NextLine(in)) {
        if (in.line.size() < 20)
            return;
        if (StartsWith(in.line, "M  V30 BEGIN RGROUP ")) {
            if (!ReadV3000RGroup(in, molfile.rgroups, molfile.rgroupLogic, true, budget))
                return;
        } else if (StartsWith(in.line, "M  V30 BEGIN TEMPLAT")) {
            while (NextLine(in)) {
                if (in.line.size() < 17 || !StartsWith(in.line, "M  V30 TEMPLATE "))
                    break;
                molfile.templates.push_back(ReadV3000Template(in, budget));
            }
        } else {
            return;
        }
    }
}

}  // namespace

// ----------------------------------------------------------------------------- molfile

MDLMolFile::MDLMolFile(std::istream& in, bool cumuleneLabelling, char eol, long recordBudget)
    : MDLConnTab(cumuleneLabelling)
{
    istreamTracker tracker(in, eol);
    MDLRecordBudget budget(recordBudget);
    ParseMolFile(tracker, &budget);
}

MDLMolFile::MDLMolFile(const MDLMolFile& other)
    : MDLConnTab(other)
    , name(other.name)
    , programLine(other.programLine)
    , comment(other.comment)
    , is3D(other.is3D)
    , rgroups(other.rgroups)
    , templates(other.templates)
{
}

MDLMolFile::MDLMolFile(MDLMolFile&& other) noexcept = default;
MDLMolFile& MDLMolFile::operator=(MDLMolFile&& other) noexcept = default;

MDLMolFile::~MDLMolFile() = default;

bool MDLMolFile::ParseMolFile(istreamTracker& in, MDLRecordBudget* budget)
{
    if (in.eof())
        return false;
    name = in.getline();
    if (in.eof())
        return false;

    const bool rgroupFile = name.size() >= 5 && StartsWith(name, "$MDL");
    if (rgroupFile) {
        in.getline();  // $MOL
        in.getline();  // $HDR
        name = in.getline();
    }
    programLine = in.getline();
    if (in.eof())
        return false;
    comment = in.getline();
    if (in.eof())
        return false;
    if (rgroupFile) {
        in.getline();  // $END HDR
        in.getline();  // $CTAB
    }
    if (in.eof()) {
        if (name.empty() && programLine.empty() && comment.empty())
            return false;
        Fail(in, kUnexpectedEnd);
    }

    MDLRecordBudget own;
    MDLRecordBudget& records = budget ? *budget : own;
    ParseConnTab(in, &records);

    if (version == kMDLVersionV3000)
        ReadV3000RGroupsAndTemplates(in, *this, records);
    else if (rgroupFile)
        ReadV2000RGroups(in, rgroups, records);
    return true;
}

// ------------------------------------------------------------------------ reaction file

MDLRxnFile::MDLRxnFile()
    : bondLength(ffPreferredZVXBondLength)
{
}

MDLRxnFile::MDLRxnFile(std::istream& stream, bool cumuleneLabelling, char eol, long recordBudget)
    : MDLRxnFile()
{
    istreamTracker in(stream, eol);
    MDLRecordBudget budget(recordBudget);
    const std::string first = in.getline();
    if (first.size() <= 3 || !StartsWith(first, "$RXN"))
        Fail(in, kNotARxnfile);
    name = in.getline();
    programLine = in.getline();
    comment = in.getline();
    const std::string counts = in.getline();

    if (first.size() > 9 && first.compare(5, 5, "V3000") == 0) {
        if (counts.size() <= 13 || !StartsWith(counts, "M  V30 COUNTS "))
            Fail(in, kNotARxnfile);
        std::istringstream fields(counts.substr(14));
        std::string reactantText, productText;
        fields >> reactantText >> productText;
        reactantCount = qk::qkStrToInt(reactantText.c_str());
        productCount = qk::qkStrToInt(productText.c_str());
        if (in.eof())
            Fail(in, kUnexpectedEnd);
        if (reactantCount < 0 || productCount < 0)
            Fail(in, kNotARxnfile);

        // Every table of a block is read, whatever the counts said.
        auto readBlock = [&](const char* endLine, std::vector<MDLMolFile>& components) {
            while (true) {
                if (!NextLine(in))
                    Fail(in, kUnexpectedEnd);
                if (StartsWith(in.line, endLine)) {
                    in.getline();
                    return;
                }
                if (!StartsWith(in.line, "M  V30 BEGIN CTAB"))
                    Fail(in, kNotARxnfile);
                MDLMolFile component(cumuleneLabelling);
                component.SetVersion(kMDLVersionV3000);
                component.ParseConnTabV3000(in, &budget);
                component.offsetToOrigin = offsetToOrigin;
                components.push_back(std::move(component));
            }
        };

        in.getline();
        if (in.line.size() > 20 && StartsWith(in.line, "M  V30 BEGIN REACTANT"))
            readBlock("M  V30 END REACTANT", reactants);
        if (in.line.size() > 19 && StartsWith(in.line, "M  V30 BEGIN PRODUCT"))
            readBlock("M  V30 END PRODUCT", products);
        while (!in.eof() && in.line.size() > 19 && StartsWith(in.line, "M  V30 BEGIN RGROUP ")) {
            if (!ReadV3000RGroup(in, rgroups, rgroupLogic, offsetToOrigin, budget))
                break;
            in.getline();
        }
        return;
    }

    reactantCount = getint(counts, 0, 3);
    productCount = getint(counts, 3, 3);
    if (in.eof() && counts.empty())
        Fail(in, kUnexpectedEnd);
    if (reactantCount < 0 || productCount < 0)
        Fail(in, kNotARxnfile);
    auto readComponents = [&](int count, std::vector<MDLMolFile>& components) {
        for (int i = 0; i < count; ++i) {
            in.getline();  // $MOL
            if (in.eof() || in.stream->peek() == std::char_traits<char>::eof())
                Fail(in, kUnexpectedEnd);
            MDLMolFile component(cumuleneLabelling);
            component.ParseMolFile(in, &budget);
            component.offsetToOrigin = offsetToOrigin;
            components.push_back(std::move(component));
        }
    };
    readComponents(reactantCount, reactants);
    readComponents(productCount, products);
}
