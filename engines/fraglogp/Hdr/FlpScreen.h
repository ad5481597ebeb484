#pragma once
// The structure screen, the last correction of a logP calculation: an unrealistically high
// total, the steroid and glycoside rules, and special structures the general rules miss.

namespace flp {

// The screen's named constants, read from the database on its first call.
struct ScreenConstants {
    int read = 0;
    float methylEther = 0.0F;  // "ME-ETHER"
    float cyclicBenzylEster = 0.0F;  // "CYBZESTER"
    float benzylTunneling = 0.0F;  // "BZ-TUNNEL"
};
inline ScreenConstants scrcon;

// Runs the screen; level is 0, or 51 for a running total of 7.0 or more on entry.
void screen_(int explain, int& level);

// Steroid positions 1..17 as atom numbers: p[k - 1] is position k.
inline constexpr int kSteroidPositions = 17;
void stare_(int explain);
// ok is 1 when a steroid nucleus was found and p filled (17 entries), else 0 and p all 0.
void sterid_(int& ok, int* p);
// 1 when an unsaturated five-membered lactone hangs on position 17.
int lact17_(const int* p);
void sugar_(int explain);

}  // namespace flp
