/*
 * Declares one accessor per logging category; the categories themselves live in the matching
 * source file.
 */
#pragma once

#include <QLoggingCategory>

// The plug-in's log categories.
const QLoggingCategory& LogCOramix96();
const QLoggingCategory& LogCHidDevice();
const QLoggingCategory& LogCHidDeviceLog();
const QLoggingCategory& LogCHidSerial();
const QLoggingCategory& LogCNetwork();
