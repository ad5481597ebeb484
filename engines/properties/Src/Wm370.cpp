/*
 * Runs the thermodynamic estimation on molecule 1 and turns its result code into a message number
 * in Ferror. The report is written only for result 0, so a failed estimation adds nothing to it.
 * The result code is also returned to the caller.
 */
#include "Wm370.h"

#include "Scrunit.h"
#include "Wm01.h"
#include "Wm371.h"
#include "Wm373.h"
#include "Wm374.h"

namespace Wm370 {

namespace {

// Message numbers of the estimation's failures.
constexpr int16_t kTooManyAtoms = 22;
constexpr int16_t kTooManyRings = 12;
constexpr int16_t kMissingFragment = 23;

}  // namespace

int16_t Calculation_of_thermodynamics_properties(PropertyEngine::CMolUnit& molecule, char* report)
{
    // Cleared first, so that a number left by an earlier run cannot be taken for this one's.
    Wm01::Ferror = 0;
    int16_t result = 0;
    Wm373::Therm_data_estimation(molecule, 1, result);
    switch (result) {
    case 0:
        Wm374::Therm_data_output(report);
        break;
    case 1:
        Wm01::Ferror = kTooManyAtoms;
        break;
    case 2:
        Wm01::Ferror = kTooManyRings;
        break;
    case 3:
        Wm01::Ferror = kMissingFragment;
        break;
    default:
        break;
    }
    return result;
}

void init()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    Wm01::init();
    Scrunit::init();
    Wm371::init();
    Wm373::init();
    Wm374::init();
}

}  // namespace Wm370
