#pragma once

// Fills the text-layout slot with the view layer's fonts and measurers, and lets the base
// libraries ask the font manager for the encodings of font families. The start-up calls it.
void InstallTextLayoutServices();
