#pragma once
// A top-level window. Its size is the outer size (Width/Height); children sit in the client area,
// inside the border width. Showing it modally goes through the dialog service. Its position and
// client size are layout units like any control's; the frame is what the screen draws, in its own
// pixels, so in layout units the outer size is the client size plus the frame's pixels scaled back.
#include <functional>
#include <vector>

#include "ui/Container.h"

namespace ui {

class Button;
class ItemMenu;

enum class Borda { Redimensionavel, Simples, Dialogo };

// Modal results, as message boxes number their buttons.
constexpr int mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL;

class Form : public Container {
public:
    Form();
    ~Form() override;

    Borda BorderStyle = Borda::Redimensionavel;
    bool SystemMenu = true;
    bool MinimizeBox = true;
    bool MaximizeBox = true;
    bool StayOnTop = false;
    bool Centralizado = false;  // placed in the middle of the screen when first shown

    std::function<void()> OnShow;
    std::function<void()> OnResize;
    std::function<void()> OnClose;
    std::function<void(WORD estado)> OnActivate;  // WA_ACTIVE, WA_CLICKACTIVE, WA_INACTIVE

    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientSize(int largura, int altura) override;

    int ModalResult() const { return modalResult_; }
    void SetModalResult(int valor) { modalResult_ = valor; }

    int ShowModal();     // through the dialog service
    int ExecutaModal();  // the real modal loop the production service runs
    void Show();
    void Hide();
    void Close();
    void BringToFront() const;

    // Keyboard: menu shortcuts, Enter for the default button, Esc for the cancel button.
    void RegistraAtalho(ItemMenu* item) { atalhos_.push_back(item); }
    bool TrataTecla(UINT tecla);

protected:
    const wchar_t* ClasseJanela() const override;
    DWORD Estilo() const override;
    DWORD EstiloEstendido() const override;
    void AposCriarJanela() override;
    void AoMudarTamanhoOuTexto() override;
    RECT AreaNaJanela() const override;
    bool TrataMensagem(UINT mensagem, WPARAM w, LPARAM l, LRESULT& resultado) override;

private:
    // The frame's size in the screen's pixels: title bar and borders around the client area.
    SIZE Moldura() const;
    Button* BotaoComFoco() const;
    Button* BotaoMarcado(bool padrao) const;

    int modalResult_ = mrNone;
    bool emModal_ = false;
    int larguraAnterior_ = 0, alturaAnterior_ = 0;
    std::vector<ItemMenu*> atalhos_;
};

}  // namespace ui
