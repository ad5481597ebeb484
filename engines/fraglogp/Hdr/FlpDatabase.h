#pragma once
// The fragment database: fragment values per environment, orientations with their electronic
// parameters, the class-pair matrix and the named constants, in the work arrays of FlpWork.h.

#include "FlpText.h"

#include <string>
#include <string_view>

namespace flp
{

void dbinit_(std::string_view mode, std::string_view selector);
void dbio_(std::string_view action, int unit);
void dbread_(std::string_view line);
void clrdb_();
// Actions "ADD", "FIND", "NEXT"; name, env, ori, ival, rval and cval are read and, for FIND and
// NEXT, written (name and env keep the caller's field sizes: 80 and 15).
void fragdb_(std::string_view action, std::string_view tag, std::string& name, std::string& env,
             int& ori, int& ival, float& rval, std::string& cval, int subst);
// Actions "ADD", "FIND", "DELETE".
void ovaldb_(std::string_view action, int i, int j, std::string_view env, float& value);
// Actions "ADD", "FIND", "NEXT", "DELETE"; id is written by NEXT (10 characters).
void cnstdb_(std::string_view action, std::string& id, float& value);

// FIND of one named constant (0.0 and the queued "not found" error when it is unknown).
inline float FindConstant(std::string_view id)
{
    std::string key = Fixed(id, 10);
    float v = 0.0F;
    cnstdb_("FIND", key, v);
    return v;
}

}  // namespace flp
