/*
 * Holds each list twice: as asset references, which Describe passes to the field visitor, and as
 * shared pointers to interfaces, which the accessors return. OnAfterRead fills the second form
 * from the first, so both accessors give empty spans until it has run.
 */
#pragma once
// The tools-and-diseases record; tool and disease records are assets of their own
// that it references by name.

#include <vector>

#include "engine/content/FieldVisitor.h"
#include "game/state/IToolsConfigModel.h"
#include "game/state/InnerWindowToolConfigModel.h"
#include "game/state/ToolConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

class ToolsConfigModel : public IToolsConfigModel {
public:
    static constexpr const char* BUNDLE_NAME = "tools_and_diseases";
    static constexpr const char* ASSET_NAME = "tools_test";

    // The span views the member vector, so running OnAfterRead again can leave an earlier span
    // dangling.
    std::span<const std::shared_ptr<const IToolConfigModel>> Tools() const override { return tools_; }
    std::span<const std::shared_ptr<const IInnerWindowToolConfigModel>> InnerTools() const override { return innerTools_; }

    void Describe(Engine::FieldVisitor& v) { v.Field("_tools", _tools).Field("_innerTools", _innerTools); }
    void OnAfterRead();

private:
    std::vector<Engine::AssetRef<ToolConfigModel>> _tools;
    std::vector<Engine::AssetRef<InnerWindowToolConfigModel>> _innerTools;
    std::vector<std::shared_ptr<const IToolConfigModel>> tools_;
    std::vector<std::shared_ptr<const IInnerWindowToolConfigModel>> innerTools_;
};

}  // namespace QuenbyKids::Molari::Core::Config
