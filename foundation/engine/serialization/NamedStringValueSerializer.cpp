/*
 * Reads member values from one current input, which is either a text or an already built object.
 * The two setters replace the input and clear Error, so one of them must run before each read.
 * ReadTypedValue hands over a fitting object directly, converts object lists item by item, and
 * leaves the rest to the base class, which calls back into the readers here. Those parse the
 * current text. Bad input is reported in two ways: some readers record WrongValue, others throw.
 */
#include "foundation/engine/serialization/NamedStringValueSerializer.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/core/util/EnumUtil.h"
#include "foundation/engine/serialization/TrimText.h"
#include "foundation/math/numbers/Scalar2Util.h"
#include "foundation/math/numbers/TextParts.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/NumberFormat.h"

namespace Kestrel::Serialization {

namespace {

const Platform::Culture& Invariant() { return Platform::Culture::Invariant(); }

// An unsigned integer of at most max, as the narrow integer parsers read it.
std::uint64_t ParseUnsigned(std::string_view text, std::uint64_t max, const char* typeName) {
    // Parsed as 64 bits first, so that a number outside the narrow type is seen before the cast
    // could cut it: with max 255, both 300 and -1 throw OverflowException.
    const std::int64_t value = Platform::ParseInt64(text, Invariant());
    if (value < 0 || static_cast<std::uint64_t>(value) > max)
        throw Platform::OverflowException(std::string("Value was either too large or too small for ") + typeName + ".");
    return static_cast<std::uint64_t>(value);
}

// The members and the range of an enum's underlying integer, worked out once per enum.
struct EnumInfo {
    Kestrel::Detail::EnumMembers members;
    bool isSigned = true;
    // The minimum is signed and the maximum unsigned, so the pair can hold the limits of both
    // int64 and uint64.
    std::int64_t min = 0;
    std::uint64_t max = 0;
};

// Fills in the range only when the enum's underlying type is exactly U, and tells whether it did.
// For std::uint8_t that gives unsigned, 0 and 255; for std::int8_t signed, -128 and 127.
template <class U>
bool TakeRange(const Platform::Type& underlying, EnumInfo& info) {
    if (&underlying != &Platform::TypeOf<U>()) return false;
    info.isSigned = std::numeric_limits<U>::is_signed;
    info.min = static_cast<std::int64_t>(std::numeric_limits<U>::min());
    info.max = static_cast<std::uint64_t>(std::numeric_limits<U>::max());
    return true;
}

// The returned reference stays valid while other enums are added, because an unordered_map does
// not move its elements when it grows.
const EnumInfo& InfoOf(const Platform::Type& enumType) {
    static std::unordered_map<const Platform::Type*, EnumInfo> infos;
    if (auto it = infos.find(&enumType); it != infos.end()) return it->second;
    EnumInfo info;
    std::vector<std::uint64_t> values;
    for (std::int64_t v : enumType.GetEnumValues()) values.push_back(static_cast<std::uint64_t>(v));
    info.members = Kestrel::Detail::SortEnumMembers(enumType.GetEnumNames(), std::move(values));
    const Platform::Type& u = enumType.GetEnumUnderlyingType();
    // The chain stops at the first match. char is a type of its own in C++, distinct from
    // std::int8_t and std::uint8_t, and so needs its own entry, as does char16_t.
    const bool known = TakeRange<std::int8_t>(u, info) || TakeRange<std::uint8_t>(u, info) ||
                       TakeRange<std::int16_t>(u, info) || TakeRange<std::uint16_t>(u, info) ||
                       TakeRange<std::int32_t>(u, info) || TakeRange<std::uint32_t>(u, info) ||
                       TakeRange<std::int64_t>(u, info) || TakeRange<std::uint64_t>(u, info) || TakeRange<char>(u, info) ||
                       TakeRange<char16_t>(u, info);
    if (!known) throw Platform::InvalidOperationException("Enum " + enumType.FullName() + " has no integer type");
    return infos.emplace(&enumType, std::move(info)).first->second;
}

// "min|max", else "min-max", else one number, in the current culture.
template <class T, class Parse>
bool ReadRange(std::string_view text, T& min, T& max, Parse parse) {
    const Platform::Culture& current = Platform::Culture::Current();
    return Kestrel::Detail::TryReadRange(text, min, max,
                                         [&](std::string_view part, auto& field) { return parse(part, current, field); });
}

}  // namespace

void NamedStringValueSerializer::SetCurrentStringValue(std::string value) {
    Error = ErrorCode::None;
    _value = std::move(value);
    // An object left here would win over the new text, since ReadTypedValue looks at the object
    // first.
    _object = Platform::Any();
}

void NamedStringValueSerializer::SetCurrentObjectValue(Platform::Any value) {
    Error = ErrorCode::None;
    _value.reset();
    _object = std::move(value);
}

// With no text set this gives an empty one, so the text readers can run while an object is the
// input. The static string gives the returned reference something lasting to point to.
const std::string& NamedStringValueSerializer::CurrentText() const {
    static const std::string none;
    return _value ? *_value : none;
}

Platform::Any NamedStringValueSerializer::ReadTypedValue(const Platform::Type& type) {
    if (_object.HasValue() && IsOfType(_object, type)) return _object;
    // Must come before the base call: that would reach ReadArray, which returns an ObjectList
    // unchanged instead of a list of the member's type.
    if (const ObjectList* list = _object.TryAs<ObjectList>(); list != nullptr && type.IsList()) return ReadItems(type, *list);
    return NamedSerializer::ReadTypedValue(type);
}

Platform::Any NamedStringValueSerializer::ReadItems(const Platform::Type& arrayType, const ObjectList& items) {
    const Platform::MethodInfo* operation = FindReadOperation(*arrayType.GetElementType());
    if (operation == nullptr) {
        // An empty list needs no element reader, so it succeeds even for an element type the table
        // does not know.
        if (items.empty()) return arrayType.MakeList({});
        Error = ErrorCode::WrongValue;
        return {};
    }
    // The element readers take their input from _value, so each item is placed there in turn. The
    // destructor puts the original text back, also when a reader throws.
    struct Restore {
        std::optional<std::string>& value;
        std::optional<std::string> saved;
        ~Restore() { value = std::move(saved); }
    } restore{_value, _value};
    std::vector<Platform::Any> values;
    values.reserve(items.size());
    for (const Platform::Any& item : items) {
        _value = item.ToString();
        // A failing item does not stop the loop, and a later success does not clear Error. For an
        // int list, "1,x,3" reads as 1, 0, 3 with WrongValue recorded, so SetParameter stores
        // nothing.
        values.push_back(Read(*operation));
    }
    return arrayType.MakeList(values);
}

Platform::Any NamedStringValueSerializer::ReadObject(const Platform::Type& type) {
    // A missing or unfitting object gives an empty Any and leaves Error alone.
    return _object.HasValue() && IsOfType(_object, type) ? _object : Platform::Any();
}

Platform::Any NamedStringValueSerializer::ReadArray(const Platform::Type& arrayType) {
    if (_object.HasValue()) {
        if (_object.Is<ObjectList>() || IsOfType(_object, arrayType)) return _object;
        // A single object that is not a list is taken as a list of one.
        const Platform::Any one[] = {_object};
        return arrayType.MakeList(one);
    }
    if (!_value) {
        Error = ErrorCode::WrongValue;
        return {};
    }
    ObjectList parts;
    // The parts are copied into strings because the views point into _value, which ReadItems
    // overwrites. Empty parts are kept, so "a,,b" gives three items.
    for (std::string_view part : Kestrel::Detail::SplitKeepEmpty(*_value, ',')) parts.emplace_back(std::string(part));
    return ReadItems(arrayType, parts);
}

Platform::Any NamedStringValueSerializer::ReadEnum(const Platform::Type& enumType) {
    std::string text = CurrentText();
    // Both separators are accepted between member names: "A|B" is parsed as "A,B".
    std::replace(text.begin(), text.end(), '|', ',');
    const EnumInfo& info = InfoOf(enumType);
    const std::uint64_t bits = Kestrel::Detail::ParseEnumLenient(text, info.members, info.isSigned, info.min, info.max);
    // The cast keeps the bit pattern, so an unsigned 64-bit value above the signed maximum travels
    // as a negative number.
    return enumType.BoxEnum(static_cast<std::int64_t>(bits));
}

std::string NamedStringValueSerializer::ReadString() { return CurrentText(); }

bool NamedStringValueSerializer::ReadBool() {
    const std::string_view text = Detail::TrimText(CurrentText());
    const auto is = [text](std::string_view word) {
        // The sizes are compared first so that std::equal cannot run past the end of word. Only
        // the text is lowered, and only A to Z, so word must be given in lower case: "TRUE"
        // matches, "1" throws.
        return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
               });
    };
    if (is("true")) return true;
    if (is("false")) return false;
    throw Platform::FormatException("String '" + CurrentText() + "' was not recognized as a valid Boolean.");
}

std::uint8_t NamedStringValueSerializer::ReadByte() {
    return static_cast<std::uint8_t>(ParseUnsigned(CurrentText(), std::numeric_limits<std::uint8_t>::max(), "an unsigned byte"));
}

std::uint16_t NamedStringValueSerializer::ReadUShort() {
    return static_cast<std::uint16_t>(ParseUnsigned(CurrentText(), std::numeric_limits<std::uint16_t>::max(), "a UInt16"));
}

std::int32_t NamedStringValueSerializer::ReadInt() {
    std::int32_t value = 0;
    // Unlike ReadByte and ReadUShort, which throw, this records WrongValue. The 0 returned then is
    // only a filler.
    if (Platform::TryParseInt32(CurrentText(), Invariant(), value)) return value;
    Error = ErrorCode::WrongValue;
    return 0;
}

float NamedStringValueSerializer::ReadFloat() {
    float value = 0;
    if (Platform::TryParseFloat(CurrentText(), Invariant(), value)) return value;
    Error = ErrorCode::WrongValue;
    return 0;
}

std::uint32_t NamedStringValueSerializer::ReadUInt() {
    std::int64_t value = 0;
    // Read as 64 bits so the whole unsigned range fits: 4294967295 is accepted, while 4294967296
    // and -1 record WrongValue.
    if (Platform::TryParseInt64(CurrentText(), Invariant(), value) && value >= 0 &&
        value <= static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max()))
        return static_cast<std::uint32_t>(value);
    Error = ErrorCode::WrongValue;
    return 0;
}

std::int64_t NamedStringValueSerializer::ReadLong() {
    std::int64_t value = 0;
    if (Platform::TryParseInt64(CurrentText(), Invariant(), value)) return value;
    Error = ErrorCode::WrongValue;
    return 0;
}

// From here to ReadGuid the value type's own Parse decides what is valid; Error is not touched,
// and what Parse throws passes to the caller.
FInt NamedStringValueSerializer::ReadScalar() { return FInt::Parse(CurrentText()); }
Integer2 NamedStringValueSerializer::ReadInteger2() { return Integer2::Parse(CurrentText()); }
Scalar2 NamedStringValueSerializer::ReadScalar2() { return Scalar2Util::Parse(CurrentText()); }
RangedProperty NamedStringValueSerializer::ReadRangedProperty() { return RangedProperty::Parse(CurrentText()); }
ModifiablePropertyScalar NamedStringValueSerializer::ReadModifiedProperty() {
    return ModifiablePropertyScalar::Parse(CurrentText());
}
ScalarChecker NamedStringValueSerializer::ReadScalarCheckerProperty() { return ScalarChecker::Parse(CurrentText()); }
Platform::Guid NamedStringValueSerializer::ReadGuid() { return Platform::Guid::Parse(CurrentText()); }

RangeFloat NamedStringValueSerializer::ReadRangeSingle() {
    RangeFloat range;
    // The range is returned even when parsing failed; the recorded error is what keeps
    // SetParameter from storing it.
    if (!ReadRange(CurrentText(), range.Min, range.Max, Platform::TryParseFloat)) Error = ErrorCode::WrongValue;
    return range;
}

RangeInt NamedStringValueSerializer::ReadRangeInt() {
    RangeInt range;
    if (!ReadRange(CurrentText(), range.Min, range.Max, Platform::TryParseInt32)) Error = ErrorCode::WrongValue;
    return range;
}

}  // namespace Kestrel::Serialization
