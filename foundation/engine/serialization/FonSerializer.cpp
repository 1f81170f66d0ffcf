#include "foundation/engine/serialization/FonSerializer.h"

#include <limits>
#include <utility>

#include "foundation/core/services/LogUtil.h"
#include "foundation/core/util/Parser.h"
#include "foundation/engine/serialization/NamedSerializableBase.h"
#include "platform/engine/FrameHooks.h"

namespace Kestrel::Serialization::Fon {

namespace {

SyntaxSymbols DefaultSyntax() { return SyntaxSymbols(u'=', u';', u',', u'>', u'<', u'[', u']', u'(', u')'); }

SyntaxSymbols& SyntaxStorage() {
    static SyntaxSymbols syntax = DefaultSyntax();
    static const bool registered = (Platform::FrameHooks::AddReset([] { SyntaxStorage() = DefaultSyntax(); }), true);
    static_cast<void>(registered);
    return syntax;
}

// The tokens of one read, back to the tokenizer's pool however the read ends.
struct TokensLease {
    std::shared_ptr<Parsing::ParsingResult> result;
    ~TokensLease() {
        if (result) result->Dispose();
    }
    const std::vector<Parsing::Token>& Tokens() const { return result->Tokens(); }
};

std::shared_ptr<Parsing::ParsingResult> Tokenize(std::string_view text, const SyntaxSymbols& syntax) {
    return Parsing::Parser::Instance().Parse(text, syntax.SpecialSymbols, syntax.Brackets);
}

void CheckAll(const ObjectList& items, const Platform::Type& type) {
    for (const Platform::Any& item : items) {
        if (IsOfType(item, type)) continue;
        const Platform::Type* itemType = TypeOfValue(item);
        throw Platform::InvalidCastException("Unable to cast object of type '" + (itemType ? itemType->FullName() : "?") +
                                             "' to type '" + type.FullName() + "'.");
    }
}

// Runs read; a raised error goes to report as a Platform::Exception.
template <class Read, class Report>
auto Guarded(Read read, Report report) -> decltype(read()) {
    try {
        return read();
    } catch (const Platform::Exception& error) {
        report(error);
    } catch (const std::exception& error) {
        report(Platform::Exception(error.what()));
    }
    return {};
}

}  // namespace

const SyntaxSymbols& FonSerializer::Syntax() { return SyntaxStorage(); }
void FonSerializer::SetSyntax(const SyntaxSymbols& syntax) { SyntaxStorage() = syntax; }

void FonSerializer::RaiseException(const char* what, std::string_view text, const Platform::Exception& error) {
    if (OnException.Empty()) return;
    OnException.Invoke(*this, error, what + std::string(text) + " Error: " + LogUtil::ToFullStackTrace(&error, 50));
}

Platform::Any FonSerializer::ReadObject(const Platform::Type& type, std::string_view text,
                                        PropertyReader::ILexerCallback* lexerCallback) {
    Text = std::string(text);
    const SyntaxSymbols syntax = Syntax();
    return Guarded(
        [&]() -> Platform::Any {
            const TokensLease tokens{Tokenize(text, syntax)};
            DefaultLexerCallback fallback(*this);
            Platform::Any result =
                PropertyReader::Read(lexerCallback ? *lexerCallback : fallback, syntax, text, tokens.Tokens());
            return IsOfType(result, type) ? result : Platform::Any();
        },
        [](const Platform::Exception&) {});
}

std::optional<ObjectList> FonSerializer::ReadObjects(const Platform::Type& type, std::string_view text,
                                                     PropertyReader::ILexerCallback* lexerCallback) {
    if (text.empty()) return std::nullopt;
    Text = std::string(text);
    const SyntaxSymbols syntax = Syntax();
    TokensLease tokens;
    tokens.result = Guarded([&] { return Tokenize(text, syntax); }, [&](const Platform::Exception& error) {
        RaiseException("Exception parsing text! Text: ", text, error);
    });
    if (!tokens.result) return std::nullopt;
    return Guarded(
        [&]() -> std::optional<ObjectList> {
            DefaultLexerCallback fallback(*this);
            ObjectList items = PropertyReader::ReadMany(lexerCallback ? *lexerCallback : fallback, syntax, text,
                                                        tokens.Tokens(), std::numeric_limits<std::int32_t>::max(), 0);
            CheckAll(items, type);
            return items;
        },
        [&](const Platform::Exception& error) { RaiseException("Exception reading text! Text: ", text, error); });
}

std::optional<ObjectList> FonSerializer::TryGetValidArrayContents(const Platform::Type& type, const Platform::Any& content) {
    if (IsOfType(content, type)) return ObjectList{content};
    if (const ObjectList* list = content.TryAs<ObjectList>()) {
        ObjectList valid;
        for (const Platform::Any& item : *list)
            if (IsOfType(item, type)) valid.push_back(item);
        return valid;
    }
    InvokeErrorOnSettingParameter(ErrorCode::WrongValue);
    return std::nullopt;
}

// ---- DefaultLexerCallback ------------------------------------------------------------------

Platform::Any FonSerializer::DefaultLexerCallback::Construct(std::string_view name, const Platform::Type*& type) {
    FonSerializer& serializer = *_fonSerializer;
    if (!serializer.NameTypeCreator) throw Platform::InvalidOperationException("The Fon serializer has no type creator");
    Platform::Any obj = serializer.NameTypeCreator->Create<INamedSerializable>(name, type);
    if (!serializer.ObjectLoaded.Empty()) serializer.ObjectLoaded.Invoke(serializer, obj);
    return obj;
}

PropertyReader::ErrorCode FonSerializer::DefaultLexerCallback::SetIndexedProperty(const Platform::Any&, std::int32_t,
                                                                                  const Platform::Any&) {
    return PropertyReader::ErrorCode::None;
}

PropertyReader::ErrorCode FonSerializer::DefaultLexerCallback::SetNamedProperty(const Platform::Any& container,
                                                                                std::string_view propertyName,
                                                                                const Platform::Any& value) {
    FonSerializer& serializer = *_fonSerializer;
    if (SetContentsCallback) {
        const std::string text = value.As<std::string>();
        const FieldReadResult read = SetContentsCallback->TryReadField(serializer, container, propertyName, text);
        if (read.Handled) return read.Error;
    }
    if (const std::string* text = value.TryAs<std::string>()) serializer.SetCurrentStringValue(*text);
    else serializer.SetCurrentObjectValue(value);
    auto* target = ObjectAs<INamedSerializable>(container);
    if (target == nullptr) throw Platform::InvalidCastException("The container takes no named values");
    target->SetParameter(propertyName, serializer);
    return static_cast<PropertyReader::ErrorCode>(serializer.Error);
}

PropertyReader::ErrorCode FonSerializer::DefaultLexerCallback::SetContents(const Platform::Any& container,
                                                                           const Platform::Any& content) {
    auto* target = ObjectAs<IFonContainer>(container);
    if (target == nullptr) return PropertyReader::ErrorCode::None;
    target->SetContent(content, *_fonSerializer);
    return static_cast<PropertyReader::ErrorCode>(_fonSerializer->Error);
}

void FonSerializer::DefaultLexerCallback::OnError(const ReaderError& error) {
    FonSerializer& serializer = *_fonSerializer;
    if (!serializer.OnError.Empty()) serializer.OnError.Invoke(serializer, error);
}

}  // namespace Kestrel::Serialization::Fon
