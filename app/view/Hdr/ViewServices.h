#pragma once

// Fills the text-layout slot with the view layer's fonts, measurers and font conversion tables,
// lets the base libraries ask the font manager for the encodings of font families, and fills the
// font substitution table with its defaults, and registers the font menu's data source. The
// start-up calls it.
void InstallTextLayoutServices();

// Fills the registry's view slot with the document window's drawing: the whole window, the
// cross-hair and guides of the offscreen map, the zoom text, and the picture scale and pictures
// of clipboard recordings. The start-up calls it after InstallTextLayoutServices.
void InstallDocumentWindowServices();
