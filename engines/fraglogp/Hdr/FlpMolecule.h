#pragma once
// The molecule work area: reading a SMILES line into it, editing its connection table, and
// working out valences, hydrogens and a Kekule set of bond orders.
//
// The molecule itself lives in the process-wide arrays of FlpWork.h (natoms, nparts, atsym,
// atnumb, ncon, con, bond ...); these routines read and write them in place.

#include "FlpWork.h"

#include <string>
#include <string_view>

namespace flp {

// ---- reading a SMILES line

// Reads one line (at most 256 characters) into the work area; ok is 1 when the work area then
// holds a complete molecule, 0 otherwise. report is accepted and ignored: every caller passes 0.
void smilin_(std::string_view text, int report, int& ok);
// The parse alone: the number of parts read, 0 on a syntax error or an exceeded limit.
int ismile_(std::string_view line);

// Token kinds of lexans_.
enum SmilesToken : int {
    kTokEnd = 0,
    kTokBad,
    kTokBond,  // value: pending bond code 1..4
    kTokCharge,  // value: +1/-1 changes the charge by that much; any other value sets it
    kTokDot,
    kTokExtraH,
    kTokHCount,  // value: the count
    kTokOpenBranch,
    kTokCloseBranch,
    kTokOpenBracket,
    kTokCloseBracket,
    kTokRing,  // value: ring-closure number 0..99
    kTokAtom,  // value: element number; symbol: as written
    kTokWild,
    kTokIsotope,  // value: mass number
};
// Reads the token at 1-based position p of text and moves p past it. inBracket is the lexer's
// bracket state, which it updates on "[" and "]"; symbol receives the token's text.
int lexans_(int& p, std::string_view text, int& inBracket, std::string& symbol, int& value);

// Element number of a one- or two-character symbol, 0 if none (see the reader's rules).
int numbof_(std::string_view symbol, int inBracket);
// 1 when element z needs brackets (outside the organic subset, or outside 1..100).
int needq_(int z);
// The element symbol of atomic number z in its two-character form ("C ", "Cl"); empty outside 1..100.
std::string_view ElementSymbol(int z);
void sminit_();
void atinit_(int n);
void errout_(int pos, int& flag);
void fixcas_();
void fixsmi_();

// ---- connection-table editing

int konect_(int a, int b);
void join_(int a, int b, int code);
void sever_(int a, int b);
// keep[0..count-1] flag atoms 1..count; atoms beyond count count as not flagged.
void squash_(const int* keep, int count);
void squash_(const Arr1<int, kMaxAtoms>& keep);
void store_(int slot);
void recall_(int slot);
int incycl_(int a, int b);

// ---- valences, hydrogens and bond orders

void rmbord_();
void border_(int& ok);
int tmetal_(int atom);

// ---- standardising a SMILES text before it is read

// Rewrites the text in place (the text ends at its first zero byte, if it holds one).
void stdSMILES(std::string& text);

}  // namespace flp
