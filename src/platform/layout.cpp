/*
 * Turns layout JSON into a detached node tree: the text is parsed, nodes are built, components are
 * bound and taps are wired last. load(), check() and checkText() all end in buildDocument(), which
 * drives one Builder, and only attach() puts a tree under a parent and activates its components.
 * Work goes on after most problems so that one run reports many of them, and a flag shared with
 * the builders of included files decides at the end whether the tree is handed out. Components and
 * taps are noted during building and resolved by bindAll(), once the whole tree exists.
 */
#include "platform/layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"

namespace platform::layout {
namespace {

using json = nlohmann::json;

// applyKeys() reports any key not listed here, so a new key has to be added here as well as read.
// "include", "override" and "children" are listed although buildNode() handles them, and "//"
// leaves room for a note in the JSON.
const std::set<std::string> kNodeKeys = {
    "name", "tag", "active", "frame", "anchors", "offsets", "anchor", "pivot", "pos", "size",
    "rotation", "alpha", "interactable", "block", "image", "color", "text", "tap", "scroll",
    "canvas", "component", "components", "children", "include", "override", "//"};

// A tap noted while its node is built. It cannot be resolved then: the node has no parent link
// yet, and operations appear only when components are bound.
struct TapRequest {
    Node* node;
    std::string owner;  // explicit class, or "" for the nearest declaring one
    std::string op;
    OpArgs args;
    std::string where;
};

// One Builder serves one file. An include gets a Builder of its own that writes to the same
// problem list and rejected flag, and its components and taps are then merged into the outer one.
class Builder {
public:
    // Without a flag from outside, rejected_ points at this object's own member, so a copied
    // Builder would still write to the flag of the first one.
    Builder(std::string file, std::vector<std::string>& problems, bool* rejected = nullptr)
        : file_(std::move(file)), problems_(problems), rejected_(rejected ? rejected : &ownRejected_) {}

    // Every problem rejects the file except a missing picture, which is
    // drawn as nothing and logged.
    void problem(const std::string& where, const std::string& what, bool rejects = true) {
        problems_.push_back(file_ + ": " + (where.empty() ? "/" : where) + ": " + what);
        if (rejects) *rejected_ = true;
    }
    bool rejected() const { return *rejected_; }

    // `includes` counts the files entered, `level` the node's nesting.
    std::unique_ptr<Node> buildNode(const json& j, const std::string& where, int includes = 0, int level = 0);
    void bindAll(Node* root);

    // The JSON path that created each component, kept so that binding problems can name it.
    std::map<Component*, std::string> componentWhere;
    std::vector<TapRequest> taps;

private:
    std::vector<float> numbers(const json& j, std::size_t n, const std::string& where, const char* key);
    void applyKeys(Node& node, const json& j, const std::string& where);
    bool read(const json& j, const char* key, const std::string& where, std::string& out);
    bool read(const json& j, const char* key, const std::string& where, bool& out);
    bool read(const json& j, const char* key, const std::string& where, float& out);
    bool read(const json& j, const char* key, const std::string& where, int& out);
    const json* object(const json& j, const char* key, const std::string& where);

    std::string file_;
    std::vector<std::string>& problems_;
    bool ownRejected_ = false;
    bool* rejected_;  // shared with the builders of included files
};

// Far beyond any screen in reference units, so a damaged number cannot ask
// the renderer for an impossible box or glyph.
constexpr double kMaxMagnitude = 20000;
// The limit itself passes: 20000 is accepted and 20001 is not. The type is tested first because
// get<double>() throws on a value that is not a number.
bool sane(const json& v) {
    return v.is_number() && std::isfinite(v.get<double>()) && std::abs(v.get<double>()) <= kMaxMagnitude;
}

// Always returns n values, zeros after a problem, so callers can index the result without
// checking. The zeros do not reach a scene, as the problem rejects the file.
std::vector<float> Builder::numbers(const json& j, std::size_t n, const std::string& where, const char* key) {
    if (!j.is_array() || j.size() != n || !std::all_of(j.begin(), j.end(), sane)) {
        problem(where + "/" + key, "expected " + std::to_string(n) + " numbers");
        return std::vector<float>(n, 0.0f);
    }
    std::vector<float> out;
    for (auto& v : j) out.push_back(v.get<float>());
    return out;
}

// Splits "Class.Op(1, 3)" into owner "Class", op "Op" and arguments 1 and 3. On false, t may be
// half filled and the caller must drop it.
bool parseTap(const std::string& s, TapRequest& t) {
    auto open = s.find('(');
    std::string head = s.substr(0, open);
    // The dot is looked for only ahead of the parenthesis, and the first one ends the class name.
    if (auto dot = head.find('.'); dot != std::string::npos) {
        t.owner = head.substr(0, dot);
        head = head.substr(dot + 1);
    }
    t.op = head;
    if (t.op.empty()) return false;
    // A bare name is a call without arguments, the same as "Op()".
    if (open == std::string::npos) return true;
    if (s.back() != ')') return false;
    // Drops both parentheses: "Op(1,3)" has 7 characters and its "(" at 2, which leaves 3
    // characters, "1,3".
    std::string inner = s.substr(open + 1, s.size() - open - 2);
    std::size_t pos = 0;
    while (pos < inner.size()) {
        auto comma = inner.find(',', pos);
        std::string part = inner.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        try {
            std::size_t used = 0;
            int v = std::stoi(part, &used);
            // stoi() skips leading spaces but stops quietly at the first character that is no
            // digit, so the rest must be spaces: "2 " passes and "2x" does not. An empty or
            // overflowing number throws and is refused below.
            if (part.find_first_not_of(" ", used) != std::string::npos) return false;
            t.args.push_back(v);
        } catch (...) {
            return false;
        }
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    return true;
}

std::optional<HAlign> hAlign(const std::string& s) {
    if (s == "left") return HAlign::Left;
    if (s == "center") return HAlign::Center;
    if (s == "right") return HAlign::Right;
    return std::nullopt;
}
std::optional<VAlign> vAlign(const std::string& s) {
    if (s == "top") return VAlign::Top;
    if (s == "middle") return VAlign::Middle;
    if (s == "bottom") return VAlign::Bottom;
    return std::nullopt;
}

// An empty result means the reason is already in problems, so callers need not report it again.
std::optional<json> parseText(const std::string& text, const std::string& fileName, std::vector<std::string>& problems) {
    if (auto deep = tooDeep(text)) {
        problems.push_back(fileName + ": " + *deep);
        return std::nullopt;
    }
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        problems.push_back(fileName + ": invalid JSON: " + e.what());
        return std::nullopt;
    }
}

std::optional<json> parseFile(const std::string& path, std::string& fileName, std::vector<std::string>& problems) {
    // Set before anything can fail, because load() uses the name in its messages. Paths start at
    // layouts/ even for an include: "parts/other" means layouts/parts/other.json wherever it is
    // named.
    fileName = "layouts/" + path + ".json";
    auto text = assets::find(fileName) ? assets::readText(fileName) : std::nullopt;
    if (!text) {
        problems.push_back(fileName + ": file not found");
        return std::nullopt;
    }
    return parseText(*text, fileName, problems);
}

// Typed reads of one key: a value of the wrong type is a problem at its
// own path, and the target is left as it was.
bool Builder::read(const json& j, const char* key, const std::string& where, std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    // problem() returns nothing, so the comma supplies the false. Callers see the same false for a
    // missing key and a wrong type, and keep their default in both cases.
    if (!it->is_string()) return problem(where + "/" + key, "expected a string"), false;
    out = it->get<std::string>();
    return true;
}
bool Builder::read(const json& j, const char* key, const std::string& where, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (!it->is_boolean()) return problem(where + "/" + key, "expected true or false"), false;
    out = it->get<bool>();
    return true;
}
bool Builder::read(const json& j, const char* key, const std::string& where, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    // Goes through sane(), so a number that is too large is reported here like a wrong type.
    if (!sane(*it)) return problem(where + "/" + key, "expected a number"), false;
    out = it->get<float>();
    return true;
}
bool Builder::read(const json& j, const char* key, const std::string& where, int& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    // A value written as 2.0 is stored as a floating-point number and is refused.
    if (!it->is_number_integer() || it->get<long long>() < -1000000 || it->get<long long>() > 1000000)
        return problem(where + "/" + key, "expected a whole number"), false;
    out = it->get<int>();
    return true;
}
const json* Builder::object(const json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return nullptr;
    if (!it->is_object()) return problem(where + "/" + key, "expected an object"), nullptr;
    // Points into j, so it is valid only while the parsed document lives.
    return &*it;
}

// Runs on new nodes, on the root of an include after its own file has set it up, and on override
// targets. Absent keys must therefore leave the node as it is, and the last call wins.
void Builder::applyKeys(Node& node, const json& j, const std::string& where) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kNodeKeys.count(it.key())) problem(where + "/" + it.key(), "unknown key");

    std::string text;
    bool flag = false;
    float number = 0;
    if (read(j, "name", where, text)) node.setName(text);
    if (read(j, "tag", where, text)) {
        // If the tag file cannot be read this list is empty, and then every tag counts as unknown.
        const auto& tags = knownTags();
        if (std::find(tags.begin(), tags.end(), text) == tags.end()) problem(where + "/tag", "unknown tag " + text);
        node.setTag(text);
    }
    if (read(j, "active", where, flag)) node.setActive(flag);

    // Starts from the present rectangle so that an override with only "pos" moves an object and
    // keeps its size and anchors. The broad keys come first and "pivot", "pos" and "size" refine
    // them, so their order in the JSON does not matter.
    RectTransform rt = node.rect();
    bool rectSet = false;
    if (j.contains("frame")) {
        auto f = numbers(j["frame"], 4, where, "frame");
        rt = RectTransform::frame(f[0], f[1], f[2], f[3]);
        rectSet = true;
    }
    if (j.contains("anchors")) {
        auto a = numbers(j["anchors"], 4, where, "anchors");
        // Offsets are read only together with "anchors" and default to zero.
        std::vector<float> o = j.contains("offsets") ? numbers(j["offsets"], 4, where, "offsets") : std::vector<float>(4, 0.0f);
        rt = RectTransform::stretch(o[0], o[1], o[2], o[3]);
        // The anchors are written after stretch(), since assigning a whole new rectangle would
        // discard them.
        rt.anchorMin = {a[0], a[1]};
        rt.anchorMax = {a[2], a[3]};
        rectSet = true;
    }
    if (j.contains("anchor")) {
        auto a = numbers(j["anchor"], 2, where, "anchor");
        // Without "frame" or "anchors" beside it, a point anchor starts from a default rectangle
        // and drops any position and size inherited from an include.
        if (!rectSet) rt = RectTransform{};
        rt.anchorMin = rt.anchorMax = {a[0], a[1]};
        // Centred unless a "pivot" key, read further down, replaces it.
        rt.pivot = {0.5f, 0.5f};
        rectSet = true;
    }
    if (j.contains("pivot")) { auto p = numbers(j["pivot"], 2, where, "pivot"); rt.pivot = {p[0], p[1]}; }
    if (j.contains("pos")) { auto p = numbers(j["pos"], 2, where, "pos"); rt.anchoredPosition = {p[0], p[1]}; }
    if (j.contains("size")) { auto p = numbers(j["size"], 2, where, "size"); rt.sizeDelta = {p[0], p[1]}; }
    node.setRect(rt);
    if (read(j, "rotation", where, number)) node.setRotation(number);
    if (read(j, "alpha", where, number)) node.setAlpha(number);
    if (read(j, "interactable", where, flag)) node.setInteractable(flag);
    if (read(j, "block", where, flag)) node.setBlocksInput(flag);

    if (j.contains("image")) {
        const json& im = j["image"];
        std::string pic;
        bool aspect = false;
        if (im.is_string()) pic = im.get<std::string>();
        else if (im.is_object()) {
            read(im, "picture", where + "/image", pic);
            read(im, "aspect", where + "/image", aspect);
        } else problem(where + "/image", "expected a picture path or an object");
        // An empty path means a plain box and is not looked up. The false passed below keeps a
        // missing picture from rejecting the file.
        if (!pic.empty() && !assets::find(pic, {".svg", ".png"}))
            problem(where + "/image", "picture not found: " + pic, false);
        node.setPicture(pic);
        // The string form leaves the aspect setting alone, while the object form always writes it,
        // as false when the key is absent.
        if (im.is_object()) node.setPreserveAspect(aspect);
    }
    if (read(j, "color", where, text)) {
        auto c = Color::fromHex(text);
        if (!c) problem(where + "/color", "expected #RRGGBB or #RRGGBBAA");
        else {
            node.setColor(*c);
            // Only keys of this same JSON object count, so an override holding just a color also
            // turns its target into a plain box.
            if (!j.contains("image") && !j.contains("text")) node.setPicture("");  // a plain box
        }
    }
    if (j.contains("text")) {
        const json& t = j["text"];
        const std::string at = where + "/text";
        // The label is edited in place, so keys left out of the object keep the values it already
        // has.
        Label& l = node.editLabel();
        if (t.is_string()) l.text = t.get<std::string>();
        else if (!t.is_object()) problem(at, "expected a string or an object");
        else {
            read(t, "value", at, l.text);
            // The size is stored before its range is tested. That does no harm because a size
            // outside 1 to 512 rejects the whole file.
            if (read(t, "size", at, l.fontSize) && !(l.fontSize >= 1 && l.fontSize <= 512))
                problem(at + "/size", "expected a size of 1 to 512");
            if (read(t, "spacing", at, l.lineSpacing) && !(l.lineSpacing >= 0 && l.lineSpacing <= 10))
                problem(at + "/spacing", "expected a line spacing of 0 to 10");
            if (read(t, "color", at, text)) {
                if (auto c = Color::fromHex(text)) l.color = *c;
                else problem(at + "/color", "expected #RRGGBB or #RRGGBBAA");
            }
            if (read(t, "align", at, text)) {
                if (auto a = hAlign(text)) l.align = *a;
                else problem(at + "/align", "expected left, center or right");
            }
            if (read(t, "valign", at, text)) {
                if (auto a = vAlign(text)) l.valign = *a;
                else problem(at + "/valign", "expected top, middle or bottom");
            }
        }
    }
    if (const json* sc = object(j, "scroll", where)) {
        node.makeScrollView();
        // An empty object is enough to make a scroll view, which then starts at position 1.
        float position = 1.0f;
        read(*sc, "position", where + "/scroll", position);
        node.setVerticalNormalizedPosition(position);
    }
    if (const json* cv = object(j, "canvas", where)) {
        // Begins from default values, so an override that gives only "order" also resets "match".
        CanvasScaler c;
        read(*cv, "match", where + "/canvas", c.matchWidthOrHeight);
        read(*cv, "order", where + "/canvas", c.sortOrder);
        node.makeCanvas(c);
    }
    // Gathers both spellings into one list, the single name ahead of the array, so that creation
    // and its error handling are written once.
    std::vector<std::string> comps;
    if (read(j, "component", where, text)) comps.push_back(text);
    if (j.contains("components")) {
        const json& list = j["components"];
        if (!list.is_array()) problem(where + "/components", "expected an array of names");
        else
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (list[i].is_string()) comps.push_back(list[i].get<std::string>());
                else problem(where + "/components/" + std::to_string(i), "expected a string");
            }
    }
    for (auto& name : comps) {
        auto c = ComponentRegistry::create(name);
        if (!c) {
            problem(where, "unknown component " + name);
            continue;
        }
        // addComponent() takes the ownership, and the pointer it returns is the key under which
        // bindAll() finds the path.
        componentWhere[node.addComponent(std::move(c))] = where;
    }
    if (read(j, "tap", where, text)) {
        TapRequest t;
        t.node = &node;
        t.where = where + "/tap";
        if (text.empty() || !parseTap(text, t)) problem(t.where, "expected Operation or Operation(int, ...)");
        else taps.push_back(std::move(t));
    }
}

// Works in a fixed order: the include, this node's own keys, the overrides, then the children.
// After a structural error an empty node stands in, so the parent can still add it and the rest of
// the file is checked too.
std::unique_ptr<Node> Builder::buildNode(const json& j, const std::string& where, int includes, int level) {
    if (!j.is_object()) {
        problem(where, "expected an object");
        return std::make_unique<Node>();
    }
    // The root is level 0, so level 24 is the deepest one accepted.
    if (level > kMaxNesting) {
        problem(where, "nodes nested deeper than " + std::to_string(kMaxNesting) + " levels");
        return std::make_unique<Node>();
    }
    std::unique_ptr<Node> node;
    try {
        if (j.contains("include")) {
            // An included root takes this node's place and does not raise the level, so a file
            // whose root includes itself is stopped only by this count. The main file is 0, which
            // allows nine includes inside one another.
            if (includes > 8) {
                problem(where + "/include", "includes nested too deeply");
                return std::make_unique<Node>();
            }
            std::string incFile;
            // Collected apart from the shared list so that each message can be extended with the
            // place of the include.
            std::vector<std::string> incProblems;
            std::string incPath;
            if (!read(j, "include", where, incPath)) return std::make_unique<Node>();
            auto inc = parseFile(incPath, incFile, incProblems);
            // The included file's own problems name that file.
            for (auto& p : incProblems) problems_.push_back(p + " (included at " + file_ + ": " + where + "/include)");
            // These messages went into the list without passing through problem(), so the flag has
            // to be set by hand.
            if (!incProblems.empty()) *rejected_ = true;
            Builder sub(incFile, problems_, rejected_);
            if (inc && !(inc->is_object() && inc->contains("root"))) sub.problem("/root", "missing");
            else if (inc) {
                // The include count goes up while the level stays, as the included root becomes
                // this very node.
                node = sub.buildNode((*inc)["root"], "/root", includes + 1, level);
                componentWhere.insert(sub.componentWhere.begin(), sub.componentWhere.end());
                taps.insert(taps.end(), sub.taps.begin(), sub.taps.end());
            }
        }
        // A failed include falls back to an empty node, so the keys beside it are still checked.
        if (!node) node = std::make_unique<Node>();
        applyKeys(*node, j, where);
        if (j.contains("override")) {
            // Keys for objects inside an included layout, by path from this node.
            const json& ov = j["override"];
            if (!ov.is_object()) problem(where + "/override", "expected an object of paths");
            else
                for (auto it = ov.begin(); it != ov.end(); ++it) {
                    const std::string at = where + "/override/" + it.key();
                    // Runs before this node's own children are added, so a path can reach objects
                    // of the include but not those children.
                    Node* target = node->find(it.key());
                    if (!target) problem(at, "no object at this path");
                    else if (!it.value().is_object() || it.value().contains("children") || it.value().contains("include"))
                        problem(at, "expected node keys without children");
                    else applyKeys(*target, it.value(), at);
                }
        }
        // Added after whatever children the include brought along.
        if (j.contains("children")) {
            const json& kids = j["children"];
            if (!kids.is_array()) problem(where + "/children", "expected an array");
            else
                for (std::size_t i = 0; i < kids.size(); ++i)
                    node->addChild(buildNode(kids[i], where + "/children/" + std::to_string(i), includes, level + 1));
        }
    } catch (const json::exception& e) {
        // Catches type errors thrown by the JSON library and ties them to this node, so its
        // siblings are still read.
        problem(where, std::string("wrong value type: ") + e.what());
    }
    return node;
}

// Binds fields against the component's own subtree.
class LayoutBinderImpl final : public Binder {
public:
    LayoutBinderImpl(Builder& b, Component* c, std::string where) : b_(b), c_(c), where_(std::move(where)) {}

protected:
    // A missing optional object leaves null in *out and reports nothing, so the component must
    // test the field before using it.
    bool bindNode(const std::string& name, Node** out, bool required) override {
        *out = c_->node().findDescendant(name);
        if (!*out && required) b_.problem(where_, c_->typeName() + ": no object named " + name);
        return *out != nullptr;
    }
    bool bindNodes(const std::string& name, std::vector<Node*>& out, bool required) override {
        out.clear();
        // Counts up from name[0] and stops at the first gap: with [0], [1] and [3] present, two
        // nodes are bound.
        for (int i = 0;; ++i) {
            Node* n = c_->node().findDescendant(name + "[" + std::to_string(i) + "]");
            if (!n) break;
            out.push_back(n);
        }
        if (out.empty() && required) b_.problem(where_, c_->typeName() + ": no objects named " + name + "[0] ...");
        return !out.empty();
    }
    void declare(const std::string& name, FieldAccess access) override;
    void declareOp(const std::string& name, Operation op) override;
    Component* component() override { return c_; }
    void missingComponent(Node* n, const char* type) override {
        b_.problem(where_, c_->typeName() + ": object " + n->name() + " lacks component " + type);
    }

private:
    Builder& b_;
    Component* c_;
    std::string where_;
};

}  // namespace

// Defined outside the anonymous namespace: Component befriends LayoutBinder.
class LayoutBinder {
public:
    // Declaring the same name again replaces the earlier entry, and setOp() does likewise for
    // operations.
    static void setField(Component* c, const std::string& name, FieldAccess a) { c->fields_[name] = std::move(a); }
    static void setOp(Component* c, const std::string& name, Operation op) { c->ops_[name] = std::move(op); }
};

namespace {
void LayoutBinderImpl::declare(const std::string& name, FieldAccess access) {
    LayoutBinder::setField(c_, name, std::move(access));
}
void LayoutBinderImpl::declareOp(const std::string& name, Operation op) { LayoutBinder::setOp(c_, name, std::move(op)); }

// Needs the finished tree and works in two passes. Every component is bound first, because the
// search for a tap's target asks for operations that exist only after bind().
void Builder::bindAll(Node* root) {
    root->visit([&](Node& n) {
        for (auto& c : n.components()) {
            // A component without a recorded path gets an empty one here, which problem() prints
            // as "/".
            LayoutBinderImpl binder(*this, c.get(), componentWhere[c.get()]);
            c->bind(binder);
        }
    });
    for (auto& t : taps) {
        Component* target = nullptr;
        // Climbs from the tapped node itself towards the root and takes the first component that
        // declares the operation and, if a class was given, has that exact type name.
        for (Node* n = t.node; n && !target; n = n->parent())
            for (auto& c : n->components())
                if ((t.owner.empty() || c->typeName() == t.owner) && c->hasOperation(t.op)) {
                    target = c.get();
                    break;
                }
        if (!target) {
            problem(t.where, "no enclosing component declares operation " + t.op);
            continue;
        }
        const Operation* op = target->operation(t.op);
        // The nearest match is final: a wrong number of arguments is reported, and no component
        // further up is tried.
        if (op->arity != static_cast<int>(t.args.size())) {
            problem(t.where, t.op + " takes " + std::to_string(op->arity) + " arguments");
            continue;
        }
        std::string name = t.op;
        OpArgs args = t.args;
        // The name and arguments are copied because the requests die with the Builder. The target
        // may be a raw pointer because its component sits on this node or an ancestor and lives as
        // long as they stay in one tree.
        t.node->setOnTap([target, name, args] { target->callOperation(name, args); },
                         TapBinding{target, name, args});
    }
}

// Builds and binds the document detached; nullptr when the file is rejected.
std::unique_ptr<Node> buildDocument(const json& doc, const std::string& fileName, std::vector<std::string>& problems) {
    Builder b(fileName, problems);
    const auto format = doc.is_object() ? doc.find("format") : doc.end();
    // The object test is repeated so that format is not looked at when the document is an array or
    // a plain value. A wrong format ends the check here, since the other keys could mean something
    // else.
    if (!doc.is_object() || format == doc.end() || !format->is_number_integer() || *format != kFormatVersion) {
        b.problem("/format", "expected format " + std::to_string(kFormatVersion));
        return nullptr;
    }
    // Unknown keys reject the file but do not stop it, so problems inside the root are reported in
    // the same run.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "format" && it.key() != "root" && it.key() != "//") b.problem("/" + it.key(), "unknown key");
    if (!doc.contains("root")) {
        b.problem("/root", "missing");
        return nullptr;
    }
    auto root = b.buildNode(doc["root"], "/root");
    // Binds even a tree that is already rejected, to report missing objects and operations as
    // well.
    b.bindAll(root.get());
    // Asks the flag and not the list, because a missing picture leaves a message there while the
    // tree is still good.
    if (b.rejected()) return nullptr;
    return root;
}

}  // namespace

// Counts open brackets outside strings: {"a":[1]} reaches depth 2, and the 65th open level is
// refused. It does not check that brackets match, which is left to the parser.
std::optional<std::string> tooDeep(std::string_view jsonText) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < jsonText.size(); ++i) {
        const char c = jsonText[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and brackets after
            // it are not counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxJsonDepth) return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return std::nullopt;
}

std::unique_ptr<Node> load(const std::string& path) {
    std::vector<std::string> problems;
    std::string fileName;
    std::unique_ptr<Node> root;
    if (auto doc = parseFile(path, fileName, problems)) root = buildDocument(*doc, fileName, problems);
    // Logged even when the tree was built, which happens when the only problems are missing
    // pictures.
    for (auto& p : problems) log::error(p);
    if (!root && !problems.empty()) log::error(fileName + ": refused, nothing of it is built");
    return root;
}

// Passes a null root through as null, so build() can chain it to load() without a test. The parent
// must not be null when there is a root.
Node* attach(std::unique_ptr<Node> root, Node* parent) {
    if (!root) return nullptr;
    Node* result = parent->addChild(std::move(root));
    // Runs after addChild() so that components are activated with their ancestors already in
    // place.
    Engine::current().activateComponents(result);
    return result;
}

Node* build(const std::string& path, Node* parent) { return attach(load(path), parent); }

std::vector<std::string> check(const std::string& path) {
    std::vector<std::string> problems;
    std::string fileName;
    // The returned tree is dropped at once. Its components have been bound but not activated, and
    // an empty list means the layout has no problems.
    if (auto doc = parseFile(path, fileName, problems)) buildDocument(*doc, fileName, problems);
    return problems;
}

// fileName only labels the messages. Includes, pictures and tags are still looked up among the
// assets.
std::vector<std::string> checkText(const std::string& jsonText, const std::string& fileName) {
    std::vector<std::string> problems;
    if (auto doc = parseText(jsonText, fileName, problems)) buildDocument(*doc, fileName, problems);
    return problems;
}

const std::vector<std::string>& knownTags() {
    // Read once, on the first call, so later changes to the file are not seen. If an entry is not
    // a string, the error is logged and the tags before it are kept.
    static const std::vector<std::string> tags = [] {
        std::vector<std::string> out;
        if (auto text = assets::readText("layouts/tags.json")) {
            try {
                for (auto& t : json::parse(*text)) out.push_back(t.get<std::string>());
            } catch (const json::exception& e) {
                log::error(std::string("layouts/tags.json: ") + e.what());
            }
        }
        return out;
    }();
    return tags;
}

}  // namespace platform::layout
