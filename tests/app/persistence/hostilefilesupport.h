#pragma once

// Shared by the tests of workspace files that are damaged or made to hurt: the program's own
// assay file and the folder it is damaged in, the loads, and the log lines they leave.

#include "persistence/persistencehandler.h"
#include "persistence/temporaryfolders.h"
#include "persistence/ziphelper.h"
#include "persistencetestsupport.h"
#include "startup.h"
#include "storedworkspace.h"
#include "workflows/platecollection.h"
#include "workflows/protocolheader.h"
#include "workflows/resultheader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace persistencetest {

inline const QString Damaged = QStringLiteral("The file is damaged.");
inline const QString NotOpened = QStringLiteral("The file could not be opened.");
inline const QString TooLarge = QStringLiteral("The file holds more data than this program can read.");

// The log lines of the application's category while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }

    static QStringList lines() { return s_lines; }
    static QStringList matching(const QString& pattern)
    {
        return s_lines.filter(QRegularExpression(pattern));
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type != QtDebugMsg) {
            s_lines << text;
        }
    }

    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

inline Loaded loadFile(const QString& path)
{
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    Loaded result;
    result.workspace = handler.load();
    result.error = handler.error();
    result.warning = handler.warning();
    return result;
}

inline bool saveFile(const QString& path, const QSharedPointer<Workspace>& workspace)
{
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    return handler.save(workspace);
}

// A workspace as the program makes one, for either reader: the workflow's plate with its
// 96-well layout, measured once, and items with images.
template<typename WorkflowType>
QSharedPointer<Workspace>
programWorkspace(Workspace::EvaluationTemplate evaluationTemplate = Workspace::EmptyTemplate)
{
    auto workspace = new_shared<Workspace>();
    workspace->setName(QStringLiteral("Program assay"));
    appendWorkspaceItem<ProtocolHeader>(workspace);
    appendWorkspaceItem<ResultHeader>(workspace);
    appendWorkspaceItem<WorkflowType>(workspace);
    appendWorkspaceItem<Evaluation>(workspace)->setTemplate(evaluationTemplate);
    appendWorkspaceItem<PlateCollection>(workspace);
    appendWorkspaceItem<PlateValidation>(workspace);
    // Images of some size, as plots are: noise does not compress.
    const auto noisyImage = [](int seed) {
        QImage image(48, 32, QImage::Format_RGB32);
        quint32 state = quint32(seed);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                state = state * 1103515245u + 12345u;
                image.setPixel(x, y, state >> 8);
            }
        }
        return image;
    };
    const auto notes = addNote(workspace, QStringLiteral("Notes"));
    notes->registerImage(QStringLiteral("plot"), noisyImage(1));
    notes->registerImage(QStringLiteral("logo"), noisyImage(2));
    addNote(workspace, QStringLiteral("Results"))->registerImage(QStringLiteral("curve"), noisyImage(3));
    measureOnce(*workspace->plates()->first());
    return workspace;
}

// The program's assay file, unpacked, and a scratch folder that every staging folder of a load
// must lie in and leave empty. A test class takes it as a second base, after QObject.
class HostileFiles
{
protected:
    // For initTestCase.
    void setUpFiles()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.debug=false"));
        QVERIFY(m_root.isValid());
        QCoreApplication::setApplicationName(QStringLiteral("Kelvor 96 App"));
        registerApplicationTypes();
        Serializeable::registerType<NoteItem>(NoteItem::typeUri(), 1);
        m_scratch = path(QStringLiteral("scratch"));
        QVERIFY(QDir().mkpath(m_scratch));
        qputenv("TMPDIR", QFile::encodeName(m_scratch));
        QCOMPARE(QDir::tempPath(), m_scratch);

        m_assay = path(QStringLiteral("program.qella"));
        QVERIFY(saveFile(m_assay, programWorkspace<Kelvor96Workflow>()));
        QTemporaryDir unpacked(path(QStringLiteral("unpacked-XXXXXX")));
        QVERIFY(ZipHelper(unpacked.path()).inflate(m_assay));
        m_assayFolder = snapshot(unpacked.path());
    }

    // For cleanup: every staging folder lies below the program's own one, and none is left
    // behind.
    void checkNoStagingLeft()
    {
        const QString own = TemporaryFolders::root();
        QVERIFY(!own.isEmpty());
        QCOMPARE(QFileInfo(own).absolutePath(), QFileInfo(m_scratch).absoluteFilePath());
        QCOMPARE(snapshot(own), (QMap<QString, QByteArray>()));
    }

    QString path(const QString& name) const { return m_root.filePath(name); }

    // The program's assay file with some of its entries replaced (null: left out).
    QByteArray assayWith(const QMap<QString, QByteArray>& changes) const
    {
        QMap<QString, QByteArray> files = m_assayFolder;
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
            if (it.value().isNull()) {
                files.remove(it.key());
            } else {
                files.insert(it.key(), it.value());
            }
        }
        return archiveOfFolder(files, m_root.path());
    }

    QTemporaryDir m_root;
    QString m_scratch;
    QString m_assay;
    QMap<QString, QByteArray> m_assayFolder;
};

} // namespace persistencetest
