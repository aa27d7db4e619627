#pragma once

// QUICK_TEST_MAIN_WITH_SETUP, with the folder of the test's QML files given by
// its path from the program's folder (QEL_QUICK_TEST_SOURCES, see
// programfolder.h): an option on the command line would reach the program's own
// parser of its arguments too, which refuses what it does not know.

#include "programfolder.h"

#include <QByteArray>
#include <QtQuickTest>

#define QEL_QUICK_TEST_MAIN_WITH_SETUP(name, SetupClass)                                                     \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        SetupClass setup;                                                                                    \
        const QByteArray sources =                                                                           \
            qel::test::besideProgram(QStringLiteral(QEL_QUICK_TEST_SOURCES)).toLocal8Bit();                  \
        return quick_test_main_with_setup(argc, argv, #name, sources.constData(), &setup);                   \
    }
