#pragma once
// The enabling tests of the atom and bond property dialogs' commands.

#include "EnableVisitor.h"

namespace contextmenu {

// Enabled when a selected atom can take query properties (not an external connection point nor
// a multi-centre node), or a selected bond ends at an external connection point.
EnableStatus EnableIfAtomWithoutMultiCenteredAttachmentSelected(EnableVisitor* visitor);
// Enabled when some selected bond joins two atoms that are neither.
EnableStatus EnableIfBondWithoutMultiCenteredAttachmentSelected(EnableVisitor* visitor);

}  // namespace contextmenu
