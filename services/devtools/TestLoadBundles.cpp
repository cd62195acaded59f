/*
 * Loads the listed bundles strictly one after another in a routine begun by Start, reporting each
 * through the error log. A bundle that loads is unloaded again before the next name is tried.
 */
#include "services/devtools/TestLoadBundles.h"

#include <fmt/format.h>

#include <memory>
#include <optional>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/core/SceneManager.h"
#include "framework/bundles/BundlesManager.h"
#include "framework/bundles/LoadAssetBundle.h"
#include "framework/bundles/ManagedBundle.h"


void TestLoadBundles::Describe(Engine::FieldVisitor& v) { v.Field("m_BundlesForTest", m_BundlesForTest); }

void TestLoadBundles::Start() {
    GetWorld().Scenes().DontDestroyOnLoad(GetGameObject());
    StartRoutine(LoadAll());
}

Engine::Routine TestLoadBundles::LoadAll() {
    // A copy, so a change to the public list while the routine is suspended cannot upset the loop.
    const std::vector<std::string> names = m_BundlesForTest;
    for (const std::string& name : names) {
        Engine::Log::Error("Test bundle - " + name);
        Brenk::AssetBundles::ManagedBundle* managed = Brenk::AssetBundles::BundlesManager::GetBundle(name);
        if (managed == nullptr) {
            // No bundle of that name: nothing will ever load.
            Engine::Log::Error("error");
            continue;
        }
        // Handlers run before the storage takes the bundle over: it is unloaded once the handler was heard.
        auto heard = std::make_shared<std::optional<Brenk::AssetBundles::ManagedBundle::Bundle>>();
        // Registered before LoadAsync so a load that ends at once is still heard. The optional
        // stays empty until then and afterwards holds the result, which may be null, so both
        // levels are tested below; shared ownership keeps it valid for the handler if the routine
        // has gone.
        managed->OnNextLoad([heard](const Brenk::AssetBundles::ManagedBundle::Bundle& b) { *heard = b; });
        managed->LoadAsync();
        while (!heard->has_value()) {
            Engine::Log::Error(fmt::format("{} - {}", managed->GetLoader().GetProgressBytesString(), managed->progress()));
            co_await Engine::NextFrame{};
        }
        if (!**heard) {
            Engine::Log::Error("error");
            continue;
        }
        Engine::Log::Error("succes");
        managed->Unload(true);
    }
}
