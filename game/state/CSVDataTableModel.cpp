/*
 * Both readers end in ReadFromStream, which hands out a table without rows or columns, so GetRow
 * throws for every index on it.
 */
#include "game/state/CSVDataTableModel.h"

#include <sstream>
#include <stdexcept>

namespace QuenbyKids::Molari::Core::Models {

std::unique_ptr<CSVDataTableModel> CSVDataTableModel::ReadFromStream(std::istream&) {
    return std::unique_ptr<CSVDataTableModel>(new CSVDataTableModel());
}

std::unique_ptr<CSVDataTableModel> CSVDataTableModel::ReadFromTextAsset(const Engine::TextAsset& asset) {
    std::istringstream stream(asset.text);
    return ReadFromStream(stream);
}

const std::vector<std::string>& CSVDataTableModel::GetRow(std::int32_t index) const {
    // Negative indexes are stopped here, before the cast to std::size_t would make them huge. With
    // no rows, index 0 already fails.
    if (index < 0 || index >= RowCount())
        throw std::out_of_range("index: " + std::to_string(index) + " is outside the table's " +
                                std::to_string(RowCount()) + " rows");
    return rows_[static_cast<std::size_t>(index)];
}

}  // namespace QuenbyKids::Molari::Core::Models
