// The helper process of tst_crashsafesave: saves and loads workspace files on
// command, so that the test can kill it at any moment or run it in a private
// mount namespace. Every answer is one line on stdout.
//
//   savehelper <app name> loop <path> <readouts> <first version>
//       saves "version N" (N counting up from the first version, readouts + N % 2
//       readouts) over path for ever; prints "saving N" before and "saved N" after
//       each save.
//   savehelper <app name> save <path> <readouts> <name>
//       one save; prints "saved" or "failed: <message>".
//   savehelper <app name> load <path>
//       prints "loaded <name> <intact readouts>" or "failed: <message>".
// Like the program, it removes the staging folders of dead runs when it starts.

#include "persistence/persistencehandler.h"
#include "persistence/temporaryfolders.h"
#include "startup.h"

#include "largeworkspace.h"

#include <QCoreApplication>
#include <QUrl>

#include <cstdio>

namespace {
void answer(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

bool save(const QString& path, const QSharedPointer<Workspace>& workspace)
{
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    if (handler.save(workspace)) {
        return true;
    }
    answer(QStringLiteral("failed: ") + handler.error());
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() < 4) {
        return 2;
    }
    QCoreApplication::setApplicationName(args.at(1));
    registerApplicationTypes();
    TemporaryFolders::removeStale();
    const QString command = args.at(2);
    const QString path = args.at(3);

    if (command == QLatin1String("loop") && args.size() == 6) {
        const int readouts = args.at(4).toInt();
        const int first = args.at(5).toInt();
        // Both shapes made up front: the loop spends its time saving.
        const QSharedPointer<Workspace> shapes[2] = {
            largeworkspace::kineticWorkspace(readouts, QString()),
            largeworkspace::kineticWorkspace(readouts + 1, QString()),
        };
        for (int version = first;; ++version) {
            const auto& workspace = shapes[version % 2];
            workspace->setName(QStringLiteral("version %1").arg(version));
            answer(QStringLiteral("saving %1").arg(version));
            if (!save(path, workspace)) {
                return 1;
            }
            answer(QStringLiteral("saved %1").arg(version));
        }
    }
    if (command == QLatin1String("save") && args.size() == 6) {
        if (!save(path, largeworkspace::kineticWorkspace(args.at(4).toInt(), args.at(5)))) {
            return 1;
        }
        answer(QStringLiteral("saved"));
        return 0;
    }
    if (command == QLatin1String("load")) {
        PersistenceHandler handler(QUrl::fromLocalFile(path));
        const auto workspace = handler.load();
        if (!workspace) {
            answer(QStringLiteral("failed: ") + handler.error());
            return 1;
        }
        answer(QStringLiteral("loaded %1 %2")
                   .arg(workspace->name())
                   .arg(largeworkspace::intactReadouts(workspace)));
        return 0;
    }
    return 2;
}
