#include "curves/logistickernels.h"

#include <cmath>

// The C library has vector versions of exp and log1p; declaring them so lets
// the loops below call four of them at once. (The library's own header does
// so only under -ffast-math, which would also change the results elsewhere.)
#if defined(__x86_64__) && defined(__GLIBC__) && defined(__GNUC__) && !defined(__clang__)
extern "C" {
#pragma omp declare simd notinbranch
double exp(double) noexcept;
#pragma omp declare simd notinbranch
double log1p(double) noexcept;
}
#define QEL_KERNEL __attribute__((target_clones("avx2", "default")))
#define QEL_SIMD _Pragma("omp simd")
#else
#define QEL_KERNEL
#define QEL_SIMD
#endif

namespace logistic::kernels {

QEL_KERNEL void fourPLShares(const double* logX, int n, double b, double logC, double* share)
{
    QEL_SIMD
    for (int k = 0; k < n; ++k)
        share[k] = 1.0 / (std::exp(b * (logX[k] - logC)) + 1.0);
}

QEL_KERNEL void fivePLLogTerms(const double* logX, int n, double b, double logC, double* logTerm)
{
    QEL_SIMD
    for (int k = 0; k < n; ++k)
        logTerm[k] = std::log1p(std::exp(b * (logX[k] - logC)));
}

QEL_KERNEL void fivePLShares(const double* logTerm, int n, double g, double* share)
{
    QEL_SIMD
    for (int k = 0; k < n; ++k)
        share[k] = std::exp(-g * logTerm[k]);
}

} // namespace logistic::kernels
