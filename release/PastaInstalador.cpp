#include "release/PastaInstalador.h"

#include <windows.h>

#include <vector>

#include "install/BplsEspecificas.h"
#include "install/Copia.h"
#include "install/Rotinas.h"
#include "os/Arquivos.h"
#include "release/ProgramasCompilados.h"

namespace release {

const std::array<std::wstring_view, 28> ArquivosSistema{
    L"Sistema.Exe",       L"Orv3Main.Bpl",  L"Orv3Age70.Bpl", L"Orv3Aut70.Bpl", L"Orv3Cep70.Bpl", L"Orv3Cli70.Bpl",
    L"Orv3Cpr70.Bpl",     L"Orv3Ctb70.Bpl", L"Orv3Cte70.Bpl", L"Orv3Cxa70.Bpl", L"Orv3Fat70.Bpl", L"Orv3Fol70.Bpl",
    L"Orv3For70.Bpl",     L"Orv3NFC70.Bpl", L"Orv3NFe70.Bpl", L"Orv3NFS70.Bpl", L"Orv3Out70.Bpl", L"Orv3Pat70.Bpl",
    L"Orv3Prd70.Bpl",     L"Orv3Pro70.Bpl", L"Orv3Rep70.Bpl", L"Orv3Tec70.Bpl", L"Orv3Tra70.Bpl", L"NorvikPreview.Exe",
    L"NorvikCreator.Exe", L"AtuOrv3.Exe",   L"NFCe.exe",      L"Ver.exe",
};

const std::array<std::wstring_view, 4> ProgramasSped{L"FCONT.exe", L"SPED.exe", L"SPEDEFD.exe", L"SPEDReinf.exe"};

namespace {

constexpr wchar_t CR = L'\r';
const std::wstring kCupomNoPacote = L"Cupom - DarumaFrameWork.exe";

// Files that go from one folder of the compile output to one of the package under the same
// relative names (a customer package's name carries its customer folder).
struct Grupo {
    std::wstring sOrigem;  // both folders end with a backslash, or with "BPL_" for the customers
    std::wstring sDestino;
    std::vector<std::wstring> arquivos;
};

template <typename Lista>
std::vector<std::wstring> Nomes(const Lista& lista, size_t inicio = 0, size_t fim = std::tuple_size_v<Lista>) {
    return std::vector<std::wstring>(lista.begin() + static_cast<std::ptrdiff_t>(inicio),
                                     lista.begin() + static_cast<std::ptrdiff_t>(fim));
}

// Before anything of the group is deleted: a file missing from the output would leave a gap in
// the package that nobody notices until a customer installs it.
void ConfereOrigens(PainelRelease& painel, const Grupo& grupo) {
    for (const std::wstring& nome : grupo.arquivos)
        if (!os::ArquivoExiste(grupo.sOrigem + nome))
            MostraErro(painel,
                       L"Arquivo não encontrado na pasta de compilação:" + std::wstring(1, CR) + grupo.sOrigem + nome);
}

// The old copies of the group leave the package. One that a program holds open (the system run
// from the package folder, say) is shown in its folder, so the maker sees which one to close; not
// for the tax-report programs, which the maker closes without being shown (mostraArquivo empty).
void ApagaAntigos(PainelRelease& painel, const Grupo& grupo,
                  const std::function<bool(const std::wstring&)>& mostraArquivo) {
    for (const std::wstring& nome : grupo.arquivos) {
        const std::wstring alvo = grupo.sDestino + nome;
        if (!os::ArquivoExiste(alvo) || os::ApagaArquivo(alvo)) continue;
        if (mostraArquivo) mostraArquivo(alvo);
        MostraErro(painel, L"Falha ao deletar arquivos antigos" + std::wstring(1, CR) + alvo);
    }
}

// One pass over the group; true when a file is worth another try.
bool CopiaUmaVez(const Grupo& grupo) {
    bool pendente = false;
    for (const std::wstring& nome : grupo.arquivos)
        pendente |= install::CopiaArquivo(grupo.sOrigem + nome, grupo.sDestino + nome, L"", L"");
    return pendente;
}

// Whether the copy rule asks for the file: its time stamp differs from the package copy's (a
// missing copy always does).
bool PedeCopia(const std::wstring& sOrigem, const std::wstring& sDestino) {
    return install::HorasPedemCopia(os::UltimaGravacao(sOrigem), os::UltimaGravacao(sDestino));
}

// A second pass, and the pause that gives a held file time to come free, only after a pass that
// left something to retry. Then every file must be in the package as the copy rule decided before
// the first pass: one it asked for carries the source's time stamp and size; one it let stand
// (the same minute, or exactly an hour off) still stands under the rule, whatever its size, since
// a program rebuilt within that minute is not copied.
void CopiaGrupo(PainelRelease& painel, const Grupo& grupo) {
    std::vector<bool> pedidos;
    for (const std::wstring& nome : grupo.arquivos)
        pedidos.push_back(PedeCopia(grupo.sOrigem + nome, grupo.sDestino + nome));
    if (CopiaUmaVez(grupo)) {
        install::Pausa(500);
        CopiaUmaVez(grupo);
    }
    for (size_t i = 0; i < grupo.arquivos.size(); ++i) {
        const std::wstring origem = grupo.sOrigem + grupo.arquivos[i], alvo = grupo.sDestino + grupo.arquivos[i];
        const bool chegou =
            !PedeCopia(origem, alvo) && (!pedidos[i] || os::TamanhoArquivo(alvo) == os::TamanhoArquivo(origem));
        if (!chegou)
            MostraErro(painel, L"Arquivo não foi copiado para a pasta do instalador:" + std::wstring(1, CR) + alvo);
    }
}

// The package knows the coupon program's second variant by another name. The new copy takes that
// name in one step, replacing the old one, once it has arrived whole: a failure keeps the old one.
void RenomeiaCupom(PainelRelease& painel, const std::wstring& sPastaCupom) {
    if (!MoveFileExW((sPastaCupom + std::wstring(ProgramasCupom[0])).c_str(), (sPastaCupom + kCupomNoPacote).c_str(),
                     MOVEFILE_REPLACE_EXISTING))
        MostraErro(painel, L"Falha ao renomear arquivo do cupom!");
}

}  // namespace

void AtualizaPastaInstalador(const base::Configuracoes& configuracoes, PainelRelease& painel,
                             const std::function<bool(const std::wstring&)>& mostraArquivo) {
    const std::wstring& compilado = configuracoes.sPastaCompilado;
    const std::wstring pacote = configuracoes.sPastaRelease + L"Arquivos\\";
    const Grupo cupom{compilado, pacote + L"Cupom\\", Nomes(ProgramasCupom)};
    const Grupo sistema{compilado, pacote + L"Versao_Sistema\\", Nomes(ArquivosSistema)};
    const Grupo especificas{compilado + L"BPLEspecifica\\", pacote + L"BPL_", Nomes(install::BplsEspecificas)};
    const Grupo sms{compilado, pacote + L"OrvSMS\\", Nomes(ProgramasAuxiliares, 0, 2)};
    const Grupo backup{compilado, pacote + L"OrvBackup\\", Nomes(ProgramasAuxiliares, 2, 3)};
    const Grupo sped{compilado, pacote + L"Sped\\", Nomes(ProgramasSped)};

    // Eight steps on the bar and seven items: it stops one short of its end.
    painel.TotalPassos2(8);

    painel.Passo2(L"Atualizando Arquivos do Cupom...", -1);
    ConfereOrigens(painel, cupom);
    CopiaGrupo(painel, cupom);
    RenomeiaCupom(painel, cupom.sDestino);

    painel.Passo2(L"Deletando Arquivos da Versão do Sistema (BPL's) Antigos...", -1);
    ConfereOrigens(painel, sistema);
    ApagaAntigos(painel, sistema, mostraArquivo);
    painel.Passo2(L"Copiando Arquivos da Versão do Sistema (BPL's) Novos...", -1);
    CopiaGrupo(painel, sistema);

    // Nothing deleted: only the customer packages whose time stamp changed are copied.
    painel.Passo2(L"Copiando Arquivos de BPL's Específicas...", -1);
    ConfereOrigens(painel, especificas);
    CopiaGrupo(painel, especificas);

    painel.Passo2(L"Copiando Arquivos do OrvSMS...", -1);
    ConfereOrigens(painel, sms);
    ApagaAntigos(painel, sms, mostraArquivo);
    CopiaGrupo(painel, sms);

    painel.Passo2(L"Copiando Arquivos do OrvBackup...", -1);
    ConfereOrigens(painel, backup);
    ApagaAntigos(painel, backup, mostraArquivo);
    CopiaGrupo(painel, backup);

    painel.Passo2(L"Copiando Arquivos do SPED...", -1);
    ConfereOrigens(painel, sped);
    ApagaAntigos(painel, sped, nullptr);
    CopiaGrupo(painel, sped);
}

}  // namespace release
