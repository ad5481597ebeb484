#pragma once

// The line calculation of one spin system: the Hamiltonian in product functions, split into
// blocks of equal spin component per species, each diagonalized exactly.

#include "LorimelSpinSystem.h"

#include <vector>

namespace Lorimel {

struct CalcLine {
    int lineNumber = 0;  // negative for an antisymmetric transition (symmetry option)
    double frequency = 0.0;
    double intensity = 0.0;
    double halfWidth = 0.0;
};

extern bool degeneracy_message_printed;

// Jacobi diagonalization of the n x n block H (leading dimension ld, column by column, indices
// from 1 at H[0]); the rotations are accumulated in U. Returns 0.
int matrix(double* H, double* U, int n, int ld);
// Sorts the eigenvalues on H's diagonal and U's columns by descending value; a negative n puts
// the symmetric states before the antisymmetric ones. Returns 0.
int order(double* H, double* U, int n, int ld);

long long pow_ii(long long base, long long exponent);

// Lines of the observed species, intensities adding up to the observed spin count. ratio is the
// observed isotope's frequency ratio, amin the intensity threshold. Returns 0 or an error code.
int beregn(const SpinSystem& sys, double ratio, double amin, std::vector<CalcLine>& lines,
           std::vector<double>& energies);
// Decoupled spectra are not available.
int decoup_(const SpinSystem& sys, int iwrite, int unit);

}  // namespace Lorimel
