#include <QtTest>
class TestPlateValidators : public QObject { Q_OBJECT };
QTEST_MAIN(TestPlateValidators)
#include "tst_platevalidators.moc"
