// Qt Quick Test for the QML script helpers and components; the test files lie
// in quick/ and reach the program's QML through its resources.
#include "appcatalogues.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "formula/formula.h"
#include "formula/formulacontroller.h"
#include "formula/formulamodel.h"
#include "formula/resulttype.h"
#include "qml/uiresources.h"
#include "quicktestmain.h"
#include "serialization/factories.h"
#include "testtime.h"
#include "update/softwareupdatehandler.h"

#include <QDir>
#include <QLocale>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardItemModel>
#include <QTranslator>
#include <QtQuickTest>

// Formulas as the application holds them (in shared pointers), for the editor tests.
class Formulas : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE Formula* create()
    {
        m_formulas.append(new_shared<Formula>());
        return m_formulas.last().data();
    }

    // The characters of the formula text that the editor's elements stand for:
    // the text's length once the elements follow the text.
    Q_INVOKABLE int characterCount(QAbstractListModel* model) const
    {
        const auto* formulaModel = qobject_cast<FormulaModel*>(model);
        return formulaModel ? formulaModel->characterCount() : -1;
    }

private:
    QList<QSharedPointer<Formula>> m_formulas;
};

// A result table whose column titles a test can change, as a refit or a
// new readout changes them.
class TitledTable : public QStandardItemModel
{
    Q_OBJECT

public:
    TitledTable()
        : QStandardItemModel(2, 2)
    {
        setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Mean")});
        for (int row = 0; row < 2; ++row) {
            setItem(row, 0, new QStandardItem(QStringLiteral("Sample %1").arg(row + 1)));
            setItem(row, 1, new QStandardItem(QString::number(100 + row)));
        }
    }
    Q_INVOKABLE void retitle(int column, const QString& title)
    {
        setHeaderData(column, Qt::Horizontal, title);
    }
    Q_INVOKABLE void setText(int row, int column, const QString& text) { item(row, column)->setText(text); }
};

// The messages the process writes (to stderr, through Qt's handler), kept
// for the tests that a path writes none; each is passed on as before.
class Messages : public QObject
{
    Q_OBJECT

public:
    // The messages since the last call, one text each. The first call puts the
    // keeper in front of the handler in place then (the test runner's own).
    Q_INVOKABLE QStringList take()
    {
        const QtMessageHandler current = qInstallMessageHandler(&Messages::handle);
        if (current != &Messages::handle)
            s_previous = current;
        QStringList taken;
        taken.swap(s_seen);
        return taken;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        s_seen.append(message);
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_seen;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        // The helpers format with the default locale; the expectations are English.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        // Texts in English, as a user sees them (and the screenshots show them).
        if (AppCatalogues::load(m_translator, QLocale(QStringLiteral("en_US")))) {
            QCoreApplication::installTranslator(&m_translator);
        }
        UiResources::init();
        UiResources::registerTypes();
        const QString reason = QStringLiteral("Only used for enums.");
        qRegisterMetaType<QAbstractListModel*>("QAbstractListModel*");
        qmlRegisterType<FormulaController>("Zelvat.Infrastructure", 1, 0, "FormulaController");
        qmlRegisterUncreatableType<FormulaModel>("Zelvat.Infrastructure", 1, 0, "FormulaModel", reason);
        qmlRegisterType<Formula>("Zelvat.Infrastructure", 1, 0, "Formula");
        qmlRegisterUncreatableMetaObject(formula::ast::staticMetaObject, "Zelvat.Infrastructure", 1, 0,
                                         "FormulaAst", reason);
        qmlRegisterUncreatableType<DataRoles>("Zelvat.Infrastructure", 1, 0, "DataRoles", reason);
        qmlRegisterUncreatableType<DataModel>("Zelvat.Infrastructure", 1, 0, "DataModel", reason);
        qmlRegisterUncreatableType<DataCollectionModel>("Zelvat.Infrastructure", 1, 0, "DataCollectionModel",
                                                        reason);
        qmlRegisterUncreatableType<SoftwareUpdateHandler>("Zelvat.Infrastructure", 1, 0,
                                                          "SoftwareUpdateHandler", reason);

        // The controls a formula may name, as the workspace lists them.
        m_controls.append(DataModel::createLabel(QStringLiteral("POS"), QStringLiteral("Positive Control"),
                                                 DataRoles::PositiveControlLabelRole));
        m_controls.append(DataModel::createLabel(QStringLiteral("NEG"), QStringLiteral("Negative Control"),
                                                 DataRoles::NegativeControlLabelRole));
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QString::fromLatin1(UiResources::importPath()));
        engine->rootContext()->setContextProperty(QStringLiteral("formulas"), &m_formulas);
        engine->rootContext()->setContextProperty(QStringLiteral("messages"), &m_messages);
        // The bound of every wait for a change the test expects (testtime.h).
        engine->rootContext()->setContextProperty(QStringLiteral("waitBound"), qel::test::waitBound());
        engine->rootContext()->setContextProperty(QStringLiteral("controls"), &m_controls);
        engine->rootContext()->setContextProperty(QStringLiteral("titledTable"), &m_table);
        // Windows worth looking at are saved there as pictures.
        const QString screenshots = qel::test::besideProgram(QStringLiteral(QEL_SCREENSHOT_DIR));
        QDir().mkpath(screenshots);
        engine->rootContext()->setContextProperty(QStringLiteral("screenshotDir"), screenshots);
    }

private:
    Formulas m_formulas;
    Messages m_messages;
    DataCollectionModel m_controls;
    TitledTable m_table;
    QTranslator m_translator;
};

QEL_QUICK_TEST_MAIN_WITH_SETUP(tst_qmlcomponents, Setup)
#include "tst_qmlcomponents.moc"
