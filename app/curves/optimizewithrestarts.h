#pragma once

#include <nlopt.hpp>

#include <limits>
#include <vector>

// A simplex can collapse on a slope far from the minimum (badly scaled
// parameters, e.g. luminescence over several decades). Starting again from the
// result with a fresh simplex is the usual remedy. Shared by the logistic and
// the polynomial fitters.
namespace search {

constexpr int MaxRestarts = 10;

// Runs opt from x and stores its final vector and value. What the first run
// throws passes to the caller (that run has no result). After a stop on its
// own tolerance the run starts again from its result, within the evaluation
// budget (evaluations is the objective's running count, maxEvaluations the
// whole budget) and only while a restart improves the value by more than 1e-9
// relative, at most MaxRestarts times, and only while the run can still win:
// while its value is not above toBeat, the best value of the runs made before
// it (restarts of a run that stopped worse than another run's result would be
// spent on a result that is not used). An exception inside a restart (an
// abort, a numerical failure) ends the restarts; the result found before it
// stays and a warning names the algorithm and the error. Returns the number of
// restarts made.
int optimizeWithRestarts(nlopt::opt& opt, std::vector<double>& x, double& value, const long& evaluations,
                         long maxEvaluations, double toBeat = std::numeric_limits<double>::infinity());

} // namespace search
