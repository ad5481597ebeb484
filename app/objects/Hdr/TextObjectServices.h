#pragma once
// Fills the registry's text-object slot with what the text objects built so far provide.

void InstallTextObjectServices();
