#pragma once
// Reads data objects from Fon, the foundation's object notation:
//
//   A(1, x = 1.5, y = B(3), list = [1, 2], items = [C(), D]) > E; F
//
// A name constructs an object through the type creator; named values set its members by name
// (a plain value as trimmed text; a value followed by a parameter list, or in square brackets,
// as an object or a list); positional values are ignored; ">" puts the next object inside the
// previous one and "<" the previous one inside the next (through IFonContainer); "," and ";"
// end a chain. White space separates nothing: names and plain values are trimmed, the items of
// a list of texts are not. There are no comments, quotes or escapes, so names and values cannot
// hold the notation's characters. The reading steps are PropertyReader's.
//
// Reader errors (unknown types, rejected values, parameters out of order) go to OnError and
// reading goes on. A raised error (a value that fails to convert, empty brackets, nesting
// deeper than PropertyReader::MaxNesting, a result of the wrong type) makes ReadObject give
// nothing silently and ReadObjects raise OnException and give nothing.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/engine/serialization/NameTypeCreator.h"
#include "foundation/engine/serialization/NamedSerializerReadCallback.h"
#include "foundation/engine/serialization/NamedStringValueSerializer.h"
#include "foundation/engine/serialization/ObjectValue.h"
#include "foundation/engine/serialization/PropertyReader.h"
#include "foundation/engine/serialization/SyntaxSymbols.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Serialization::Fon {

class FonSerializer;

// Data classes that take the object or list a chaining symbol puts inside them.
class IFonContainer {
public:
    PLATFORM_INTERFACE(IFonContainer, "Kestrel.Serialization.Fon")

    virtual ~IFonContainer() = default;
    virtual void SetContent(const Platform::Any& content, FonSerializer& serializer) = 0;

protected:
    IFonContainer() = default;
    IFonContainer(const IFonContainer&) = default;
    IFonContainer& operator=(const IFonContainer&) = default;
};

// Describes a parameter; the reader does not use it.
struct ParameterDescription {
    PLATFORM_STRUCT(ParameterDescription, "Kestrel.Serialization.Fon")

    std::string Name;
    std::string Value;
    std::string Format;
};

class FonSerializer : public NamedStringValueSerializer {
    PLATFORM_CLASS(FonSerializer, "Kestrel.Serialization.Fon")

public:
    // Creates objects through the serializer's type creator and sets named values through their
    // SetParameter (positional values are ignored).
    class DefaultLexerCallback : public Platform::Object, public virtual PropertyReader::ILexerCallback {
        PLATFORM_CLASS(DefaultLexerCallback, "Kestrel.Serialization.Fon.FonSerializer",
                       PLATFORM_INTERFACES(PropertyReader::ILexerCallback))

    public:
        explicit DefaultLexerCallback(FonSerializer& serializer) : _fonSerializer(&serializer) {}

        // Takes named values first when set; it gets texts only (an object or a list value is
        // an InvalidCastException).
        std::shared_ptr<INamedSerializerReadCallback> SetContentsCallback;

        // Raises ObjectLoaded, also when nothing was created. InvalidOperationException when the
        // serializer has no type creator.
        Platform::Any Construct(std::string_view name, const Platform::Type*& type) override;
        PropertyReader::ErrorCode SetIndexedProperty(const Platform::Any& container, std::int32_t propertyIndex,
                                                     const Platform::Any& value) override;
        PropertyReader::ErrorCode SetNamedProperty(const Platform::Any& container, std::string_view propertyName,
                                                   const Platform::Any& value) override;
        PropertyReader::ErrorCode SetContents(const Platform::Any& container, const Platform::Any& content) override;
        void OnError(const ReaderError& error) override;

    private:
        FonSerializer* _fonSerializer;
    };

    explicit FonSerializer(std::shared_ptr<INameTypeCreator> nameTypeCreator) { NameTypeCreator = std::move(nameTypeCreator); }

    // The last text given to a read.
    std::string Text;
    // Not used by the readers.
    std::string OnErrorInfo;

    // The notation's characters for every serializer: "=", ";", ",", ">", "<", "[ ]", "( )" until
    // set otherwise (and again after Engine::Reset).
    static const SyntaxSymbols& Syntax();
    static void SetSyntax(const SyntaxSymbols& syntax);

    // (serializer, object) for every object the default callback constructs, or tries to.
    Platform::Event<FonSerializer&, const Platform::Any&> ObjectLoaded;
    // (serializer, error) for every error the reader reports.
    Platform::Event<FonSerializer&, const ReaderError&> OnError;
    // (serializer, error, message) when ReadObjects fails.
    Platform::Event<FonSerializer&, const Platform::Exception&, const std::string&> OnException;

    using NamedStringValueSerializer::ReadObject;

    // The first chain's object when it is a `type`, else nothing; any raised error gives
    // nothing, with no event. Without a callback, a DefaultLexerCallback of this serializer.
    Platform::Any ReadObject(const Platform::Type& type, std::string_view text,
                             PropertyReader::ILexerCallback* lexerCallback = nullptr);
    template <class T>
    Platform::Any ReadObject(std::string_view text, PropertyReader::ILexerCallback* lexerCallback = nullptr) {
        return ReadObject(Platform::TypeOf<T>(), text, lexerCallback);
    }
    // Every chain's object, each of which must be a `type`; nothing for an empty text, and
    // nothing after a raised error, which OnException reports.
    std::optional<ObjectList> ReadObjects(const Platform::Type& type, std::string_view text,
                                          PropertyReader::ILexerCallback* lexerCallback = nullptr);
    template <class T>
    std::optional<ObjectList> ReadObjects(std::string_view text, PropertyReader::ILexerCallback* lexerCallback = nullptr) {
        return ReadObjects(Platform::TypeOf<T>(), text, lexerCallback);
    }

    // For IFonContainer implementations: a `type` content as a list of itself, the `type` items
    // of a list content; otherwise WrongValue and nothing.
    std::optional<ObjectList> TryGetValidArrayContents(const Platform::Type& type, const Platform::Any& content);
    template <class T>
    std::optional<ObjectList> TryGetValidArrayContents(const Platform::Any& content) {
        return TryGetValidArrayContents(Platform::TypeOf<T>(), content);
    }

private:
    void RaiseException(const char* what, std::string_view text, const Platform::Exception& error);
};

}  // namespace Kestrel::Serialization::Fon
