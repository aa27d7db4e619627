/*
 * Runs an NLopt optimizer once, then again from its own result while that improves it, and keeps
 * the best vector and value. The objective's evaluation counter is passed by reference and read
 * after each run, so all runs share one budget.
 */
#include "curves/optimizewithrestarts.h"

#include "logging.h"

#include <cmath>

namespace search {

int optimizeWithRestarts(nlopt::opt& opt, std::vector<double>& x, double& value, const long& evaluations,
                         long maxEvaluations, double toBeat)
{
    opt.set_maxeval(int(maxEvaluations));
    auto code = opt.optimize(x, value);
    int restarts = 0;
    while (restarts < MaxRestarts && std::isfinite(value) && !(value > toBeat)) {
        // evaluations is the objective's own counter, so it holds what the first run and every
        // restart have spent together.
        const long used = evaluations;
        if (code == nlopt::MAXEVAL_REACHED || used >= maxEvaluations)
            break;
        opt.set_maxeval(int(maxEvaluations - used));
        std::vector<double> again = x;
        double improved = value;
        try {
            code = opt.optimize(again, improved);
        } catch (const std::exception& e) {
            if (LogCApp().isWarningEnabled())
                qCWarning(LogCApp).noquote() << opt.get_algorithm_name() << "failed in a restart:" << e.what()
                                             << "- the result found before it is kept.";
            break;
        }
        ++restarts;
        if (!(improved < value)) // keep the earlier result on ties
            break;
        // An improvement under 1e-9 relative is still kept; it only stops any further restart.
        const bool significant = improved < value * (1.0 - 1e-9);
        x = std::move(again);
        value = improved;
        if (!significant)
            break;
    }
    return restarts;
}

} // namespace search
