/*
 * Holds the shared test helpers: a dialog script that also records the question dialog's title and
 * text, a pause hook that records every wait, and file helpers that set and read last-write times
 * in whole minutes.
 */
#include "tests/install/AmbienteRotinas.h"

#include <windows.h>

#include <stdexcept>

#include "dialogs/FmPergunta.h"
#include "os/Arquivos.h"
#include "os/Handle.h"

int DialogosComMensagens::MostraModal(ui::Form& form) {
    // Only question dialogs are recorded; every form still gets the scripted result.
    if (auto* pergunta = dynamic_cast<dialogs::TfmPergunta*>(&form))
        mensagens.push_back({form.Caption(), pergunta->TextoParaCopiar()});
    return DialogosRoteirizados::MostraModal(form);
}

AmbienteRotinas::AmbienteRotinas()
    : trocaPausa_([this](unsigned ms) {
          pausas.push_back(ms);
          if (aoPausar) aoPausar(ms);
      }) {}

install::Minutos HoraBase(int iMinutos) { return install::MinutosDaData(2024, 3, 10) + 12 * 60 + iMinutos; }

void CriaArquivo(const std::wstring& caminho, const std::string& conteudo, install::Minutos hora) {
    GravaComPastas(caminho, conteudo);
    // One minute is 60 s × 10,000,000 ticks of 100 ns, so a minute count becomes FILETIME ticks;
    // HoraDe converts back through MinutosDoHorario.
    const auto passos = static_cast<std::uint64_t>(hora) * 600'000'000ULL;
    // FILETIME stores the 64-bit count as a low half and a high half.
    FILETIME horario{static_cast<DWORD>(passos), static_cast<DWORD>(passos >> 32)};
    os::HandleKernel arquivo(CreateFileW(caminho.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, 0, nullptr));
    // Only the last-write time is set; the null arguments leave creation and access times
    // unchanged.
    if (!arquivo || !SetFileTime(arquivo.get(), nullptr, nullptr, &horario))
        throw std::runtime_error("falha ao definir a hora");
}

bool Existe(const std::wstring& caminho) { return GetFileAttributesW(caminho.c_str()) != INVALID_FILE_ATTRIBUTES; }

install::Minutos HoraDe(const std::wstring& caminho) {
    auto hora = os::UltimaGravacao(caminho);
    // A file that is missing or cannot be read gives 0.
    if (!hora) return 0;
    return install::MinutosDoHorario(static_cast<std::uint64_t>(hora->dwHighDateTime) << 32 | hora->dwLowDateTime);
}
