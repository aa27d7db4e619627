#pragma once

#include <QMetaType>

#include <string>
#include <vector>

// Data-field values the reader sent with a type other than the declared one
// are handed on in their own standard-library form.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<unsigned char>)
