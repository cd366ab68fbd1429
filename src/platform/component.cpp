/*
 * Gives components their named operations and fields, and hands their timed work to the current
 * Engine with the component as owner. A Binder turns each declaration in bind() into a closure
 * over the component's own members, which a back end then stores or discards. The registry maps
 * class names to factories and can run bind() on a throwaway instance to learn field names without
 * a layout.
 */
#include "platform/component.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"

namespace platform {

Component::~Component() = default;

Engine& Component::engine() const { return Engine::current(); }

const Operation* Component::operation(const std::string& name) const {
    auto it = ops_.find(name);
    return it == ops_.end() ? nullptr : &it->second;
}

void Component::callOperation(const std::string& name, const OpArgs& args) {
    const Operation* op = operation(name);
    if (!op) {
        log::error(typeName_ + ": no operation " + name);
        return;
    }
    // The closures built by Binder::op read a[0] and a[1] unchecked, so a wrong argument count has
    // to stop here.
    if (static_cast<int>(args.size()) != op->arity) {
        log::error(typeName_ + "." + name + ": expects " + std::to_string(op->arity) + " arguments");
        return;
    }
    op->call(args);
}

// The timer later calls the operation with no arguments, so only one declared with arity 0 can run
// this way; others end in the log.
void Component::invoke(const std::string& op, double delay) { engine().addScheduled(this, op, delay); }
void Component::cancelInvoke(const std::string& op) { engine().cancelScheduled(this, op); }
bool Component::isInvoking(const std::string& op) const { return engine().isScheduled(this, op); }

Component::RoutineId Component::startRoutine(Routine r) { return engine().addRoutine(this, std::move(r)); }
void Component::stopRoutine(RoutineId& id) {
    if (id) engine().stopRoutine(id);
    id = 0;
}
bool Component::isRunning(RoutineId id) const { return id && engine().routineRunning(id); }

Component::TweenId Component::tween(float from, float to, double seconds,
                                    std::function<void(float)> onStep, std::function<void()> onDone) {
    return engine().addTween(this, from, to, seconds, std::move(onStep), std::move(onDone));
}

// The start is read once, now, and t runs from 0 to 1: from (0, 0) to (100, 40), t = 0.25 gives
// (25, 10). The tween belongs to this component, not to n, so n has to stay alive until it ends.
Component::TweenId Component::tweenLocalPosition(Node* n, Vec2 target, double seconds,
                                                 std::function<void()> onDone) {
    const Vec2 start = n->localPosition();
    return tween(0, 1, seconds,
                 [n, start, target](float t) { n->setLocalPosition(start + (target - start) * t); },
                 std::move(onDone));
}

void Component::stopTween(TweenId& id) {
    if (id) engine().stopTween(id);
    id = 0;
}

// --- Binder -----------------------------------------------------------------

void Binder::field(const std::string& name, Node*& ref, bool required) {
    bindNode(name, &ref, required);
    // Captures the member by reference, so a lookup sees its present value even after gameplay
    // reassigns it. Declared whether or not the bind succeeded.
    declare(name, FieldAccess{[&ref](int) { return ref; }, false, {}});
}

void Binder::fields(const std::string& name, std::vector<Node*>& refs, bool required) {
    std::vector<Node*> nodes;
    // On failure refs keeps what it held.
    if (bindNodes(name, nodes, required)) refs = std::move(nodes);
    declare(name, FieldAccess{[&refs](int i) {
                                  return i >= 0 && i < static_cast<int>(refs.size()) ? refs[i] : nullptr;
                              }, true, [&refs] { return static_cast<int>(refs.size()); }});
}

void Binder::op(const std::string& name, std::function<void()> fn) {
    declareOp(name, Operation{0, [fn](const OpArgs&) { fn(); }});
}
void Binder::op(const std::string& name, std::function<void(int)> fn) {
    declareOp(name, Operation{1, [fn](const OpArgs& a) { fn(a[0]); }});
}
void Binder::op(const std::string& name, std::function<void(int, int)> fn) {
    declareOp(name, Operation{2, [fn](const OpArgs& a) { fn(a[0], a[1]); }});
}

Node* Binder::ownerOf(const Component* c) { return &c->node(); }

// --- Registry ----------------------------------------------------------------

namespace {
// A static inside a function is built on first use; registrations run during static
// initialisation, where the order between source files is not fixed.
std::map<std::string, ComponentRegistry::Factory>& factories() {
    static std::map<std::string, ComponentRegistry::Factory> f;
    return f;
}
}  // namespace

bool ComponentRegistry::add(std::string_view name, Factory f) {
    // A second registration under the same name replaces the first.
    factories()[std::string(name)] = std::move(f);
    return true;
}

std::unique_ptr<Component> ComponentRegistry::create(const std::string& name) {
    auto it = factories().find(name);
    if (it == factories().end()) return nullptr;
    auto c = it->second();
    // Set after construction, so a constructor still sees an empty name.
    c->typeName_ = name;
    return c;
}

bool ComponentRegistry::has(const std::string& name) { return factories().count(name) != 0; }

namespace {
// Binds nothing; only writes down the names a class declares.
class FieldNameBinder final : public Binder {
public:
    explicit FieldNameBinder(Component* c) : c_(c) {}
    std::map<std::string, bool> fields;

protected:
    bool bindNode(const std::string&, Node** out, bool) override { *out = nullptr; return false; }
    bool bindNodes(const std::string&, std::vector<Node*>& out, bool) override { out.clear(); return false; }
    // Keeps only the array flag: the accessors refer to members of an instance that is about to be
    // freed.
    void declare(const std::string& name, FieldAccess a) override { fields[name] = a.isArray; }
    void declareOp(const std::string&, Operation) override {}
    Component* component() override { return c_; }
    void missingComponent(Node*, const char*) override {}

private:
    Component* c_;
};
}  // namespace

const std::map<std::string, bool>* ComponentRegistry::fieldsOf(const std::string& name) {
    static std::map<std::string, std::map<std::string, bool>> known;
    if (auto it = known.find(name); it != known.end()) return &it->second;
    auto c = create(name);
    if (!c) return nullptr;
    FieldNameBinder binder(c.get());
    c->bind(binder);
    // Map nodes do not move, so the returned pointer stays valid as more classes are added.
    // Unknown names are not cached.
    return &(known[name] = std::move(binder.fields));
}

std::vector<std::string> ComponentRegistry::names() {
    std::vector<std::string> out;
    for (auto& [k, v] : factories()) out.push_back(k);
    return out;
}

}  // namespace platform
