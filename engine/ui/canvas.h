#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {

class Graphic;
template <class C>
class TypeBuilder;

// The root of a piece of user interface. Canvases that draw on their own (a root canvas, or a
// nested one that overrides sorting) are drawn in ascending sorting order, so a higher order
// draws above a lower one; a nested canvas that does not override sorting draws inside the
// canvas above it.
class Canvas final : public Component {
public:
    static void Register(TypeBuilder<Canvas>& t);

    int sortingOrder = 0;
    bool overrideSorting = false;

    // The nearest canvas on an object above this one, or none.
    Canvas* parentCanvas() const;
    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    Canvas* rootCanvas() const;
    // Whether this canvas draws on its own rather than inside the canvas above it.
    bool drawsSeparately() const { return overrideSorting || isRootCanvas(); }
    // The sorting order this canvas draws with: its own when it draws separately, otherwise
    // that of the canvas it draws inside.
    int renderOrder() const;

    // The active, enabled canvases that draw on their own, bottom first: ascending render
    // order, equal orders in creation order.
    static std::vector<Canvas*> InDrawOrder();
    // What this canvas draws itself, bottom first (hierarchy order, so later siblings draw on
    // top): the active, enabled graphics under it, without those of nested canvases that draw
    // on their own or of disabled nested canvases.
    std::vector<Graphic*> GraphicsInDrawOrder() const;
};

}  // namespace engine
