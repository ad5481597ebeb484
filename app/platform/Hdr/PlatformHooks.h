// Small questions that shared code asks the platform it runs on.
#pragma once

#include "compatHandles.h"

#include <cstdint>

// False in the application; the browser plug-in answers true.
bool IsPluginVersion();

// A handle's state flags (locked, purgeable, resource), read and put back.
void SaveState(compat::Handle handle, std::int8_t& state);
void RestoreState(compat::Handle handle, std::int8_t state);
