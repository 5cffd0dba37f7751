#include "empacotador/Extracao.h"

#include <algorithm>

#include "empacotador/ArquivosWindows.h"
#include "empacotador/Nomes.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Assinatura.h"
#include "os/Caminhos.h"
#include "os/ErroSistema.h"
#include "os/Excecoes.h"
#include "os/Processo.h"
#include "os/Utf8.h"

#include <shellapi.h>

namespace empacotador {

namespace {

constexpr wchar_t kSufixoTemporario[] = L".~orv";
// ERROR_ELEVATION_REQUIRED, which MinGW's headers leave out.
constexpr DWORD kElevacaoNecessaria = 740;

std::wstring EmMegabytes(uint64_t bytes) { return std::to_wstring((bytes + (1u << 20) - 1) >> 20) + L" MB"; }

bool Absoluto(const std::wstring& caminho) {
    return caminho.size() >= 2 && (caminho[1] == L':' || (caminho[0] == L'\\' && caminho[1] == L'\\'));
}

// Inside the folder after Windows has resolved the name (dots, blanks), never at it or above.
bool Dentro(const std::wstring& pasta, const std::wstring& caminho) {
    return caminho.size() > pasta.size() + 1 && caminho[pasta.size()] == L'\\' &&
           os::MesmoNome(caminho.substr(0, pasta.size()), pasta);
}

void DefineHora(HANDLE arquivo, const Hora& hora) {
    FILETIME escrita{};
    if (hora.fileTime) {
        escrita.dwLowDateTime = static_cast<DWORD>(hora.fileTime);
        escrita.dwHighDateTime = static_cast<DWORD>(hora.fileTime >> 32);
    } else {
        FILETIME local{};
        if (!DosDateTimeToFileTime(hora.dosData, hora.dosHora, &local) || !LocalFileTimeToFileTime(&local, &escrita))
            return;
    }
    SetFileTime(arquivo, nullptr, nullptr, &escrita);
}

}  // namespace

Extracao::Extracao(const std::wstring& programa) : programa_(programa) {
    arquivo_ = AbreParaLer(programa);
    fonte_ = std::make_unique<FonteArquivo>(arquivo_.get(), programa);
    leitor_ = std::make_unique<LeitorZip>(*fonte_);
    auto script = os::DeUtf8(leitor_->Comentario());
    if (!script) throw ArquivoDanificado(L"o roteiro não é texto UTF-8");
    try {
        roteiro_ = InterpretaRoteiro(os::DivideLinhas(*script));
    } catch (const ArquivoDanificado&) {
        throw;
    } catch (const os::Exception& e) {
        throw ArquivoDanificado(e.Mensagem());
    }
    std::wstring pasta = roteiro_.Path;
    if (!Absoluto(pasta)) pasta = os::ExtraiPasta(CaminhoCompleto(programa)) + pasta;
    pasta_ = CaminhoCompleto(pasta);
    while (pasta_.size() > 3 && pasta_.back() == L'\\') pasta_.pop_back();
}

void Extracao::VerificaAssinatura() const {
    os::VerificacaoAssinatura verificacao{};
    try {
        // The handle we read from: the file is open without write sharing, so the bytes checked
        // are the bytes extracted.
        verificacao = os::VerificaAssinatura(programa_, arquivo_.get());
    } catch (const os::Exception& e) {
        if (!leitor_->Assinado()) return;
        throw ArquivoDanificado(L"a assinatura digital não pôde ser verificada: " + e.Mensagem());
    }
    switch (verificacao.situacao) {
    case os::SituacaoAssinatura::Valida:
    case os::SituacaoAssinatura::RaizNaoConfiavel:
        return;
    case os::SituacaoAssinatura::SemAssinatura:
        // Windows found none, yet the file carries a certificate table: what is there is no
        // signature Windows can read, which the signing tool never writes.
        if (!leitor_->Assinado()) return;
        break;
    case os::SituacaoAssinatura::Invalida:
        break;
    }
    throw ArquivoDanificado(L"assinatura digital recusada: " + os::DescreveVerificacao(verificacao.resultado));
}

DWORD Lancador::Inicia(const std::wstring& programa, const std::wstring& pasta) const {
    // The full path, quoted: the program is never looked for along the search path.
    return os::Processo::Inicia(L"\"" + programa + L"\"", SW_SHOWNORMAL, pasta) ? 0 : GetLastError();
}

DWORD Lancador::IniciaPeloShell(const std::wstring& programa, const std::wstring& pasta) const {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;  // our own message tells of a failure
    info.lpFile = programa.c_str();
    info.lpDirectory = pasta.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) ? 0 : GetLastError();
}

void Extracao::VerificaNomes() {
    ConjuntoDeNomes nomes;
    for (const EntradaZip& entrada : leitor_->Entradas()) {
        auto nome = os::DeUtf8(entrada.nome);
        auto seguro = nome ? NomeSeguro(*nome) : std::nullopt;
        if (!seguro) throw ArquivoDanificado(L"nome não permitido no pacote: " + nome.value_or(L"(não é UTF-8)"));
        std::wstring caminho = CaminhoCompleto(pasta_ + L"\\" + *seguro);
        if (!Dentro(pasta_, caminho)) throw ArquivoDanificado(L"nome fora da pasta de destino: " + *nome);
        if (auto conflito = nomes.Adiciona(*seguro, entrada.Pasta())) throw ArquivoDanificado(*conflito);
        itens_.push_back({&entrada, caminho});
    }
    if (!roteiro_.Setup.empty()) {
        std::wstring programa = CaminhoCompleto(pasta_ + L"\\" + *NomeSeguro(roteiro_.Setup));
        bool noPacote = std::any_of(itens_.begin(), itens_.end(), [&](const Item& item) {
            return !item.entrada->Pasta() && os::MesmoNome(item.caminho, programa);
        });
        if (!noPacote)
            throw ArquivoDanificado(L"o programa de instalação \"" + roteiro_.Setup + L"\" não está no pacote");
    }
}

Extracao::~Extracao() = default;

bool Extracao::Grava(const Item& item, bool substituirExistentes) const {
    return !item.entrada->Pasta() && (PastaNova() || substituirExistentes || !os::ArquivoExiste(item.caminho));
}

bool Extracao::ExisteAlgumArquivo() const {
    if (PastaNova()) return false;
    for (const Item& item : itens_)
        if (!item.entrada->Pasta() && os::ArquivoExiste(item.caminho)) return true;
    return false;
}

void Extracao::VerificaDestino(bool substituirExistentes) const {
    uint64_t total = 0;
    for (const Item& item : itens_)
        if (Grava(item, substituirExistentes)) total += item.entrada->tamanho;
    // The free space of the volume the target will be on: of its nearest folder that exists.
    std::wstring existente = pasta_;
    while (!os::PastaExiste(existente)) {
        std::wstring acima = os::SemBarraFinal(os::ExtraiPasta(existente));
        if (acima.empty() || acima == existente) break;
        existente = acima;
    }
    ULARGE_INTEGER livres{};
    if (!GetDiskFreeSpaceExW(os::ComBarraFinal(existente).c_str(), &livres, nullptr, nullptr))
        os::LancaErroSistema(existente);
    if (total > livres.QuadPart)
        throw os::Exception(L"Espaço insuficiente em disco: os arquivos ocupam " + EmMegabytes(total) + L" e há " +
                            EmMegabytes(livres.QuadPart) + L" livres em " + existente + L".");
    if (PastaNova()) return;  // the old folder goes aside whole
    // What is in the way: a folder where the package has a file, a file where it has a folder.
    for (const Item& item : itens_) {
        if (!item.entrada->Pasta() && os::PastaExiste(item.caminho))
            throw os::Exception(L"Há uma pasta com o nome de um arquivo do pacote: " + item.caminho);
        std::wstring pasta = item.entrada->Pasta() ? item.caminho : os::SemBarraFinal(os::ExtraiPasta(item.caminho));
        for (; pasta.size() >= pasta_.size(); pasta = os::SemBarraFinal(os::ExtraiPasta(pasta))) {
            if (os::ArquivoExiste(pasta))
                throw os::Exception(L"Há um arquivo com o nome de uma pasta do pacote: " + pasta);
            if (pasta.size() == pasta_.size()) break;
        }
    }
}

void Extracao::PreparaPastaNova() {
    std::wstring acima = os::SemBarraFinal(os::ExtraiPasta(pasta_));
    CriaPastas(acima, pastasCriadas_);
    if (GetFileAttributesW(pasta_.c_str()) != INVALID_FILE_ATTRIBUTES) {
        // Aside whole, under the next free suffix: nothing of it is merged into the new one.
        for (int sufixo = 1;; ++sufixo) {
            std::wstring antiga = pasta_ + L"." + std::to_wstring(sufixo);
            if (MoveFileExW(pasta_.c_str(), antiga.c_str(), 0)) {
                pastaAntiga_ = antiga;
                break;
            }
            DWORD erro = GetLastError();
            if ((erro != ERROR_ALREADY_EXISTS && erro != ERROR_FILE_EXISTS) || sufixo == 9999)
                os::LancaErroSistema(L"Não foi possível renomear a pasta existente " + pasta_, erro);
        }
    }
    // Made here and now, with its ACL: a folder someone else made meanwhile is an error, not a target.
    CriaPastaProtegida(pasta_);
    pastasCriadas_.push_back(pasta_);
}

void Extracao::Extrai(bool substituirExistentes, const std::function<void(size_t, size_t)>& progresso) {
    VerificaDestino(substituirExistentes);
    std::vector<std::pair<std::wstring, std::wstring>> prontos;  // temporary, final
    try {
        if (PastaNova())
            PreparaPastaNova();
        else
            CriaPastas(pasta_, pastasCriadas_);
        size_t feitos = 0;
        for (const Item& item : itens_) {
            if (item.entrada->Pasta()) {
                CriaPastas(item.caminho, pastasCriadas_);
            } else if (Grava(item, substituirExistentes)) {
                std::wstring pasta = os::ExtraiPasta(item.caminho);
                CriaPastas(pasta.substr(0, pasta.size() - 1), pastasCriadas_);
                std::wstring temporario;
                os::HandleKernel arquivo = CriaTemporarioAoLado(item.caminho, kSufixoTemporario, temporario);
                temporarios_.push_back(temporario);
                DestinoArquivo destino(arquivo.get(), temporario);
                leitor_->Extrai(*item.entrada, destino);
                DefineHora(arquivo.get(), item.entrada->hora);
                prontos.emplace_back(temporario, item.caminho);
            }
            progresso(++feitos, itens_.size());
        }
        Coloca(prontos);
    } catch (...) {
        Desfaz();
        throw;
    }
    // Done: the old files that were moved aside go.
    for (const Colocado& colocado : colocados_)
        if (!colocado.afastado.empty() && !DeleteFileW(colocado.afastado.c_str()))
            MoveFileExW(colocado.afastado.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);  // a program held it
    colocados_.clear();
    temporarios_.clear();
    pastasCriadas_.clear();
    pastaAntiga_.clear();
}

void Extracao::Coloca(const std::vector<std::pair<std::wstring, std::wstring>>& prontos) {
    // Every file is checked: now into place, each old one moved aside first so that a failure
    // (a file in use) can put everything back.
    for (const auto& [temporario, final] : prontos) {
        Colocado colocado{final, {}};
        if (GetFileAttributesW(final.c_str()) != INVALID_FILE_ATTRIBUTES) colocado.afastado = AfastaAoLado(final);
        if (!MoveFileExW(temporario.c_str(), final.c_str(), 0)) {
            DWORD erro = GetLastError();
            if (!colocado.afastado.empty()) MoveFileExW(colocado.afastado.c_str(), final.c_str(), 0);
            os::LancaErroSistema(final, erro);
        }
        colocados_.push_back(colocado);
    }
}

void Extracao::Desfaz() {
    for (auto colocado = colocados_.rbegin(); colocado != colocados_.rend(); ++colocado) {
        DeleteFileW(colocado->final.c_str());
        if (!colocado->afastado.empty()) MoveFileExW(colocado->afastado.c_str(), colocado->final.c_str(), 0);
    }
    colocados_.clear();
    for (const auto& temporario : temporarios_) DeleteFileW(temporario.c_str());
    temporarios_.clear();
    for (auto pasta = pastasCriadas_.rbegin(); pasta != pastasCriadas_.rend(); ++pasta)
        RemoveDirectoryW(pasta->c_str());
    pastasCriadas_.clear();
    if (!pastaAntiga_.empty()) MoveFileExW(pastaAntiga_.c_str(), pasta_.c_str(), 0);
    pastaAntiga_.clear();
}

void Extracao::IniciaSetup(const Lancador& lancador) const {
    if (roteiro_.Setup.empty()) return;
    // Checked against the package by VerificaNomes; here only that it is still in place.
    std::wstring programa = CaminhoCompleto(pasta_ + L"\\" + *NomeSeguro(roteiro_.Setup));
    if (!os::ArquivoExiste(programa))
        throw os::Exception(L"O programa de instalação \"" + roteiro_.Setup + L"\" não está na pasta extraída.");
    DWORD erro = lancador.Inicia(programa, pasta_);
    if (erro == kElevacaoNecessaria) erro = lancador.IniciaPeloShell(programa, pasta_);
    if (erro) os::LancaErroSistema(programa, erro);
}

}  // namespace empacotador
