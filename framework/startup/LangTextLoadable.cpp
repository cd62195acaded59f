/*
 * Hands a language text load to the scene loader while the zero scene is current, and declines it
 * otherwise or when it is null. The wrapper has no state beyond the shared text, so progress,
 * routine and disposal all forward to it.
 */
#include "framework/startup/LangTextLoadable.h"

#include "framework/localization/LoadableLangText.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace Brenk::Localization {

bool LangTextLoadable::QueueOnZeroScene(const std::shared_ptr<LoadableLangText>& text) {
    using Loader = SceneManagement::SceneLoaderBase;
    if (!text || Loader::GetCurrentSceneName() != Loader::zero_scene) return false;
    Loader::AddLoadable(std::make_shared<LangTextLoadable>(text));
    return true;
}

std::string LangTextLoadable::identifier() const { return text_->identifier(); }

bool LangTextLoadable::isDone() const { return text_->isDone(); }

float LangTextLoadable::progress() const { return text_->progress(); }

Engine::Routine LangTextLoadable::GetEnumerator() { return text_->GetInstruction(); }

void LangTextLoadable::Dispose() { text_->Dispose(); }

}  // namespace Brenk::Localization
