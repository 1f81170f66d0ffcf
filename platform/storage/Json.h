#pragma once
// JSON text and typed values, on nlohmann's ordered_json (members keep their order).
//
// A record declares its wire members once, as a static function returning a tuple of members
// (wire name, data member, optional flag); a base record's members may be listed by a derived
// one (std::tuple_cat) or named directly (&Base::field):
//
//   struct Entry {
//       Platform::Vector3 pos;
//       std::string note;
//       int scratch = 0;
//       static constexpr auto JsonMembers() {
//           using Platform::Json::Member;
//           return std::tuple{Member("pos", &Entry::pos), Member("note", &Entry::note),
//                             Member("scratch", &Entry::scratch, Platform::Json::NotOnWire)};
//       }
//   };
//   std::string text = Json::Serialize(entries);                  // compact, nulls written
//   auto back = Json::Deserialize<std::vector<Entry>>(text);
//
// A type that cannot be edited declares its members by specializing RecordMembers<T> (Vector2
// and Vector3 are written so, as {"x","y"} and {"x","y","z"}); a type with a form of its own
// specializes Converter<T>.
//
// Forms: bool; integers; enums as their integer; floats in their shortest exact text ("0.1",
// "1.0"), NaN as null (and null read back as NaN), infinities as "Infinity" / "-Infinity";
// std::string; date-times (system_clock time points) as "yyyy-MM-ddTHH:mm:ss.fffffffZ" (read
// with 0 to 7 fraction digits and "Z", an offset or nothing, which means UTC); byte vectors as
// Base64; std::optional and std::shared_ptr (null when empty); vectors as arrays; maps keyed by
// text or integers (Platform::Dictionary in insertion order, std::map in key order) as objects;
// records as objects; Json::Value as itself.
//
// Reading: unknown members are ignored; absent members keep the values they had (a record read
// from scratch keeps its defaults); a member is matched by its exact name, else ignoring ASCII
// case. A member, element or map value of the wrong kind keeps its default and a warning names
// its path (never its content); at the top level the wrong kind is an error. Null reads as empty
// for text, lists and maps. Parse errors raise JsonException with the line and column, never with
// the input. A leading byte-order mark is skipped. Text is written as UTF-8; invalid UTF-8 in a
// string is written as U+FFFD.

#include <chrono>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

class JsonException : public FormatException {
public:
    explicit JsonException(std::string message, int line = 0, int column = 0)
        : FormatException(std::move(message)), line_(line), column_(column) {}
    // Where a parse error was found (1-based); 0 for errors that are not about the text.
    int Line() const noexcept { return line_; }
    int Column() const noexcept { return column_; }
    std::string TypeName() const override { return "Platform.JsonException"; }

private:
    int line_;
    int column_;
};

namespace Json {

using Value = nlohmann::ordered_json;

// The deepest nesting of arrays and objects a text may have.
inline constexpr int MaxDepth = 128;

// Parses one JSON text (JsonException on an error).
Value Parse(std::string_view text);
// As Parse, with another limit of nesting (content files may nest deeper than stored data).
Value Parse(std::string_view text, int maxDepth);
// False (out unchanged) when the text is not JSON.
bool TryParse(std::string_view text, Value& out);

// The value in CBOR (RFC 8949), and back. Reading refuses nesting deeper than maxDepth, bytes
// that are no CBOR and bytes left over with a JsonException (naming the byte offset of a
// format error, never the content).
std::vector<std::uint8_t> ToCbor(const Value& value);
Value ParseCbor(std::span<const std::uint8_t> bytes, int maxDepth = MaxDepth);

// ---- Record declarations -------------------------------------------------------------------

enum class MemberFlags : std::uint8_t { None = 0, NotOnWire = 1 };
// A member that the record lists but that is neither written nor read.
inline constexpr MemberFlags NotOnWire = MemberFlags::NotOnWire;

template <class C, class M>
struct MemberDecl {
    std::string_view name;
    M C::*pointer;
    MemberFlags flags;
    constexpr bool OnWire() const noexcept { return flags != MemberFlags::NotOnWire; }
};

template <class C, class M>
constexpr MemberDecl<C, M> Member(std::string_view name, M C::*pointer, MemberFlags flags = MemberFlags::None) {
    return {name, pointer, flags};
}

// Specialize with `static constexpr auto Get()` (a tuple of members) for a type you cannot edit.
template <class T>
struct RecordMembers {};

template <class T>
concept Record = requires { T::JsonMembers(); } || requires { RecordMembers<T>::Get(); };

template <class T>
constexpr auto MembersOf() {
    if constexpr (requires { T::JsonMembers(); }) return T::JsonMembers();
    else return RecordMembers<T>::Get();
}

template <>
struct RecordMembers<Vector2> {
    static constexpr auto Get() { return std::tuple{Member("x", &Vector2::x), Member("y", &Vector2::y)}; }
};

template <>
struct RecordMembers<Vector3> {
    static constexpr auto Get() {
        return std::tuple{Member("x", &Vector3::x), Member("y", &Vector3::y), Member("z", &Vector3::z)};
    }
};

// ---- Writing -------------------------------------------------------------------------------

struct WriteOptions {
    // Line breaks and two spaces per level.
    bool indented = false;
    // Members that are empty optionals or null pointers: written as null, or left out.
    bool writeNulls = true;
};

// Writes JSON text piece by piece; the typed writers below drive it.
class Writer {
public:
    explicit Writer(WriteOptions options = {}) : options_(options) {}

    const WriteOptions& Options() const noexcept { return options_; }

    void Null();
    void Bool(bool value);
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    void Number(float value);
    void Number(double value);
    void String(std::string_view text);
    void BeginObject();
    // The name of the next member of the open object.
    void Key(std::string_view name);
    void EndObject();
    void BeginArray();
    void EndArray();
    void Raw(const Value& value);

    std::string Take() { return std::move(out_); }

private:
    struct Level {
        bool object;
        bool empty;
    };
    void BeforeValue();
    void Close(char bracket, bool object);
    void NewLine();

    WriteOptions options_;
    std::string out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

// Writes the value in its form (see the top of this file).
template <class T>
void WriteValue(Writer& writer, const T& value);

// ---- Reading -------------------------------------------------------------------------------

// What the typed readers share: the path of the member being read, for the warnings.
class Reader {
public:
    // The value found is not a `expected` ("an object", "a 32-bit integer"...): at the top level
    // a JsonException, inside a warning naming the path. Returns false.
    bool WrongKind(const Value& found, std::string_view expected);
    // Reports a problem of the current place as WrongKind does.
    bool Problem(std::string_view text);

    // Marks a member or element as the current place while it lives.
    class Scope {
    public:
        ~Scope() { reader_.path_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        friend class Reader;
        explicit Scope(Reader& reader) noexcept : reader_(reader) {}
        Reader& reader_;
    };
    [[nodiscard]] Scope Enter(std::string_view member) {
        path_.push_back({member, 0});
        return Scope(*this);
    }
    [[nodiscard]] Scope Enter(std::size_t index) {
        path_.push_back({{}, index + 1});
        return Scope(*this);
    }

private:
    struct Segment {
        std::string_view member;  // empty for an element
        std::size_t index;        // element index + 1
    };
    std::string PathText() const;
    std::vector<Segment> path_;
};

// Reads j into value; false, with value unchanged, when j has the wrong kind.
template <class T>
bool ReadValue(const Value& j, T& value, Reader& reader);

// Specialize for a type with a form of its own:
//   static void Write(Writer&, const T&);
//   static bool Read(const Value&, T&, Reader&);   // value unchanged when false
template <class T>
struct Converter {};

// ---- Entry points --------------------------------------------------------------------------

template <class T>
std::string Serialize(const T& value, WriteOptions options = {}) {
    Writer writer(options);
    WriteValue(writer, value);
    return writer.Take();
}

std::string Write(const Value& value, WriteOptions options = {});

// Reads into an existing value: absent members keep what it holds.
template <class T>
void PopulateFromValue(const Value& j, T& value) {
    Reader reader;
    ReadValue(j, value, reader);
}
template <class T>
void Populate(std::string_view text, T& value) {
    PopulateFromValue(Parse(text), value);
}

template <class T>
T FromValue(const Value& j) {
    T value{};
    PopulateFromValue(j, value);
    return value;
}
template <class T>
T Deserialize(std::string_view text) {
    return FromValue<T>(Parse(text));
}

// A value as a JSON tree.
template <class T>
Value ToValue(const T& value) {
    return Parse(Serialize(value));
}

// A fresh deep copy through the wire form (members not on the wire take their defaults).
template <class T>
T Copy(const T& value) {
    return Deserialize<T>(Serialize(value));
}

// ---- Forms of single values ----------------------------------------------------------------

using DateTime = std::chrono::system_clock::time_point;

// The time point's smallest and largest values stand for the smallest and the largest date:
// written "0001-01-01T00:00:00.0000000Z" and "9999-12-31T23:59:59.9999999Z" and read back.
std::string FormatDateTime(DateTime value);
// False for a text that is not a date-time or lies outside the time point's range.
bool TryParseDateTime(std::string_view text, DateTime& out);

// A float as a JSON number that is written as the float's shortest text ("0.1", not the
// double nearest to 0.1f).
Value FloatValue(float value);

std::string ToBase64(const std::vector<std::uint8_t>& bytes);
bool TryFromBase64(std::string_view text, std::vector<std::uint8_t>& out);

// ---- Implementation ------------------------------------------------------------------------

namespace Detail {

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class H, class E>
struct IsMap<Dictionary<K, V, H, E>> : std::true_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

template <class T>
struct IsTimePoint : std::false_type {};
template <class D>
struct IsTimePoint<std::chrono::time_point<std::chrono::system_clock, D>> : std::true_type {};

template <class T>
concept HasConverter = requires(Writer& w, const T& v) { Converter<T>::Write(w, v); };

template <class T>
inline constexpr bool AlwaysFalse = false;

template <class T>
bool IsNull(const T& value) noexcept {
    if constexpr (IsOptional<T>::value) return !value.has_value();
    else if constexpr (IsSharedPtr<T>::value) return value == nullptr;
    else if constexpr (std::is_same_v<T, Value>) return value.is_null();
    else return false;
}

// "a 32-bit integer", "an unsigned 8-bit integer"...
const char* IntegerKind(std::size_t size, bool isSigned) noexcept;
// The member of j (an object) named name: exact, else ignoring ASCII case; null when none.
const Value* FindMember(const Value& j, std::string_view name);
std::string IntegerKeyText(std::int64_t key);
bool TryParseIntegerKey(const std::string& text, std::int64_t& out) noexcept;

template <class I>
bool ReadInteger(const Value& j, I& out, Reader& reader) {
    using Limits = std::numeric_limits<I>;
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(Limits::max())) {
            out = static_cast<I>(v);
            return true;
        }
    } else if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (std::cmp_greater_equal(v, Limits::min()) && std::cmp_less_equal(v, Limits::max())) {
            out = static_cast<I>(v);
            return true;
        }
    } else if (j.is_number_float()) {
        // A whole number written with a fraction ("3.0") is still that integer.
        const double v = j.get<double>();
        const double upper = std::is_signed_v<I> ? -static_cast<double>(Limits::min()) : static_cast<double>(Limits::max()) + 1.0;
        if (std::trunc(v) == v && v >= static_cast<double>(Limits::min()) && v < upper) {
            out = static_cast<I>(v);
            return true;
        }
    }
    return reader.WrongKind(j, IntegerKind(sizeof(I), std::is_signed_v<I>));
}

template <class F>
bool ReadFloat(const Value& j, F& out, Reader& reader) {
    if (j.is_number()) {
        const double v = j.get<double>();
        if constexpr (std::is_same_v<F, float>) {
            // Beyond the float range a number reads as infinity, as the original runtime gave;
            // from this magnitude on the nearest float is infinity.
            constexpr double overflow = 0x1.ffffffp+127;
            out = v >= overflow ? std::numeric_limits<float>::infinity()
                                : (v <= -overflow ? -std::numeric_limits<float>::infinity() : static_cast<float>(v));
        } else {
            out = static_cast<F>(v);
        }
        return true;
    }
    if (j.is_null()) {
        out = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") out = std::numeric_limits<F>::quiet_NaN();
        else if (s == "Infinity") out = std::numeric_limits<F>::infinity();
        else if (s == "-Infinity") out = -std::numeric_limits<F>::infinity();
        else return reader.WrongKind(j, "a number");
        return true;
    }
    return reader.WrongKind(j, "a number");
}

template <class T>
void WriteRecord(Writer& writer, const T& value) {
    writer.BeginObject();
    std::apply(
        [&](const auto&... member) {
            const auto one = [&](const auto& m) {
                if (!m.OnWire()) return;
                const auto& field = value.*(m.pointer);
                if (!writer.Options().writeNulls && IsNull(field)) return;
                writer.Key(m.name);
                WriteValue(writer, field);
            };
            (one(member), ...);
        },
        MembersOf<T>());
    writer.EndObject();
}

template <class T>
bool ReadRecord(const Value& j, T& value, Reader& reader) {
    if (!j.is_object()) return reader.WrongKind(j, "an object");
    std::apply(
        [&](const auto&... member) {
            const auto one = [&](const auto& m) {
                if (!m.OnWire()) return;
                const Value* found = FindMember(j, m.name);
                if (found == nullptr) return;
                const auto scope = reader.Enter(m.name);
                ReadValue(*found, value.*(m.pointer), reader);
            };
            (one(member), ...);
        },
        MembersOf<T>());
    return true;
}

template <class K>
void WriteKey(Writer& writer, const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        writer.Key(key);
    } else {
        static_assert(std::is_integral_v<K> && !std::is_same_v<K, bool>, "map keys are text or integers");
        writer.Key(IntegerKeyText(static_cast<std::int64_t>(key)));
    }
}

template <class K>
bool ReadKey(const std::string& text, K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        key = text;
        return true;
    } else {
        std::int64_t v = 0;
        if (!TryParseIntegerKey(text, v) || !std::in_range<K>(v)) return false;
        key = static_cast<K>(v);
        return true;
    }
}

template <class M>
bool ReadMap(const Value& j, M& value, Reader& reader) {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    if (j.is_null()) {
        value = M{};
        return true;
    }
    if (!j.is_object()) return reader.WrongKind(j, "an object");
    M result;
    std::size_t index = 0;
    for (const auto& [text, item] : j.items()) {
        const auto scope = reader.Enter(index++);
        K key{};
        if (!ReadKey(text, key)) {
            reader.Problem("the key is not an integer of the map's key type; the entry is left out");
            continue;
        }
        V entry{};
        ReadValue(item, entry, reader);
        if constexpr (requires { result.Set(key, std::move(entry)); }) result.Set(key, std::move(entry));
        else result.insert_or_assign(std::move(key), std::move(entry));
    }
    value = std::move(result);
    return true;
}

}  // namespace Detail

template <class T>
void WriteValue(Writer& writer, const T& value) {
    using namespace Detail;
    if constexpr (HasConverter<T>) {
        Converter<T>::Write(writer, value);
    } else if constexpr (std::is_same_v<T, Value>) {
        writer.Raw(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.String(value);
    } else if constexpr (std::is_enum_v<T>) {
        WriteValue(writer, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) writer.Integer(value);
        else writer.Unsigned(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        writer.Number(value);
    } else if constexpr (IsTimePoint<T>::value) {
        writer.String(FormatDateTime(std::chrono::time_point_cast<DateTime::duration>(value)));
    } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
        if (value) WriteValue(writer, *value);
        else writer.Null();
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        writer.String(ToBase64(value));
    } else if constexpr (IsVector<T>::value) {
        writer.BeginArray();
        for (const auto& item : value) WriteValue(writer, item);
        writer.EndArray();
    } else if constexpr (IsMap<T>::value) {
        writer.BeginObject();
        for (const auto& [key, item] : value) {
            WriteKey(writer, key);
            WriteValue(writer, item);
        }
        writer.EndObject();
    } else if constexpr (Record<T>) {
        WriteRecord(writer, value);
    } else {
        static_assert(AlwaysFalse<T>, "this type has no JSON form: declare JsonMembers() or a Converter");
    }
}

template <class T>
bool ReadValue(const Value& j, T& value, Reader& reader) {
    using namespace Detail;
    if constexpr (HasConverter<T>) {
        return Converter<T>::Read(j, value, reader);
    } else if constexpr (std::is_same_v<T, Value>) {
        value = j;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return reader.WrongKind(j, "a boolean");
        value = j.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) value = j.get_ref<const std::string&>();
        else if (j.is_null()) value.clear();
        else return reader.WrongKind(j, "a text");
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(j, raw, reader)) return false;
        value = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(j, value, reader);
    } else if constexpr (std::is_floating_point_v<T>) {
        return ReadFloat(j, value, reader);
    } else if constexpr (IsTimePoint<T>::value) {
        DateTime parsed;
        if (!j.is_string() || !TryParseDateTime(j.get_ref<const std::string&>(), parsed))
            return reader.WrongKind(j, "a date-time text");
        value = std::chrono::time_point_cast<typename T::duration>(parsed);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            value.reset();
            return true;
        }
        typename T::value_type inner = value ? *value : typename T::value_type{};
        if (!ReadValue(j, inner, reader)) return false;
        value = std::move(inner);
        return true;
    } else if constexpr (IsSharedPtr<T>::value) {
        if (j.is_null()) {
            value = nullptr;
            return true;
        }
        // A fresh object: the one held may be shared with other owners.
        auto fresh = std::make_shared<typename T::element_type>();
        if (!ReadValue(j, *fresh, reader)) return false;
        value = std::move(fresh);
        return true;
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        if (j.is_null()) {
            value.clear();
            return true;
        }
        std::vector<std::uint8_t> bytes;
        if (!j.is_string() || !TryFromBase64(j.get_ref<const std::string&>(), bytes)) return reader.WrongKind(j, "Base64 text");
        value = std::move(bytes);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (j.is_null()) {
            value.clear();
            return true;
        }
        if (!j.is_array()) return reader.WrongKind(j, "a list");
        T items;
        items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            const auto scope = reader.Enter(i);
            typename T::value_type item{};
            ReadValue(j[i], item, reader);
            items.push_back(std::move(item));
        }
        value = std::move(items);
        return true;
    } else if constexpr (IsMap<T>::value) {
        return ReadMap(j, value, reader);
    } else if constexpr (Record<T>) {
        return ReadRecord(j, value, reader);
    } else {
        static_assert(AlwaysFalse<T>, "this type has no JSON form: declare JsonMembers() or a Converter");
    }
}

}  // namespace Json
}  // namespace Platform
