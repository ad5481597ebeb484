/*
 * Finds the direction, in radians, with the most room between the angles around a point. The
 * angles are sorted and closed into a circle, the widest gap is chosen with near ties settled
 * separately, and a direction inside it is returned. The caller's vector is changed on the way:
 * non-finite entries go and a closing entry is added.
 */
#include "BondDirections.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDirectionsTwoPi = 2 * std::numbers::pi;
constexpr double kThreeDegrees = 0.05235987755982988;

bool UpperHalf(double mid)
{
    // True from pi up to 2 pi: 3 pi / 2 gives floor(3.5) = 3, odd, while pi / 2 gives floor(2.5) =
    // 2.
    return static_cast<long long>(std::floor((mid + kDirectionsTwoPi) / std::numbers::pi)) % 2 != 0;
}

}  // namespace

double FindLargestAngleAroundPoint(double* io, std::vector<double>& angles, const std::vector<double>* avoid)
{
    angles.erase(std::remove_if(angles.begin(), angles.end(), [](double a) { return !std::isfinite(a); }),
                 angles.end());
    if (angles.empty())
        return 0;
    std::sort(angles.begin(), angles.end());
    // Closes the circle: a single angle a yields one gap of 2 pi, with its middle at a + pi.
    angles.push_back(angles.front() + kDirectionsTwoPi);

    double best = 0;
    std::size_t bestAt = angles.size();
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const double b = angles[i];
        const double c = angles[i + 1];
        const double gap = c - b;
        bool take = false;
        if (i == 0 || std::fabs(gap - best) >= kThreeDegrees) {
            take = gap > best;
        } else if (avoid != nullptr && !avoid->empty()) {
            for (const double r : *avoid) {
                double opposite = r + std::numbers::pi;
                if (opposite > kDirectionsTwoPi)
                    opposite -= kDirectionsTwoPi;
                if (b < opposite && opposite < c) {
                    take = true;
                    break;
                }
            }
        } else {
            const double bestMid =
                bestAt < angles.size() ? (angles[bestAt] + angles[bestAt + 1]) / 2 : std::numbers::pi / 2;
            take = UpperHalf((b + c) / 2) && !UpperHalf(bestMid) && std::fabs(std::sin(bestMid)) > 1e-4;
        }
        if (take) {
            best = gap;
            bestAt = i;
        }
    }
    if (bestAt == angles.size())
        return 0;
    // On entry io holds a wanted offset from the gap's start, used only if the gap is wider; on
    // return it holds the gap's width.
    double result = io != nullptr && best > *io ? angles[bestAt] + *io : (angles[bestAt] + angles[bestAt + 1]) / 2;
    result = std::fmod(result, kDirectionsTwoPi);
    if (result < 0)
        result += kDirectionsTwoPi;
    if (io != nullptr)
        *io = best;
    return result;
}
