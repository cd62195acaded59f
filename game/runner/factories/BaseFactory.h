/*
 * Loads a typed list of element records and turns them into scene objects on request. Init starts
 * the load, which finishes at once when the bundle already holds the asset and later through a
 * callback otherwise; both ways end in Take, which fills the list and marks the factory loaded.
 * Until then the key list is empty and Create returns null. Both Create overloads lead to Make,
 * which instantiates the template and returns the view found on the copy. Derived factories pick
 * the record kind, view type and asset name, and may override Create by key.
 */
#pragma once
// The shared part of the race's element factories: one list of records read from
// bundle "runner_config" (asset `path`), and objects made from a record's template
// under the parent, found by key (the first ordinal match) or drawn at random.
// A factory whose bundle fails stays not loaded and creates nothing.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "framework/bundles/BundlesManager.h"
#include "framework/bundles/ManagedBundle.h"
#include "framework/services/StaticState.h"
#include "game/runner/factories/IBaseFactory.h"
#include "game/runner/factories/RunnerElementsConfig.h"
#include "game/runner/model/RandomDraws.h"
#include "game/state/AssetLoader.h"
#include "game/state/AssetReference.h"
#include "game/state/IRandomSource.h"

namespace QuenbyKids::Runner::Services {

template <class TConfig, class TView, class TInterface = IBaseFactory>
class BaseFactory : public TInterface {
public:
    static constexpr const char* BUNDLE_NAME = "runner_config";

    explicit BaseFactory(std::string path) : path_(std::move(path)) {}

    void Inject(Engine::Inject::Injector& in) { in.Get(random_); }
    void SetRandom(std::shared_ptr<QuenbyKids::Molari::Core::Services::IRandomSource> random) { random_ = std::move(random); }

    bool IsLoaded() const override { return isLoaded_; }

    // May be called again: the next successful load replaces the records, and until then the old
    // ones stay usable and IsLoaded stays true.
    void Init(Engine::GameObject* parent) override {
        Load();
        parent_ = parent != nullptr ? parent->SelfRef() : Engine::Ref<Engine::GameObject>();
    }

    std::vector<std::string> AllKeys() const override {
        std::vector<std::string> keys;
        keys.reserve(elements_.size());
        for (const auto& element : elements_) keys.push_back(element->Key);
        return keys;
    }

    // A random record, made through Create(key) so it gets the same treatment.
    virtual TView* Create() {
        // A null here means no records yet, an empty list or no random source.
        if (elements_.empty() || !random_) return nullptr;
        // The result is used directly as an index, so the upper bound is exclusive: three records
        // give 0, 1 or 2.
        const int index = Models::RandomDraws::Int(*random_, 0, static_cast<int>(elements_.size()));
        // The call is virtual, so an override that sets a key on the view also covers random
        // draws. With keys a, b, a, drawing index 2 creates record 0, because the lookup stops at
        // the first match.
        return Create(elements_[static_cast<std::size_t>(index)]->Key);
    }

    virtual TView* Create(const std::string& key) {
        for (const auto& element : elements_)
            if (element->Key == key) return Make(*element);
        return nullptr;
    }

    const std::string& Path() const { return path_; }
    const std::vector<std::shared_ptr<const TConfig>>& Elements() const { return elements_; }

protected:
    // Returns null when content, the template, the copy or the view is missing; callers must
    // check.
    TView* Make(const TConfig& config) {
        Engine::Content* content = Brenk::StaticState::GetContent();
        if (content == nullptr || !config.Template) {
            Engine::Log::Error("Runner factory " + path_ + ": no template to make \"" + config.Key + "\"");
            return nullptr;
        }
        Engine::GameObject* copy = content->Instantiate(*config.Template.asset, parent_.Get());
        if (copy == nullptr) return nullptr;
        // Drops any offset authored in the template, so the object starts at its parent's origin.
        copy->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        // TView may be an interface, such as IRoadView, so the lookup goes by what the component
        // implements.
        TView* view = copy->template GetComponent<TView>();
        if (view == nullptr) {
            // An object the race cannot drive would only litter the road.
            Engine::Log::Error("Runner factory " + path_ + ": \"" + config.Key + "\" has no view of its kind");
            copy->GetWorld().Destroy(*copy);
        }
        return view;
    }

private:
    // Tries the bundle first, so that a ready asset makes the factory loaded before Init returns.
    void Load() {
        const Quenby::Core::Models::AssetReference asset(BUNDLE_NAME, path_);
        auto* bundle = Brenk::AssetBundles::BundlesManager::GetBundle(asset.AssetBundle);
        std::shared_ptr<const Config::RunnerElementsConfig> found;
        if (bundle != nullptr && bundle->TryLoadAsset(asset.AssetName, found)) {
            Take(*found);
            return;
        }
        Engine::Log::Info("Asset added to load: " + asset.AssetBundle + " | " + asset.AssetName);
        // The callback holds a raw this, so it also carries a weak pointer to life_, which dies
        // with the factory, and tests it before touching any member.
        std::weak_ptr<int> alive = life_;
        Quenby::Core::Services::AssetLoader::LoadAsset<Config::RunnerElementsConfig>(
            asset, [this, alive](std::shared_ptr<const Config::RunnerElementsConfig> loaded) {
                if (!alive.expired() && loaded) Take(*loaded);
            });
    }

    void Take(const Config::RunnerElementsConfig& config) {
        // Clearing first makes a repeated load replace the list instead of doubling it.
        elements_.clear();
        for (const auto& element : config.Elements) {
            // The cast gives null for a record of another kind and for an empty reference alike;
            // both are logged and skipped. Four entries with one of the wrong kind leave three
            // records.
            auto typed = std::dynamic_pointer_cast<const TConfig>(element.asset);
            if (typed)
                elements_.push_back(std::move(typed));
            else
                Engine::Log::Error("Runner factory " + path_ + ": skipped " + element.address.ToString() +
                                   ", not a record of this list's kind");
        }
        // Set even when every entry was skipped, so loaded does not mean that there is something
        // to create.
        isLoaded_ = true;
    }

    std::string path_;
    Engine::Ref<Engine::GameObject> parent_;
    bool isLoaded_ = false;
    // Holds no null entries, as Take adds only successful casts; Create and AllKeys dereference
    // without checking.
    std::vector<std::shared_ptr<const TConfig>> elements_;
    std::shared_ptr<QuenbyKids::Molari::Core::Services::IRandomSource> random_;
    // A load that finishes after the factory has gone finds it expired.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace QuenbyKids::Runner::Services
