/*
 * Starts the chemistry core with two settings read from the preferences, on the first call only;
 * later calls return at once.
 */
#include "AbtBridge.h"

#include "PreferenceStore.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"

void ZVInitVarnesse()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    StartChemistryCore(ReadPrefLong("Relative Tet Stereo", 0, "General") != 0,
                       ZvServices::Preferences()->GetPrefBool("suppressWideStereo"));
}
