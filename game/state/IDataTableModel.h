#pragma once
// A table of text cells with named columns.

#include <cstdint>
#include <string>
#include <vector>

namespace QuenbyKids::Molari::Core::Models {

class IDataTableModel {
public:
    virtual ~IDataTableModel() = default;
    virtual std::int32_t RowCount() const = 0;
    virtual std::int32_t ColumnCount() const = 0;
    virtual const std::vector<std::string>& Columns() const = 0;
    // Throws std::out_of_range naming "index" outside [0, RowCount).
    virtual const std::vector<std::string>& GetRow(std::int32_t index) const = 0;
};

}  // namespace QuenbyKids::Molari::Core::Models
