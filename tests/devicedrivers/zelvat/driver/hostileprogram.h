#pragma once

// The program as a user starts it, headless with the driver plug-in, copied
// with its module into a folder of its own: the rig of the tests that put it
// beside hostile readers and peers.

#include "programfolder.h"
#include "readeremulator.h"
#include "testtime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTime>
#include <QtTest>

#include <vector>

namespace qel {
namespace test {

// Copies the program and its module into folder; the program's path, empty
// when a copy failed.
inline QString copyProgram(QString const& folder)
{
    QDir const dir(folder);
    QString const program = dir.filePath(QStringLiteral("Kelvor96App"));
    QString const built = besideProgram(QStringLiteral(QEL_ZELVAT_PLUGIN));
    QString const module = dir.filePath(QStringLiteral("devicedrivers/") + QFileInfo(built).fileName());
    if (!dir.mkpath(QStringLiteral("devicedrivers")) ||
        !QFile::copy(besideProgram(QStringLiteral(QEL_APP_PROGRAM)), program) || !QFile::copy(built, module))
        return {};
    return program;
}

// Starts the program headless in folder; its output goes to `output` while
// context lives.
inline bool startProgram(QObject* context, QString const& folder, QString const& path, QProcess& program,
                         QByteArray& output)
{
    program.setWorkingDirectory(folder);
    program.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&program, &QProcess::readyRead, context,
                     [&program, &output] { output += program.readAll(); });
    program.start(path, {QStringLiteral("--headless")});
    return program.waitForStarted(waitBound());
}

// The base of the test cases that start the program: the program is copied
// with its module into a folder of the case's own; outside a private network
// namespace every case is skipped, since the program discovers readers.
class ProgramTestCase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qgetenv("QEL_PRIVATE_NETWORK") != "1")
            QSKIP("The program discovers readers; run inside the private network namespace "
                  "(QEL_PRIVATE_NETWORK=1).");
        QVERIFY(m_dir.isValid());
        m_program = copyProgram(m_dir.path());
        QVERIFY(!m_program.isEmpty());
    }

protected:
    // Starts the program headless in its folder; its output goes to `output`.
    void startProgram(QProcess& program, QByteArray& output)
    {
        QVERIFY(qel::test::startProgram(this, m_dir.path(), m_program, program, output));
    }

private:
    QString m_program;
    QTemporaryDir m_dir;
};

// The reader has been bound: connected, initialised and polled.
inline bool readerBound(emulator::ReaderEmulator const& reader)
{
    return reader.hasClient() && !reader.fromHost(emulator::rid::Status).isEmpty();
}

// The most lines containing `part` that the log has within `seconds` seconds
// of its clock (a window that starts with a second of the clock).
inline int mostLinesWithin(QByteArray const& log, QByteArray const& part, int seconds)
{
    // The seconds of the matching lines, on from the first; the log may pass midnight.
    std::vector<int> times;
    int day = 0;
    for (QByteArray const& line : log.split('\n')) {
        QTime const time = QTime::fromString(QString::fromLatin1(line.left(8)), QStringLiteral("hh:mm:ss"));
        if (!time.isValid() || !line.contains(part))
            continue;
        int const second = time.msecsSinceStartOfDay() / 1000;
        if (!times.empty() && second + day < times.back() - 12 * 3600)
            day += 24 * 3600;
        times.push_back(second + day);
    }
    int most = 0;
    std::size_t first = 0;
    for (std::size_t last = 0; last < times.size(); ++last) {
        while (times[last] - times[first] >= seconds)
            ++first;
        most = qMax(most, int(last - first + 1));
    }
    return most;
}

// The most lines containing `part` that the log has within one second.
inline int linesPerSecond(QByteArray const& log, QByteArray const& part)
{
    return mostLinesWithin(log, part, 1);
}

// The program's log folder, emptied.
inline QString clearedLogFolder()
{
    QString const folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation) +
                           QStringLiteral("/Library/Logs/Zelvat");
    QDir(folder).removeRecursively();
    return folder;
}

} // namespace test
} // namespace qel
