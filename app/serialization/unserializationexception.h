#pragma once

#include <exception>

// Failures of reading an object envelope. Each kind carries no data; what()
// answers a translation id of the application's catalogue, which the file
// reader translates and shows as the load error.
class unserialization_exception : public std::exception
{
public:
    const char* what() const noexcept override;
};

// An envelope lacks one of "uuid", "uri", "version", "content".
class unserialization_missing_field : public unserialization_exception
{
public:
    const char* what() const noexcept override;
};

// The (alias-mapped) URI is not registered.
class unserialization_unknown_uri : public unserialization_exception
{
public:
    const char* what() const noexcept override;
};

// The object to be filled has another URI than the envelope.
class unserialization_uri_mismatch : public unserialization_exception
{
public:
    const char* what() const noexcept override;
};

// The stored version is above the registered one.
class unserialization_version_mismatch : public unserialization_exception
{
public:
    const char* what() const noexcept override;
};

// The document holds more of something (values of a measurement, measurements of a
// series) than this program ever makes; refused before the cost of reading it.
class unserialization_too_large : public unserialization_exception
{
public:
    const char* what() const noexcept override;
};

// Envelopes nested deeper than any document of this program can be; refused
// before the reader's recursion could exhaust the stack.
class unserialization_nesting_too_deep : public unserialization_exception
{
public:
    const char* what() const noexcept override;
};
