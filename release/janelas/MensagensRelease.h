#pragma once
// The release's messages in the program's own dialogs, without bars or a tray icon: the panel of the
// tool modes (-AtualizarCompilado, -CriarArvoreCompilacao), and what the progress window adds its
// bars to.
#include <string>

#include "release/PainelRelease.h"

namespace release::janelas {

class MensagensRelease : public PainelRelease {
public:
    void TotalPassos(int) override {}
    void Passo1(const std::wstring&, int) override {}
    void TotalPassos2(int) override {}
    void Passo2(const std::wstring&, int) override {}
    void MostraLinha(const std::wstring&) override {}
    void MostraInformacao(const std::wstring& sTexto) override;
    // The program's error dialog, then the silent abort.
    void MostraErro(const std::wstring& sTexto) override;
    void Aviso(const std::wstring& sTexto) override;
    void BalaoDeErro(const std::wstring&, const std::wstring&) override {}
};

}  // namespace release::janelas
