// The script of every biological shape kind. Most are fixed texts; the organelle artwork
// (antibody, endoplasmic reticulum, Golgi body, tRNA, mitochondrion) is built once from anchor
// lists into "curvepoints" runs, smoothed with Catmull-Rom tangents. Its absolute size does not
// matter: outlines are fitted to the shape's axes.

#include "BioShapeScripts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

namespace {

using Anchor = std::pair<double, double>;

std::string Num(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", std::abs(v) < 0.005 ? 0.0 : v);
    return buffer;
}

// One closed "curvepoints" run: per anchor its incoming handle, the anchor and its outgoing
// handle, so that the interpreter's ordering starts the outline on the first anchor.
std::string ClosedRun(const std::vector<Anchor>& anchors, bool smooth = true)
{
    std::string text;
    const std::size_t n = anchors.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The neighbours wrap round the ends of the list, which is what closes the outline. Adding
        // n before subtracting 1 keeps the unsigned index from wrapping below zero when i is 0.
        const Anchor& prev = anchors[(i + n - 1) % n];
        const Anchor& next = anchors[(i + 1) % n];
        // A sixth of the step from the previous to the next anchor is the Bezier handle of a
        // Catmull-Rom tangent. For the first heavy chain anchor (172, 0), between (164, 20) and
        // (180, 0), tx is 2.67 and ty is -3.33, so the handles are (169.33, 3.33) and (174.67,
        // -3.33).
        const double tx = smooth ? (next.first - prev.first) / 6 : 0;
        const double ty = smooth ? (next.second - prev.second) / 6 : 0;
        const Anchor& a = anchors[i];
        text += Num(a.first - tx) + " " + Num(a.second - ty) + " " + Num(a.first) + " " + Num(a.second) + " " +
            Num(a.first + tx) + " " + Num(a.second + ty) + " ";
    }
    return text + "curvepoints ";
}

// A closed blob of n anchors on an ellipse, rippled by the wobble.
std::vector<Anchor> Blob(double cx, double cy, double rx, double ry, int n, double wobble, double turn = 0)
{
    std::vector<Anchor> anchors;
    for (int i = 0; i < n; ++i) {
        // The anchors follow in order of rising angle and stop one step short of a full turn,
        // because ClosedRun joins the last one to the first.
        const double t = 2 * std::numbers::pi * i / n;
        // The radius ripples three times per turn, and a wobble of 0 leaves a plain ellipse. The
        // ripple is applied before the turn, so it rotates with the blob.
        const double k = 1 + wobble * std::sin(3 * t + 1);
        const double x = rx * k * std::cos(t);
        const double y = ry * k * std::sin(t);
        anchors.emplace_back(cx + x * std::cos(turn) - y * std::sin(turn),
                             cy + x * std::sin(turn) + y * std::cos(turn));
    }
    return anchors;
}

// A flattened, bent sac: n anchors along its upper and lower edges.
std::vector<Anchor> Sac(double cx, double cy, double half, double thickness, double bend, int n)
{
    // The upper edge takes the extra anchor when n is odd: 13 gives 7 upper and 6 lower. n must be
    // at least 3, since the step along the upper edge divides by upper - 1.
    const int upper = (n + 1) / 2;
    const int lower = n - upper;
    std::vector<Anchor> anchors;
    for (int i = 0; i < upper; ++i) {
        // The upper edge runs from left to right and includes both tips, u = -1 and u = 1.
        const double u = -1 + 2.0 * i / (upper - 1);
        // The bend lifts the middle by its full amount and the tips not at all. With thickness 20
        // and bend 26 the upper edge is 36 above cy in the middle and 10 above it at the tips.
        anchors.emplace_back(cx + u * half, cy + thickness / 2 + bend * (1 - u * u));
    }
    for (int i = 0; i < lower; ++i) {
        // The way back runs from right to left and leaves out the tips, which the upper edge
        // already holds. With six lower anchors u goes from 5/7 to -5/7, so no anchor is doubled
        // and the ends stay round.
        const double u = 1 - 2.0 * (i + 1) / (lower + 1);
        anchors.emplace_back(cx + u * half * 0.96, cy - thickness / 2 + bend * (1 - u * u));
    }
    return anchors;
}

std::string Immunoglobin()
{
    // A heavy chain (nine anchors) and a light chain (four) on the left, mirrored about x = 184.61.
    const double mirror = 2 * 184.61;
    const std::vector<Anchor> heavy{{172.0, 0.0},  {180.0, 0.0},   {180.0, 150.0}, {125.0, 262.0}, {104.0, 305.0},
                                    {86.0, 292.0}, {108.0, 245.0}, {158.0, 142.0}, {164.0, 20.0}};
    const std::vector<Anchor> light = Blob(92, 218, 60, 14, 4, 0, -1.1);
    // The list is taken by value, so the left chain is still unchanged when it is written out
    // itself.
    auto mirrored = [mirror](std::vector<Anchor> anchors) {
        for (Anchor& a : anchors)
            a.first = mirror - a.first;
        // Mirroring turns the direction of travel round, and reversing the list restores it, so
        // both halves run the same way. The anchor (172, 0) becomes (197.22, 0) and moves from
        // first place to last.
        std::reverse(anchors.begin(), anchors.end());
        return anchors;
    };
    return ClosedRun(heavy) + ClosedRun(mirrored(heavy)) + ClosedRun(light) + ClosedRun(mirrored(light));
}

// Stacks five sacs 60 apart, each 12 shorter per side than the one before, and sets three small
// blobs off each tip. That makes 35 separate closed runs in one script.
std::string EndoplasmicReticulum()
{
    std::string text;
    for (int sac = 0; sac < 5; ++sac) {
        const double cy = 60.0 * sac;
        const double half = 180 - 12 * sac;
        text += ClosedRun(Sac(200, cy, half, 22, 10, 12));
        for (int blob = 0; blob < 6; ++blob) {
            const double side = blob < 3 ? -1 : 1;
            // Blobs 0 to 2 go left and 3 to 5 go right, stepping outwards by 14. Beside the first
            // sac, with a half length of 180, they stand at x = 2, -12 and -26 and at x = 398, 412
            // and 426.
            const double x = 200 + side * (half + 18 + 14 * (blob % 3));
            text += ClosedRun(Blob(x, cy + 8 - 10 * (blob % 3), 6, 5, 4, 0));
        }
    }
    return text;
}

// Stacks six bent sacs 40 apart whose half length falls from 170 to 100. The table gives the
// anchor count of each sac, so it needs one entry per sac, none below the minimum of Sac.
std::string Golgi()
{
    const int anchors[6] = {10, 10, 12, 13, 8, 10};
    std::string text;
    for (int i = 0; i < 6; ++i)
        text += ClosedRun(Sac(200, 40.0 * i, 170 - 14 * i, 20, 26, anchors[i]));
    return text;
}

std::string MoveLine(double x0, double y0, double x1, double y1)
{
    return Num(x0) + " " + Num(y0) + " moveto " + Num(x1) + " " + Num(y1) + " lineto ";
}

// The cloverleaf as one tube centre line from the 5' end to the 3' end; the end anchors carry
// no tangent, so their three points share one y, which the hollowing outline raises by the shift.
std::string TRNAOutline(double endShift)
{
    const std::vector<Anchor> anchors{
        {209.13, 280.09}, {209.13, 215.0}, {141.0, 189.85}, {115.0, 200.0},  {100.0, 180.0},  {115.0, 160.0},
        {141.0, 170.59},  {185.0, 170.59}, {209.13, 150.0}, {209.13, 88.0},  {195.0, 65.0},   {218.75, 45.0},
        {242.0, 65.0},    {228.38, 88.0},  {228.38, 150.0}, {298.0, 188.09}, {320.0, 175.0},  {335.0, 198.0},
        {320.0, 220.0},   {298.0, 207.34}, {250.0, 207.34}, {228.38, 230.0}, {228.38, 320.22}};
    std::string text;
    const std::size_t n = anchors.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The tube is open, so neighbours do not wrap as they do in ClosedRun. An end anchor
        // stands in for its own missing neighbour, which makes its tangent zero and keeps the
        // index inside the list.
        const bool end = i == 0 || i + 1 == n;
        const Anchor& prev = anchors[end ? i : i - 1];
        const Anchor& next = anchors[end ? i : i + 1];
        const double tx = (next.first - prev.first) / 6;
        const double ty = (next.second - prev.second) / 6;
        const Anchor& a = anchors[i];
        // The shift is added to the end anchors alone, after the tangents are taken from the
        // unshifted list. Both outlines of BuildTRNA therefore agree on every inner point and
        // differ only at the ends: y = 280.09 becomes 281.09, and 320.22 becomes 321.22.
        const double y = a.second + (end ? endShift : 0);
        text += Num(a.first - tx) + " " + Num(y - ty) + " " + Num(a.first) + " " + Num(y) + " " + Num(a.first + tx) +
            " " + Num(y + ty) + " ";
    }
    return text + "curvepoints ";
}

// Writes the outline, then the rungs, then the outline again with its ends moved by 1. The rungs
// are fixed numbers that end on the anchor coordinates of the stems, such as x = 209.13 and
// 228.38, so moving a stem in TRNAOutline means moving its rungs here too.
std::string BuildTRNA()
{
    std::string text = TRNAOutline(0);
    for (double y : {278.22, 267.3, 256.37, 245.45, 234.52, 223.59})
        text += MoveLine(228.38, y, 209.13, y);
    for (double y : {131.8, 120.87, 109.95, 99.02, 88.1})
        text += MoveLine(228.38, y, 209.13, y);
    for (double x : {298.35, 287.42, 276.5, 265.57, 254.65})
        text += MoveLine(x, 188.09, x, 207.34);
    text += MoveLine(174.55, 170.59, 174.55, 189.85);
    text += MoveLine(163.62, 170.59, 163.62, 189.85);
    text += MoveLine(152.7, 170.6, 152.7, 189.85);
    text += MoveLine(141.77, 170.59, 141.77, 189.84);
    return text + TRNAOutline(1);
}

std::string MitochondrionOuter()
{
    // An ellipse of four anchors with circle-fitting handles.
    const double k = 0.5522847498307936;
    const double cx = 200, cy = 100, rx = 200, ry = 100;
    std::string text;
    // Each row is incoming handle, anchor and outgoing handle, the same order ClosedRun writes.
    // The first row is (0, 44.77), (0, 100), (0, 155.23), and the run goes on through y = 200, x =
    // 400 and y = 0.
    const double pts[12][2] = {{cx - rx, cy - k * ry}, {cx - rx, cy}, {cx - rx, cy + k * ry},
                               {cx - k * rx, cy + ry}, {cx, cy + ry}, {cx + k * rx, cy + ry},
                               {cx + rx, cy + k * ry}, {cx + rx, cy}, {cx + rx, cy - k * ry},
                               {cx + k * rx, cy - ry}, {cx, cy - ry}, {cx - k * rx, cy - ry}};
    for (const auto& p : pts)
        text += Num(p[0]) + " " + Num(p[1]) + " ";
    return text + "curvepoints ";
}

std::string MitochondrionCristae()
{
    // A folded inner membrane: 18 anchors along the upper edge of a meander and 18 back along
    // its lower edge.
    std::vector<Anchor> anchors;
    for (int i = 0; i < 18; ++i) {
        const double x = 40 + 320.0 * i / 17;
        const double fold = (i % 2 == 0) ? 175 : 35;
        // The cap follows an ellipse of half height 75 inside the outer one, so the folds get
        // lower towards the tips. At i = 0, x is 40, the root is 0.6 and the cap is 145, which
        // replaces the fold height of 175. The cap is at least 100, so it leaves the low folds at
        // 35.
        const double limit = 100 + 75 * std::sqrt(std::max(0.0, 1 - std::pow((x - 200) / 200, 2)));
        anchors.emplace_back(x, std::min(fold, limit));
    }
    // The way back is shifted 8 to the right and 14 towards the middle of the fold, which gives
    // the membrane its width: (40, 145) returns as (48, 131). Both sums are computed before
    // emplace_back can reallocate the vector they read from.
    for (int i = 17; i >= 0; --i)
        anchors.emplace_back(anchors[static_cast<std::size_t>(i)].first + 8,
                             anchors[static_cast<std::size_t>(i)].second + (i % 2 == 0 ? -14 : 14));
    return ClosedRun(anchors);
}

// The position of a text is the numeric value of its kind, which BioShapeScript relies on. The
// empty entries hold places, and removing one would shift every later kind onto the wrong script.
const char* const kFixed[] = {
    "",
    // 1 one-substrate enzyme
    "500 a 1000 b 1 b a sub 0 4 control a b add neg 0 moveto a b add neg a b neg b 0 b curveto "
    "b b  b a 2 div add a  b a curveto b a 2 div sub a  b a sub a 2 div b a sub 0 curveto finishy ",
    // 2 two-substrate enzyme
    "1000 w 400 h w 0 moveto w h add h neg gycurveto h neg h 3 mul neg gycurveto w 2 mul neg 0 gxcurveto "
    "w 3 mul 2 div neg h 1.2 mul gycurveto w neg h 1.2 mul lineto w neg h 2.2 mul lineto "
    "w h 2 div add neg h 2.2 mul lineto w h 3 mul gycurveto w h 3 mul add h 2 mul gxcurveto "
    "w h 2 mul add h gycurveto w h add h lineto w 0 gxcurveto ",
    // 3 receptor
    "2000 R 500 r 1000 h1 1000 h2 1000 h3 1000 h4 2 r h1 0 control 0 0 moveto R 2 mul 0 R h1 r h1 curve "
    "0 h2 line R 3 mul 0 R 1.5 mul h3 h4 add R 1.5 mul h3 h4 add curve "
    "0 h4 neg 0 h4 neg R 1.5 mul r add neg h4 neg curve finishx ",
    // 4 G-protein alpha
    "2000 H 1000 W 0 0 moveto 0 H lineto W 2 div H W H 2 div W 0 curveto W H 2 div neg W 2 div 0 0 0 curveto ",
    // 5 G-protein beta
    "2000 H 1000 W 0 0 moveto 0 H lineto W neg 2 div H W neg H 2 div W neg 0 curveto "
    "W neg H 2 div neg W neg 2 div 0 0 0 curveto ",
    // 6 G-protein gamma
    "500 H1 1000 H2 1000 W 1 0 H1 2 control 0 H1 moveto W 2 div H1 W 2 div H1 W 0 curveto "
    "W 2 div H2 neg W 2 div H2 neg 0 H2 neg curveto finishx ",
    "",  // 7: the antibody artwork below
    // 8 ion channel
    "500 w 1000 h 1.5 w mul h 2 mul moveto 1.5 w mul h 2 mul w h w 0 curveto w 3 mul h 2 mul neg gycurveto "
    "w 4 mul 0 gxcurveto w 2 mul h gycurveto 1.5 w mul h 2 mul gycurveto flipx",
};

// The names h, l, d and f are introduced in the order in which WriteKindAttributes reads
// parameters 0 to 3. The first curve climbs from 0 to h over the length l, which is half a wave,
// and the export doubles that parameter for the same reason.
const char* const kDNAArtwork =
    "1350 h 900 l 225 d 300 f 1 f h 2 control  2 l h 0 control  3 l d add h 0 control  4 f h 2 div 0 control "
    "0 0 moveto l 2 div 0 l 2 div h l h curve d hline l 2 div neg 0 l 2 div neg h neg l neg h neg curve d neg hline";

// Points come in threes, as ClosedRun writes them. Where all three are equal, as at (169.67,
// 108.75), the anchor has no tangent and two lobes meet in a sharp corner.
const char* const kCloud =
    "0.0 219 0.92 171 2.42 123 54.92 95.25 100.67 93.75 147.15 92.23 169.67 108.75 169.67 108.75 169.67 108.75 "
    "162.17 15.75 254.42 14.25 342.16 12.82 339.92 81 347.42 81 347.42 81 353.42 51.78 409.67 53.25 495.92 55.5 "
    "468.92 147.75 468.92 147.75 468.92 147.75 528.17 180.75 528.17 234 528.17 287.25 466.72 329.74 425.42 330.75 "
    "363.92 332.25 321.92 294 321.92 294 321.92 294 305.42 338.25 270.92 338.25 236.42 338.25 217.67 300 217.67 "
    "300 217.67 300 196.69 328.5 140.42 328.5 64.67 328.5 68.42 249.75 68.42 249.75 68.42 249.75 curvepoints ";

const char* const kRibosomeA = "199.69 169.02 199.69 169.02 139.5 295.96 398.06 300.64 334 170.64 311.88 133.74 302 "
                               "193.52 277.25 164.27 255.06 138.05 250.66 192.46 226.63 166.27 206.44 144.27 "
                               "curvepoints ";

const char* const kRibosomeB =
    "201.23 267.33 199 289.12 196.88 309.87 205.5 276.37 222.63 294.5 240.21 313.11 243.12 305.69 254.5 295.75 "
    "265.38 286.25 267.49 286.5 277.63 296 287.63 305.37 288.27 311.74 310.25 294 328.38 279.37 336.75 316.12 "
    "333.5 290.5 330.74 268.76 322.54 260.04 297.75 253.87 273.13 247.75 253 248 234.38 254.5 216.95 260.58 "
    "curvepoints ";

const char* const kFallback = "X Y 0 0 moveto X Y lineto ";

}  // namespace

// The first call builds every text, whatever the kind, and later calls only choose one. The
// returned reference stays valid until the program's statics are destroyed.
const std::string& BioShapeScript(ZVXBioShapeType kind)
{
    static const std::string fallback = kFallback;
    static const std::string antibody = Immunoglobin();
    static const std::string reticulum = EndoplasmicReticulum();
    static const std::string golgi = Golgi();
    static const std::string dna = kDNAArtwork;
    static const std::string cloud = kCloud;
    static const std::string ribosomeA = kRibosomeA;
    static const std::string ribosomeB = kRibosomeB;
    // The copy skips the entry for 0, hence the kind - 1 below: a kind with the value 8 reads
    // fixed[7], which is kFixed[8].
    static const std::vector<std::string> fixed(std::begin(kFixed) + 1, std::end(kFixed));
    switch (kind) {
    case kZVXBioShapeType_1SubstrateEnzyme:
    case kZVXBioShapeType_2SubstrateEnzyme:
    case kZVXBioShapeType_Receptor:
    case kZVXBioShapeType_GProteinAlpha:
    case kZVXBioShapeType_GProteinBeta:
    case kZVXBioShapeType_GProteinGamma:
    case kZVXBioShapeType_IonChannel:
        return fixed[static_cast<std::size_t>(kind) - 1];
    case kZVXBioShapeType_Immunoglobin:
        return antibody;
    case kZVXBioShapeType_EndoplasmicReticulum:
        return reticulum;
    case kZVXBioShapeType_Golgi:
        return golgi;
    case kZVXBioShapeType_DNA:
        return dna;
    case kZVXBioShapeType_Cloud:
        return cloud;
    case kZVXBioShapeType_RibosomeA:
        return ribosomeA;
    case kZVXBioShapeType_RibosomeB:
        return ribosomeB;
    default:
        // Kinds without a case end here, among them tRNA and the mitochondrion, whose scripts come
        // from the functions below.
        return fallback;
    }
}

// Built on the first call and kept, like the two mitochondrion scripts below, so callers may hold
// on to the reference.
const std::string& TRNAScript()
{
    static const std::string script = BuildTRNA();
    return script;
}

const std::string& MitochondrionOuterScript()
{
    static const std::string script = MitochondrionOuter();
    return script;
}

const std::string& MitochondrionCristaeScript()
{
    static const std::string script = MitochondrionCristae();
    return script;
}
