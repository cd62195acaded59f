#pragma once
// A data table read from a text. The text is not parsed: the game carries the
// table but never fills one, so every read gives an empty table.

#include <istream>
#include <memory>

#include "engine/content/TextAsset.h"
#include "game/state/IDataTableModel.h"

namespace QuenbyKids::Molari::Core::Models {

class CSVDataTableModel final : public IDataTableModel {
public:
    static std::unique_ptr<CSVDataTableModel> ReadFromStream(std::istream& stream);
    static std::unique_ptr<CSVDataTableModel> ReadFromTextAsset(const Engine::TextAsset& asset);

    std::int32_t RowCount() const override { return static_cast<std::int32_t>(rows_.size()); }
    std::int32_t ColumnCount() const override { return static_cast<std::int32_t>(columns_.size()); }
    const std::vector<std::string>& Columns() const override { return columns_; }
    const std::vector<std::string>& GetRow(std::int32_t index) const override;

private:
    CSVDataTableModel() = default;

    std::vector<std::string> columns_;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace QuenbyKids::Molari::Core::Models
