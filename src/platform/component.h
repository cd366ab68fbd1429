// Behaviour attached to a Node: scene controllers, room controllers, views.
//
// A component declares what its layout must provide in bind(): fields that
// bind to layout objects of the same name, and operations that layout taps
// call by name ("tap": "LockerInputUp(2)"). Constructors must have no side
// effects: the layout checker builds components only to read bind().
//
//   class Stage01_04 : public platform::Component {
//       void bind(platform::Binder& b) override {
//           b.field("locker_open", locker_open);
//           b.fields("input_txt", input_txt);          // input_txt[0], input_txt[1] ...
//           b.op("LockerInputUp", &Stage01_04::LockerInputUp);
//       }
//   };
//   QUORRIN_COMPONENT(Stage01_04)
//
// Lifecycle: awake() once its layout is bound (the object's creation), start()
// before its first update(), update() every frame while shown in the
// hierarchy, onDestroy() when its object is destroyed.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <typeinfo>

#include "platform/geometry.h"
#include "platform/node.h"
#include "platform/routine.h"

namespace platform {

class Node;
class Engine;
class Component;
namespace layout {
class LayoutBinder;
}

using OpArgs = std::vector<int>;

struct Operation {
    int arity = 0;  // number of int arguments
    std::function<void(const OpArgs&)> call;
};

// How a declared field reaches its object at run time (for automation paths).
struct FieldAccess {
    std::function<Node*(int index)> node;  // index -1 for a plain field
    bool isArray = false;
    std::function<int()> count;            // arrays: how many are bound
};

class Binder {
public:
    virtual ~Binder() = default;

    void field(const std::string& name, Node*& ref, bool required = true);
    void fields(const std::string& name, std::vector<Node*>& refs, bool required = true);
    template <class T>
    void field(const std::string& name, T*& ref, bool required = true) {
        Node* n = nullptr;
        if (bindNode(name, &n, required)) ref = componentOf<T>(n);
        declare(name, FieldAccess{[&ref](int) { return ref ? ownerOf(ref) : nullptr; }, false, {}});
    }
    template <class T>
    void fields(const std::string& name, std::vector<T*>& refs, bool required = true) {
        std::vector<Node*> nodes;
        if (bindNodes(name, nodes, required)) {
            refs.clear();
            for (Node* n : nodes) refs.push_back(componentOf<T>(n));
        }
        declare(name, FieldAccess{[&refs](int i) {
                                      return i >= 0 && i < static_cast<int>(refs.size()) && refs[i]
                                                 ? ownerOf(refs[i]) : nullptr;
                                  }, true, [&refs] { return static_cast<int>(refs.size()); }});
    }

    void op(const std::string& name, std::function<void()> fn);
    void op(const std::string& name, std::function<void(int)> fn);
    void op(const std::string& name, std::function<void(int, int)> fn);
    template <class C>
    void op(const std::string& name, void (C::*m)()) {
        C* self = static_cast<C*>(component());
        op(name, std::function<void()>([self, m] { (self->*m)(); }));
    }
    template <class C>
    void op(const std::string& name, void (C::*m)(int)) {
        C* self = static_cast<C*>(component());
        op(name, std::function<void(int)>([self, m](int a) { (self->*m)(a); }));
    }
    template <class C>
    void op(const std::string& name, void (C::*m)(int, int)) {
        C* self = static_cast<C*>(component());
        op(name, std::function<void(int, int)>([self, m](int a, int b) { (self->*m)(a, b); }));
    }

protected:
    // Back ends: binding against a built layout, or only collecting names.
    virtual bool bindNode(const std::string& name, Node** out, bool required) = 0;
    virtual bool bindNodes(const std::string& name, std::vector<Node*>& out, bool required) = 0;
    virtual void declare(const std::string& name, FieldAccess access) = 0;
    virtual void declareOp(const std::string& name, Operation op) = 0;
    virtual Component* component() = 0;
    // Fails (reported by the back end) when the object lacks the component.
    template <class T>
    T* componentOf(Node* n);
    virtual void missingComponent(Node* n, const char* type) = 0;
    static Node* ownerOf(const Component* c);
};

class Component {
public:
    virtual ~Component();

    Node& node() const { return *node_; }
    Engine& engine() const;
    // Registered class name ("Stage01_04"); what automation paths start with.
    const std::string& typeName() const { return typeName_; }

    virtual void bind(Binder&) {}
    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDestroy() {}
    // The back key (Esc, a phone's back button): close what a tap on this
    // component's close control would close and return true, or return false
    // to let the components beneath answer. Asked only while shown.
    virtual bool onBack() { return false; }
    // Space or Enter: do what a tap would to move the story on; false when
    // this component has nothing to move on.
    virtual bool onAdvance() { return false; }

    // Operations declared in bind().
    bool hasOperation(const std::string& name) const { return ops_.count(name) != 0; }
    const Operation* operation(const std::string& name) const;
    void callOperation(const std::string& name, const OpArgs& args = {});
    const std::map<std::string, FieldAccess>& fieldTable() const { return fields_; }

    // Scheduled call of one of this component's operations by name after a
    // delay in game time; dropped if the object is destroyed first.
    void invoke(const std::string& operation, double delaySeconds);
    void cancelInvoke(const std::string& operation);
    bool isInvoking(const std::string& operation) const;

    // Timed routines owned by this component.
    using RoutineId = std::uint64_t;
    RoutineId startRoutine(Routine r);
    void stopRoutine(RoutineId& id);  // and resets id to 0
    bool isRunning(RoutineId id) const;

    // Value tween owned by this component: onStep(value) every frame, the
    // last step exactly at `to`, then onDone.
    using TweenId = std::uint64_t;
    TweenId tween(float from, float to, double seconds, std::function<void(float)> onStep,
                  std::function<void()> onDone = {});
    // Moves a node's local position to `target` over `seconds`.
    TweenId tweenLocalPosition(Node* n, Vec2 target, double seconds,
                               std::function<void()> onDone = {});
    void stopTween(TweenId& id);

private:
    friend class Node;
    friend class Engine;
    friend class layout::LayoutBinder;
    friend class ComponentRegistry;
    Node* node_ = nullptr;
    std::string typeName_;
    std::map<std::string, Operation> ops_;
    std::map<std::string, FieldAccess> fields_;
    bool started_ = false;
};

// Factory by class name, filled by QUORRIN_COMPONENT at static-init time.
// Registrations take a string_view so that a class's static initialiser
// runs nothing in its own file's code: gameplay code stays paged out until
// it is played.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static bool add(std::string_view name, Factory f);
    static std::unique_ptr<Component> create(const std::string& name);
    static bool has(const std::string& name);
    static std::vector<std::string> names();
    // The fields a class declares in bind() (name -> whether it is an
    // array), learnt once from a detached instance; nullptr for a name that
    // is no registered class.
    static const std::map<std::string, bool>* fieldsOf(const std::string& name);
};

template <class T>
T* Binder::componentOf(Node* n) {
    if (!n) return nullptr;
    if (T* found = n->getComponent<T>()) return found;
    missingComponent(n, typeid(T).name());
    return nullptr;
}

}  // namespace platform

#define QUORRIN_COMPONENT(Type)                                                       \
    static const bool quorrin_registered_##Type = ::platform::ComponentRegistry::add( \
        #Type, [] { return std::unique_ptr<::platform::Component>(new Type()); });
