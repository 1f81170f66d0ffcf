#pragma once
// Turns the tokens of an object notation into objects. A name constructs an object; a bracketed
// parameter list after it sets members by position or by name (name = value); square brackets
// hold a list of objects or of texts; the enter symbol puts the next object inside the
// previous one (A > B), the exit symbol the previous one inside the next (A < B); the
// splitters end a chain. The notation's characters come from a SyntaxSymbols record, and all
// creating and setting goes through an ILexerCallback, so that one reader serves several
// object models.
//
// Errors are reported to the callback as ReaderError records holding byte offsets into the
// text (the tokenizer's), and reading goes on where it can. What cannot be read at all raises
// a FormatException: a list with nothing between its brackets, and nesting of more than
// MaxNesting brackets (the reader descends once per nested parameter list or list of objects).
//
// Values passed to the setters are a trimmed text (std::string), an object, or an ObjectList
// of objects or of untrimmed texts (see ObjectValue.h).

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/util/Parser.h"
#include "foundation/engine/serialization/ObjectValue.h"
#include "foundation/engine/serialization/SyntaxSymbols.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Serialization {

// Every reported error. ToMessage gives the text of the error, or "" when it has none; it cuts
// only inside text.
class ReaderError {
public:
    virtual ~ReaderError() = default;
    virtual std::string ToMessage(std::string_view text) const;
};

class TypeCreationError : public ReaderError {
public:
    TypeCreationError(const Platform::Type* type, std::int32_t startIndex, std::int32_t length)
        : Type(type), StartIndex(startIndex), Length(length) {}
    // "Can not find type " + the trimmed name when no type was found, else
    // "Can not create type " + the type's full name.
    std::string ToMessage(std::string_view text) const override;

    const Platform::Type* Type;
    std::int32_t StartIndex;
    std::int32_t Length;
};

class SetNamedParameterError : public ReaderError {
public:
    SetNamedParameterError(const Platform::Type* type, std::int32_t nameStartIndex, std::int32_t nameLength,
                           std::int32_t valueStartIndex, std::int32_t valueLength)
        : Type(type),
          NameStartIndex(nameStartIndex),
          NameLength(nameLength),
          ValueStartIndex(valueStartIndex),
          ValueLength(valueLength) {}
    // "Error setting named parameter " + short type name + "." + name + " = " + value + "!".
    std::string ToMessage(std::string_view text) const override;

    const Platform::Type* Type;
    std::int32_t NameStartIndex;
    std::int32_t NameLength;
    std::int32_t ValueStartIndex;
    std::int32_t ValueLength;
};

class SetParameterError : public ReaderError {
public:
    SetParameterError(const Platform::Type* type, std::int32_t valueStartIndex, std::int32_t valueLength)
        : Type(type), ValueStartIndex(valueStartIndex), ValueLength(valueLength) {}

    const Platform::Type* Type;
    std::int32_t ValueStartIndex;
    std::int32_t ValueLength;
};

class WrongOrderParameterError : public ReaderError {
public:
    WrongOrderParameterError(std::int32_t startIndex, std::int32_t length) : StartIndex(startIndex), Length(length) {}

    std::int32_t StartIndex;
    std::int32_t Length;
};

class EnterAndExitError : public ReaderError {
public:
    EnterAndExitError(std::int32_t enterStartIndex, std::int32_t enterLength, std::int32_t exitStartIndex,
                      std::int32_t exitLength)
        : EnterStartIndex(enterStartIndex), EnterLength(enterLength), ExitStartIndex(exitStartIndex), ExitLength(exitLength) {}

    std::int32_t EnterStartIndex;
    std::int32_t EnterLength;
    std::int32_t ExitStartIndex;
    std::int32_t ExitLength;
};

class PropertyReader {
public:
    PropertyReader() = delete;

    enum class ErrorCode : std::int32_t { None = 0, WrongName = 1, WrongValue = 2, CanNotWrite = 3 };

    // How the reader creates and fills objects.
    class ILexerCallback {
    public:
        PLATFORM_INTERFACE(ILexerCallback, "Kestrel.Serialization.PropertyReader")

        virtual ~ILexerCallback() = default;
        // The object for a type name, or nothing; type receives the type found for the name.
        virtual Platform::Any Construct(std::string_view name, const Platform::Type*& type) = 0;
        virtual ErrorCode SetIndexedProperty(const Platform::Any& container, std::int32_t propertyIndex,
                                             const Platform::Any& value) = 0;
        virtual ErrorCode SetNamedProperty(const Platform::Any& container, std::string_view propertyName,
                                           const Platform::Any& value) = 0;
        // The object or list a chaining symbol puts inside container (the reader ignores the code).
        virtual ErrorCode SetContents(const Platform::Any& container, const Platform::Any& content) = 0;
        virtual void OnError(const ReaderError& error) = 0;

    protected:
        ILexerCallback() = default;
        ILexerCallback(const ILexerCallback&) = default;
        ILexerCallback& operator=(const ILexerCallback&) = default;
    };

    static constexpr int MaxNesting = 256;

    // Reads one chain from the first token; its result when that is an object, else nothing.
    static Platform::Any Read(ILexerCallback& callback, const SyntaxSymbols& syntax, std::string_view text,
                              const std::vector<Parsing::Token>& tokens);
    // Reads chains one after another from startTokenIndex while the index is at most
    // min(token count - 1, endTokenIndex); the results that are objects, in order.
    // ArgumentOutOfRangeException for a negative startTokenIndex.
    static ObjectList ReadMany(ILexerCallback& callback, const SyntaxSymbols& syntax, std::string_view text,
                               const std::vector<Parsing::Token>& tokens,
                               std::int32_t endTokenIndex = std::numeric_limits<std::int32_t>::max(),
                               std::int32_t startTokenIndex = 0);
};

}  // namespace Kestrel::Serialization
