#pragma once
// What the two halves of the scripting-event layer share.

namespace compat::detail {
void ResetEventTables();
void ResetObjectTables();
}  // namespace compat::detail
