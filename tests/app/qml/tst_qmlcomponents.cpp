// Qt Quick Test for the QML script helpers and components; the test files lie
// in quick/ and reach the program's QML through its resources.
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "qml/uiresources.h"

#include <QLocale>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        // The helpers format with the default locale; the expectations are English.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        UiResources::init();
        UiResources::registerTypes();
        const QString reason = QStringLiteral("Only used for enums.");
        qmlRegisterUncreatableType<DataRoles>("Zelvat.Infrastructure", 1, 0, "DataRoles", reason);
        qmlRegisterUncreatableType<DataModel>("Zelvat.Infrastructure", 1, 0, "DataModel", reason);
        qmlRegisterUncreatableType<DataCollectionModel>("Zelvat.Infrastructure", 1, 0, "DataCollectionModel",
                                                        reason);
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QString::fromLatin1(UiResources::importPath()));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qmlcomponents, Setup)
#include "tst_qmlcomponents.moc"
