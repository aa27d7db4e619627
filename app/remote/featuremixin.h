#pragma once

#include "silaerror.h"

#include <string>

namespace qel {
namespace sila {

// The fully qualified identifiers of a feature T, built once from T's identity
// constants (Originator, Category, Identifier, Version) and the element
// constants whose addresses are the template arguments.
template<typename T>
struct FeatureMixin
{
    static const std::string& featureId()
    {
        static const std::string id =
            std::string(T::Originator) + '/' + T::Category + '/' + T::Identifier + '/' + T::Version;
        return id;
    }

    template<const char* Command>
    static const std::string& commandId()
    {
        static const std::string id = featureId() + "/Command/" + Command;
        return id;
    }

    template<const char* Command, const char* Parameter>
    static const std::string& paramId()
    {
        static const std::string id = commandId<Command>() + "/Parameter/" + Parameter;
        return id;
    }

    template<const char* Metadata>
    static const std::string& metadataId()
    {
        static const std::string id = featureId() + "/Metadata/" + Metadata;
        return id;
    }

    template<const char* Error>
    static const std::string& errorId()
    {
        static const std::string id = featureId() + "/DefinedExecutionError/" + Error;
        return id;
    }

    template<const char* Error>
    static SilaError makeDefinedExecutionError(std::string message)
    {
        return SilaError::defined(errorId<Error>(), std::move(message));
    }
};

} // namespace sila
} // namespace qel
