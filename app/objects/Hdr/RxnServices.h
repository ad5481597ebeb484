#pragma once
// Fills the registry's reactions slot with the reading of drawn reactions.

void InstallReactionServices();
