#pragma once
// The fragment database: fragment values per environment, orientations with their electronic
// parameters, the class-pair matrix and the named constants, in the work arrays of FlpWork.h.

#include "FlpText.h"

#include <string>
#include <string_view>

namespace flp {

void dbinit_(std::string_view mode, std::string_view selector);
void dbio_(std::string_view action, int unit);
void dbread_(std::string_view line);
void clrdb_();
// Actions "ADD", "FIND", "NEXT"; name, env, ori, ival, rval and cval are read and, for FIND and
// NEXT, written (name and env keep the caller's field sizes: 80 and 15).
void fragdb_(std::string_view action, std::string_view tag, std::string& name, std::string& env, int& ori, int& ival,
             float& rval, std::string& cval, int subst);
// Actions "ADD", "FIND", "DELETE".
void ovaldb_(std::string_view action, int i, int j, std::string_view env, float& value);
// Actions "ADD", "FIND", "NEXT", "DELETE"; id is written by NEXT (10 characters).
void cnstdb_(std::string_view action, std::string& id, float& value);

// Builds the text line of one database item (found by name, env and, for orientation tags, int1;
// "CONSTANT" takes its identifier in name, "OVALUE" its classes in int1 and int2). Tag "DELETE"
// builds the delete line of the kind named by text2 ("NAME", "ENVIRON", "ORIENT", "CONSTANT",
// "OVALUE") from the same arguments.
void dbwrit_(std::string& line, std::string_view tag, std::string_view name, std::string_view env,
             std::string_view text2, int int1, int int2);

// Records of the database.
void srcnam_(std::string_view name, int& pos, int& p);
void addnam_(std::string_view name, int& p);
void delnam_(std::string_view name);
void srcenv_(int p, std::string& env, int& q, int subst);
void addenv_(int p, std::string_view env, int& q);
void delenv_(int p, std::string_view env);
void srcori_(int p, int ori, int& q);
void addori_(int p, int ori, int& q);
void delori_(int p, int ori);

// Fields of a text line ("|"-separated; blanks around a field dropped, inner runs made one).
void extrct_(int mode, std::string_view line, std::string& field);
void appnd_(int mode, std::string& line, std::string_view field);

// The string store: a text is a chain of 20-character cells, its handle the first cell.
void strini_();
void putstrx_(std::string_view text, int& handle);
void getstr_(std::string& text, int handle, int& n);
void delstr_(int handle);

// FIND of one named constant (0.0 and the queued "not found" error when it is unknown).
inline float FindConstant(std::string_view id)
{
    std::string key = Fixed(id, 10);
    float v = 0.0F;
    cnstdb_("FIND", key, v);
    return v;
}

}  // namespace flp
