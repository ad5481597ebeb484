#pragma once

// The three fills of Fch_tab::Initfchtab, one per table, in the order they run.

namespace Fch_tab {

void Fill_broto();
void Fill_crippen();
void Fill_joback();

}  // namespace Fch_tab
