#pragma once
// The drawing exchanged as text by a small format number (-1 the version, 0 binary documents in
// Base64, 1 molfile or reaction file, 2 SMILES, 5 ZVXML, 6 name, 7 CML, 8 InChI, 9 PNG and 10 GIF
// in Base64, 11 molfile V3000), and the document's masses, formula and analysis. Main thread
// only; the document must be shown by a live instance.

#include "FinderFileType.h"

#include <string>
#include <vector>

class Document;
class ZvSelection;

// The version text: the program's name, a blank and the version.
std::string PluginVersionText();

std::string Plugin_GetData(Document* document, long format);
// Replaces the drawing with the data (no undo step); the modified mark is cleared afterwards.
void Plugin_PutData(Document* document, long format, const char* data, long length);
// Reads the data of a file type into the current page (Base64 text decoded first).
void Plugin_PutData(Document* document, FinderFileType type, const char* data, long length, bool isBase64,
                    int preference);

double Plugin_GetExactMass(const ZvSelection& selection);
double Plugin_GetMolWeight(const ZvSelection& selection);
// True when the text was filled with a non-empty answer.
bool Plugin_GetFormula(const ZvSelection& selection, std::string& text);
bool Plugin_GetAnalysis(const ZvSelection& selection, std::string& text);

// A blank between two letters or digits where a superscript run (style 64) begins.
std::string SpaceFormula(const std::string& formula, const std::vector<unsigned char>& styles);
