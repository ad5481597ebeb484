#pragma once
// The layout library's entry point: new 2D coordinates for the atoms of a molecule.

#include "SdgStyles.h"
#include "sdgException.h"
#include "sdgModes.h"

class qkTimeout_Base;
class vrMolecule;
class vrSet;

// Lays out the atoms (null: all) and bonds (null: all) of the molecule in place; true when it
// was laid out, its coordinate-dependent data then dropped. bondLength is the target length (its
// absolute value; below 0.001, or not finite, the drawing's). styles, timeout (null: 5000 ms of
// its own) and err may be null. With kMakeADifference a failed run is retried with a stronger
// mode, at most six runs in all. Every exception becomes a record in err and a false result; a
// plain failure leaves err untouched.
bool SDG_CleanUp(vrMolecule* mol, unsigned mode, const vrSet* atoms, const vrSet* bonds, double bondLength,
                 SdgStyles* styles, qkTimeout_Base* timeout, sdgException* err);
