// The copy rules on real files and time stamps: what is copied, what is spared, what the status
// line shows.
#include <windows.h>

#include <algorithm>

#include "install/Copia.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Utf8.h"
#include "tests/install/AmbienteRotinas.h"

namespace {

using Copia = AmbienteRotinas;

TEST_F(Copia, SoCopiaQuandoAHoraDifereDeZeroOuUmaHora) {
    const struct {
        int diferenca;  // source minus destination, in minutes
        bool copia;
    } casos[] = {{0, false}, {60, false}, {-60, false}, {59, true}, {61, true}, {-59, true}, {-61, true}, {-600, true}};
    for (const auto& caso : casos) {
        const std::wstring nome = std::to_wstring(caso.diferenca + 1000) + L".txt";
        CriaArquivo(pasta / (L"origem\\" + nome), "novo", HoraBase(caso.diferenca));
        CriaArquivo(pasta / (L"destino\\" + nome), "antigo", HoraBase());
        install::CopiaArquivo(pasta / (L"origem\\" + nome), pasta / (L"destino\\" + nome), L"", L"");
        EXPECT_EQ(LeBytes(pasta / (L"destino\\" + nome)), caso.copia ? "novo" : "antigo") << caso.diferenca << " min";
    }
    // Seconds do not count: 12:00:05 and 12:00:55 are the same minute.
    CriaArquivo(pasta / L"origem\\segundos.txt", "novo");
    CriaArquivo(pasta / L"destino\\segundos.txt", "antigo");
    HANDLE arquivo = CreateFileW((pasta / L"origem\\segundos.txt").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(arquivo, INVALID_HANDLE_VALUE);
    const auto passos = static_cast<std::uint64_t>(HoraBase()) * 600'000'000ULL + 55ULL * 10'000'000;
    FILETIME horario{static_cast<DWORD>(passos), static_cast<DWORD>(passos >> 32)};
    EXPECT_TRUE(SetFileTime(arquivo, nullptr, nullptr, &horario));
    CloseHandle(arquivo);
    install::CopiaArquivo(pasta / L"origem\\segundos.txt", pasta / L"destino\\segundos.txt", L"", L"");
    EXPECT_EQ(LeBytes(pasta / L"destino\\segundos.txt"), "antigo");
}

TEST_F(Copia, DestinoAusenteECopiadoComAHoraDaOrigemEAsPastasQueFaltam) {
    CriaArquivo(pasta / L"origem\\a.dll", "biblioteca", HoraBase(-5000));
    install::CopiaArquivo(pasta / L"origem\\a.dll", pasta / L"novo\\nivel\\a.dll", L"", L"");
    EXPECT_EQ(LeBytes(pasta / L"novo\\nivel\\a.dll"), "biblioteca");
    // The copy keeps the source's time, which is what keeps the next pass from copying it again.
    EXPECT_EQ(HoraDe(pasta / L"novo\\nivel\\a.dll"), HoraBase(-5000));
}

// A folder copy takes the destination's times from one listing of its folder: a file found there
// under another letter case, or under its short name, is the same file a look at its path finds, and
// the time rule holds for it as for a single file.
TEST_F(Copia, PastaComparaComODestinoEmQualquerGrafia) {
    CriaArquivo(pasta / L"destino\\IGUAL.BPL", "antigo", HoraBase(60));
    CriaArquivo(pasta / L"origem\\Igual.bpl", "novo", HoraBase());
    CriaArquivo(pasta / L"destino\\outra.BPL", "antigo", HoraBase(-61));
    CriaArquivo(pasta / L"origem\\Outra.bpl", "novo", HoraBase());
    CriaArquivo(pasta / L"origem\\Nova.bpl", "novo", HoraBase());
    CriaArquivo(pasta / L"destino\\Relatorio de Vendas.rtm", "antigo", HoraBase());
    wchar_t curto[MAX_PATH];
    ASSERT_NE(GetShortPathNameW((pasta / L"destino\\Relatorio de Vendas.rtm").c_str(), curto, MAX_PATH), 0u);
    const std::wstring nomeCurto = os::ExtraiNomeArquivo(curto);
    ASSERT_NE(nomeCurto, L"Relatorio de Vendas.rtm");
    CriaArquivo(pasta / (L"origem\\" + nomeCurto), "novo", HoraBase());

    EXPECT_FALSE(install::CopiaPasta(pasta / L"origem\\", pasta / L"destino\\", L"*.*", L"", false, L""));

    EXPECT_EQ(LeBytes(pasta / L"destino\\Igual.bpl"), "antigo");
    EXPECT_EQ(LeBytes(pasta / L"destino\\Outra.bpl"), "novo");
    EXPECT_EQ(LeBytes(pasta / L"destino\\Nova.bpl"), "novo");
    EXPECT_EQ(LeBytes(pasta / L"destino\\Relatorio de Vendas.rtm"), "antigo");
}

TEST_F(Copia, OrigemAusenteNaoFazNada) {
    principal.LbStatus.SetCaption(L"Passo");
    install::CopiaArquivo(pasta / L"nada.txt", pasta / L"destino\\nada.txt", L"Passo", L"");
    EXPECT_FALSE(Existe(pasta / L"destino\\nada.txt"));
    EXPECT_TRUE(os::PastaExiste(pasta / L"destino\\"));  // the folder is made first, whatever follows
    EXPECT_EQ(principal.LbStatus.Caption(), L"Passo");
    EXPECT_TRUE(dialogos.exibidas.empty());
}

TEST_F(Copia, LinhaDeStatusDeCadaArquivoCopiado) {
    const std::wstring prefixo = L"Instalando Versão....\rCopiando DLL's...";
    principal.LbStatus.SetCaption(prefixo);
    CriaArquivo(pasta / L"Versao_DLL\\midas.dll", "m");
    CriaArquivo(pasta / L"Versao_DLL\\igual.dll", "i");
    CriaArquivo(pasta / L"Orvana\\igual.dll", "i");

    install::CopiaArquivo(pasta / L"Versao_DLL\\midas.dll", pasta / L"Orvana\\midas.dll", prefixo, L"");
    EXPECT_EQ(principal.LbStatus.Caption(),
              prefixo + L"\rVerificando Diretório " + pasta.Caminho() + L"Versao_DLL\\...\rCopiando...\rDe: " +
                  pasta.Caminho() + L"Versao_DLL\\midas.dll\rPara: " + pasta.Caminho() + L"Orvana\\midas.dll");

    // A file that needs no copy leaves the line alone.
    principal.LbStatus.SetCaption(prefixo);
    install::CopiaArquivo(pasta / L"Versao_DLL\\igual.dll", pasta / L"Orvana\\igual.dll", prefixo, L"");
    EXPECT_EQ(principal.LbStatus.Caption(), prefixo);

    // A folder copy joins folder and name with a backslash of its own, as its callers' paths come.
    CriaArquivo(pasta / L"Versao_DLL\\outra.dll", "o");
    install::CopiaPasta(pasta / L"Versao_DLL\\", pasta / L"Orvana\\", L"outra.dll", prefixo, false, L"");
    EXPECT_EQ(principal.LbStatus.Caption(),
              prefixo + L"\rVerificando Diretório " + pasta.Caminho() + L"Versao_DLL\\...\rCopiando...\rDe: " +
                  pasta.Caminho() + L"Versao_DLL\\outra.dll\rPara: " + pasta.Caminho() + L"Orvana\\outra.dll");
    EXPECT_EQ(LeBytes(pasta / L"Orvana\\outra.dll"), "o");
}

TEST_F(Copia, BaseDeDadosExistenteNuncaESobrescritaUmAvisoPorPassada) {
    CriaArquivo(pasta / L"BaseVazia\\DADOSADM.FDB", "vazia", HoraBase(-100000));
    CriaArquivo(pasta / L"BaseVazia\\CEP.fdb", "vazia", HoraBase(-100000));
    CriaArquivo(pasta / L"BaseVazia\\DADOSNPV.FDB", "vazia", HoraBase(-100000));
    CriaArquivo(pasta / L"DataBases\\DADOSADM.FDB", "dados do cliente");
    CriaArquivo(pasta / L"DataBases\\CEP.fdb", "ceps do cliente");

    install::CopiaPastaTresVezes(pasta / L"BaseVazia\\", pasta / L"DataBases\\", L"*.*", L"Copiando Base de Dados", false, L"");

    EXPECT_EQ(LeBytes(pasta / L"DataBases\\DADOSADM.FDB"), "dados do cliente");
    EXPECT_EQ(LeBytes(pasta / L"DataBases\\CEP.fdb"), "ceps do cliente");
    EXPECT_EQ(LeBytes(pasta / L"DataBases\\DADOSNPV.FDB"), "vazia");  // a new database is copied, once
    std::vector<std::wstring> esperados;
    for (int passada = 0; passada < 3; ++passada)
        for (const wchar_t* nome : {L"CEP.fdb", L"DADOSADM.FDB"})
            esperados.push_back(std::wstring(L"Já existe base de dados ") + nome +
                                L" no diretório.\rInstalador não fará a cópia da base padrão.");
    std::vector<std::wstring> avisos = dialogos.Textos();
    std::sort(avisos.begin(), avisos.end());
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(avisos, esperados);
    for (const auto& exibida : dialogos.exibidas) EXPECT_EQ(exibida.flags, unsigned(MB_OK | MB_ICONWARNING));
    // A warning makes a pass worth repeating: each of the three follows a pause.
    EXPECT_EQ(pausas, (std::vector<unsigned>{200, 200}));
}

TEST_F(Copia, ListaDePuloEmQualquerProfundidade) {
    for (const wchar_t* arquivo : {L"DanfePos.rtm", L"vm60\\Danfe\\danfepos.RTM", L"vm60\\Danfe\\Danfe.rtm",
                                   L"vm60\\DanfePosHorizontal.rtm", L"DANFCE_CS.rtm.txt"})
        CriaArquivo(pasta / (std::wstring(L"NFe\\") + arquivo), "novo");
    install::CopiaPastaTresVezes(pasta / L"NFe\\", pasta / L"Sistema\\NFe\\", L"*.*", L"", true,
                        L"DANFCE_CS.rtm;DanfePos.rtm; templates\\DanfePosHorizontal.rtm ");
    EXPECT_FALSE(Existe(pasta / L"Sistema\\NFe\\DanfePos.rtm"));
    EXPECT_FALSE(Existe(pasta / L"Sistema\\NFe\\vm60\\Danfe\\danfepos.RTM"));
    EXPECT_FALSE(Existe(pasta / L"Sistema\\NFe\\vm60\\DanfePosHorizontal.rtm"));
    EXPECT_EQ(LeBytes(pasta / L"Sistema\\NFe\\vm60\\Danfe\\Danfe.rtm"), "novo");
    EXPECT_EQ(LeBytes(pasta / L"Sistema\\NFe\\DANFCE_CS.rtm.txt"), "novo");
}

TEST_F(Copia, AtualizadorSoComAGrafiaExataENuncaEscrito) {
    CriaArquivo(pasta / L"pacote\\AtuOrv3.exe", "novo", HoraBase(10));
    CriaArquivo(pasta / L"sistema\\AtuOrv3.exe", "em uso");
    install::CopiaArquivo(pasta / L"pacote\\AtuOrv3.exe", pasta / L"sistema\\AtuOrv3.exe", L"", L"");
    install::CopiaArquivo(pasta / L"pacote\\AtuOrv3.exe", pasta / L"vazio\\AtuOrv3.exe", L"", L"");
    EXPECT_EQ(LeBytes(pasta / L"sistema\\AtuOrv3.exe"), "em uso");
    EXPECT_FALSE(Existe(pasta / L"vazio\\AtuOrv3.exe"));
    // The package refresh spells it "AtuOrv3.Exe", which follows the ordinary rules.
    install::CopiaArquivo(pasta / L"pacote\\AtuOrv3.exe", pasta / L"Versao_Sistema\\AtuOrv3.Exe", L"", L"");
    EXPECT_EQ(LeBytes(pasta / L"Versao_Sistema\\AtuOrv3.Exe"), "novo");
}

TEST_F(Copia, PastasDeBackupLogENotasFicamParaTras) {
    // The package unpacked under a folder whose name holds "log", installed into another.
    const std::wstring origem = pasta / L"Catalogo\\Arquivos\\NFe\\";
    const std::wstring destino = pasta / L"Tecnologia\\NFe\\";
    for (const wchar_t* arquivo :
         {L"raiz.txt", L"Schemas\\a.xsd", L"Logs\\hoje.log", L"Backup\\velho.txt", L"Schemas\\BkpAntigo\\b.xsd",
          L"NotasEmitidas\\1.xml", L"Schemas\\log\\x.txt", L"OrvBackup\\OrvBackup.exe"})
        CriaArquivo(origem + arquivo, "x");
    CriaPastas(origem + L"Vazia\\");

    install::CopiaPasta(origem, destino, L"", L"", true, L"");

    for (const wchar_t* copiado : {L"raiz.txt", L"Schemas\\a.xsd", L"OrvBackup\\OrvBackup.exe", L"Vazia\\"})
        EXPECT_TRUE(Existe(destino + copiado)) << os::ParaUtf8(copiado);
    // Their folders are made, as every folder met is, but nothing inside them is copied.
    for (const wchar_t* deixado : {L"Logs\\hoje.log", L"Backup\\velho.txt", L"Schemas\\BkpAntigo\\b.xsd",
                                   L"NotasEmitidas\\1.xml", L"Schemas\\log\\x.txt"})
        EXPECT_FALSE(Existe(destino + deixado)) << os::ParaUtf8(deixado);

    // The folder the caller names is copied whatever its name: the package's OrvBackup module.
    CriaArquivo(pasta / L"Catalogo\\Arquivos\\OrvBackup\\OrvBackup.exe", "y");
    install::CopiaPastaTresVezes(pasta / L"Catalogo\\Arquivos\\OrvBackup\\", pasta / L"Tecnologia\\", L"*.*", L"", false, L"");
    EXPECT_EQ(LeBytes(pasta / L"Tecnologia\\OrvBackup.exe"), "y");
}

TEST_F(Copia, SemSubPastasSoOsArquivosDoTopo) {
    CriaArquivo(pasta / L"origem\\a.txt", "a");
    CriaArquivo(pasta / L"origem\\b.dat", "b");
    CriaArquivo(pasta / L"origem\\sub\\c.txt", "c");
    CriaPastas(pasta / L"origem\\vazia\\");
    install::CopiaPasta(pasta / L"origem", pasta / L"destino", L"", L"", false, L"");
    EXPECT_TRUE(Existe(pasta / L"destino\\a.txt"));
    EXPECT_TRUE(Existe(pasta / L"destino\\b.dat"));
    EXPECT_FALSE(Existe(pasta / L"destino\\sub"));
    EXPECT_FALSE(Existe(pasta / L"destino\\vazia"));
}

TEST_F(Copia, MascaraValeSoParaOTopo) {
    CriaArquivo(pasta / L"origem\\a.txt", "a");
    CriaArquivo(pasta / L"origem\\b.dat", "b");
    CriaArquivo(pasta / L"origem\\sub.txt\\c.dat", "c");
    CriaArquivo(pasta / L"origem\\sub.txt\\d.txt", "d");
    install::CopiaPasta(pasta / L"origem\\", pasta / L"destino\\", L"*.txt", L"", true, L"");
    EXPECT_TRUE(Existe(pasta / L"destino\\a.txt"));
    EXPECT_FALSE(Existe(pasta / L"destino\\b.dat"));
    EXPECT_TRUE(Existe(pasta / L"destino\\sub.txt\\c.dat"));
    EXPECT_TRUE(Existe(pasta / L"destino\\sub.txt\\d.txt"));
}

TEST_F(Copia, PastaDeOrigemAusenteNaoFazNada) {
    install::CopiaPastaDuasVezes(pasta / L"nao_existe\\", pasta / L"destino\\", L"*.*", L"", true, L"");
    EXPECT_FALSE(Existe(pasta / L"destino"));
    EXPECT_TRUE(pausas.empty());
}

// A pass where every copy went through leaves nothing for another one: no second pass, no pause,
// whether it copied files or found them all in place.
TEST_F(Copia, PassadaLimpaNaoSeRepete) {
    CriaArquivo(pasta / L"origem\\a.bpl", "x");
    CriaArquivo(pasta / L"origem\\Schemas\\b.xsd", "x");
    EXPECT_FALSE(install::CopiaPasta(pasta / L"origem\\", pasta / L"destino\\", L"*.*", L"", true, L""));
    EXPECT_FALSE(install::CopiaPasta(pasta / L"origem\\", pasta / L"destino\\", L"*.*", L"", true, L""));
    install::CopiaPastaTresVezes(pasta / L"origem\\", pasta / L"outro\\", L"*.*", L"", true, L"");
    install::CopiaPastaDuasVezes(pasta / L"origem\\", pasta / L"outro\\", L"*.*", L"", true, L"");
    EXPECT_EQ(LeBytes(pasta / L"outro\\Schemas\\b.xsd"), "x");
    EXPECT_TRUE(pausas.empty());
    // A warning is something to repeat, the file the copy left alone is not.
    CriaArquivo(pasta / L"origem\\BASE.FDB", "vazia", HoraBase(-100));
    CriaArquivo(pasta / L"destino\\BASE.FDB", "dados");
    EXPECT_TRUE(install::CopiaArquivo(pasta / L"origem\\BASE.FDB", pasta / L"destino\\BASE.FDB", L"", L""));
    EXPECT_FALSE(install::CopiaArquivo(pasta / L"origem\\a.bpl", pasta / L"destino\\a.bpl", L"", L""));
}

}  // namespace
