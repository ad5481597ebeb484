#pragma once
// The file-types slot of this platform: raster images, PostScript and PDF sinks, the clipboard's
// flavours, the SD-file reader and the exporters, which the model reaches only through the slot.

// Fills the file-types slot; the program's start-up calls it.
void InstallFileTypeServices();
