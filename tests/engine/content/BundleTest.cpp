/*
 * Packs the fixture bundles and checks what comes back: the manifest's names, dependencies and
 * hashes, the assets a loaded bundle hands out, and the errors for damaged input. The BundleTest
 * constructor packs anew for each test, leaving files in out and the manifest in memory. From
 * there, bytes go through LoadFromFile or LoadFromMemory to a bundle, and LoadAsset turns its
 * entries into objects. The corruption tests work on the raw layout: 8 bytes of magic, 4 of
 * format, 16 of hash, then the body. The cache, hash and folder-name tests at the end need no
 * packed bundles.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/content/BundleCache.h"
#include "engine/content/BundleFile.h"
#include "engine/content/BundleFolder.h"
#include "engine/content/BundleManifest.h"
#include "engine/content/BundlePacker.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"

namespace ContentTests {
namespace {

namespace fs = std::filesystem;

class BundleTest : public ContentFixture {
protected:
    BundleTest() : out(content->LocalBundleFolder()) {
        std::string error;
        manifest = Engine::BundlePacker::PackAll(Fixtures() / "bundles", out, "LinuxDesktopBundles", error);
        // GoogleTest's ASSERT macros return from the function, which a constructor can't do, so a
        // failed pack is recorded here and the test body still runs.
        EXPECT_TRUE(manifest.has_value()) << error;
    }

    // An unreadable file gives an empty string, so callers that cut or index the bytes rely on the
    // file being there.
    std::string Bytes(const std::string& name) { return Engine::AtomicFile::Read(out / name).value_or(""); }

    fs::path out;
    std::optional<Engine::BundleManifest> manifest;
};

TEST_F(BundleTest, PacksEachFolderAndAManifestWithHashesAndDependencies) {
    EXPECT_EQ(out.filename(), "LinuxDesktopBundles");
    // The manifest lists the content bundles in name order and leaves out the bundle that carries
    // the manifest itself.
    ASSERT_EQ(manifest->AllBundleNames(), (std::vector<std::string>{"config", "patients"}));
    EXPECT_EQ(manifest->Find("patients")->dependencies, (std::vector<std::string>{"config"}));
    EXPECT_EQ(manifest->AllDependencies("patients"), (std::vector<std::string>{"config"}));

    // The manifest bundle holds the manifest asset, and its hashes are those of the files.
    auto manifestBundle = content->Bundles().LoadFromFile(out / "LinuxDesktopBundles");
    ASSERT_NE(manifestBundle, nullptr);
    const auto loaded = manifestBundle->LoadAsset<Engine::BundleManifest>("AssetBundleManifest");
    ASSERT_NE(loaded, nullptr);
    for (const char* name : {"config", "patients"}) {
        const std::string bytes = Bytes(name);
        // The hash covers the body alone. It starts at byte 28, after magic (8), format (4) and
        // the stored hash (16), since a hash can't cover its own bytes.
        EXPECT_EQ(loaded->HashOf(name), Engine::Hash128::Of(std::string_view(bytes).substr(28))) << name;
        EXPECT_FALSE(loaded->HashOf(name).IsZero());
    }
    EXPECT_TRUE(loaded->HashOf("unknown").IsZero());

    // Packing again gives the same bytes (sorted input, no time stamps), and a bundle whose
    // folder is gone does not linger.
    const std::string first = Bytes("patients");
    // The temporary stream closes at the end of this statement, so the stray file is on disk
    // before PackAll runs.
    std::ofstream(out / "gone") << "old bundle";
    std::string error;
    ASSERT_TRUE(Engine::BundlePacker::PackAll(Fixtures() / "bundles", out, "LinuxDesktopBundles", error)) << error;
    EXPECT_EQ(Bytes("patients"), first);
    EXPECT_FALSE(fs::exists(out / "gone"));
}

TEST_F(BundleTest, LoadsAssetsByNameAndTypeAndHandsOutTheSameObject) {
    auto config = content->Bundles().LoadFromFile(out / "config");
    // Loaded from memory while config comes from disk, so both ways in are covered. Both bundles
    // stay loaded because the template below refers to a record in config.
    auto patients = content->Bundles().LoadFromMemory(Bytes("patients"), "patients");
    ASSERT_TRUE(config && patients);
    EXPECT_EQ(patients->Name(), "patients");
    EXPECT_EQ(patients->ContentHash(), manifest->HashOf("patients"));
    EXPECT_EQ(patients->Dependencies(), (std::vector<std::string>{"config"}));
    EXPECT_EQ(patients->AssetNames(),
              (std::vector<std::string>{"bear", "bye", "hello", "looks/spot", "patients_pack"}));

    const auto bear = patients->LoadAsset<Engine::Sprite>("bear");
    ASSERT_NE(bear, nullptr);
    EXPECT_EQ(bear->shape, Engine::ShapeKind::Circle);
    EXPECT_EQ(patients->LoadAsset<Engine::Sprite>("bear"), bear);
    EXPECT_EQ(patients->LoadAsset<Engine::AudioClip>("bear"), nullptr);  // no clip of that name
    EXPECT_EQ(patients->LoadAsset<Engine::Sprite>("nothing"), nullptr);

    // Of the five assets only the two clips match the type, and they come in name order: "bye",
    // then "hello".
    const auto clips = patients->LoadAllAssets<Engine::AudioClip>();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->name, "bye");
    EXPECT_EQ(clips[1].get(), patients->LoadAsset<Engine::AudioClip>("hello").get());

    // A record asked by (asset, bundle) twice is one object: callers compare records by identity.
    const auto settings = config->LoadAsset<TestConfig>("settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->speed, 9.0f);
    std::string error;
    // Resolve takes an address and a type instead of a bundle handle, yet must reach the object
    // that LoadAsset already made.
    EXPECT_EQ(content->Resolve({.asset = "settings", .bundle = "config"}, typeid(TestConfig), error), settings);

    // A template of the bundle: a bundle-less asset is its own bundle's, "@config" the other one's.
    const auto pack = patients->LoadAsset<Engine::ObjectTemplate>("patients_pack");
    ASSERT_NE(pack, nullptr);
    Engine::GameObject* copy = content->Instantiate(*pack);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "patients_pack(Clone)");
    const Probe* probe = copy->GetComponent<Probe>();
    EXPECT_EQ(probe->look.address.bundle, "patients");
    EXPECT_EQ(probe->look->kind, Engine::SpriteKind::Image);
    // The path keeps the bundle after an '@', so the image can still be found once the sprite is
    // used away from its bundle.
    EXPECT_EQ(probe->look->imagePath, "looks/spot@patients");
    EXPECT_EQ(probe->config.Get(), settings.get());
    // No line of any level may be logged, so a reference that resolves with a mere warning fails
    // here too.
    EXPECT_TRUE(harness.Logs().Lines().empty());
}

TEST_F(BundleTest, UnloadStopsAnsweringButKeepsWhatHoldersHave) {
    auto patients = content->Bundles().LoadFromFile(out / "patients");
    ASSERT_NE(patients, nullptr);
    // One bundle of a name at a time.
    EXPECT_EQ(content->Bundles().LoadFromFile(out / "patients"), nullptr);
    EXPECT_TRUE(harness.Logs().Contains("already loaded", Engine::LogLevel::Error));

    const auto bear = patients->LoadAsset<Engine::Sprite>("bear");
    content->Bundles().Unload(*patients, true);
    // The handle outlives the unload and can still be asked: it reports that it isn't loaded and
    // gives null for assets it used to answer for.
    EXPECT_FALSE(patients->IsLoaded());
    EXPECT_EQ(patients->LoadAsset<Engine::Sprite>("bear"), nullptr);
    EXPECT_EQ(content->Bundles().Find("patients"), nullptr);
    EXPECT_EQ(bear->shape, Engine::ShapeKind::Circle);  // still valid for its holder

    // Unloading frees the name, so the same file loads again where the second load above was
    // refused.
    auto again = content->Bundles().LoadFromFile(out / "patients");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->LoadAsset<Engine::Sprite>("bear"), nullptr);
}

TEST_F(BundleTest, TruncatedOrCorruptBundlesFailCleanly) {
    const std::string good = Bytes("patients");
    // Guards the offsets below: the cut at 40 needs that many bytes, and with more than 100 the
    // midpoint is at least 50, past the 28-byte header and so inside the hashed body.
    ASSERT_GT(good.size(), 100u);
    std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"magic only", good.substr(0, 8)},
        {"header only", good.substr(0, 28)},
        {"cut in the index", good.substr(0, 40)},
        {"cut in the data", good.substr(0, good.size() - 3)},
        {"one byte more", good + "x"},
        {"not a bundle", std::string(200, 'z')},
    };
    std::string flipped = good;
    // XOR with a nonzero value is certain to change the byte, whatever it was, so the body no
    // longer matches its stored hash.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
    cases.emplace_back("a flipped byte", flipped);
    std::string format = good;
    // Byte 8 is the low byte of the format field, right after the magic. The hash starts counting
    // at byte 28, so it still matches and only the format can be the reason for refusal.
    format[8] = 9;
    cases.emplace_back("unknown format", format);

    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        harness.Logs().Clear();
        EXPECT_EQ(content->Bundles().LoadFromMemory(bytes, what), nullptr);
        EXPECT_TRUE(harness.Logs().Contains("AssetBundle: '" + what + "'", Engine::LogLevel::Error));
    }
    // A refused load must leave no entry behind, or its name would stay taken.
    EXPECT_TRUE(content->Bundles().Loaded().empty());
    EXPECT_EQ(content->Bundles().LoadFromFile(out / "missing"), nullptr);
}

// Bodies whose hash is right but whose structure lies: lengths past the end, huge counts.
TEST_F(BundleTest, ConsistentHashButBadStructureIsRefused) {
    // Puts a header with the right magic, format and hash before any body, so that reading gets
    // past those checks to the structure. The local out hides the fixture's folder of that name.
    auto withBody = [](const std::string& body) {
        std::string out("MOLBNDL1", 8);
        // The explicit length keeps the zero bytes; without it the string would end after the
        // first byte.
        out += std::string("\x01\x00\x00\x00", 4);
        const auto h = Engine::Hash128::Of(body);
        // Each word is written low byte first: 0x01020304 becomes 04 03 02 01.
        for (const auto w : h.words)
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((w >> (8 * i)) & 0xff));
        return out + body;
    };
    // 0x7fffffff with the low byte first, or 2147483647: the largest positive value of a signed
    // 32-bit integer. In the first case it claims that many bytes of name while only "ab" follows.
    const std::string le4max("\xff\xff\xff\x7f", 4);
    const std::pair<const char*, std::string> cases[] = {
        {"name longer than the file", le4max + "ab"},
        {"no dependency count", std::string("\x01\x00\x00\x00", 4) + "n"},
        {"huge dependency count", std::string("\x00\x00\x00\x00", 4) + le4max},
        {"huge entry count", std::string(8, '\0') + le4max},
        {"entry size past the end", std::string(12, '\0') + std::string("\x01\x00\x00\x00", 4) +
                                        std::string("\x01\x00\x00\x00", 4) + "a" + "\x05" +
                                        std::string(4, '\0') + std::string("\xff\xff\xff\xff\xff\xff\xff\xff", 8)},
        {"bad kind", std::string(12, '\0') + std::string("\x01\x00\x00\x00", 4) + std::string("\x01\x00\x00\x00", 4) +
                         "a" + "\x63" + std::string(4, '\0') + std::string(8, '\0')},
    };
    for (const auto& [what, body] : cases) {
        SCOPED_TRACE(what);
        std::string error;
        // Read is called directly, so the reason arrives in error and not in the log.
        EXPECT_FALSE(Engine::BundleFile::Read(withBody(body), error).has_value());
        EXPECT_NE(error.find("malformed"), std::string::npos) << error;
    }
}

TEST_F(BundleTest, PackerNamesTheFileItCannotPack) {
    const fs::path root = harness.GetPaths().temporaryCache / "pack";
    const std::pair<std::string, std::string> cases[] = {
        {"odd/notes.doc", "unknown kind of file"},
        {"odd/broken.template.json", "odd/broken.template.json: not valid JSON"},
        {"odd/broken.sprite.json", "odd/broken.sprite.json: Sprite.kind"},
        {"odd/broken.record.json", "odd/broken.record.json: expected"},
        {"odd/bundle.json", "depends on 'ghost'"},
    };
    // Paired with cases by index: contents[i] is the text of the file cases[i] names, so both
    // lists must keep the same order and length.
    const std::string contents[] = {"x", "{", R"({"kind": 3})", R"({"fields": {}})", R"({"dependencies": ["ghost"]})"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].first);
        // Clears the previous case's bad file, which could otherwise be the one the packer
        // complains about.
        fs::remove_all(root);
        fs::create_directories(root / "odd");
        std::ofstream(root / cases[i].first) << contents[i];
        std::string error;
        EXPECT_FALSE(Engine::BundlePacker::PackAll(root, root / "out", "M", error).has_value());
        EXPECT_NE(error.find(cases[i].second), std::string::npos) << error;
    }
}

TEST(BundleCacheTest, KeysByFileNameAndHashAndRefusesPaths) {
    // The process id keeps test processes running at the same time out of each other's folder; the
    // removal below clears what an earlier run with the same id left.
    const fs::path folder = fs::temp_directory_path() / ("bundle-cache-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    Engine::LogCapture logs;
    Engine::BundleCache cache(folder);
    const auto v1 = Engine::Hash128::FromVersion(1);
    const auto v2 = Engine::Hash128::FromVersion(2);
    EXPECT_FALSE(cache.IsCached("english.locale", v1));
    ASSERT_TRUE(cache.Store("english.locale", v1, "one"));
    ASSERT_TRUE(cache.Store("english.locale", v2, "two"));
    // Shares v1 with the English entry, so the checks below show that clearing goes by name and
    // not by hash alone.
    ASSERT_TRUE(cache.Store("russian.locale", v1, "uno"));
    EXPECT_EQ(cache.Read("english.locale", v2), "two");
    // On disk an entry is folder/name/hash, with the hash as 32 hex digits; version 2 ends up in
    // the last digit.
    EXPECT_TRUE(fs::exists(folder / "english.locale" / "00000000000000000000000000000002"));

    cache.ClearOtherVersions("english.locale", v2);
    EXPECT_FALSE(cache.IsCached("english.locale", v1));
    EXPECT_TRUE(cache.IsCached("english.locale", v2));
    EXPECT_TRUE(cache.IsCached("russian.locale", v1));
    cache.ClearAllVersions("english.locale");
    EXPECT_FALSE(cache.IsCached("english.locale", v2));

    // Joined to the folder unchecked, these names would leave it or blur its levels: "../escape"
    // is a sibling folder, ".." the parent, and "" adds no level of its own.
    for (const char* bad : {"../escape", "a/b", "..", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(cache.Store(bad, v1, "x"));
        EXPECT_FALSE(cache.IsCached(bad, v1));
    }
    EXPECT_FALSE(fs::exists(folder.parent_path() / "escape"));
    fs::remove_all(folder);
}

TEST(Hash128Test, VersionsTextAndContent) {
    const auto v = Engine::Hash128::FromVersion(142);
    // A version fills the last word, which prints last: 142 is 8 * 16 + 14, hence the "8e" at the
    // end.
    EXPECT_EQ(v.words, (std::array<std::uint32_t, 4>{0, 0, 0, 142}));
    EXPECT_EQ(v.ToString(), "0000000000000000000000000000008e");
    EXPECT_EQ(Engine::Hash128::Parse(v.ToString()), v);
    const auto h = Engine::Hash128::Of("hello");
    EXPECT_EQ(Engine::Hash128::Parse(h.ToString()), h);
    // The zero hash is therefore ambiguous: HashOf also gives it for a bundle the manifest doesn't
    // know.
    EXPECT_EQ(Engine::Hash128::Of(""), Engine::Hash128{});  // MurmurHash3 of nothing with seed 0
    // A fixed value pins the algorithm. Changing it would pass the round trip above but break the
    // match with hashes already stored in bundles and manifests.
    EXPECT_EQ(h.ToString(), "cbd8a7b341bd9b025b1e906a48ae1d19");
    EXPECT_NE(Engine::Hash128::Of("hellp"), h);
    // In turn: empty, too short, the right length with letters that aren't hex, and one digit too
    // many.
    for (const char* bad : {"", "123", "zz000000000000000000000000000000", "0000000000000000000000000000008e0"})
        EXPECT_FALSE(Engine::Hash128::Parse(bad).has_value()) << bad;
}

TEST(BundleFolderTest, PlatformFolders) {
    EXPECT_EQ(Engine::BundleFolderName(Engine::RuntimePlatform::LinuxDesktop), "LinuxDesktopBundles");
    EXPECT_EQ(Engine::BundleFolderName(Engine::RuntimePlatform::Android), "AndroidBundles");
    // The folder says iOS although the enumerator is IPhone, so the name can't be derived from the
    // enumerator.
    EXPECT_EQ(Engine::BundleFolderName(Engine::RuntimePlatform::IPhone), "iOSBundles");
}

}  // namespace
}  // namespace ContentTests
