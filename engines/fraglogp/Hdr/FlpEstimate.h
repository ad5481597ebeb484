#pragma once
// Estimation of a fragment value the database lacks: eleven rule passes count structural
// situations of the fragment's atoms into nineteen terms, and the value is the weighted sum of
// the positive counts plus corrections for benzyl, vinyl and styryl attachments.
//
// Neighbours are judged through short environment descriptors ("-N", "=O", "-C=O", "-O-V-AL",
// "V-AR", "-N(=O)=O" ...): an environment list of n descriptors of 10 characters, held in one
// text of n * 10 characters, with a neighbour table of n x m integers stored column by column
// (column 1 the neighbour, column 2 the second-shell atom where the descriptor was completed).

#include "FlpWork.h"

#include <string>
#include <string_view>

namespace flp {

inline constexpr int kTerms = 19;
inline constexpr int kEnvWidth = 10;

// The estimator's work record (the driver's pending database lines, nnew and newrec, are in
// FlpWork.h).
struct Fragcalc {
    int explain = 0;  // 1 while one fragment is being explained: rule lines are written
    Arr1<int, kMaxAtoms> seen;  // atoms already used by a rule of the current estimate
    Arr1<float, kTerms> coef;
    Arr1<int, kTerms> count;
    Texts<11, kTerms> term;
};
inline Fragcalc fragcalc;

// Values kept by the estimator between calls: the attachment corrections and whether the table
// and the corrections have been loaded.
struct FcState {
    bool loaded = false;
    float zAdjust = 0.0F, vAdjust = 0.0F, yAdjust = 0.0F;
};
inline FcState fcstate;

// Estimates fragment ifrag into value and fvals(ifrag); report 1 appends its explanation box.
void fc_calc__(int ifrag, float& value, int report);
// Runs the rule passes; the counts of benzyl, vinyl and styryl attachments come back (arcnt is
// not written).
void fc_flow__(int ifrag, int& zcnt, int& vcnt, int& ycnt, int& arcnt);
void fc_tally__(int term, int count, int ifrag, std::string_view rule, std::string_view comment);
// Explains every fragment of the molecule whose value the database lacks.
void fc_dump__();
// One line of the coefficient table into term `line` (1..19): coefficient in columns 1-6 (three
// implied decimals without a decimal point), name in columns 8-18.
void ReadTermLine(int line, std::string_view text);

// The rule passes, in their running order.
void fc_flow1__(int ifrag);
void fc_flow2__(int ifrag);
void fc_flow3__(int ifrag);
void fc_flow5__(int ifrag);
void fc_flow6n__(int ifrag);
void fc_flow6__(int ifrag);
void fc_flow7__(int ifrag);
void fc_flow8__(int ifrag);
void fc_flow9__(int ifrag);
void fc_flow10__(int ifrag);
void fc_flow11__(int ifrag);

// Environment list of atom: list has n * 10 characters, table n * m integers. The "s" forms
// skip neighbours already in `seen`; the "v" forms do not describe attachments two bonds away.
void fc_env__(int atom, std::string& list, int n, int* table, int m);
void fc_envs__(int atom, std::string& list, int n, int* table, int m);
void fc_envv__(int atom, std::string& list, int n, int* table, int m);
void fc_envvs__(int atom, std::string& list, int n, int* table, int m);
// Describes neighbour p of atom i. k < 0 on entry: the second shell is not examined (k is left
// alone); otherwise k comes back as the last second-shell atom visited.
void fc_jk__(int honour, int markV, int i, int p, int& j, int& k, std::string& descriptor);
// 1 when enough entries of the list match the pattern, index at the deciding entry; else 0 and 0.
int fc_has__(std::string_view pattern, std::string_view list, int n, int& index);
// The compound test of the singly bonded oxygen pass; marks is a per-atom counter (marks[a - 1]),
// table the list's n x 2 neighbour table.
int test94_(int atom, std::string_view list, const int* marks, const int* table, int n);

}  // namespace flp
