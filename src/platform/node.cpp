/*
 * Holds the scene tree's editing and lookup code. Parents own their children through unique_ptr
 * and children point back with a plain pointer, which addChild and detach keep in step. Changes to
 * what is drawn set one flag shared by the whole tree, and consumeDirty reads and clears it, so
 * many changes between two reads count as one. Setters that compare first leave the flag alone
 * when the value is the same.
 */
#include "platform/node.h"

#include <algorithm>

#include "platform/component.h"

namespace platform {
namespace {
// Starts true so the first consumeDirty reports a change even if no setter has run.
bool gDirty = true;
}

void markDirty() { gDirty = true; }
bool consumeDirty() { return std::exchange(gDirty, false); }

Node::Node(std::string name) : name_(std::move(name)) {}
Node::~Node() = default;

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_ || n->destroyed_) return false;
    return true;
}

void Node::setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    markDirty();
}

Node* Node::addChild(std::unique_ptr<Node> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    markDirty();
    return children_.back().get();
}

Node* Node::createChild(std::string name) { return addChild(std::make_unique<Node>(std::move(name))); }

std::unique_ptr<Node> Node::detach(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    // Ownership moves out before the erase, which would otherwise delete the child; the caller
    // then decides how long it lives.
    auto owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    markDirty();
    return owned;
}

// Takes one path part per pass: "a/b" looks for "a" here, then for "b" under it. A missing part
// sets cur to null, which ends the loop and returns null; an empty path returns this node.
Node* Node::find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& c : cur->children_)
            if (!c->destroyed_ && c->name_ == part) { next = c.get(); break; }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(cur);
}

// A destroyed node hides its whole subtree from the search; an inactive one does not.
Node* Node::findDescendant(std::string_view name) {
    if (destroyed_) return nullptr;
    if (name_ == name) return this;
    for (auto& c : children_)
        if (Node* n = c->findDescendant(name)) return n;
    return nullptr;
}

void Node::setRect(const RectTransform& r) { rect_ = r; markDirty(); }
void Node::setLocalPosition(Vec2 p) {
    if (rect_.anchoredPosition == p) return;
    rect_.anchoredPosition = p;
    markDirty();
}
void Node::setRotation(float deg) {
    if (rotation_ == deg) return;
    rotation_ = deg;
    markDirty();
}

void Node::setPicture(std::string path) {
    hasImage_ = true;
    if (picture_.path == path) return;
    picture_.path = std::move(path);
    markDirty();
}
void Node::setPreserveAspect(bool on) { picture_.preserveAspect = on; markDirty(); }
void Node::clearPicture() { picture_.path.clear(); markDirty(); }
void Node::setImageEnabled(bool on) { hasImage_ = on; markDirty(); }
void Node::setColor(Color c) {
    if (color_ == c) return;
    color_ = c;
    markDirty();
}

// Edits made through the reference can't be noticed here, so the frame is marked up front; a
// reference kept and edited later marks nothing.
Label& Node::editLabel() {
    hasLabel_ = true;
    markDirty();
    return label_;
}
void Node::setText(std::string text) {
    hasLabel_ = true;
    if (label_.text == text) return;
    label_.text = std::move(text);
    markDirty();
}

void Node::setAlpha(float a) {
    if (alpha_ == a) return;
    alpha_ = a;
    markDirty();
}

void Node::setOnTap(std::function<void()> fn, TapBinding binding) {
    onTap_ = std::move(fn);
    tapBinding_ = std::move(binding);
}

CanvasScaler& Node::canvas() { markDirty(); return canvas_; }
void Node::makeCanvas(CanvasScaler c) {
    hasCanvas_ = true;
    canvas_ = c;
    markDirty();
}

void Node::setVerticalNormalizedPosition(float p) {
    // Clamped before the comparison, so 1.3 while already at 1 counts as no change.
    p = std::clamp(p, 0.0f, 1.0f);
    if (scrollPos_ == p) return;
    scrollPos_ = p;
    markDirty();
}

Component* Node::addComponent(std::unique_ptr<Component> c) {
    c->node_ = this;
    components_.push_back(std::move(c));
    return components_.back().get();
}

void Node::visit(const std::function<void(Node&)>& fn) {
    if (destroyed_) return;
    fn(*this);
    // Index loop: children added during the walk are visited too.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->visit(fn);
}

}  // namespace platform
