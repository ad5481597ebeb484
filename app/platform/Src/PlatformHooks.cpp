#include "PlatformHooks.h"
#include "Cursors.h"

bool IsPluginVersion() { return false; }

void SaveState(compat::Handle handle, std::int8_t& state) { state = compat::HGetState(handle); }

void RestoreState(compat::Handle handle, std::int8_t state) { compat::HSetState(handle, state); }

void Cursor_InitCursor() {}
