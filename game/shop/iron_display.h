#pragma once

namespace game {

// The iron display of the lobby, which the shop refreshes after a purchase. The lobby window
// implements it; the shop finds it on the open lobby window.
class IronDisplay {
public:
    virtual void UpdateIron() = 0;

protected:
    ~IronDisplay() = default;
};

}  // namespace game
