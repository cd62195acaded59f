#pragma once
// The wrapper through which the framework logs a caught exception: one line of
// prefix, type name (without namespace) and message, then the cleaned trace.

#include <exception>
#include <string>
#include <string_view>

namespace Brenk {

class CatchedException : public std::exception {
public:
    CatchedException(std::string_view prefix, const std::exception& e);
    // For a thrown value that is no std::exception.
    CatchedException(std::string_view prefix, std::string_view typeName, std::string_view message);

    // "<prefix> <TypeName> - <message>"
    const std::string& Message() const { return message_; }
    // The wrapped trace without the unresolved-frame markers, then "\n^^^".
    const std::string& StackTrace() const { return stackTrace_; }
    const std::string& Source() const { return source_; }
    const std::string& TypeName() const { return typeName_; }
    const char* what() const noexcept override { return message_.c_str(); }

    // Removes every " (at <00000000000000000000000000000000>:0)" and appends "\n^^^".
    static std::string CleanTrace(std::string_view trace);
    // The dynamic type's name without namespaces ("std::out_of_range" -> "out_of_range").
    static std::string ShortTypeName(const std::exception& e);

private:
    std::string typeName_;
    std::string message_;
    std::string stackTrace_;
    std::string source_;
};

}  // namespace Brenk
