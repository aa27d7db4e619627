// Times the four- and five-parameter logistic fits of the reference data sets
// and prints the objective evaluations of each optimiser run.
//
//   bench_curvefit [fixture folder] [repetitions]

#include "curves/fiveplcurvefitter.h"
#include "curves/fourplcurvefitter.h"
#include "curves/logisticoptimizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

#include <nlopt.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.info=false"));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QEL_FIXTURE_DIR);
    const int repetitions = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    const QStringList sets{"elisa_duplicates", "decreasing_zero_standard", "dilution_series"};
    std::printf("%-26s %-4s %10s %12s  %s\n", "data set", "fit", "ms/fit", "SSE", "evaluations per run");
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
            const std::atomic<bool> aborted{false};
            logistic::Result result;
            const auto start = std::chrono::steady_clock::now();
            for (int r = 0; r < repetitions; ++r)
                result = logistic::minimise(model, samples, aborted);
            const auto elapsed = std::chrono::steady_clock::now() - start;
            const double ms = std::chrono::duration<double, std::milli>(elapsed).count() / repetitions;
            const double sse = result.best >= 0 ? result.runs[size_t(result.best)].value : -1.0;
            QString runs;
            for (const auto& run : result.runs) {
                runs += QStringLiteral("%1%2 %3%4  ")
                            .arg(nlopt_algorithm_name(nlopt_algorithm(run.algorithm)))
                            .arg(run.ok ? "" : " (failed)")
                            .arg(run.evaluations)
                            .arg(run.restarts > 0 ? QStringLiteral(" (%1 restarts)").arg(run.restarts)
                                                  : QString());
            }
            std::printf("%-26s %-4s %10.3f %12.6g  %s\n", qPrintable(name),
                        model == logistic::Model::FourPL ? "4PL" : "5PL", ms, sse, qPrintable(runs));
        }
    }
    return 0;
}
