#include "Db0.h"
#include "Db1.h"
#include "Db2.h"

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

bool CDBBaseProc::Outputdataforstructure(int16_t lookup, CMolUnit const& molecule, int16_t n, int16_t structureno,
                                         EngineSet const& outputset, char* report)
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
    std::string const formula = Wm01::Capped(Wm266::Summaryformulafromcode(*code), kTextCapacity);
    double const weight = Wm266::Molweightfromcode(*code);
    Line("", report);
    Line(stars, report);
    Line("   " + Ownmenu::Messagefromfile(48), report);
    Line(stars, report);
    Db1::Itemsorder = {0, 1, 50, 9, 51, 2, 3, 4, 5, 6, 7, 8, 12, 13};
    for (int k = 1; k <= 13; ++k) {
        int16_t const t = Db1::Itemsorder[static_cast<size_t>(k)];
        if (t == 50) {
            Line("", report);
            Line("   <Molecular formula>", report);
            Line(kNine + formula, report);
            continue;
        }
        if (t == 51) {
            Line("", report);
            Line("   <Molecular weight>", report);
            Line(kNine + Common::_floattostrf(weight, 2, 4), report);
            continue;
        }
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
            for (std::string& l : Db1::Literature.Line)
                l.clear();
            for (std::string& l : Db1::Note.Line)
                l.clear();
            Db1::Literature.Flag = Db1::Note.Flag = Db1::Temperature.Flag = Db1::Deviation.Flag = false;
            int16_t const m = Dbinteger(s + 50);
            for (int j = 0; j < m; ++j)
                Outputsubitemvalue(values.data() + 14 + static_cast<size_t>(j) * kSlotSize,
                                   s + 72 + static_cast<size_t>(j) * kSubitemStructureSize);
            std::string text = Common::Fourbyterealfromchararraytostring(Dbfield<10>(values.data() + 4));
            int16_t error = 0;
            Common::Strtofloat(text, Db1::Value_inp, error);
            Db1::Value_out = Db1::Value_inp;
            if (int16_t const unit = Report_unit(t); unit != 0) {
                Db1::Unit_inp = Dbinteger(values.data() + 14 + 3 * kSlotSize + 4);
                if (t == 8 && Has(text, "1000000"))
                    text = "miscible";
                else if (Db1::Unit_inp != unit) {
                    Db1::Unit_out = unit;
                    Wm600::Unit_recalculation(Db1::Unit_inp, Db1::Value_inp, Db1::Unit_out, Db1::Value_out, weight);
                    text = Common::Realtostr(false, Db1::Value_out);
                }
            }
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
            if (r < last)
                Line("", report);
        }
    }
    return true;
}

}  // namespace PropertyEngine
