// Asset addresses in their text form, and the resource request's bookkeeping
// and errors.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>

#include "engine/content/AudioClip.h"
#include "engine/content/TextAsset.h"
#include "game/state/AssetReference.h"
#include "game/state/QuenbyException.h"
#include "game/state/ResourceRequestModel.h"

namespace {

using Quenby::Core::Models::AssetReference;
using Quenby::Core::Models::ResourceRequestModel;

TEST(AssetReferenceTest, TextFormParsesBackAndBadTextsLeaveBothNamesEmpty) {
    // The constructor takes the bundle first, while the text form puts the asset name first:
    // bundle "config" and name "MolariConfig" give "MolariConfig@config".
    const AssetReference config("config", "MolariConfig");
    EXPECT_EQ(config.ToString(), "MolariConfig@config");
    // Starts with other names, so equality below shows that parsing replaced both.
    AssetReference parsed("x", "y");
    ASSERT_TRUE(AssetReference::TryParse(config.ToString(), parsed));
    EXPECT_EQ(parsed, config);

    // A valid text has exactly one "@" with something on either side. A failed parse clears both
    // names, so the old "x" and "y" must not survive it.
    for (const char* bad : {"a@b@c", "@config", "MolariConfig@", "MolariConfig", "", "@"}) {
        AssetReference result("x", "y");
        EXPECT_FALSE(AssetReference::TryParse(bad, result)) << bad;
        EXPECT_TRUE(result.AssetBundle.empty()) << bad;
        EXPECT_TRUE(result.AssetName.empty()) << bad;
    }
}

TEST(ResourceRequestModelTest, TracksWhatArrivedAndNamesEveryMisuse) {
    ResourceRequestModel request;
    request.RequestResource<Engine::AudioClip>("click", AssetReference("nonlanguage.locale", "607"));
    request.RequestResource<Engine::TextAsset>("note", AssetReference("config", "readme"));
    // A name can be requested once. Another type and another address do not make it a new request,
    // and the refused call leaves the list at two entries.
    EXPECT_THROW(request.RequestResource<Engine::TextAsset>("click", AssetReference("other", "1")), Quenby::Exception);
    ASSERT_EQ(request.RequestedResources().size(), 2u);
    EXPECT_EQ(request.RequestedResources()[0].name, "click");
    EXPECT_EQ(request.RequestedResources()[0].type, std::type_index(typeid(Engine::AudioClip)));

    auto clip = std::make_shared<const Engine::AudioClip>();
    request.OnResourceLoaded("click", clip, typeid(Engine::AudioClip));
    // One of two requests has arrived: the whole is not complete, yet the clip can already be
    // fetched.
    EXPECT_FALSE(request.IsAllResourcesLoaded());
    EXPECT_EQ(request.GetResource<Engine::AudioClip>("click").get(), clip.get());
    try {
        (void)request.GetResource<Engine::TextAsset>("click");
        // Reached only if the call above returned without throwing. The try block is used because
        // the message is compared as well as the exception type.
        ADD_FAILURE() << "a wrong type must throw";
    } catch (const Quenby::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Resource click excepted to be Engine::TextAsset but it's Engine::AudioClip");
    }
    try {
        (void)request.GetResource<Engine::TextAsset>("note");
        ADD_FAILURE() << "a missing resource must throw";
    } catch (const Quenby::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Resource note wasn't loaded");
    }
    // The second arrival completes the set. The failed fetches above have not disturbed the
    // bookkeeping.
    request.OnResourceLoaded("note", std::make_shared<const Engine::TextAsset>(), typeid(Engine::TextAsset));
    EXPECT_TRUE(request.IsAllResourcesLoaded());
}

}  // namespace
