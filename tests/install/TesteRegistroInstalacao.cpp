// The installation log and the progress bar of a whole run through the wizard's own handlers and
// the real engine, on a package with every part (the end-to-end tests' package).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <regex>

#include "base/Configuracoes.h"
#include "os/ArquivoTexto.h"
#include "os/Caminhos.h"
#include "os/PastasEspeciais.h"
#include "os/Utf8.h"
#include "tests/e2e/Pacote.h"
#include "tests/install/AmbienteMotor.h"
#include "wizard/DialogosRegistrados.h"

namespace {

class Registro : public AmbienteMotor {
protected:
    Registro() { CriaPastas(S); }

    // Through the pages as a person would, then the run without its ending. Records the progress
    // bar at each copied file, as the log line of that file is written.
    void Instala(wizard::TFmPrincipal& f, wizard::TipoInstalacao tipo, const std::function<void()>& escolhe = {}) {
        f.sPastaDoPrograma = os::ExtraiPasta(A.substr(0, A.size() - 1));
        wizard::DialogosRegistrados registrados(f.Registro);  // over the scripted dialogs, as over the real ones
        f.FormShow();
        f.CkTipoInstalacao.SetItemIndex(tipo);
        bool parar = false;
        f.jvwPageBoasVindasNextButtonClick(parar);
        ASSERT_FALSE(parar);
        f.edDirOrvana.SetText(S);
        f.EdBackup.SetText(B);
        if (escolhe) escolhe();
        f.jvwPageSistemaNextButtonClick(parar);
        ASSERT_FALSE(parar);
        f.jvwPageResumoEnterPage();
        posicoes.clear();
        f.Registro.Eco = [&](const std::wstring& linha) {
            if (linha.find(L"  Copiado: ") != std::wstring::npos) posicoes.push_back(f.pbProgresso.Position());
        };
        f.ExecutaPassos(f.Pedido());
    }

    static std::vector<std::wstring> Linhas(const wizard::TFmPrincipal& f) { return os::LeLinhas(f.Registro.Arquivo()); }

    // The lines without their time, each one once checked for its form.
    static std::vector<std::wstring> SemHora(const std::vector<std::wstring>& linhas) {
        std::vector<std::wstring> textos;
        const std::wregex forma(LR"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d  (\S[^:]*: .*))");
        for (const std::wstring& linha : linhas) {
            std::wsmatch partes;
            EXPECT_TRUE(std::regex_match(linha, partes, forma)) << os::ParaUtf8(linha);
            textos.push_back(partes.size() > 1 ? partes[1].str() : linha);
        }
        return textos;
    }

    // Each expected text begins one of the lines, in this order (other lines may come between).
    static void EmOrdem(const std::vector<std::wstring>& linhas, const std::vector<std::wstring>& esperadas) {
        auto atual = linhas.begin();
        for (const std::wstring& esperada : esperadas) {
            atual = std::find_if(atual, linhas.end(), [&](const std::wstring& l) { return l.rfind(esperada, 0) == 0; });
            ASSERT_NE(atual, linhas.end()) << "faltou, nesta ordem: " << os::ParaUtf8(esperada);
            ++atual;
        }
    }

    // The bar moves only forward and reaches its end with the last file copied, not before.
    void BarraTerminaNaUltimaCopia() const {
        ASSERT_GE(posicoes.size(), 2u);
        EXPECT_TRUE(std::is_sorted(posicoes.begin(), posicoes.end()));
        EXPECT_EQ(posicoes.back(), install::ProgressoDaExecucao::kEscala);
        EXPECT_LT(posicoes[posicoes.size() - 2], install::ProgressoDaExecucao::kEscala);
    }

    std::vector<int> posicoes;
};

TEST_F(Registro, PrimeiraInstalacao) {
    MontaPacote(A, Pacote{});
    Instala(principal, wizard::tiPrimeiraInstalacao);

    // In this run's backup folder, beside the backups it would describe.
    EXPECT_TRUE(os::MesmoNome(principal.Registro.Arquivo(), B + principal.sDataHora + L"\\Instalacao.log"));
    EXPECT_EQ(principal.LbRegistro.Caption(), L"Registro da instalação: " + principal.Registro.Arquivo());
    const std::vector<std::wstring> linhas = SemHora(Linhas(principal));
    EmOrdem(linhas,
            {
                L"Resumo: - Firebird",
                L"Resumo: - Instalação da Versão",
                L"Resumo: - Instalação da NF-e",
                L"Resumo: - Instalação da SPED ReInf",
                L"Status: Instalando Firebird.....",
                L"Copiado: ",  // the server tree
                L"Programa: \"" + os::PastaDoSistema() + L"cmd.exe\" /c \"\"" + S +
                    L"Firebird\\bin\\install_super.bat\" FIREBIRD_NORVIK\" -> código de saída 0",
                L"Status: Instalando Versão.... | Copiando DLL's...",
                L"Copiado: ",
                L"Status: Instalando Versão.... | Registrando o midas.dll...",
                L"Programa: \"" + os::PastaDoSistema() + L"regsvr32.exe\" \"" + S + L"midas.dll\" -> código de saída 0",
                L"Status: Instalando Versão.... | Copiando Base de Dados",
                L"Status: Instalando Versão.... | Criando ArqCam.ini",
                L"Status: Instalando Versão.... | Copiando Arquivos do sistema",
                L"Status: Atualizando Versão OrvSMS.... | Copiando Arquivos do sistema...",
                L"Status: Instalando Versão.... | Criando Atalho",
                L"Status: Efetuando Instalação da NF-e....",
                L"Copiado: ",
                L"Status: Efetuando Instalação da NF-e.... | Instalando Dependências",
                L"Programa: \"" + A + L"NFe\\setup_NFe_dependencies.exe\" -> código de saída 0",
                L"Status: Efetuando Instalação da SPED ReInf.... | Instalando Dependências",
            });
    // One line per file written, with the run's progress: 100% on the last one only.
    std::vector<std::wstring> copias;
    std::copy_if(linhas.begin(), linhas.end(), std::back_inserter(copias),
                 [](const std::wstring& l) { return l.rfind(L"Copiado: ", 0) == 0; });
    ASSERT_EQ(copias.size(), posicoes.size());
    EXPECT_EQ(copias.back().rfind(L"Copiado: 100% ", 0), 0u) << os::ParaUtf8(copias.back());
    EXPECT_NE(copias[copias.size() - 2].rfind(L"Copiado: 100% ", 0), 0u);
    for (const std::wstring& linha : linhas) {
        EXPECT_EQ(linha.find(L"AtuOrv3.exe -> "), std::wstring::npos) << os::ParaUtf8(linha);
        EXPECT_EQ(linha.find(base::ConfiguracoesDaExecucao().sSenhaPadraoFirebird), std::wstring::npos)
            << os::ParaUtf8(linha);
    }
    BarraTerminaNaUltimaCopia();
}

TEST_F(Registro, AtualizacaoDeUmModulo) {
    MontaPacote(A, Pacote{});
    Instala(principal, wizard::tiPrimeiraInstalacao);
    const std::wstring primeiro = principal.Registro.Arquivo();
    // A later package: the files a release changes are newer; NF-e is the module chosen.
    Pacote novo;
    novo.edicao = 2;
    MontaPacote(A, novo);
    wizard::TFmPrincipal atualizacao;
    Instala(atualizacao, wizard::tiAtualizacao, [&] {
        for (auto& modulo : atualizacao.Modulos())
            modulo.instalar.SetChecked(std::wstring(modulo.pasta) == L"NFe");
        atualizacao.CkInstalarFirebird.SetChecked(false);
    });

    // A log of its own, in the folder of its own backups (the first run's stays as it was).
    EXPECT_FALSE(os::MesmoNome(atualizacao.Registro.Arquivo(), primeiro));
    EXPECT_TRUE(os::MesmoNome(os::ExtraiPasta(atualizacao.Registro.Arquivo()), B + atualizacao.sDataHora + L"\\"));
    const std::vector<std::wstring> linhas = SemHora(Linhas(atualizacao));
    EmOrdem(linhas, {
                        L"Resumo: - Backup da Versão",
                        L"Resumo: - Atualização da Versão",
                        L"Resumo: - Backup da NF-e",
                        L"Resumo: - Atualização da NF-e",
                        L"Status: Efetuando Cópia de Segurança da Versão....",
                        L"Copiado: ",
                        L"Status: Atualizando Versão.... | Copiando Arquivos do sistema...",
                        L"Copiado: ",
                        L"Status: Atualizando Versão.... | Copiando Arquivos DLL's...",
                        L"Status: Atualizando Versão.... | Copiando Arquivos de Componentes...",
                        L"Copiado: ",
                        L"Status: Efetuando Cópia de segurança da NF-e....",
                        L"Status: Atualizando NF-e....",
                        L"Status: Atualizando NF-e.... | Instalando Dependências",
                        L"Programa: \"" + A + L"NFe\\setup_NFe_dependencies.exe\" -> código de saída 0",
                    });
    // Only what changed is copied: of the system's own files, the main package; of the module, none
    // of the customer's templates.
    auto copiou = [&](const std::wstring& destino) {
        return std::any_of(linhas.begin(), linhas.end(), [&](const std::wstring& l) {
            return l.rfind(L"Copiado: ", 0) == 0 && l.size() > destino.size() &&
                   l.compare(l.size() - destino.size(), destino.size(), destino) == 0;
        });
    };
    EXPECT_TRUE(copiou(L"-> " + S + L"Orv3Main.bpl"));
    EXPECT_TRUE(copiou(L"-> " + S + L"OrvComponentes.bpl"));
    EXPECT_FALSE(copiou(L"-> " + S + L"Orv3Fin.bpl"));
    EXPECT_FALSE(copiou(L"-> " + S + L"NFe\\templates\\vm50a\\Danfe\\DanfePos.rtm"));
    BarraTerminaNaUltimaCopia();
}

}  // namespace
