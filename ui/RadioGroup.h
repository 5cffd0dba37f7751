#pragma once
// A framed group of radio buttons, one per item; ItemIndex is -1 while none is selected.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Container.h"

namespace ui {

class RadioGroup : public Container {
public:
    explicit RadioGroup(Container* pai);
    ~RadioGroup() override;

    void SetItems(const std::vector<std::wstring>& itens);
    int Count() const { return static_cast<int>(botoes_.size()); }
    const std::wstring& Item(int indice) const;
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int indice);

    std::function<void()> OnClick;  // the user picked an item
    std::function<void()> OnExit;   // the focus left the group

    void SetBounds(int left, int top, int width, int height) override;
    void SetEnabled(bool valor) override;

protected:
    bool TrataMensagem(UINT mensagem, WPARAM w, LPARAM l, LRESULT& resultado) override;

private:
    class Opcao;
    friend class Opcao;
    void Dispoe();
    void Escolhido(int indice);
    void PerdeuFoco();

    std::vector<std::unique_ptr<Opcao>> botoes_;
    int itemIndex_ = -1;
};

}  // namespace ui
