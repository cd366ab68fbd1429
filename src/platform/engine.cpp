/*
 * Runs the game as fixed steps over two node trees, one emptied at each scene change and one that
 * outlives it. step() drains queued input, then runs timers, component updates, routines and
 * tweens, and last applyDeferred() carries out the moves, destroys and scene change that those
 * phases only queued. Timers, routines and tweens hold raw pointers to their owners, so
 * destroyNow() purges them before it frees a subtree. nextStepIn() tells how long until a step has
 * work, and the geometry half turns node layouts into pixel rectangles shared by hit testing,
 * scrolling and tapReachable().
 */
#include "platform/engine.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_set>

#include "platform/ads.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/layout.h"
#include "platform/log.h"

namespace platform {
namespace {

Engine* gCurrent = nullptr;

// Binds a component created in code: no layout objects, operations only.
class CodeBinder final : public Binder {
public:
    explicit CodeBinder(Component* c) : c_(c) {}
    std::map<std::string, FieldAccess> fields;
    std::map<std::string, Operation> ops;

protected:
    bool bindNode(const std::string&, Node** out, bool) override { *out = nullptr; return false; }
    bool bindNodes(const std::string&, std::vector<Node*>& out, bool) override { out.clear(); return false; }
    void declare(const std::string& name, FieldAccess a) override { fields[name] = std::move(a); }
    void declareOp(const std::string& name, Operation op) override { ops[name] = std::move(op); }
    Component* component() override { return c_; }
    void missingComponent(Node*, const char*) override {}

private:
    Component* c_;
};

void collectSubtree(Node* n, std::unordered_set<const Node*>& nodes, std::unordered_set<const Component*>& comps) {
    nodes.insert(n);
    for (auto& c : n->components()) comps.insert(c.get());
    for (auto& ch : n->children()) collectSubtree(ch.get(), nodes, comps);
}

}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    gCurrent = this;
    sceneRoot_ = std::make_unique<Node>("Scene");
    persistentRoot_ = std::make_unique<Node>("DontDestroyOnLoad");
}

Engine::~Engine() {
    // Every component still in the tree hears onDestroy, also those whose
    // destroy was queued for the end of a frame that never came: they may
    // hold subscriptions to process-wide events that outlive this engine.
    std::function<void(Node&)> notify = [&notify](Node& n) {
        for (auto& c : n.components()) c->onDestroy();
        for (std::size_t i = 0; i < n.children().size(); ++i) notify(*n.children()[i]);
    };
    for (Node* root : {sceneRoot_.get(), persistentRoot_.get()}) notify(*root);
    // The queues hold raw pointers into the trees, so they go before the roots. gCurrent is
    // cleared last because a component's engine() goes through it, and only if no newer engine has
    // taken its place.
    pendingStarts_.clear();
    routines_.clear();
    tweens_.clear();
    timers_.clear();
    sceneRoot_.reset();
    persistentRoot_.reset();
    if (gCurrent == this) gCurrent = nullptr;
}

Engine& Engine::current() { return *gCurrent; }
bool Engine::exists() { return gCurrent != nullptr; }

void Engine::setAds(std::unique_ptr<AdClient> a) { ads_ = std::move(a); }
void Engine::setReview(std::unique_ptr<ReviewService> r) { review_ = std::move(r); }

// --- Scenes --------------------------------------------------------------------

void Engine::loadScene(const std::string& name) {
    // A second call before the end of the step replaces the first name; the change itself waits
    // for applyDeferred().
    pendingScene_ = name;
    scenePending_ = true;
    if (sceneQueued_) sceneQueued_(name);
}

void Engine::keepAcrossScenes(Node& n) {
    if (n.parent() == persistentRoot_.get()) return;
    if (std::find(pendingKeep_.begin(), pendingKeep_.end(), &n) == pendingKeep_.end()) pendingKeep_.push_back(&n);
}

void Engine::forEachLive(const std::function<void(Node&)>& fn) {
    for (Node* root : {sceneRoot_.get(), persistentRoot_.get()})
        for (std::size_t i = 0; i < root->children().size(); ++i) root->children()[i]->visit(fn);
}

Node* Engine::findWithTag(const std::string& tag) {
    Node* found = nullptr;
    forEachLive([&](Node& n) {
        if (!found && n.tag() == tag && n.activeInHierarchy()) found = &n;
    });
    return found;
}

std::vector<Component*> Engine::componentsNamed(const std::string& typeName) {
    std::vector<Component*> out;
    forEachLive([&](Node& n) {
        for (auto& c : n.components())
            if (c->typeName() == typeName) out.push_back(c.get());
    });
    return out;
}

Node* Engine::instantiate(const std::string& layoutPath, Node* parent) {
    return layout::build(layoutPath, parent ? parent : sceneRoot_.get());
}

Component* Engine::attach(Node* n, const std::string& typeName) {
    auto c = ComponentRegistry::create(typeName);
    if (!c) {
        log::error("unknown component " + typeName);
        return nullptr;
    }
    Component* raw = n->addComponent(std::move(c));
    // Binding comes before awake(), so awake() can already use the component's operations. The
    // accessors moved into fields_ refer to members of raw, which stays at its heap address.
    CodeBinder b(raw);
    raw->bind(b);
    raw->fields_ = std::move(b.fields);
    raw->ops_ = std::move(b.ops);
    raw->awake();
    // Listing it does not call start(): updateComponents() does that. The list lets startDue()
    // tell that a step is needed.
    pendingStarts_.push_back(raw);
    return raw;
}

void Engine::activateComponents(Node* root) {
    // Collected before any awake() runs: a component that awake() adds through attach() has had
    // its own awake() there and must not get a second.
    std::vector<Component*> comps;
    root->visit([&](Node& n) {
        for (auto& c : n.components()) comps.push_back(c.get());
    });
    for (Component* c : comps) c->awake();
    pendingStarts_.insert(pendingStarts_.end(), comps.begin(), comps.end());
}

void Engine::destroy(Node* n) {
    if (!n || n->destroyed_) return;
    n->destroyed_ = true;
    pendingDestroy_.push_back(n);
    markDirty();
}

void Engine::destroyNow(Node* n) {
    // Both sets are taken before onDestroy() runs, and the queues are purged after it, so that
    // work a handler schedules on its own component is dropped as well. Detaching comes last
    // because the handlers still need the nodes.
    std::unordered_set<const Node*> nodes;
    std::unordered_set<const Component*> comps;
    collectSubtree(n, nodes, comps);
    n->visit([](Node&) {});
    std::vector<Component*> toNotify;
    std::function<void(Node*)> gather = [&](Node* x) {
        for (auto& c : x->components()) toNotify.push_back(c.get());
        for (auto& ch : x->children()) gather(ch.get());
    };
    gather(n);
    for (Component* c : toNotify) c->onDestroy();
    std::erase_if(timers_, [&](const Timer& t) {
        return (t.owner && nodes.count(t.owner)) || (t.component && comps.count(t.component));
    });
    std::erase_if(routines_, [&](const RoutineEntry& r) { return r.owner && comps.count(r.owner); });
    std::erase_if(tweens_, [&](const TweenEntry& t) { return t.owner && comps.count(t.owner); });
    std::erase_if(pendingStarts_, [&](const Component* c) { return comps.count(c) != 0; });
    std::erase_if(pendingKeep_, [&](Node* k) { return nodes.count(k) != 0; });
    // onDestroy handlers may have queued objects of this very subtree.
    std::erase_if(pendingDestroy_, [&](Node* d) { return nodes.count(d) != 0; });
    if (Node* parent = n->parent()) parent->detach(n);  // frees the subtree
}

void Engine::applyDeferred() {
    // Moves to the persistent root come first, so a node kept in the same step as a scene change
    // is out of the old scene before that is torn down.
    for (Node* n : std::exchange(pendingKeep_, {})) {
        if (n->destroyed_ || !n->parent()) continue;
        auto owned = n->parent()->detach(n);
        if (owned) persistentRoot_->addChild(std::move(owned));
    }
    // Destroying can queue more destroys (onDestroy handlers); drain them all.
    while (!pendingDestroy_.empty()) {
        // One at a time: destroying a node frees its subtree, and whatever
        // of that subtree was queued is dropped from the queue.
        Node* n = pendingDestroy_.front();
        pendingDestroy_.erase(pendingDestroy_.begin());
        // Climbs to the highest queued ancestor. If a button is queued and then its panel, the
        // panel is destroyed first and takes the button along; the button has already left the
        // queue, so it is not handled twice.
        Node* top = n;
        for (Node* p = n->parent(); p; p = p->parent())
            if (std::find(pendingDestroy_.begin(), pendingDestroy_.end(), p) != pendingDestroy_.end()) top = p;
        if (top != n) std::erase(pendingDestroy_, top);
        destroyNow(top);
    }
    if (scenePending_) switchScene();
}

void Engine::switchScene() {
    // Cleared, and the name copied, before anything is torn down: an onDestroy() handler that
    // calls loadScene() then queues a fresh change for the next step instead of altering this one.
    scenePending_ = false;
    const std::string name = pendingScene_;
    // A scene the game does not ship, or whose layout is rejected, keeps the
    // player where they are rather than on an empty screen.
    std::unique_ptr<Node> scene;
    if (!assets::find("layouts/scenes/" + name + ".json")) log::error("scene not available: " + name);
    else if (!(scene = layout::load("scenes/" + name))) log::error("scene could not be built: " + name);
    if (!scene) {
        SceneRefused(name);
        return;
    }
    for (std::size_t i = sceneRoot_->children().size(); i-- > 0;) {
        Node* child = sceneRoot_->children()[i].get();
        child->destroyed_ = true;
        destroyNow(child);
    }
    sceneName_ = name;
    markDirty();
    layout::attach(std::move(scene), sceneRoot_.get());
}

// --- Time --------------------------------------------------------------------------

void Engine::delayedCall(double seconds, std::function<void()> fn) {
    Timer t;
    t.due = time_ + seconds;
    t.order = ++timerOrder_;
    t.fn = std::move(fn);
    timers_.push_back(std::move(t));
}

void Engine::delayedCall(Node* owner, double seconds, std::function<void()> fn) {
    Timer t;
    t.due = time_ + seconds;
    t.order = ++timerOrder_;
    t.fn = std::move(fn);
    t.owner = owner;
    timers_.push_back(std::move(t));
}

void Engine::addScheduled(Component* owner, const std::string& op, double delay) {
    Timer t;
    t.due = time_ + delay;
    t.order = ++timerOrder_;
    t.component = owner;
    t.op = op;
    timers_.push_back(std::move(t));
}

void Engine::cancelScheduled(Component* owner, const std::string& op) {
    // An empty op cancels every operation this component has scheduled.
    std::erase_if(timers_, [&](const Timer& t) { return t.component == owner && (op.empty() || t.op == op); });
}

bool Engine::isScheduled(const Component* owner, const std::string& op) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.component == owner && t.op == op; });
}

void Engine::runTimers() {
    // Timers made by a handler during this pass have a higher order and wait for the next step, so
    // one that reschedules itself with no delay cannot loop forever here.
    const std::uint64_t snapshot = timerOrder_;
    for (;;) {
        auto due = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            // The 1e-9 lets a timer run on its intended step when rounding puts the due time a
            // hair above time_.
            if (it->order > snapshot || it->due > time_ + 1e-9) continue;
            if (due == timers_.end() || it->due < due->due || (it->due == due->due && it->order < due->order)) due = it;
        }
        if (due == timers_.end()) return;
        // Taken out of the list before the call, as the handler may add or cancel timers. The next
        // one is searched from scratch for the same reason.
        Timer t = std::move(*due);
        timers_.erase(due);
        if (t.component) {
            if (!t.component->node().destroyed()) t.component->callOperation(t.op);
        } else if (t.fn) {
            t.fn();
        }
    }
}

Component::RoutineId Engine::addRoutine(Component* owner, Routine r) {
    if (r.done()) return 0;  // finished without waiting
    Component::RoutineId id = nextId_++;
    routines_.push_back(RoutineEntry{id, owner, std::move(r)});
    return id;
}

void Engine::stopRoutine(Component::RoutineId id) {
    // Only marked: runRoutines() walks the list by index and an erase would shift it.
    // routineRunning() is false for the old id at once.
    for (auto& r : routines_)
        if (r.id == id) r.id = 0;  // swept after the routine phase
}

bool Engine::routineRunning(Component::RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(), [id](const RoutineEntry& r) { return r.id == id; });
}

void Engine::runRoutines() {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i].id == 0) continue;
        // Move out while it runs: the routine may start others (growing the list).
        Routine r = std::move(routines_[i].routine);
        bool finished = r.step(time_, frame_);
        if (finished) routines_[i].id = 0;
        // The id is left alone here: a routine that stopped itself during step() has it at 0
        // already and is swept below.
        routines_[i].routine = std::move(r);
    }
    std::erase_if(routines_, [](const RoutineEntry& r) { return r.id == 0; });
}

Component::TweenId Engine::addTween(Component* owner, float from, float to, double seconds,
                                    std::function<void(float)> onStep, std::function<void()> onDone) {
    Component::TweenId id = nextId_++;
    // The clock starts now. A tween made earlier in a step than runTweens() gets its first call
    // there with elapsed 0, so with the from value, unless its duration is zero or less.
    tweens_.push_back(TweenEntry{id, owner, from, to, time_, seconds, std::move(onStep), std::move(onDone)});
    return id;
}

void Engine::stopTween(Component::TweenId id) {
    for (auto& t : tweens_)
        if (t.id == id) t.id = 0;
}

void Engine::runTweens() {
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].id == 0) continue;
        TweenEntry& t = tweens_[i];
        const double elapsed = time_ - t.start;
        const bool finished = t.duration <= 0 || elapsed >= t.duration - 1e-9;
        // From 0 to 10 over 2 s, 0.5 s in gives 2.5. The finishing step uses the to value itself,
        // free of rounding.
        const float value = finished ? t.to : t.from + (t.to - t.from) * static_cast<float>(elapsed / t.duration);
        // A copy, because the callback may start a tween and so move the entries while it runs.
        // For the same reason t must not be touched after a callback.
        auto onStep = t.onStep;
        if (finished) {
            auto onDone = std::move(t.onDone);
            t.id = 0;
            if (onStep) onStep(value);
            if (onDone) onDone();
        } else if (onStep) {
            onStep(value);
        }
    }
    std::erase_if(tweens_, [](const TweenEntry& t) { return t.id == 0; });
}

// Seconds of game time until step() has work: 0 for now, -1 when nothing is waiting or the app is
// in the background. With time_ at 10 and timers due at 10.5 and 12 it returns 0.5; an overdue one
// counts as 0.
double Engine::nextStepIn() {
    if (background_) return -1;
    if (framesRequested_ || scenePending_ || !tweens_.empty() || !clicks_.empty() || !requests_.empty() || !readingKeys_.empty() ||
        !pendingDestroy_.empty() || !pendingKeep_.empty())
        return 0;
    if (std::any_of(routines_.begin(), routines_.end(),
                    [](const RoutineEntry& r) { return r.id != 0 && r.routine.waitsFrames(); }))
        return 0;
    if (startDue()) return 0;
    double best = -1;
    auto consider = [&](double due) {
        const double in = std::max(0.0, due - time_);
        if (best < 0 || in < best) best = in;
    };
    for (auto& t : timers_) consider(t.due);
    for (auto& r : routines_)
        if (r.id != 0) consider(r.routine.wakeTime());
    if (ads_)
        if (const double due = ads_->nextEventTime(); due >= 0) consider(due);
    return best;
}

// A start() is due for a component that waits for it on a shown object of
// the live tree; one on a hidden object waits until that is shown.
bool Engine::startDue() {
    std::erase_if(pendingStarts_, [](const Component* c) { return c->started_; });
    return std::any_of(pendingStarts_.begin(), pendingStarts_.end(), [this](const Component* c) {
        const Node* n = &c->node();
        // Every node below the root must be shown and not destroyed. The last test is on the root
        // reached: a tree not yet attached ends at neither of the two and does not count.
        for (; n->parent(); n = n->parent())
            if (!n->activeSelf() || n->destroyed()) return false;
        return n->activeSelf() && (n == sceneRoot_.get() || n == persistentRoot_.get());
    });
}

// --- Frame ----------------------------------------------------------------------------

void Engine::updateComponents() {
    forEachLive([](Node& n) {
        if (!n.activeInHierarchy()) return;
        // By index, since start() and update() may attach components to this node; those are
        // reached in the same loop.
        for (std::size_t i = 0; i < n.components().size(); ++i) {
            Component* c = n.components()[i].get();
            if (!c->started_) {
                c->started_ = true;
                c->start();
            }
            if (!n.destroyed() && n.activeInHierarchy()) c->update();
        }
    });
}

void Engine::step() {
    if (background_) return;
    ++frame_;
    // Multiplied from the frame count rather than summed, so rounding errors do not pile up. Steps
    // skipped in the background add no time, so timers resume where they stood.
    time_ = static_cast<double>(frame_) * kStep;
    framesRequested_ = false;
    // Each queue is emptied before its items are handled; what a handler queues of the same kind
    // waits for the next step.
    for (Vec2 p : std::exchange(clicks_, {})) dispatchClick(p);
    for (Request r : std::exchange(requests_, {})) dispatchRequest(r);
    for (ReadingKey k : std::exchange(readingKeys_, {})) ReadingKeyPressed(k);
    runTimers();
    updateComponents();
    runRoutines();
    runTweens();
    if (ads_) ads_->update(time_);
    applyDeferred();
}

void Engine::enterBackground() {
    if (background_) return;
    background_ = true;
    if (AudioBackend* audio = audioBackend()) audio->setPaused(true);
    log::debug("app in the background at " + std::to_string(time_));
}

void Engine::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (AudioBackend* audio = audioBackend()) audio->setPaused(false);
    markDirty();
    log::debug("app in front again at " + std::to_string(time_));
}

// --- Input and geometry ------------------------------------------------------------------

void Engine::queueClick(Vec2 pixel) { clicks_.push_back(pixel); }

void Engine::setScreenSize(int w, int h) {
    options_.width = w;
    options_.height = h;
    markDirty();
}

Rect Engine::viewport() const {
    const float w = float(options_.width), h = float(options_.height);
    if (!options_.letterbox) return {0, 0, w, h};
    // Whole pixels, so the picture's edges stay crisp; bars at the sides of
    // a wide screen, above and below a tall one.
    const bool wide = w * 16 > h * 9;
    // On a 1920x1080 screen the width is 607.5, rounded to 608, and the bars take 656 on each
    // side. On 1080x2400 the height is 1920, with 240 above and below.
    const float vw = wide ? std::round(h * 9 / 16) : w;
    const float vh = wide ? h : std::min(h, std::round(w * 16 / 9));
    return {std::floor((w - vw) / 2), std::floor((h - vh) / 2), vw, vh};
}

bool parseInsets(const std::string& text, Insets& out) {
    int v[4];
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        // The last part takes the rest of the text, so a fifth number brings a comma into it and
        // fails the digit check. out is written only when all four parts pass.
        const std::size_t end = i < 3 ? text.find(',', at) : text.size();
        if (end == std::string::npos) return false;
        const std::string part = text.substr(at, end - at);
        // Digits only, so "-5" or "1e9" never get as far as a number.
        if (part.empty() || part.size() > 4 || part.find_first_not_of("0123456789") != std::string::npos) return false;
        v[i] = std::stoi(part);
        if (v[i] > 4096) return false;
        at = end + 1;
    }
    out = Insets{v[0], v[1], v[2], v[3]};
    return true;
}

void Engine::setSafeArea(Insets insets) {
    options_.safeArea = insets;
    markDirty();
}

Rect Engine::safeArea() const {
    const Rect v = viewport();
    const Insets& in = options_.safeArea;
    // Insets count from the screen's edges, the result from the viewport's corner. With 240-pixel
    // bars a top inset of 100 lies inside the bar and takes nothing; one of 300 takes 60.
    const float left = std::max(v.x, float(in.left)), top = std::max(v.y, float(in.top));
    const float right = std::min(v.x + v.w, float(options_.width - in.right));
    const float bottom = std::min(v.y + v.h, float(options_.height - in.bottom));
    // At least 1 pixel, since canvasScale() takes the logarithm of these sizes.
    return {left - v.x, top - v.y, std::max(1.0f, right - left), std::max(1.0f, bottom - top)};
}

bool Engine::isBackdrop(const Node& n) {
    return n.parent() && n.parent()->isCanvas() && n.children().empty() && !n.onTap() && n.text().empty();
}

float Engine::canvasScale(const Node& canvasNode) const {
    const CanvasScaler& c = canvasNode.canvas();
    const Rect v = safeArea();
    const double lw = std::log2(v.w / double(c.referenceResolution.x));
    const double lh = std::log2(v.h / double(c.referenceResolution.y));
    // Blends the two ratios in log space: 0 gives the width ratio, 1 the height ratio, and 0.5
    // between ratios 1 and 4 gives 2, not 2.5.
    const double matched = std::exp2(lw + (lh - lw) * c.matchWidthOrHeight);
    const Rect whole = viewport();
    if (v.w >= whole.w && v.h >= whole.h) return static_cast<float>(matched);
    // Insets cut into the picture: the whole reference resolution fits in
    // what is left, so nothing laid out in it lies under a notch.
    return static_cast<float>(std::min(matched, std::exp2(std::min(lw, lh))));
}

namespace {
// The canvas whose scaler sizes this node: the nearest canvas at or above it.
const Node* scalingCanvas(const Node& n) {
    for (const Node* c = &n; c; c = c->parent())
        if (c->isCanvas()) return c;
    return nullptr;
}
bool isTopLevel(const Node& n) { return !n.parent() || !n.parent()->parent(); }
}  // namespace

// In canvas units, measured from the picture's corner; multiply by scaleOf() for pixels, as
// screenRect() does. Dividing the safe area by the scale here makes that product come out as the
// safe area again. Each call climbs to the nearest canvas or top-level node.
Rect Engine::rectOf(const Node& n) {
    if (n.isCanvas()) {
        const float s = canvasScale(n);
        const Rect safe = safeArea();
        return {safe.x / s, safe.y / s, safe.w / s, safe.h / s};
    }
    if (isTopLevel(n)) return {0, 0, viewport().w, viewport().h};
    return placeIn(*n.parent(), rectOf(*n.parent()), n);
}

Rect Engine::placeIn(const Node& parent, const Rect& pr, const Node& n) const {
    if (isBackdrop(n)) {
        // Out to the picture's edges, under the insets.
        const float s = canvasScale(parent);
        return n.rect().resolve({0, 0, viewport().w / s, viewport().h / s});
    }
    Rect r = n.rect().resolve(pr);
    // Only a scroll view's first child scrolls. Position 1 shows the top and 0 the bottom: content
    // 900 high in a view of 600 has 300 to scroll, so 0.5 lifts it by 150.
    if (parent.isScrollView() && !parent.children().empty() && parent.children().front().get() == &n) {
        const float maxScroll = std::max(0.0f, r.h - pr.h);
        r.y -= maxScroll * (1.0f - parent.verticalNormalizedPosition());
    }
    return r;
}

float Engine::scaleOf(const Node& n) const {
    const Node* c = scalingCanvas(n);
    return c ? canvasScale(*c) : 1.0f;
}

Rect Engine::screenRect(const Node& n) {
    const float s = scaleOf(n);
    Rect r = rectOf(n);
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}

// A pass is a top-level node or a canvas at any depth, lowest first. The stable sort keeps tree
// order between equal sort orders, so persistent nodes then lie over scene nodes.
std::vector<Node*> Engine::drawPasses() {
    std::vector<Node*> passes;
    for (Node* root : {sceneRoot_.get(), persistentRoot_.get()})
        for (auto& top : root->children())
            top->visit([&](Node& n) {
                if (&n == top.get() || n.isCanvas()) passes.push_back(&n);
            });
    std::stable_sort(passes.begin(), passes.end(), [](Node* a, Node* b) {
        return (a->isCanvas() ? a->canvas().sortOrder : 0) < (b->isCanvas() ? b->canvas().sortOrder : 0);
    });
    return passes;
}

// Each node's box is placed in its parent's as the walk descends, so a hit
// test costs one visit per node however deep the tree.
void Engine::hitWalk(Node& n, const Rect& local, float scale, Vec2 p, bool interactable, const Rect* clip,
                     ClickResult& best) {
    if (n.destroyed() || !n.activeSelf()) return;
    interactable = interactable && n.interactable();
    const Rect r{local.x * scale, local.y * scale, local.w * scale, local.h * scale};
    const bool inClip = !clip || clip->contains(p);
    // Nodes are met in drawing order, so the last hit is the topmost. A node that blocks input
    // without a tap counts too, and so covers what lies beneath it.
    if (interactable && inClip && (n.onTap() || n.blocksInput()) && r.contains(p)) best.topmost = &n;
    Rect childClip;
    if (n.isScrollView()) {
        if (!r.contains(p)) return;  // content outside the viewport is clipped
        childClip = r;
        clip = &childClip;
    }
    for (std::size_t i = 0; i < n.children().size(); ++i) {
        Node& child = *n.children()[i];
        // Canvases are passes of their own.
        if (!child.isCanvas()) hitWalk(child, placeIn(n, local, child), scale, p, interactable, clip, best);
    }
}

ClickResult Engine::hitTest(Vec2 p) {
    ClickResult best;
    for (Node* pass : drawPasses()) {
        if (!pass->activeInHierarchy()) continue;
        bool interactable = true;
        // A nested canvas is walked as its own pass, so what its ancestors forbid has to be
        // gathered here.
        for (const Node* a = pass->parent(); a; a = a->parent()) interactable = interactable && a->interactable();
        hitWalk(*pass, rectOf(*pass), scaleOf(*pass), p, interactable, nullptr, best);
    }
    // A topmost node without a tap leaves target empty: the click is swallowed, not passed on to
    // something below.
    if (best.topmost && best.topmost->onTap()) best.target = best.topmost;
    return best;
}

void Engine::dispatchClick(Vec2 p) {
    ClickResult r = hitTest(p);
    if (r.target) {
        auto fn = r.target->onTap();  // a copy: the handler may replace it
        fn();
    }
}

void Engine::dispatchRequest(Request r) {
    // The first component to return true ends the search. The pointers stay good meanwhile because
    // destroy() frees nothing before applyDeferred().
    for (Component* c : shownComponentsTopmostFirst())
        if (r == Request::Back ? c->onBack() : c->onAdvance()) return;
}

namespace {
void collectShown(Node& n, bool pass, std::vector<Component*>& out) {
    if (n.destroyed() || !n.activeSelf() || (!pass && n.isCanvas())) return;  // canvases are passes of their own
    for (auto& c : n.components()) out.push_back(c.get());
    for (auto& child : n.children()) collectShown(*child, false, out);
}
}  // namespace

std::vector<Component*> Engine::shownComponentsTopmostFirst() {
    std::vector<Component*> out;
    for (Node* pass : drawPasses())
        if (pass->activeInHierarchy()) collectShown(*pass, true, out);
    std::reverse(out.begin(), out.end());
    return out;
}

std::function<bool(const TapBinding&)> Engine::boundTo(std::vector<std::string> operations) {
    return [ops = std::move(operations)](const TapBinding& b) {
        return std::find(ops.begin(), ops.end(), b.operation) != ops.end();
    };
}

// Tries the accepted nodes from the last in the tree backwards and presses the first whose centre
// hits that very node, so one that is covered, not interactable or scrolled out of view is passed
// over.
bool Engine::tapReachable(Component& owner, const std::function<bool(const TapBinding&)>& accepts) {
    std::vector<Node*> bound;
    owner.node().visit([&](Node& n) {
        if (n.onTap() && n.tapBinding().owner == &owner && accepts(n.tapBinding())) bound.push_back(&n);
    });
    // Later in the tree is drawn later, so on top.
    for (auto it = bound.rbegin(); it != bound.rend(); ++it) {
        Node* n = *it;
        if (n->destroyed() || !n->activeInHierarchy()) continue;
        if (hitTest(screenRect(*n).center()).target != n) continue;
        auto fn = n->onTap();  // a copy: the handler may replace it
        fn();
        return true;
    }
    return false;
}

bool Engine::scrollBy(Vec2 p, float dyPixels) {
    Node* view = nullptr;
    forEachLive([&](Node& n) {
        if (n.isScrollView() && n.activeInHierarchy() && screenRect(n).contains(p)) view = &n;
    });
    if (!view || view->children().empty()) return false;
    const Rect vr = screenRect(*view);
    const Rect cr = screenRect(*view->children().front());
    const float maxScroll = cr.h - vr.h;
    // Content 900 pixels high in a view of 600 leaves 300, so dyPixels of 30 adds 0.1, towards the
    // top. Content that fits moves nothing, yet the call still returns true.
    if (maxScroll > 0)
        view->setVerticalNormalizedPosition(view->verticalNormalizedPosition() + dyPixels / maxScroll);
    return true;
}

void Engine::turnWheel(Vec2 p, float dyPixels) {
    // Only an upward turn that no scroll view took queues History; over a list that is already at
    // its top it does not.
    if (!scrollBy(p, dyPixels) && dyPixels > 0) queueReadingKey(ReadingKey::History);
}

// --- Services --------------------------------------------------------------------------

void Engine::openURL(const std::string& url) {
    // Recorded first and in every mode; headless runs stop there without opening anything.
    openedUrls_.push_back(url);
    log::debug("OpenURL:" + url);
    if (!options_.headless && SDL_OpenURL(url.c_str()) != 0)
        log::error(std::string("cannot open link: ") + SDL_GetError());
}

}  // namespace platform
