#include "serialization/unserializationexception.h"

#include <QtGlobal>

namespace {
//% "The file is damaged."
const char* const MalformedDocument = QT_TRID_NOOP("persistence-error-malformed-document");
//% "The file is incompatible with this program version. Please try updating your installation."
const char* const DataFromTheFuture = QT_TRID_NOOP("persistence-error-data-from-the-future");
//% "The file holds more data than this program can read."
const char* const TooLarge = QT_TRID_NOOP("persistence-error-too-large");
} // namespace

const char* unserialization_exception::what() const noexcept
{
    return MalformedDocument;
}

const char* unserialization_missing_field::what() const noexcept
{
    return MalformedDocument;
}

const char* unserialization_unknown_uri::what() const noexcept
{
    return DataFromTheFuture;
}

const char* unserialization_uri_mismatch::what() const noexcept
{
    return MalformedDocument;
}

const char* unserialization_version_mismatch::what() const noexcept
{
    return DataFromTheFuture;
}

const char* unserialization_nesting_too_deep::what() const noexcept
{
    return MalformedDocument;
}

const char* unserialization_too_large::what() const noexcept
{
    return TooLarge;
}
