#include "curves/logisticoptimizer.h"

#include "curves/logistickernels.h"
#include "curves/optimizewithrestarts.h"
#include "logging.h"

#include <nlopt.hpp>

#include <QtNumeric>

#include <cmath>
#include <limits>

namespace logistic {
namespace {

constexpr long MaxEvaluations = 1000000;

inline double image4(const double* p, double x)
{
    return (p[0] - p[3]) / (std::pow(x / p[2], p[1]) + 1.0) + p[3];
}

inline double image5(const double* p, double x)
{
    const double u = std::pow(x / p[2], p[1]);
    return (p[0] - p[3]) / std::pow(u + 1.0, p[4]) + p[3];
}

// The samples as the objective needs them. Samples sharing a concentration
// (replicates) form one group: the sum of squares over a group is
// n (mean - f)² + the group's own scatter about its mean, so the model is
// evaluated once per concentration. The logarithm of each concentration is
// taken once, so that (x/c)^b becomes exp(b (log x - log c)).
struct Groups
{
    std::vector<double> x;
    std::vector<double> logX; // padded to whole vectors (see kernels::Lanes)
    std::vector<double> meanY;
    std::vector<double> count;
    double scatter = 0.0; // sum over all samples of (y - mean of its group)²
};

Groups groupSamples(const QVector<QPointF>& samples)
{
    Groups g;
    std::vector<double> sums;
    std::vector<int> groupOf;
    for (const auto& s : samples) {
        size_t k = 0;
        while (k < g.x.size() && g.x[k] != s.x())
            ++k;
        if (k == g.x.size()) {
            g.x.push_back(s.x());
            g.logX.push_back(std::log(s.x()));
            sums.push_back(0.0);
            g.count.push_back(0.0);
        }
        sums[k] += s.y();
        g.count[k] += 1.0;
        groupOf.push_back(int(k));
    }
    for (size_t k = 0; k < g.x.size(); ++k)
        g.meanY.push_back(sums[k] / g.count[k]);
    for (int i = 0; i < samples.size(); ++i) {
        const double r = samples[i].y() - g.meanY[size_t(groupOf[size_t(i)])];
        g.scatter += r * r;
    }
    // Whole vectors for the kernels; the padding's results are never read.
    while (g.logX.size() % kernels::Lanes != 0)
        g.logX.push_back(0.0);
    return g;
}

// One optimiser run's view of the data. The model's expensive part per
// concentration depends only on b and c (and g): it is kept from the previous
// evaluation and reused while those stay the same, as they do whenever
// Subplex works in a subspace of the asymptotes.
struct ObjectiveData
{
    Model model = Model::FourPL;
    const Groups* groups = nullptr;
    const std::atomic<bool>* aborted = nullptr;
    long evaluations = 0;
    bool cached = false; // whether the vectors below belong to cachedB, cachedC (and cachedG)
    double cachedB = 0.0;
    double cachedC = 0.0;
    double cachedG = 0.0;
    std::vector<double> logTerm; // 5PL: log(1 + (x/c)^b)
    std::vector<double> share;   // weight of a in f = d + (a - d) share
};

bool sameValue(double cached, double value)
{
    // Bitwise equal, NaN included, so that reuse never changes a result.
    return cached == value || (std::isnan(cached) && std::isnan(value));
}

// A non-positive inflection has no logarithm: those candidates are evaluated
// with the formula as written.
double plainSum(Model model, const double* p, const Groups& g)
{
    double sum = g.scatter;
    for (size_t k = 0; k < g.x.size(); ++k) {
        const double f = model == Model::FourPL ? image4(p, g.x[k]) : image5(p, g.x[k]);
        const double r = g.meanY[k] - f;
        sum += g.count[k] * r * r;
    }
    return sum;
}

double groupedSum(ObjectiveData& d, const double* p)
{
    const Groups& g = *d.groups;
    if (!(p[2] > 0.0) || std::isinf(p[2]))
        return plainSum(d.model, p, g);
    const size_t n = g.x.size();
    const int lanes = int(g.logX.size()); // padded to whole vectors
    const bool sameShape = d.cached && sameValue(d.cachedB, p[1]) && sameValue(d.cachedC, p[2]);
    if (d.model == Model::FourPL) {
        if (!sameShape)
            kernels::fourPLShares(g.logX.data(), lanes, p[1], std::log(p[2]), d.share.data());
    } else {
        if (!sameShape)
            kernels::fivePLLogTerms(g.logX.data(), lanes, p[1], std::log(p[2]), d.logTerm.data());
        if (!sameShape || !sameValue(d.cachedG, p[4])) {
            kernels::fivePLShares(d.logTerm.data(), lanes, p[4], d.share.data());
            d.cachedG = p[4];
        }
    }
    d.cached = true;
    d.cachedB = p[1];
    d.cachedC = p[2];
    double sum = g.scatter;
    for (size_t k = 0; k < n; ++k) {
        const double r = g.meanY[k] - (p[3] + (p[0] - p[3]) * d.share[k]);
        sum += g.count[k] * r * r;
    }
    return sum;
}

double objective(unsigned, const double* p, double*, void* data)
{
    auto* d = static_cast<ObjectiveData*>(data);
    ++d->evaluations;
    if (d->aborted->load(std::memory_order_relaxed))
        throw nlopt::forced_stop();
    if (p[0] > p[3])
        return qInf();
    return groupedSum(*d, p);
}

// One optimiser run with its restarts; the error text when it failed.
struct Outcome
{
    Run run;
    QString error;
};

Outcome runOne(nlopt::algorithm algorithm, Model model, const Groups& groups,
               const std::vector<double>& start, const std::atomic<bool>& aborted, double toBeat)
{
    Outcome outcome;
    outcome.run.algorithm = int(algorithm);
    ObjectiveData data;
    data.model = model;
    data.groups = &groups;
    data.aborted = &aborted;
    data.logTerm.resize(groups.logX.size());
    data.share.resize(groups.logX.size());
    try {
        nlopt::opt opt(algorithm, unsigned(start.size()));
        opt.set_min_objective(&objective, &data);
        opt.set_xtol_rel(1e-7);
        std::vector<double> x = start;
        double value = 0.0;
        outcome.run.restarts =
            search::optimizeWithRestarts(opt, x, value, data.evaluations, MaxEvaluations, toBeat);
        outcome.run.ok = true;
        outcome.run.params = std::move(x);
        outcome.run.value = value;
    } catch (const std::exception& e) {
        outcome.error = QString::fromLocal8Bit(e.what());
    }
    outcome.run.evaluations = int(data.evaluations);
    return outcome;
}

} // namespace

QString leftOutReason(double concentration)
{
    //% "Left out of the fit: a logistic fit takes no negative concentrations."
    return concentration < 0.0 ? qtTrId("data-table-concentration-negative-logistic") : QString();
}

bool prepareSamples(const QString& fitterName, QVector<QPointF>& samples)
{
    QVector<QPointF> usable;
    for (const auto& s : samples) {
        if (leftOutReason(s.x()).isEmpty()) {
            usable.append(s);
        } else if (LogCApp().isWarningEnabled()) {
            qCWarning(LogCApp).nospace() << "Standard point (" << s.x() << ", " << s.y()
                                         << ") left out of the fit: the concentration is negative.";
        }
    }
    samples = usable;
    if (samples.size() >= MinimumStandards)
        return true;
    if (LogCApp().isWarningEnabled())
        qCWarning(LogCApp).noquote().nospace()
            << fitterName << " cannot fit: it needs at least 4 standard points and has " << samples.size()
            << ".";
    return false;
}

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
    if (p[0] > p[3])
        return qInf();
    double sum = 0.0;
    for (const auto& s : samples) {
        const double r = s.y() - (model == Model::FourPL ? image4(p, s.x()) : image5(p, s.x()));
        sum += r * r;
    }
    return sum;
}

Result minimise(Model model, const QVector<QPointF>& samples, const std::atomic<bool>& aborted)
{
    const Groups groups = groupSamples(samples);
    const auto start = startVector(model, samples);
    Result result;
    double bestValue = std::numeric_limits<double>::max();
    for (const auto algorithm : {nlopt::LN_NELDERMEAD, nlopt::LN_SBPLX}) {
        const char* name = nlopt_algorithm_name(nlopt_algorithm(algorithm));
        if (LogCApp().isInfoEnabled())
            qCInfo(LogCApp).noquote() << "Trying optimisation using" << name;
        auto outcome = runOne(algorithm, model, groups, start, aborted, bestValue);
        if (!outcome.run.ok && LogCApp().isWarningEnabled())
            qCWarning(LogCApp).noquote() << name << "failed:" << outcome.error;
        if (outcome.run.ok && outcome.run.value < bestValue) {
            bestValue = outcome.run.value;
            result.best = int(result.runs.size());
        }
        result.runs.push_back(std::move(outcome.run));
    }
    if (result.best < 0 && LogCApp().isWarningEnabled())
        qCWarning(LogCApp) << "No algorithm could fit the data.";
    return result;
}

} // namespace logistic
