// The scene tree. A Node is one display object: a rectangle inside its
// parent, with an optional picture, text label, canvas scaler or vertical
// scroll view, a group alpha, a tap handler, and behaviour components.
//
// Showing and hiding take effect at once; destroying is deferred to the end
// of the frame (the node is hidden from lookups immediately), so nothing
// changes the tree while it is being walked. Visual setters mark the frame
// dirty so the window build redraws only when something changed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace platform {

class Component;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct Picture {
    std::string path;      // logical asset path, "" for a plain colour box
    bool preserveAspect = false;
};

struct Label {
    std::string text;
    float fontSize = 44;   // reference units
    Color color{1, 1, 1, 1};
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    float lineSpacing = 1.35f;
    int visibleUnits = -1;  // typewriter: UTF-16 units shown, -1 = all
};

struct CanvasScaler {
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;  // 0 = match width, 1 = match height
    int sortOrder = 0;
};

// What a tap on the node does, by name, so automation scripts can find it.
struct TapBinding {
    Component* owner = nullptr;
    std::string operation;
    std::vector<int> args;
};

void markDirty();
bool consumeDirty();

class Node {
public:
    explicit Node(std::string name = {});
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }

    // Own flag versus shown in the hierarchy (every ancestor shown too).
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    bool destroyed() const { return destroyed_; }

    // Tree
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node* addChild(std::unique_ptr<Node> child);
    Node* createChild(std::string name);
    std::unique_ptr<Node> detach(Node* child);
    // Child by name ("a/b/c" for a path), skipping destroyed nodes.
    Node* find(std::string_view path) const;
    // First descendant (or self) with this name, depth first.
    Node* findDescendant(std::string_view name);

    // Layout
    const RectTransform& rect() const { return rect_; }
    void setRect(const RectTransform& r);
    Vec2 localPosition() const { return rect_.anchoredPosition; }
    void setLocalPosition(Vec2 p);
    float rotation() const { return rotation_; }  // degrees, clockwise on screen
    void setRotation(float deg);

    // Picture and tint
    bool hasImage() const { return hasImage_; }
    const Picture& picture() const { return picture_; }
    void setPicture(std::string path);  // also makes the node an image
    void setPreserveAspect(bool on);
    void clearPicture();                // keeps a plain colour box
    const Color& color() const { return color_; }
    void setColor(Color c);
    void setImageEnabled(bool on);

    // Text
    bool hasLabel() const { return hasLabel_; }
    const Label& label() const { return label_; }
    Label& editLabel();  // marks dirty
    void setText(std::string text);
    const std::string& text() const { return label_.text; }

    // Group alpha and input (a canvas group over this subtree)
    float alpha() const { return alpha_; }
    void setAlpha(float a);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool blocksInput() const { return blocksInput_; }
    void setBlocksInput(bool on) { blocksInput_ = on; }

    // Taps
    void setOnTap(std::function<void()> fn, TapBinding binding = {});
    const std::function<void()>& onTap() const { return onTap_; }
    const TapBinding& tapBinding() const { return tapBinding_; }

    // Canvas (only on the top-level objects of a scene)
    bool isCanvas() const { return hasCanvas_; }
    CanvasScaler& canvas();
    const CanvasScaler& canvas() const { return canvas_; }
    void makeCanvas(CanvasScaler c = {});

    // Vertical scroll view: the first child is the content; 1 = top, 0 = bottom.
    bool isScrollView() const { return hasScroll_; }
    void makeScrollView() { hasScroll_ = true; }
    float verticalNormalizedPosition() const { return scrollPos_; }
    void setVerticalNormalizedPosition(float p);

    // Components
    Component* addComponent(std::unique_ptr<Component> c);
    template <class T, class... A>
    T* addComponent(A&&... args) {
        return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Walks the subtree, parents before children, skipping destroyed nodes.
    void visit(const std::function<void(Node&)>& fn);

private:
    friend class Engine;
    std::string name_, tag_;
    bool active_ = true;
    bool destroyed_ = false;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    RectTransform rect_ = RectTransform::stretch();
    float rotation_ = 0;

    bool hasImage_ = false;
    Picture picture_;
    Color color_{1, 1, 1, 1};

    bool hasLabel_ = false;
    Label label_;

    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksInput_ = false;

    std::function<void()> onTap_;
    TapBinding tapBinding_;

    bool hasCanvas_ = false;
    CanvasScaler canvas_;

    bool hasScroll_ = false;
    float scrollPos_ = 1;
};

}  // namespace platform
