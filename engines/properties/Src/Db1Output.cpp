#include "CDBVector.h"
#include "Db0.h"
#include "Db1.h"
#include "Db2.h"
#include "Dunprop3.h"

#include <cstring>
#include <fstream>

#include "Common.h"
#include "Ownmenu.h"
#include "Strunit.h"
#include "Wm01.h"
#include "Wm266.h"
#include "Wm600.h"

namespace Db1 {

Textlines Literature, Note;
Flaggedtext Temperature, Deviation;
int16_t Unit_inp = 0, Unit_out = 0;
double Value_inp = 0.0, Value_out = 0.0;
std::array<int16_t, 14> Itemsorder{};

void fini() { }

}  // namespace Db1

namespace PropertyEngine {

namespace {

constexpr size_t kTextCapacity = 255;
constexpr size_t kMaxLines = 50;
std::string const kNine(9, ' ');
std::string const kFifteen(15, ' ');

void Line(std::string const& s, char* report) { Strunit::Strwriteln(Wm01::Capped(s, kTextCapacity), report); }
void Piece(std::string const& s, char* report) { Strunit::Strwrite(Wm01::Capped(s, kTextCapacity), report); }

char const* Heading(int16_t item)
{
    switch (item) {
    case 1:
        return "Name of molecule";
    case 2:
        return "Partition Coefficient (Log Kow); n-octanol/water";
    case 3:
        return "Partition Coefficient (Log Kcw); cyclohexane/water";
    case 4:
        return "Molar Refraction";
    case 5:
        return "pKa";
    case 6:
        return "Henry's Law Constant (Log(1/H))";
    case 7:
        return "Vapor Pressure [Pa]";
    case 8:
        return "Water Solubility [mg/L]";
    case 9:
        return "CAS";
    case 12:
        return "Entropy [cal/mol/K]";
    case 13:
        return "Heat of Formation [Kcal/mol]";
    default:
        return nullptr;
    }
}

// The unit code a measured value is printed in; 0 for items printed as stored.
int16_t Report_unit(int16_t item)
{
    switch (item) {
    case 6:
        return 3;
    case 7:
        return 6;
    case 8:
        return 2;
    case 12:
        return 10;
    case 13:
        return 9;
    default:
        return 0;
    }
}

bool Blank(std::string const& s) { return s.find_first_not_of(' ') == std::string::npos; }
bool Has(std::string const& s, char const* what) { return s.find(what) != std::string::npos; }

void Resetdb1state()
{
    for (std::string& l : Db1::Literature.Line)
        l.clear();
    for (std::string& l : Db1::Note.Line)
        l.clear();
    Db1::Literature.Flag = Db1::Note.Flag = Db1::Temperature.Flag = Db1::Deviation.Flag = false;
}

// The formula (pseudo-item 50) or weight (51) section; false for any other item.
bool Formulaorweight(int16_t t, std::string const& formula, double weight, char* report)
{
    if (t == 50) {
        Line("", report);
        Line("   <Molecular formula>", report);
        Line(kNine + formula, report);
        return true;
    }
    if (t == 51) {
        Line("", report);
        Line("   <Molecular weight>", report);
        Line(kNine + Common::_floattostrf(weight, 2, 4), report);
        return true;
    }
    return false;
}

// The value line of one record with its deviation, temperature and unpublished mark, then its
// reference block, then the empty line that separates it from the next record.
void Valueandreferences(std::string const& text, bool more, char* report)
{
    Piece(kNine + text, report);
    if (Db1::Deviation.Flag)
        Piece(" +-" + Db1::Deviation.Text, report);
    if (Db1::Temperature.Flag)
        Piece(" at " + Db1::Temperature.Text + " C", report);
    if (!Db1::Literature.Flag && !Db1::Note.Flag)
        Piece(" (Unpublished data)", report);
    Line("", report);
    if (Db1::Literature.Flag) {
        Line("", report);
        Line(kNine + "<Reference>", report);
        for (size_t i = 1; i <= kMaxLines; ++i)
            if (!Db1::Literature.Line[i].empty())
                Line(kFifteen + Db1::Literature.Line[i], report);
    }
    if (Db1::Note.Flag) {
        Line(Db1::Literature.Flag ? "" : kNine + "<Reference>", report);
        for (size_t i = 1; i <= kMaxLines; ++i)
            if (!Db1::Note.Line[i].empty() && !Has(Db1::Note.Line[i], "XXXX"))
                Line(kFifteen + Db1::Note.Line[i], report);
    }
    if (more)
        Line("", report);
}

}  // namespace

void CDBBaseProc::Outputsubitemvalue(char const* slot, char const* structure)
{
    std::string const name(structure, 50);
    char const* area = slot + 4;
    std::string value;
    switch (Decodedkind(slot)) {
    case 8:
        // Zero bytes pad a text field and are no part of it.
        for (char c : std::string(area, kMaxTextLength))
            if (c != '\0')
                value += c;
        break;
    case 7:
        value = Common::Fourbyterealfromchararraytostring(Dbfield<10>(area));
        break;
    case 10: {
        std::string const textfile = Wm01::Capped(Databasefolder + Databasename + "." +
                                                      Common::Extensionchararraytostring(Dbfield<4>(structure + 54)),
                                                  kPathCapacity);
        std::string const temporary = Wm01::Capped(Wm01::Startpath + "TempText.txt", kPathCapacity);
        int16_t result = 1;
        Db2::Selection_of_text(textfile, temporary, Dbinteger(area), result);
        if (result != 2)
            return;
        std::ifstream in(temporary);
        size_t n = 0;
        for (std::string line; std::getline(in, line);) {
            line = Wm01::Capped(line, kTextCapacity);
            if (Has(line, "UNPUBLISHED DATA") || Blank(line))
                continue;
            // Room for fifty lines; the rest of a longer text is dropped.
            if (n == kMaxLines)
                break;
            ++n;
            if (Has(name, "Literature")) {
                Db1::Literature.Flag = true;
                Db1::Literature.Line[n] = line;
            } else if (Has(name, "Note")) {
                Db1::Note.Flag = true;
                Db1::Note.Line[n] = line;
            }
        }
        return;
    }
    default:
        return;
    }
    value = Wm01::Capped(value, kTextCapacity);
    if (Blank(value))
        return;
    if (Has(name, "Temperature")) {
        Db1::Temperature.Flag = true;
        Db1::Temperature.Text = value.substr(0, value.find('.'));
    } else if (Has(name, "deviation")) {
        if (Has(value, "E")) {
            Db1::Deviation.Flag = false;
            return;
        }
        Db1::Deviation.Flag = true;
        size_t i = 1;
        for (size_t p = value.size(); p > 1; --p)
            if (value[p - 1] != ' ' && value[p - 1] != '0') {
                i = p;
                break;
            }
        if (i < value.size())
            value.erase(i, 4);
        Db1::Deviation.Text = value;
    }
}

bool CDBBaseProc::Blockhead(int16_t lookup, CMolUnit const& molecule, int16_t n, int16_t& structureno, char* report,
                            std::string& formula, double& weight)
{
    auto code = std::make_unique<CanonicalCode>();
    if (lookup == 1)
        Moleculeindatabase(molecule, n, structureno);
    std::string const stars = "   " + Ownmenu::Messagefromfile(69);
    if (structureno < 0) {
        Line("", report);
        Line(stars, report);
        Line("   " + Ownmenu::Messagefromfile(61), report);
        Line(stars, report);
        return false;
    }
    int16_t length = 0;
    Readcodeviacodeorder(structureno, length, *code);
    formula = Wm01::Capped(Wm266::Summaryformulafromcode(*code), kTextCapacity);
    weight = Wm266::Molweightfromcode(*code);
    Line("", report);
    Line(stars, report);
    Line("   " + Ownmenu::Messagefromfile(48), report);
    Line(stars, report);
    Db1::Itemsorder = {0, 1, 50, 9, 51, 2, 3, 4, 5, 6, 7, 8, 12, 13};
    return true;
}

std::string CDBBaseProc::Valuetext(ItemValue const& values, int16_t unit, bool solubility, double weight) const
{
    std::string text = Common::Fourbyterealfromchararraytostring(Dbfield<10>(values.data() + 4));
    int16_t error = 0;
    Common::Strtofloat(text, Db1::Value_inp, error);
    Db1::Value_out = Db1::Value_inp;
    if (unit == 0)
        return text;
    Db1::Unit_inp = Dbinteger(values.data() + 14 + 3 * kSlotSize + 4);
    if (solubility && Has(text, "1000000"))
        return "miscible";
    if (Db1::Unit_inp != unit) {
        Db1::Unit_out = unit;
        Wm600::Unit_recalculation(Db1::Unit_inp, Db1::Value_inp, Db1::Unit_out, Db1::Value_out, weight);
        text = Common::Realtostr(false, Db1::Value_out);
    }
    return text;
}

bool CDBBaseProc::Outputdataforstructure(int16_t lookup, CMolUnit const& molecule, int16_t n, int16_t structureno,
                                         EngineSet const& outputset, char* report)
{
    std::string formula;
    double weight = 0;
    if (!Blockhead(lookup, molecule, n, structureno, report, formula, weight))
        return false;
    for (int k = 1; k <= 13; ++k) {
        int16_t const t = Db1::Itemsorder[static_cast<size_t>(k)];
        if (Formulaorweight(t, formula, weight, report))
            continue;
        if (t > 13 || !outputset.Has(t) || t > Itemcount || Heading(t) == nullptr)
            continue;
        int16_t found = 2;
        int32_t first = -1, last = -1;
        All_records_of_one_item_for_data_of_one_code(structureno, t, found, first, last);
        if (found != 1)
            continue;
        Line("", report);
        Line(std::string("   <") + Heading(t) + ">", report);
        char const* s = (*Itemstructures)[static_cast<size_t>(t)]->data();
        ItemValue& values = *(*Itemvalues)[static_cast<size_t>(t)];
        for (int32_t r = first; r <= last; ++r) {
            int32_t offset = 0;
            // A record outside the format is left out; the item's other records still print.
            if (!Counting_of_one_data_according_to_type_of_item(3, offset, r, values))
                continue;
            if (Decodedkind(s + 56) != 7) {
                if (t == 1 || t == 9)
                    Line(std::string(6, ' ') + std::string(values.data() + 4, kMaxTextLength), report);
                continue;
            }
            Resetdb1state();
            int16_t const m = Dbinteger(s + 50);
            for (int j = 0; j < m; ++j)
                Outputsubitemvalue(values.data() + 14 + static_cast<size_t>(j) * kSlotSize,
                                   s + 72 + static_cast<size_t>(j) * kSubitemStructureSize);
            std::string const text = Valuetext(values, Report_unit(t), t == 8, weight);
            Valueandreferences(text, r < last, report);
        }
    }
    return true;
}

namespace {

struct Recordeditem {
    int16_t item;
    char const* heading;
    int32_t proptype;
    int16_t unit;  // the report unit; 0 for a value printed as stored
};

// The items the query road hands on as records, in the order they are written.
constexpr Recordeditem kRecordeditems[] = {
    {2, "Log(Partition coefficient n-octanol/water)", 1, 0},
    {4, "Molar refractivity", 2, 0},
    {6, "Henry`s Law constant", 3, 3},
    {13, "Heat of Formation", 9, 9},
};

Recordeditem const* Recorded(int16_t item)
{
    for (Recordeditem const& r : kRecordeditems)
        if (r.item == item)
            return &r;
    return nullptr;
}

constexpr int32_t kMeasuredMethod = 10;

void Appendcapped(std::string& to, std::string const& line) { to = Wm01::Capped(to + line, kTextCapacity); }

}  // namespace

bool CDBBaseProc::Outputdataforstructure_qk(int16_t lookup, CMolUnit const& molecule, int16_t n, int16_t structureno,
                                            EngineSet const& outputset, char* report, CDBVector& vector)
{
    Dunprop3::Propertyrecord record;
    Dunprop3::Callpropertiesnull(record);
    std::string note;
    std::string references;

    // What one sub-item adds: as for the report, and besides the record's texts and deviation.
    auto const Outputsubitemvalue_qk = [&](char const* slot, char const* structure) {
        note.clear();
        references.clear();
        std::string const name(structure, 50);
        if (Decodedkind(slot) == 10) {
            std::string const textfile = Wm01::Capped(
                Databasefolder + Databasename + "." + Common::Extensionchararraytostring(Dbfield<4>(structure + 54)),
                kPathCapacity);
            std::string const temporary = Wm01::Capped(Wm01::Startpath + "Temptext.txt", kPathCapacity);
            int16_t result = 1;
            Db2::Selection_of_text(textfile, temporary, Dbinteger(slot + 4), result);
            if (result == 2) {
                std::ifstream in(temporary);
                size_t count = 0;
                for (std::string line; std::getline(in, line);) {
                    line = Wm01::Capped(line, kTextCapacity);
                    for (char& c : line)
                        if (static_cast<unsigned char>(c) <= 29)
                            c = ' ';
                    if (Has(line, "UNPUBLISHED DATA")) {
                        references = "Unpublished data";
                        continue;
                    }
                    if (Blank(line) || count == kMaxLines)
                        continue;
                    ++count;
                    if (Has(name, "Literature")) {
                        Db1::Literature.Flag = true;
                        Db1::Literature.Line[count] = line;
                        Appendcapped(references, line);
                    } else if (Has(name, "Note")) {
                        Db1::Note.Flag = true;
                        Db1::Note.Line[count] = line;
                        Appendcapped(note, line);
                    } else if (Has(name, "Units")) {
                        record.Propertyunit = line;
                    }
                }
            }
        } else {
            Outputsubitemvalue(slot, structure);
            if (Decodedkind(slot) == 7) {
                std::string const text =
                    Wm01::Capped(Common::Fourbyterealfromchararraytostring(Dbfield<10>(slot + 4)), kTextCapacity);
                double value = 0;
                int16_t error = 0;
                Common::Strtofloat(text, value, error);
                if (!Blank(text) && Has(name, "deviation") && !Has(text, "E") && error == 0)
                    record.Standarderror = value;
            }
        }
        record.Propertynote = note;
        record.Propertyreferences = references;
    };

    std::string formula;
    double weight = 0;
    if (!Blockhead(lookup, molecule, n, structureno, report, formula, weight))
        return false;
    for (int k = 2; k <= 13; ++k) {
        int16_t const t = Db1::Itemsorder[static_cast<size_t>(k)];
        if (Formulaorweight(t, formula, weight, report))
            continue;
        Recordeditem const* item = Recorded(t);
        if (item == nullptr || !outputset.Has(t) || t > Itemcount)
            continue;
        int16_t found = 2;
        int32_t first = -1, last = -1;
        All_records_of_one_item_for_data_of_one_code(structureno, t, found, first, last);
        if (found != 1)
            continue;
        Line("", report);
        Line(std::string("   <") + item->heading + ">", report);
        char const* s = (*Itemstructures)[static_cast<size_t>(t)]->data();
        ItemValue& values = *(*Itemvalues)[static_cast<size_t>(t)];
        for (int32_t r = first; r <= last; ++r) {
            int32_t offset = 0;
            if (!Counting_of_one_data_according_to_type_of_item(3, offset, r, values))
                continue;
            if (Decodedkind(s + 56) == 7) {
                record.Propmethod = kMeasuredMethod;
                record.Propertyname = item->heading;
                record.Proptype = item->proptype;
                Resetdb1state();
                int16_t const m = Dbinteger(s + 50);
                for (int j = 0; j < m; ++j)
                    Outputsubitemvalue_qk(values.data() + 14 + static_cast<size_t>(j) * kSlotSize,
                                          s + 72 + static_cast<size_t>(j) * kSubitemStructureSize);
                record.Propertycondition.clear();
                if (Db1::Temperature.Flag)
                    record.Propertycondition = Wm01::Capped(Db1::Temperature.Text + " [C]", kTextCapacity);
                std::string const text = Valuetext(values, item->unit, false, weight);
                record.Propvalue = item->unit == 0 ? Db1::Value_inp : Db1::Value_out;
                if (t == 6)
                    record.Propertyunit.clear();
                else if (t == 13)
                    record.Propertyunit = "[kcal/mol]";
                Valueandreferences(text, r < last, report);
            }
            // A record that is not numeric refreshes nothing: its copy repeats the one before.
            vector.Addproperty(record);
        }
    }
    Dunprop3::Callpropertiesnull(record);
    return true;
}

}  // namespace PropertyEngine
