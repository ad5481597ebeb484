#pragma once
// The shift stage of a prediction: proton records, explicit hydrogens, estimates, quality
// classes, protocol texts, default valences and the engine's error texts.

#include <string>

class ExchangeType;
class NMRMolType;
class ProtonType;

void EstimateShifts(NMRMolType* molecule, ExchangeType* exchange);
void ConvertProtocol(NMRMolType* molecule, ProtonType* proton, std::string& protocol, bool& general);
void AddSimVector(NMRMolType* molecule, ExchangeType* exchange, int host, int hydrogen, ProtonType* proton, int n);
std::string ShiftString(int value);
int GetPredictionQuality(NMRMolType* molecule, ProtonType* proton, int atom);
void AssignPredictionQuality(NMRMolType* molecule, ExchangeType* exchange);
int FindHost(ExchangeType* exchange, int hydrogen, int& host);
int GetIndex(ExchangeType* exchange, int index);
int DetermineValency(int elementCode);
void GetErrorMessage(int code, std::string& message, int nucleus);
