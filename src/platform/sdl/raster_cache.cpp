#include "platform/sdl/raster_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/assets.h"

namespace platform {
namespace {

// Bumped whenever the rasteriser or the packing changes what a file holds.
constexpr std::uint64_t kFormatSalt = 0x51524153'00000001ull;

std::uint64_t fnv1a(const void* data, std::size_t n, std::uint64_t h = 0xcbf29ce484222325ull) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const auto size = in.tellg();
    if (size < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

// Written beside the final name and renamed over it, so another process
// reading the cache at the same time never sees half a file.
void writeAtomically(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    auto tmp = p;
    tmp += ".tmp" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            out.close();
            std::filesystem::remove(tmp, ec);
            return;
        }
    }
    std::filesystem::rename(tmp, p, ec);
    if (ec) std::filesystem::remove(tmp, ec);
}

raster::Image fromSurface(SDL_Surface* surf) {
    raster::Image img;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return img;
    img.w = argb->w;
    img.h = argb->h;
    img.pixels.resize(std::size_t(img.w) * std::size_t(img.h));
    SDL_LockSurface(argb);
    for (int y = 0; y < img.h; ++y)
        std::memcpy(img.pixels.data() + std::size_t(y) * img.w, static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch,
                    std::size_t(img.w) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return img;
}

std::size_t bytesOf(const Raster& r) { return r.image.pixels.size() * 4 + sizeof(Raster); }

}  // namespace

RasterCache::RasterCache(Options options) : options_(std::move(options)) {}

RasterCache::~RasterCache() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

namespace {
#ifdef __EMSCRIPTEN__
// The browser build runs on one thread: pictures are made where they are asked for.
constexpr bool kWorkerThreads = false;
#else
constexpr bool kWorkerThreads = true;
#endif
}  // namespace

std::filesystem::path RasterCache::defaultDiskDir() {
    // A browser's files live in memory: a disk copy there would only double it.
    if (!kWorkerThreads) return {};
    if (const char* dir = std::getenv("QUORRIN_CACHE_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "quorrin" / "rasters";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".cache" / "quorrin" / "rasters";
    return {};
}

RasterCache& RasterCache::shared() {
    static RasterCache cache(Options{defaultDiskDir()});
    return cache;
}


void RasterCache::startWorkers() {
    if (!kWorkerThreads || !threads_.empty()) return;
    int n = options_.workers;
    if (n <= 0) n = std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 6);
    for (int i = 0; i < n; ++i)
        threads_.emplace_back([this] {
            work();
            // SDL keeps per-thread state (its error text) that only its own threads free.
            SDL_TLSCleanup();
        });
}

void RasterCache::request(const RasterKey& key, bool background) {
    // One thread has no time for pictures nobody is waiting for.
    if (!kWorkerThreads && background) return;
    {
        std::lock_guard lock(mutex_);
        if (background) {
            if (entries_.count(key) || !backgroundSeen_.insert(key).second) return;
            background_.push_back(key);
        } else {
            auto [it, fresh] = entries_.try_emplace(key);
            if (!fresh) return;
            it->second.queued = true;
            queue_.push_back(key);
        }
        startWorkers();
    }
    wake_.notify_one();
    if (!kWorkerThreads) workHere();
}

void RasterCache::workHere() {
    std::unique_lock lock(mutex_);
    while (!queue_.empty()) {
        RasterKey key = queue_.front();
        queue_.pop_front();
        lock.unlock();
        if (auto raster = produce(key, false)) store(key, std::move(raster));
        lock.lock();
    }
}

std::shared_ptr<const Raster> RasterCache::get(const RasterKey& key) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end() || !it->second.raster) return nullptr;
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    return it->second.raster;
}

std::shared_ptr<const Raster> RasterCache::wait(const RasterKey& key) {
    std::unique_lock lock(mutex_);
    for (;;) {
        auto it = entries_.find(key);
        if (it != entries_.end() && it->second.raster) {
            lru_.splice(lru_.begin(), lru_, it->second.lru);
            return it->second.raster;
        }
        if (it == entries_.end()) {
            entries_[key].queued = true;
            // Asked for now: ahead of whatever else is waiting.
            queue_.push_front(key);
            startWorkers();
            wake_.notify_one();
        }
        if (!kWorkerThreads) {
            lock.unlock();
            workHere();
            lock.lock();
            continue;
        }
        done_.wait(lock);
    }
}

void RasterCache::release(const RasterKey& key) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end() || !it->second.raster) return;
    bytes_ -= bytesOf(*it->second.raster);
    lru_.erase(it->second.lru);
    entries_.erase(it);
}

void RasterCache::clearMemory() {
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.raster) it = entries_.erase(it);
        else ++it;
    }
    lru_.clear();
    bytes_ = 0;
}

void RasterCache::setOnReady(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    onReady_ = std::move(fn);
}

std::size_t RasterCache::memoryBytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

void RasterCache::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty() || !background_.empty(); });
        if (stopping_) return;
        const bool background = queue_.empty();
        RasterKey key = background ? background_.front() : queue_.front();
        (background ? background_ : queue_).pop_front();
        ++working_;
        if (!background) ++workingForeground_;
        lock.unlock();
        auto raster = produce(key, background);
        if (raster) store(key, std::move(raster));
        lock.lock();
        --working_;
        if (!background) --workingForeground_;
        if (!background && workingForeground_ == 0 && queue_.empty() && onReady_) {
            auto notify = onReady_;
            lock.unlock();
            notify();
            lock.lock();
        }
        if (working_ == 0 && queue_.empty() && background_.empty()) done_.notify_all();
    }
}

void RasterCache::drain() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return working_ == 0 && queue_.empty() && background_.empty(); });
}

void RasterCache::store(const RasterKey& key, std::shared_ptr<const Raster> r) {
    {
        std::lock_guard lock(mutex_);
        Entry& e = entries_[key];
        e.queued = false;
        e.raster = std::move(r);
        lru_.push_front(key);
        e.lru = lru_.begin();
        bytes_ += bytesOf(*e.raster);
        evictOverBudget();
    }
    done_.notify_all();
}

void RasterCache::evictOverBudget() {
    while (bytes_ > options_.memoryBudget && lru_.size() > 1) {
        auto it = entries_.find(lru_.back());
        bytes_ -= bytesOf(*it->second.raster);
        entries_.erase(it);
        lru_.pop_back();
    }
}

std::shared_ptr<const Raster> RasterCache::produce(const RasterKey& key, bool diskOnly) {
    auto out = std::make_shared<Raster>();
    auto file = assets::find(key.path, {".svg", ".png"});
    if (!file) {
        out->error = "picture not found: " + key.path;
        return out;
    }
    auto source = assets::readBytes(*file);
    if (!source) {
        out->error = "cannot read picture " + file->string();
        return out;
    }
    const bool svg = file->extension() == ".svg";
    std::filesystem::path packed;
    if (!options_.diskDir.empty()) {
        std::uint64_t h = fnv1a(source->data(), source->size(), kFormatSalt);
        const int size[3] = {svg ? key.w : 0, svg ? key.h : 0, SDL_IMAGE_MAJOR_VERSION * 10000 + SDL_IMAGE_MINOR_VERSION * 100 + SDL_IMAGE_PATCHLEVEL};
        h = fnv1a(size, sizeof size, h);
        char name[64];
        std::snprintf(name, sizeof name, "%016llx-%dx%d.qrs", static_cast<unsigned long long>(h), key.w, key.h);
        packed = options_.diskDir / name;
        std::error_code ec;
        if (diskOnly && std::filesystem::exists(packed, ec)) return nullptr;
        if (!diskOnly) {
            if (auto bytes = readBytes(packed)) {
                if (auto img = raster::decode(bytes->data(), bytes->size())) {
                    out->image = std::move(*img);
                    ++fromDisk_;
                    return out;
                }
            }
        }
    }
    // Closing down: what is left is not worth rasterising.
    if (stopping_) return nullptr;
    // SDL_image leaks a little on text that is no SVG at all: such a file is
    // told apart here and reported the same way.
    if (svg && std::string_view(reinterpret_cast<const char*>(source->data()), source->size()).find("<svg") ==
                   std::string_view::npos) {
        out->error = "cannot load picture " + file->string() + ": not an SVG document";
        return out;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(source->data(), int(source->size()));
    SDL_Surface* surf = nullptr;
    if (rw) surf = svg ? IMG_LoadSizedSVG_RW(rw, std::max(key.w, 1), std::max(key.h, 1)) : IMG_Load_RW(rw, 0);
    if (rw) SDL_RWclose(rw);
    if (!surf) {
        out->error = "cannot load picture " + file->string() + ": " + IMG_GetError();
        return out;
    }
    out->image = fromSurface(surf);
    SDL_FreeSurface(surf);
    ++rasterised_;
    if (!packed.empty() && out->ok()) writeAtomically(packed, raster::encode(out->image));
    return diskOnly ? nullptr : out;
}

}  // namespace platform
