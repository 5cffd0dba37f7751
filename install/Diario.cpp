#include "install/Diario.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "install/Rotinas.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/ErroSistema.h"
#include "os/DataLocal.h"
#include "os/Excecoes.h"
#include "os/ListaPasta.h"
#include "os/Utf8.h"

namespace install {

namespace {

const std::string kMarcaUtf8 = "\xEF\xBB\xBF";
constexpr wchar_t kSeparador = L'\t';

Diario*& DiarioAtual() {
    static Diario* atual = nullptr;
    return atual;
}

std::uint64_t Numero(const FILETIME& hora) {
    return static_cast<std::uint64_t>(hora.dwHighDateTime) << 32 | hora.dwLowDateTime;
}

// Inside the folder (ending with a backslash), the folder itself excluded.
bool Dentro(const std::wstring& sPasta, const std::wstring& sCaminho) {
    return sCaminho.size() > sPasta.size() && os::MesmoNome(sCaminho.substr(0, sPasta.size()), sPasta);
}

// The fields as one line. A field holding a TAB or a line break would make another line of it: such
// a name cannot exist on Windows, and is refused rather than written.
std::string Linha(const std::vector<std::wstring>& campos) {
    std::wstring linha;
    for (const std::wstring& campo : campos) {
        if (campo.find_first_of(L"\t\r\n") != std::wstring::npos)
            throw os::Exception(L"O diário da instalação não pode registrar o nome \"" + campo + L"\".");
        if (!linha.empty()) linha += kSeparador;
        linha += campo;
    }
    return os::ParaUtf8(linha) + "\r\n";
}

void Grava(HANDLE arquivo, const std::wstring& sArquivo, const std::string& bytes) {
    DWORD gravados = 0;
    if (!WriteFile(arquivo, bytes.data(), static_cast<DWORD>(bytes.size()), &gravados, nullptr) ||
        gravados != bytes.size())
        os::LancaErroSistema(sArquivo);
}

// A path as the journal accepts it: absolute (a drive or a network share), no empty, "." or ".."
// level, no character Windows refuses in a name, no device or "\\?\" prefix.
bool CaminhoAceito(const std::wstring& sCaminho) {
    size_t inicio;
    if (sCaminho.size() >= 3 && std::iswalpha(sCaminho[0]) && sCaminho[1] == L':' && sCaminho[2] == L'\\')
        inicio = 3;
    else if (sCaminho.size() > 2 && sCaminho.compare(0, 2, L"\\\\") == 0 && sCaminho[2] != L'?' && sCaminho[2] != L'.')
        inicio = 2;
    else
        return false;
    for (wchar_t c : sCaminho.substr(inicio))
        if (c < L' ' || std::wstring_view(L"<>\"|?*:/").find(c) != std::wstring_view::npos) return false;
    std::wstring resto = sCaminho.substr(inicio);
    if (!resto.empty() && resto.back() == L'\\') resto.pop_back();
    if (resto.empty()) return false;
    for (size_t pos = 0; pos <= resto.size();) {
        const size_t fim = std::min(resto.find(L'\\', pos), resto.size());
        const std::wstring nivel = resto.substr(pos, fim - pos);
        if (nivel.empty() || nivel == L"." || nivel == L"..") return false;
        pos = fim + 1;
    }
    return true;
}

std::optional<std::uint64_t> Decimal(const std::wstring& texto) {
    if (texto.empty() || texto.size() > 19 || texto.find_first_not_of(L"0123456789") != std::wstring::npos)
        return std::nullopt;
    return std::stoull(texto);
}

std::vector<std::wstring> Campos(const std::wstring& linha) {
    std::vector<std::wstring> campos;
    for (size_t pos = 0;;) {
        const size_t fim = linha.find(kSeparador, pos);
        campos.push_back(linha.substr(pos, fim == std::wstring::npos ? std::wstring::npos : fim - pos));
        if (fim == std::wstring::npos) return campos;
        pos = fim + 1;
    }
}

// The journal file itself, never a link someone left in its place.
os::HandleKernel AbreDiario(const std::wstring& sArquivo, DWORD acesso, DWORD criacao, DWORD atributos) {
    os::HandleKernel handle(CreateFileW(sArquivo.c_str(), acesso, FILE_SHARE_READ, nullptr, criacao,
                                        atributos | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!handle) os::LancaErroSistema(sArquivo);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle.get(), &info)) os::LancaErroSistema(sArquivo);
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || info.nNumberOfLinks > 1)
        throw os::Exception(L"O diário da instalação \"" + sArquivo + L"\" é um atalho (link) e não será usado.");
    return handle;
}


// The names in a folder, in capitals, under their long and their short names (a look at a path finds
// a file by either): one listing for a whole batch, instead of a look at each path. Empty for a folder
// that is not there; none when it cannot be listed.
std::optional<std::set<std::wstring>> NomesNaPasta(const std::wstring& sPasta) {
    std::set<std::wstring> nomes;
    try {
        os::ListaPasta(
            sPasta + L"*",
            [&](const WIN32_FIND_DATAW& item) {
                nomes.insert(os::MaiusculasDeNome(item.cFileName));
                if (item.cAlternateFileName[0]) nomes.insert(os::MaiusculasDeNome(item.cAlternateFileName));
            },
            FindExInfoStandard);
    } catch (const os::Exception&) {
        return std::nullopt;
    }
    return nomes;
}

}  // namespace

Diario::Diario(const std::wstring& sPastaExecucao, const std::wstring& sPastaSistema, const std::wstring& sTipo)
    : pastaExecucao_(os::ComBarraFinal(sPastaExecucao)),
      pastaSistema_(os::ComBarraFinal(sPastaSistema)),
      arquivo_(pastaExecucao_ + kArquivoDoDiario),
      handle_(AbreDiario(arquivo_, FILE_APPEND_DATA | FILE_READ_ATTRIBUTES, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH)),
      anterior_(DiarioAtual()) {
    DWORD gravados = 0;
    if (!WriteFile(handle_.get(), kMarcaUtf8.data(), static_cast<DWORD>(kMarcaUtf8.size()), &gravados, nullptr))
        os::LancaErroSistema(arquivo_);
    Escreve({L"Inicio", os::DataHoraAgora(), pastaSistema_, sTipo});
    DiarioAtual() = this;
}

Diario::~Diario() { DiarioAtual() = anterior_; }

void Diario::Escreve(const std::vector<std::wstring>& campos) { Grava(handle_.get(), arquivo_, Linha(campos)); }

bool Diario::ForaDoSistema(const std::wstring& sCaminho) const {
    return !Dentro(pastaSistema_, sCaminho) || Dentro(pastaExecucao_, sCaminho) || !CaminhoAceito(sCaminho);
}

bool Diario::JaAnotado(const std::wstring& sCaminho) {
    return !anotados_.insert(os::MaiusculasDeNome(os::SemBarraFinal(sCaminho))).second;
}

// The backup pass copied the system folder's top level, NorvDev, OrvRel and the modules' folders
// into the run's folder under their own relative names, with their time stamps: a copy there with
// this file's size and time is this file. Anything else is copied now, whole (temporary name, size
// check, rename), under Substituidos\.
std::wstring Diario::CopiaCompletaDe(const std::wstring& sArquivo, const WIN32_FILE_ATTRIBUTE_DATA& dados) const {
    const std::wstring relativo = sArquivo.substr(pastaSistema_.size());
    const std::wstring doBackup = pastaExecucao_ + relativo;
    const std::uint64_t tamanho = static_cast<std::uint64_t>(dados.nFileSizeHigh) << 32 | dados.nFileSizeLow;
    const std::optional<FILETIME> hora = os::UltimaGravacao(doBackup);
    if (hora && Numero(*hora) == Numero(dados.ftLastWriteTime) && os::TamanhoArquivo(doBackup) == tamanho)
        return doBackup;
    const std::wstring copia = pastaExecucao_ + kPastaDosSubstituidos + relativo;
    CriaDiretorio(os::ExtraiPasta(copia));
    os::CopiaArquivoSistema(sArquivo, copia);
    return copia;
}

void Diario::AntesDeGravar(const std::wstring& sArquivo) {
    if (ForaDoSistema(sArquivo)) {
        if (!Dentro(pastaExecucao_, sArquivo) && !JaAnotado(sArquivo))
            Irreversivel(L"arquivo gravado fora da pasta do sistema: " + sArquivo);
        return;
    }
    if (anotados_.count(os::MaiusculasDeNome(sArquivo))) return;
    WIN32_FILE_ATTRIBUTE_DATA dados{};
    if (!GetFileAttributesExW(sArquivo.c_str(), GetFileExInfoStandard, &dados)) {
        const DWORD erro = GetLastError();
        if (erro != ERROR_FILE_NOT_FOUND && erro != ERROR_PATH_NOT_FOUND) os::LancaErroSistema(sArquivo, erro);
        Escreve({L"Criado", sArquivo});
    } else {
        if (dados.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return;  // the copy itself will fail on it
        const std::wstring copia = CopiaCompletaDe(sArquivo, dados);
        const std::optional<FILETIME> hora = os::UltimaGravacao(copia);
        const std::optional<unsigned long long> tamanho = os::TamanhoArquivo(copia);
        if (!hora || !tamanho) os::LancaErroSistema(copia);
        Escreve({L"Substituido", sArquivo, copia, std::to_wstring(*tamanho), std::to_wstring(Numero(*hora))});
    }
    JaAnotado(sArquivo);
}

// A file named "Criado" is one this journal found missing (in a listing of its folder made right
// before its line went to the disk), and the copy writes it only after that: so a restore, which
// removes the files named so, never removes a file that was there before the run. A file that exists
// is never in the batch: it gets its complete backup copy and its "Substituido" line from
// AntesDeGravar before it is replaced.
void Diario::AntesDeCriar(const std::vector<std::wstring>& arquivos) {
    std::string linhas;
    std::vector<std::wstring> novos;  // noted as they go, so that two names that are one file here (a
                                      // case-sensitive source can list both) make one line
    std::map<std::wstring, std::optional<std::set<std::wstring>>> pastas;  // listed once each
    try {
        for (const std::wstring& arquivo : arquivos) {
            if (ForaDoSistema(arquivo) || anotados_.count(os::MaiusculasDeNome(arquivo))) continue;
            const std::wstring pasta = os::ExtraiPasta(arquivo);
            auto listada = pastas.find(pasta);
            if (listada == pastas.end()) listada = pastas.emplace(pasta, NomesNaPasta(pasta)).first;
            if (!listada->second || listada->second->count(os::MaiusculasDeNome(os::ExtraiNomeArquivo(arquivo))))
                continue;
            linhas += Linha({L"Criado", arquivo});
            JaAnotado(arquivo);
            novos.push_back(arquivo);
        }
        if (!linhas.empty()) Grava(handle_.get(), arquivo_, linhas);
    } catch (const os::Exception&) {
        for (const std::wstring& arquivo : novos) anotados_.erase(os::MaiusculasDeNome(arquivo));
        throw;
    }
}

void Diario::AntesDeCriarPasta(const std::wstring& sPasta) {
    const std::wstring pasta = os::ComBarraFinal(sPasta);
    if (ForaDoSistema(pasta) || os::PastaExiste(pasta) || anotados_.count(os::MaiusculasDeNome(os::SemBarraFinal(pasta))))
        return;
    Escreve({L"Pasta", pasta});
    JaAnotado(pasta);
}

void Diario::Irreversivel(const std::wstring& sTexto) { Escreve({L"Irreversivel", sTexto}); }

void Diario::Encerra(FimDaExecucao fim) {
    Escreve({L"Fim", fim == FimDaExecucao::Concluida ? L"Concluida"
                     : fim == FimDaExecucao::Falha   ? L"Falha"
                                                       : L"Interrompida"});
}

std::wstring TipoNoDiario(const PedidoInstalacao& pedido) {
    if (pedido.bSomentePacotes) return L"Modulos";
    switch (pedido.tipo) {
    case TipoDoPedido::PrimeiraInstalacao:
        return L"Primeira";
    case TipoDoPedido::NovaEstacao:
        return L"NovaEstacao";
    case TipoDoPedido::Atualizacao:
        break;
    }
    return L"Atualizacao";
}

bool InstalouEmPastaVazia(const std::wstring& sTipo) { return sTipo == L"Primeira" || sTipo == L"NovaEstacao"; }

void AnotaAntesDeGravar(const std::wstring& sArquivo) {
    if (Diario* diario = DiarioAtual()) diario->AntesDeGravar(sArquivo);
}

void AnotaAntesDeCriar(const std::vector<std::wstring>& arquivos) {
    if (Diario* diario = DiarioAtual()) diario->AntesDeCriar(arquivos);
}

void AnotaAntesDeCriarPasta(const std::wstring& sPasta) {
    if (Diario* diario = DiarioAtual()) diario->AntesDeCriarPasta(sPasta);
}

void AnotaIrreversivel(const std::wstring& sTexto) {
    if (Diario* diario = DiarioAtual()) diario->Irreversivel(sTexto);
}

DiarioLido InterpretaDiario(const std::string& bytes) {
    if (bytes.compare(0, kMarcaUtf8.size(), kMarcaUtf8) != 0)
        throw os::Exception(L"linha 1: falta a marca de UTF-8 no início do arquivo");
    DiarioLido lido;
    std::set<std::wstring> vistos;
    enum class Fase { Inicio, Execucao, Encerrada, Restaurando, Restaurada } fase = Fase::Inicio;
    size_t inicio = kMarcaUtf8.size();
    for (size_t iLinha = 1; inicio < bytes.size(); ++iLinha) {
        const size_t fimLinha = bytes.find("\r\n", inicio);
        const std::wstring onde = L"linha " + std::to_wstring(iLinha) + L": ";
        if (fimLinha == std::string::npos) throw os::Exception(onde + L"a linha não termina com CR LF");
        const std::optional<std::wstring> linha = os::DeUtf8(bytes.substr(inicio, fimLinha - inicio));
        if (!linha) throw os::Exception(onde + L"o texto não está em UTF-8");
        inicio = fimLinha + 2;
        const std::vector<std::wstring> c = Campos(*linha);
        const std::wstring& tipo = c[0];
        auto exige = [&](bool condicao, const wchar_t* motivo) {
            if (!condicao) throw os::Exception(onde + motivo);
        };
        auto caminho = [&](const std::wstring& texto) {
            exige(CaminhoAceito(texto), L"caminho inválido");
            return texto;
        };
        auto unico = [&](const std::wstring& texto) {
            exige(vistos.insert(os::MaiusculasDeNome(os::SemBarraFinal(texto))).second,
                  L"o caminho já apareceu numa linha anterior");
        };
        if (fase == Fase::Inicio) {
            exige(tipo == L"Inicio" && c.size() == 4, L"o diário não começa com a linha Inicio");
            lido.sInicio = c[1];
            lido.sSistema = caminho(c[2]);
            lido.sTipo = c[3];
            fase = Fase::Execucao;
        } else if (fase == Fase::Execucao && tipo == L"Substituido") {
            exige(c.size() == 5, L"a linha Substituido tem cinco campos");
            const std::optional<std::uint64_t> tamanho = Decimal(c[3]), hora = Decimal(c[4]);
            exige(tamanho && hora, L"tamanho ou hora inválidos");
            unico(c[1]);
            lido.entradas.push_back({EntradaDiario::Tipo::Substituido, caminho(c[1]), caminho(c[2]), *tamanho, *hora});
        } else if (fase == Fase::Execucao && (tipo == L"Criado" || tipo == L"Pasta")) {
            exige(c.size() == 2, L"a linha tem dois campos");
            unico(c[1]);
            lido.entradas.push_back(
                {tipo == L"Criado" ? EntradaDiario::Tipo::Criado : EntradaDiario::Tipo::Pasta, caminho(c[1]), L"", 0, 0});
        } else if (fase == Fase::Execucao && tipo == L"Irreversivel") {
            exige(c.size() == 2, L"a linha tem dois campos");
            lido.irreversiveis.push_back(c[1]);
        } else if (fase == Fase::Execucao && tipo == L"Fim") {
            exige(c.size() == 2 && (c[1] == L"Concluida" || c[1] == L"Falha" || c[1] == L"Interrompida"),
                  L"final desconhecido");
            lido.fim = c[1];
            fase = Fase::Encerrada;
        } else if (fase != Fase::Restaurada && tipo == L"Restauracao") {
            exige(c.size() == 2, L"a linha tem dois campos");
            lido.bRestauracaoIniciada = true;
            fase = Fase::Restaurando;
        } else if (fase == Fase::Restaurando && (tipo == L"Restaurado" || tipo == L"Removido")) {
            exige(c.size() == 2, L"a linha tem dois campos");
            caminho(c[1]);
        } else if (fase == Fase::Restaurando && tipo == L"Fim") {
            exige(c.size() == 2 && c[1] == L"Restaurada", L"final desconhecido");
            lido.bRestaurada = true;
            fase = Fase::Restaurada;
        } else {
            throw os::Exception(onde + L"linha inesperada (\"" + tipo + L"\")");
        }
    }
    if (fase == Fase::Inicio) throw os::Exception(L"o diário está vazio");
    return lido;
}

DiarioLido LeDiario(const std::wstring& sArquivo) {
    os::HandleKernel handle = AbreDiario(sArquivo, GENERIC_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    LARGE_INTEGER tamanho{};
    if (!GetFileSizeEx(handle.get(), &tamanho)) os::LancaErroSistema(sArquivo);
    // A journal names every file of a run once: far below this, whatever the system's size.
    if (tamanho.QuadPart > 256ll * 1024 * 1024) throw os::Exception(L"o diário é grande demais");
    std::string bytes(static_cast<size_t>(tamanho.QuadPart), '\0');
    DWORD lidos = 0;
    if (!bytes.empty() && (!ReadFile(handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &lidos, nullptr) ||
                           lidos != bytes.size()))
        os::LancaErroSistema(sArquivo);
    return InterpretaDiario(bytes);
}

DiarioDaRestauracao::DiarioDaRestauracao(const std::wstring& sArquivo)
    : arquivo_(sArquivo),
      handle_(AbreDiario(sArquivo, FILE_APPEND_DATA | FILE_READ_ATTRIBUTES, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH)) {
    Escreve({L"Restauracao", os::DataHoraAgora()});
}

void DiarioDaRestauracao::Escreve(const std::vector<std::wstring>& campos) {
    Grava(handle_.get(), arquivo_, Linha(campos));
}
void DiarioDaRestauracao::Restaurado(const std::wstring& sArquivo) { Escreve({L"Restaurado", sArquivo}); }
void DiarioDaRestauracao::Removido(const std::wstring& sCaminho) { Escreve({L"Removido", sCaminho}); }
void DiarioDaRestauracao::Restaurada() { Escreve({L"Fim", L"Restaurada"}); }

}  // namespace install
