// The installation log: its lines, where they wait before the file opens, what never reaches it,
// and the dialogs it records with their answers.
#include <gtest/gtest.h>

#include <windows.h>

#include <regex>

#include "dialogs/Confirmacao.h"
#include "dialogs/Mensagens.h"
#include "install/RegistroInstalacao.h"
#include "os/ArquivoTexto.h"
#include "os/ErroSistema.h"
#include "os/Excecoes.h"
#include "os/Utf8.h"
#include "tests/comum/DialogosRoteirizados.h"
#include "tests/comum/PastaTeste.h"
#include "ui/Dialogos.h"
#include "wizard/DialogosRegistrados.h"

namespace {

// The text of each line after its time.
std::vector<std::wstring> Textos(const std::wstring& arquivo) {
    std::vector<std::wstring> textos;
    for (const std::wstring& linha : os::LeLinhas(arquivo)) {
        EXPECT_TRUE(std::regex_match(linha, std::wregex(LR"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d  .*)")))
            << os::ParaUtf8(linha);
        textos.push_back(linha.size() > 21 ? linha.substr(21) : linha);
    }
    return textos;
}

TEST(RegistroInstalacao, LinhasAntesDoArquivoEsperamEVaoPrimeiro) {
    PastaTeste pasta;
    install::RegistroInstalacao registro;
    std::vector<std::wstring> eco;
    registro.Eco = [&](const std::wstring& linha) { eco.push_back(linha.substr(21)); };
    registro.Oculta(L"s3gr3d0");
    registro.Escreve(L"Status", L"Instalando Versão....\rCopiando DLL's...");
    registro.Escreve(L"Aviso", L"linha 1\r\nlinha 2\nsenha s3gr3d0 no meio");
    EXPECT_FALSE(registro.Aberto());
    EXPECT_TRUE(registro.Arquivo().empty());

    registro.Abre(pasta / L"Instalacao.log");
    registro.Escreve(L"Programa", L"Łódź.exe -> código de saída 3");
    const std::vector<std::wstring> esperado{
        L"Status: Instalando Versão.... | Copiando DLL's...",
        L"Aviso: linha 1 | linha 2 | senha **** no meio",
        // A name the code page cannot spell is written exactly, never as a look-alike.
        L"Programa: <U+0141>ód<U+017A>.exe -> código de saída 3",
    };
    EXPECT_EQ(Textos(pasta / L"Instalacao.log"), esperado);
    EXPECT_EQ(eco, esperado);
    // ANSI, CR LF, no byte-order mark.
    const std::string bytes = LeBytes(pasta / L"Instalacao.log");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_NE(bytes.find("Instalando Vers\xE3o"), std::string::npos);
}

TEST(RegistroInstalacao, CadaLinhaJaEstaNoDiscoEUmArquivoExistenteCresce) {
    PastaTeste pasta;
    const std::wstring arquivo = pasta / L"registro.log";
    GravaBytes(arquivo, "linha de antes\r\n");
    install::RegistroInstalacao registro;
    registro.Abre(arquivo);
    registro.Escreve(L"Status", L"primeira");
    // Read while the log is still open, as after a crash: the line is there.
    const auto linhas = os::LeLinhas(arquivo);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0], L"linha de antes");
    EXPECT_EQ(linhas[1].substr(21), L"Status: primeira");

    // A folder that does not exist: the file cannot open, and the lines stay for another place.
    install::RegistroInstalacao outro;
    outro.Escreve(L"Erro", L"guardada");
    EXPECT_THROW(outro.Abre(pasta / L"nao\\existe\\registro.log"), os::EOSError);
    EXPECT_FALSE(outro.Aberto());
    outro.Abre(pasta / L"outro.log");
    EXPECT_EQ(Textos(pasta / L"outro.log"), std::vector<std::wstring>{L"Erro: guardada"});
}

// The log of the run's own folder is a file made there and then: anything already at its name (put by
// someone else, a link included) is never written through. A file the technician names grows, but
// not through a link, which could lead the elevated writes into any file.
TEST(RegistroInstalacao, ArquivoPlantadoNaoEhUsado) {
    PastaTeste pasta;
    const std::wstring plantado = pasta / L"Instalacao.log", alheio = pasta / L"alheio.ini";
    GravaBytes(plantado, "plantado");
    GravaBytes(alheio, "de outro");
    const std::wstring ligado = pasta / L"ligado.log";
    ASSERT_TRUE(CreateHardLinkW(ligado.c_str(), alheio.c_str(), nullptr));

    install::RegistroInstalacao registro;
    registro.Escreve(L"Status", L"guardada");
    EXPECT_THROW(registro.Cria(plantado), os::EOSError);
    EXPECT_THROW(registro.Abre(ligado), os::Exception);
    EXPECT_FALSE(registro.Aberto());
    EXPECT_EQ(LeBytes(plantado), "plantado");
    EXPECT_EQ(LeBytes(alheio), "de outro");

    registro.Cria(pasta / L"novo.log");  // the lines kept meanwhile go first
    EXPECT_EQ(Textos(pasta / L"novo.log"), std::vector<std::wstring>{L"Status: guardada"});
}

TEST(DialogosRegistrados, MensagensEPerguntasComSuasRespostas) {
    PastaTeste pasta;
    DialogosRoteirizados roteiro;
    roteiro.respostasModais.push_back([](ui::Form& form) { return ClicaBotao(form, L"Cancelar"); });
    install::RegistroInstalacao registro;
    registro.Abre(pasta / L"Instalacao.log");
    {
        wizard::DialogosRegistrados registrados(registro);
        ui::Aviso(L"Já existe base de dados dadosadm.fdb no diretório.\rInstalador não fará a cópia da base padrão.");
        EXPECT_EQ(dialogs::Pergunta(L"Os arquivos abaixo estão em uso", {L"Tentar novamente", L"Cancelar"}), L"Cancelar");
        EXPECT_THROW(dialogs::MostraErro(L"Falha ao executar comando FindFirst"), os::EAbort);
        dialogs::MostraInformacao(L"Processo concluído com sucesso.");
    }
    // Gone with the object: the scripted service answers alone again.
    EXPECT_EQ(&ui::Dialogos(), &roteiro);
    EXPECT_EQ(
        Textos(pasta / L"Instalacao.log"),
        (std::vector<std::wstring>{
            L"Aviso: Já existe base de dados dadosadm.fdb no diretório. | Instalador não fará a cópia da base padrão.",
            L"Pergunta: Os arquivos abaixo estão em uso | Resposta: Cancelar",
            L"Erro: Falha ao executar comando FindFirst",
            L"Informação: Processo concluído com sucesso.",
        }));
    // The scripted service saw all four, in order.
    EXPECT_EQ(roteiro.exibidas.size(), 4u);
}

}  // namespace
