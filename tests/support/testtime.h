#pragma once

// How long a test waits for an event that is expected to come. The bound only
// ends a wait for an event that never comes: it is generous, and the factor
// that cmake/run-test.sh sets from the machine's load (QEL_TEST_TIME_FACTOR,
// which a caller may set instead) scales it, so that a busy or small machine
// never fails a test for being slow. Cases that cost minutes under load repeat
// less in the usual run than on demand (repetitions()).

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

namespace qel {
namespace test {

// The load per processor this process may run on, rounded up (1 to 10). The
// load average follows a burst of work about a minute late, so the factor the
// test began with can be too small for a bound taken later in a busy run.
inline double loadFactor()
{
#ifdef Q_OS_LINUX
    std::FILE* const file = std::fopen("/proc/loadavg", "r");
    if (!file)
        return 1.0;
    double load = 0.0;
    int const read = std::fscanf(file, "%lf", &load);
    std::fclose(file);
    cpu_set_t cpus;
    int const count = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
    if (read != 1 || count < 1)
        return 1.0;
    return std::clamp(std::ceil(load / count), 1.0, 10.0);
#else
    return 1.0;
#endif
}

// The factor of every bound (at least 1): the one the caller chose or the test
// began with, or the machine's load now if that is higher.
inline double timeFactor()
{
    static double const chosen = [] {
        bool ok = false;
        double const value = qEnvironmentVariable("QEL_TEST_TIME_FACTOR").toDouble(&ok);
        return ok ? std::max(1.0, value) : 1.0;
    }();
    return std::max(chosen, loadFactor());
}

// A bound of `ms` milliseconds on this machine as it is loaded now.
inline int scaled(int ms)
{
    return int(std::min(ms * timeFactor(), double(std::numeric_limits<int>::max() / 2)));
}

// Keeps this thread busy for `ms` milliseconds without turning its event loop,
// as other work on a busy thread would.
inline void keepThreadBusy(qint64 ms)
{
    QElapsedTimer busy;
    busy.start();
    while (!busy.hasExpired(ms)) {
    }
}

// The bound of a wait for an event that is expected to come: two minutes on an
// idle machine.
inline int waitBound()
{
    return scaled(120000);
}

inline std::chrono::milliseconds waitBoundDuration()
{
    return std::chrono::milliseconds(waitBound());
}

// How often a case that costs minutes on a busy machine repeats: `usual` times
// in the usual run, `full` times when QEL_TEST_FULL=1 (scripts/test-full.sh).
inline int repetitions(int usual, int full)
{
    return qEnvironmentVariable("QEL_TEST_FULL") == QLatin1String("1") ? full : usual;
}

} // namespace test
} // namespace qel
