/*
 * Checks a store on disk that keeps decoded pictures so that their files need not be decoded
 * again. An entry is saved for a source file and comes back as mapped, premultiplied pixels as
 * long as that file keeps its size and time. The tests change the source or the entry between save
 * and load, fill the store beyond its bound, and hold on to mapped pixels while their entry
 * changes. The last one goes through the texture cache, which uses the store on its own.
 */
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/DecodedPictureStore.h"
#include "engine/render/PremultipliedSurface.h"
#include "support/EngineFixture.h"
#include "support/TempDirectory.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A 640 x 512 picture, large enough to be kept, no two of whose rows are alike.
SurfacePtr picture(uint32_t seed)
{
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 640, 512, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        // The product fills the alpha byte as well, so the pixels differ in opacity and
        // premultiplying really changes them.
        for (int x = 0; x < surface->w; ++x)
            row[x] = (static_cast<uint32_t>(x + seed) * 2654435761u) ^ static_cast<uint32_t>(y << 8);
    }
    return surface;
}

bool samePixels(SDL_Surface* a, SDL_Surface* b)
{
    if (!a || !b || a->w != b->w || a->h != b->h)
        return false;
    // Rows are compared one by one because the two surfaces may have different pitches, and the
    // padding after a row's pixels means nothing.
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch, static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

// The picture as the store keeps it: ARGB8888, premultiplied as textures hold their pixels.
SurfacePtr premultiplied(SDL_Surface* straight)
{
    SurfacePtr copy(SDL_ConvertSurfaceFormat(straight, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    premultiplySurface(copy.get(), false);
    return copy;
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

class DecodedPictureStoreTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        source = (fs::path(work.path()) / "sheet.png").string();
        // Not an image at all: save is given the decoded pixels, and the source file serves to
        // tell whether they are still current.
        writeFile(source, "a picture file");
    }

    TempDirectory work;
    std::string source;
    std::string storeDir() const { return (fs::path(work.path()) / "pictures").string(); }
};

TEST_F(DecodedPictureStoreTest, KeptPixelsComeBackOnlyWhileTheirFileIsUnchanged)
{
    SurfacePtr decoded = picture(1);
    SurfacePtr expected = premultiplied(decoded.get());
    struct Case {
        const char* name;
        std::function<void(const std::string& source, const std::string& entry)> change;
        bool kept;
        bool logged;
    };
    const Case cases[] = {
        {"nothing", [](auto&, auto&) {}, true, false},
        {"the file rewritten longer", [](auto& s, auto&) { writeFile(s, "a longer picture file"); }, false, true},
        {"the file touched",
         [](auto& s, auto&) { fs::last_write_time(s, fs::last_write_time(s) + std::chrono::seconds(5)); }, false, true},
        {"the entry cut short", [](auto&, auto& e) { fs::resize_file(e, fs::file_size(e) - 1); }, false, true},
        {"the entry of another format",
         [](auto&, auto& e) {
             // Opening for reading and writing replaces a single byte in place; with out alone the
             // entry would be emptied, which is a different case.
             std::fstream f(e, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(8);
             f.put(9);
         },
         false, true},
        {"the entry not one at all", [](auto&, auto& e) { writeFile(e, "garbage"); }, false, true},
        {"the entry gone", [](auto&, auto& e) { fs::remove(e); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case may have changed the source or removed the entry, so both are made afresh,
        // and the log is emptied to count this case's lines alone.
        writeFile(source, "a picture file");
        logLines.clear();
        DecodedPictureStore store(storeDir(), 64 << 20);
        ASSERT_TRUE(store.save(source, decoded.get()));
        std::string entry = store.entryPath(source);
        c.change(source, entry);
        EXPECT_EQ(store.holds(source), c.kept);
        RefPtr<MappedPicture> loaded = store.load(source);
        EXPECT_EQ(loaded != nullptr, c.kept);
        if (loaded) {
            EXPECT_TRUE(samePixels(loaded->surface(), expected.get()));
        }
        // An entry that is simply gone is an ordinary miss and logs nothing, unlike one that is
        // there but cannot be used.
        EXPECT_EQ(logged("DecodedPictureStore: ignoring"), c.logged);
        EXPECT_EQ(fs::exists(entry), c.kept) << "a bad entry is removed";
    }
}

TEST_F(DecodedPictureStoreTest, SmallPicturesAreNotKeptAndTheOldestGoBeyondTheBound)
{
    SurfacePtr small(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    // The pixels take 640 * 512 * 4 = 1310720 bytes and begin at a fixed offset in the entry. The
    // bound then has room for two entries and 100 bytes, so the third save must push one out.
    uint64_t entryBytes = 640 * 512 * 4 + DecodedPictureStore::kPixelsOffset;
    DecodedPictureStore store(storeDir(), 2 * entryBytes + 100);
    EXPECT_FALSE(store.save(source, small.get()));
    std::vector<std::string> sources;
    for (int i = 0; i < 3; ++i) {
        sources.push_back((fs::path(work.path()) / ("sheet-" + std::to_string(i) + ".png")).string());
        writeFile(sources.back(), "picture " + std::to_string(i));
        ASSERT_TRUE(store.save(sources.back(), picture(i).get()));
        // Sets the times a second apart, since saves in quick succession could otherwise carry the
        // same time and leave no clear oldest entry.
        fs::last_write_time(store.entryPath(sources.back()), fs::file_time_type::clock::now() + std::chrono::seconds(i));
    }
    EXPECT_FALSE(store.holds(sources[0])) << "the oldest went";
    EXPECT_TRUE(store.holds(sources[1]));
    EXPECT_TRUE(store.holds(sources[2]));
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(storeDir()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2u) << "no temporary file is left";
}

// Pixels drawn from a mapped entry stay as they were whatever happens to the entry afterwards, and
// what the process writes into them never reaches the entry.
TEST_F(DecodedPictureStoreTest, MappedPixelsOutliveTheirEntryAndKeepTheirWritesToThemselves)
{
    SurfacePtr first = picture(1), second = picture(2);
    SurfacePtr expected = premultiplied(first.get());
    struct Case {
        const char* name;
        std::function<void(DecodedPictureStore& store, MappedPicture& mapped)> change;
    };
    const Case cases[] = {
        {"the picture file changed and decoded again",
         [&](DecodedPictureStore& store, MappedPicture&) {
             writeFile(source, "another picture file");
             // An ASSERT that fails in here leaves the lambda alone; the loop still goes on to
             // compare the pixels.
             ASSERT_TRUE(store.save(source, second.get()));
         }},
        {"the entry removed", [&](DecodedPictureStore& store, MappedPicture&) { fs::remove(store.entryPath(source)); }},
        {"the pixels written to",
         [&](DecodedPictureStore& store, MappedPicture& mapped) {
             // 4096 bytes cover the first row of 2560 and part of the second. A fresh load must
             // not show them, while the mapping written to must keep them.
             std::memset(mapped.surface()->pixels, 0x5A, 4096);
             RefPtr<MappedPicture> again = store.load(source);
             ASSERT_NE(again, nullptr);
             EXPECT_TRUE(samePixels(again->surface(), expected.get())) << "the entry is untouched";
             EXPECT_EQ(static_cast<uint8_t*>(mapped.surface()->pixels)[4095], 0x5A);
             // Puts the overwritten bytes back, because the comparison after the change expects
             // the original pixels in all three cases.
             std::memcpy(mapped.surface()->pixels, expected->pixels, 4096);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(source, "a picture file");
        DecodedPictureStore store(storeDir(), 64 << 20);
        ASSERT_TRUE(store.save(source, first.get()));
        RefPtr<MappedPicture> mapped = store.load(source);
        ASSERT_NE(mapped, nullptr);
        c.change(store, *mapped);
        EXPECT_TRUE(samePixels(mapped->surface(), expected.get()));
    }
}

// The texture cache reads a kept picture instead of decoding its file: a file whose bytes are
// replaced by others of the same size and time still shows the kept pixels.
TEST_F(DecodedPictureStoreTest, TheTextureCacheDecodesAKeptPictureOnce)
{
    SurfacePtr pixels = picture(7);
    ASSERT_EQ(IMG_SavePNG(pixels.get(), source.c_str()), 0);
    FileUtils::shared().setResourceRoot(work.path());
    FileUtils::shared().setSearchPaths({});
    TextureCache& cache = Director::shared()->getTextureCache();
    cache.setDecodedPictureStore(std::make_unique<DecodedPictureStore>(storeDir(), 64 << 20));
    // Returns a copy of the pixels, as the texture itself may be gone once the cache has been
    // emptied for the next load.
    auto textureBytes = [&](Texture2D* texture) {
        SurfacePtr copy(SDL_ConvertSurfaceFormat(texture->surface(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
        return copy;
    };
    for (bool preload : {true, false}) {
        SCOPED_TRACE(preload ? "preloaded" : "added");
        // The second round must decode once more, so the entry kept by the first is removed and
        // the real picture written over the filler bytes.
        fs::remove_all(storeDir());
        ASSERT_EQ(IMG_SavePNG(pixels.get(), source.c_str()), 0);
        auto load = [&] {
            // Without this the cache could answer from memory, and neither the file nor the store
            // would be read.
            cache.removeAllTextures();
            if (preload)
                cache.preloadImages({"sheet.png"});
            return cache.addImage("sheet.png");
        };
        Texture2D* decoded = load();
        ASSERT_NE(decoded, nullptr);
        SurfacePtr first = textureBytes(decoded);
        fs::file_time_type written = fs::last_write_time(source);
        uintmax_t size = fs::file_size(source);
        // The filler is no PNG, so the right pixels can now come from the store alone. Writing
        // changes the file's time, which is why it was noted before and is put back afterwards;
        // otherwise the entry would count as out of date.
        writeFile(source, std::string(size, 'x'));
        fs::last_write_time(source, written);
        Texture2D* kept = load();
        ASSERT_NE(kept, nullptr);
        EXPECT_TRUE(samePixels(textureBytes(kept).get(), first.get()));
    }
    // The store's directory goes away with this test, so the director's cache must not keep using
    // it.
    cache.setDecodedPictureStore(nullptr);
}
