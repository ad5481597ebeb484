// Kekule structures, cold: each round copies the molecule (which drops its derived data), so the
// connection table, rings and alternating bonds are perceived again before the search runs.

#include "vrSmilesTestMolecule.h"

#include "qkTimer.h"
#include "vrKekule.h"
#include "vrMolecule.h"
#include "vrPerceivedAromaticity.h"
#include "vrRingInfo.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void Install()
{
    vrEnsureElementTable();
    vrInstallRingPerception();
    vrInstallAromaticityPerception();
}

// n linearly fused benzene rings, 3 <= n <= 9.
std::string Acene(int n)
{
    std::string s = "c1ccc2";
    for (int d = 3; d <= n; ++d)
        s += "cc" + std::to_string(d);
    s += "ccccc" + std::to_string(n);
    for (int d = n - 1; d >= 3; --d)
        s += "cc" + std::to_string(d);
    return s + "cc2c1";
}

// A single ring of n atoms: the modulo makes the last bond join atom n - 1 to atom 0, so n must be
// at least 3. The atoms lie on a straight line, so only the bonds make it a ring.
std::unique_ptr<vrMolecule> Annulene(int n)
{
    auto mol = std::make_unique<vrMolecule>();
    for (int i = 0; i < n; ++i)
        mol->AddAtom(vrMolecule::MakeAtom(6, i, 0.0, 0.0));
    for (int i = 0; i < n; ++i)
        mol->AddBond(vrMolecule::MakeBond(i, (i + 1) % n, 6));
    mol->Modified();
    return mol;
}

void Dekekulize(benchmark::State& state, std::unique_ptr<vrMolecule> original)
{
    Install();
    for (auto _ : state) {
        vrMolecule mol(*original);
        qkTimeout noLimit(0, false);
        vrDekekInfo info(mol, kvrDekek_Default, &noLimit, false);
        if (!vrDekekulize(info)) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("no Kekule structure");
            break;
        }
    }
}

void Kekulize(benchmark::State& state, std::unique_ptr<vrMolecule> original)
{
    // Untimed setup: vrDekekulize works on the original itself, so every timed copy starts from
    // its result.
    Install();
    {
        qkTimeout noLimit(0, false);
        vrDekekInfo info(*original, kvrDekek_Default, &noLimit, false);
        vrDekekulize(info);
    }
    for (auto _ : state) {
        vrMolecule mol(*original);
        bool changed = false;
        vrKekulize(mol, nullptr, &changed);
        benchmark::DoNotOptimize(changed);
    }
}

}  // namespace

// The macro evaluates its arguments inside the registered function, so each run builds its own
// molecule before the timed loop and can hand over ownership.
BENCHMARK_CAPTURE(Dekekulize, naphthalene, MolFromLine("c1ccc2ccccc2c1"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Dekekulize, caffeine, MolFromLine("Cn1cnc2c1c(=O)n(C)c(=O)n2C"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Dekekulize, cyclopentadienide, MolFromLine("[cH-]1cccc1"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Dekekulize, nonacene, MolFromLine(Acene(9)))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Dekekulize, annulene_1998, Annulene(1998))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Kekulize, nonacene, MolFromLine(Acene(9)))->Unit(benchmark::kMicrosecond);
