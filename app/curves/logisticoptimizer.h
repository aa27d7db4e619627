#pragma once

#include <QPointF>
#include <QString>
#include <QVector>

#include <atomic>
#include <vector>

// The least-squares search shared by the four- and five-parameter logistic
// fitters: two derivative-free NLopt runs from the same start, the better one wins.
namespace logistic {

enum class Model
{
    FourPL,
    FivePL
};

struct Run
{
    int algorithm = 0;          // nlopt_algorithm
    bool ok = false;            // false when the run ended in an exception
    std::vector<double> params; // final vector (empty when !ok)
    double value = 0.0;         // objective at params
    int evaluations = 0;        // objective evaluations of this run, restarts included
    int restarts = 0;           // restarts from the run's own result
};

struct Result
{
    std::vector<Run> runs; // in the order they were made
    int best = -1;         // index into runs, -1 when no run gave a usable result
};

// Why a logistic fit leaves out a standard of this concentration, translated;
// empty when it keeps it. A negative concentration has no real power for a
// slope that is not a whole number.
QString leftOutReason(double concentration);

// A logistic curve has four parameters (the fifth of 5PL starts at 1): fewer standards
// than that leave it undetermined.
constexpr int MinimumStandards = 4;

// Leaves out the samples that leftOutReason() names, each with a warning, and
// says why a fit cannot run with fewer than 4 samples left. False when the fit
// cannot run.
bool prepareSamples(const QString& fitterName, QVector<QPointF>& samples);

// Start vector from the extremes of y in the given (unsorted) order.
std::vector<double> startVector(Model model, const QVector<QPointF>& samples);

// Sum of squared errors of p over the samples; +inf when a > d.
double sse(Model model, const double* p, const QVector<QPointF>& samples);

// Runs Nelder-Mead then Subplex, each from the start vector. The objective
// polls `aborted` and stops the run under way when it turns true. Logs as the
// fitters do.
Result minimise(Model model, const QVector<QPointF>& samples, const std::atomic<bool>& aborted);

} // namespace logistic
