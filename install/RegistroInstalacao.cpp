/*
 * Turns each message into one log line (secrets masked, line breaks flattened, date and time
 * prefixed, converted to ANSI with escapes), hands it to Eco, and then writes it or, while no file
 * is open, queues it in pendentes_. Opening a file by Cria or Abre writes the queued lines in
 * their original order before any new one. A write the file refuses is swallowed in Grava, so
 * logging never stops the run.
 */
#include "install/RegistroInstalacao.h"

#include <windows.h>

#include "os/DataLocal.h"
#include "os/Excecoes.h"
#include "os/PastasEspeciais.h"

namespace install {

namespace {

void Substitui(std::wstring& texto, const std::wstring& de, const std::wstring& por) {
    // The next search starts after the inserted text, so a replacement that contains the searched
    // text is not matched again; replacing "\r" by " | " scans each break once.
    for (size_t pos = texto.find(de); pos != std::wstring::npos; pos = texto.find(de, pos + por.size()))
        texto.replace(pos, de.size(), por);
}

}  // namespace

std::wstring ArquivoDoRegistro(const std::optional<std::wstring>& sPastaExecucao) {
    return sPastaExecucao.value_or(os::PastaDoPrograma()) + kArquivoDoRegistro;
}

std::wstring RegistroInstalacao::Linha(const std::wstring& sTipo, const std::wstring& sTexto) const {
    std::wstring texto = sTexto;
    // Secrets are masked before line breaks are rewritten, so a secret that itself contains a
    // break still matches.
    for (const std::wstring& segredo : segredos_) Substitui(texto, segredo, L"****");
    // CRLF is folded first so "a\r\nb" ends as "a | b" rather than "a |  | b"; then lone LF, then
    // every CR becomes the separator.
    Substitui(texto, L"\r\n", L"\r");
    Substitui(texto, L"\n", L"\r");
    Substitui(texto, L"\r", L" | ");
    return os::AnsiComEscapes(os::DataHoraAgora() + L"  " + sTipo + L": " + texto);
}

void RegistroInstalacao::Escreve(const std::wstring& sTipo, const std::wstring& sTexto) {
    const std::wstring linha = Linha(sTipo, sTexto);
    // Eco receives the line even when it is only queued, so the unattended output does not wait
    // for the file.
    if (Eco) Eco(linha);
    if (!arquivo_) {
        pendentes_.push_back(linha);
        return;
    }
    Grava(linha);
}

void RegistroInstalacao::Grava(const std::wstring& linha) {
    try {
        arquivo_->AcrescentaLinha(linha);
    } catch (const os::Exception&) {
    }
}

void RegistroInstalacao::Cria(const std::wstring& sArquivo) { Abre(sArquivo, os::ArquivoDeAcrescimo::Abertura::Novo); }

void RegistroInstalacao::Abre(const std::wstring& sArquivo) {
    Abre(sArquivo, os::ArquivoDeAcrescimo::Abertura::AcrescentaOuCria);
}

void RegistroInstalacao::Abre(const std::wstring& sArquivo, os::ArquivoDeAcrescimo::Abertura abertura) {
    // If the constructor throws, arquivo_ stays as it was and pendentes_ is kept, so the queued
    // lines survive a failed opening.
    arquivo_ = std::make_unique<os::ArquivoDeAcrescimo>(sArquivo, abertura);
    for (const std::wstring& linha : pendentes_) Grava(linha);
    pendentes_.clear();
}

std::wstring RegistroInstalacao::Arquivo() const { return arquivo_ ? arquivo_->Caminho() : std::wstring(); }

void RegistroInstalacao::Oculta(const std::wstring& sSegredo) {
    // An empty secret is ignored: it would match at every position and never let the replacement
    // loop end.
    if (!sSegredo.empty()) segredos_.push_back(sSegredo);
}

}  // namespace install
