#pragma once

// The per-concentration powers of the logistic models over contiguous arrays.
// They are built so that the compiler turns them into vector loops over the C
// library's vector maths where the processor has it (the arrays are padded
// to whole vectors by the caller); elsewhere they are plain loops.
namespace logistic::kernels {

// Whole vectors of this many doubles; callers size their arrays to a multiple.
constexpr int Lanes = 4;

// share[k] = 1 / (1 + exp(b (logX[k] - logC))): the weight of a in the 4PL.
void fourPLShares(const double* logX, int n, double b, double logC, double* share);
// logTerm[k] = log(1 + exp(b (logX[k] - logC))): the 5PL's log(1 + (x/c)^b).
void fivePLLogTerms(const double* logX, int n, double b, double logC, double* logTerm);
// share[k] = exp(-g logTerm[k]): the weight of a in the 5PL.
void fivePLShares(const double* logTerm, int n, double g, double* share);

} // namespace logistic::kernels
