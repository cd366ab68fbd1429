// Pictures prepared off the game thread: the packed raster format, the cache
// in memory and on disk, frames held until their pictures are ready, kept
// layers that draw the same pixels as a full redraw, and screenshot PNGs.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/sdl/png_writer.h"
#include "platform/sdl/raster_cache.h"
#include "platform/sdl/raster_codec.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/scene_prefetch.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Follows a picture from packed bytes to the screen, checking each stage against an independent
// answer: a formula for the pixels, a second cache, or a second renderer drawing the same scene.
// The codec and crop tests are pure functions on values built here. The RasterFiles fixture gives
// each test its own picture root and cache folder, and tests reopen that folder with a fresh
// RasterCache to tell a disk read from rasterising by its counters. Frames builds on that fixture
// with an engine scene drawn into plain surfaces, whose pixels are then read back. Renderers
// borrow both a Target's SDL renderer and a cache, so those are declared before them.
raster::Image image(int w, int h, const std::function<std::uint32_t(int, int)>& px) {
    raster::Image img{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.pixels.push_back(px(x, y));
    return img;
}

TEST(RasterCodec, RoundTripsEveryKindOfPicture) {
    // The seed is fixed and the standard defines this generator's sequence, so the noise picture
    // is the same on each run and a failure can be repeated.
    std::mt19937 rng(7);
    const std::vector<std::pair<const char*, raster::Image>> cases = {
        {"one pixel", image(1, 1, [](int, int) { return 0x80402010u; })},
        {"one colour, runs longer than a run tag", image(300, 7, [](int, int) { return 0xff1c2440u; })},
        {"black opaque, the colour before the first pixel", image(70, 3, [](int, int) { return 0xff000000u; })},
        {"clear", image(64, 64, [](int, int) { return 0u; })},
        {"smooth gradient (small steps)", image(256, 4, [](int x, int y) { return 0xff000000u | x << 16 | (x / 2) << 8 | y; })},
        {"steps of one channel that wrap", image(512, 1, [](int x, int) { return 0xff000000u | ((x * 37) & 255) << 8; })},
        {"alpha edges", image(40, 40, [](int x, int y) { return std::uint32_t((x * y) & 255) << 24 | 0xc9a245u; })},
        {"noise", image(97, 31, [&](int, int) { return std::uint32_t(rng()); })},
        {"few colours repeating", image(120, 9, [](int x, int) { return std::uint32_t(0xff000000u | (x % 5) * 0x203040u); })},
    };
    for (const auto& [name, img] : cases) {
        // Size and pixels are compared separately because the pixels are one flat row-by-row list:
        // a 7x300 result could hold the same list as a 300x7 picture.
        const auto packed = raster::encode(img);
        const auto back = raster::decode(packed.data(), packed.size());
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(back->w, img.w) << name;
        EXPECT_EQ(back->h, img.h) << name;
        EXPECT_EQ(back->pixels, img.pixels) << name;
    }
    // Flat art packs small.
    const auto flat = raster::encode(image(540, 960, [](int, int y) { return y < 480 ? 0xff1c2440u : 0xff8a6a48u; }));
    // Unpacked, the picture is 540 * 960 * 4 = 2073600 bytes, so two flat halves must pack into
    // fewer than 41472.
    EXPECT_LT(flat.size(), 540u * 960u * 4u / 50u);
}

TEST(RasterCodec, RejectsDamagedFiles) {
    const auto good = raster::encode(image(50, 20, [](int x, int y) { return 0xff000000u | std::uint32_t(x * 5 + y); }));
    ASSERT_TRUE(raster::decode(good.data(), good.size()));
    // The cuts fall at nothing at all, early on, halfway, and one byte before the end. The last
    // matters most: a decoder that had already filled in nearly the whole picture must still
    // refuse it rather than return it short of its end.
    for (std::size_t cut : {std::size_t(0), std::size_t(5), std::size_t(12), good.size() / 2, good.size() - 1}) {
        EXPECT_FALSE(raster::decode(good.data(), cut)) << "cut at " << cut;
    }
    auto wrongMagic = good;
    wrongMagic[0] = 'X';
    EXPECT_FALSE(raster::decode(wrongMagic.data(), wrongMagic.size()));
    auto tooLarge = good;
    tooLarge[7] = 0xff;  // width far beyond the data
    EXPECT_FALSE(raster::decode(tooLarge.data(), tooLarge.size()));
}

// Unpacking straight into a texture's rows, and what a packed raster says
// of itself without being unpacked.
TEST(RasterCodec, UnpacksIntoRowsWithPaddingAndTellsSizeAndOpacity) {
    struct Case {
        const char* what;
        raster::Image img;
        bool opaque;
    };
    // In the first case the colour changes after 100 pixels of a 37-wide picture: two full rows
    // make 74, so the change comes at column 26 of the third row. A decoder writing to padded rows
    // therefore has to break a run at each row's end and carry on in the next. The translucent
    // pixel has alpha 0xfe, one step below opaque, near the end of the picture, so opacity cannot
    // be judged from the first pixels alone.
    const std::vector<Case> cases = {
        {"opaque, runs crossing rows", image(37, 5, [](int x, int y) { return x + y * 37 < 100 ? 0xff1c2440u : 0xff8a6a48u; }), true},
        {"opaque gradient", image(64, 9, [](int x, int y) { return 0xff000000u | x << 16 | y << 8 | (x ^ y); }), true},
        {"one translucent pixel", image(20, 20, [](int x, int y) { return x == 13 && y == 17 ? 0xfe102030u : 0xff102030u; }), false},
        {"clear: packed without a single full-colour pixel", image(30, 4, [](int, int) { return 0u; }), false},
    };
    for (const Case& c : cases) {
        const auto packed = raster::encode(c.img);
        const auto info = raster::inspect(packed.data(), packed.size());
        ASSERT_TRUE(info) << c.what;
        EXPECT_EQ(info->w, c.img.w) << c.what;
        EXPECT_EQ(info->h, c.img.h) << c.what;
        EXPECT_EQ(info->opaque, c.opaque) << c.what;
        // Rows three pixels longer than the picture: the padding stays as it was.
        const std::size_t pitch = std::size_t(c.img.w + 3) * 4;
        // The filler value marks memory the decoder must leave alone. For the 37-wide picture each
        // row holds 40 pixels, a pitch of 160 bytes, and the last three of each must still be the
        // filler afterwards.
        std::vector<std::uint32_t> rows(std::size_t(c.img.w + 3) * c.img.h, 0xdeadbeefu);
        ASSERT_TRUE(raster::decodeInto(packed.data(), packed.size(), rows.data(), pitch)) << c.what;
        // Mismatches are counted and checked once, so a broken decoder gives one line per case
        // instead of one per pixel.
        int wrong = 0;
        for (int y = 0; y < c.img.h; ++y)
            for (int x = 0; x < c.img.w + 3; ++x) {
                const std::uint32_t want = x < c.img.w ? c.img.pixels[std::size_t(y) * c.img.w + x] : 0xdeadbeefu;
                wrong += rows[std::size_t(y) * (c.img.w + 3) + x] != want;
            }
        EXPECT_EQ(wrong, 0) << c.what;
        // A missing last byte must fail here too, even though inspect unpacks nothing: a size and
        // opacity reported for a cut file would promise a picture that decodeInto then refuses.
        EXPECT_FALSE(raster::inspect(packed.data(), packed.size() - 1)) << c.what;
        EXPECT_FALSE(raster::decodeInto(packed.data(), packed.size() - 1, rows.data(), pitch)) << c.what;
    }
}

TEST(RasterCrop, OnlyAPictureCentredOnTheViewAndLargerThanItIsCut) {
    struct Case {
        const char* what;
        RasterKey key;
        // Where the picture's top left corner lies in the view, in the same pixels as the key's
        // size; negative when the picture starts outside it.
        float x, y;
        RasterCrop want;
    };
    // Centred means x = (540 - 720) / 2 = -90 and y = (960 - 1170) / 2 = -105. The kept part
    // starts one pixel before the view's edge, at 89 and 104, and is two wider and taller than the
    // view, 542 by 962; that spare pixel also covers offsets a fraction off centre. In the third
    // case only the width is cut, since 400 rows fit within 960. Offsets of 30 or 35 pixels from
    // the centre leave the crop empty, which means the whole picture.
    const std::vector<Case> cases = {
        {"a backdrop over a 540x960 view", {"bg", 720, 1170}, -90, -105, {89, 104, 542, 962}},
        {"the same a fraction off centre", {"bg", 720, 1170}, -90.6f, -104.5f, {89, 104, 542, 962}},
        {"wider than the view only", {"bg", 900, 400}, -180, 280, {179, 0, 542, 400}},
        {"the view's own size", {"bg", 540, 960}, 0, 0, {}},
        {"smaller than the view", {"icon", 100, 100}, 220, 430, {}},
        {"larger but moved aside", {"bg", 720, 1170}, -60, -105, {}},
        {"larger but moved up", {"bg", 720, 1170}, -90, -140, {}},
    };
    for (const Case& c : cases) {
        // The crop is added to the key while w and h stay those of the whole picture, so the
        // crop's numbers are read in the scale of the full raster.
        const RasterKey got = keptInView(c.key, c.x, c.y, 540, 960);
        EXPECT_EQ(got.crop, c.want) << c.what;
        EXPECT_EQ(got.path, c.key.path) << c.what;
        EXPECT_EQ(got.w, c.key.w) << c.what;
        EXPECT_EQ(got.h, c.key.h) << c.what;
    }
}

// A picture folder and a disk cache folder of its own for each test.
class RasterFiles : public ::testing::Test {
protected:
    // The process id and the test's name in the folder name keep tests running at the same time
    // apart. Whatever an earlier run left under the same name is removed first, since an old cache
    // folder would upset the counts of disk reads.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorrin-raster-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "assets" / "art");
        saved = assets::roots();
        // The font still comes from the game's own folders.
        auto roots = saved;
        roots.insert(roots.begin(), dir / "assets");
        assets::setRoots(roots);
        writeSvg("art/box", "#C9A245");
    }
    // The roots are global to the process, so the saved ones go back before the folder they would
    // otherwise still name is deleted.
    void TearDown() override {
        assets::setRoots(saved);
        fs::remove_all(dir);
    }
    // A 100x50 picture: a filled rectangle of one colour on its left half.
    void writeSvg(const std::string& name, const std::string& colour) {
        // The stream is a temporary, so the file is flushed and closed when this statement ends
        // and a cache may read it as soon as the method returns. With the right half left
        // unpainted, each picture has both opaque and clear pixels to check.
        std::ofstream(dir / "assets" / (name + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\" viewBox=\"0 0 100 50\">"
            << "<rect x=\"0\" y=\"0\" width=\"50\" height=\"50\" fill=\"" << colour << "\"/></svg>";
    }
    // Both the memory and the default disk budget are 64 MB, far above what these small pictures
    // need, so nothing is evicted unless a test passes a smaller disk budget.
    RasterCache::Options disk(std::size_t diskBudget = std::size_t(64) << 20) {
        return {dir / "cache", std::size_t(64) << 20, 2, diskBudget};
    }
    // The disk copy of a picture at a size (its name ends in the size).
    fs::path copyOf(const RasterKey& key) {
        // The leading dash is part of the match: a 200x100 key looks for "-200x100.qrs", which a
        // copy named "...-1200x100.qrs" does not end with. The picture's path is not compared, so
        // a test using this must not keep two pictures at one size.
        const std::string ending = "-" + std::to_string(key.w) + "x" + std::to_string(key.h) + ".qrs";
        for (const auto& e : fs::directory_iterator(dir / "cache")) {
            const std::string name = e.path().filename().string();
            if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0) return e.path();
        }
        // An empty path stands for no copy, and callers test for it. The folder itself must exist,
        // because the directory iterator throws when it does not.
        return {};
    }
    // What the copies in the cache folder weigh (nothing else there counts).
    std::uintmax_t copiesBytes() {
        // Files in subfolders are not visited, and a half-written "x.qrs.tmp-1-1" has the
        // extension ".tmp-1-1", so neither adds to the sum.
        std::uintmax_t total = 0;
        for (const auto& e : fs::directory_iterator(dir / "cache"))
            if (e.is_regular_file() && e.path().extension() == ".qrs") total += e.file_size();
        return total;
    }
    // A file that cannot be opened reads as an empty string, so a missing file shows up as a
    // difference in the comparison rather than as an error here.
    static std::string readFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes; }

    fs::path dir;
    std::vector<fs::path> saved;
};

TEST_F(RasterFiles, RasterisesAtTheAskedSizeAndKeepsACopyOnDisk) {
    const RasterKey key{"art/box", 200, 100};
    // Kept outside the block so the pixels outlive the first cache. Closing that block destroys
    // the cache and its memory, which leaves the disk as the one place the second cache can find
    // this raster.
    raster::Image first;
    {
        RasterCache cache(disk());
        EXPECT_EQ(cache.get(key), nullptr);  // never blocks, nothing yet
        auto r = cache.wait(key);
        ASSERT_TRUE(r && r->ok());
        EXPECT_EQ(r->image.w, 200);
        EXPECT_EQ(r->image.h, 100);
        // Pixels are stored row by row, so this is row 50, column 10 of a 200-wide raster. The
        // rectangle scales with the picture and fills columns 0 to 99.
        EXPECT_EQ(r->image.pixels[50 * 200 + 10], 0xffc9a245u);  // inside the rectangle
        EXPECT_EQ(r->image.pixels[50 * 200 + 190] >> 24, 0u);    // outside it: clear
        EXPECT_EQ(cache.rasterised(), 1u);
        EXPECT_EQ(cache.get(key), r);
        first = r->image;
    }
    // The next start reads the packed copy instead of rasterising.
    RasterCache again(disk());
    auto r = again.wait(key);
    ASSERT_TRUE(r && r->ok());
    EXPECT_EQ(again.rasterised(), 0u);
    EXPECT_EQ(again.fromDisk(), 1u);
    EXPECT_EQ(r->image.pixels, first.pixels);
    // Another size is another raster.
    auto small = again.wait({"art/box", 20, 10});
    EXPECT_EQ(small->image.w, 20);
    // The count goes from 0 to 1 because the copy on disk belongs to 200x100: it is not scaled
    // down to answer for 20x10.
    EXPECT_EQ(again.rasterised(), 1u);
}

// A cache that hands rasters over packed: the same pixels, rasterised or
// read from disk, in a fraction of the memory.
TEST_F(RasterFiles, PackedRastersHoldThePixelsOfUnpackedOnes) {
    const RasterKey key{"art/box", 200, 100};
    RasterCache plain(disk());
    const auto whole = plain.wait(key);
    ASSERT_TRUE(whole && whole->ok() && whole->packed.empty());
    EXPECT_FALSE(whole->opaque);  // the right half is clear
    for (const char* how : {"rasterised", "from disk"}) {
        // The plain cache has already left a copy on disk, so the folder is removed to make the
        // first pass rasterise. That pass writes the copy the second one reads, which is why the
        // two must run in this order.
        if (std::string(how) == "rasterised") fs::remove_all(dir / "cache");
        auto options = disk();
        options.packed = true;
        RasterCache packed(options);
        const auto r = packed.wait(key);
        ASSERT_TRUE(r && r->ok()) << how;
        EXPECT_EQ(packed.rasterised(), std::string(how) == "rasterised" ? 1u : 0u) << how;
        EXPECT_TRUE(r->image.pixels.empty()) << how;
        EXPECT_EQ(r->w, 200) << how;
        EXPECT_EQ(r->h, 100) << how;
        EXPECT_EQ(r->opaque, whole->opaque) << how;
        const auto pixels = raster::decode(r->packed.data(), r->packed.size());
        ASSERT_TRUE(pixels) << how;
        EXPECT_EQ(pixels->pixels, whole->image.pixels) << how;
        // The unpacked raster takes 200 * 100 * 4 = 80000 bytes, so the packed one must stay under
        // about 8000.
        EXPECT_LT(packed.memoryBytes(), plain.memoryBytes() / 10) << how;
    }
}

TEST_F(RasterFiles, AnEditedPictureIsRasterisedAfresh) {
    const RasterKey key{"art/box", 40, 20};
    {
        RasterCache cache(disk());
        EXPECT_EQ(cache.wait(key)->image.pixels[10 * 40 + 5], 0xffc9a245u);
    }
    // Name and size stay as they were and only the colour changes. The copy written by the first
    // cache must therefore be found out of date by what the picture holds, not by its name.
    writeSvg("art/box", "#17151D");
    RasterCache cache(disk());
    auto r = cache.wait(key);
    EXPECT_EQ(cache.rasterised(), 1u);
    EXPECT_EQ(r->image.pixels[10 * 40 + 5], 0xff17151du);
}

// The game stops the workers at its end; a later session in the same
// process (tests, a restart) still gets every picture it asks for.
TEST_F(RasterFiles, StoppedWorkersStartAgainForWhatIsAskedLater) {
    RasterCache cache(disk());
    std::vector<RasterKey> keys;
    // Twenty sizes from 10x5 to 48x24, enough that some may still be queued when the workers are
    // stopped just after the requests.
    for (int h = 5; h < 25; ++h) keys.push_back({"art/box", 2 * h, h});
    for (const RasterKey& k : keys) cache.request(k);
    cache.stopWorkers();
    cache.stopWorkers();  // twice, as the end of a run and the destructor do
    for (const RasterKey& k : keys) {
        auto r = cache.wait(k);
        ASSERT_TRUE(r && r->ok()) << k.w;
        EXPECT_NEAR(r->image.w, k.w, 1);  // fitted to the picture's shape
    }
    cache.stopWorkers();
    // Larger than any size in the list above, so it is neither in memory nor on disk and needs a
    // worker that runs after the third stop.
    EXPECT_TRUE(cache.wait({"art/box", 60, 30})->ok());
}

TEST_F(RasterFiles, AMissingOrBrokenPictureIsReadyAndSaysWhy) {
    std::ofstream(dir / "assets" / "art" / "broken.svg") << "not a picture";
    RasterCache cache(disk());
    // A failure is also an answer: wait returns an object, not null, whose ok() is false and whose
    // error carries the reason. Callers have to check ok() before they use the pixels.
    auto missing = cache.wait({"art/none", 10, 10});
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->ok());
    EXPECT_EQ(missing->error, "picture not found: art/none");
    auto broken = cache.wait({"art/broken", 10, 10});
    EXPECT_FALSE(broken->ok());
    EXPECT_NE(broken->error.find("cannot load picture"), std::string::npos);
}

TEST_F(RasterFiles, MemoryStaysWithinItsBudget) {
    // Each 200x100 raster is 80 kB; the budget holds two.
    RasterCache cache({{}, 170 * 1024, 2});
    for (int i = 0; i < 6; ++i) cache.wait({"art/box", 200, 100 + i});
    EXPECT_LE(cache.memoryBytes(), std::size_t(170 * 1024));
    EXPECT_NE(cache.get({"art/box", 200, 105}), nullptr);  // the latest stays
    EXPECT_EQ(cache.get({"art/box", 200, 100}), nullptr);  // the oldest went
    // Releasing drops the raster at once although the budget still has room for it.
    cache.release({"art/box", 200, 105});
    EXPECT_EQ(cache.get({"art/box", 200, 105}), nullptr);
}

TEST_F(RasterFiles, BackgroundWorkOnlyWarmsTheDisk) {
    const RasterKey key{"art/box", 60, 30};
    {
        RasterCache cache(disk());
        cache.request(key, true);
        // The request is carried out on another thread, so the counters and the memory mean
        // nothing until drain has waited for it to finish.
        cache.drain();
        EXPECT_EQ(cache.rasterised(), 1u);
        EXPECT_EQ(cache.get(key), nullptr);  // nothing kept in memory
        EXPECT_EQ(cache.memoryBytes(), 0u);
    }
    RasterCache next(disk());
    next.wait(key);
    EXPECT_EQ(next.fromDisk(), 1u);
}

TEST_F(RasterFiles, DiskCopiesAreTrimmedToTheirBudgetLeastRecentlyUsedFirst) {
    const fs::path cache = dir / "cache";
    std::vector<RasterKey> keys;
    for (int i = 0; i < 8; ++i) keys.push_back({"art/box", 200, 100 + 10 * i});
    {
        RasterCache fill(disk());
        for (const RasterKey& k : keys) fill.wait(k);
    }
    // Used an hour apart, keys[0] longest ago.
    const auto now = fs::file_time_type::clock::now();
    // The times are set by hand because copies written within the same moment could not be ordered
    // by age. With eight keys, keys[0] is dated 8 hours back and keys[7] one hour back.
    for (std::size_t i = 0; i < keys.size(); ++i) fs::last_write_time(copyOf(keys[i]), now - std::chrono::hours(keys.size() - i));
    // Taken before the other files are added, so the budget is half of what the eight copies alone
    // weigh.
    const std::uintmax_t budget = copiesBytes() / 2;
    // Beside them: what is not this cache's, and what it must clear away.
    fs::create_directories(cache / "scenes");
    writeFile(cache / "scenes" / "Stage01Scene-540x960.txt", "200 100 art/box\n");
    // This file alone is twice the budget. A trim that counted it would delete each copy and still
    // be over, so the kept copies also show that foreign files are left out of the sum.
    writeFile(cache / "notes.txt", std::string(2 * budget, 'x'));
    fs::create_directories(dir / "outside");
    writeFile(dir / "outside" / "keep.qrs", "someone else's");
    fs::create_symlink(dir / "outside" / "keep.qrs", cache / "0123456789abcdef-10x10.qrs");
    // Both names have the form of an unfinished write and differ in age: the first is dated a day
    // back and must go, the second is fresh and may belong to a writer still at work.
    const fs::path stale = cache / "0123456789abcdef-20x20.qrs.tmp-1-1", writing = cache / "0123456789abcdef-30x30.qrs.tmp-1-2";
    writeFile(stale, "left by a writer that died");
    fs::last_write_time(stale, now - std::chrono::hours(24));
    // Dated as old as the stale temporary, so that it stays because of its name and not because it
    // looks recent.
    fs::last_write_time(cache / "notes.txt", now - std::chrono::hours(24));
    writeFile(writing, "another process is writing this");

    RasterCache cache2(disk(budget));
    // Reading a copy must renew its time of use. Without that keys[0], dated 8 hours back, would
    // be the first to go.
    ASSERT_TRUE(cache2.wait(keys[0])->ok());  // the oldest is used again
    EXPECT_EQ(cache2.fromDisk(), 1u);
    cache2.trimDisk();
    cache2.drain();

    EXPECT_LE(copiesBytes(), budget);
    EXPECT_TRUE(fs::exists(copyOf(keys[0])));
    std::size_t kept = 0;
    // From here the keys run from longest unused to most recent. Once one is found kept, each
    // later one must be there too, so a gap in the run shows a wrong order of deletion.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const bool there = !copyOf(keys[i]).empty();
        // Whatever stays is newer than whatever went.
        if (kept > 0) {
            EXPECT_TRUE(there) << "kept an older copy than " << keys[i].h;
        }
        kept += there;
    }
    EXPECT_LT(kept, keys.size() - 1);
    // Seven copies besides keys[0] were candidates, so with three kept the count must be 4. The
    // removed link and the stale temporary are not part of it.
    EXPECT_EQ(cache2.diskFilesTrimmed(), keys.size() - 1 - kept);
    EXPECT_EQ(readFile(cache / "notes.txt").size(), 2 * budget);
    EXPECT_TRUE(fs::exists(cache / "scenes" / "Stage01Scene-540x960.txt"));
    EXPECT_FALSE(fs::is_symlink(cache / "0123456789abcdef-10x10.qrs"));
    EXPECT_EQ(readFile(dir / "outside" / "keep.qrs"), "someone else's");
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(writing));
}

TEST_F(RasterFiles, WritingPastTheDiskBudgetTrimsByItself) {
    std::uintmax_t one = 0;
    {
        RasterCache probe(disk());
        probe.wait({"art/box", 200, 100});
        one = copiesBytes();
    }
    // The probe's copy goes too, so the sixteen writes below start from an empty folder and the
    // trimmed count can be worked out.
    fs::remove_all(dir / "cache");
    RasterCache cache(disk(4 * one));
    for (int i = 0; i < 16; ++i) cache.wait({"art/box", 200, 100 + i});
    // No trim is asked for here; the writes must start it themselves. It may still be running when
    // the last wait returns, so the sizes are read after drain.
    cache.drain();
    EXPECT_LE(copiesBytes(), 4 * one);
    EXPECT_GT(copiesBytes(), 0u);
    // Sixteen copies were written and the budget is the weight of four, so at least twelve have to
    // be gone.
    EXPECT_GE(cache.diskFilesTrimmed(), 12u);
}

TEST_F(RasterFiles, ACopyThatDoesNotCheckOutIsRasterisedAgain) {
    const RasterKey key{"art/box", 40, 20}, other{"art/box", 80, 40};
    {
        RasterCache cache(disk());
        cache.wait(key);
        cache.wait(other);
    }
    const fs::path copy = copyOf(key);
    // The sound bytes are kept both to build the damaged files from and to compare with what the
    // cache writes back. That comparison relies on packing the same picture to the same bytes each
    // time.
    const std::string good = readFile(copy), otherCopy = readFile(copyOf(other));
    fs::create_directories(dir / "outside");
    writeFile(dir / "outside" / "elsewhere.qrs", good);
    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    // The damages go from files that cannot be unpacked to files that unpack without complaint and
    // are still wrong, such as a complete 80x40 copy under the 40x20 name. They are applied in
    // turn to one path, and each pass ends with the sound copy restored, so the next starts from
    // there.
    const std::vector<Damage> damages = {
        {"cut short", [&] { writeFile(copy, good.substr(0, good.size() / 2)); }},
        {"its check cut off", [&] { writeFile(copy, good.substr(0, good.size() - 8)); }},
        {"another raster of the same size under this one's check", [&] {
             // The last 8 bytes of a copy are its check and the rest is the packed raster. This
             // joins a well-formed raster of another colour to the old check, so decoding succeeds
             // and only the check can tell that the picture is wrong.
             const auto* bytes = reinterpret_cast<const std::uint8_t*>(good.data());
             const auto shape = raster::decode(bytes, good.size() - 8);
             // A failed assertion returns from this lambda alone, not from the test. The file
             // would then stay undamaged and the fromDisk check below would fail as well.
             ASSERT_TRUE(shape);
             const auto packed = raster::encode(image(shape->w, shape->h, [](int, int) { return 0xff17151du; }));
             writeFile(copy, std::string(packed.begin(), packed.end()) + good.substr(good.size() - 8));
         }},
        {"another picture's sound copy", [&] { writeFile(copy, otherCopy); }},
        {"no copy at all", [&] { writeFile(copy, "<html>not a raster</html>"); }},
        {"empty", [&] { writeFile(copy, ""); }},
        {"a link to a sound copy outside the folder", [&] {
             fs::remove(copy);
             fs::create_symlink(dir / "outside" / "elsewhere.qrs", copy);
         }},
    };
    for (const Damage& d : damages) {
        d.apply();
        {
            RasterCache cache(disk());
            auto r = cache.wait(key);
            ASSERT_TRUE(r && r->ok()) << d.what;
            EXPECT_EQ(cache.fromDisk(), 0u) << d.what;
            EXPECT_EQ(cache.rasterised(), 1u) << d.what;
            EXPECT_EQ(r->image.pixels[10 * r->image.w + 5], 0xffc9a245u) << d.what;
        }
        // Written whole again, in place of whatever was there.
        EXPECT_FALSE(fs::is_symlink(copy)) << d.what;
        EXPECT_EQ(readFile(copy), good) << d.what;
    }
    EXPECT_EQ(readFile(dir / "outside" / "elsewhere.qrs"), good);
}

TEST_F(RasterFiles, TwoCachesOnOneFolderNeverShowABrokenPicture) {
    // One deletes every copy as fast as it can while the other reads them.
    std::vector<RasterKey> keys;
    std::vector<raster::Image> expected;
    // The expected pixels come from a third cache that does not use the shared folder, so the two
    // competing caches cannot influence them.
    RasterCache memoryOnly({{}, std::size_t(64) << 20, 2});
    for (int i = 0; i < 6; ++i) {
        keys.push_back({"art/box", 100 + 20 * i, 50 + 10 * i});
        expected.push_back(memoryOnly.wait(keys.back())->image);
    }
    // A budget of one byte makes each trim try to remove all the copies, while the reader's budget
    // leaves them alone.
    RasterCache reader(disk()), trimmer(disk(1));
    std::atomic<bool> done{false};
    std::atomic<int> rounds{0};
    std::thread other([&] {
        while (!done) {
            for (const RasterKey& k : keys) trimmer.request(k, true);
            trimmer.trimDisk();
            trimmer.drain();
            ++rounds;
        }
    });
    // Failures are counted rather than asserted: an assertion that left the test here would
    // destroy a thread not yet joined, which ends the whole process.
    int broken = 0;
    // At least 40 rounds, and more if the other thread has not yet finished two of its own, so the
    // deleting and the reading really overlap.
    for (int round = 0; round < 40 || rounds < 2; ++round) {
        // Emptying the memory sends each wait back to the disk or to rasterising; otherwise the
        // rounds after the first would not touch the shared folder.
        reader.clearMemory();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            auto r = reader.wait(keys[i]);
            if (!r || r->image.w != expected[i].w || r->image.pixels != expected[i].pixels) ++broken;
        }
    }
    done = true;
    other.join();
    EXPECT_EQ(broken, 0);
    EXPECT_GT(trimmer.diskFilesTrimmed(), 0u);
}

TEST_F(RasterFiles, SceneOpeningsAreRememberedAcrossStarts) {
    const RasterKey backdrop{"title/bg", 720, 1170, {89, 104, 542, 962}};
    // One key is listed twice and one path contains a space. The list must come back without the
    // repeat and with that path whole, in an order that does not follow the recording: the
    // backdrop comes before "ui/a b".
    const std::vector<RasterKey> opening = {{"art/box", 540, 960}, {"ui/a b", 10, 20}, backdrop, {"art/box", 540, 960}};
    ScenePrefetch(dir / "cache").record("Stage01Scene", 540, 960, opening);
    ScenePrefetch later(dir / "cache");
    const std::vector<RasterKey> want = {{"art/box", 540, 960}, backdrop, {"ui/a b", 10, 20}};
    EXPECT_EQ(later.opening("Stage01Scene", 540, 960), want);
    // A list belongs to one scene at one screen size, because the recorded sizes are in that
    // screen's pixels.
    EXPECT_TRUE(later.opening("Stage01Scene", 1080, 1920).empty());
    EXPECT_TRUE(later.opening("TitleScene", 540, 960).empty());

    // A list from before crops were kept, or one cut short, is read up to its
    // first line that does not parse.
    const auto write = [&](const char* scene, const std::string& text) {
        std::ofstream(dir / "cache" / "scenes" / (std::string(scene) + "-540x960.txt"), std::ios::binary) << text;
    };
    // Without the four crop numbers, the path stands where the third number is expected, so the
    // first line already fails and nothing is read.
    write("OldScene", "540 960 art/box\n");
    // Four zeros stand for no crop and give a key equal to one made without it. The second line
    // breaks off inside its crop, so the first line is kept and the second dropped.
    write("CutScene", "540 960 0 0 0 0 art/box\n10 20 0 0\n");
    ScenePrefetch again(dir / "cache");
    EXPECT_TRUE(again.opening("OldScene", 540, 960).empty());
    EXPECT_EQ(again.opening("CutScene", 540, 960), (std::vector<RasterKey>{{"art/box", 540, 960}}));
}

// A software renderer on a surface, drawing an engine's scene built in code.
class Frames : public RasterFiles {
protected:
    void SetUp() override {
        // The base sets up the picture root and writes art/box, which the scene below names, so it
        // runs before the engine is built.
        RasterFiles::SetUp();
        EngineOptions o;
        o.headless = true;
        o.width = 216;
        o.height = 384;
        engine = std::make_unique<Engine>(o);
        canvas = engine->sceneRoot().createChild("canvas");
        canvas->makeCanvas();
        Node* wall = canvas->createChild("wall");
        wall->setColor({0.11f, 0.14f, 0.25f, 1});
        wall->setPicture("");
        for (int i = 0; i < 4; ++i) {
            Node* box = canvas->createChild("box" + std::to_string(i));
            // At 216 pixels across, one layout unit is a fifth of a pixel, so each box is 80x40
            // pixels. The boxes step down by 250 units and are 200 high, so they never overlap,
            // and the last ends at row 250, above the text at row 300.
            box->setRect(RectTransform::frame(100.0f + i * 200, 300.0f + i * 250, 400, 200));
            box->setPicture("art/box");
        }
        text = canvas->createChild("line");
        text->setRect(RectTransform::frame(60, 1500, 960, 200));
        text->setText("証拠を集めて謎を解け");
        // Created last, so it lies over the wall, boxes and text. With alpha 0 it shows nothing
        // until a test raises it.
        cover = canvas->createChild("cover");
        cover->setColor({0, 0, 0, 1});
        cover->setPicture("");
        cover->setAlpha(0);
    }
    void TearDown() override {
        // The engine goes first, while its pictures' folder and roots still exist. The node
        // pointers below are invalid from here on.
        engine.reset();
        RasterFiles::TearDown();
    }
    struct Target {
        // Declared before the renderer because members are initialised in that order and the
        // renderer is made from this surface.
        SDL_Surface* surf;
        SDL_Renderer* sdl;
        explicit Target(int w, int h)
            : surf(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)), sdl(SDL_CreateSoftwareRenderer(surf)) {}
        ~Target() {
            // The renderer draws into the surface, so it is destroyed before the surface is freed.
            // Targets are passed by reference or pointer, since a copy would release the same pair
            // again.
            SDL_DestroyRenderer(sdl);
            SDL_FreeSurface(surf);
        }
        // The pitch is in bytes and may exceed the width, so it is divided by the 4 bytes of a
        // pixel to step in whole pixels.
        std::uint32_t at(int x, int y) const { return static_cast<const std::uint32_t*>(surf->pixels)[y * surf->pitch / 4 + x]; }
    };
    // Largest difference of any colour channel between two frames (what shows).
    static int difference(const Target& a, const Target& b) {
        // The shifts 0, 8 and 16 take blue, green and red, and alpha is left out. Between
        // 0xff102030 and 0xff102533 the result is 5, from green. The loops use the first frame's
        // size, so the second must be at least as large.
        int worst = 0;
        for (int y = 0; y < a.surf->h; ++y)
            for (int x = 0; x < a.surf->w; ++x)
                for (int s = 0; s < 24; s += 8)
                    worst = std::max(worst, std::abs(int((a.at(x, y) >> s) & 255) - int((b.at(x, y) >> s) & 255)));
        return worst;
    }

    std::unique_ptr<Engine> engine;
    // Plain pointers to nodes of the engine's scene; the fixture never deletes them itself.
    Node* canvas = nullptr;
    Node* text = nullptr;
    Node* cover = nullptr;
};

TEST_F(Frames, AFrameWaitsForAllItsPicturesAndIsThenWhole) {
    RasterCache cache({{}, std::size_t(64) << 20, 2});
    Target t(216, 384);
    Renderer r(t.sdl, cache, {});
    // The sequence a caller follows: prepare returns false while a picture is missing, waitingFor
    // names what to wait for, and render comes after a prepare that returned true.
    EXPECT_FALSE(r.prepare(*engine));
    EXPECT_EQ(r.waitingFor().size(), 1u);  // four boxes of one size: one picture
    for (const RasterKey& k : r.waitingFor()) cache.wait(k);
    ASSERT_TRUE(r.prepare(*engine));
    r.render();
    // Every box shows its gold half: none is left out.
    for (int i = 0; i < 4; ++i) {
        // The point is 50 units into the box, within its gold left half of 200, and halfway down.
        // For box 0 that is x = 150 * 0.2 = 30 and y = 400 * 0.2 = 80.
        const int x = int((100 + i * 200 + 50) * 0.2f), y = int((300 + i * 250 + 100) * 0.2f);
        EXPECT_EQ(t.at(x, y), 0xffc9a245u) << "box " << i;
    }
    EXPECT_TRUE(r.prepare(*engine));
    EXPECT_TRUE(r.unchanged());  // nothing moved: nothing to present
}

TEST_F(Frames, PastItsTextureBudgetARendererKeepsOnlyTheFramesOwnPictures) {
    writeSvg("art/seal", "#8A6A48");
    const std::size_t oneBox = 80 * 40 * 4;  // a 400x200 box at a fifth of the size
    struct Case {
        const char* what;
        std::size_t budget;
        std::size_t heldAfterSwitch;
    };
    // The four boxes share one texture of 12800 bytes. After the switch to the other picture, the
    // roomy budget holds both, 25600 bytes. A budget of 0 still holds the 12800 the current frame
    // draws with, since those cannot be given up.
    const std::vector<Case> cases = {
        {"room for both", std::size_t(64) << 20, 2 * oneBox},
        {"room for one frame's only", 0, oneBox},
    };
    for (const Case& c : cases) {
        // The case before left the boxes on the other picture, so they are set back before the new
        // renderer draws its first frame.
        for (int i = 0; i < 4; ++i) canvas->find("box" + std::to_string(i))->setPicture("art/box");
        RasterCache cache({{}, std::size_t(64) << 20, 2});
        Target t(216, 384);
        Renderer r(t.sdl, cache, {true, false, c.budget});
        r.draw(*engine);
        EXPECT_EQ(r.pictureBytes(), oneBox) << c.what;
        for (int i = 0; i < 4; ++i) canvas->find("box" + std::to_string(i))->setPicture("art/seal");
        r.draw(*engine);
        EXPECT_EQ(r.pictureBytes(), c.heldAfterSwitch) << c.what;
        EXPECT_EQ(cache.memoryBytes(), 0u) << c.what;  // uploaded pictures are not kept twice
        for (int i = 0; i < 4; ++i) {
            const int x = int((100 + i * 200 + 50) * 0.2f), y = int((300 + i * 250 + 100) * 0.2f);
            EXPECT_EQ(t.at(x, y), 0xff8a6a48u) << c.what << ": box " << i;
        }
    }
}

// A picture made to cover any screen shape, centred: only what the screen
// shows becomes a texture or a disk copy, and it draws the very pixels the
// whole picture would.
TEST_F(Frames, ABackdropLargerThanTheScreenKeepsOnlyWhatTheScreenShows) {
    // The tiles are 180 units square, 8 across and 13 down, which fills 1440x2340. Neighbouring
    // tiles differ in colour, so a part cut at the wrong place or drawn a pixel aside changes
    // pixels along the tile edges.
    std::ofstream svg(dir / "assets" / "art" / "mood.svg");
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1440\" height=\"2340\" viewBox=\"0 0 1440 2340\">";
    for (int row = 0; row < 13; ++row)
        for (int col = 0; col < 8; ++col)
            svg << "<rect x=\"" << col * 180 << "\" y=\"" << row * 180 << "\" width=\"180\" height=\"180\" fill=\"rgb("
                << 20 * col << "," << 15 * row << "," << (40 * (row + col)) % 256 << ")\"/>";
    svg << "</svg>";
    // Closed by hand because this stream lives to the end of the test, and unflushed text would
    // leave the renderer an incomplete picture.
    svg.close();
    Node* mood = canvas->createChild("mood");
    mood->setRect(RectTransform::frame(-180, -210, 1440, 2340));  // 288x468 pixels, centred on 216x384
    mood->setPicture("art/mood");

    RasterCache cache(disk());
    Target t(216, 384);
    Renderer r(t.sdl, cache, {});
    r.draw(*engine);
    // That is 218 * 386 * 4 = 336592 bytes, against 539136 for the whole 288x468 picture.
    const std::size_t boxes = 80 * 40 * 4, kept = std::size_t(218) * 386 * 4;  // the screen and a pixel round it
    EXPECT_EQ(r.pictureBytes(), boxes + kept);
    // This key has no crop, so it is a raster of its own and gives the uncut pixels to compare the
    // screen with.
    const auto whole = cache.wait({"art/mood", 288, 468});
    ASSERT_TRUE(whole && whole->ok());
    ASSERT_EQ(whole->image.w, 288);
    // The picture starts at -180 * 0.2 = -36 across and -210 * 0.2 = -42 down, so screen pixel (0,
    // 0) shows column 36 of row 42.
    int differing = 0;
    for (int y = 0; y < 384; ++y)
        for (int x = 0; x < 216; ++x) differing += t.at(x, y) != whole->image.pixels[std::size_t(y + 42) * 288 + x + 36];
    EXPECT_EQ(differing, 0);

    // The next start reads the kept part from disk.
    RasterCache again(disk());
    Target t2(216, 384);
    Renderer r2(t2.sdl, again, {});
    r2.draw(*engine);
    EXPECT_EQ(again.rasterised(), 0u);
    EXPECT_EQ(again.fromDisk(), 2u);  // the boxes' picture and the backdrop's part
    EXPECT_EQ(difference(t, t2), 0);

    // Off centre it is whole again: moving never shows an edge that was cut.
    mood->setRect(RectTransform::frame(-100, -210, 1440, 2340));
    r2.draw(*engine);
    EXPECT_EQ(r2.pictureBytes(), boxes + kept + std::size_t(288) * 468 * 4);
    EXPECT_EQ(t2.at(0, 0), whole->image.pixels[std::size_t(42) * 288 + 20]);
}

// Unpacked straight into the software renderer's textures, packed pictures
// draw what unpacked ones draw.
TEST_F(Frames, PackedPicturesDrawWhatUnpackedOnesDraw) {
    // A cover partly let through makes the comparison include blending over the pictures, not just
    // copying them.
    cover->setAlpha(0.4f);
    Target unpacked(216, 384), packed(216, 384);
    {
        RasterCache cache({{}, std::size_t(64) << 20, 2});
        Renderer r(unpacked.sdl, cache, {});
        r.draw(*engine);
    }
    RasterCache::Options options{{}, std::size_t(64) << 20, 2};
    options.packed = true;
    RasterCache cache(options);
    Renderer r(packed.sdl, cache, {});
    r.draw(*engine);
    EXPECT_EQ(r.pictureBytes(), std::size_t(80) * 40 * 4);
    EXPECT_EQ(cache.memoryBytes(), 0u);  // nor kept twice
    EXPECT_EQ(difference(unpacked, packed), 0);
    // Two blank frames would also be equal, so this makes sure that the box at (30, 80) differs
    // from the wall in the corner.
    EXPECT_NE(packed.at(int(150 * 0.2f), int(400 * 0.2f)), packed.at(0, 0));  // a box shows
}

TEST_F(Frames, KeptLayersDrawWhatAFullRedrawDraws) {
    RasterCache cache({{}, std::size_t(64) << 20, 2});
    Target kept(216, 384), full(216, 384);
    // The two renderers differ in one option, the keeping of layers, and share the cache, so any
    // difference in pixels comes from the kept layers.
    Renderer cached(kept.sdl, cache, {false, true});
    Renderer plain(full.sdl, cache, {false, false});
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool expectKept;
    };
    // The changes add up, each applied to the scene the previous ones left, so their order
    // matters. Something can be reused when the change lies above other drawing, as with the text
    // or the cover. A change to the wall, at the very back, leaves nothing beneath it to reuse,
    // and a fully opaque cover leaves nothing else to draw.
    const std::vector<Change> changes = {
        {"first frame", [] {}, false},
        {"typewriter: two characters", [&] { text->editLabel().visibleUnits = 2; }, true},
        {"typewriter: five characters", [&] { text->editLabel().visibleUnits = 5; }, true},
        {"the whole line", [&] { text->editLabel().visibleUnits = -1; }, true},
        {"the fade cover comes in", [&] { cover->setAlpha(0.25f); }, true},
        {"the fade goes on", [&] { cover->setAlpha(0.6f); }, true},
        {"a box under the text moves", [&] { canvas->find("box3")->setLocalPosition({300, 600}); }, true},
        {"the second box moves: too little below it to keep", [&] { canvas->find("box0")->setLocalPosition({100, 200}); }, false},
        {"the wall changes colour", [&] { canvas->find("wall")->setColor({0.5f, 0.2f, 0.2f, 1}); }, false},
        {"the fade lifts", [&] { cover->setAlpha(0); }, true},
        {"the wall turns black", [&] { canvas->find("wall")->setColor({0, 0, 0, 1}); }, false},
        {"a fade over the black wall", [&] { cover->setAlpha(0.8f); }, true},
        {"fully black: nothing under the cover is drawn", [&] { cover->setAlpha(1); }, false},
    };
    for (const Change& c : changes) {
        c.apply();
        cached.draw(*engine);
        plain.draw(*engine);
        EXPECT_EQ(cached.keptOperations() > 0, c.expectKept) << c.what;
        EXPECT_LE(difference(kept, full), 1) << c.what;  // a darkened copy may round one step apart
        // Where only the wall shows, both draw the wall under the cover's black.
        const Color wall = canvas->find("wall")->color();
        // The cover is black, so what shows is the wall's colour times what the cover lets
        // through. With red at 0.5 under a cover of 0.6, that is 0.5 * 0.4 * 255 = 51. This check
        // catches an error that both renderers might share.
        const float shown = 1 - cover->alpha();
        const std::uint32_t px = full.at(2, 2);
        for (auto [channel, value] : {std::pair{16, wall.r}, {8, wall.g}, {0, wall.b}})
            EXPECT_NEAR(int((px >> channel) & 255), value * shown * 255, 1.5) << c.what << ", shift " << channel;
    }
}

TEST_F(Frames, BlendsDrawnIntoTheSoftwareOutputMatchSdlsOwn) {
    RasterCache cache({{}, std::size_t(64) << 20, 2});
    // Letterboxed: the picture sits 8 pixels in from the surface's edges.
    Target direct(232, 400), drawnBySdl(232, 400);
    const SDL_Rect viewport{8, 8, 216, 384};
    // Set before the renderers are made, on both targets alike. The surfaces are 16 pixels larger
    // each way than the viewport, which leaves a border of 8 on each side.
    for (const Target* t : {&direct, &drawnBySdl}) SDL_RenderSetViewport(t->sdl, &viewport);
    // Handing over the surface lets this renderer write blends into its pixels itself; the other
    // gets none and leaves them to SDL. The counts of direct operations below confirm that the two
    // really took different ways.
    Renderer ours(direct.sdl, cache, {false, false, std::size_t(256) << 20, direct.surf});
    Renderer sdls(drawnBySdl.sdl, cache, {false, false});
    Node* list = canvas->createChild("list");
    list->setRect(RectTransform::frame(500, 1200, 400, 150));
    list->makeScrollView();
    Node* inList = list->createChild("boxInList");
    // The box sticks out of its list by 100 units on the left and by 50 + 200 - 150 = 100 at the
    // bottom, so direct drawing has to respect a clip on two sides.
    inList->setRect(RectTransform::frame(-100, 50, 400, 200));
    inList->setPicture("art/box");
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // These also add up from frame to frame. Moving box0 to -150 puts its left edge 30 pixels
    // outside the viewport, where drawing straight into the surface would reach the border or
    // beyond if it were not clipped.
    const std::vector<Change> changes = {
        {"cut-out boxes, text, a clipped box", [] {}},
        {"a faded box", [&] { canvas->find("box1")->setAlpha(0.5f); }},
        {"tinted text", [&] { text->editLabel().color = {0.79f, 0.64f, 0.27f, 1}; }},
        {"part of a line", [&] { text->editLabel().visibleUnits = 3; }},
        {"a faded box past the viewport's edge", [&] { canvas->find("box0")->setLocalPosition({-150, 200}); }},
        {"the clipped box fades", [&] { inList->setAlpha(0.3f); }},
        {"the dimming cover", [&] { cover->setAlpha(0.4f); }},
    };
    for (const Change& c : changes) {
        c.apply();
        ours.draw(*engine);
        sdls.draw(*engine);
        EXPECT_GT(ours.directOperations(), 0u) << c.what;
        EXPECT_EQ(sdls.directOperations(), 0u) << c.what;
        EXPECT_LE(difference(direct, drawnBySdl), 3) << c.what;  // the two round differently
        // Nothing is drawn outside the viewport.
        EXPECT_EQ(direct.at(2, 2) & 0xFFFFFF, 0u) << c.what;
        EXPECT_EQ(direct.at(229, 397) & 0xFFFFFF, 0u) << c.what;
    }
}

// The renderer's one font face changes size as each text asks: a size asked
// after another must not measure or draw at the one before.
TEST_F(Frames, TextIsMeasuredAndDrawnAtTheSizeItAsks) {
    RasterCache cache({{}, std::size_t(64) << 20, 2});
    Target t(216, 384);
    Renderer r(t.sdl, cache, {false, false});
    const std::string six = "証拠を集めて";  // six full-width characters, one em each
    // The sizes go up, down and back to earlier ones, so a width remembered for the wrong size
    // shows up. At 31 pixels the line must measure about 186. The wrapping width of 10000 is far
    // above the widest, 240, so there is a single line.
    for (int px : {20, 40, 20, 31, 40}) {
        const auto& lines = r.layout(six, px, 10000);
        ASSERT_EQ(lines.size(), 1u) << px;
        EXPECT_NEAR(lines[0].width, 6.0f * px, 1.5f) << px;
    }
    // Two sizes in one frame: the larger line's ink is twice as tall.
    text->setText(six);
    text->editLabel().fontSize = 100;  // 20 px at this screen's scale
    Node* big = canvas->createChild("big");
    big->setRect(RectTransform::frame(60, 1710, 960, 210));
    big->setText(six);
    big->editLabel().fontSize = 200;
    cover->setAlpha(0);
    r.draw(*engine);
    // Counts from the first to the last row with a light pixel, judged by the green channel, and
    // gives 0 when there is none. The boxes' gold has a green of 162 and would count as ink as
    // well, so the rows passed in have to stay clear of the boxes.
    auto inkRows = [&](int top, int bottom) {
        int first = -1, last = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 216; ++x)
                if (((t.at(x, y) >> 8) & 255) > 128) {
                    if (first < 0) first = y;
                    last = y;
                    break;
                }
        return first < 0 ? 0 : last - first + 1;
    };
    const int small = inkRows(int(1500 * 0.2f), int(1700 * 0.2f)), large = inkRows(int(1710 * 0.2f), 384);
    // Must stop the test here, because the next line divides by it.
    ASSERT_GT(small, 0);
    // The tolerance is wide because ink heights are whole pixels: one row more or less at the
    // small size already moves the ratio noticeably.
    EXPECT_NEAR(double(large) / small, 2.0, 0.35);
}

TEST_F(Frames, ScreenshotsAreThePngOfTheFrame) {
    RasterCache cache({{}, std::size_t(64) << 20, 2});
    Target t(216, 384);
    Renderer r(t.sdl, cache, {false, false});
    text->editLabel().visibleUnits = 3;
    r.draw(*engine);
    const fs::path png = dir / "shot.png";
    ASSERT_TRUE(writePng(t.surf, png.string()));
    SDL_Surface* back = IMG_Load(png.string().c_str());
    ASSERT_NE(back, nullptr);
    // The loader chooses a pixel format to suit the file, so the picture is converted to the
    // frame's own layout before pixels are compared.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(back);
    ASSERT_EQ(argb->w, 216);
    ASSERT_EQ(argb->h, 384);
    // The frame's alpha is forced to 255 in the comparison, so the PNG must be opaque whatever
    // alpha drawing left in the surface.
    int wrong = 0;
    for (int y = 0; y < 384; ++y)
        for (int x = 0; x < 216; ++x)
            if (static_cast<const std::uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x] != (t.at(x, y) | 0xff000000u)) ++wrong;
    SDL_FreeSurface(argb);
    EXPECT_EQ(wrong, 0);
}

TEST_F(Frames, ATypewriterShowsOnlyTheRevealedPartOfTheLine) {
    RasterCache cache({{}, std::size_t(64) << 20, 2});
    Target t(216, 384);
    Renderer r(t.sdl, cache, {false, false});
    // Gives the rightmost lit column, or -1 when no text shows. Rows 300 to 339 are the text's own
    // box, 1500 to 1700 units, and lie below the last picture box, whose gold would count as
    // light.
    auto inkColumns = [&] {
        // Columns of the text box with any light pixel (the text is white on navy).
        int last = -1;
        for (int x = 0; x < 216; ++x)
            for (int y = 300; y < 340; ++y)
                if (((t.at(x, y) >> 8) & 255) > 128) last = x;
        return last;
    };
    // Zero hides the whole line, while -1 further down shows all of it.
    text->editLabel().visibleUnits = 0;
    r.draw(*engine);
    EXPECT_EQ(inkColumns(), -1);
    text->editLabel().visibleUnits = 3;
    r.draw(*engine);
    const int three = inkColumns();
    text->editLabel().visibleUnits = 6;
    r.draw(*engine);
    const int six = inkColumns();
    text->editLabel().visibleUnits = -1;
    r.draw(*engine);
    const int all = inkColumns();
    // Only the order of the columns is compared, since exact positions depend on the font's
    // glyphs. The line has ten characters, so six of them must still end short of the whole.
    EXPECT_GT(three, 0);
    EXPECT_GT(six, three);
    EXPECT_GT(all, six);
}

}  // namespace
