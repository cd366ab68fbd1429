#include "platform/sdl/raster_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>

#include "platform/assets.h"

namespace platform {
namespace {

// Bumped whenever the rasteriser, the packing or the file layout changes
// what a file holds.
constexpr std::uint64_t kFormatSalt = 0x51524153'00000002ull;
// A temporary file this old was left by a writer that died.
constexpr auto kStaleTemporary = std::chrono::minutes(10);
// Trimming goes below the budget, so that the next few pictures written do
// not each cost a look through the folder.
constexpr std::size_t trimTarget(std::size_t budget) { return budget / 4 * 3; }

std::uint64_t fnv1a(const void* data, std::size_t n, std::uint64_t h = 0xcbf29ce484222325ull) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

// The check a disk copy ends with: of its bytes and of the name it was
// written under, so that a damaged file, or a sound one under another
// picture's name, is not taken. Eight bytes a step: it runs on every read.
std::uint64_t fileCheck(const std::uint8_t* p, std::size_t n, std::uint64_t name) {
    std::uint64_t h = name ^ (0x9e3779b97f4a7c15ull * (n + 1));
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        h = (h ^ word) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    }
    return fnv1a(p + i, n - i, h);
}

// A raster of w x h (one more each way, rounded up) packs into at most five
// bytes a pixel, plus its frame.
std::size_t largestFile(int w, int h) { return std::size_t(w + 1) * std::size_t(h + 1) * 5 + 64; }
constexpr std::size_t kLargestUnsizedFile = std::size_t(256) << 20;

bool hexDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'); });
}
bool digits(std::string_view s) {
    return !s.empty() && s.size() <= 6 && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// "0123456789abcdef-WxH.qrs": the only names this cache reads or trims.
bool isPackedName(std::string_view name) {
    constexpr std::string_view ext = ".qrs";
    if (name.size() < 17 + 3 + ext.size() || name.substr(name.size() - ext.size()) != ext || name[16] != '-') return false;
    if (!hexDigits(name.substr(0, 16))) return false;
    const std::string_view size = name.substr(17, name.size() - 17 - ext.size());
    const std::size_t x = size.find('x');
    return x != std::string_view::npos && digits(size.substr(0, x)) && digits(size.substr(x + 1));
}
// A packed name followed by ".tmp-PID-N": a copy being written.
bool isTemporaryName(std::string_view name) {
    const std::size_t at = name.find(".qrs.tmp-");
    return at != std::string_view::npos && isPackedName(name.substr(0, at + 4));
}

// The copy's bytes without its check, or nullopt when it is not a whole,
// checked copy in a plain file of the folder (a link is never followed).
// A copy that is read is marked as just used, for trimming.
std::optional<std::vector<std::uint8_t>> readPacked(const std::filesystem::path& p, std::uint64_t name, std::size_t largest) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::vector<std::uint8_t>> out;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 8 && std::size_t(st.st_size) <= largest + 8) {
        std::vector<std::uint8_t> bytes(std::size_t(st.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += std::size_t(n);
        }
        if (got == bytes.size()) {
            std::uint64_t stored = 0;
            std::memcpy(&stored, bytes.data() + got - 8, 8);
            bytes.resize(got - 8);
            if (stored == fileCheck(bytes.data(), bytes.size(), name)) {
                ::futimens(fd, nullptr);
                out = std::move(bytes);
            }
        }
    }
    ::close(fd);
    return out;
}

// Written beside the final name and renamed over it, so another process
// reading the cache at the same time never sees half a file. The temporary
// name is this process's and is created afresh, never through a link.
// Returns the bytes written, 0 when nothing was.
std::size_t writePacked(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes, std::uint64_t name) {
    static std::atomic<std::uint64_t> serial{0};
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    auto tmp = p;
    tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return 0;
    const std::uint64_t check = fileCheck(bytes.data(), bytes.size(), name);
    auto writeAll = [fd](const void* data, std::size_t n) {
        const auto* q = static_cast<const std::uint8_t*>(data);
        while (n > 0) {
            const ssize_t w = ::write(fd, q, n);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            q += w, n -= std::size_t(w);
        }
        return true;
    };
    const bool ok = writeAll(bytes.data(), bytes.size()) && writeAll(&check, sizeof check);
    if (::close(fd) != 0 || !ok || ::rename(tmp.c_str(), p.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return 0;
    }
    return bytes.size() + sizeof check;
}

// The part of a w x h raster made for `key` that is kept: its crop, scaled
// to the raster (which keeps the picture's shape, so may be a little off
// the size asked for).
SDL_Rect keptPart(const RasterKey& key, int w, int h) {
    const RasterCrop& c = key.crop;
    if (c.whole() || w <= 0 || h <= 0) return {0, 0, w, h};
    auto at = [](int v, int asked, int size) { return std::clamp(int(std::lround(double(v) * size / asked)), 0, size); };
    const int x0 = std::min(at(c.x, key.w, w), w - 1), y0 = std::min(at(c.y, key.h, h), h - 1);
    const int x1 = std::max(at(c.x + c.w, key.w, w), x0 + 1), y1 = std::max(at(c.y + c.h, key.h, h), y0 + 1);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The kept part straight into the raster's own pixels: a converted surface
// in between would be one more full-size copy per worker.
raster::Image fromSurface(SDL_Surface* surf, const SDL_Rect& part) {
    raster::Image img;
    img.w = part.w;
    img.h = part.h;
    img.pixels.resize(std::size_t(img.w) * std::size_t(img.h));
    if (!SDL_ISPIXELFORMAT_INDEXED(surf->format->format)) {
        SDL_LockSurface(surf);
        const auto* first = static_cast<const std::uint8_t*>(surf->pixels) + std::ptrdiff_t(part.y) * surf->pitch +
                            std::ptrdiff_t(part.x) * surf->format->BytesPerPixel;
        const int rc = SDL_ConvertPixels(img.w, img.h, surf->format->format, first, surf->pitch,
                                         SDL_PIXELFORMAT_ARGB8888, img.pixels.data(), img.w * 4);
        SDL_UnlockSurface(surf);
        if (rc == 0) return img;
    }
    // Palette pictures (a PNG) go through SDL's own conversion.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return {};
    SDL_LockSurface(argb);
    for (int y = 0; y < img.h; ++y)
        std::memcpy(img.pixels.data() + std::size_t(y) * img.w,
                    static_cast<const std::uint8_t*>(argb->pixels) + std::ptrdiff_t(part.y + y) * argb->pitch + part.x * 4,
                    std::size_t(img.w) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return img;
}

std::size_t bytesOf(const Raster& r) { return r.image.pixels.size() * 4 + r.packed.size() + sizeof(Raster); }

bool allOpaque(const raster::Image& img) {
    return std::all_of(img.pixels.begin(), img.pixels.end(), [](std::uint32_t argb) { return argb >> 24 == 0xFF; });
}

}  // namespace

RasterKey keptInView(RasterKey key, float x, float y, int viewW, int viewH) {
    key.crop = {};
    auto centred = [](float at, int size, int view) { return std::abs(at + float(size) / 2 - float(view) / 2) <= 1; };
    if (viewW <= 0 || viewH <= 0 || !centred(x, key.w, viewW) || !centred(y, key.h, viewH)) return key;
    const int w = std::min(key.w, viewW + 2), h = std::min(key.h, viewH + 2);
    if (w < key.w || h < key.h) key.crop = {(key.w - w) / 2, (key.h - h) / 2, w, h};
    return key;
}

RasterCache::RasterCache(Options options) : options_(std::move(options)) {}

RasterCache::~RasterCache() { stopWorkers(); }

void RasterCache::stopWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
    threads_.clear();
    std::lock_guard lock(mutex_);
    stopping_ = false;  // a later request starts them again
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
    Options options{defaultDiskDir()};
    // One thread (the browser build) has no time to spare for packing.
    options.packed = kWorkerThreads;
    static RasterCache cache(std::move(options));
    return cache;
}


void RasterCache::startWorkers() {
    if (!kWorkerThreads || !threads_.empty()) return;
    // What earlier runs left is trimmed once this run has nothing else to do.
    if (!options_.diskDir.empty()) trimWanted_ = true;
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
            wake_.notify_one();
        }
        startWorkers();  // also after stopWorkers() left it queued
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

void RasterCache::trimDisk() {
    if (!kWorkerThreads || options_.diskDir.empty()) return;
    {
        std::lock_guard lock(mutex_);
        trimWanted_ = true;
        startWorkers();
    }
    wake_.notify_all();
}

bool RasterCache::trimDue() const {
    return trimWanted_ && !trimming_ && queue_.empty() && background_.empty() && workingForeground_ == 0;
}

void RasterCache::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty() || !background_.empty() || trimDue(); });
        if (stopping_) return;
        if (queue_.empty() && background_.empty()) {
            // Nothing asked for is waiting, nor being made: the folder is trimmed now.
            trimWanted_ = false;
            trimming_ = true;
            ++working_;
            lock.unlock();
            trimDiskNow();
            lock.lock();
            --working_;
            trimming_ = false;
            if (trimDue()) wake_.notify_one();
            if (working_ == 0 && queue_.empty() && background_.empty() && !trimWanted_) done_.notify_all();
            continue;
        }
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
        if (trimDue()) wake_.notify_one();
        if (working_ == 0 && queue_.empty() && background_.empty() && !trimWanted_) done_.notify_all();
    }
}

void RasterCache::drain() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return working_ == 0 && queue_.empty() && background_.empty() && !trimWanted_; });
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

void RasterCache::wroteToDisk(std::size_t bytes) {
    bool due = false;
    {
        std::lock_guard lock(mutex_);
        diskBytes_ += bytes;
        if (diskBytes_ > options_.diskBudget && !trimWanted_) due = trimWanted_ = true;
    }
    if (due) wake_.notify_all();
}

// Least recently used first (a read or a write marks a copy used), down to
// below the budget. Only this cache's own names are looked at: anything
// else in the folder is someone else's and left alone; links are removed,
// never followed; temporary files of a writer that died go too.
void RasterCache::trimDiskNow() {
    namespace fs = std::filesystem;
    struct File {
        fs::file_time_type used;
        std::uintmax_t size;
        fs::path path;
    };
    std::vector<File> files;
    std::uintmax_t total = 0;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(options_.diskDir, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end && !stopping_; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool packed = isPackedName(name);
        if (!packed && !isTemporaryName(name)) continue;
        std::error_code fileEc;
        const fs::file_status status = it->symlink_status(fileEc);
        if (fileEc) continue;
        if (fs::is_symlink(status)) {
            fs::remove(it->path(), fileEc);
            continue;
        }
        if (!fs::is_regular_file(status)) continue;
        const std::uintmax_t size = it->file_size(fileEc);
        if (fileEc) continue;
        const fs::file_time_type used = it->last_write_time(fileEc);
        if (fileEc) continue;
        if (!packed) {
            if (now - used > kStaleTemporary) fs::remove(it->path(), fileEc);
            continue;
        }
        files.push_back({used, size, it->path()});
        total += size;
    }
    if (total > options_.diskBudget) {
        std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.used < b.used; });
        for (const File& f : files) {
            if (total <= trimTarget(options_.diskBudget) || stopping_) break;
            std::error_code removeEc;
            // Another process may have trimmed it first: gone all the same.
            if (fs::remove(f.path, removeEc)) ++trimmed_;
            else if (removeEc) continue;
            total -= f.size;
        }
    }
    std::lock_guard lock(mutex_);
    diskBytes_ = std::size_t(total);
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
    std::uint64_t name = 0;
    if (!options_.diskDir.empty()) {
        name = fnv1a(source->data(), source->size(), kFormatSalt);
        // A PNG is decoded at its own size, whatever it is asked at, unless only part of it is kept.
        const bool sized = svg || !key.crop.whole();
        const int size[7] = {sized ? key.w : 0, sized ? key.h : 0, key.crop.x, key.crop.y, key.crop.w, key.crop.h,
                             SDL_IMAGE_MAJOR_VERSION * 10000 + SDL_IMAGE_MINOR_VERSION * 100 + SDL_IMAGE_PATCHLEVEL};
        name = fnv1a(size, sizeof size, name);
        char fileName[64];
        std::snprintf(fileName, sizeof fileName, "%016llx-%dx%d.qrs", static_cast<unsigned long long>(name), key.w, key.h);
        packed = options_.diskDir / fileName;
        if (diskOnly) {
            // Already there: marked as used, as a read would.
            struct stat st {};
            if (::lstat(packed.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                ::utimensat(AT_FDCWD, packed.c_str(), nullptr, AT_SYMLINK_NOFOLLOW) == 0)
                return nullptr;
        } else if (auto bytes = readPacked(packed, name, svg ? largestFile(key.w, key.h) : kLargestUnsizedFile)) {
            // The rasteriser keeps the picture's shape within the asked size (rounding up).
            const int keptW = key.crop.whole() ? key.w : key.crop.w, keptH = key.crop.whole() ? key.h : key.crop.h;
            auto fits = [&](int w, int h) { return !svg || (w <= keptW + 1 && h <= keptH + 1); };
            if (options_.packed) {
                if (auto info = raster::inspect(bytes->data(), bytes->size()); info && fits(info->w, info->h)) {
                    out->w = info->w, out->h = info->h, out->opaque = info->opaque;
                    out->packed = std::move(*bytes);
                    ++fromDisk_;
                    return out;
                }
            } else if (auto img = raster::decode(bytes->data(), bytes->size()); img && fits(img->w, img->h)) {
                out->w = img->w, out->h = img->h, out->opaque = allOpaque(*img);
                out->image = std::move(*img);
                ++fromDisk_;
                return out;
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
    out->image = fromSurface(surf, keptPart(key, surf->w, surf->h));
    SDL_FreeSurface(surf);
    source.reset();
    ++rasterised_;
    if (out->image.pixels.empty()) return out;
    out->w = out->image.w, out->h = out->image.h, out->opaque = allOpaque(out->image);
    if (packed.empty() && !options_.packed) return diskOnly ? nullptr : out;
    std::vector<std::uint8_t> bytes = raster::encode(out->image);
    if (!packed.empty()) {
        if (const std::size_t written = writePacked(packed, bytes, name)) wroteToDisk(written);
    }
    if (diskOnly) return nullptr;
    if (options_.packed) {
        out->image = {};
        out->packed = std::move(bytes);
    }
    return out;
}

}  // namespace platform
