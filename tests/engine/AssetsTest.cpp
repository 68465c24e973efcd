// The asset store refuses every way out of the assets folder, links included.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Assets.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

TEST(AssetStore, NoPathOrLinkLeadsOutOfTheAssetsFolder) {
    testing_support::TempDir dir;
    const fs::path root = dir.Path() / "assets";
    fs::create_directories(root / "inside");
    fs::create_directories(dir.Path() / "outside");
    std::ofstream(root / "inside/kept.txt") << "kept";
    std::ofstream(dir.Path() / "outside/secret.txt") << "secret";
    fs::create_symlink(dir.Path() / "outside/secret.txt", root / "secret-link.txt");
    fs::create_directory_symlink(dir.Path() / "outside", root / "outside-link");
    fs::create_symlink(root / "inside/kept.txt", root / "kept-link.txt");
    fs::create_directory_symlink(root / "inside", root / "inside-link");
    fs::create_directory_symlink(dir.Path() / "outside", root / "inside/deeper-out");
    engine::AssetStore store(root);

    EXPECT_EQ(store.ReadText("inside/kept.txt"), "kept");
    EXPECT_EQ(store.ReadText("kept-link.txt"), "kept") << "a link that stays inside is followed";
    EXPECT_EQ(store.ReadText("inside-link/kept.txt"), "kept") << "so is a folder's";
    for (const char* path : {"../outside/secret.txt", "inside/../../outside/secret.txt", "secret-link.txt",
                             "outside-link/secret.txt", "outside-link/missing.txt", "./outside-link//secret.txt",
                             "inside/deeper-out/secret.txt", "inside-link/deeper-out/secret.txt"}) {
        try {
            store.ReadText(path);
            ADD_FAILURE() << "read " << path;
        } catch (const engine::AssetError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr("leaves the assets folder")) << path;
        }
    }
}

}  // namespace
