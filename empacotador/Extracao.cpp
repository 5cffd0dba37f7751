#include "empacotador/Extracao.h"

#include "empacotador/ArquivosWindows.h"
#include "empacotador/Nomes.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/ErroSistema.h"
#include "os/Excecoes.h"
#include "os/Processo.h"
#include "os/Utf8.h"

namespace empacotador {

namespace {

constexpr wchar_t kSufixoTemporario[] = L".~orv";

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

Extracao::Extracao(const std::wstring& programa) {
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

void Extracao::VerificaNomes() {
    for (const EntradaZip& entrada : leitor_->Entradas()) {
        auto nome = os::DeUtf8(entrada.nome);
        auto seguro = nome ? NomeSeguro(*nome) : std::nullopt;
        if (!seguro) throw ArquivoDanificado(L"nome não permitido no pacote: " + nome.value_or(L"(não é UTF-8)"));
        std::wstring caminho = CaminhoCompleto(pasta_ + L"\\" + *seguro);
        if (!Dentro(pasta_, caminho)) throw ArquivoDanificado(L"nome fora da pasta de destino: " + *nome);
        itens_.push_back({&entrada, caminho});
    }
}

Extracao::~Extracao() = default;

bool Extracao::ExisteAlgumArquivo() const {
    for (const Item& item : itens_)
        if (!item.entrada->Pasta() && os::ArquivoExiste(item.caminho)) return true;
    return false;
}

void Extracao::Extrai(bool substituirExistentes, const std::function<void(size_t, size_t)>& progresso) {
    std::vector<std::pair<std::wstring, std::wstring>> prontos;  // temporary, final
    try {
        CriaPastas(pasta_, pastasCriadas_);
        size_t feitos = 0;
        for (const Item& item : itens_) {
            if (item.entrada->Pasta()) {
                CriaPastas(item.caminho, pastasCriadas_);
            } else if (substituirExistentes || !os::ArquivoExiste(item.caminho)) {
                std::wstring pasta = os::ExtraiPasta(item.caminho);
                CriaPastas(pasta.substr(0, pasta.size() - 1), pastasCriadas_);
                std::wstring temporario = item.caminho + kSufixoTemporario;
                temporarios_.push_back(temporario);
                os::HandleKernel arquivo = CriaParaGravar(temporario);
                DestinoArquivo destino(arquivo.get(), temporario);
                leitor_->Extrai(*item.entrada, destino);
                DefineHora(arquivo.get(), item.entrada->hora);
                prontos.emplace_back(temporario, item.caminho);
            }
            progresso(++feitos, itens_.size());
        }
    } catch (...) {
        Desfaz();
        throw;
    }
    // Every file is checked: now into place. A failure here (a file in use) leaves the files
    // already moved; the rest are removed.
    for (const auto& [temporario, final] : prontos) {
        if (!MoveFileExW(temporario.c_str(), final.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            DWORD erro = GetLastError();
            Desfaz();
            os::LancaErroSistema(final, erro);
        }
    }
    temporarios_.clear();
}

void Extracao::Desfaz() {
    for (const auto& temporario : temporarios_) DeleteFileW(temporario.c_str());
    temporarios_.clear();
    for (auto pasta = pastasCriadas_.rbegin(); pasta != pastasCriadas_.rend(); ++pasta)
        RemoveDirectoryW(pasta->c_str());
    pastasCriadas_.clear();
}

void Extracao::IniciaSetup() const {
    if (roteiro_.Setup.empty()) return;
    auto nome = NomeSeguro(roteiro_.Setup);
    std::wstring programa = nome ? CaminhoCompleto(pasta_ + L"\\" + *nome) : L"";
    if (!nome || !Dentro(pasta_, programa) || !os::ArquivoExiste(programa))
        throw os::Exception(L"O programa de instalação \"" + roteiro_.Setup + L"\" não está na pasta extraída.");
    // The full path, quoted: the program is never looked for along the search path.
    if (!os::Processo::Inicia(L"\"" + programa + L"\"", SW_SHOWNORMAL, pasta_)) os::LancaErroSistema(programa);
}

}  // namespace empacotador
