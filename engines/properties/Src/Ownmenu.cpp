#include "Ownmenu.h"

#include "Wm01.h"

namespace Ownmenu {

MessageTable* Ownmessage = nullptr;

namespace {

// Blanks at either end belong to the texts: the report lines are built from them as they are.
constexpr char const* kMessages[Number_of_messages] = {
    "Some lone pairs are still present",  // 1
    "There are too many atoms",  // 2
    "",  // 3
    "",  // 4
    "",  // 5
    "",  // 6
    "",  // 7
    "",  // 8
    "The file cannot be located.",  // 9
    "The file cannot be read.",  // 10
    "There is not enough memory.",  // 11
    "There were too many rings in the structure.",  // 12
    "The structure was not pasted from the clipboard.",  // 13
    "There isn't a structure on the clipboard in the molfile format.",  // 14
    "The clipboard data is not available.",  // 15
    "There isn't a structure on the clipboard in the molfile format.",  // 16
    "There are too many molecules on the clipboard or the structure is wrong.",  // 17
    "There are too many atoms in structure. The maximum is 100.",  // 18
    "Unidentified element",  // 19
    "Ions are not allowed for predictive methods.",  // 20
    "The connectivity of the structure is wrong.",  // 21
    "There are too many atoms for Thermodynamic Calculations.",  // 22
    "There is a missing fragment in the Joback set.",  // 23
    "Do you want to quit the program?",  // 24
    "There are missing database files in the path.",  // 25
    "You must open a database before calculating properties.",  // 26
    "The database path is not correct.",  // 27
    "Required files were not found in the path.",  // 28
    "The canonical code was not generated.",  // 29
    "The absolute temperature must by greater or equal than zero.",  // 30
    "The number is not allowed.",  // 31
    "The database file cannot be located.",  // 32
    "The formula was not specified.",  // 33
    "The chemical name was not specified.",  // 34
    "The CAS Registry Number was not specified.",  // 35
    "The \"Minimum\" was not specified.",  // 36
    "The \"Maximum\" was not specified.",  // 37
    "Enter Summary Formula",  // 38
    "The formula is not correct.",  // 39
    "A formula was not entered.",  // 40
    "Enter CAS Registry Number",  // 41
    "The CAS Registry Number is not correct.",  // 42
    "Enter the minimum value",  // 43
    "The maximum value cannot be less than the minimum.",  // 44
    "Enter the maximum value",  // 45
    "There weren't any records found that match the query.",  // 46
    "Please wait... search is running.",  // 47
    "            Data from database",  // 48
    "Molecular formula",  // 49
    "Name of molecule",  // 50
    "log(P) [Octanol/Water]",  // 51
    "log(P) [Cyclohexan/Water]",  // 52
    "Molar Refraction",  // 53
    "pKa",  // 54
    "Henry's Constant",  // 55
    "Original value.....: ",  // 56
    "After recalculation: ",  // 57
    "Vapor Pressure",  // 58
    "Water Solubility",  // 59
    "CAS Registry number",  // 60
    "         Structure was not found in the database",  // 61
    "Estimation of Henry's Constant (H)",  // 62
    "1. method: H = ",  // 63
    "     Estimation of mean error..: ",  // 64
    "2. method: H = ",  // 65
    "2. method: The Method is not usable for this type of molecule.",  // 66
    "1. method: The Method is not usable for this type of molecule",  // 67
    "     Two or more polar groups is in the compound.",  // 68
    "************************************************************************",  // 69
    "Missing fragment.",  // 70
    "by Crippen's fragmentation: J.Chem.Inf.Comput.Sci.,27,21(1987).",  // 71
    "MR............: ",  // 72
    "St..deviation.: ",  // 73
    "by Viswanadhan's fragmentation: J.Chem.Inf.Comput.Sci.,29,163(1989).",  // 74
    "Log(p)........: ",  // 75
    "Radicals are not allowed for predictive methods.",  // 76
    "Estimation using Broto's fragmentation method",  // 77
    "by Broto's method: Eur.J.Med.Chem.- Chim.Theor.,19,71(1984).",  // 78
    "Note: Fragments labelled with \"*\" are derived from",  // 79
    "     calculated ones",  // 80
    "Log(p) can't be calculated by Broto's method:",  // 81
    " Eur.J.Med.Chem.- Chim.Theor.,19,71(1984).",  // 82
    "Corrections...: ",  // 83
    "by Klopman's method: J.Chem.Inf.Comput.Sci.,34,752(1994).",  // 84
    "Log(p) can't be calculated by Klopman's method:",  // 85
    "One or more fragments hasn't calculated contribution.",  // 86
    "One or more fragments was not in the Klopman's  set.",  // 87
    "J.Chem.Inf.Comput.Sci.,34,752(1994).",  // 88
    " Estimation of logarithm of Partition Coefficient [n-Octanol/Water] Log(p)",  // 89
    " Estimation of Molar Refractivity",  // 90
    "  Non available value ",  // 91
    "Substructure not found in the window",  // 92
    "Molecular weight",  // 93
    "The name is missing...",  // 94
    "Not enough memory",  // 95
    "Too many atoms for substructural search (max. 50 atoms)",  // 96
    "Substructural search is available only for one molecule",  // 97
    "Structure was not found in the database",  // 98
    "Enter Smiles Code",  // 99
    "Smiles code was not entered.",  // 100
    "Combination of \"2D,3D Structure\" and \"Smiles Code\" is not allowed in the query.",  // 101
    "If any item as \"Exactly\" is checked, another item is not allowed in the query.",  // 102
    "If Smiles Code as \"Exactly\" is checked, another item is not allowed in the query.",  // 103
    "Delete Hydrogens in the molecule is not allowed",  // 104
    "Add Hydrogens into the molecule is not allowed",  // 105
    "Not any hydrogens",  // 106
    "No structures was found in the database",  // 107
    "This is not a regular Smiles Code",  // 108
    "Missing required file ",  // 109
    "MM optimization failed - unknown atom types",  // 110
    "File isn`t Alchemy File format ",  // 111
    "File isn`t MDL Molfile File format ",  // 112
    "Heat of Formation",  // 113
    "Entropy",  // 114
    "",  // 115
    "Pressure hasn't negative value.",  // 116
};

}  // namespace

void Assignmessages()
{
    if (Ownmessage == nullptr)
        Ownmessage = new MessageTable();
    for (int n = 1; n <= Number_of_messages; ++n)
        (*Ownmessage)[static_cast<size_t>(n)] = Wm01::Capped(kMessages[n - 1], 255);
}

void Disposemessages()
{
    delete Ownmessage;
    Ownmessage = nullptr;
}

std::string Messagefromfile(int16_t n)
{
    if (Ownmessage == nullptr || n < 1 || n > Number_of_messages)
        return {};
    return (*Ownmessage)[static_cast<size_t>(n)];
}

void init() { Wm01::init(); }

}  // namespace Ownmenu
