#include "curves/logisticoptimizer.h"

#include "logging.h"

#include <nlopt.hpp>

#include <cmath>
#include <limits>

namespace logistic {
namespace {

constexpr int MaxRestarts = 10;
constexpr int MaxEvaluations = 1000000;

// The objective walks plain arrays: no allocation per evaluation.
struct ObjectiveData
{
    Model model;
    const double* xs;
    const double* ys;
    int n;
    const std::atomic<bool>* aborted;
    int evaluations;
};

inline double image4(const double* p, double x)
{
    return (p[0] - p[3]) / (std::pow(x / p[2], p[1]) + 1.0) + p[3];
}

inline double image5(const double* p, double x)
{
    const double u = std::pow(x / p[2], p[1]);
    return (p[0] - p[3]) / std::pow(u + 1.0, p[4]) + p[3];
}

double sumOfSquares(Model model, const double* p, const double* xs, const double* ys, int n)
{
    if (p[0] > p[3])
        return std::numeric_limits<double>::infinity();
    double sum = 0.0;
    if (model == Model::FourPL) {
        for (int i = 0; i < n; ++i) {
            const double r = ys[i] - image4(p, xs[i]);
            sum += r * r;
        }
    } else {
        for (int i = 0; i < n; ++i) {
            const double r = ys[i] - image5(p, xs[i]);
            sum += r * r;
        }
    }
    return sum;
}

double objective(unsigned, const double* p, double*, void* data)
{
    auto* d = static_cast<ObjectiveData*>(data);
    ++d->evaluations;
    if (d->aborted->load(std::memory_order_relaxed))
        throw nlopt::forced_stop();
    return sumOfSquares(d->model, p, d->xs, d->ys, d->n);
}

} // namespace

std::vector<double> startVector(Model model, const QVector<QPointF>& samples)
{
    double yLow = samples.first().y(), yHigh = samples.first().y();
    double xLowY = samples.first().x(), xHighY = samples.first().x();
    for (const auto& s : samples) {
        if (s.y() < yLow) {
            yLow = s.y();
            xLowY = s.x();
        }
        if (s.y() > yHigh) {
            yHigh = s.y();
            xHighY = s.x();
        }
    }
    std::vector<double> p{yLow, xLowY > xHighY ? -1.2 : 1.2, xLowY + (xHighY - xLowY) * 0.5, yHigh};
    if (model == Model::FivePL)
        p.push_back(1.0);
    return p;
}

double sse(Model model, const double* p, const QVector<QPointF>& samples)
{
    std::vector<double> xs, ys;
    for (const auto& s : samples) {
        xs.push_back(s.x());
        ys.push_back(s.y());
    }
    return sumOfSquares(model, p, xs.data(), ys.data(), int(xs.size()));
}

Result minimise(Model model, const QVector<QPointF>& samples, const std::atomic<bool>& aborted)
{
    std::vector<double> xs, ys;
    xs.reserve(samples.size());
    ys.reserve(samples.size());
    for (const auto& s : samples) {
        xs.push_back(s.x());
        ys.push_back(s.y());
    }
    const auto start = startVector(model, samples);
    const unsigned dimension = model == Model::FourPL ? 4 : 5;

    Result result;
    double bestValue = std::numeric_limits<double>::max();
    for (const auto algorithm : {nlopt::LN_NELDERMEAD, nlopt::LN_SBPLX}) {
        const char* name = nlopt_algorithm_name(nlopt_algorithm(algorithm));
        if (LogCApp().isInfoEnabled())
            qCInfo(LogCApp).noquote() << "Trying optimisation using" << name;
        Run run;
        run.algorithm = int(algorithm);
        ObjectiveData data{model, xs.data(), ys.data(), int(xs.size()), &aborted, 0};
        try {
            nlopt::opt opt(algorithm, dimension);
            opt.set_min_objective(&objective, &data);
            opt.set_maxeval(MaxEvaluations);
            opt.set_xtol_rel(1e-7);
            std::vector<double> x = start;
            double value = 0.0;
            auto code = opt.optimize(x, value);
            // A simplex can collapse on a slope far from the minimum (badly
            // scaled parameters, e.g. luminescence over several decades).
            // Starting again from the result with a fresh simplex is the usual
            // remedy. Only runs that stopped on their tolerance restart, within
            // the same evaluation budget, and only while the value improves.
            for (int restart = 0; restart < MaxRestarts && std::isfinite(value); ++restart) {
                if (code == nlopt::MAXEVAL_REACHED || data.evaluations >= MaxEvaluations)
                    break;
                opt.set_maxeval(MaxEvaluations - data.evaluations);
                std::vector<double> again = x;
                double improved = value;
                code = opt.optimize(again, improved);
                ++run.restarts;
                if (!(improved < value)) // keep the earlier result on ties
                    break;
                const bool significant = improved < value * (1.0 - 1e-9);
                x = std::move(again);
                value = improved;
                if (!significant)
                    break;
            }
            run.ok = true;
            run.params = std::move(x);
            run.value = value;
        } catch (const std::exception& e) {
            if (LogCApp().isWarningEnabled())
                qCWarning(LogCApp).noquote() << name << "failed:" << e.what();
        }
        run.evaluations = data.evaluations;
        if (run.ok && run.value < bestValue) {
            bestValue = run.value;
            result.best = int(result.runs.size());
        }
        result.runs.push_back(std::move(run));
    }
    if (result.best < 0 && LogCApp().isWarningEnabled())
        qCWarning(LogCApp) << "No algorithm could fit the data.";
    return result;
}

} // namespace logistic
