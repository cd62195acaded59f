/*
 * Checks how storage folders are picked from environment variables, XDG defaults and passed-in
 * fallbacks, and how a locale string becomes a language name.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Application.h"
#include "engine/storage/Paths.h"

using namespace Engine;

TEST(Paths, EnvironmentOverridesAndXdgDefaults) {
    const auto root = std::filesystem::temp_directory_path() / "paths-test";
    ::setenv("ENGINE_PERSISTENT_DATA_DIR", (root / "d").c_str(), 1);
    ::setenv("ENGINE_CACHE_DIR", "", 1);
    ::setenv("XDG_CACHE_HOME", (root / "xdg-cache").c_str(), 1);
    ::unsetenv("ENGINE_STREAMING_ASSETS_DIR");
    const Paths p = Paths::FromEnvironment("game", "/build/streaming", "/src/resources");
    EXPECT_EQ(p.persistentData, root / "d");
    // An empty ENGINE_CACHE_DIR counts as unset, so the XDG folder is used with the app name
    // appended. The override above is taken as it stands, without "game".
    EXPECT_EQ(p.temporaryCache, root / "xdg-cache" / "game");
    EXPECT_EQ(p.streamingAssets, "/build/streaming");
    EXPECT_EQ(p.resources, "/src/resources");
    // The test never creates this folder; FromEnvironment has to.
    EXPECT_TRUE(std::filesystem::is_directory(p.persistentData));
    ::unsetenv("ENGINE_PERSISTENT_DATA_DIR");
    ::unsetenv("XDG_CACHE_HOME");
    std::filesystem::remove_all(root);
}

TEST(Application, LanguageNameFromLocale) {
    EXPECT_EQ(Application::LanguageFromLocale("ru_RU.UTF-8"), "Russian");
    EXPECT_EQ(Application::LanguageFromLocale("en"), "English");
    EXPECT_EQ(Application::LanguageFromLocale("C"), "Unknown");
    EXPECT_EQ(Application::LanguageFromLocale("xx_YY"), "Unknown");
}
