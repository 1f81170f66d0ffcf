#pragma once
// The error hierarchy of the system. Wherever the system "fails with an error" it throws one of
// these; bounds, nulls and casts that a managed runtime would check for free are checked
// explicitly and reported the same way.

#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace Platform {

class Exception : public std::exception {
public:
    explicit Exception(std::string message = {}, std::shared_ptr<const Exception> inner = nullptr)
        : message_(std::move(message)), inner_(std::move(inner)) {}

    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

    // The exception this one wraps, or null.
    const Exception* InnerException() const noexcept { return inner_.get(); }
    std::shared_ptr<const Exception> InnerPtr() const noexcept { return inner_; }

    // Full type name ("namespace.Class") as logs print it.
    virtual std::string TypeName() const { return "System.Exception"; }

    // No stack is captured; the trace is the type and message line unless one was given.
    std::string StackTrace() const { return stackTrace_.empty() ? TypeName() + ": " + message_ + "\n" : stackTrace_; }
    void SetStackTrace(std::string trace) { stackTrace_ = std::move(trace); }

private:
    std::string message_;
    std::shared_ptr<const Exception> inner_;
    std::string stackTrace_;
};

#define PLATFORM_EXCEPTION(Name, Base, FullName)                                   \
    class Name : public Base {                                                     \
    public:                                                                        \
        using Base::Base;                                                          \
        std::string TypeName() const override { return FullName; }                 \
    };

PLATFORM_EXCEPTION(SystemException, Exception, "System.SystemException")

// A bad argument. Given the parameter's name, the message ends with " (Parameter 'name')" and
// ParamName gives the name.
class ArgumentException : public SystemException {
public:
    using SystemException::SystemException;
    ArgumentException(std::string message, std::string paramName)
        : SystemException(message + " (Parameter '" + paramName + "')"), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const noexcept { return paramName_; }
    std::string TypeName() const override { return "System.ArgumentException"; }

protected:
    std::string paramName_;
};

PLATFORM_EXCEPTION(ArgumentOutOfRangeException, ArgumentException, "System.ArgumentOutOfRangeException")
// Adding a key that a dictionary already holds.
PLATFORM_EXCEPTION(DuplicateKeyException, ArgumentException, "System.ArgumentException")
PLATFORM_EXCEPTION(KeyNotFoundException, SystemException, "System.Collections.Generic.KeyNotFoundException")
PLATFORM_EXCEPTION(IndexOutOfRangeException, SystemException, "System.IndexOutOfRangeException")
PLATFORM_EXCEPTION(InvalidCastException, SystemException, "System.InvalidCastException")
PLATFORM_EXCEPTION(InvalidOperationException, SystemException, "System.InvalidOperationException")
PLATFORM_EXCEPTION(NotImplementedException, SystemException, "System.NotImplementedException")
PLATFORM_EXCEPTION(NotSupportedException, SystemException, "System.NotSupportedException")
PLATFORM_EXCEPTION(FormatException, SystemException, "System.FormatException")
PLATFORM_EXCEPTION(ArithmeticException, SystemException, "System.ArithmeticException")
PLATFORM_EXCEPTION(OverflowException, ArithmeticException, "System.OverflowException")
PLATFORM_EXCEPTION(DivideByZeroException, ArithmeticException, "System.DivideByZeroException")

#undef PLATFORM_EXCEPTION

// An argument that must be given was null; the message and ParamName name the parameter.
class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName, std::string message = {})
        : ArgumentException(message.empty() ? "Value cannot be null. (Parameter '" + paramName + "')" : std::move(message)) {
        paramName_ = std::move(paramName);
    }
    std::string TypeName() const override { return "System.ArgumentNullException"; }
};

// Throws ArgumentNullException(paramName) when p tests false.
template <class P>
inline void ThrowIfNull(const P& p, const char* paramName) {
    if (!p) throw ArgumentNullException(paramName);
}

// Throws IndexOutOfRangeException unless 0 <= index < size.
template <class I, class S>
inline void CheckIndex(I index, S size) {
    if (index < 0 || static_cast<unsigned long long>(index) >= static_cast<unsigned long long>(size))
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
}

}  // namespace Platform
