#pragma once
// One bundle of the shell's bundle loader: its assets once it and its
// dependencies are loaded. Loads are queued and complete in the owner's update.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Quenby::Core::Models {

class IAssetBundleModel {
public:
    using AnyLoaded = std::function<void(std::shared_ptr<const void>)>;
    using AllLoaded = std::function<void(std::vector<std::shared_ptr<const void>>)>;
    virtual ~IAssetBundleModel() = default;

    // The named asset as T, or nullptr when the bundle has none of that type.
    // Throws Quenby::LoadingException while the bundle or a dependency is not loaded.
    template <class T>
    void LoadAsset(const std::string& name, std::function<void(std::shared_ptr<const T>)> onLoaded) {
        LoadAsset(name, typeid(T), [onLoaded = std::move(onLoaded)](std::shared_ptr<const void> asset) {
            onLoaded(std::static_pointer_cast<const T>(std::move(asset)));
        });
    }
    // Every asset of type T, in file order.
    template <class T>
    void LoadAllAssets(std::function<void(std::vector<std::shared_ptr<const T>>)> onLoaded) {
        LoadAllAssets(typeid(T), [onLoaded = std::move(onLoaded)](std::vector<std::shared_ptr<const void>> assets) {
            std::vector<std::shared_ptr<const T>> typed;
            typed.reserve(assets.size());
            for (auto& a : assets) typed.push_back(std::static_pointer_cast<const T>(std::move(a)));
            onLoaded(std::move(typed));
        });
    }
    // The name of the bundle's scene at that index (empty when there is none).
    virtual std::string GetScenePath(int index) = 0;

    virtual void LoadAsset(const std::string& name, std::type_index type, AnyLoaded onLoaded) = 0;
    virtual void LoadAllAssets(std::type_index type, AllLoaded onLoaded) = 0;
};

}  // namespace Quenby::Core::Models
