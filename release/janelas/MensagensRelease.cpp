/*
 * Sends the release's information, error and warning texts to the program's shared dialog helpers,
 * each method passing its text on unchanged.
 */
#include "release/janelas/MensagensRelease.h"

#include "dialogs/Mensagens.h"
#include "ui/Dialogos.h"

namespace release::janelas {

void MensagensRelease::MostraInformacao(const std::wstring& sTexto) { dialogs::MostraInformacao(sTexto); }

void MensagensRelease::MostraErro(const std::wstring& sTexto) { dialogs::MostraErro(sTexto); }

void MensagensRelease::Aviso(const std::wstring& sTexto) { ui::Aviso(sTexto); }

}  // namespace release::janelas
