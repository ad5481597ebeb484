#pragma once
// Fills the templates slot and registers the commands of splitters, page definitions and the
// template grid. The start-up calls it once.

void InstallTemplateServices();
