#include "foundation/engine/serialization/CsvSerializer.h"

#include <utility>

#include "foundation/core/util/TextUtil.h"
#include "foundation/core/util/Util.h"
#include "platform/runtime/Exceptions.h"
#include "platform/storage/CsvReader.h"

namespace Kestrel::Serialization::Fon {

namespace {

std::string CrLfToLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') out += text[i];
    return out;
}

// A reader past the header and the rows before data row first; false when the table ends before.
bool SkipTo(Platform::CsvReader& csv, std::int32_t first, const char* name) {
    if (first < 1) throw Platform::ArgumentOutOfRangeException(std::string(name) + " must be at least 1");
    csv.ReadHeader();
    for (std::int32_t row = 0; row < first; ++row)
        if (!csv.Read()) return false;
    return true;
}

}  // namespace

CsvSerializer::CsvSerializer(ReadCallbacks readFieldCallbacks) : readFieldCallbacks(std::move(readFieldCallbacks)) {}

CsvSerializer::CsvSerializer(std::shared_ptr<INameTypeCreator> nameTypeCreator, ReadCallbacks readFieldCallbacks)
    : readFieldCallbacks(std::move(readFieldCallbacks)) {
    NameTypeCreator = std::move(nameTypeCreator);
}

bool CsvSerializer::TrySetFieldFromCustomCallbacks(NamedSerializer& serializer, const Platform::Any& data,
                                                   std::string_view fieldName, std::string_view value) {
    for (const auto& callback : readFieldCallbacks)
        if (callback && callback->TryReadField(serializer, data, fieldName, value).Handled) return true;
    return false;
}

void CsvSerializer::SetParameterWithObjectValue(INamedSerializable& serializable, std::string_view fieldName,
                                                const Platform::Any& value) {
    SetCurrentObjectValue(value);
    serializable.SetParameter(fieldName, *this);
}

bool CsvSerializer::SetCell(const Platform::Any& obj, std::string_view fieldName, const std::string& cell) {
    if (cell.empty()) return false;
    if (TrySetFieldFromCustomCallbacks(*this, obj, fieldName, cell)) return true;
    auto* target = ObjectAs<INamedSerializable>(obj);
    if (target == nullptr) throw Platform::InvalidCastException("The CSV object takes no named values");
    SetCurrentStringValue(cell);
    target->SetParameter(fieldName, *this);
    return false;
}

void CsvSerializer::SetColumns(const Platform::Any& obj, const Platform::CsvReader& csv, std::size_t firstColumn,
                               const Platform::Any& copyEmptyFrom) {
    const std::vector<std::string>& header = csv.Header();
    for (std::size_t column = firstColumn; column < header.size(); ++column) {
        const std::string& cell = csv.Cell(static_cast<int>(column));
        if (!cell.empty()) {
            SetCell(obj, header[column], cell);
        } else if (const Platform::Object* from = ObjectOf(copyEmptyFrom)) {
            Util::CopyFieldOrProperty(ObjectOf(obj), from, header[column]);
        }
    }
}

Platform::Any CsvSerializer::CreateNamed(const Platform::Type& type, const std::string& name) {
    if (!NameTypeCreator) throw Platform::InvalidOperationException("The CSV serializer has no type creator");
    const Platform::Type* found = nullptr;
    return NameTypeCreator->Create(type, name, found);
}

ObjectList CsvSerializer::ReadObjects(const Platform::Type& type, std::string_view text) {
    Platform::CsvReader csv(CrLfToLf(text));
    csv.ReadHeader();
    ObjectList objects;
    while (csv.Read()) {
        Platform::Any obj = CreateNamed(type, csv.Cell(0));
        if (!obj.HasValue()) continue;
        SetColumns(obj, csv, 0);
        objects.push_back(std::move(obj));
    }
    return objects;
}

void CsvSerializer::ReadObject(const Platform::Any& obj, std::string_view text, std::int32_t startRow, std::int32_t endRow) {
    Platform::CsvReader csv(TextUtil::NormalizeLineEndings(text));
    if (!SkipTo(csv, startRow, "startRow")) return;
    std::int32_t row = startRow;
    do {
        const std::string name = csv.Cell(0);
        if (!SetCell(obj, name, csv.Cell(1))) ++row;
    } while (row <= endRow && csv.Read());
}

ObjectList CsvSerializer::ReadRowLeveledObjects(const Platform::Type& type, const Platform::Type& levelType,
                                                std::string_view text, const SetLevels& setLevels,
                                                std::int32_t levelStartColumnIndex) {
    if (levelStartColumnIndex < 0) throw Platform::ArgumentOutOfRangeException("levelStartColumnIndex must not be negative");
    Platform::CsvReader csv(TextUtil::NormalizeLineEndings(text));
    csv.ReadHeader();
    ObjectList objects;
    ObjectList pending;
    Platform::Any data;      // of the last data row; nothing when it made none
    Platform::Any lastLevel;  // the template of empty level cells, across data rows
    const auto flushLevels = [&] {
        if (pending.empty()) return;
        if (setLevels) setLevels(data, pending);
        pending.clear();
    };
    while (csv.Read()) {
        const std::string first = csv.Cell(0);
        if (!first.empty()) {
            flushLevels();
            data = CreateNamed(type, first);
            if (!data.HasValue()) continue;
            SetColumns(data, csv, 0);
            objects.push_back(data);
            continue;
        }
        Platform::Any level = CreateNamed(levelType, first);
        if (!level.HasValue()) continue;
        SetColumns(level, csv, static_cast<std::size_t>(levelStartColumnIndex), lastLevel);
        pending.push_back(level);
        lastLevel = std::move(level);
    }
    flushLevels();
    return objects;
}

ObjectList CsvSerializer::ReadColumnLeveledObjects(const Platform::Type& levelType, std::string_view text,
                                                   const std::function<Platform::Any()>& createData, std::int32_t rowStart,
                                                   std::int32_t rowEnd) {
    Platform::ThrowIfNull(createData, "createData");
    Platform::CsvReader csv(TextUtil::NormalizeLineEndings(text));
    ObjectList objects;
    if (!SkipTo(csv, rowStart, "rowStart")) return objects;
    for (int cell = 1; cell < csv.CellCount(); ++cell) {
        Platform::Any made = createData();
        if (!IsOfType(made, levelType))
            throw Platform::InvalidCastException("createData gave no " + levelType.FullName());
        objects.push_back(std::move(made));
    }
    std::int32_t row = rowStart;
    do {
        const std::string name = csv.Cell(0);
        for (std::size_t j = 0; j < objects.size(); ++j) {
            const std::string& cell = csv.Cell(static_cast<int>(j + 1));
            if (!cell.empty()) SetCell(objects[j], name, cell);
            else if (j > 0) Util::CopyFieldOrProperty(ObjectOf(objects[j]), ObjectOf(objects[j - 1]), name);
        }
        ++row;
    } while (row <= rowEnd && csv.Read());
    return objects;
}

void CsvSerializer::ReadKeyValueLines(std::string_view text,
                                      const std::function<void(const std::string& key, const std::string& value)>& callback) {
    Platform::ThrowIfNull(callback, "callback");
    Platform::CsvReader csv(TextUtil::NormalizeLineEndings(text));
    csv.ReadHeader();
    while (csv.Read()) {
        const std::string& value = csv.Cell(1);
        if (!value.empty()) callback(csv.Cell(0), value);
    }
}

}  // namespace Kestrel::Serialization::Fon
