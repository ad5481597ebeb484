/*
 * Keeps the list of spin groups and writes the opening and closing lines of a simulator input.
 * Groups are addressed by their index in the shared vector, which stays valid until deleteGroups
 * empties it.
 */
#include "OssenInput.h"

#include "LorimelText.h"

namespace Lorimel {

std::vector<std::unique_ptr<SpinGroup>> groups;

int newGroup()
{
    // Each group has its own allocation, so a reference to one survives growth of the vector.
    groups.push_back(std::make_unique<SpinGroup>());
    return static_cast<int>(groups.size()) - 1;
}

void deleteGroups() { groups.clear(); }

int findGroup(int start, int atom, int role, int sign)
{
    // A negative start means the beginning. To find further matches, call again with the returned
    // index plus one.
    for (int g = start < 0 ? 0 : start; g < static_cast<int>(groups.size()); ++g) {
        const SpinGroup& group = *groups[g];
        for (int m = 0; m < group.count; ++m)
            if (group.atoms[m] == atom && group.roles[m] == role && group.signs[m] == sign)
                return g;
    }
    return -1;
}

void addToGroup(SpinGroup& group, int atom, int role, int sign)
{
    if (group.count >= kSpinGroupCapacity)
        return;
    for (int m = 0; m < group.count; ++m)
        if (group.atoms[m] == atom && group.signs[m] == sign) {
            // An atom with the same sign is entered once and keeps its lowest role.
            group.roles[m] = std::min(group.roles[m], role);
            return;
        }
    group.atoms[group.count] = atom;
    group.roles[group.count] = role;
    group.signs[group.count] = sign;
    ++group.count;
}

int getCropLimit(const SpinGroup& group, const std::vector<int>& weights)
{
    int sum = 0;
    for (int m = 0; m < group.count; ++m) {
        if (group.atoms[m] >= 0)
            sum += weights[static_cast<std::size_t>(group.atoms[m])];
        // The result is how many leading members fit: weights 6, 6, 6 reach 18 at the third and
        // give 2. Exactly 16 still fits, and -1 means no cut is needed.
        if (sum > 16)
            return m;
    }
    return -1;
}

bool tooSimilar(const SpinGroup& group, const std::vector<double>& shifts, int limit)
{
    // Fewer than two members offer nothing to compare; a limit of -1 falls here too.
    if (limit < 2)
        return true;
    if (group.atoms[0] < 0)
        return true;
    const double first = shifts[static_cast<std::size_t>(group.atoms[0])];
    for (int m = 1; m < limit && m < group.count; ++m) {
        if (group.atoms[m] < 0)
            continue;
        if (std::fabs(shifts[static_cast<std::size_t>(group.atoms[m])] - first) > 0.05)
            return false;
    }
    return true;
}

void WriteOssenHeader(std::vector<std::string>& lines, double mhz)
{
    lines.push_back("Spinquill Spectrum");
    lines.push_back("Isotope H");
    // Written without decimals, so 400.13 becomes "400".
    lines.push_back("Unit ppm     " + NumToStr(mhz, -1, 0) + " MHz machine frequency");
    // Only a visual gap: read_line strips the newline and skips the line.
    lines.push_back("\n");
}

void WriteOssenFooter(std::vector<std::string>& lines, const std::string& command, double lower, double upper,
                      int points, double halfWidth)
{
    lines.push_back(command);
    lines.push_back("Curve_type Lorentz");
    lines.push_back("Halfwidth " + NumToStr(halfWidth));
    lines.push_back("Points " + std::to_string(points));
    // Equal bounds stand for no chosen window.
    if (lower == upper) {
        lines.push_back("Origin");
    } else {
        lines.push_back("Lower Frequency " + NumToStr(lower));
        lines.push_back("Upper Frequency " + NumToStr(upper));
    }
    lines.push_back("End");
}

}  // namespace Lorimel
