#pragma once
// The mode word of the layout: unsigned 32-bit flags that every stage reads, the composite
// modes that callers pass, and the names of both ("SDG mode values").

#include <string>

namespace qk {
class qkCodeNamesMapFlags;
}

// Flags.
constexpr unsigned kIgnoreCoordinatesIncludingStereo = 0x2;  // implies kIgnoreCoordinates; drawn stereo not trusted
constexpr unsigned kIgnoreCoordinates = 0x1;
constexpr unsigned kAeF = 0x4;  // cleared by the layout state
constexpr unsigned kCutCorners = 0x8;
constexpr unsigned kSimpleRings = 0x10;  // redesign simple rings
constexpr unsigned kComplexRings = 0x20;  // redesign fused and bridged ring systems
constexpr unsigned kPerspectiveRings = 0x40;
constexpr unsigned kLinearChains = 0x80;
constexpr unsigned kIgnoreChains = 0x100;
constexpr unsigned kPreserveZigZags = 0x200;
constexpr unsigned kPreserveChainStyle = 0x400;
constexpr unsigned kBigRotationsOK = 0x800;
constexpr unsigned kVertCarbonyl = 0x2000;
constexpr unsigned kMakeADifference = 0x4000;  // retry with a stronger mode while nothing changes
constexpr unsigned kFixOverlapOfFrozen = 0x8000;
constexpr unsigned kRing_Dynamic = 0x10000;
constexpr unsigned kTranslateToOrigin = 0x40000;
constexpr unsigned kTraceDump = 0x80000;
constexpr unsigned kCollapseToPoint = 0x100000;
constexpr unsigned kChangeRingCfs = 0x200000;
constexpr unsigned kReposition = 0x400000;
constexpr unsigned kDontRepoFrozenFrags = 0x800000;
constexpr unsigned kAssumeTransChain = 0x1000000;
constexpr unsigned kAssumeTransChain_2 = 0x8000000;
constexpr unsigned kAssumeCisSmallRing = 0x2000000;
constexpr unsigned kLargeRingCisOrTrans = 0x4000000;
constexpr unsigned kKeepNonGraphStereo = 0x10000000;
constexpr unsigned kKeepMolWithBadStereo = 0x20000000;

// Composite modes.
constexpr unsigned kTidy = 0x600;
constexpr unsigned kRedraw = 0x202810;
constexpr unsigned kDeNovo = 0x242871;
constexpr unsigned kAutoTesting = 0x20004630;
constexpr unsigned kCleanup = 0x4600;
constexpr unsigned kN2S = 0x17242873;
constexpr unsigned kExpandLabel = 0x1720a831;
constexpr unsigned kContractLabel = 0x1720a8b1;

// Two bits without a name: given to the driver, 0x1000 skips repositioning (nested runs of ring
// design); 0x20000 is read by ring analysis.
constexpr unsigned kSdgNoRepositioning = 0x1000;
constexpr unsigned kSdgRingAnalysisBit = 0x20000;

// The names of the flags and composites, in ascending code order; built once.
extern const qk::qkCodeNamesMapFlags sdgModeValues;

// The names of the flags set in the mode, in ascending value, joined by "," without blanks;
// bits without a name follow as "<SDG mode values N>". "" for 0.
std::string SDG_ModeToText(unsigned mode);
