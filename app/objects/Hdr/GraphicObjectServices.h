#pragma once
// Fills the registry's graphic-object slot with the kinds of object built so far.

void InstallGraphicObjectServices();
