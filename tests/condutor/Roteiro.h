#pragma once
// An installation through the wizard, page by page, as a person makes it: choose the type, type the
// folders, go on through the pages the wizard offers, start the run and answer its last message.
#include <optional>
#include <string>
#include <vector>

#include "tests/condutor/Condutor.h"

namespace condutor {

inline constexpr const wchar_t* kPrimeiraInstalacao = L"Primeira Instalação";
inline constexpr const wchar_t* kAtualizacao = L"Atualização";
inline constexpr const wchar_t* kNovaEstacao = L"Instalação de Nova Estação";
inline constexpr const wchar_t* kRotuloPastaSistema = L"Informe o diretório do sistema Orvana 3 (Padrão: C:\\Norvik)";
inline constexpr const wchar_t* kRotuloCaminhoBanco = L"Informe o Caminho do Banco (1ª Linha do ArqCam.ini)";
inline constexpr const wchar_t* kAbrirSistema = L"Abrir Sistema ao Finalizar";
inline constexpr const wchar_t* kSucesso = L"Processo concluído com sucesso.";
inline constexpr const wchar_t* kInstalarModulo = L"Fazer a instalação do pacote ";

struct Escolhas {
    std::wstring tipo{};                 // caption of the installation type; empty: the package has no choice
    std::wstring pastaSistema{};         // typed into the system folder field; empty keeps the wizard's
    std::wstring caminhoBanco{};         // the server's main database, typed for a new workstation
    std::optional<bool> abrirSistema{};  // "Abrir Sistema ao Finalizar" when shown; unset leaves it
    // Checks the install box of every module page where the wizard leaves it to the person (a
    // package of modules only starts with them unchecked).
    bool marcarModulos = false;
    std::wstring pastaTelas{};  // one BMP per page (and of the last message) here, when not empty
};

struct Percurso {
    std::vector<std::wstring> paginas;  // the header titles, in the order they were shown
    std::wstring resumo;                // the summary, as shown
    std::vector<Caixa> caixas;          // the messages answered after the run
};

// Drives the wizard from its first page until its process ends by itself (or throws os::Exception
// saying what went otherwise). The limit covers the installation run.
Percurso ConduzInstalacao(const Condutor& condutor, const Escolhas& escolhas, DWORD limiteExecucaoMs = 300000);

}  // namespace condutor
