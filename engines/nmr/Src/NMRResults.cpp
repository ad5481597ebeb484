#include "NMRResults.h"

#include <charconv>

#include "NMRExchange.h"
#include "NMRResources.h"
#include "NumToStr.h"

namespace {

std::string PadRight(std::string text, size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

std::string PadLeft(const std::string& text, size_t width)
{
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

}  // namespace

namespace Spinquill {

Results::Results()
    : plot(new Ossen_Plot)
{
}

Results::~Results() { delete plot; }

void Results::FillValues(ExchangeType* exchange, int inputCount, int nucleusCode)
{
    CreateShiftMap(exchange);
    if (sproutedAtoms.empty())
        CreateSproutedAtoms(exchange, inputCount);
    CreateProtocol(exchange, nucleusCode);
    AddCouplingToProtocol(exchange);
}

void Results::CreateShiftMap(ExchangeType* exchange)
{
    for (const auto& atom : exchange->a) {
        if (atom->nNuclei <= 0)
            continue;
        ShiftValue value;
        value.quality = (atom->quality == 2 || atom->quality == 3) ? 2 : atom->quality == 1 ? 1 : 0;
        if (atom->nNuclei == 2) {
            value.shift1 = atom->shift + atom->diaDelta;
            value.shift2 = atom->shift - atom->diaDelta;
        } else {
            value.shift1 = atom->shift;
            value.shift2 = 5000.0;
        }
        shifts[atom->id] = value;
    }
}

void Results::CreateSproutedAtoms(ExchangeType* exchange, int inputCount)
{
    for (int i = inputCount < 0 ? 0 : inputCount; i < exchange->nAtoms(); ++i) {
        const auto& atom = *exchange->a[i];
        SproutedAtom sprouted;
        sprouted.base = atom.neighbors.empty() ? -1 : exchange->a[atom.neighbors.front()]->id;
        sprouted.id = atom.id;
        sprouted.loc = {atom.x, atom.y, atom.z};
        sproutedAtoms.push_back(sprouted);
    }
}

void Results::CreateProtocol(ExchangeType* exchange, int nucleusCode)
{
    const ResourceManager& resources = ResourceManager::GetInstance();
    const bool proton = nucleusCode == 1;
    std::string text;
    if (proton) {
        text += "Protocol of the H-1 NMR Prediction";
        text += " (Lib=";
        text += resources.useSystemData ? "S" : "-";
        text += resources.useUserData ? "U" : "-";
        text += " Solvent=";
        text += resources.solventSet == 0 ? "CDCl3" : "DMSO";
        text += " ";
        text += NumToStr(resources.frequency, -1, 0);
        text += " MHz):\n";
    } else {
        text += "Protocol of the C-13 NMR Prediction:";
        text += " (Lib=";
        text += resources.useSystemData ? "S" : "-";
        text += ")\n";
    }
    bool anyNuclei = false;
    for (const auto& atom : exchange->a)
        anyNuclei = anyNuclei || atom->nNuclei > 0;
    if (!anyNuclei) {
        protocolText = text + "\n\nNo such nuclei found in structure.\n";
        return;
    }
    text += "\n\nNode     Shift    Base + Inc.   Comment (ppm rel. to TMS)\n";
    for (const auto& atom : exchange->a) {
        if (atom->nNuclei <= 0)
            continue;
        text += "\n";
        std::string label = atom->s;
        if (label == "C") {
            if (atom->nH == 1)
                label += "H";
            else if (atom->nH > 1)
                label += "H" + std::to_string(atom->nH);
        }
        text += PadRight(label, 4);
        const int decimals = atom->quality == 0 ? (proton ? 2 : 1) : (proton ? 1 : 0);
        std::string shiftText;
        if (atom->quality < 0 || atom->quality > 3)
            shiftText = "?  ";
        else if (proton && atom->nNuclei == 2 && atom->diaDelta > 0)
            shiftText = NumToStr(atom->shift + atom->diaDelta, -1, decimals) + ";" +
                NumToStr(atom->shift - atom->diaDelta, -1, decimals);
        else
            shiftText = NumToStr(atom->shift, -1, decimals);
        text += PadRight(shiftText, 10);
        text += atom->protocol;
    }
    protocolText = text;
}

void Results::AddCouplingToProtocol(ExchangeType* exchange)
{
    if (exchange->nucleus == 7)
        return;
    std::string text = "\n\n1H NMR Coupling Constant Prediction\n\n";
    text += "shift   atom index  coupling partner, constant and vector\n\n";
    for (const auto& atom : exchange->a) {
        if (atom->nNuclei <= 0)
            continue;
        if (atom->quality == 0)
            text += NumToStr(atom->shift, -1, 2);
        else if (atom->quality >= 1 && atom->quality <= 3)
            text += NumToStr(atom->shift, -1, 1);
        else
            text += "0";
        text += "\t" + PadLeft(std::to_string(atom->id), 8);
        if (atom->diaDelta > 0)
            text += " diastereotopic\t-12.4\t\tH-C-H";
        text += "\n";
        for (const Coupling& coupling : atom->coupl) {
            if (coupling.partner == -1 || coupling.constant == 0.0)
                continue;
            const int partnerId = coupling.partner >= 0 && coupling.partner < exchange->nAtoms()
                ? exchange->a[coupling.partner]->id
                : coupling.partner;
            text += "\t" + PadLeft(std::to_string(partnerId), 20) + "\t" +
                PadLeft(NumToStr(coupling.constant, -1, 1), 5) + "\t\t" + coupling.path + "\n";
        }
    }
    protocolText += text;
}

}  // namespace Spinquill
