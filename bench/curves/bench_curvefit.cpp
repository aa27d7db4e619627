// Times the four- and five-parameter logistic fits of the reference data sets
// against a floor measured in the same process: the same NLopt algorithms with
// the same limits and start over a plain objective (std::pow per point, nothing
// precomputed), as a bare optimiser program would run them. Floor and fitter
// take turns on the same data, so both see the same machine load; the medians
// of the repetitions are compared.
//
//   bench_curvefit [fixture folder] [repetitions (at least 5)]
//
// Per data set and model: median milliseconds of the fitter and of the floor,
// objective evaluations and SSE of each, the largest relative difference of
// the fitter's read-backs from the reference's, and the ratio fitter/floor.
// The last lines read "ratio <model> <data set> <fitter/floor>" for scripts.

#include "curves/fiveplcurvefitter.h"
#include "curves/fourplcurvefitter.h"
#include "curves/logisticoptimizer.h"
#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

#include <nlopt.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Floor
{
    const QVector<QPointF>* samples;
    bool fivePL;
    long evaluations = 0;
};

// The naive sum of squares: the model written out with std::pow for every point.
double floorObjective(unsigned, const double* p, double*, void* data)
{
    auto* f = static_cast<Floor*>(data);
    ++f->evaluations;
    if (p[0] > p[3])
        return std::numeric_limits<double>::infinity();
    double sum = 0.0;
    for (const auto& s : *f->samples) {
        const double image = f->fivePL
                                 ? (p[0] - p[3]) / std::pow(std::pow(s.x() / p[2], p[1]) + 1.0, p[4]) + p[3]
                                 : (p[0] - p[3]) / (std::pow(s.x() / p[2], p[1]) + 1.0) + p[3];
        const double r = s.y() - image;
        sum += r * r;
    }
    return sum;
}

struct Outcome
{
    double ms = 0.0;
    long evaluations = 0;
    double sse = std::numeric_limits<double>::quiet_NaN();
    QString runs; // per optimiser run: evaluations, restarts and value
};

// Nelder-Mead, then Subplex, each from the start vector, the better one wins.
Outcome runFloor(logistic::Model model, const QVector<QPointF>& samples)
{
    const auto begin = std::chrono::steady_clock::now();
    Floor data{&samples, model == logistic::Model::FivePL};
    const auto start = logistic::startVector(model, samples);
    double best = std::numeric_limits<double>::max();
    for (const auto algorithm : {nlopt::LN_NELDERMEAD, nlopt::LN_SBPLX}) {
        nlopt::opt opt(algorithm, unsigned(start.size()));
        opt.set_min_objective(&floorObjective, &data);
        opt.set_maxeval(1000000);
        opt.set_xtol_rel(1e-7);
        std::vector<double> x = start;
        double value = 0.0;
        try {
            opt.optimize(x, value);
            best = std::min(best, value);
        } catch (const std::exception&) {
        }
    }
    Outcome outcome;
    outcome.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    outcome.evaluations = data.evaluations;
    outcome.sse = best;
    return outcome;
}

Outcome runFitter(logistic::Model model, const QVector<QPointF>& samples)
{
    const std::atomic<bool> aborted{false};
    const auto begin = std::chrono::steady_clock::now();
    const auto result = logistic::minimise(model, samples, aborted);
    Outcome outcome;
    outcome.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    for (const auto& run : result.runs) {
        outcome.evaluations += run.evaluations;
        outcome.runs += QStringLiteral("  %1: %2 evaluations, %3 restarts, SSE %4")
                            .arg(run.algorithm == nlopt::LN_NELDERMEAD ? "Nelder-Mead" : "Subplex")
                            .arg(run.evaluations)
                            .arg(run.restarts)
                            .arg(run.ok ? QString::number(run.value, 'g', 10) : QStringLiteral("failed"));
    }
    if (result.best >= 0)
        outcome.sse = result.runs[size_t(result.best)].value;
    return outcome;
}

// Largest relative difference between the fitter's read-backs and the
// reference's, from one fit through the fitter class.
double readBackDeviation(logistic::Model model, const QVector<QPointF>& samples, const QJsonObject& reference)
{
    std::unique_ptr<CurveFitter> fitter;
    if (model == logistic::Model::FourPL)
        fitter = std::make_unique<FourPLCurveFitter>();
    else
        fitter = std::make_unique<FivePLCurveFitter>();
    if (!fitter->fit(samples) || !fitter->result().second)
        return std::numeric_limits<double>::quiet_NaN();
    const auto inverse = *fitter->result().second;
    double worst = 0.0;
    for (const auto& v : reference.value("read_back").toArray()) {
        const double expected = v.toObject().value("x").toDouble();
        worst = std::max(worst, std::abs(inverse(v.toObject().value("y").toDouble()) - expected) / expected);
    }
    return worst;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.info=false"));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : qel::test::besideProgram(QStringLiteral(QEL_FIXTURE_DIR));
    const int repetitions = argc > 2 ? std::max(5, atoi(argv[2])) : 5;

    const QStringList sets{"elisa_duplicates", "decreasing_zero_standard", "dilution_series"};
    std::vector<std::string> ratios;
    std::printf("%-26s %-4s %10s %10s %9s %9s %13s %13s %9s %7s\n", "data set", "fit", "ms fitter",
                "ms floor", "evals", "evals fl.", "SSE fitter", "SSE floor", "read-back", "ratio");
    for (const auto& name : sets) {
        QFile file(QDir(folder).filePath(name + ".json"));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
            return 1;
        }
        const auto data = QJsonDocument::fromJson(file.readAll()).object();
        const auto xs = data.value("x").toArray(), ys = data.value("y").toArray();
        QVector<QPointF> samples;
        for (int i = 0; i < xs.size(); ++i)
            samples.append(QPointF(xs.at(i).toDouble(), ys.at(i).toDouble()));

        for (const auto model : {logistic::Model::FourPL, logistic::Model::FivePL}) {
            const char* label = model == logistic::Model::FourPL ? "4PL" : "5PL";
            std::vector<double> fitterMs, floorMs;
            Outcome fitter, floor;
            for (int r = 0; r < repetitions; ++r) {
                // Alternate which goes first so that neither always meets a warm or a cold cache.
                if (r % 2 == 0) {
                    floor = runFloor(model, samples);
                    fitter = runFitter(model, samples);
                } else {
                    fitter = runFitter(model, samples);
                    floor = runFloor(model, samples);
                }
                fitterMs.push_back(fitter.ms);
                floorMs.push_back(floor.ms);
            }
            const double ratio = median(fitterMs) / median(floorMs);
            const auto reference =
                data.value("models").toObject().value(QString::fromLatin1(label).toLower()).toObject();
            std::printf("%-26s %-4s %10.3f %10.3f %9ld %9ld %13.8g %13.8g %9.2g %7.3f\n", qPrintable(name),
                        label, median(fitterMs), median(floorMs), fitter.evaluations, floor.evaluations,
                        fitter.sse, floor.sse, readBackDeviation(model, samples, reference), ratio);
            std::printf("%s\n", qPrintable(fitter.runs));
            std::fflush(stdout);
            char line[160];
            std::snprintf(line, sizeof line, "ratio %s %s %.3f", label, qPrintable(name), ratio);
            ratios.emplace_back(line);
        }
    }
    for (const auto& line : ratios)
        std::printf("%s\n", line.c_str());
    return 0;
}
