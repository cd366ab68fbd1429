// Pictures as pixels, prepared away from the game thread. A picture is
// asked for at the pixel size it is drawn at; worker threads read the file,
// look for a packed copy in the per-user cache directory (named by a hash of
// the picture's bytes, so an edited picture is rasterised afresh), and
// otherwise rasterise the SVG (or decode the PNG) and store the copy for the
// next start. The game thread only asks, polls and uploads: it never
// rasterises. Rasters are kept in memory up to a budget, least recently used
// first out. The disk copies have a budget of their own: when they outgrow
// it, a worker deletes the least recently used ones once nothing else is
// waiting. Several game processes may share the folder: files appear by
// rename and go by unlink, and a copy that cannot be read whole, or does
// not check out, is rasterised again.
#pragma once

#include <atomic>
#include <compare>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/sdl/raster_codec.h"

namespace platform {

// The part of a picture that is kept: a w x h rectangle at (x, y) of the
// size it is asked for (nothing set: all of it). A picture larger than the
// screen keeps only what the screen can show.
struct RasterCrop {
    int x = 0, y = 0, w = 0, h = 0;
    bool whole() const { return w <= 0 || h <= 0; }
    auto operator<=>(const RasterCrop&) const = default;
};

struct RasterKey {
    RasterKey() = default;
    RasterKey(std::string path, int w, int h, RasterCrop crop = {}) : path(std::move(path)), w(w), h(h), crop(crop) {}
    std::string path;  // logical asset path
    int w = 0, h = 0;  // pixel size asked for
    RasterCrop crop;
    // Spelled out: the browser build's standard library has no <=> for strings.
    bool operator<(const RasterKey& o) const {
        if (path != o.path) return path < o.path;
        return std::tie(w, h, crop) < std::tie(o.w, o.h, o.crop);
    }
    bool operator==(const RasterKey& o) const { return path == o.path && w == o.w && h == o.h && crop == o.crop; }
};

// `key` as drawn with its top left at (x, y) of a view w x h: a picture
// centred on the view and larger than it (a backdrop made to cover any
// screen shape) keeps what the view shows, and a pixel more each way for
// rounding. Any other picture is kept whole: one that moves then keeps the
// same raster wherever it is.
RasterKey keptInView(RasterKey key, float x, float y, int viewW, int viewH);

struct Raster {
    raster::Image image;                // the pixels, unless they are kept packed
    std::vector<std::uint8_t> packed;   // or their packed form, to be unpacked where they go
    int w = 0, h = 0;                   // 0 when the picture is missing or unreadable
    bool opaque = false;                // every pixel is
    std::string error;                  // why it is empty, for the game thread to log
    bool ok() const { return w > 0 && h > 0; }
};

class RasterCache {
public:
    struct Options {
        std::filesystem::path diskDir;  // empty: memory only
        std::size_t memoryBudget = std::size_t(96) << 20;
        int workers = 0;                // 0: from the processor count
        // Every picture of the game packs to about 56 MB at a phone's full
        // 1080x1920, 24 MB at the desktop window's 540x960 and 29 MB at a
        // 1080-line full screen: all three fit, so one machine's own sizes
        // are never trimmed; old edits and odd sizes are.
        std::size_t diskBudget = std::size_t(128) << 20;
        // Rasters are handed over packed (a tenth of the memory or less),
        // to be unpacked straight into their textures.
        bool packed = false;
    };

    explicit RasterCache(Options options);
    ~RasterCache();
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    // The process's cache, on the per-user cache directory.
    static RasterCache& shared();
    // $QUORRIN_CACHE_DIR, else $XDG_CACHE_HOME/quorrin/rasters, else ~/.cache/quorrin/rasters.
    static std::filesystem::path defaultDiskDir();

    // Queues the picture unless it is ready or on its way. `background`
    // work runs after everything else and only warms the disk copy.
    void request(const RasterKey& key, bool background = false);
    // The finished raster, or nullptr while it is not ready (never blocks).
    std::shared_ptr<const Raster> get(const RasterKey& key);
    // Blocks until the picture is finished (queued first when needed).
    std::shared_ptr<const Raster> wait(const RasterKey& key);
    // Blocks until nothing is queued or being worked on, background work included.
    void drain();
    // Ends the workers once their current picture is done; what is queued
    // waits for the next request to start them again. For the game's end:
    // workers read the asset roots and other statics that exit handlers destroy.
    void stopWorkers();
    // Drops the memory copy (the caller keeps its own, e.g. a texture).
    void release(const RasterKey& key);
    // Called on a worker thread when the last queued picture is finished
    // (background work aside): one wake-up for a frame's pictures.
    void setOnReady(std::function<void()> fn);
    // Forgets the memory copies (the disk copies stay).
    void clearMemory();
    // Trims the disk copies to their budget on a worker, after all other
    // work (also done by itself on first use and when writes outgrow it).
    void trimDisk();

    std::size_t memoryBytes() const;
    std::uint64_t rasterised() const { return rasterised_; }  // rasterised from the source
    std::uint64_t fromDisk() const { return fromDisk_; }
    std::uint64_t diskFilesTrimmed() const { return trimmed_; }

private:
    struct Entry {
        std::shared_ptr<const Raster> raster;  // null while queued or working
        std::list<RasterKey>::iterator lru;
        bool queued = false;
    };
    void startWorkers();
    void work();
    // Without threads (the browser build): makes the queued pictures here.
    void workHere();
    std::shared_ptr<const Raster> produce(const RasterKey& key, bool diskOnly);
    void store(const RasterKey& key, std::shared_ptr<const Raster> r);
    void evictOverBudget();
    bool trimDue() const;  // under mutex_
    void trimDiskNow();
    void wroteToDisk(std::size_t bytes);

    Options options_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<RasterKey> queue_, background_;
    std::set<RasterKey> backgroundSeen_;
    std::map<RasterKey, Entry> entries_;
    std::list<RasterKey> lru_;  // most recent first, finished entries only
    std::size_t bytes_ = 0;
    int working_ = 0, workingForeground_ = 0;  // pictures (and trims) workers are on
    bool trimWanted_ = false, trimming_ = false;  // one trim at a time
    std::size_t diskBytes_ = 0;  // what the folder held at the last trim, plus what was written since
    std::function<void()> onReady_;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> threads_;
    std::atomic<std::uint64_t> rasterised_{0}, fromDisk_{0}, trimmed_{0};
};

}  // namespace platform
