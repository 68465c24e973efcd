// The asset store refuses every way out of the assets folder, links included, and reads a sprite's size from its
// PNG header or says why it cannot.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "engine/Assets.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

// Builds a real folder tree on disk, with links that stay inside the assets folder and links that
// lead out, then reads through one store. The inside links have to keep working, so a store that
// refused every link would fail here just as one that followed them all would.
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
    // This link sits below a real folder, so checking only the first part of a path would miss it.
    // The path inside-link/deeper-out reaches it through two links in a row.
    fs::create_directory_symlink(dir.Path() / "outside", root / "inside/deeper-out");
    engine::AssetStore store(root);

    EXPECT_EQ(store.ReadText("inside/kept.txt"), "kept");
    EXPECT_EQ(store.ReadText("kept-link.txt"), "kept") << "a link that stays inside is followed";
    EXPECT_EQ(store.ReadText("inside-link/kept.txt"), "kept") << "so is a folder's";
    // outside-link/missing.txt names a file that does not exist, yet it must give the same error
    // as the others: the way out is reported, not the absence.
    for (const char* path : {"../outside/secret.txt", "inside/../../outside/secret.txt", "secret-link.txt",
                             "outside-link/secret.txt", "outside-link/missing.txt", "./outside-link//secret.txt",
                             "inside/deeper-out/secret.txt", "inside-link/deeper-out/secret.txt"}) {
        try {
            store.ReadText(path);
            // A wrong read is recorded without stopping the test, so the remaining paths are still
            // tried.
            ADD_FAILURE() << "read " << path;
        } catch (const engine::AssetError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr("leaves the assets folder")) << path;
        }
    }
}

TEST(AssetStore, ASpriteHasItsHeadersSizeOrSaysWhyItHasNone) {
    testing_support::TempDir dir;
    const fs::path root = dir.Path() / "assets";
    fs::create_directories(root / "folder.png");
    // The length is given because the header holds zero bytes, where a plain text literal would
    // end. The last eight bytes are width and height, highest byte first: 0x012c is 300 and 0xc8
    // is 200.
    const std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\xc8", 24);
    std::ofstream(root / "good.png", std::ios::binary) << header << "the rest";
    // One byte less than the header needs: the last byte of the height is missing.
    std::ofstream(root / "short.png", std::ios::binary) << header.substr(0, 23);
    std::ofstream(root / "text.png") << "not a picture, but long enough to hold a header";
    const auto sized = [&](const char* name, std::uint32_t width, std::uint32_t height) {
        // Width goes into bytes 16 to 19 and height into 20 to 23, highest byte first. A height of
        // 4097 (0x1001) puts 0x10 in byte 22 and 0x01 in byte 23.
        std::string bytes = header;
        for (int i = 0; i < 4; ++i) {
            bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));
            bytes[20 + i] = static_cast<char>(height >> (24 - 8 * i));
        }
        std::ofstream(root / name, std::ios::binary) << bytes;
    };
    // The sizes lie on both sides of the limits: 4096 loads, 4097 and 0 do not. In tall.png and
    // empty.png only one side is out of range, so each side has to be checked by itself.
    sized("huge.png", 30000, 30000);
    sized("tall.png", 16, 4097);
    sized("empty.png", 0, 16);
    sized("largest.png", 4096, 4096);
    ASSERT_EQ(::mkfifo((root / "pipe.png").c_str(), 0600), 0);  // no writer: opening it must not wait
    fs::create_symlink(root / "good.png", root / "link.png");
    fs::create_symlink(root / "gone.png", root / "dangling.png");
    engine::AssetStore store(root);

    for (const char* path : {"good.png", "link.png"}) {
        const engine::Sprite* sprite = store.Load<engine::Sprite>(path);
        EXPECT_EQ(sprite->Width(), 300) << path;
        EXPECT_EQ(sprite->Height(), 200) << path;
    }
    EXPECT_EQ(store.Load<engine::Sprite>("largest.png")->Width(), 4096);
    const struct {
        const char* path;
        std::string why;
    } faults[] = {{"missing.png", "sprite file not found"},
                  {"dangling.png",
                   "sprite file not found (a link to " + (root / "gone.png").string() + ", which does not exist)"},
                  {"folder.png", "sprite file not found"},
                  {"pipe.png", "sprite file not found"},
                  {"short.png", "not a PNG file"},
                  {"text.png", "not a PNG file"},
                  {"huge.png", "the picture is 30000 x 30000 pixels; the game takes 1 to 4096 a side"},
                  {"tall.png", "the picture is 16 x 4097 pixels; the game takes 1 to 4096 a side"},
                  {"empty.png", "the picture is 0 x 16 pixels; the game takes 1 to 4096 a side"}};
    for (const auto& fault : faults) {
        try {
            store.Load<engine::Sprite>(fault.path);
            ADD_FAILURE() << "loaded " << fault.path;
        } catch (const engine::AssetError& e) {
            // The whole message is compared, so it must begin with the full path of the file asked
            // for. For a dangling link that is the link's own path, with its target named
            // afterwards.
            EXPECT_EQ(e.what(), (root / fault.path).string() + ": " + fault.why);
        }
    }
    // Another store of the same process (a new game) reads a picture rewritten since at its new size.
    sized("good.png", 64, 32);
    // The first store is still alive here and has loaded both names, so the sizes it holds must
    // not reach the second store.
    engine::AssetStore again(root);
    EXPECT_EQ(again.Load<engine::Sprite>("good.png")->Width(), 64);
    EXPECT_EQ(again.Load<engine::Sprite>("link.png")->Height(), 32);
}

}  // namespace
