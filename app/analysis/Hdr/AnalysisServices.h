#pragma once
// The provider of the analysis slot: the clean-up bridge's conversions and layout, the CIP
// descriptors of changed structures and the chemical property texts.

// Fills the analysis slot (start-up calls it once).
void InstallAnalysisServices();
