#pragma once
// A tool that treats nothing itself: dragged onto the throat it opens the
// inner window. It has no handler and cures no stage.

#include <vector>

#include "game/state/IWindowToolConfigModel.h"
#include "game/state/InnerWindowToolConfigModel.h"
#include "game/state/ToolConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

class WindowToolConfigModel : public ToolConfigModel, public IWindowToolConfigModel {
public:
    bool IsWindowTool() const override { return true; }
    std::span<const DiseaseConfigPtr> DiseasesToCure() const override { return {}; }
    void InitHandler(IInteractionHandlerSource&) const override {}
    std::span<const std::shared_ptr<const IInnerWindowToolConfigModel>> InnerTools() const override { return innerTools_; }

    void Describe(Engine::FieldVisitor& v) {
        DescribeTool(v);
        v.Field("_innerTools", _innerTools);
    }
    void OnAfterRead() {
        ToolConfigModel::OnAfterRead();
        innerTools_.clear();
        for (const auto& tool : _innerTools)
            if (tool) innerTools_.push_back(tool.asset);
    }

private:
    std::vector<Engine::AssetRef<InnerWindowToolConfigModel>> _innerTools;
    std::vector<std::shared_ptr<const IInnerWindowToolConfigModel>> innerTools_;
};

}  // namespace QuenbyKids::Molari::Core::Config
