#pragma once
// A language text load as a loadable of the scene loader, so that in the zero
// scene it runs inside the first transition. Installed as the localization
// manager's zero-scene hook by InitLocalization (the localization library sits
// below the scene loader and cannot queue anything itself).

#include <memory>
#include <string>

#include "framework/scenes/ILoadable.h"

namespace Brenk::Localization {

class LoadableLangText;

class LangTextLoadable : public ILoadable {
public:
    explicit LangTextLoadable(std::shared_ptr<LoadableLangText> text) : text_(std::move(text)) {}

    // In the zero scene: queued for the first transition (true); elsewhere false (started at once).
    static bool QueueOnZeroScene(const std::shared_ptr<LoadableLangText>& text);

    std::string identifier() const override;
    bool isDone() const override;
    float progress() const override;
    std::string GetProgressBytesString() const override { return {}; }
    Engine::Routine GetEnumerator() override;
    void Dispose() override;

private:
    std::shared_ptr<LoadableLangText> text_;
};

}  // namespace Brenk::Localization
