#pragma once
#include "ui/Container.h"

namespace ui {

// A plain container without bevel.
class Panel : public Container {
public:
    using Container::Container;
};

}  // namespace ui
