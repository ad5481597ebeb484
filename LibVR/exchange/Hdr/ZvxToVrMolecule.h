#pragma once
// Reading an exchange document into the chemistry core: the first page becomes a molecule, or a
// reaction when it holds reaction steps, with maps from visible object ids to what they became.

#include "vrStatistics.h"

#include <map>
#include <string>
#include <vector>

class vrErr;
class vrMolecule;
class vrMoleculeOrReaction;
class ZVXDocument;

// Visible object id -> the atoms (bonds) it became; several entries may share an id.
using vrZvxAtomMap = std::multimap<long, vrComponentAtom>;
using vrZvxBondMap = std::multimap<long, vrComponentBond>;
// Per component molecule, the exchange object id of each atom (bond) by index; 0 for none.
using vrZvxIdsPerMolecule = std::map<const vrMolecule*, std::vector<long>>;

// Options of the reader (bits of the unsigned word handed to ZvxToVrMolecule).
namespace ZvxToVrOptions {
constexpr unsigned kColorMarking = 0x2;  // coloured nodes and bonds get a flag
constexpr unsigned kStrict = 0x4;  // errors and unsupported features reject the structure
constexpr unsigned kLenient = 0x8;  // without it the reader is strict
constexpr unsigned kNoCleanup = 0x10;  // the clean-up hook does nothing
constexpr unsigned kNoRenumbering = 0x20;  // atom numbers do not reorder the atoms
constexpr unsigned kExpandBrackets = 0x40;  // repeating brackets are expanded
}  // namespace ZvxToVrOptions

// The caller owns the result; null with an error chained into `error` when the document cannot
// be read. A document without a page, or whose page gives no atom, gives an empty molecule.
// The out-arguments may be null.
vrMoleculeOrReaction* ZvxToVrMolecule(const ZVXDocument* document, vrZvxAtomMap* atomsOut, vrZvxBondMap* bondsOut,
                                      unsigned options, std::vector<std::string>* messages, vrErr** error);
