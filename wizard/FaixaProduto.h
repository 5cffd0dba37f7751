#pragma once
// The product picture of the wizard's left strip, drawn in code: a blue gradient with the
// product's name written upwards.
#include "ui/Container.h"

namespace wizard {

class FaixaProduto : public ui::Container {
public:
    using Container::Container;

protected:
    bool TrataMensagem(UINT mensagem, WPARAM w, LPARAM l, LRESULT& resultado) override;
};

}  // namespace wizard
