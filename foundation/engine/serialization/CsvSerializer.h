#pragma once
// Reads data objects from comma-separated tables (Platform::CsvReader: comma, double quotes,
// the first row a header of column names matched with letter case). Data rows are numbered
// from 1 after the header. Four layouts:
//   ReadObjects              one object per row, its type named by the first cell;
//   ReadObject               key/value rows (name, value) into one object;
//   ReadRowLeveledObjects    rows with follow-up level rows (an empty first cell);
//   ReadColumnLeveledObjects one object per column after the first.
//
// A cell reaches an object so: an empty cell is skipped; the read callbacks are asked in order
// and the first that handles it takes it; otherwise the object's SetParameter by the column's
// name, whose error is passed over. A raised error (a row with fewer cells than read, a value
// that fails to convert, a start row below 1, a malformed table) ends the read and reaches the
// caller; the objects filled so far keep their values.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/engine/serialization/NameTypeCreator.h"
#include "foundation/engine/serialization/NamedSerializableBase.h"
#include "foundation/engine/serialization/NamedSerializerReadCallback.h"
#include "foundation/engine/serialization/NamedStringValueSerializer.h"
#include "foundation/engine/serialization/ObjectValue.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Type.h"

namespace Platform {
class CsvReader;
}

namespace Kestrel::Serialization::Fon {

class CsvSerializer : public NamedStringValueSerializer {
    PLATFORM_CLASS(CsvSerializer, "Kestrel.Serialization.Fon")

public:
    using ReadCallbacks = std::vector<std::shared_ptr<INamedSerializerReadCallback>>;
    // Gets the data object of the rows before (nothing when they made none) and its levels.
    using SetLevels = std::function<void(const Platform::Any& data, const ObjectList& levels)>;

    explicit CsvSerializer(ReadCallbacks readFieldCallbacks = {});
    CsvSerializer(std::shared_ptr<INameTypeCreator> nameTypeCreator, ReadCallbacks readFieldCallbacks);

    // Asked for every non-empty cell before the member setter; empty entries are skipped.
    ReadCallbacks readFieldCallbacks;

    // An object for every row whose first cell names a type (rows naming none are left out),
    // every column given to it, the first too. Only CR LF line endings are changed (to LF).
    ObjectList ReadObjects(const Platform::Type& type, std::string_view text);
    template <class T>
    ObjectList ReadObjects(std::string_view text) {
        return ReadObjects(Platform::TypeOf<T>(), text);
    }

    // From data row startRow (at least 1, else ArgumentOutOfRangeException) while the row
    // counter is at most endRow: the value of cell 1 into obj's member named by cell 0. A row a
    // callback takes does not count.
    void ReadObject(const Platform::Any& obj, std::string_view text, std::int32_t startRow = 1,
                    std::int32_t endRow = std::numeric_limits<std::int32_t>::max());

    // A row with a first cell makes a data object of type (read as in ReadObjects); a row with an
    // empty first cell makes a level object of levelType from the columns from
    // levelStartColumnIndex on, an empty cell copying that column's member from the level read
    // before (public field, else public property), across data rows too. Each data object's
    // levels go to setLevels when the next data row starts and at the end. The data objects.
    ObjectList ReadRowLeveledObjects(const Platform::Type& type, const Platform::Type& levelType, std::string_view text,
                                     const SetLevels& setLevels, std::int32_t levelStartColumnIndex);
    template <class T, class TL>
    ObjectList ReadRowLeveledObjects(std::string_view text, const SetLevels& setLevels, std::int32_t levelStartColumnIndex) {
        return ReadRowLeveledObjects(Platform::TypeOf<T>(), Platform::TypeOf<TL>(), text, setLevels, levelStartColumnIndex);
    }

    // One object of levelType from createData for every cell after the first of data row rowStart
    // (at least 1); from there while the row counter is at most rowEnd, cell j + 1 goes to object
    // j under the name in cell 0, an empty one copying that member from object j - 1.
    ObjectList ReadColumnLeveledObjects(const Platform::Type& levelType, std::string_view text,
                                        const std::function<Platform::Any()>& createData, std::int32_t rowStart,
                                        std::int32_t rowEnd);
    template <class TL>
    ObjectList ReadColumnLeveledObjects(std::string_view text, const std::function<Platform::Any()>& createData,
                                        std::int32_t rowStart, std::int32_t rowEnd) {
        return ReadColumnLeveledObjects(Platform::TypeOf<TL>(), text, createData, rowStart, rowEnd);
    }

    // callback(cell 0, cell 1) for every data row whose cell 1 is not empty.
    static void ReadKeyValueLines(std::string_view text,
                                  const std::function<void(const std::string& key, const std::string& value)>& callback);

    // True when one of the read callbacks took the value.
    bool TrySetFieldFromCustomCallbacks(NamedSerializer& serializer, const Platform::Any& data, std::string_view fieldName,
                                        std::string_view value);
    void SetParameterWithObjectValue(INamedSerializable& serializable, std::string_view fieldName, const Platform::Any& value);

private:
    // Gives a non-empty cell to obj as described at the top; true when a callback took it.
    bool SetCell(const Platform::Any& obj, std::string_view fieldName, const std::string& cell);
    // Every column of the current row from firstColumn on.
    void SetColumns(const Platform::Any& obj, const Platform::CsvReader& csv, std::size_t firstColumn,
                    const Platform::Any& copyEmptyFrom = {});
    Platform::Any CreateNamed(const Platform::Type& type, const std::string& name);
};

}  // namespace Kestrel::Serialization::Fon
